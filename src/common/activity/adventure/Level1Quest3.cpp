// Zone 1's last story quest: getting rid of the guards.
#include "src/common/activity/adventure/Level1Quest3.h"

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
#include "src/common/activity/adventure/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureInventoryItem.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/Barrel.h"
#include "src/common/activity/adventure/CreateFreeFloatingItemSeqItem.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/Level1Quest2.h"
#include "src/common/activity/adventure/MeatPantry.h"
#include "src/common/activity/adventure/MumBear.h"
#include "src/common/activity/adventure/QuestIdioms.h"
#include "src/common/activity/adventure/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/SneakPastEnemy.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/TargetShootingSeqItem.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Hashed names that the quest compares against agent names, sequence hashes, sensor names and
// spawn points. Each string must match the asset's name exactly, case included, or the comparison
// never succeeds.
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
// The three rune-stone drops a barrel can hold. SetUpBarrels walks this list to decide whether a
// broken barrel's stone is still shown.
constexpr uint32_t kGqRsBarrel[3] = {hv::HashString("rsBarrel0"), hv::HashString("rsBarrel1"),
                                     hv::HashString("rsBarrel2")};
constexpr uint32_t kGqBarrelIdle = hv::HashString("Barrel0_Idle");
constexpr uint32_t kGqBarrelBreak = hv::HashString("Barrel0_Break_CA");
constexpr uint32_t kGqCauldronSteam = hv::HashString("CauldronSteam");
constexpr uint32_t kGqNoGarlic = hv::HashString("NoGarlic");
constexpr uint32_t kGqReposition = hv::HashString("Reposition");
constexpr uint32_t kGqOrigin = hv::HashString("Origin");
constexpr uint32_t kGqWalk = hv::HashString("Walk");
constexpr uint32_t kGqMumWalk = hv::HashString("Mum_Walk");
constexpr uint32_t kGqDinnerTableStew = hv::HashString("DinnerTableStew");
// Passed as the object argument when SeqTriplets starts the path-building mini-game.
constexpr uint32_t kGqNoDiagramObject = 36;
// All-ones id handed to GoWalkTo and SetWalkTarget wherever the quest sends Tamsra to a character
// or clears her walk target.
constexpr uint32_t kGqWalkAnyId = 0xFFFFFFFFu;
// Condition masks tested as a whole through hasCondition. The first covers bits 12 to 14 and backs
// HasAllIngredients. The second covers bits 15 to 17 and decides when the cauldron counts as full.
constexpr unsigned long long kGqAllIngredients = 0x7000;
constexpr unsigned long long kGqAllInCauldron = 0x38000;

// Every caller checks for nullptr. With no save game loaded, the barrel bytes and the A3 request
// are skipped, and the rune mask reads as zero.
GameSaveData* GuardsSave()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->GetData() : nullptr;
}

// Whether the animation is drawn (the visibility flag is the animation's own).
struct GuardsVisibleProbe : hv::Animation {
    // The member pointer is named through the derived struct but has type bool hv::Animation::*,
    // so it can be applied to any hv::Animation. The struct itself is never instantiated.
    static bool Of(hv::Animation const& anim) { return anim.*(&GuardsVisibleProbe::m_bVisible); }
};

// A character with no tile animation counts as hidden. The mouse PTT and the rune stones react to
// taps only while this returns true.
bool GuardsAgentShown(AdventureCharacter& c)
{
    hv::TileAnimation* anim = c.GetTileAnimation();
    return anim != nullptr && GuardsVisibleProbe::Of(*anim);
}

// A barrel's broken byte: none outside 0 to 9.
bool GuardsBarrelByte(uint32_t index, char const* what)
{
    // Index 5, for example, passes. Index 12 prints the diagnostic and returns false.
    if (index < GameSaveData::kBarrels)
        return true;
    // The what tag names the caller in the log. On false, set-up treats the barrel as whole, and a
    // break still plays but records nothing.
    hv::AutomationPrintf("GetRidOfTheGuardsQuest: barrel index %u has no broken byte (%s)\n",
                         static_cast<unsigned>(index), what);
    return false;
}

} // namespace

GetRidOfTheGuardsVOs::GetRidOfTheGuardsVOs()
{
    // The order fixes what each vo index means everywhere below, for example vo[44] after the bell
    // and vo[50] after the path mini-game. The loop copies all 51, so vo must hold at least that
    // many.
    static char const* const kClips[51] = {
        "KVHRVS0066", "KVNAVS0081", "KVNAVS0082", "KVNAVS0083", "KVNAVS0084", "KVNAVS0085", "KVHRVS0067",
        "KVNA0902",   "KVHRVS0068", "KVHRVS0069", "KVHRVS0070", "KVHRVS0071", "KVHRVS0072", "KVNA0903",
        "KVHRVS0073", "KVHRVS0074", "KVHRVS0075", "KVHRVS0076", "KVNA0904",   "KVNA0905",   "KVHRVS0078",
        "KVNA0905",   "KVHRVS0080", "KVHRVS0081", "KVNA0906",   "KVNA0907",   "KVNA0908",   "KVNA0668",
        "KVNA0909",   "KVNA0910",   "KVNA0911",   "KVHRVS0088", "KVNAVS0077", "KVHRVS0029", "KVHRVS0089",
        "KVNAVS0086", "KVNA0911",   "KVHRVS0091", "KVNAVS0062", "KVNAVS0087", "KVHRVS0092", "KVHRVS0093",
        "KVNAVS0088", "KVNA1011",   "KVHRVS0095", "KVHRVS0096", "KVHRVS0097", "KVHRVS0098", "KVHRVS0030",
        "KVNA0912",   "KVNA0905b",
    };
    for (int i = 0; i < 51; ++i)
        vo[i] = kClips[i];
}

GetRidOfTheGuardsVOs::~GetRidOfTheGuardsVOs() {}

GetRidOfTheGuardsSfx::GetRidOfTheGuardsSfx()
    : StirringLoop("SFX_StirringLoop"), GuardsRun("SFX_GuardsRun"), MumAgrees("SFX_MumAgrees"),
      MumReluctant("SFX_MumReluctant"), GuardsEatLoop("SFX_GuardsEatLoop")
{
}

GetRidOfTheGuardsSfx::~GetRidOfTheGuardsSfx() {}

// m_uTripletsStep starts at 1, which OnReachedCharacter reads as "the triplets have not been asked
// yet". m_GuardsEatingLoop is built from m_Sfx.GuardsEatLoop. Members initialise in declaration
// order, so m_Sfx must be declared before it.
GetRidOfTheGuardsQuest::GetRidOfTheGuardsQuest(unsigned long id, AdventureQuestManager* manager)
    : AdventureQuest(24, static_cast<uint32_t>(id), manager), m_uTripletsStep(1), m_uEmptyBarrels(0),
      m_bTripletsWalking(false), m_GuardsEatingLoop(m_Sfx.GuardsEatLoop, true), m_bBackGateContact(false),
      m_bBackGateContactBefore(false)
{
    m_GuardsEatingLoop.SetLoop(true);
}

