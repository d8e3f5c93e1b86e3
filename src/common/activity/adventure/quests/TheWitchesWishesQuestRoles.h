#ifndef GAME_ADVENTURE_QUESTS_THEWITCHESWISHESQUESTROLES_H
#define GAME_ADVENTURE_QUESTS_THEWITCHESWISHESQUESTROLES_H

// What the witch's-wishes quest's sources share: its clips by role (positions in its
// voice list) and the names it looks for.
#include <cstdint>

#include "engine/core/HashString.h"

namespace game {
namespace wishes {

enum WishVO {
    kVoWitchIntro1 = 1, kVoWitchIntro2 = 2, kVoWitchIntro3 = 3, kVoWitchIntro4 = 4, kVoWitchIntro5 = 5,
    kVoMumBefore = 6, kVoHintFirst = 7, kVoRockAsked = 8, kVoRockCracked = 9, kVoGeodeCracked = 10,
    kVoFirstReminder1 = 11, kVoReminderHeroine = 12, kVoFirstReminder2 = 13, kVoRefuseRocks = 15,
    kVoFirstGranted1 = 16, kVoFirstGranted2 = 17, kVoRubFailed = 19, kVoBlueShaken = 20, kVoRedShaken = 21,
    kVoSecondReminder1 = 22, kVoSecondReminder2 = 23, kVoHintSecond = 25, kVoRefuseBlue = 26,
    kVoSecondGranted1 = 27, kVoSecondGranted2 = 28, kVoThirdReminder1 = 29, kVoThirdReminder2 = 30,
    kVoHintThird = 32, kVoAllNests = 33, kVoFinal1 = 34, kVoFinal2 = 35, kVoFinal3 = 36, kVoFinal4 = 37, kVoFinal5 = 38,
    kVoFinal6 = 39, kVoHintDone = 40, kVoLeaving = 42, kVoDragPrompt = 43, kVoHintAllCarried = 44,
};

constexpr uint32_t kWishWitch = hv::HashString("Witch");
constexpr uint32_t kWishMumBear = hv::HashString("MumBear");
constexpr uint32_t kWishLeaveZone = hv::HashString("LeaveZone");
constexpr uint32_t kWishStream = hv::HashString("Stream");
constexpr uint32_t kWishPlainWalk = 0xFFFFFFFFu;
constexpr uint32_t kWishPlainTag = 0xFFFFFFFFu;
char const kWishItems[] = "InventoryItems";
char const kWishOverlayArt[] = "Quest3_Zone3";

} // namespace wishes
} // namespace game

#endif
