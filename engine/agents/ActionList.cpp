/*
 * Builds ActionList views: an empty one (null context and array, zero count) or one over a given
 * run.
 */
#include "engine/agents/ActionList.h"

namespace hv {

ActionList::ActionList()
    : m_pContext(nullptr), m_uCount(0), m_pActions(nullptr)
{
}

ActionList::ActionList(AgentContext* context, uint32_t count, Action* actions)
    : m_pContext(context), m_uCount(count), m_pActions(actions)
{
}

} // namespace hv
