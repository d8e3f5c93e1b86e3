// The castle's last story: the chest, the library, the tapestry room and the story's end.
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/agents/StateMachine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureItem.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/interactables/StepUpChair.h"
#include "src/common/activity/adventure/quests/Level5Quest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Each kTp name is the hash of an agent's scene name. OnTouch, OnReachedCharacter and the drop
// handlers compare GetName() against these values to decide which branch runs.
constexpr uint32_t kTpTapestryRoomDoor = hv::HashString("TapestryRoomDoor");
constexpr uint32_t kTpLibraryDoor = hv::HashString("LibraryDoor");
constexpr uint32_t kTpChest = hv::HashString("Chest");
constexpr uint32_t kTpChairSlot = hv::HashString("ChairSlot");
constexpr uint32_t kTpBookshelf = hv::HashString("Bookshelf");
constexpr uint32_t kTpTriplets = hv::HashString("Triplets");
constexpr uint32_t kTpTripletsLibrary = hv::HashString("TripletsLibrary");
constexpr uint32_t kTpTapestry = hv::HashString("Tapestry");
constexpr uint32_t kTpBookBlue = hv::HashString("BookBlue");
constexpr uint32_t kTpCushion = hv::HashString("Cushion");
constexpr uint32_t kTpCursedCharms = hv::HashString("CursedCharms");
constexpr uint32_t kTpFlagstone = hv::HashString("Flagstone");
constexpr uint32_t kTpDirtpile = hv::HashString("Dirtpile");
constexpr uint32_t kTpSewingKit = hv::HashString("SewingKit");
constexpr uint32_t kTpTapestryKey = hv::HashString("TapestryKey");
// Used as the sequencer ID of the triplets' key-lift scene, so SetUpLibrary can test HasSeqID
// before queuing that scene a second time.
constexpr uint32_t kTpKeySceneId = hv::HashString("SomeUniqueID");
constexpr uint32_t kTpIdle = hv::HashString("Idle");
// The art set passed with every item this quest adds to the inventory.
char const* const kTpItemArt = "InventoryItems";
// The path game's story level of the triplets' second game.
const int32_t kTpPathLevel = 3;
// Passed to PlaySpecialAnimationSeqItem in EndTheStory as the end animation's id.
const uint32_t kTpEndAnimId = 98766;
// Priority of the last-line stream that EndTheStory appends.
const uint32_t kTpLastLinePriority = 100;
// Area indexes (from 0).
const int kTpLibrary = 2;
// Compared against the area passed to OnTransitionToArena; each area listed here gets its own
// setup there.
const int kTpYard = 5;
const int kTpTrophyRoom = 6;
const int kTpTapestryRoom = 7;

// Turns off highlighting and interaction on an agent so it can no longer be tapped. A null agent
// is ignored, so callers can pass a lookup result directly.
void TpUntouchable(AdventureCharacter* c)
{
    if (c == nullptr)
        return;
    c->DisableHighlighting();
    c->DisableInteraction();
}

// Builds a book slot's agent name from its number, e.g. 2 gives "BookSlot2". SetUpLibrary looks up
// slots 1 to m_NumBookSlots with it.
std::string TpSlotName(unsigned long n)
{
    return "BookSlot" + std::to_string(n);
}

} // namespace

// Each member holds the sound name that the Seq and Play calls below use.
GetToTheTapestryRoomSFX::GetToTheTapestryRoomSFX()
    : DoorRattle("SFX_DoorRattle"), ChestLock("SFX_ChestLock"), ArrowHit("SFX_ArrowHit"), ChestDrops("SFX_ChestDrops"),
      DoorOpens("SFX_DoorOpens"), SecretClick("SFX_SecretClick"), BookcaseGrind("SFX_BookcaseGrind"),
      TripletsAgreeable("SFX_TripletsAgreeable"), CreepyHoverLoop("SFX_CreepyHoverLoop"), BearFight("SFX_BearFight")
{
}

GetToTheTapestryRoomSFX::~GetToTheTapestryRoomSFX() = default;

// The base gets 29 and the quest id. m_BookColours' order decides the order in which SetUpLibrary
// reads and shows the books. m_CreepyHoverLoop is built from the SFX name, so m_SFX must be
// constructed before it.
GetToTheTapestryRoomQuest::GetToTheTapestryRoomQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(29, id, manager), m_BookColours{"Red", "Blue", "Green"}, m_NumBookSlots(3),
      m_CreepyHoverLoop(m_SFX.CreepyHoverLoop, true)
{
}

