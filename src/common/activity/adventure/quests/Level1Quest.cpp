/*
 * Base quest for the first level: on each area change it rebuilds that area's scenery from the
 * progress bits of the bear's, back-hall and guards' story quests, and it handles the touches that
 * belong to no story quest (wardrobes, fact objects, the prediction and diagrams).
 * OnTransitionToArena first hides the wardrobe rune stone and switches off the torches; SetUpArea
 * then restores what earlier play changed. Open wardrobes are kept as this quest's own bits:
 * OnMultiTap sets them, TouchOpenWardrobe clears them and LoadWardrobes replays them. Several
 * handlers act only while StoryQuestsIdle reports that no story quest is running.
 */
#include "src/common/activity/adventure/quests/Level1Quest.h"

#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/interactables/RuneStone.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"
#include "src/common/activity/adventure/quests/BackHallQuest.h"
#include "src/common/activity/adventure/quests/GetRidOfTheGuardsQuest.h"
#include "src/common/activity/adventure/quests/MumsPrideQuest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"

namespace game {

namespace {

// Area 3 is the wardrobes' room; the scene counts areas from 1.
constexpr uint32_t kL1WardrobeArea = 4;

// Compile-time hashes of wardrobe animation sequences; L1Shows compares them with a wardrobe's
// current sequence to tell the closed, empty, bow-holding and ladybug states apart.
constexpr uint32_t kL1Closed = hv::HashString("WardrobeClosed");
constexpr uint32_t kL1Empty = hv::HashString("WardrobeEmpty");
constexpr uint32_t kL1BowOpen = hv::HashString("WardrobeBowOpen");
constexpr uint32_t kL1Ladybug = hv::HashString("WardrobeLadybug");

// Hidden on every area change by OnTransitionToArena; wardrobe 3 shows it again for as long as
// IsWardrobeStoneFound is false.
constexpr char kL1RuneStoneWardrobe[] = "RuneStoneWardrobe";

// Journal facts, prediction, diagrams.
constexpr int kL1FactCandle = 1;
// Numbers passed to TouchFactObject by the object of the matching name in OnTouch.
constexpr int kL1FactWindowsill = 3;
constexpr int kL1FactWheat = 4;
constexpr int kL1FactPeas = 6;
// The onion pair goes to SeqPTT for the OnionPTT touch; the ladybug pair goes to SeqPTT for
// wardrobe 4 once it is unlocked.
constexpr uint32_t kL1PTTOnion = 8;
constexpr uint32_t kL1PTTLadybug = 31;
constexpr uint32_t kL1DiagramOnion = 1;
constexpr uint32_t kL1DiagramLadybug = 5;

// A null animation counts as no match, so callers need no separate null check before comparing
// sequences.
bool L1Shows(hv::TileAnimation const* anim, uint32_t sequence)
{
    return anim != nullptr && anim->GetCurrentSequenceHash() == sequence;
}

// Both helpers do nothing on a character without a tile animation, which lets SetUpArea and the
// wardrobe code call them on any agent they found.
void L1Hold(AdventureCharacter& c, uint32_t sequence)
{
    if (hv::TileAnimation* anim = c.GetTileAnimation())
        anim->Hold(sequence);
}

void L1Play(AdventureCharacter& c, uint32_t sequence)
{
    if (hv::TileAnimation* anim = c.GetTileAnimation())
        anim->Play(sequence, 0);
}

} // namespace

// The close and open sounds are queued through SeqSfx when a wardrobe is shut or opened.
Level1QuestSFX::Level1QuestSFX() : wardrobeClose("SFX_WardrobeClose"), wardrobeOpen("SFX_WardrobeOpen") {}
Level1QuestSFX::~Level1QuestSFX() = default;

// The ladybug-cupboard flag starts at 0, and only UnlockLadybugCupboard changes it;
// TouchOpenWardrobe opens wardrobe 4's diagram only once it is non-zero.
Level1Quest::Level1Quest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(0, id, manager), m_bLadybugCupboardUnlocked(0)
{
}

Level1Quest::~Level1Quest() = default;

std::string Level1Quest::WardrobeName(int n)
{
    return NumberedName("Wardrobe", n);
}

// Starts as Bit::None and is only changed if FamilyMember fills it in as member n of the family
// that begins at eWardrobe0Open, out of kWardrobeCount members.
Level1Quest::Bit Level1Quest::WardrobeBit(int n)
{
    Bit bit = Bit::None();
    FamilyMember(eWardrobe0Open, n, kWardrobeCount, "wardrobe", bit);
    return bit;
}

// Linear search over every numbered wardrobe name; -1 tells callers the character is not a
// wardrobe, and they then leave it to the other branches or ignore it.
int Level1Quest::WardrobeIndex(uint32_t nameHash)
{
    for (int n = 0; n < kWardrobeCount; ++n)
        if (nameHash == NumberedHash("Wardrobe", n))
            return n;
    return -1;
}

// --- life cycle -----------------------------------------------------------------

void Level1Quest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
}