GetRidOfTheGuardsQuest::~GetRidOfTheGuardsQuest()
{
    // Stops the eating loop so it does not outlive the quest.
    m_GuardsEatingLoop.Stop();
}

void GetRidOfTheGuardsQuest::OnPause()
{
    // Only a playing loop is paused. OnResume then resumes only what was paused, so a stopped loop
    // never starts again on resume.
    if (m_GuardsEatingLoop.IsPlaying())
        m_GuardsEatingLoop.Pause();
}

void GetRidOfTheGuardsQuest::OnResume()
{
    if (m_GuardsEatingLoop.IsPaused())
        m_GuardsEatingLoop.Resume();
}

// Unlike setCondition, which takes effect at once, the bit is set only when the global sequence
// reaches this item. Taps handled in the meantime still see the old state.
void GetRidOfTheGuardsQuest::SeqSetCondition(unsigned long long mask)
{
    GetGlobalSeq().AppendItem(new SetConditionSeqItem(this, mask, true));
}

void GetRidOfTheGuardsQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
    // First start only. eGuardsQuestBegun is set right away, not queued, so a restart during the
    // opening does not queue the opening twice.
    if (!Has(eGuardsQuestBegun)) {
        PushInputLock(true);
        // Runs as the opening's first sequence item and takes the tall guard under manual control
        // while the lines play.
        SeqFunction(boost::bind(&GetRidOfTheGuardsQuest::DoAllSortsOfGuardHacks, this));
        setCondition(eGuardsQuestBegun, true);
        SeqTamsraVO(m_VOs.vo[0], nullptr, true);
        for (int i = 1; i <= 4; ++i)
            SeqNarratorVO(m_VOs.vo[i], true);
        // CheckBoolFunctionSeqItem calls the bound function again on later updates until it
        // returns true. This holds the global sequence, and the input lock pushed above, until the
        // guard has finished turning.
        GetGlobalSeq().AppendItem(new hvfw::CheckBoolFunctionSeqItem(
            boost::bind(&GetRidOfTheGuardsQuest::DoAllSortsOfGuardHacksVersion2, this), 0));
        PopInputLock();
        // A fresh run starts with every barrel whole. All kBarrels bytes are written as 0.
        if (GameSaveData* save = GuardsSave())
            for (uint32_t i = 0; i < GameSaveData::kBarrels; ++i)
                save->Set(GameSaveData::kGuardsBarrelBroken, i, 0);
    }
    // The satchel is not saved: what she still holds comes back.
    if (!Has(eCauldronFull)) {
        // An ingredient counts as still held when it was taken but not yet dropped in the
        // cauldron. Once the cauldron is full, none of the three comes back.
        if (Has(eGarlicTaken) && !Has(eGarlicInCauldron))
            ManuallyAddItemToInventory("Garlic", "InventoryItems", -1);
        if (Has(eMeatTaken) && !Has(eMeatInCauldron))
            ManuallyAddItemToInventory("Meat", "InventoryItems", -1);
        if (Has(eCarrotTaken) && !Has(eCarrotInCauldron))
            ManuallyAddItemToInventory("Carrot", "InventoryItems", -1);
    }
    // The stew is held between cooking and being set on the table.
    if (Has(eStewCooked) && !Has(eStewOnTable))
        ManuallyAddItemToInventory("Stew", "InventoryItems", -1);
}

void GetRidOfTheGuardsQuest::DoAllSortsOfGuardHacks()
{
    SneakPastEnemy* guard = GetAgentFromScene<SneakPastEnemy>(kGqGuardTall);
    if (guard == nullptr)
        return;
    // The four turns are queued on the guard's own sequencing. Without manual control they would
    // compete with its patrol.
    guard->SetManualControl(true);
    guard->SeqSwitchDirection("Left");
    guard->SeqSwitchDirection("Up");
    guard->SeqSwitchDirection("Right");
    guard->SeqSwitchDirection("Down");
}

bool GetRidOfTheGuardsQuest::DoAllSortsOfGuardHacksVersion2()
{
    SneakPastEnemy* guard = GetAgentFromScene<SneakPastEnemy>(kGqGuardTall);
    if (guard == nullptr) {
        // Nothing to wait for: the opening goes on.
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: no \"GuardTall\" to hand back its control\n");
        return true;
    }
    // Returning false here keeps the opening waiting for another poll.
    if (!guard->IsNotBusy())
        return false;
    guard->SeqManualControl(false);
    // Hands the guard back to its patrol and restarts its facing behaviour only after every queued
    // turn is done.
    guard->SeqGuardStartFacing(true);
    return true;
}

void GetRidOfTheGuardsQuest::OnUpdate(uint32_t dt)
{
    // The walk step runs before the barrel sequencer and the base update, so the triplets move
    // every update of this quest, even while sequences are busy.
    MoveTriplets(dt);
    m_OwnSequencer.Update(dt);
    AdventureQuest::OnUpdate(dt);
    // Rolls the back-gate contact over. Collisions reported before the next update set
    // m_bBackGateContact again. If none arrive, both flags are false by the following update,
    // which re-arms the gate line.
    m_bBackGateContactBefore = m_bBackGateContact;
    m_bBackGateContact = false;
}

void GetRidOfTheGuardsQuest::MoveTriplets(uint32_t dt)
{
    // Set by SeqTriplets and cleared on any area change.
    if (!m_bTripletsWalking)
        return;
    AdventureInteractable* triplets = GetAgentFromScene<AdventureInteractable>(kGqTriplets);
    if (triplets == nullptr)
        return;
    hv::Vector3 p = static_cast<hv::Entity const*>(triplets)->GetPosition();
    // The 64-bit product keeps the raw constant times dt from overflowing before the cast. The
    // result is added to the raw fixed-point coordinate, so the distance moved scales linearly
    // with dt.
    p.x = hv::Fixed::FromRaw(p.x.GetRaw() + static_cast<int32_t>(kTripletsDxRaw * static_cast<int64_t>(dt)));
    p.y = hv::Fixed::FromRaw(p.y.GetRaw() + static_cast<int32_t>(kTripletsDyRaw * static_cast<int64_t>(dt)));
    triplets->SetPosition(p);
}

// Bound into the sequence in OnReachedCharacter, so it runs only after the triplets' agreement
// lines have played.
void GetRidOfTheGuardsQuest::SeqTriplets()
{
    if (AdventureInteractable* triplets = GetAgentFromScene<AdventureInteractable>(kGqTriplets)) {
        if (hv::TileAnimation* anim = triplets->GetTileAnimation()) {
            anim->SetLoop(true);
            anim->Play(kGqWalk, 0);
        }
    }
    m_bTripletsWalking = true;
    // The A3 level request is written as 1 just before the mini-game starts. Without a save game,
    // only the write is skipped.
    if (GameSaveData* save = GuardsSave())
        save->Set(GameSaveData::kA3LevelRequest, 1);
    // The return comes through OnReturnedFromMinigame, which marks the path done on success.
    if (AdventureScene* scene = GetScene())
        scene->TransitionToMiniGame(kGqTriplets, eMiniGamePathBuilding, kGqNoDiagramObject, 0);
}

