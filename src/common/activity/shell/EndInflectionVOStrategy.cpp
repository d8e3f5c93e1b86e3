/*
 * Turns a number into its voice clip name through the inflection functor's simple form, using the
 * end base.
 */
#include "src/common/activity/shell/EndInflectionVOStrategy.h"

#include "src/common/activity/shell/InflectionFunctor.h"

namespace game {

std::string EndInflectionVOStrategy::NumberToString(int n) const
{
    return InflectionFunctor::CreateSimpleVO(n, InflectionFunctor::kEndBase);
}

} // namespace game
