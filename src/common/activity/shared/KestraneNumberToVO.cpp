/*
 * Turns a number into a clip id through a shared strategy. Without a strategy it prints a
 * diagnostic and returns empty.
 */
#include "src/common/activity/shared/KestraneNumberToVO.h"

#include "engine/platform/Debug_pf.h"

namespace game {

KestraneNumberToVO::KestraneNumberToVO(boost::shared_ptr<VOStrategy> strategy) : m_pStrategy(strategy)
{
}

std::string KestraneNumberToVO::GetVO(int n) const
{
    if (!m_pStrategy) {
        hv::AutomationPrintf("KestraneNumberToVO: no strategy for %d\n", n);
        return std::string();
    }
    return m_pStrategy->NumberToString(n);
}

} // namespace game
