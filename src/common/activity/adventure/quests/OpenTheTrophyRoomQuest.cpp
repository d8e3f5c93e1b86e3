// The castle's second story: the triplets' game, the flagstone, the bone, the trophy door.
#include "src/common/activity/adventure/quests/OpenTheTrophyRoomQuest.h"

#include "engine/animation/TileAnimation.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureItem.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/WorldItemManager.h"
#include "src/common/activity/adventure/quests/GetToTheTripletsQuest.h"
#include "src/common/activity/adventure/quests/Level5Quest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Hashed names of agents, animation sequences and animation points. They are compared with
// GetName(), with GetCurrentSequenceHash() or passed as point ids, so each must match the level's
// data exactly.
constexpr uint32_t kOtTriplets = hv::HashString("Triplets");
constexpr uint32_t kOtFlagstone = hv::HashString("Flagstone");
constexpr uint32_t kOtDirtpile = hv::HashString("Dirtpile");
constexpr uint32_t kOtLibraryDoor = hv::HashString("LibraryDoor");
constexpr uint32_t kOtTrophyDoor = hv::HashString("TrophyDoor");
constexpr uint32_t kOtChest = hv::HashString("Chest");
constexpr uint32_t kOtHotspot = hv::HashString("Hotspot0");
constexpr uint32_t kOtLookAtEachOther = hv::HashString("LookAtEachOther");
constexpr uint32_t kOtGlint = hv::HashString("scnd_Flagstone_Glint");
constexpr uint32_t kOtFlippedDig = hv::HashString("FlagStone_Flipped_Dig");
constexpr uint32_t kOtFlippedGlinting = hv::HashString("FlagStone_Flipped_Glinting");
constexpr uint32_t kOtKeyGone = hv::HashString("Flagstone_Key_Gone");
constexpr uint32_t kOtDirtIdle = hv::HashString("Dirtpile_Idle");
constexpr uint32_t kOtDirtDig = hv::HashString("Dirtpile_Dig");
constexpr uint32_t kOtBoneDropPt = hv::HashString("BoneDropPt");
constexpr uint32_t kOtKeyDropPt = hv::HashString("KeyDropPt");
// The art set passed with every item this quest creates or puts back in the satchel.
char const* const kOtItemArt = "InventoryItems";
// The path game's story level the triplets ask for.
const int32_t kOtPathLevel = 2;
// Area indexes (from 0): the flagstone's yard and the trophy room.
const int kOtYard = 5;
// Reaching this area ends the quest (see OnTransitionToArena).
const int kOtTrophyRoom = 6;

// The named point of the character's current sequence, or the character's own position when it has
// no animation.
hv::Vector2 OtPoint(AdventureCharacter& c, uint32_t point)
{
    hv::TileAnimation* anim = c.GetTileAnimation();
    if (anim == nullptr)
        return hv::Vector2(c.GetPosition().x, c.GetPosition().y);
    hv::Vector3 const p = anim->GetPoint(point, -1, hv::TileAnimation::CurrentSequence);
    return hv::Vector2(p.x, p.y);
}

// Returns 0 for a null character or one without animation, so a test against a real sequence hash
// such as kOtGlint then fails.
uint32_t OtSequence(AdventureCharacter* c)
{
    hv::TileAnimation* anim = c != nullptr ? c->GetTileAnimation() : nullptr;
    return anim != nullptr ? anim->GetCurrentSequenceHash() : 0;
}

// Plays the sequence from its first frame, looping off, unless it is already playing.
void OtStartOnce(AdventureCharacter& c, uint32_t sequence)
{
    hv::TileAnimation* anim = c.GetTileAnimation();
    if (anim == nullptr || anim->GetCurrentSequenceHash() == sequence)
        return;
    // Looping is switched off before the sequence starts, so a dig sequence plays through once and
    // stops.
    anim->SetLoop(false);
    anim->Play(sequence, 0);
}

// Null-tolerant, and unlike OtStartOnce it restarts the sequence from frame 0 on every call.
void OtPlay(AdventureCharacter* c, uint32_t sequence)
{
    if (hv::TileAnimation* anim = c != nullptr ? c->GetTileAnimation() : nullptr)
        anim->Play(sequence, 0);
}

