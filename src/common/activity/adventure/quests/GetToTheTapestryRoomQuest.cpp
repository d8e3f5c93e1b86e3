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
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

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
constexpr uint32_t kTpKeySceneId = hv::HashString("SomeUniqueID");
constexpr uint32_t kTpIdle = hv::HashString("Idle");
char const* const kTpItemArt = "InventoryItems";
const uint32_t kTpNoObject = 36;
// The path game's story level of the triplets' second game.
const int32_t kTpPathLevel = 3;
const uint32_t kTpEndAnimId = 98766;
const uint32_t kTpLastLinePriority = 100;
// Area indexes (from 0).
const int kTpLibrary = 2;
const int kTpYard = 5;
const int kTpTrophyRoom = 6;
const int kTpTapestryRoom = 7;

void TpUntouchable(AdventureCharacter* c)
{
    if (c == nullptr)
        return;
    c->DisableHighlighting();
    c->DisableInteraction();
}

std::string TpSlotName(unsigned long n)
{
    return "BookSlot" + std::to_string(n);
}

} // namespace

GetToTheTapestryRoomSFX::GetToTheTapestryRoomSFX()
    : DoorRattle("SFX_DoorRattle"), ChestLock("SFX_ChestLock"), ArrowHit("SFX_ArrowHit"), ChestDrops("SFX_ChestDrops"),
      DoorOpens("SFX_DoorOpens"), SecretClick("SFX_SecretClick"), BookcaseGrind("SFX_BookcaseGrind"),
      TripletsAgreeable("SFX_TripletsAgreeable"), CreepyHoverLoop("SFX_CreepyHoverLoop"), BearFight("SFX_BearFight")
{
}

GetToTheTapestryRoomSFX::~GetToTheTapestryRoomSFX() = default;

GetToTheTapestryRoomQuest::GetToTheTapestryRoomQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(29, id, manager), m_BookColours{"Red", "Blue", "Green"}, m_NumBookSlots(3),
      m_CreepyHoverLoop(m_SFX.CreepyHoverLoop, true)
{
}

GetToTheTapestryRoomQuest::~GetToTheTapestryRoomQuest() = default;

bool GetToTheTapestryRoomQuest::BaseHas(unsigned long long mask)
{
    AdventureQuestManager* manager = GetParent();
    return manager != nullptr && manager->GetQuestHasFlag(eQuestLevel5, mask);
}

// --- start, hint ------------------------------------------------------------------

void GetToTheTapestryRoomQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
    setCondition(kStarted, true);
    struct Restore {
        char const* item;
        bool back;
    };
    Restore const items[] = {
        {"BookBlue", hasCondition(kHasBlueBook) && GetBookState("Blue") == 0},
        {"BookRed", hasCondition(kHasRedBook) && GetBookState("Red") == 0},
        {"BookGreen", hasCondition(kHasGreenBook) && GetBookState("Green") == 0},
        {"ChestKey", hasCondition(kChestKeyTaken) && !hasCondition(kChestOpen)},
        {"Cushion", hasCondition(kCarriesCushion)},
        {"LibraryKey", hasCondition(kHasLibraryKey) && !hasCondition(kLibraryOpen)},
        {"TapestryKey", hasCondition(kHasTapestryKey) && !hasCondition(kTapestryDoorFree)},
        {"SewingKit", hasCondition(kHasSewingKit)},
    };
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
    if (IsAnySequencerBusy())
        return;
    std::string const* line = &m_VOs.hintTapestry;
    if (!hasCondition(kChestKeyTaken))
        line = &m_VOs.hintChestKey;
    else if (!hasCondition(kChairPlaced))
        line = &m_VOs.hintChair;
    else if (!hasCondition(kChestOpen))
        line = &m_VOs.hintChest;
    else if (!hasCondition(kLibraryOpen))
        line = &m_VOs.hintLibraryDoor;
    else if (!hasCondition(kShelfOpen))
        line = &m_VOs.hintShelf;
    else if (!hasCondition(kPathGameWon) || !hasCondition(kHasTapestryKey))
        line = &m_VOs.hintTriplets;
    else if (!hasCondition(kTapestryDoorFree))
        line = &m_VOs.hintCharms;
    SeqNarratorVO(*line, true);
}