void Level1Quest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void Level1Quest::Save()
{
    AdventureQuest::Save();
}

void Level1Quest::Load()
{
    AdventureQuest::Load();
}

// The story quests answer these; the base quest stays silent.
void Level1Quest::DroppedItemOnFloor(AdventureInventoryItem&, hv::Vector2 const&) {}
void Level1Quest::OnItemAddedToInventory(AdventureInventoryItem&, unsigned short, uint32_t) {}
void Level1Quest::OnInteractableRubFail(AdventureCharacter&) {}
void Level1Quest::OnMultiTapFail(AdventureCharacter&, int) {}
void Level1Quest::OnReturnedFromMinigame(uint32_t, MiniGameID, bool, uint32_t, uint32_t, bool) {}

// Runs as a global sequencer item queued just before wardrobe 4's ladybug animation, so the flag
// is set only after any items already queued ahead of it.
void Level1Quest::UnlockLadybugCupboard()
{
    m_bLadybugCupboardUnlocked = 1;
}

// A null manager counts as not idle, so the door, bed and mother bear are not handed on when there
// is no manager to ask.
bool Level1Quest::StoryQuestsIdle() const
{
    AdventureQuestManager const* manager = GetParent();
    return manager != nullptr && !manager->IsQuestInProgress(eQuestBackHall) &&
           !manager->IsQuestInProgress(eQuestGetRidOfTheGuards);
}

// --- areas ----------------------------------------------------------------------

void Level1Quest::OnTransitionToArena(int area)
{
    // The base class runs first; SetUpArea runs last so that it can re-enable what the steps in
    // between switched off, such as the rune stone in area 3.
    AdventureQuest::OnTransitionToArena(area);
    // LoadWardrobes shows it again while it is still to be found.
    EnableAgentFromScene(kL1RuneStoneWardrobe, false);
    // Every torch is made untouchable on each arrival; torches that the scene lacks are skipped.
    for (int n = 0; n < kTorchCount; ++n) {
        if (AdventureCharacter* torch = GetAgentFromScene<AdventureCharacter>(NumberedHash("Torch", n))) {
            torch->DisableHighlighting();
            torch->DisableInteraction();
        }
    }
    SetUpArea(area);
}