GetToTheTapestryRoomQuest::~GetToTheTapestryRoomQuest() = default;

// --- start, hint ------------------------------------------------------------------

void GetToTheTapestryRoomQuest::OnStart(bool fresh)
{
    // Inventory contents are not kept across a restart. They are rebuilt here from the quest bits,
    // so the bits are the only record of what she carries.
    AdventureQuest::OnStart(fresh);
    Bits().Set(kStarted);
    struct Restore {
        char const* item;
        bool back;
    };
    // An item comes back only while its step is still open. For example, the chest key returns
    // when it was taken but the chest is still shut, and a book returns when it is owned and its
    // book state is 0. Once the chest opens, the key is not re-added.
    Restore const items[] = {
        {"BookBlue", Bits().Has(kHasBlueBook) && GetBookState("Blue") == 0},
        {"BookRed", Bits().Has(kHasRedBook) && GetBookState("Red") == 0},
        {"BookGreen", Bits().Has(kHasGreenBook) && GetBookState("Green") == 0},
        {"ChestKey", Bits().Has(kChestKeyTaken) && !Bits().Has(kChestOpen)},
        {"Cushion", Bits().Has(kCarriesCushion)},
        {"LibraryKey", Bits().Has(kHasLibraryKey) && !Bits().Has(kLibraryOpen)},
        {"TapestryKey", Bits().Has(kHasTapestryKey) && !Bits().Has(kTapestryDoorFree)},
        {"SewingKit", Bits().Has(kHasSewingKit)},
    };
    // Each item is added with slot -1.
    for (Restore const& r : items)
        if (r.back)
            ManuallyAddItemToInventory(r.item, kTpItemArt, -1);
}

void GetToTheTapestryRoomQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void GetToTheTapestryRoomQuest::OnPressedHintButton()
{
    // Pressing the hint during a running sequence does nothing, so hints never overlap a scene.
    if (IsAnySequencerBusy())
        return;
    // The first unfinished step picks the line. For example, with the key taken and the chair
    // placed but the chest still shut, the chain stops at hintChest. When every step is done, the
    // default hintTapestry stays.
    std::string const* line = &m_VOs.hintTapestry;
    if (!Bits().Has(kChestKeyTaken))
        line = &m_VOs.hintChestKey;
    else if (!Bits().Has(kChairPlaced))
        line = &m_VOs.hintChair;
    else if (!Bits().Has(kChestOpen))
        line = &m_VOs.hintChest;
    else if (!Bits().Has(kLibraryOpen))
        line = &m_VOs.hintLibraryDoor;
    else if (!Bits().Has(kShelfOpen))
        line = &m_VOs.hintShelf;
    else if (!Bits().Has(kPathGameWon) || !Bits().Has(kHasTapestryKey))
        line = &m_VOs.hintTriplets;
    else if (!Bits().Has(kTapestryDoorFree))
        line = &m_VOs.hintCharms;
    // The line is queued on the narrator's voice.
    SeqNarratorVO(*line, true);
}

// --- touches ----------------------------------------------------------------------

void GetToTheTapestryRoomQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    // The branches below either return early or fall through to the base OnTouch at the end.
    uint32_t const name = character.GetName();
    // Read once, before any branch, so a branch that starts a sequence does not change the test
    // for later checks.
    bool const busy = IsAnySequencerBusy();
    // Held touches and touches during a scene are ignored.
    if (name == kTpTapestryRoomDoor) {
        if (held || busy)
            return;
        // Without the tapestry key, the door rattles and she says it is locked.
        if (!Bits().Has(kHasTapestryKey)) {
            SeqSfx(m_SFX.DoorRattle, false, true);
            SeqTamsraVO(m_VOs.tapestryDoorLocked, nullptr, true);
            return;
        }
        // With the key in hand but the charms not yet beaten, the charms hint plays. Once
        // kTapestryDoorFree is set, the touch goes on to the base handler.
        if (!Bits().Has(kTapestryDoorFree)) {
            character.PlayTouchPositive();
            SeqNarratorVO(m_VOs.hintCharms, true);
            return;
        }
    } else if (name == kTpLibraryDoor) {
        // Unlike most doors, a busy sequencer does not block this one. Only held touches are
        // dropped.
        if (held)
            return;
        // While the door is locked, a tap gives the same line as the hint button, chosen by the
        // current step.
        if (!Bits().Has(kLibraryOpen)) {
            character.PlayTouchPositive();
            OnPressedHintButton();
            return;
        }
    } else if (name == kTpChest) {
        if (held || busy)
            return;
        // Reach is judged by Level5Quest's chair bit, not this quest's own kChairPlaced.
        if (!QuestBits<Level5Quest>(GetParent()).Has(Level5Quest::kChairPlaced)) {
            SeqTamsraVO(m_VOs.chestOutOfReach, nullptr, true);
        } else if (!Bits().Has(kChestOpen)) {
            // Claimed too: the chest's own touch would turn her from the chair to the chest,
            // and the chest opens only from the chair.
            if (StepUpChair* chair = GetAgentFromScene<StepUpChair>(kTpChairSlot)) {
                // Starts the walk to the chair. Arriving is handled in OnReachedCharacter under
                // kTpChairSlot, which steps her onto it.
                chair->GoWalkTo(kWalkAnywhere);
                if (AdventureQuestManager* manager = GetParent())
                    manager->SetHandledBaseCase(true);
            }
        } else if (AdventureQuestManager* manager = GetParent()) {
            // Once the chest is open, the touch is marked handled on the manager so it gets no
            // reaction of its own.
            manager->SetHandledBaseCase(true);
        }
    } else if (name == kTpBookshelf) {
        if (held || busy)
            return;
        // After the shelf opens, the shelfOpen line plays only until the path game is launched.
        // After that, taps give no line from here.
        if (Bits().Has(kShelfOpen)) {
            if (!Bits().Has(kPathGameLaunched))
                SeqTamsraVO(m_VOs.shelfOpen, nullptr, true);
        } else if (!Bits().Has(kShelfLooked)) {
            // The first look at the closed shelf gets its own line and is remembered. Later looks
            // give the shelf hint.
            SeqTamsraVO(m_VOs.shelfFirst, nullptr, true);
            Bits().Set(kShelfLooked);
        } else {
            SeqNarratorVO(m_VOs.hintShelf, true);
        }
    } else if (name == kTpTriplets || name == kTpTripletsLibrary) {
        if (held)
            return;
        // Both triplet agents start a walk; the reply comes from ReachTriplets on arrival.
        character.GoWalkTo(kWalkAnywhere);
    } else if (name == kTpTapestry) {
        if (held || busy)
            return;
        // The first tap on the tapestry gives the sewing kit, and later taps give the hint. The
        // bit is set at once, while the VO and item are only queued.
        if (!Bits().Has(kHasSewingKit)) {
            ScopeInputLock lock(*this);
            SeqTamsraVO(m_VOs.sewingKit, nullptr, true);
            SeqAddItemToInventoryWithoutGotIt("SewingKit", kTpItemArt, 0);
            Bits().Set(kHasSewingKit);
        } else {
            OnPressedHintButton();
        }
    } else if (name == kTpBookBlue && !Bits().Has(kCarriesCushion)) {
        // Still under the cushion: the tap is the cushion's business.
        if (AdventureQuestManager* manager = GetParent())
            manager->SetHandledBaseCase(true);
        return;
    }
    // Every branch that did not return reaches here, including a blue book tap once the cushion is
    // being carried.
    AdventureQuest::OnTouch(character, point, held);
}

void GetToTheTapestryRoomQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

// --- reaching ---------------------------------------------------------------------

void GetToTheTapestryRoomQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    uint32_t const name = character.GetName();
    // The chair reply runs only until the library key is owned. It is skipped if a scene is
    // playing.
    if (name == kTpChairSlot && !Bits().Has(kHasLibraryKey)) {
        if (IsAnySequencerBusy())
            return;
        // The lock wraps the queuing, so input stays locked while the line and the step-on call
        // are added.
        PushInputLock(true);
        SeqTamsraVO(m_VOs.climbChair, nullptr, true);
        if (StepUpChair* chair = dynamic_cast<StepUpChair*>(&character))
            SeqAgentCall(*chair, "the StepUpChair", [](StepUpChair& c) { c.GoStepOn(); });
        PopInputLock();
    } else if (name == kTpTapestry && id == kTpSewingKit) {
        EndTheStory();
    } else if (name == kTpTriplets || name == kTpTripletsLibrary) {
        if (IsAnySequencerBusy())
            return;
        ReachTriplets(character);
    } else if (name == kTpTapestryRoomDoor && id == kTpTapestryKey) {
        ReachTapestryDoor(character);
        return;
    }
    AdventureQuest::OnReachedCharacter(character, id);
}

