#ifndef GAME_SHELL_ANIMNAMES_H
#define GAME_SHELL_ANIMNAMES_H

#include <cstdint>

#include "engine/core/HashString.h"

// Sequence and point names the title's art shares, hashed once at compile time.
namespace game {
namespace anim {

constexpr uint32_t kOrigin = hv::HashString("Origin");
constexpr uint32_t kIdle = hv::HashString("Idle");
constexpr uint32_t kIdleHighlight = hv::HashString("IdleHighlight");
constexpr uint32_t kHighlight = hv::HashString("Highlight");
constexpr uint32_t kShow = hv::HashString("Show");
constexpr uint32_t kFlash = hv::HashString("Flash");

} // namespace anim
} // namespace game

#endif
