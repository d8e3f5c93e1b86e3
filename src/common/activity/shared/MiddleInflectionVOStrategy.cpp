/*
 * Gives the clip id a number has inside a phrase by using the middle series base, e.g. 7 becomes
 * "KVNA0785".
 */
#include "src/common/activity/shared/MiddleInflectionVOStrategy.h"

#include "src/common/activity/shared/InflectionFunctor.h"

namespace game {

std::string MiddleInflectionVOStrategy::NumberToString(int n) const
{
    return InflectionFunctor::CreateSimpleVO(n, InflectionFunctor::kMiddleBase);
}

} // namespace game