// Three cases. With the shelf open and the game not yet won, the path game starts. Once won and
// the key not yet given, the key is handed over. Otherwise a repeat line plays.
void GetToTheTapestryRoomQuest::ReachTriplets(AdventureCharacter& triplets)
{
    hv::TileAnimation* anim = triplets.GetTileAnimation();
    if (Bits().Has(kShelfOpen) && !Bits().Has(kPathGameWon)) {
        ScopeInputLock lock(*this);
        SeqTamsraVO(m_VOs.tripletsGame, &triplets, true);
        if (anim != nullptr) {
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "LookAtEachOther", false);
        }
        SeqSfx(m_SFX.TripletsAgreeable, false, true);
        // Marks the game as launched before it runs. OnReturnedFromMinigame needs this bit to
        // count a win, and clears it on a loss.
        Bits().Set(kPathGameLaunched);
        // Records kTpPathLevel under the A3 level-request key before the mini game is queued. This
        // is skipped when no save game exists.
        if (GameSaveGame::s_pSaveGame != nullptr)
            GameSaveGame::s_pSaveGame->GetData().Set(GameSaveData::kA3LevelRequest, kTpPathLevel);
        SeqMiniGame(triplets.GetName(), eMiniGamePathBuilding, kNoDiagramObject, 0);
    } else if (Bits().Has(kPathGameWon) && !Bits().Has(kHasTapestryKey)) {
        ScopeInputLock lock(*this);
        // The bit is set before the scene is queued, so a second reach during the scene already
        // falls to the repeat line.
        Bits().Set(kHasTapestryKey);
        SeqTamsraVO(m_VOs.tripletsGive, &triplets, true);
        if (anim != nullptr)
            SeqAnim(*anim, "Idle", true);
        SeqAddItemToInventoryWithoutGotIt("TapestryKey", kTpItemArt, 0);
    } else {
        SeqTamsraVO(m_VOs.tripletsAgain, &triplets, true);
    }
}

void GetToTheTapestryRoomQuest::ReachTapestryDoor(AdventureCharacter&)
{
    // Uses the key, unlocks and opens the door, starts the creepy loop, and shows the charms
    // before the archery game. The lock covers all of this queuing.
    ScopeInputLock lock(*this);
    SeqRemoveItemFromInventory("TapestryKey");
    SeqSfx(m_SFX.ChestLock, true, true);
    if (AdventureCharacter* door = GetAgentFromScene<AdventureCharacter>(kTpTapestryRoomDoor)) {
        if (hv::TileAnimation* anim = door->GetTileAnimation()) {
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "TapestryRoomDoor_CA", false);
        }
    }
    SeqLoopStreamingSound(m_CreepyHoverLoop, true);
    // The charms are enabled before their agent is looked up, which lets the lookup below find
    // them.
    EnableAgentFromScene(kTpCursedCharms, true);
    if (AdventureInteractable* charms = GetAgentFromScene<AdventureInteractable>(kTpCursedCharms)) {
        if (hv::TileAnimation* anim = charms->GetTileAnimation()) {
            // Holds the charms on their first frame until the queued animation reaches them, then
            // their idle loops.
            anim->Hold(hv::HashString("CursedCharms"));
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "CursedCharms", false);
            SeqLoopAnim(*anim, true);
            SeqAnim(*anim, "CursedCharmsIdle", true);
        }
    }
    SeqTamsraVO(m_VOs.charmsAppear, nullptr, true);
    // Launched under the tapestry key's hash. The result comes back in OnReturnedFromMinigame as
    // eMiniGameArchery.
    SeqMiniGame(kTpTapestryKey, eMiniGameArchery, kNoDiagramObject, 0);
}

