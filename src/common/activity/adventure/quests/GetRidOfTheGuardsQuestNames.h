/*
 * Hashed names and two small helpers shared by the guards quest. Agents, animation sequences,
 * sensors, spawn points and inventory items are looked up by these hashes and compared with the
 * GetName or GetHashedName values the engine reports. GuardsAgentShown tells whether an agent's
 * tile animation is drawn, so hidden objects can ignore touches. GuardsBarrelByte checks a barrel
 * index against GameSaveData's barrel count before a broken flag is written. Everything sits in an
 * unnamed namespace, so each file that includes this header gets its own copy.
 */
#ifndef GAME_ADVENTURE_QUESTS_GETRIDOFTHEGUARDSQUESTNAMES_H
#define GAME_ADVENTURE_QUESTS_GETRIDOFTHEGUARDSQUESTNAMES_H

// What the guards quest's two source files share: the names it looks up and its save helpers.
#include <vector>
#include <boost/bind/bind.hpp>
#include "engine/animation/Animation.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/CheckBoolFunctionSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/world/Arena.h"
#include "framework/world/SpawnPoint.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/CreateFreeFloatingItemSeqItem.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/TargetShootingSeqItem.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/interactables/Barrel.h"
#include "src/common/activity/adventure/interactables/MeatPantry.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"
#include "src/common/activity/adventure/quests/BackHallQuest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Hashed at compile time; a hash string must match the agent or sequence name exactly, letter case
// included.
constexpr uint32_t kGqGuardTall = hv::HashString("GuardTall");
constexpr uint32_t kGqGateBack = hv::HashString("GateBack");
constexpr uint32_t kGqGateBackGuard = hv::HashString("GateBackGuard");
constexpr uint32_t kGqTarget = hv::HashString("Target");
constexpr uint32_t kGqChickenFact = hv::HashString("ChickenFact");
constexpr uint32_t kGqChickenPTT = hv::HashString("ChickenPTT");
constexpr uint32_t kGqBrick = hv::HashString("Brick");
constexpr uint32_t kGqHorseflyPTT = hv::HashString("HorseflyPTT");
constexpr uint32_t kGqDinnerBell = hv::HashString("DinnerBell");
constexpr uint32_t kGqDinnerTable = hv::HashString("DinnerTable");
constexpr uint32_t kGqApple = hv::HashString("Apple");
constexpr uint32_t kGqCauldron = hv::HashString("Cauldron");
constexpr uint32_t kGqTriplets = hv::HashString("Triplets");
constexpr uint32_t kGqMousePTT = hv::HashString("MousePTT");
constexpr uint32_t kGqCake = hv::HashString("Cake");
constexpr uint32_t kGqRuneStone0 = hv::HashString("RuneStone0");
constexpr uint32_t kGqRuneStone1 = hv::HashString("RuneStone1");
constexpr uint32_t kGqRuneStone3 = hv::HashString("Runestone3");
constexpr uint32_t kGqShelvedGarlic = hv::HashString("ShelvedGarlic");
constexpr uint32_t kGqRecipe = hv::HashString("Recipe");
constexpr uint32_t kGqMeatPant = hv::HashString("MeatPant");
constexpr uint32_t kGqGuardsAnim = hv::HashString("GuardsAnim");
constexpr uint32_t kGqSensorRight = hv::HashString("sensorboxRight");
constexpr uint32_t kGqSensorBackGate = hv::HashString("sensorboxBackGate");
constexpr uint32_t kGqSensorKitchen = hv::HashString("kitchenSensorBox");
constexpr uint32_t kGqSpawnTamsra1 = hv::HashString("Tamsra_1");
constexpr uint32_t kGqMeat = hv::HashString("Meat");
constexpr uint32_t kGqGarlic = hv::HashString("Garlic");
constexpr uint32_t kGqCarrot = hv::HashString("Carrot");
constexpr uint32_t kGqStew = hv::HashString("Stew");
// One hash for each of three barrel names, indexed 0 to 2.
constexpr uint32_t kGqRsBarrel[3] = {hv::HashString("rsBarrel0"), hv::HashString("rsBarrel1"),
                                     hv::HashString("rsBarrel2")};
constexpr uint32_t kGqBarrelIdle = hv::HashString("Barrel0_Idle");
constexpr uint32_t kGqBarrelBreak = hv::HashString("Barrel0_Break_CA");
constexpr uint32_t kGqCauldronSteam = hv::HashString("CauldronSteam");
constexpr uint32_t kGqNoGarlic = hv::HashString("NoGarlic");
constexpr uint32_t kGqReposition = hv::HashString("Reposition");
constexpr uint32_t kGqWalk = hv::HashString("Walk");
constexpr uint32_t kGqMumWalk = hv::HashString("Mum_Walk");
constexpr uint32_t kGqDinnerTableStew = hv::HashString("DinnerTableStew");

// Whether the animation is drawn (the visibility flag is the animation's own).
struct GuardsVisibleProbe : hv::Animation {
    // m_bVisible is read through a member pointer formed inside this derived struct; no
    // GuardsVisibleProbe object is ever made.
    static bool Of(hv::Animation const& anim) { return anim.*(&GuardsVisibleProbe::m_bVisible); }
};

// Returns false when the character has no tile animation, so objects without an animation count as
// hidden.
inline bool GuardsAgentShown(AdventureCharacter& c)
{
    hv::TileAnimation* anim = c.GetTileAnimation();
    return anim != nullptr && GuardsVisibleProbe::Of(*anim);
}

// A barrel's broken byte: none outside 0 to 9.
inline bool GuardsBarrelByte(uint32_t index, char const* what)
{
    // Indices from 0 up to, but not including, GameSaveData::kBarrels pass. Any other index is
    // logged with the caller's label and returns false, so BreakBarrel skips the save write.
    if (index < GameSaveData::kBarrels)
        return true;
    hv::AutomationPrintf("GetRidOfTheGuardsQuest: barrel index %u has no broken byte (%s)\n",
                         static_cast<unsigned>(index), what);
    return false;
}

} // namespace

} // namespace game

#endif