void Level1Quest::SetUpArea(int area)
{
    AdventureQuestManager* manager = GetParent();
    if (manager == nullptr)
        return;
    // Views of the story quests' bits, read through the manager; SetUpArea only reads them.
    QuestBits<MumsPrideQuest> const mumsPride(manager);
    QuestBits<BackHallQuest> const backHall(manager);
    QuestBits<GetRidOfTheGuardsQuest> const guards(manager);
    // Missing agents are logged with the area number and agent name, and setup carries on with the
    // rest of the area.
    auto missing = [area](char const* name) {
        hv::AutomationPrintf("Level1Quest: area %d has no %s to set up\n", area, name);
    };
    switch (area) {
    case 0: {
        AdventureCharacter* bed = GetAgentFromScene<AdventureCharacter>("Bed");
        if (bed != nullptr)
            bed->DelayedEnableHighlighting();
        else
            missing("Bed");
        if (mumsPride.Has(MumsPrideQuest::eGotCrown))
            EnableAgentFromScene("Crown", false);
        // With the crown given the mother bear wears it; otherwise she starts her anxious
        // behaviour.
        MumBear* mum = GetAgentFromScene<MumBear>("MumBear");
        if (mum == nullptr)
            missing("MumBear");
        else if (mumsPride.Has(MumsPrideQuest::eCrownGivenToMum))
            mum->EnableCrown(true);
        else
            mum->StartAnxious();
        if (mumsPride.Has(MumsPrideQuest::eMouseOut))
            if (AdventureInteractable* bedBody = GetAgentFromScene<AdventureInteractable>("Bed"))
                L1Hold(*bedBody, hv::HashString("NoBook"));
        // Once the bear's quest is done, the bed loses its highlight at once, but the mother bear
        // stops being interactive only when no story quest is running too.
        bool const mumsPrideDone = manager->IsQuestComplete(eQuestMumsPride);
        if (mumsPrideDone && StoryQuestsIdle() && mum != nullptr) {
            mum->DisableHighlighting();
            mum->DisableInteraction();
        }
        if (mumsPrideDone && bed != nullptr)
            bed->DisableHighlighting();
        break;
    }
    case 1:
        RestoreBackHallKey();
        if (AdventureCharacter* fire = GetAgentFromScene<AdventureCharacter>("FirePlace")) {
            fire->DisableHighlighting();
            fire->DisableInteraction();
        } else {
            missing("FirePlace");
        }
        break;
    case 2:
        if (backHall.Has(BackHallQuest::eBackDoorUnlocked))
            if (AdventureInteractable* door = GetAgentFromScene<AdventureInteractable>("BackDoor"))
                L1Hold(*door, hv::HashString("Door0_Opened"));
        // The back-hall quest begins on the first entry here after the bear's quest.
        if (manager->IsQuestComplete(eQuestMumsPride) && !manager->IsQuestComplete(eQuestBackHall) &&
            !manager->IsQuestInProgress(eQuestBackHall)) {
            // The door sound is queued before the quest start, so it plays first.
            SeqSfx("SFX_DoorOpens", true, true);
            SeqStartQuest(eQuestBackHall, true);
        }
        break;
    case 3:
        LoadWardrobes();
        break;
    case 4:
        // After the dinner bell, every sneak-past enemy in both the global and the current arena
        // is disabled and made non-collidable, and the back gate guard and its sensor box are
        // switched off, so none of them blocks the way.
        if (guards.Has(GetRidOfTheGuardsQuest::eDinnerBellRung)) {
            AdventureScene* scene = GetScene();
            hvfw::Arena* arenas[] = {scene != nullptr ? scene->GetGlobalArena() : nullptr,
                                     scene != nullptr ? scene->GetCurrentArena() : nullptr};
            for (hvfw::Arena* arena : arenas) {
                if (arena == nullptr)
                    continue;
                std::vector<SneakPastEnemy*> enemies;
                arena->GetAgentsByType(enemies);
                for (SneakPastEnemy* enemy : enemies) {
                    enemy->SetCollidable(false);
                    enemy->Enable(false);
                }
            }
            EnableAgentFromScene("GateBackGuard", false);
            SwitchOffBackGate();
        }
        break;
    case 5:
        if (manager->IsQuestComplete(eQuestBackHall))
            EnableAgentFromScene("TargetH", false);
        break;
    case 6:
        if (guards.Has(GetRidOfTheGuardsQuest::eStewOnTable)) {
            if (AdventureCharacter* table = GetAgentFromScene<AdventureCharacter>("DinnerTable"))
                L1Play(*table, hv::HashString("DinnerTableStew"));
            else
                missing("DinnerTable");
        }
        if (guards.Has(GetRidOfTheGuardsQuest::eDinnerBellRung)) {
            if (AdventureInteractable* bell = GetAgentFromScene<AdventureInteractable>("DinnerBell"))
                bell->DisableHighlighting();
            else
                missing("DinnerBell");
            // Inside this block, guards names the animation agent and hides the outer bits view of
            // the guards' quest.
            AdventureInteractable* guards = GetAgentFromScene<AdventureInteractable>("GuardsAnim");
            // GuardsEat is held first, then GuardsEating is played as a loop.
            if (hv::TileAnimation* anim = guards != nullptr ? guards->GetTileAnimation() : nullptr) {
                anim->Hold(hv::HashString("GuardsEat"));
                anim->Play(hv::HashString("GuardsEating"), 0);
                anim->SetLoop(true);
            } else {
                missing("GuardsAnim");
            }
        }
        break;
    case 7:
        if (guards.Has(GetRidOfTheGuardsQuest::eTripletsPathDone)) {
            AdventureInteractable* door = GetAgentFromScene<AdventureInteractable>("SDor");
            hv::TileAnimation* anim = door != nullptr ? door->GetTileAnimation() : nullptr;
            uint32_t const open = hv::HashString("StoreRoomDoor_Open");
            // Plays the open sequence only if the door's animation has one; otherwise the door is
            // left as it is.
            if (anim != nullptr && anim->HasSequence(open))
                anim->Play(open, 0);
        }
        break;
    default:
        break;
    }
}