void GetToTheTapestryRoomQuest::EndTheStory()
{
    // Everything is queued in order: kit removed, fight sound, last line, special animation,
    // badge, delay, then the quest ends as completed.
    PushInputLock(true);
    SeqRemoveItemFromInventory("SewingKit");
    SeqSfx(m_SFX.BearFight, false, true);
    // A plain stream, not the heroine's speech: it runs under the special animation.
    GetGlobalSeq().AppendItem(
        new hvfw::PlayStreamingSoundSeqItem(m_VOs.lastLine.c_str(), eVoiceCategory, 0, true, kTpLastLinePriority));
    // Without the heroine, the special animation is left out, but the rest of the ending still
    // runs.
    if (AdventureWalker* heroine = GetTamsra())
        GetGlobalSeq().AppendItem(
            new PlaySpecialAnimationSeqItem(heroine, "TamsraWalk", hv::HashString("Idle16"), kTpEndAnimId));
    SeqAwardBadge(GameBadge::eBadgeStoryComplete, 0);
    SeqDelay(2000);
    SeqEndQuest(true, false);
    PopInputLock();
}

// --- drops ------------------------------------------------------------------------

void GetToTheTapestryRoomQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    // Drops during an area transition are ignored entirely, including by the base handler.
    AdventureScene* scene = GetScene();
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    std::string const what = item.GetName();
    uint32_t const on = character.GetName();
    // Dropping the chest key anywhere is handled in DropChestKey. The base handler still runs
    // afterwards.
    if (what == "ChestKey") {
        DropChestKey(item, character);
    } else if (what == "LibraryKey") {
        // The library key opens only the library door. The bit is set now, while the sounds and
        // door animation are queued.
        if (on == kTpLibraryDoor) {
            ScopeInputLock lock(*this);
            PlayItemCA();
            SeqRemoveItemFromInventory(what);
            Bits().Set(kLibraryOpen);
            SeqSfx(m_SFX.ChestLock, false, true);
            SeqSfx(m_SFX.DoorOpens, true, true);
            if (AdventureCharacter* door = GetAgentFromScene<AdventureCharacter>(kTpLibraryDoor)) {
                ScopeInputLock inner(*this);
                if (hv::TileAnimation* anim = door->GetTileAnimation()) {
                    SeqLoopAnim(*anim, false);
                    SeqAnim(*anim, "Door_Open_CA", false);
                }
            }
        } else if (on == kTpTapestryRoomDoor) {
            ScopeInputLock lock(*this);
            SeqNarratorVO(m_VOs.tapestryWrongKeyA, true);
            SeqNarratorVO(m_VOs.libraryKeyWrongB, true);
        }
    } else if (what == "TapestryKey") {
        // On the door, the tapestry key starts a walk carrying kTpTapestryKey as the reach id.
        // Arriving runs ReachTapestryDoor. The early return keeps this drop from the base handler.
        if (on == kTpTapestryRoomDoor) {
            PlayItemCA();
            character.GoWalkTo(kTpTapestryKey);
            return;
        }
    } else if (what == "SewingKit") {
        // Walks to the tapestry with kTpSewingKit as the id. OnReachedCharacter turns that reach
        // into EndTheStory.
        if (on == kTpTapestry) {
            PlayItemCA();
            character.GoWalkTo(kTpSewingKit);
        }
    } else if (what == "BookRed" || what == "BookBlue" || what == "BookGreen") {
        // Drops the "Book" prefix to get the colour, e.g. "BookGreen" gives "Green", which is
        // compared against the slot the book was dropped on.
        CheckBookDraggedOnSlot(on, what.substr(4));
    } else if (what == "Cushion") {
        // A cushion dropped on any character goes back to its place, as it does when dropped on
        // the floor.
        PutCushionBackInPlace();
    }
    AdventureQuest::DroppedItemOnCharacter(item, character);
}