// Called once an agent has been dug out, so it can no longer be highlighted or used.
void OtUntouchable(AdventureCharacter& c)
{
    c.DisableHighlighting();
    c.DisableInteraction();
}

} // namespace

OpenTheTrophyRoomSFX::OpenTheTrophyRoomSFX()
    : TripletsAgreeable("SFX_TripletsAgreeable"), TripletsEnthused("SFX_TripletsEnthused"),
      TripletsAmused("SFX_TripletsAmused"), DiggingLoop("SFX_DiggingLoop"), LockClickDoor("SFX_LockClickDoor"),
      FlagstoneCrash("SFX_FlagstoneCrash")
{
}

OpenTheTrophyRoomSFX::~OpenTheTrophyRoomSFX() = default;

// The tap counter starts at 0, so the first flagstone tap plays the heroine's line rather than the
// hint.
OpenTheTrophyRoomQuest::OpenTheTrophyRoomQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(8, id, manager), m_uFlagstoneTaps(0)
{
}

OpenTheTrophyRoomQuest::~OpenTheTrophyRoomQuest() = default;

// The satchel's contents are rebuilt from the bits. The lever is held from the game's win until
// the flagstone is flipped. The key is held from its pickup until the trophy door opens. The bone
// is held while it is both dug up and taken.
void OpenTheTrophyRoomQuest::OnStart(bool fresh)
{
    // A game won while the scene was away is replayed here first, so its lever comes back below.
    AdventureQuest::OnStart(fresh);
    if (Bits().Has(kGameWon) && !Bits().Has(kFlagstoneFlipped))
        ManuallyAddItemToInventory("Lever", kOtItemArt, -1);
    if (Bits().Has(kKeyTaken) && !Bits().Has(kTrophyDoorOpen))
        ManuallyAddItemToInventory("TrophyKey", kOtItemArt, -1);
    if (Bits().Has(kBoneDugUp) && Bits().Has(kBoneTaken))
        ManuallyAddItemToInventory("Bone", kOtItemArt, -1);
}

// While the yard is shown and input is free, a released hold on the dirt pile puts it back to its
// idle sequence. The check uses the first touch's down flag.
void OpenTheTrophyRoomQuest::OnUpdate(uint32_t ms)
{
    AdventureScene* scene = GetScene();
    hv::Screen const* screen = hv::ScreenManager::Get();
    bool const touchDown = screen != nullptr && !screen->m_TouchStates.empty() &&
                           screen->m_TouchStates.front().m_bDown != 0;
    // The scene's current area, less one, is compared with the 0-based kOtYard. The reset stops
    // once the bone is dug up.
    if (scene != nullptr && !scene->IsInputLocked() && static_cast<int>(scene->GetCurrentArea()) - 1 == kOtYard &&
        !touchDown && !Bits().Has(kBoneDugUp)) {
        // Started once: playing it from frame 0 every frame would hold it on its first frame.
        if (AdventureCharacter* pile = GetAgentFromScene<AdventureCharacter>(kOtDirtpile)) {
            hv::TileAnimation* anim = pile->GetTileAnimation();
            if (anim != nullptr && anim->GetCurrentSequenceHash() != kOtDirtIdle)
                anim->Play(kOtDirtIdle, 0);
        }
    }
    AdventureQuest::OnUpdate(ms);
}

void OpenTheTrophyRoomQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