void GetRidOfTheGuardsQuest::OnExit(bool completed, bool popup) { AdventureQuest::OnExit(completed, popup); }
void GetRidOfTheGuardsQuest::OnHeld(AdventureCharacter& c, hv::Vector2 const& p) { AdventureQuest::OnHeld(c, p); }
// A release is ignored, and the base class is not called.
void GetRidOfTheGuardsQuest::OnRelease(AdventureCharacter&, hv::Vector2 const&) {}
void GetRidOfTheGuardsQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}
void GetRidOfTheGuardsQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}
void GetRidOfTheGuardsQuest::Save() { AdventureQuest::Save(); }
void GetRidOfTheGuardsQuest::Load() { AdventureQuest::Load(); }

// --- areas -----------------------------------------------------------------------

void GetRidOfTheGuardsQuest::OnTransitionToArena(int arena)
{
    // Any area change stops the triplets drifting, so they are not found off-screen when she comes
    // back.
    m_bTripletsWalking = false;
    if (arena == 6) {
        // In area 6 the eating loop runs only once the bell has rung. Anywhere else it is stopped.
        if (Has(eDinnerBellRung))
            StartLoopingStreamingSound(&m_GuardsEatingLoop);
        else
            StopLoopingStreamingSound(&m_GuardsEatingLoop);
        // Tamsra's line for area 6 plays on the first entry only.
        if (!Has(eArea6Entered)) {
            setCondition(eArea6Entered, true);
            SeqTamsraVO(m_VOs.vo[10], nullptr, true);
        }
    } else {
        StopLoopingStreamingSound(&m_GuardsEatingLoop);
    }
    if (arena == 7)
        SetUpArea7();
    else if (arena == 8)
        SetUpArea8();
    AdventureQuest::OnTransitionToArena(arena);
}

void GetRidOfTheGuardsQuest::SetUpArea7()
{
    // After cooking, the recipe no longer reacts to taps or highlights. This is redone on every
    // entry because agent state is rebuilt with the area.
    if (Has(eStewCooked)) {
        if (AdventureCharacter* recipe = GetAgentFromScene<AdventureCharacter>(kGqRecipe)) {
            recipe->DisableInteraction();
            recipe->DisableHighlighting();
        }
    }
    // The triplets stand in area 7 until the path mini-game succeeds.
    EnableAgentFromScene(kGqTriplets, !Has(eTripletsPathDone));
    // The early return below skips only the cauldron part, which is the last step of this method.
    if (Has(eCauldronFull)) {
        AdventureCharacter* cauldron = GetAgentFromScene<AdventureCharacter>(kGqCauldron);
        if (cauldron == nullptr) {
            hv::AutomationPrintf("GetRidOfTheGuardsQuest: no \"Cauldron\" to set up\n");
            return;
        }
        // The rub sound stays on between filling and cooking, and the cauldron is held on its
        // steam sequence once full.
        if (!Has(eStewCooked))
            cauldron->EnableRubSound();
        hv::TileAnimation* anim = cauldron->GetTileAnimation();
        if (anim != nullptr && anim->HasSequence(kGqCauldronSteam))
            anim->Hold(kGqCauldronSteam, -1, false, false);
    }
}

void GetRidOfTheGuardsQuest::SetUpArea8()
{
    // The store room line plays on the first entry only. It is aimed at the triplets if they exist
    // here, otherwise at nobody.
    if (!Has(eStoreRoomEntered)) {
        setCondition(eStoreRoomEntered, true);
        SeqTamsraVO("KVHRVS0081", GetAgentFromScene<AdventureCharacter>(kGqTriplets), true);
    }
    if (MeatPantry* pantry = GetAgentFromScene<MeatPantry>(kGqMeatPant)) {
        // The pantry is shown open only when both the door and the mouse prediction are done. The
        // meat stays visible until it is taken.
        if (Has(ePantryOpen) && Has(eMousePredictionDone)) {
            pantry->snapOpen();
            pantry->snapMeatVisible(!Has(eMeatTaken));
        } else {
            pantry->snapMeatVisible(false);
            pantry->snapClosed();
        }
    } else {
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: no pantry \"MeatPant\" to set up\n");
    }
    if (AdventureCharacter* shelf = GetAgentFromScene<AdventureCharacter>(kGqShelvedGarlic)) {
        hv::TileAnimation* anim = shelf->GetTileAnimation();
        // Taken garlic leaves an empty shelf. Garlic that was shot down but not picked up is
        // recreated as a free-floating item so it can still be collected after leaving the area.
        if (Has(eGarlicTaken)) {
            if (anim != nullptr)
                anim->Play(kGqNoGarlic, 0);
            shelf->DisableHighlighting();
        } else if (Has(eGarlicShotDown)) {
            shelf->DisableHighlighting();
            AdventureScene* scene = GetScene();
            if (anim != nullptr && scene != nullptr) {
                // Both points are read before Play switches the sequence, so they come from the
                // sequence the shelf was showing. For example, a shelf at (100, 50), Reposition at
                // (30, -10) and Origin at (10, -20) put the garlic at (120, 60).
                hv::Vector3 const reposition = anim->GetPoint(kGqReposition, -1, hv::TileAnimation::CurrentSequence);
                hv::Vector3 const origin = anim->GetPoint(kGqOrigin, -1, hv::TileAnimation::CurrentSequence);
                anim->Play(kGqNoGarlic, 0);
                hv::Vector3 const at = static_cast<hv::Entity const*>(shelf)->GetPosition();
                hv::Vector2 const where(at.x + (reposition.x - origin.x), at.y + (reposition.y - origin.y));
                scene->GetWorldItemManager().CreateFreeFloatingItem(
                    scene->GetAnimDataMap().GetAnimData("InventoryItems"), "Garlic", where, 0);
            }
        }
    } else {
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: no \"ShelvedGarlic\" to set up\n");
    }
    SetUpBarrels();
}

void GetRidOfTheGuardsQuest::SetUpBarrels()
{
    AdventureScene* scene = GetScene();
    if (scene == nullptr)
        return;
    // Barrels are gathered from the global arena and the current one into the same vector, so a
    // barrel found in both is set up twice, with the same result.
    std::vector<Barrel*> barrels;
    if (hvfw::Arena* global = scene->GetGlobalArena())
        global->GetAgentsByType<Barrel>(barrels);
    if (hvfw::Arena* current = scene->GetCurrentArena())
        current->GetAgentsByType<Barrel>(barrels);
    GameSaveData* save = GuardsSave();
    // Slot 0 of kRuneStones is read as a bit mask of the rune stones already found. Without a save
    // game it is 0, so every stone counts as not found.
    uint32_t const runeMask = save != nullptr ? static_cast<uint32_t>(save->Get(GameSaveData::kRuneStones, 0)) : 0;
    for (Barrel* barrel : barrels) {
        uint32_t const i = barrel->GetIndex();
        // Outside the bytes a barrel reads as whole.
        bool broken = false;
        if (GuardsBarrelByte(i, "set-up") && save != nullptr)
            broken = save->IsSet(GameSaveData::kGuardsBarrelBroken, i);
        // The agent named by "b" plus the barrel index is hidden once that barrel is broken.
        EnableAgentFromScene(NumberedHash("b", static_cast<int>(i)), !broken);
        uint32_t const target = barrel->GetTarget();
        // The carrot shows from a broken barrel until it is taken. The mouse PTT shows whenever
        // its barrel is broken.
        if (target == kGqCarrot) {
            EnableAgentFromScene(target, broken && !Has(eCarrotTaken));
        } else if (target == kGqMousePTT) {
            EnableAgentFromScene(target, broken);
        } else {
            for (uint32_t const stone : kGqRsBarrel) {
                if (target != stone)
                    continue;
                bool shown = false;
                if (broken) {
                    hv::Character* rune = GetAgentFromScene<hv::Character>(target);
                    uint32_t const index = rune != nullptr ? rune->GetIndex() : 0;
                    // Indexes of 20 or more count as found, so they are never shown. A missing
                    // rune agent tests bit 0. For example, index 3 with mask 0b1000 is found, so
                    // the stone stays hidden.
                    bool const found = index >= 20 || (runeMask & (1u << index)) != 0;
                    shown = !found;
                }
                EnableAgentFromScene(target, shown);
            }
        }
    }
}

