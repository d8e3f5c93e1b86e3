#ifndef GAME_ADVENTURE_QUESTS_THEWITCHESWISHESQUESTROLES_H
#define GAME_ADVENTURE_QUESTS_THEWITCHESWISHESQUESTROLES_H

// What the witch's-wishes quest's sources share: the names it looks for.
#include <cstdint>

#include "engine/core/HashString.h"

namespace game {
namespace wishes {

constexpr uint32_t kWishWitch = hv::HashString("Witch");
constexpr uint32_t kWishMumBear = hv::HashString("MumBear");
constexpr uint32_t kWishLeaveZone = hv::HashString("LeaveZone");
constexpr uint32_t kWishStream = hv::HashString("Stream");
constexpr uint32_t kWishPlainTag = 0xFFFFFFFFu;
char const kWishItems[] = "InventoryItems";
char const kWishOverlayArt[] = "Quest3_Zone3";

} // namespace wishes
} // namespace game

#endif