// --- touches ----------------------------------------------------------------------

void GetToTheTapestryRoomQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    uint32_t const name = character.GetName();
    bool const busy = IsAnySequencerBusy();
    if (name == kTpTapestryRoomDoor) {
        if (held || busy)
            return;
        if (!hasCondition(kHasTapestryKey)) {
            SeqSfx(m_SFX.DoorRattle, false, true);
            SeqTamsraVO(m_VOs.tapestryDoorLocked, nullptr, true);
            return;
        }
        if (!hasCondition(kTapestryDoorFree)) {
            character.PlayTouchPositive();
            SeqNarratorVO(m_VOs.hintCharms, true);
            return;
        }
    } else if (name == kTpLibraryDoor) {
        if (held)
            return;
        if (!hasCondition(kLibraryOpen)) {
            character.PlayTouchPositive();
            OnPressedHintButton();
            return;
        }
    } else if (name == kTpChest) {
        if (held || busy)
            return;
        if (!BaseHas(Level5Quest::kChairPlaced)) {
            SeqTamsraVO(m_VOs.chestOutOfReach, nullptr, true);
        } else if (!hasCondition(kChestOpen)) {
            // Claimed too: the chest's own touch would turn her from the chair to the chest,
            // and the chest opens only from the chair.
            if (StepUpChair* chair = GetAgentFromScene<StepUpChair>(kTpChairSlot)) {
                chair->GoWalkTo(0xFFFFFFFF);
                if (AdventureQuestManager* manager = GetParent())
                    manager->SetHandledBaseCase(true);
            }
        } else if (AdventureQuestManager* manager = GetParent()) {
            manager->SetHandledBaseCase(true);
        }
    } else if (name == kTpBookshelf) {
        if (held || busy)
            return;
        if (hasCondition(kShelfOpen)) {
            if (!hasCondition(kPathGameLaunched))
                SeqTamsraVO(m_VOs.shelfOpen, nullptr, true);
        } else if (!hasCondition(kShelfLooked)) {
            SeqTamsraVO(m_VOs.shelfFirst, nullptr, true);
            setCondition(kShelfLooked, true);
        } else {
            SeqNarratorVO(m_VOs.hintShelf, true);
        }
    } else if (name == kTpTriplets || name == kTpTripletsLibrary) {
        if (held)
            return;
        character.GoWalkTo(0xFFFFFFFF);
    } else if (name == kTpTapestry) {
        if (held || busy)
            return;
        if (!hasCondition(kHasSewingKit)) {
            ScopeInputLock lock(*this);
            SeqTamsraVO(m_VOs.sewingKit, nullptr, true);
            SeqAddItemToInventoryWithoutGotIt("SewingKit", kTpItemArt, 0);
            setCondition(kHasSewingKit, true);
        } else {
            OnPressedHintButton();
        }
    } else if (name == kTpBookBlue && !hasCondition(kCarriesCushion)) {
        // Still under the cushion: the tap is the cushion's business.
        if (AdventureQuestManager* manager = GetParent())
            manager->SetHandledBaseCase(true);
        return;
    }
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
    if (name == kTpChairSlot && !hasCondition(kHasLibraryKey)) {
        if (IsAnySequencerBusy())
            return;
        PushInputLock(true);
        SeqTamsraVO(m_VOs.climbChair, nullptr, true);
        StepUpChair* chair = dynamic_cast<StepUpChair*>(&character);
        GetGlobalSeq().AppendItem(new hvfw::FunctionSeqItem(
            [chair] {
                if (chair != nullptr)
                    chair->GoStepOn();
            },
            0));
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

void GetToTheTapestryRoomQuest::ReachTriplets(AdventureCharacter& triplets)
{
    hv::TileAnimation* anim = triplets.GetTileAnimation();
    if (hasCondition(kShelfOpen) && !hasCondition(kPathGameWon)) {
        ScopeInputLock lock(*this);
        SeqTamsraVO(m_VOs.tripletsGame, &triplets, true);
        if (anim != nullptr) {
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "LookAtEachOther", false);
        }
        SeqSfx(m_SFX.TripletsAgreeable, false, true);
        setCondition(kPathGameLaunched, true);
        if (GameSaveGame::s_pSaveGame != nullptr)
            GameSaveGame::s_pSaveGame->GetData().Set(GameSaveData::kA3LevelRequest, kTpPathLevel);
        SeqMiniGame(triplets.GetName(), eMiniGamePathBuilding, kTpNoObject, 0);
    } else if (hasCondition(kPathGameWon) && !hasCondition(kHasTapestryKey)) {
        ScopeInputLock lock(*this);
        setCondition(kHasTapestryKey, true);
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
    EnableAgentFromScene(kTpCursedCharms, true);
    if (AdventureInteractable* charms = GetAgentFromScene<AdventureInteractable>(kTpCursedCharms)) {
        if (hv::TileAnimation* anim = charms->GetTileAnimation()) {
            anim->Hold(hv::HashString("CursedCharms"));
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "CursedCharms", false);
            SeqLoopAnim(*anim, true);
            SeqAnim(*anim, "CursedCharmsIdle", true);
        }
    }
    SeqTamsraVO(m_VOs.charmsAppear, nullptr, true);
    SeqMiniGame(kTpTapestryKey, eMiniGameArchery, kTpNoObject, 0);
}

