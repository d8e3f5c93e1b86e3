/*
 * Turns a number into its voice-over name with the inflection helper's simple form, using
 * kMiddleBase.
 */
#include "src/common/activity/shell/MiddleInflectionVOStrategy.h"

#include "src/common/activity/shell/InflectionFunctor.h"

namespace game {

std::string MiddleInflectionVOStrategy::NumberToString(int n) const
{
    return InflectionFunctor::CreateSimpleVO(n, InflectionFunctor::kMiddleBase);
}

} // namespace game