void Level1Quest::RestoreBackHallKey()
{
    AdventureQuestManager* manager = GetParent();
    bool const shotDown = QuestBits<BackHallQuest>(manager).Has(BackHallQuest::eKeyShotDown);
    bool const taken = QuestBits<BackHallQuest>(manager).Has(BackHallQuest::eKeyTaken);
    // Once the key has been taken, the scenery key is just hidden; if it was never shot down, it
    // is left in place.
    if (taken) {
        EnableAgentFromScene("BackHallKey", false);
        return;
    }
    if (!shotDown)
        return;
    AdventureCharacter* key = GetAgentFromScene<AdventureCharacter>("BackHallKey");
    hv::TileAnimation* anim = key != nullptr ? key->GetTileAnimation() : nullptr;
    if (anim == nullptr) {
        hv::AutomationPrintf("Level1Quest: area 1 has no BackHallKey to put down again\n");
        return;
    }
    // Where it lies once shot down; the scenery key gives way to an item there.
    hv::Vector3 const at =
        anim->GetPoint(hv::HashString("Reposition"), anim->GetCurrentFrame(), hv::TileAnimation::CurrentSequence);
    // Only x and y of the point are used, and the item is created with a count of 1.
    CreateItem("BackHallKey", "InventoryItems", hv::Vector2(at.x, at.y), 1);
    EnableAgentFromScene("BackHallKey", false);
}

void Level1Quest::SwitchOffBackGate()
{
    SensorBox* box = GetAgentFromScene<SensorBox>("sensorboxBackGate");
    if (box == nullptr) {
        hv::AutomationPrintf("Level1Quest: area 4 has no sensorboxBackGate to switch off\n");
        return;
    }
    // Only the hull's collision is switched off; the sensor box itself stays in the scene.
    box->GetHull().SetCollidable(false);
}

// --- wardrobes --------------------------------------------------------------------

AdventureCharacter* Level1Quest::FindWardrobe(int n)
{
    // Searches only the scene's current arena, and returns null when there is no scene or arena.
    AdventureScene* scene = GetScene();
    hvfw::Arena* arena = scene != nullptr ? scene->GetCurrentArena() : nullptr;
    if (arena == nullptr)
        return nullptr;
    return arena->GetAgentByName<AdventureCharacter>(NumberedHash("Wardrobe", n));
}

bool Level1Quest::IsWardrobeStoneFound()
{
    RuneStone* stone = GetAgentFromScene<RuneStone>(kL1RuneStoneWardrobe);
    // A scene without the stone counts as found, so wardrobe 3 then plays the empty line instead
    // of showing a stone.
    return stone == nullptr || stone->IsFound();
}

void Level1Quest::LoadWardrobes()
{
    AdventureQuestManager* manager = GetParent();
    for (int n = 0; n < kWardrobeCount; ++n) {
        AdventureCharacter* wardrobe = FindWardrobe(n);
        // Only wardrobes whose open bit is set are restored; closed ones keep the scene's default
        // state.
        if (wardrobe == nullptr || !Bits().Has(WardrobeBit(n)))
            continue;
        switch (n) {
        case 2:
            // If the bow is still inside, the open wardrobe shows the bow again and the back-hall
            // quest's opened bit is set once more.
            if (manager != nullptr && QuestBits<BackHallQuest>(manager).Has(BackHallQuest::eBrokenBowTaken)) {
                wardrobe->DisableHighlighting();
                L1Hold(*wardrobe, kL1Empty);
            } else {
                L1Hold(*wardrobe, kL1BowOpen);
                if (manager != nullptr)
                    QuestBits<BackHallQuest>(manager).Set(BackHallQuest::eBowWardrobeOpened);
            }
            break;
        case 3:
            wardrobe->DisableHighlighting();
            L1Hold(*wardrobe, kL1Empty);
            if (!IsWardrobeStoneFound())
                EnableAgentFromScene(kL1RuneStoneWardrobe, true);
            break;
        case 4:
            // Wardrobe 4's opening is replayed only while it still shows closed; the unlock item
            // is queued again before the animation, as in OnMultiTap.
            if (L1Shows(wardrobe->GetTileAnimation(), kL1Closed)) {
                GetGlobalSeq().AppendItem(new hvfw::ClassFuncSeqItem(
                    &hvfw::ClassFunc<Level1Quest, &Level1Quest::UnlockLadybugCupboard>, this));
                L1Play(*wardrobe, kL1Ladybug);
            }
            break;
        default:
            wardrobe->DisableHighlighting();
            L1Play(*wardrobe, kL1Empty);
            break;
        }
    }
}