// --- helpers ---------------------------------------------------------------------

bool GetRidOfTheGuardsQuest::HasAllIngredients() const { return hasCondition(kGqAllIngredients); }

void GetRidOfTheGuardsQuest::SequenceRemainingIngredients()
{
    PushInputLock(true);
    // This one line plays even with most lines silenced.
    GetGlobalSeq().AppendItem(new hvfw::PlayStreamingSoundSeqItem(m_VOs.vo[24].c_str(), 1, 0, false, 100));
    std::vector<std::string const*> missing;
    if (!Has(eMeatTaken))
        missing.push_back(&m_VOs.vo[25]);
    if (!Has(eCarrotTaken))
        missing.push_back(&m_VOs.vo[26]);
    if (!Has(eGarlicTaken))
        missing.push_back(&m_VOs.vo[28]);
    // vo[27] goes before the last missing item. With meat and garlic missing, the lines are
    // vo[25], vo[27], vo[28]. With all three missing, they are vo[25], vo[26], vo[27], vo[28].
    // With one missing, only its line plays. With none missing, only vo[24] and vo[29] play.
    if (missing.size() >= 2)
        missing.insert(missing.end() - 1, &m_VOs.vo[27]);
    for (std::string const* clip : missing)
        SeqNarratorVO(*clip, true);
    SeqNarratorVO(m_VOs.vo[29], true);
    PopInputLock();
}

void GetRidOfTheGuardsQuest::GiveRubTutorial(hv::Vector3 const& worldPoint)
{
    PushInputLock(true);
    // The stylus is placed at the cauldron before it is shown. Without a stylus only the two lines
    // play.
    SetStylusToWorld(worldPoint);
    hv::TileAnimation* stylus = GetStylus();
    if (stylus != nullptr)
        SeqVisible(*stylus, true);
    SeqNarratorVO(m_VOs.vo[39], true);
    SeqNarratorVO(m_VOs.vo[38], true);
    if (stylus != nullptr) {
        SeqAnim(*stylus, "Scrub", false);
        SeqVisible(*stylus, false);
    }
    PopInputLock();
}

uint32_t GetRidOfTheGuardsQuest::CrownFadeMs(uint32_t frames, int32_t framesPerSecondRaw)
{
    // The fade duration comes from the Mum_Walk frame count over its frame rate. A zero or
    // negative rate would divide by zero or give nonsense, so 500 ms is used instead.
    if (framesPerSecondRaw <= 0) {
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: \"Mum_Walk\" has no frame rate; the fade takes 500 ms\n");
        return 500;
    }
    // (frames x 1000 in 16.16) / rate, integer part.
    uint64_t const ms = (static_cast<uint64_t>(frames) * 1000u << 16) / static_cast<uint64_t>(framesPerSecondRaw);
    return ms > 65535u ? 65535u : static_cast<uint32_t>(ms);
}

// --- touches ---------------------------------------------------------------------