void GetToTheTapestryRoomQuest::DropChestKey(AdventureInventoryItem& item, AdventureCharacter& character)
{
    uint32_t const on = character.GetName();
    // On either door, the chest key gets a door-specific first line and a shared second line.
    if (on == kTpLibraryDoor) {
        ScopeInputLock lock(*this);
        SeqNarratorVO(m_VOs.libraryWrongKeyA, true);
        SeqNarratorVO(m_VOs.wrongKeyB, true);
    } else if (on == kTpTapestryRoomDoor) {
        ScopeInputLock lock(*this);
        SeqNarratorVO(m_VOs.tapestryWrongKeyA, true);
        SeqNarratorVO(m_VOs.wrongKeyB, true);
    } else if (on == kTpChest) {
        // When the chair is placed, the still-shut chest is opened from the chair through the walk
        // there. The floor case applies only when the chair is not placed.
        if (QuestBits<Level5Quest>(GetParent()).Has(Level5Quest::kChairPlaced) && !Bits().Has(kChestOpen)) {
            if (StepUpChair* chair = GetAgentFromScene<StepUpChair>(kTpChairSlot))
                chair->GoWalkTo(kWalkAnywhere);
        } else if (Bits().Has(kChestOnFloor)) {
            OpenChestOnFloor(item);
        } else if (!Bits().Has(kChairPlaced)) {
            ScopeInputLock lock(*this);
            SeqTamsraVO(m_VOs.chestOutOfReach, nullptr, true);
        } else if (Bits().Has(kChestOpen)) {
            if (AdventureQuestManager* manager = GetParent())
                manager->SetHandledBaseCase(true);
        }
    }
}

// Opens the chest where it lies on the floor and gives the same library key and green book as the
// chair route.
void GetToTheTapestryRoomQuest::OpenChestOnFloor(AdventureInventoryItem& key)
{
    ScopeInputLock lock(*this);
    PlayItemCA();
    SeqRemoveItemFromInventory(key.GetName());
    SeqSfx(m_SFX.ChestLock, false, true);
    if (AdventureCharacter* chest = GetAgentFromScene<AdventureCharacter>(kTpChest)) {
        if (hv::TileAnimation* anim = chest->GetTileAnimation()) {
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "ChestOnGround_Opens", false);
        }
    }
    SeqAddItemToInventoryWithoutGotIt("LibraryKey", kTpItemArt, 0);
    SeqAddItemToInventoryWithoutGotIt("BookGreen", kTpItemArt, 0);
    SeqTamsraVO(m_VOs.chestOpens, nullptr, true);
    // The bit is set now while the scene is only queued, so OnStart will not restore the chest
    // key.
    Bits().Set(kChestOpen);
}

void GetToTheTapestryRoomQuest::DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point)
{
    // The cushion cannot be left lying around. Any drop puts it back, without the item animation,
    // and skips the base floor handler.
    if (item.GetName() == "Cushion") {
        DontPlayItemCA();
        PutCushionBackInPlace();
        return;
    }
    AdventureQuest::DroppedItemOnFloor(item, point);
}

void GetToTheTapestryRoomQuest::PutCushionBackInPlace()
{
    // Guarded by the carry bit, so a second call, for example from a drop on a character, does
    // nothing.
    if (!Bits().Has(kCarriesCushion))
        return;
    SeqRemoveItemFromInventory("Cushion");
    Bits().Clear(kCarriesCushion);
    EnableAgentFromScene(kTpCushion, true);
    // The blue book is hidden again under the restored cushion, whether or not it was taken
    // earlier.
    EnableAgentFromScene(kTpBookBlue, false);
    if (AdventureItem* cushion = GetAgentFromScene<AdventureItem>(kTpCushion)) {
        // The cushion is reset to its idle state and made visible, so it can be picked up again.
        cushion->GetStateMachine().SwitchToState(kTpIdle);
        if (hv::TileAnimation* anim = cushion->GetTileAnimation())
            anim->SetVisible(true);
    }
}

void GetToTheTapestryRoomQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}

void GetToTheTapestryRoomQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}

void GetToTheTapestryRoomQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot,
                                                       uint32_t word)
{
    // The lock wraps every line queued by the item cases and by the base handler.
    PushInputLock(true);
    std::string const what = item.GetName();
    if (what == "ChestKey") {
        // The taken line plays only on the first pickup of the chest key, so picking it up again
        // is silent.
        if (!Bits().Has(kChestKeyTaken)) {
            SeqTamsraVO(m_VOs.chestKeyTaken, nullptr, true);
            Bits().Set(kChestKeyTaken);
        }
    } else if (what == "BookGreen") {
        Bits().Set(kHasGreenBook);
    } else if (what == "LibraryKey") {
        Bits().Set(kHasLibraryKey);
    } else if (what == "Cushion") {
        if (!Bits().Has(kCarriesCushion)) {
            Bits().Set(kCarriesCushion);
            // Lifting the cushion reveals the blue book only while the book is not yet owned.
            // Otherwise a random pickup line plays.
            if (!Bits().Has(kHasBlueBook)) {
                EnableAgentFromScene(kTpBookBlue, true);
                SeqTamsraVO(m_VOs.cushionLifted, nullptr, true);
            } else {
                SeqTamsraVO(TamsraVOs::GetRandomItemPickupVO(), nullptr, true);
            }
        }
    } else if (what == "BookBlue") {
        if (!Bits().Has(kHasBlueBook))
            Bits().Set(kHasBlueBook);
    }
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    PopInputLock();
}