void Level1Quest::OnMultiTap(AdventureCharacter& character)
{
    int const n = WardrobeIndex(character.GetName());
    // Ignores non-wardrobes, wardrobes not showing their closed sequence, and taps made while any
    // sequencer is busy.
    if (n < 0 || !L1Shows(character.GetTileAnimation(), kL1Closed) || IsAnySequencerBusy())
        return;
    AdventureQuestManager* manager = GetParent();
    SeqSfx(m_SFX.wardrobeOpen, false, true);
    // The open bit is set before branching, so LoadWardrobes restores this wardrobe on the next
    // visit whichever case runs.
    Bits().Set(WardrobeBit(n));
    switch (n) {
    case 2:
        // Here a null manager counts as the bow still being inside, so wardrobe 2 opens with the
        // bow.
        if (manager == nullptr || !QuestBits<BackHallQuest>(manager).Has(BackHallQuest::eBrokenBowTaken)) {
            L1Hold(character, kL1BowOpen);
            if (manager != nullptr)
                QuestBits<BackHallQuest>(manager).Set(BackHallQuest::eBowWardrobeOpened);
            SeqTamsraVO(BackHallQuestVOs().bowFoundInWardrobe, nullptr, true);
        } else {
            SeqTamsraVO(m_VOs.wardrobeEmpty, nullptr, true);
            character.DisableHighlighting();
            L1Hold(character, kL1Empty);
        }
        break;
    case 3:
        character.DisableHighlighting();
        L1Hold(character, kL1Empty);
        if (IsWardrobeStoneFound())
            SeqTamsraVO(m_VOs.wardrobeEmpty, nullptr, true);
        else
            EnableAgentFromScene(kL1RuneStoneWardrobe, true);
        break;
    case 4:
        if (L1Shows(character.GetTileAnimation(), kL1Closed)) {
            GetGlobalSeq().AppendItem(new hvfw::ClassFuncSeqItem(
                &hvfw::ClassFunc<Level1Quest, &Level1Quest::UnlockLadybugCupboard>, this));
            L1Play(character, kL1Ladybug);
        }
        break;
    default:
        // The input lock is pushed and popped around the default case's highlight change,
        // animation and voice line.
        PushInputLock(true);
        character.DisableHighlighting();
        L1Play(character, kL1Empty);
        SeqTamsraVO(m_VOs.wardrobeEmpty, nullptr, true);
        PopInputLock();
        break;
    }
}

void Level1Quest::TouchOpenWardrobe(AdventureCharacter& wardrobe, int n, bool held)
{
    AdventureQuestManager* manager = GetParent();
    hv::TileAnimation* anim = wardrobe.GetTileAnimation();
    // Unlike in OnMultiTap, a null manager here counts as no bow inside, so wardrobe 2 then falls
    // through to the closing path.
    bool const bowInside = manager != nullptr && !QuestBits<BackHallQuest>(manager).Has(BackHallQuest::eBrokenBowTaken);
    if (n == 2 && bowInside) {
        if (!held && !IsAnySequencerBusy() && L1Shows(anim, kL1BowOpen)) {
            wardrobe.PlayTouchPositive();
            GetGlobalSeq().AppendItem(new GoPickUpSeqItem(GetTamsra(), &wardrobe, false));
        }
        return;
    }
    if (n == 4) {
        // A hold repeats every frame: the press alone opens the diagram.
        if (!held && m_bLadybugCupboardUnlocked != 0 && L1Shows(anim, kL1Ladybug)) {
            wardrobe.PlayTouchPositive();
            SeqPTT(wardrobe.GetName(), kL1PTTLadybug, kL1DiagramLadybug);
        }
        return;
    }
    // Any other open wardrobe closes on a press: its bit is cleared, and it is looked up again in
    // the current arena before the closed sequence is held.
    if (held || IsAnySequencerBusy())
        return;
    Bits().Clear(WardrobeBit(n));
    if (AdventureCharacter* again = FindWardrobe(n)) {
        SeqSfx(m_SFX.wardrobeClose, false, true);
        L1Hold(*again, kL1Closed);
    }
}