void GetRidOfTheGuardsQuest::OnTouch(AdventureCharacter& c, hv::Vector2 const& point, bool flag)
{
    // Busy is captured once, so lines queued earlier in this same call do not change later checks.
    bool const busy = IsAnySequencerBusy();
    AdventureQuestManager* manager = GetParent();
    if (Transition* door = dynamic_cast<Transition*>(&c)) {
        // Area numbers count from 1 on doors: area 9 is the door's 10.
        if (door->GetArena() != 10) {
            AdventureQuest::OnTouch(c, point, flag);
            return;
        }
        // The door opens only once the recipe is read and the triplets' path is built. Until then,
        // tapping plays vo[21] after reading or vo[18] before, and the manager is told the tap was
        // handled so it does nothing by default.
        if (Has(eRecipeRead) && Has(eTripletsPathDone)) {
            AdventureQuest::OnTouch(c, point, flag);
            return;
        }
        if (!flag && !busy) {
            SeqNarratorVO(Has(eRecipeRead) ? m_VOs.vo[21] : m_VOs.vo[18], true);
            c.PlayTouchPositive();
        }
        if (manager != nullptr)
            manager->SetHandledBaseCase(true);
        return;
    }
    uint32_t const name = c.GetName();
    if (name == kGqGuardTall) {
        // The tall guard never reaches the base class. It only speaks, and only until the guards
        // are spotted.
        if (!busy && !flag && !Has(eGuardsSpotted))
            SeqNarratorVO(m_VOs.vo[5], true);
        return;
    }
    if (name == kGqGateBack) {
        if (flag || busy)
            return;
        // The back gate plays vo[45] after the bell. Between reading the recipe and finishing the
        // path it plays vo[20] then vo[19] under one lock. Otherwise it plays vo[9].
        if (Has(eDinnerBellRung)) {
            SeqTamsraVO(m_VOs.vo[45], nullptr, true);
        } else if (Has(eRecipeRead) && !Has(eTripletsPathDone)) {
            PushInputLock(true);
            SeqNarratorVO(m_VOs.vo[20], true);
            SeqNarratorVO(m_VOs.vo[19], true);
            PopInputLock();
        } else {
            SeqTamsraVO(m_VOs.vo[9], nullptr, true);
        }
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqGateBackGuard) {
        if (!busy && !flag)
            SeqTamsraVO(m_VOs.vo[9], nullptr, true);
        return;
    }
    if (dynamic_cast<MumBear*>(&c) != nullptr) {
        if (busy || flag)
            return;
        // After the bell, Tamsra walks to Mum, and arriving there starts SeqCrownOff. Before the
        // bell, Mum only answers with a random reply.
        if (Has(eDinnerBellRung)) {
            c.GoWalkTo(kGqWalkAnyId);
        } else {
            PushInputLock(true);
            SeqTamsraVO(m_VOs.vo[6], &c, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
            PopInputLock();
        }
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqTarget) {
        if (flag || busy)
            return;
        PushInputLock(false);
        AdventureWalker* tamsra = GetTamsra();
        hv::Vector2 stand;
        std::string sequence;
        // The shot and its bow line are queued only when a shooting animation and standing point
        // can be chosen for this target.
        if (tamsra != nullptr && tamsra->CheckSelectShootingAnim(c, "TamsraShoot", stand, sequence)) {
            GetGlobalSeq().AppendItem(
                new TargetShootingSeqItem(c, stand, "TamsraShoot", sequence, *tamsra, "SFX_ArrowHit", 0));
            SeqTamsraVO(TamsraVOs::GetRandomBowVO(), nullptr, true);
        }
        PopInputLock();
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqChickenFact || name == kGqBrick) {
        if (flag)
            return;
        // ChickenFact passes 5 to TouchFactObject and Brick passes 0.
        TouchFactObject(name == kGqChickenFact ? 5 : 0);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqChickenPTT || name == kGqHorseflyPTT) {
        if (flag)
            return;
        if (name == kGqChickenPTT)
            SeqPTT(name, 21, 2);
        else
            SeqPTT(name, 23, 4);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqDinnerBell) {
        if (flag)
            return;
        // Before the stew is on the table, a tap plays vo[11] if nothing is cooked, or gives a
        // hint if the stew is cooked but still held. While busy, the tap falls through to the base
        // class instead. Ringing itself needs a multi-tap.
        if (!Has(eStewCooked) || !Has(eStewOnTable)) {
            if (busy) {
                AdventureQuest::OnTouch(c, point, flag);
                return;
            }
            if (!Has(eStewCooked))
                SeqTamsraVO(m_VOs.vo[11], nullptr, true);
            else
                OnPressedHintButton();
            c.PlayTouchPositive();
            if (manager != nullptr)
                manager->SetHandledBaseCase(true);
            return;
        }
        // After the bell, the base class is still called, but its default handling is switched
        // off.
        if (Has(eDinnerBellRung) && manager != nullptr)
            manager->SetHandledBaseCase(true);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqDinnerTable) {
        if (flag || busy)
            return;
        AdventureInteractable* apple = GetAgentFromScene<AdventureInteractable>(kGqApple);
        // A tap inside the apple's rig extents counts as the apple's fact. Any other tap on the
        // table plays a line or a hint and is always marked handled.
        if (apple != nullptr && apple->IsWithinLogicalRigExtents(point))
            TouchFactObject(7);
        else if (!Has(eCauldronFull))
            SeqTamsraVO(m_VOs.vo[11], nullptr, true);
        else if (Has(eDinnerBellRung))
            SeqTamsraVO(m_VOs.vo[44], nullptr, true);
        else
            OnPressedHintButton();
        c.PlayTouchPositive();
        if (manager != nullptr)
            manager->SetHandledBaseCase(true);
        return;
    }
    if (name == kGqCauldron) {
        // Once all three ingredients are in, the flag and busy checks are skipped, and only a
        // cooked stew gives a hint. Before that, the line depends on the recipe and on which
        // ingredients are still missing.
        bool const allIn = hasCondition(kGqAllInCauldron);
        if (allIn) {
            if (Has(eStewCooked))
                OnPressedHintButton();
        } else {
            if (flag)
                return;
            if (!busy) {
                if (!Has(eRecipeRead))
                    SeqTamsraVO(m_VOs.vo[14], nullptr, true);
                else if (!HasAllIngredients())
                    SequenceRemainingIngredients();
                else
                    SeqNarratorVO(m_VOs.vo[36], true);
            }
        }
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqTriplets) {
        if (flag)
            return;
        // Only the walk starts here. The talk happens in OnReachedCharacter when she arrives.
        c.GoWalkTo(kGqWalkAnyId);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqMousePTT) {
        if (flag)
            return;
        if (GuardsAgentShown(c))
            SeqPTT(name, 24, 3);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqCake) {
        if (!busy && !flag)
            SeqTamsraVO(m_VOs.vo[48], nullptr, true);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqRuneStone0 || name == kGqRuneStone1 || name == kGqRuneStone3) {
        // A rune stone that is hidden swallows the tap completely.
        if (GuardsAgentShown(c))
            AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (MeatPantry* pantry = dynamic_cast<MeatPantry*>(&c)) {
        if (flag || busy)
            return;
        // A pantry that is closed, or still waiting on the mouse prediction, is left to the base
        // class. Opening it takes a multi-tap.
        if (!Has(ePantryOpen) || !Has(eMousePredictionDone)) {
            AdventureQuest::OnTouch(c, point, flag);
            return;
        }
        if (!Has(eMeatTaken) && pantry->getCollidesWithMeat(point)) {
            c.PlayTouchPositive();
            // Tapping the meat sends Tamsra to the pantry. The meat is handed over in
            // OnReachedCharacter.
            GetGlobalSeq().AppendItem(new GoPickUpSeqItem(GetTamsra(), pantry));
            return;
        }
        if (pantry->getCollidesWithPantryDoor(point)) {
            c.PlayTouchPositive();
            // Closing clears ePantryOpen at once, not through the sequence, so the next multi-tap
            // opens the pantry again. eMousePredictionDone stays set, so the prediction does not
            // repeat.
            setCondition(ePantryOpen, false);
            pantry->setPantryClosed();
            return;
        }
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqShelvedGarlic) {
        if (busy || flag)
            return;
        // Only the first tap shoots. ShootGarlic sets eGarlicShotDown as soon as the shot is
        // queued.
        if (!Has(eGarlicShotDown))
            ShootGarlic(c);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqRecipe) {
        if (busy || flag)
            return;
        // Before the kitchen is entered, the recipe plays the not-yet line. After reading, it
        // gives a hint. Otherwise Tamsra walks to it and reads it on arrival.
        if (!Has(eKitchenEntered))
            SeqNotYetLine(*this);
        else if (Has(eRecipeRead))
            OnPressedHintButton();
        else
            c.GoWalkTo(kGqWalkAnyId);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    AdventureQuest::OnTouch(c, point, flag);
}

void GetRidOfTheGuardsQuest::ShootGarlic(AdventureCharacter& shelf)
{
    hv::TileAnimation* anim = shelf.GetTileAnimation();
    AdventureScene* scene = GetScene();
    if (anim == nullptr || scene == nullptr)
        return;
    SeqLoopAnim(*anim, false);
    PushInputLock(false);
    AdventureWalker* tamsra = GetTamsra();
    hv::Vector2 stand;
    std::string sequence;
    if (tamsra != nullptr && tamsra->CheckSelectShootingAnim(shelf, "TamsraShoot", stand, sequence)) {
        // The condition is set when the shot is queued, not when it hits, so taps during the shot
        // do not queue a second one.
        setCondition(eGarlicShotDown, true);
        TargetShootingSeqItem* shot =
            new TargetShootingSeqItem(shelf, stand, "TamsraShoot", sequence, *tamsra, "SFX_ArrowHit", 0);
        shot->AddOnHitSeqItem(
            new hvfw::PlayAnimSequenceSeqItem(anim, hv::HashString("ShelvedGarlicKnockedOff"), 0, false));
        // The drop point is read now, from the shelf's current sequence, before the knocked-off
        // sequence replaces it. The free-floating garlic appears there on hit.
        hv::Vector3 const p = anim->GetPoint(kGqReposition, -1, hv::TileAnimation::CurrentSequence);
        shot->AddOnHitSeqItem(
            new CreateFreeFloatingItemSeqItem(*scene, "InventoryItems", "Garlic", hv::Vector2(p.x, p.y), 0));
        shot->AddOnHitSeqItem(new hvfw::PlayAnimSequenceSeqItem(anim, kGqNoGarlic, 0, true));
        AdventureCharacter* target = &shelf;
        // The lambda holds a raw pointer to the shelf, so the shelf must outlive the queued shot.
        shot->AddOnHitSeqItem(new hvfw::FunctionSeqItem([target] { target->DisableHighlighting(); }, 0));
        GetGlobalSeq().AppendItem(shot);
    }
    PopInputLock();
}

// --- multi-taps ------------------------------------------------------------------

void GetRidOfTheGuardsQuest::OnMultiTap(AdventureCharacter& c)
{
    if (c.GetName() == kGqDinnerBell) {
        // The bell rings only once the stew is on the table, the bell has not rung, and no
        // sequencer is busy.
        if (Has(eStewOnTable) && !Has(eDinnerBellRung) && !IsAnySequencerBusy())
            RingBell(c);
        return;
    }
    if (MeatPantry* pantry = dynamic_cast<MeatPantry*>(&c)) {
        if (!(Has(ePantryOpen) && Has(eMousePredictionDone)))
            OpenPantry(*pantry);
        return;
    }
    if (Barrel* barrel = dynamic_cast<Barrel*>(&c)) {
        hv::TileAnimation* anim = barrel->GetTileAnimation();
        // A barrel breaks only from its idle sequence, and only while the barrel sequencer is
        // empty. A second barrel tapped mid-break is ignored.
        if (!IsAnySequencerBusy() && m_OwnSequencer.IsEmpty() && anim != nullptr &&
            anim->GetCurrentSequenceHash() == kGqBarrelIdle)
            BreakBarrel(*barrel);
    }
}

void GetRidOfTheGuardsQuest::RingBell(AdventureCharacter& bell)
{
    hv::TileAnimation* anim = bell.GetTileAnimation();
    PushInputLock(true);
    if (anim != nullptr) {
        SeqLoopAnim(*anim, false);
        SeqSfx("SFX_DinnerBell", true, true);
        SeqAnim(*anim, "DinnerBellRing", true);
    } else {
        SeqSfx("SFX_DinnerBell", true, true);
    }
    // eDinnerBellRung is set at once, so later taps see the bell as rung while the rest of the
    // sequence still plays.
    if (!Has(eDinnerBellRung)) {
        SeqDelay(1000);
        SeqSfx(m_Sfx.GuardsRun, true, true);
        setCondition(eDinnerBellRung, true);
        bell.DisableHighlighting();
        // The guards' sequence is queued after the one-second delay and the running sound, so they
        // start eating after the bell.
        if (AdventureInteractable* guards = GetAgentFromScene<AdventureInteractable>(kGqGuardsAnim)) {
            if (hv::TileAnimation* g = guards->GetTileAnimation()) {
                SeqLoopAnim(*g, false);
                SeqAnim(*g, "GuardsEat", false);
                SeqAnim(*g, "GuardsEating", false);
                SeqLoopAnim(*g, true);
            }
        } else {
            hv::AutomationPrintf("GetRidOfTheGuardsQuest: no \"GuardsAnim\" to run to the table\n");
        }
        hv::StreamingSound* loop = &m_GuardsEatingLoop;
        // Starting the loop is queued, so the eating sound begins when the sequence reaches it,
        // not when the bell is tapped.
        SeqFunction([this, loop] { StartLoopingStreamingSound(loop); });
        SeqTamsraVO(m_VOs.vo[44], nullptr, true);
        SeqQuestCompletePopUp();
    }
    PopInputLock();
}

void GetRidOfTheGuardsQuest::OpenPantry(MeatPantry& pantry)
{
    // Both pantry conditions are queued behind the opening. Taps that arrive before the sequence
    // reaches them still see the pantry closed.
    SeqSetCondition(ePantryOpen);
    SeqDelay(200);
    // The argument is whether the meat is still inside.
    pantry.setPantryOpened(!Has(eMeatTaken));
    // Only the first opening shows the meat, runs the MouseHole prediction and plays the mouse.
    if (!Has(eMousePredictionDone)) {
        pantry.setMeatVisible(true, 0);
        SeqPrediction("MouseHole", nullptr);
        if (hv::TileAnimation* mouse = pantry.GetMouse()) {
            SeqLoopAnim(*mouse, false);
            SeqAnim(*mouse, "StoreRoom_Pantry_Mouse", false);
        }
        SeqSetCondition(eMousePredictionDone);
    }
}

void GetRidOfTheGuardsQuest::BreakBarrel(Barrel& barrel)
{
    // Captured before SeqSfx below queues the break sound, which would otherwise make every break
    // look busy.
    bool const wasBusy = IsAnySequencerBusy();
    uint32_t const index = barrel.GetIndex();
    // The broken byte is written before any of the sequence plays, so leaving mid-break still
    // finds the barrel broken on return.
    if (GuardsBarrelByte(index, "break"))
        if (GameSaveData* save = GuardsSave())
            save->Set(GameSaveData::kGuardsBarrelBroken, index, 1);
    SeqSfx("SFX_BarrelBreaks", true, true);
    hv::TileAnimation* anim = barrel.GetTileAnimation();
    uint32_t const target = barrel.GetTarget();
    // The break runs on m_OwnSequencer, which OnUpdate ticks separately. The global sequence stays
    // free for lines.
    m_OwnSequencer.AppendItem(new hvfw::FunctionSeqItem([anim] { anim->SetLoop(false); }, 0));
    m_OwnSequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem("SFX_BarrelBreaks", 10, 0, true, 100));
    Barrel* b = &barrel;
    m_OwnSequencer.AppendItem(new hvfw::FunctionSeqItem([b] { b->DisableInteraction(); }, 0));
    m_OwnSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(anim, kGqBarrelBreak, 0, false));
    // A drop of 0 is an empty barrel: nothing comes out.
    if (target != Barrel::kNoTarget)
        m_OwnSequencer.AppendItem(new EnableAgentFromSceneSeqItem(this, target, true));
    m_OwnSequencer.AppendItem(new EnableAgentFromSceneSeqItem(this, barrel.GetName(), false));
    // A barrel counts as empty when it has no target, or when its target agent cannot be found in
    // the scene.
    bool const hasDrop = target != Barrel::kNoTarget && (GetAgentFromScene<hv::Agent>(target) != nullptr);
    if (hasDrop) {
        m_OwnSequencer.AppendItem(new EnableAgentFromSceneSeqItem(this, target, true));
        return;
    }
    // Busy as the tap found it: the break sound just queued must not silence the line.
    if (!wasBusy && m_uEmptyBarrels % 2 == 0)
        SeqTamsraVO(m_VOs.vo[33], nullptr, true);
    ++m_uEmptyBarrels;
}

void GetRidOfTheGuardsQuest::OnMultiTapFail(AdventureCharacter& c, int taps)
{
    // While any sequence is busy, a failed multi-tap does nothing, and not even the base class is
    // called.
    if (IsAnySequencerBusy())
        return;
    if (c.GetName() == kGqDinnerBell) {
        // The bell gives a hint when the stew is held but not on the table, or on the table but
        // not rung. Those cases skip the base class.
        if ((Has(eStewCooked) && !Has(eStewOnTable)) || (Has(eStewOnTable) && !Has(eDinnerBellRung))) {
            OnPressedHintButton();
            return;
        }
    } else if (dynamic_cast<Barrel*>(&c) != nullptr) {
        SeqNarratorVO(m_VOs.vo[35], true);
    } else if (dynamic_cast<MeatPantry*>(&c) != nullptr && !Has(ePantryOpen)) {
        SeqDefaultMultiTapFail();
    }
    AdventureQuest::OnMultiTapFail(c, taps);
}

// --- reaching, rubbing, drops ----------------------------------------------------

void GetRidOfTheGuardsQuest::OnReachedCharacter(AdventureCharacter& c, uint32_t id)
{
    if (MeatPantry* pantry = dynamic_cast<MeatPantry*>(&c)) {
        // Only the first meat: a later arrival at the open pantry brings no second one.
        if (Has(ePantryOpen) && !Has(eMeatTaken)) {
            SeqFunction([pantry] { pantry->snapMeatVisible(false); });
            SeqAddItemToInventory("Meat", "InventoryItems", 0);
            SeqSetCondition(eMeatTaken);
        }
    } else if (c.GetName() == kGqRecipe) {
        // eRecipeRead is set at once. A second arrival finds it set and plays nothing.
        if (!Has(eRecipeRead)) {
            setCondition(eRecipeRead, true);
            SeqTamsraVO(m_VOs.vo[20], nullptr, true);
            SeqNarratorVO(m_VOs.vo[19], true);
        }
    } else if (dynamic_cast<MumBear*>(&c) != nullptr) {
        if (Has(eDinnerBellRung))
            SeqCrownOff(c);
    } else if (c.GetName() == kGqTriplets) {
        // While busy, arrival at the triplets is dropped entirely, and the base class is not
        // called.
        if (IsAnySequencerBusy())
            return;
        // After reading the recipe, the triplets agree and SeqTriplets is queued to start the path
        // game. Before that, the first arrival asks (vo[15]) and moves to step 2. Later arrivals
        // alternate vo[16] at step 2 and vo[17] at step 3. If eTripletsAsked is already set from a
        // save while the step is still 1, the first arrival gets vo[16].
        if (Has(eRecipeRead) && !Has(eTripletsPathDone)) {
            PushInputLock(true);
            SeqTamsraVO(m_VOs.vo[15], &c, true);
            SeqSfx("SFX_TripletsAgreeable", false, true);
            SeqTamsraVO(m_VOs.vo[22], &c, true);
            setCondition(eTripletsHelping, true);
            SeqFunction(boost::bind(&GetRidOfTheGuardsQuest::SeqTriplets, this));
            PopInputLock();
        } else if (m_uTripletsStep == 1 && !Has(eTripletsAsked) && !Has(eTripletsPathDone)) {
            setCondition(eTripletsAsked, true);
            PushInputLock(true);
            SeqTamsraVO(m_VOs.vo[15], &c, true);
            SeqSfx("SFX_TripletsAgreeable", false, true);
            m_uTripletsStep = 2;
            PopInputLock();
        } else if (m_uTripletsStep == 1 || m_uTripletsStep == 2) {
            SeqTamsraVO(m_VOs.vo[16], &c, true);
            m_uTripletsStep = 3;
        } else if (m_uTripletsStep == 3) {
            SeqTamsraVO(m_VOs.vo[17], &c, true);
            m_uTripletsStep = 2;
        }
    }
    AdventureQuest::OnReachedCharacter(c, id);
}

void GetRidOfTheGuardsQuest::SeqCrownOff(AdventureCharacter& bear)
{
    PushInputLock(true);
    SeqTamsraVO(m_VOs.vo[46], &bear, true);
    SeqMumBearVO(m_Sfx.MumAgrees, true);
    SeqTamsraVO(m_VOs.vo[47], &bear, true);
    SeqMumBearVO(m_Sfx.MumReluctant, true);
    // The default fade of 500 ms is used when Mum has no animation.
    uint32_t fade = 500;
    if (hv::TileAnimation* anim = bear.GetTileAnimation()) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "Mum_TakesOffCrown", false);
        SeqAnim(*anim, "Mum_Walk", true);
        uint32_t frames = 0;
        // With no animation data, or no Mum_Walk sequence, frames stays 0, so the fade takes 0 ms.
        if (hv::TileAnimData* data = anim->GetTileAnimData())
            if (data->HasSequence(kGqMumWalk))
                frames = data->GetSequenceFrameCount(data->GetSequenceIndexByName(kGqMumWalk));
        fade = CrownFadeMs(frames, anim->GetFramesPerSecond().GetRaw());
    } else {
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: the mother bear has no animation to take her crown off\n");
    }
    // The fade, the crown condition and the end of the quest are all queued after the walk
    // sequence.
    SeqFade(false, fade);
    SeqSetCondition(eMumCrownOff);
    SeqEndQuest(true, false);
    PopInputLock();
}

