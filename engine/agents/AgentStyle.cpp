/*
 * Applies a style's pairs by wrapping them in a temporary AttributeList view.
 */
#include "engine/agents/AgentStyle.h"

#include "engine/agents/AttributeList.h"

namespace hv {

void AgentStyle::Apply(Agent* agent) const
{
    AttributeList(m_pPairs, m_uCount).Apply(agent);
}

} // namespace hv