// Triplets: a tap sends the heroine walking, and the talk happens in OnReachedCharacter.
// Flagstone: handled by TouchFlagstone. Library door: a locked line borrowed from
// GetToTheTripletsQuestVOs, then a rattle. Chest: the not-yet line. Holds on the triplets and the
// door are ignored.
void OpenTheTrophyRoomQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    uint32_t const name = character.GetName();
    if (name == kOtTriplets) {
        if (held)
            return;
        character.GoWalkTo(kWalkAnywhere);
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (name == kOtFlagstone) {
        TouchFlagstone(character, point, held);
        return;
    }
    if (name == kOtLibraryDoor) {
        if (held)
            return;
        character.PlayTouchPositive();
        if (IsAnySequencerBusy())
            return;
        // A local copy of the other quest's lines, built just to read one entry.
        GetToTheTripletsQuestVOs const lines;
        PushInputLock(true);
        SeqTamsraVO(lines.libraryLocked, nullptr, true);
        SeqSfx("SFX_DoorRattle", false, true);
        PopInputLock();
        return;
    }
    if (name == kOtChest) {
        if (held || IsAnySequencerBusy())
            return;
        SeqNotYetLine(*this);
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    AdventureQuest::OnTouch(character, point, held);
}

// Nothing at all happens while a sequencer is busy, not even the base handler.
void OpenTheTrophyRoomQuest::TouchFlagstone(AdventureCharacter& flagstone, hv::Vector2 const& point, bool held)
{
    if (IsAnySequencerBusy())
        return;
    // Before the flip, a hold does nothing. The first tap plays the heroine's line, and every
    // later tap plays the narrator's hint, because the counter only goes from 0 to 1.
    if (!Bits().Has(kFlagstoneFlipped)) {
        if (held)
            return;
        if (m_uFlagstoneTaps == 0) {
            SeqTamsraVO(m_VOs.flagstoneFirst, nullptr, true);
            m_uFlagstoneTaps = 1;
        } else {
            SeqNarratorVO(m_VOs.hintFlagstone, true);
        }
        AdventureQuest::OnTouch(flagstone, point, held);
        return;
    }
    // Before the key is dug out, or once it is taken, the stone gets only the base handling.
    if (!Bits().Has(kKeyDugOut) || Bits().Has(kKeyTaken)) {
        AdventureQuest::OnTouch(flagstone, point, held);
        return;
    }
    // The key lies on the stone: a tap on the key is the key's.
    AdventureScene* scene = GetScene();
    AdventureItem* key = scene != nullptr ? scene->GetWorldItemManager().GetFreeFloatingItem("TrophyKey") : nullptr;
    hv::TileAnimation* art = key != nullptr ? key->GetTileAnimation() : nullptr;
    // The key's Hotspot0 rectangle is read on its current frame. A point inside it, edges
    // included, leaves the touch to the key and plays no hint.
    if (art != nullptr && art->m_bVisible) {
        hv::Rectangle const r = art->GetRect(kOtHotspot, art->GetCurrentFrame(), hv::TileAnimation::CurrentSequence);
        if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom)
            return;
    }
    SeqNarratorVO(m_VOs.hintKeyLies, true);
    AdventureQuest::OnTouch(flagstone, point, held);
}

// A hold on the dirt pile, or on the flipped stone before its dig, starts the dig sequence once;
// OnUpdate returns the pile to idle afterwards.
void OpenTheTrophyRoomQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    uint32_t const name = character.GetName();
    if (name == kOtDirtpile && !Bits().Has(kBoneDugUp))
        OtStartOnce(character, kOtDirtDig);
    else if (name == kOtFlagstone && Bits().Has(kFlagstoneFlipped) && !Bits().Has(kKeyDugOut))
        OtStartOnce(character, kOtFlippedDig);
    AdventureQuest::OnHeld(character, point);
}

// For the triplets, a busy sequencer drops the arrival entirely, the base handler included.
void OpenTheTrophyRoomQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    if (character.GetName() != kOtTriplets) {
        AdventureQuest::OnReachedCharacter(character, id);
        return;
    }
    if (IsAnySequencerBusy())
        return;
    ReachTriplets(character);
    AdventureQuest::OnReachedCharacter(character, id);
}