// --- touches, arrivals, hint ------------------------------------------------------

void Level1Quest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    AdventureQuestManager* manager = GetParent();
    AdventureScene* scene = GetScene();
    uint32_t const name = character.GetName();
    int const n = WardrobeIndex(name);
    // Wardrobe touches are taken only in kL1WardrobeArea and only for open wardrobes; telling the
    // manager the base case is handled comes before the wardrobe logic.
    if (scene != nullptr && scene->GetCurrentArea() == kL1WardrobeArea && n >= 0 && Bits().Has(WardrobeBit(n))) {
        if (manager != nullptr)
            manager->SetHandledBaseCase(true);
        TouchOpenWardrobe(character, n, held);
        return;
    }
    // Held touches go no further than the wardrobe branch; idle is read once and guards the fact
    // and prediction touches.
    if (held)
        return;
    bool const idle = !IsAnySequencerBusy();
    if (name == hv::HashString("Arrow")) {
        if (idle)
            SeqPrediction("Arrow", nullptr);
    } else if (name == hv::HashString("Windowsill")) {
        if (idle)
            TouchFactObject(kL1FactWindowsill);
    } else if (name == hv::HashString("Candle")) {
        if (idle)
            TouchFactObject(kL1FactCandle);
    } else if (name == hv::HashString("Wheat")) {
        if (idle)
            TouchFactObject(kL1FactWheat);
    } else if (name == hv::HashString("Peas")) {
        if (idle)
            TouchFactObject(kL1FactPeas);
    } else if (name == hv::HashString("OnionPTT")) {
        // The onion diagram is started without the idle check the other touches use.
        SeqPTT(name, kL1PTTOnion, kL1DiagramOnion);
    } else if (name == hv::HashString("FirstDoor")) {
        // The first door receives the touch only between story quests and after the bear's quest
        // has set this quest's finished bit.
        if (StoryQuestsIdle() && Bits().Has(eMumsPrideFinished))
            character.OnTouch(point);
    } else if (name == hv::HashString("Bed")) {
        // The bed gives the between-quests hint and the base touch only once the bear's quest is
        // complete and no story quest is running.
        if (idle && manager != nullptr && manager->IsQuestComplete(eQuestMumsPride) && StoryQuestsIdle()) {
            SeqNarratorVO(MumsPrideQuestVOs().hintBetweenQuests, true);
            AdventureQuest::OnTouch(character, point, false);
        }
    }
}

void Level1Quest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    AdventureQuestManager* manager = GetParent();
    uint32_t const name = character.GetName();
    if (name == hv::HashString("Wardrobe2")) {
        // Taking the bow needs wardrobe 2 to show the bow and the back-hall quest not to have
        // recorded it as taken; otherwise reaching it does nothing.
        if (!L1Shows(character.GetTileAnimation(), kL1BowOpen) || manager == nullptr ||
            QuestBits<BackHallQuest>(manager).Has(BackHallQuest::eBrokenBowTaken))
            return;
        character.DisableHighlighting();
        // Queued in order: the heroine's take animation, the wardrobe's switch to empty, then the
        // bow added to the inventory.
        GetGlobalSeq().AppendItem(new PlaySpecialAnimationSeqItem(GetTamsra(), "TamsraTake",
                                                                  hv::HashString("TakeMid0")));
        if (hv::TileAnimation* anim = character.GetTileAnimation())
            SeqAnim(*anim, "WardrobeEmpty", true);
        SeqAddItemToInventoryWithoutGotIt("BrokenBowAndArrow", "InventoryItems", 0);
    } else if (name == hv::HashString("FirstDoor")) {
        // The base arrival at the first door runs under the same conditions as its touch in
        // OnTouch.
        if (StoryQuestsIdle() && Bits().Has(eMumsPrideFinished))
            AdventureQuest::OnReachedCharacter(character, id);
    }
}

void Level1Quest::OnPressedHintButton()
{
    AdventureQuestManager* manager = GetParent();
    if (manager == nullptr || IsAnySequencerBusy())
        return;
    // The hint is given only in the gap after the bear's quest and before the back-hall quest has
    // started; at any other time the button stays silent here.
    if (manager->IsQuestComplete(eQuestMumsPride) && !manager->IsQuestInProgress(eQuestBackHall) &&
        !manager->IsQuestComplete(eQuestBackHall))
        SeqNarratorVO(MumsPrideQuestVOs().hintBetweenQuests, true);
}

} // namespace game
