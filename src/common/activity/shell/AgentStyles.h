#ifndef GAME_SHELL_AGENTSTYLES_H
#define GAME_SHELL_AGENTSTYLES_H

#include <cstdint>

#include "engine/agents/AgentStyle.h"

namespace game {

// The styles the game's level files name: each gives agents their animation
// data and no attributes. Registered with the style manager by pointer.
constexpr uint32_t kAgentStyleCount = 55;
extern hv::AgentStyle const g_AgentStyles[kAgentStyleCount];

} // namespace game

#endif