// After the win, only the again line plays. Before the trophy door has been tried (Level5Quest's
// kTrophyTried), they only agree. Otherwise the path game is queued.
void OpenTheTrophyRoomQuest::ReachTriplets(AdventureCharacter& triplets)
{
    if (Bits().Has(kGameWon)) {
        SeqTamsraVO(m_VOs.tripletsAgain, &triplets, true);
        return;
    }
    if (!QuestBits<Level5Quest>(GetParent()).Has(Level5Quest::kTrophyTried)) {
        PushInputLock(true);
        SeqTamsraVO(m_VOs.tripletsAgree, &triplets, true);
        SeqSfx(m_Sfx.TripletsAgreeable, false, true);
        PopInputLock();
        return;
    }
    PushInputLock(true);
    SeqTamsraVO(m_VOs.tripletsGame, &triplets, true);
    SeqSfx(m_Sfx.TripletsEnthused, false, true);
    AdventureCharacter* agent = GetAgentFromScene<AdventureCharacter>(kOtTriplets);
    hv::TileAnimation* anim = agent != nullptr ? agent->GetTileAnimation() : nullptr;
    if (anim != nullptr && anim->HasSequence(kOtLookAtEachOther)) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "LookAtEachOther", false);
        SeqAnim(*anim, "Idle", true);
        SeqLoopAnim(*anim, true);
    }
    // The pending bit is set by the sequencer when it reaches this item, after the lines and the
    // animation. The save's level request is written at once.
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kGamePending, true));
    if (GameSaveGame::s_pSaveGame != nullptr)
        GameSaveGame::s_pSaveGame->GetData().Set(GameSaveData::kA3LevelRequest, kOtPathLevel);
    SeqMiniGame(triplets.GetName(), eMiniGamePathBuilding, kNoDiagramObject, 0);
    PopInputLock();
}

// Only path game results count. A failure clears the pending bit, so the next arrival launches the
// game again. A success counts once, and only while the game is pending: a second success report
// finds kGameWon set and does nothing.
void OpenTheTrophyRoomQuest::OnReturnedFromMinigame(uint32_t, MiniGameID game, bool success, uint32_t, uint32_t,
                                                    bool)
{
    if (game != eMiniGamePathBuilding)
        return;
    if (!success) {
        Bits().Clear(kGamePending);
        return;
    }
    if (!Bits().Has(kGamePending) || Bits().Has(kGameWon))
        return;
    PushInputLock(true);
    SeqShowInventory();
    // The win bit is set at once, before the queued satchel display and lines play.
    Bits().Set(kGameWon);
    AdventureCharacter* triplets = GetAgentFromScene<AdventureCharacter>(kOtTriplets);
    SeqTamsraVO(m_VOs.gameWonA, triplets, true);
    SeqSfx(m_Sfx.TripletsAmused, false, true);
    SeqTamsraVO(m_VOs.gameWonB, triplets, true);
    PopInputLock();
}

// The key's first arrival marks it taken, shows the empty stone and plays the heroine's line;
// later arrivals only reach the base. The bone sets kBoneTaken on every arrival.
void OpenTheTrophyRoomQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    std::string const what = item.GetName();
    if (what == "TrophyKey" && !Bits().Has(kKeyTaken)) {
        Bits().Set(kKeyTaken);
        OtPlay(GetAgentFromScene<AdventureCharacter>(kOtFlagstone), kOtKeyGone);
        SeqTamsraVO(m_VOs.keyTaken, nullptr, true);
    } else if (what == "Bone") {
        Bits().Set(kBoneTaken);
    }
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
}

