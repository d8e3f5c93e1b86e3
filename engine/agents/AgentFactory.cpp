/*
 * Out-of-line default destructor for the abstract factory interface.
 */
#include "engine/agents/AgentFactory.h"

namespace hv {

AgentFactory::~AgentFactory() = default;

} // namespace hv