// --- areas ------------------------------------------------------------------------

void GetToTheTapestryRoomQuest::seqTripletsAnimStuff(AdventureQuest* quest)
{
    // Bound with the quest pointer by SetUpLibrary and run later from the sequencer, so it reaches
    // the quest through the argument. A null pointer does nothing.
    if (quest == nullptr)
        return;
    if (AdventureInteractable* triplets = quest->GetAgentFromScene<AdventureInteractable>(kTpTripletsLibrary)) {
        if (hv::TileAnimation* anim = triplets->GetTileAnimation()) {
            quest->SeqLoopAnim(*anim, false);
            quest->SeqAnim(*anim, "LiftKey", false);
        }
    }
    // The line names come from the struct's default values, since this builds a fresh set instead
    // of reading a member.
    GetToTheTapestryRoomQuestVOs const lines;
    quest->SeqTamsraVO(lines.tripletsLift, nullptr, true);
}

void GetToTheTapestryRoomQuest::OnTransitionToArena(int area)
{
    // Each listed area is set up before the base transition handler runs.
    if (area == kTpLibrary) {
        SetUpLibrary();
    } else if (area == kTpYard) {
        // In the yard, the dirt pile and the flagstone are made untouchable, and the flagstone is
        // shown with its key gone.
        TpUntouchable(GetAgentFromScene<AdventureCharacter>(kTpDirtpile));
        if (AdventureCharacter* stone = GetAgentFromScene<AdventureCharacter>(kTpFlagstone)) {
            if (hv::TileAnimation* anim = stone->GetTileAnimation())
                anim->Play(hv::HashString("Flagstone_Key_Gone"), 0);
            TpUntouchable(stone);
        }
    } else if (area == kTpTrophyRoom) {
        // The chest key stays hidden in the trophy room once it has been taken.
        if (Bits().Has(kChestKeyTaken))
            EnableAgentFromScene("ChestKey", false);
    } else if (area == kTpTapestryRoom) {
        // The first entry into the tapestry room shows the quest-complete popup once. The bit
        // prevents any repeat.
        if (!Bits().Has(kTapestryRoomSeen)) {
            Bits().Set(kTapestryRoomSeen);
            SeqQuestCompletePopUp();
        }
    }
    AdventureQuest::OnTransitionToArena(area);
}

void GetToTheTapestryRoomQuest::SetUpLibrary()
{
    // A carried cushion must not also appear in its place.
    if (Bits().Has(kCarriesCushion))
        EnableAgentFromScene(kTpCushion, false);
    // The blue book stays visible only in one case: the cushion is carried, the book is not owned,
    // and its book state is 0. In every other case it is hidden.
    if (!(Bits().Has(kCarriesCushion) && !Bits().Has(kHasBlueBook) && GetBookState("Blue") == 0))
        EnableAgentFromScene(kTpBookBlue, false);
    // The key-lift scene is queued after a win until the key is given. The sequence id check stops
    // a second copy when the library is entered again while the first is still queued.
    if (Bits().Has(kPathGameWon) && !Bits().Has(kHasTapestryKey) && GetGlobalSeq().HasSeqID(kTpKeySceneId) == 0)
        GetGlobalSeq().AppendItem(new hvfw::FunctionSeqItem(
            boost::bind(&GetToTheTapestryRoomQuest::seqTripletsAnimStuff, static_cast<AdventureQuest*>(this)),
            kTpKeySceneId));
    // With the shelf open, the books are not laid out: the shelf is held open, and every slot is
    // made untappable.
    if (Bits().Has(kShelfOpen)) {
        if (AdventureInteractable* shelf = GetAgentFromScene<AdventureInteractable>(kTpBookshelf)) {
            if (hv::TileAnimation* anim = shelf->GetTileAnimation())
                anim->Hold(hv::HashString("BookShelfOpen"));
            // After the path game is won, the shelf itself is no longer tappable.
            if (Bits().Has(kPathGameWon))
                TpUntouchable(shelf);
        }
        for (int k = 1; k <= m_NumBookSlots; ++k)
            if (AdventureInteractable* slot = GetAgentFromScene<AdventureInteractable>(TpSlotName(k)))
                slot->DisableInteraction();
        return;
    }
    // All three states are read before any book is shown.
    BookState states[3];
    for (int i = 0; i < 3; ++i)
        states[i] = GetBookState(m_BookColours[i]);
    for (int i = 0; i < 3; ++i)
        ShowBook(states[i], m_BookColours[i]);
}