// Ignored during a transition, base included. With a sequencer busy, the lever and key cases below
// return early. Any other pairing, or a lever dropped while the stone is not glinting, goes to the
// base handler.
void OpenTheTrophyRoomQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    std::string const what = item.GetName();
    uint32_t const on = character.GetName();
    bool const busy = IsAnySequencerBusy();
    if (what == "Lever" && on == kOtFlagstone) {
        if (busy)
            return;
        // The lever works only while the stone plays its glint sequence. It is then erased from
        // the satchel, and the flip plays before the glinting loop.
        if (OtSequence(&character) == kOtGlint) {
            PushInputLock(true);
            PlayItemCA();
            Bits().Set(kFlagstoneFlipped);
            if (AbstractAdventureInventory* satchel = GetInventory())
                satchel->EraseItem(item);
            if (hv::TileAnimation* anim = character.GetTileAnimation()) {
                SeqLoopAnim(*anim, false);
                SeqSfx(m_Sfx.FlagstoneCrash, true, true);
                SeqAnim(*anim, "FlagStone_Flipped", false);
                SeqAnim(*anim, "FlagStone_Flipped_Glinting", true);
                SeqLoopAnim(*anim, true);
            } else {
                SeqSfx(m_Sfx.FlagstoneCrash, true, true);
            }
            SeqNarratorVO(m_VOs.hintDig, true);
            PopInputLock();
            return;
        }
    } else if (what == "TrophyKey" && (on == kOtLibraryDoor || on == kOtChest || on == kOtTrophyDoor)) {
        if (busy)
            return;
        if (on == kOtLibraryDoor) {
            PushInputLock(true);
            SeqNarratorVO(m_VOs.libraryWrongKey, true);
            SeqNarratorVO(m_VOs.wrongKey, true);
            PopInputLock();
        } else if (on == kOtChest) {
            // The chest's wrong-key lines need Level5Quest's chair to be placed; without it the
            // chest is out of reach.
            if (QuestBits<Level5Quest>(GetParent()).Has(Level5Quest::kChairPlaced)) {
                PushInputLock(true);
                SeqNarratorVO(m_VOs.chestWrongKey, true);
                SeqNarratorVO(m_VOs.wrongKey, true);
                PopInputLock();
            } else {
                SeqTamsraVO(m_VOs.chestOutOfReach, nullptr, true);
            }
        } else {
            // On the trophy door, the door-open bit is set now, and the key's removal, the click
            // and the door animation are queued.
            PushInputLock(true);
            PlayItemCA();
            Bits().Set(kTrophyDoorOpen);
            SeqRemoveItemFromInventory("TrophyKey");
            SeqSfx(m_Sfx.LockClickDoor, true, true);
            if (hv::TileAnimation* anim = character.GetTileAnimation()) {
                SeqLoopAnim(*anim, false);
                SeqAnim(*anim, "Door_Open_CA", false);
                SeqAnim(*anim, "Door_Opened", true);
            }
            PopInputLock();
        }
    }
    AdventureQuest::DroppedItemOnCharacter(item, character);
}

void OpenTheTrophyRoomQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}

void OpenTheTrophyRoomQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}

// Rubbing digs. On the dirt pile before the bone is out, it queues the dig sound and the bone's
// creation at BoneDropPt, then sets kBoneDugUp after the lock is released. On the flagstone before
// the key is out, kKeyDugOut is set first and the key is created at KeyDugPt. Either agent is made
// untouchable so it cannot be dug twice.
void OpenTheTrophyRoomQuest::OnInteractableRubbed(AdventureCharacter& character)
{
    uint32_t const name = character.GetName();
    if (name == kOtDirtpile && !IsAnySequencerBusy() && !Bits().Has(kBoneDugUp)) {
        PushInputLock(true);
        SeqSfx(m_Sfx.DiggingLoop, false, true);
        OtUntouchable(character);
        SeqCreateItem(kOtItemArt, "Bone", OtPoint(character, kOtBoneDropPt), 0);
        SeqTamsraVO(m_VOs.boneFound, nullptr, true);
        PopInputLock();
        Bits().Set(kBoneDugUp);
    } else if (name == kOtFlagstone && !Bits().Has(kKeyDugOut) && !IsAnySequencerBusy()) {
        PushInputLock(true);
        Bits().Set(kKeyDugOut);
        OtUntouchable(character);
        SeqSfx(m_Sfx.DiggingLoop, false, true);
        if (hv::TileAnimation* anim = character.GetTileAnimation())
            SeqAnim(*anim, "Flagstone_Key_Gone", true);
        // Picked up without the got-it line: the heroine's own line follows the pickup.
        SeqCreateItem(kOtItemArt, "TrophyKey", OtPoint(character, kOtKeyDropPt), 1);
        PopInputLock();
    }
}

// A failed rub on the flipped, undug stone gets whatever line the Hint button would pick. On the
// dirt pile before the bone is out, it gets the heroine's fail line and the dig hint.
void OpenTheTrophyRoomQuest::OnInteractableRubFail(AdventureCharacter& character)
{
    if (IsAnySequencerBusy())
        return;
    uint32_t const name = character.GetName();
    if (name == kOtFlagstone && Bits().Has(kFlagstoneFlipped) && !Bits().Has(kKeyDugOut)) {
        OnPressedHintButton();
    } else if (name == kOtDirtpile && !Bits().Has(kBoneDugUp)) {
        SeqTamsraVO(m_VOs.dirtpileFail, nullptr, true);
        SeqNarratorVO(m_VOs.hintDig, true);
    }
}