void GetRidOfTheGuardsQuest::OnInteractableRubbed(AdventureCharacter& c)
{
    // Only a full cauldron with no stew cooked reacts. eStewCooked is set at once, so a second rub
    // while the sequence plays is ignored.
    if (c.GetName() != kGqCauldron || !Has(eCauldronFull) || Has(eStewCooked))
        return;
    PushInputLock(true);
    c.DisableRubSound();
    setCondition(eStewCooked, true);
    if (AdventureCharacter* recipe = GetAgentFromScene<AdventureCharacter>(kGqRecipe)) {
        recipe->DisableInteraction();
        recipe->DisableHighlighting();
    }
    SeqSfx(m_Sfx.StirringLoop, false, true);
    if (hv::TileAnimation* anim = c.GetTileAnimation()) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "CauldronSteam", false);
    }
    // The stew goes into the satchel without the usual got-it step.
    SeqAddItemToInventoryWithoutGotIt("Stew", "InventoryItems", 0);
    SeqTamsraVO(m_VOs.vo[40], nullptr, true);
    PopInputLock();
}

void GetRidOfTheGuardsQuest::OnInteractableRubFail(AdventureCharacter& c)
{
    // A failed rub repeats the stylus tutorial only while the cauldron waits to be stirred and
    // nothing is playing.
    if (c.GetName() == kGqCauldron && Has(eCauldronFull) && !Has(eStewCooked) && !IsAnySequencerBusy())
        GiveRubTutorial(static_cast<hv::Entity const&>(c).GetPosition());
}

void GetRidOfTheGuardsQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& c)
{
    AdventureScene* scene = GetScene();
    // Drops during an area transition are ignored, and the base class is not called.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    uint32_t const itemName = item.GetHashedName();
    AbstractAdventureInventory* satchel = GetInventory();
    if (c.GetName() == kGqCauldron) {
        unsigned long long bit = 0;
        if (itemName == kGqMeat)
            bit = eMeatInCauldron;
        else if (itemName == kGqGarlic)
            bit = eGarlicInCauldron;
        else if (itemName == kGqCarrot)
            bit = eCarrotInCauldron;
        // An item that is not one of the three ingredients leaves bit at 0. It changes nothing and
        // stays in the satchel.
        if (bit != 0) {
            setCondition(bit, true);
            PlayItemCA();
            if (satchel != nullptr)
                satchel->Erase(satchel->FindByName(item.GetName()));
        }
        // The cauldron becomes full the first time all three in-cauldron bits are set. The rub
        // sound and tutorial start then, and only once.
        if (!Has(eCauldronFull) && hasCondition(kGqAllInCauldron)) {
            setCondition(eCauldronFull, true);
            c.EnableRubSound();
            GiveRubTutorial(static_cast<hv::Entity const&>(c).GetPosition());
        }
    } else if (itemName == kGqStew && c.GetName() == kGqDinnerTable) {
        PushInputLock(true);
        PlayItemCA();
        // The stew is looked up by name, not through the dropped item.
        if (satchel != nullptr)
            satchel->Erase(satchel->FindByName("Stew"));
        setCondition(eStewOnTable, true);
        if (hv::TileAnimation* anim = c.GetTileAnimation())
            anim->Hold(kGqDinnerTableStew, 0, false, false);
        SeqTamsraVO(m_VOs.vo[41], nullptr, true);
        SeqNarratorVO(m_VOs.vo[42], true);
        PopInputLock();
    }
    AdventureQuest::DroppedItemOnCharacter(item, c);
}

void GetRidOfTheGuardsQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    // The base class runs first.
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    uint32_t const name = item.GetHashedName();
    // Picking up garlic only marks the diagram as pending and starts the PTT. eGarlicTaken waits
    // for a successful diagram for object 6 in OnReturnedFromMinigame.
    if (name == kGqGarlic && !Has(eGarlicTaken)) {
        setCondition(eGarlicDiagramPending, true);
        SeqPTT(name, 6, 0);
    } else if (name == kGqCarrot && !Has(eCarrotTaken)) {
        setCondition(eCarrotTaken, true);
    } else if (name == kGqMeat) {
        // Meat is marked taken on every add, even when OnReachedCharacter already queued the same
        // condition.
        setCondition(eMeatTaken, true);
    }
}

// --- walker, activities, hints ---------------------------------------------------

void GetRidOfTheGuardsQuest::OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const&)
{
    // Only sensor boxes matter. Every other collision is ignored.
    SensorBox* box = dynamic_cast<SensorBox*>(&other);
    if (box == nullptr)
        return;
    // For example, on the first report in the box both flags are false, so the gate counts as
    // entered. On the next report, m_bBackGateContactBefore is true, so it does not. One update
    // with no report re-arms it.
    bool const backGate = box->GetName() == kGqSensorBackGate;
    // The walker reports every frame she stands in a box; the gate line wants the crossing.
    bool const backGateEntered = backGate && !m_bBackGateContact && !m_bBackGateContactBefore;
    // Contact is recorded even while busy. This keeps a crossing made during a line from
    // triggering the gate line later.
    if (backGate)
        m_bBackGateContact = true;
    if (IsAnySequencerBusy())
        return;
    if (!Has(eGuardsSpotted) && box->GetName() == kGqSensorRight) {
        PushInputLock(true);
        setCondition(eGuardsSpotted, true);
        SeqNarratorVO("KVNAVS0085b", true);
        SeqTamsraVO(m_VOs.vo[6], nullptr, true);
        // Spotting the guards also awards the guards badge, once, together with the spotting
        // lines.
        GameBadge::AwardBadge(GameBadge::eBadgeGuards);
        PopInputLock();
    } else if (Has(eGuardsSpotted) && backGateEntered) {
        SeqTamsraVO(m_VOs.vo[8], nullptr, true);
    }
    // The kitchen is matched by sensor id, not by name. Busy is checked again because the spotting
    // branch above may have just queued lines.
    if (box->GetSensorId() == kGqSensorKitchen && !Has(eKitchenEntered) && !IsAnySequencerBusy()) {
        PushInputLock(true);
        // Clearing the walk target stops Tamsra at the kitchen door while its line plays.
        if (AdventureScene* scene = GetScene())
            scene->SetWalkTarget(nullptr, kGqWalkAnyId);
        setCondition(eKitchenEntered, true);
        SeqTamsraVO(m_VOs.vo[14], nullptr, true);
        PopInputLock();
    }
}

void GetRidOfTheGuardsQuest::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object,
                                                    uint32_t extra, bool)
{
    // A successful path game moves Tamsra to the Tamsra_1 spawn point of the current area, if one
    // exists, before the unlock sound and vo[50].
    if (game == eMiniGamePathBuilding && success && Has(eTripletsHelping)) {
        PushInputLock(true);
        AdventureScene* scene = GetScene();
        if (scene != nullptr && scene->GetCurrentArena() != nullptr) {
            if (hvfw::SpawnPoint* spawn = AdventureScene::FindSpawnPoint(*scene->GetCurrentArena(), kGqSpawnTamsra1))
                static_cast<hv::Entity&>(scene->GetWalker()).SetPosition(spawn->GetPosition());
        }
        SeqSfx("SFX_Unlock", true, true);
        SeqNarratorVO(m_VOs.vo[50], true);
        setCondition(eTripletsPathDone, true);
        PopInputLock();
    } else if (game == eMiniGameDiagrams && object == 6 && success && Has(eGarlicDiagramPending)) {
        setCondition(eGarlicTaken, true);
        setCondition(eGarlicDiagramPending, false);
    }
    // The base class always receives true as the last argument, whatever the caller passed.
    AdventureQuest::OnReturnedFromMinigame(nameHash, game, success, object, extra, true);
}

void GetRidOfTheGuardsQuest::OnPressedHintButton()
{
    if (IsAnySequencerBusy())
        return;
    // Each hint is the first unmet step, in quest order. Once Mum's crown is off, or while busy,
    // nothing plays.
    if (!Has(eGuardsSpotted))
        SeqNarratorVO(m_VOs.vo[5], true);
    else if (!Has(eArea6Entered))
        SeqNarratorVO(m_VOs.vo[7], true);
    else if (!Has(eRecipeRead))
        SeqNarratorVO(m_VOs.vo[13], true);
    else if (!Has(eTripletsPathDone))
        SeqNarratorVO(m_VOs.vo[19], true);
    else if (!HasAllIngredients())
        SequenceRemainingIngredients();
    else if (!Has(eCauldronFull))
        SeqNarratorVO(m_VOs.vo[30], true);
    else if (!Has(eStewCooked))
        SeqNarratorVO(m_VOs.vo[39], true);
    else if (!Has(eStewOnTable))
        SeqNarratorVO(m_VOs.vo[43], true);
    else if (!Has(eDinnerBellRung))
        SeqNarratorVO(m_VOs.vo[42], true);
    else if (!Has(eMumCrownOff))
        SeqNarratorVO(m_VOs.vo[49], true);
}

} // namespace game