void GetToTheTapestryRoomQuest::EndTheStory()
{
    PushInputLock(true);
    SeqRemoveItemFromInventory("SewingKit");
    SeqSfx(m_SFX.BearFight, false, true);
    // A plain stream, not the heroine's speech: it runs under the special animation.
    GetGlobalSeq().AppendItem(
        new hvfw::PlayStreamingSoundSeqItem(m_VOs.lastLine.c_str(), eVoiceCategory, 0, true, kTpLastLinePriority));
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
    AdventureScene* scene = GetScene();
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    std::string const what = item.GetName();
    uint32_t const on = character.GetName();
    if (what == "ChestKey") {
        DropChestKey(item, character);
    } else if (what == "LibraryKey") {
        if (on == kTpLibraryDoor) {
            ScopeInputLock lock(*this);
            PlayItemCA();
            SeqRemoveItemFromInventory(what);
            setCondition(kLibraryOpen, true);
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
        if (on == kTpTapestryRoomDoor) {
            PlayItemCA();
            character.GoWalkTo(kTpTapestryKey);
            return;
        }
    } else if (what == "SewingKit") {
        if (on == kTpTapestry) {
            PlayItemCA();
            character.GoWalkTo(kTpSewingKit);
        }
    } else if (what == "BookRed" || what == "BookBlue" || what == "BookGreen") {
        CheckBookDraggedOnSlot(on, what.substr(4));
    } else if (what == "Cushion") {
        PutCushionBackInPlace();
    }
    AdventureQuest::DroppedItemOnCharacter(item, character);
}

void GetToTheTapestryRoomQuest::DropChestKey(AdventureInventoryItem& item, AdventureCharacter& character)
{
    uint32_t const on = character.GetName();
    if (on == kTpLibraryDoor) {
        ScopeInputLock lock(*this);
        SeqNarratorVO(m_VOs.libraryWrongKeyA, true);
        SeqNarratorVO(m_VOs.wrongKeyB, true);
    } else if (on == kTpTapestryRoomDoor) {
        ScopeInputLock lock(*this);
        SeqNarratorVO(m_VOs.tapestryWrongKeyA, true);
        SeqNarratorVO(m_VOs.wrongKeyB, true);
    } else if (on == kTpChest) {
        if (BaseHas(Level5Quest::kChairPlaced) && !hasCondition(kChestOpen)) {
            if (StepUpChair* chair = GetAgentFromScene<StepUpChair>(kTpChairSlot))
                chair->GoWalkTo(0xFFFFFFFF);
        } else if (hasCondition(kChestOnFloor)) {
            OpenChestOnFloor(item);
        } else if (!hasCondition(kChairPlaced)) {
            ScopeInputLock lock(*this);
            SeqTamsraVO(m_VOs.chestOutOfReach, nullptr, true);
        } else if (hasCondition(kChestOpen)) {
            if (AdventureQuestManager* manager = GetParent())
                manager->SetHandledBaseCase(true);
        }
    }
}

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
    setCondition(kChestOpen, true);
}