// --- activities and the chair -------------------------------------------------------

void GetToTheTapestryRoomQuest::OnReturnedFromMinigame(uint32_t, MiniGameID game, bool success, uint32_t, uint32_t,
                                                       bool)
{
    if (game == eMiniGamePathBuilding) {
        // A lost path game clears the launched bit, so the triplets offer the game again on the
        // next reach.
        if (!success) {
            Bits().Clear(kPathGameLaunched);
        } else if (Bits().Has(kPathGameLaunched) && !Bits().Has(kPathGameWon)) {
            Bits().Set(kPathGameWon);
            TransitionToArena(kTpLibrary + 1, 1);
        }
    } else if (game == eMiniGameArchery) {
        if (!success) {
            // Losing the archery shuts the tapestry door again, so the hint and door touch go back
            // to the charms.
            Bits().Clear(kTapestryDoorFree);
        } else if (!Bits().Has(kArcheryLineSaid)) {
            Bits().Set(kArcheryLineSaid);
            Bits().Set(kTapestryDoorFree);
            SeqTamsraVO(m_VOs.archeryWon, nullptr, true);
        } else {
            // Won again after a loss: the door is free again, without the line; leaving the
            // bit clear would lock the story's end away for good.
            Bits().Set(kTapestryDoorFree);
        }
    }
}

// Runs the chest opening directly rather than through the sequencer. Only the final line is
// queued.
void GetToTheTapestryRoomQuest::OnTamsraChairReach(StepUpChair& chair)
{
    PushInputLock(true);
    PlayItemCA();
    if (AbstractAdventureInventory* satchel = GetInventory()) {
        // The key is erased only when the slot found lies inside the list, so a missing key leaves
        // the satchel untouched.
        unsigned short const slot = satchel->FindByName("ChestKey");
        if (slot < satchel->GetListSize())
            satchel->Erase(slot);
    }
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound lock(m_SFX.ChestLock, true);
        sounds->Play(&lock, eEffectCategory, true);
    }
    if (AdventureCharacter* chest = GetAgentFromScene<AdventureCharacter>(kTpChest)) {
        if (hv::TileAnimation* anim = chest->GetTileAnimation()) {
            anim->SetLoop(false);
            anim->Play(hv::HashString("ChestOnShelfOpening"), 0);
        }
    }
    // The library key is added normally, then the green book is added without the got-it display.
    ManuallyAddItemToInventory("LibraryKey", kTpItemArt, -1);
    PlayPlacementOnItemPickup(false);
    ManuallyAddItemToInventoryWithoutGotIt("BookGreen", kTpItemArt, -1);
    SeqTamsraVO(m_VOs.chestOpens, nullptr, true);
    // Setting the bit stops the chair route and OnStart from offering the chest key again. The
    // chair then becomes untouchable.
    Bits().Set(kChestOpen);
    TpUntouchable(&chair);
    PopInputLock();
}

// Rubs and multi-taps have no effect in this quest.
void GetToTheTapestryRoomQuest::OnInteractableRubbed(AdventureCharacter&) {}

void GetToTheTapestryRoomQuest::OnInteractableRubFail(AdventureCharacter&) {}

void GetToTheTapestryRoomQuest::OnMultiTap(AdventureCharacter&) {}

// Adds nothing to the base save or load. The restore in OnStart relies on the quest bits alone.
void GetToTheTapestryRoomQuest::Save()
{
    AdventureQuest::Save();
}

void GetToTheTapestryRoomQuest::Load()
{
    AdventureQuest::Load();
}

} // namespace game