// The base runs first. The yard is rebuilt from the bits. The trophy room starts the next quest
// before this one is ended.
void OpenTheTrophyRoomQuest::OnTransitionToArena(int area)
{
    AdventureQuest::OnTransitionToArena(area);
    if (area == kOtYard) {
        SetUpArea5();
    } else if (area == kOtTrophyRoom) {
        if (AdventureQuestManager* manager = GetParent()) {
            manager->StartQuest(eQuestGetToTheTapestryRoom, true);
            manager->EndQuest(GetID(), true, true);
        }
    }
}

// The dirt pile is enabled only after the game is won; once it is dug, an untaken bone is
// recreated at its drop point. The flagstone stays disabled until the win, then shows its flipped
// glint or its empty state.
void OpenTheTrophyRoomQuest::SetUpArea5()
{
    if (AdventureCharacter* pile = GetAgentFromScene<AdventureCharacter>(kOtDirtpile)) {
        EnableAgentFromScene(kOtDirtpile, Bits().Has(kGameWon));
        if (Bits().Has(kBoneDugUp)) {
            if (!Bits().Has(kBoneTaken))
                CreateItem("Bone", kOtItemArt, OtPoint(*pile, kOtBoneDropPt), 0);
            OtUntouchable(*pile);
        }
    }
    AdventureCharacter* stone = GetAgentFromScene<AdventureCharacter>(kOtFlagstone);
    if (stone == nullptr)
        return;
    if (!Bits().Has(kGameWon)) {
        EnableAgentFromScene(kOtFlagstone, false);
        return;
    }
    EnableAgentFromScene(kOtFlagstone, true);
    if (!Bits().Has(kFlagstoneFlipped))
        return;
    if (!Bits().Has(kKeyDugOut)) {
        OtPlay(stone, kOtFlippedGlinting);
        return;
    }
    OtPlay(stone, kOtKeyGone);
    if (Bits().Has(kKeyTaken))
        return;
    // The key is placed at the stone's position plus the drop point's offset from the origin
    // point. For example, stone (100,50), drop (30,-10) and origin (10,-20) put the key at
    // (120,60).
    hv::Vector2 const drop = OtPoint(*stone, kOtKeyDropPt);
    hv::Vector2 const origin = OtPoint(*stone, anim::kOrigin);
    hv::Vector3 const at = stone->GetPosition();
    CreateItem("TrophyKey", kOtItemArt, hv::Vector2(at.x + (drop.x - origin.x), at.y + (drop.y - origin.y)), 0);
}

// The first step not yet done chooses the line, in story order from trying the door to opening it.
// Once the door is open, the fixed line below plays. A busy sequencer plays nothing.
void OpenTheTrophyRoomQuest::OnPressedHintButton()
{
    if (IsAnySequencerBusy())
        return;
    std::string const* line = nullptr;
    if (!QuestBits<Level5Quest>(GetParent()).Has(Level5Quest::kTrophyTried))
        line = &m_VOs.hintTryDoor;
    else if (!Bits().Has(kGameWon))
        line = &m_VOs.hintTriplets;
    else if (!Bits().Has(kFlagstoneFlipped))
        line = &m_VOs.hintFlagstone;
    else if (!Bits().Has(kKeyDugOut))
        line = &m_VOs.hintDig;
    else if (!Bits().Has(kKeyTaken))
        line = &m_VOs.hintKeyLies;
    else if (!Bits().Has(kTrophyDoorOpen))
        line = &m_VOs.hintTrophyDoor;
    if (line != nullptr)
        SeqNarratorVO(*line, true);
    else
        SeqNarratorVO("KVNA0972", true);
}

// Only the base class's state is handled here; m_uFlagstoneTaps is not written or read by these
// overrides.
void OpenTheTrophyRoomQuest::Save()
{
    AdventureQuest::Save();
}

void OpenTheTrophyRoomQuest::Load()
{
    AdventureQuest::Load();
}

} // namespace game