void GetToTheTapestryRoomQuest::DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point)
{
    if (item.GetName() == "Cushion") {
        DontPlayItemCA();
        PutCushionBackInPlace();
        return;
    }
    AdventureQuest::DroppedItemOnFloor(item, point);
}

void GetToTheTapestryRoomQuest::PutCushionBackInPlace()
{
    if (!hasCondition(kCarriesCushion))
        return;
    SeqRemoveItemFromInventory("Cushion");
    setCondition(kCarriesCushion, false);
    EnableAgentFromScene(kTpCushion, true);
    EnableAgentFromScene(kTpBookBlue, false);
    if (AdventureItem* cushion = GetAgentFromScene<AdventureItem>(kTpCushion)) {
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
    PushInputLock(true);
    std::string const what = item.GetName();
    if (what == "ChestKey") {
        if (!hasCondition(kChestKeyTaken)) {
            SeqTamsraVO(m_VOs.chestKeyTaken, nullptr, true);
            setCondition(kChestKeyTaken, true);
        }
    } else if (what == "BookGreen") {
        setCondition(kHasGreenBook, true);
    } else if (what == "LibraryKey") {
        setCondition(kHasLibraryKey, true);
    } else if (what == "Cushion") {
        if (!hasCondition(kCarriesCushion)) {
            setCondition(kCarriesCushion, true);
            if (!hasCondition(kHasBlueBook)) {
                EnableAgentFromScene(kTpBookBlue, true);
                SeqTamsraVO(m_VOs.cushionLifted, nullptr, true);
            } else {
                SeqTamsraVO(TamsraVOs::GetRandomItemPickupVO(), nullptr, true);
            }
        }
    } else if (what == "BookBlue") {
        if (!hasCondition(kHasBlueBook))
            setCondition(kHasBlueBook, true);
    }
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    PopInputLock();
}

// --- areas ------------------------------------------------------------------------

void GetToTheTapestryRoomQuest::seqTripletsAnimStuff(AdventureQuest* quest)
{
    if (quest == nullptr)
        return;
    if (AdventureInteractable* triplets = quest->GetAgentFromScene<AdventureInteractable>(kTpTripletsLibrary)) {
        if (hv::TileAnimation* anim = triplets->GetTileAnimation()) {
            quest->SeqLoopAnim(*anim, false);
            quest->SeqAnim(*anim, "LiftKey", false);
        }
    }
    GetToTheTapestryRoomQuestVOs const lines;
    quest->SeqTamsraVO(lines.tripletsLift, nullptr, true);
}

void GetToTheTapestryRoomQuest::OnTransitionToArena(int area)
{
    if (area == kTpLibrary) {
        SetUpLibrary();
    } else if (area == kTpYard) {
        TpUntouchable(GetAgentFromScene<AdventureCharacter>(kTpDirtpile));
        if (AdventureCharacter* stone = GetAgentFromScene<AdventureCharacter>(kTpFlagstone)) {
            if (hv::TileAnimation* anim = stone->GetTileAnimation())
                anim->Play(hv::HashString("Flagstone_Key_Gone"), 0);
            TpUntouchable(stone);
        }
    } else if (area == kTpTrophyRoom) {
        if (hasCondition(kChestKeyTaken))
            EnableAgentFromScene("ChestKey", false);
    } else if (area == kTpTapestryRoom) {
        if (!hasCondition(kTapestryRoomSeen)) {
            setCondition(kTapestryRoomSeen, true);
            SeqQuestCompletePopUp();
        }
    }
    AdventureQuest::OnTransitionToArena(area);
}

void GetToTheTapestryRoomQuest::SetUpLibrary()
{
    if (hasCondition(kCarriesCushion))
        EnableAgentFromScene(kTpCushion, false);
    if (!(hasCondition(kCarriesCushion) && !hasCondition(kHasBlueBook) && GetBookState("Blue") == 0))
        EnableAgentFromScene(kTpBookBlue, false);
    if (hasCondition(kPathGameWon) && !hasCondition(kHasTapestryKey) && GetGlobalSeq().HasSeqID(kTpKeySceneId) == 0)
        GetGlobalSeq().AppendItem(new hvfw::FunctionSeqItem(
            boost::bind(&GetToTheTapestryRoomQuest::seqTripletsAnimStuff, static_cast<AdventureQuest*>(this)),
            kTpKeySceneId));
    if (hasCondition(kShelfOpen)) {
        if (AdventureInteractable* shelf = GetAgentFromScene<AdventureInteractable>(kTpBookshelf)) {
            if (hv::TileAnimation* anim = shelf->GetTileAnimation())
                anim->Hold(hv::HashString("BookShelfOpen"));
            if (hasCondition(kPathGameWon))
                TpUntouchable(shelf);
        }
        for (int k = 1; k <= m_NumBookSlots; ++k)
            if (AdventureInteractable* slot = GetAgentFromScene<AdventureInteractable>(TpSlotName(k)))
                slot->DisableInteraction();
        return;
    }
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
        if (!success) {
            setCondition(kPathGameLaunched, false);
        } else if (hasCondition(kPathGameLaunched) && !hasCondition(kPathGameWon)) {
            setCondition(kPathGameWon, true);
            TransitionToArena(kTpLibrary + 1, 1);
        }
    } else if (game == eMiniGameArchery) {
        if (!success) {
            setCondition(kTapestryDoorFree, false);
        } else if (!hasCondition(kArcheryLineSaid)) {
            setCondition(kArcheryLineSaid, true);
            setCondition(kTapestryDoorFree, true);
            SeqTamsraVO(m_VOs.archeryWon, nullptr, true);
        } else {
            // Won again after a loss: the door is free again, without the line; leaving the
            // bit clear would lock the story's end away for good.
            setCondition(kTapestryDoorFree, true);
        }
    }
}

void GetToTheTapestryRoomQuest::OnTamsraChairReach(StepUpChair& chair)
{
    PushInputLock(true);
    PlayItemCA();
    if (AbstractAdventureInventory* satchel = GetInventory()) {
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
    ManuallyAddItemToInventory("LibraryKey", kTpItemArt, -1);
    PlayPlacementOnItemPickup(false);
    ManuallyAddItemToInventoryWithoutGotIt("BookGreen", kTpItemArt, -1);
    SeqTamsraVO(m_VOs.chestOpens, nullptr, true);
    setCondition(kChestOpen, true);
    TpUntouchable(&chair);
    PopInputLock();
}

void GetToTheTapestryRoomQuest::OnInteractableRubbed(AdventureCharacter&) {}

void GetToTheTapestryRoomQuest::OnInteractableRubFail(AdventureCharacter&) {}

void GetToTheTapestryRoomQuest::OnMultiTap(AdventureCharacter&) {}

void GetToTheTapestryRoomQuest::Save()
{
    AdventureQuest::Save();
}

void GetToTheTapestryRoomQuest::Load()
{
    AdventureQuest::Load();
}

} // namespace game
