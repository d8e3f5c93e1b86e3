/*
 * Turns a number into its voice-over clip name using the end-of-phrase base.
 */
#include "src/common/activity/shared/EndInflectionVOStrategy.h"

#include "src/common/activity/shared/InflectionFunctor.h"

namespace game {

std::string EndInflectionVOStrategy::NumberToString(int n) const
{
    return InflectionFunctor::CreateSimpleVO(n, InflectionFunctor::kEndBase);
}

} // namespace game
