/*
 * Stays null until a guard answer is installed; until then, arenas count as done at once.
 */
#include "framework/world/ArenaGuard.h"

namespace hvfw {

ArenaGuard const* ArenaGuard::s_pInstance = nullptr;

} // namespace hvfw
