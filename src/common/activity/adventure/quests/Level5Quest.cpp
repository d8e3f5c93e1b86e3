// The castle's base quest: area dressing and the objects that belong to no story.
#include "src/common/activity/adventure/quests/Level5Quest.h"

#include <vector>

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/AnimationListener.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/TargetShootingSeqItem.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/interactables/Barrel.h"
#include "src/common/activity/adventure/interactables/RuneStone.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"
#include "src/common/activity/adventure/quests/GetToTheTripletsQuest.h"
#include "src/common/activity/adventure/quests/OpenTheTrophyRoomQuest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// The story quests whose bits dress the castle.
typedef GetToTheTripletsQuest Triplets;
typedef OpenTheTrophyRoomQuest Trophy;
typedef GetToTheTapestryRoomQuest Tapestry;

// Hashes of scene object names, compared with character.GetName() to route a touch, a drop or a
// marker to its handler.
constexpr uint32_t kL5Bush = hv::HashString("MumBearBush");
constexpr uint32_t kL5Well = hv::HashString("Well");
constexpr uint32_t kL5MoatGate = hv::HashString("MoatGate");
constexpr uint32_t kL5Wardrobe = hv::HashString("Wardrobe");
constexpr uint32_t kL5Mirror = hv::HashString("Mirror");
constexpr uint32_t kL5DressingTable = hv::HashString("DressingTable");
constexpr uint32_t kL5Chair = hv::HashString("Chair");
constexpr uint32_t kL5BookRed = hv::HashString("BookRed");
constexpr uint32_t kL5Shootable = hv::HashString("Shootable");
constexpr uint32_t kL5Shootable0 = hv::HashString("Shootable0");
constexpr uint32_t kL5Shootable7 = hv::HashString("Shootable7");
constexpr uint32_t kL5TrophyDoor = hv::HashString("TrophyDoor");
constexpr uint32_t kL5ChairSlot = hv::HashString("ChairSlot");
constexpr uint32_t kL5Chest = hv::HashString("Chest");
constexpr uint32_t kL5RsWardrobe = hv::HashString("rsWardrobe");
constexpr uint32_t kL5SoundFX = hv::HashString("SoundFX");
constexpr uint32_t kL5BushRustling = hv::HashString("SFX_BushRustling");
constexpr uint32_t kL5BarrelIdle = hv::HashString("Barrel_Idle");
constexpr uint32_t kL5BoneDropPt = hv::HashString("BoneDropPt");
// The art set passed to ManuallyAddItemToInventory and CreateItem for the chair and the bone.
char const* const kL5ItemArt = "InventoryItems";
// The castle is zone index 4: its target byte and badge.
const int kL5Zone = 4;

// One fact object: the hash of its scene name and the fact number it opens.
struct L5Fact {
    uint32_t name;
    int fact;
};
// OnTouch scans this table by name: touching "TorchFact" calls TouchFactObject(34).
constexpr L5Fact kL5Facts[] = {
    {hv::HashString("BrickFact"), 33},       {hv::HashString("TorchFact"), 34},
    {hv::HashString("Windowsill1Fact"), 35}, {hv::HashString("Windowsill2Fact"), 36},
    {hv::HashString("SpiderwebFact"), 37},   {hv::HashString("DuckFact"), 38},
    {hv::HashString("ThreadFact"), 39},
};

// One diagram object: its scene name hash and the object and diagram numbers passed on to SeqPTT.
struct L5Diagram {
    uint32_t name;
    uint32_t object;
    uint32_t diagram;
};
// OnTouch scans this after the facts: touching "PigPTT" sequences SeqPTT(name, 20, 37).
constexpr L5Diagram kL5Diagrams[] = {
    {hv::HashString("ApplePTT"), 5, 34},       {hv::HashString("WheatPTT"), 12, 36},
    {hv::HashString("PigPTT"), 20, 37},        {hv::HashString("RatPTT"), 22, 38},
    {hv::HashString("SalamanderPTT"), 29, 40}, {hv::HashString("Dinner_Corn"), 7, 35},
};

// Plays a sound now, outside any sequencer, in the effect category; it does nothing if the sound
// manager does not exist yet.
void L5PlayAtOnce(char const* name)
{
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    if (sounds == nullptr)
        return;
    hv::StreamingSound sound(name, true);
    sounds->Play(&sound, eEffectCategory, true);
}

// Neither ended nor held: a second tap must not start a second opening.
bool L5Running(hv::TileAnimation const& anim)
{
    // A zero playback speed counts as held, so an animation parked on a frame by Hold does not
    // block the next touch.
    return !anim.IsAnimEnded() && anim.GetPlaybackSpeed() != hv::Fixed();
}

} // namespace

Level5QuestSfx::Level5QuestSfx()
    : DoorRattle("SFX_DoorRattle"), ArrowHit("SFX_ArrowHit"), DresserOpen("SFX_DresserOpen"),
      DresserClose("SFX_DresserClose"), ArrowReleased("SFX_ArrowReleased"), ClothTarget("SFX_ClothTarget"),
      BarrelBreaks("SFX_BarrelBreaks")
{
}

Level5QuestSfx::~Level5QuestSfx() = default;

Level5Quest::Level5Quest(uint32_t id, AdventureQuestManager* manager) : AdventureQuest(0, id, manager) {}

Level5Quest::~Level5Quest() = default;

// Bits 6 to 10 are kWardrobeOpen through kChairPlaced, so a barrel at index 7 would otherwise mark
// the wardrobe as opened. Such a barrel records nothing and reappears on the next entry, because
// SetUpBarrels finds no bit for it. FamilyMember, given base bit 0 and 31, handles every other
// index.
bool Level5Quest::BarrelBit(int index, Bit& bit)
{
    if (index >= 6 && index <= 10) {
        hv::AutomationPrintf("Level5Quest: barrel index %d is a fixed bit; the barrel records nothing\n", index);
        return false;
    }
    return FamilyMember(Bit::At(0), index, 31, "castle barrels", bit);
}

// The lookup searches the whole scene, not only the current area.
AdventureCharacter* Level5Quest::Need(char const* name)
{
    AdventureCharacter* character = GetAgentFromScene<AdventureCharacter>(name);
    if (character == nullptr)
        hv::AutomationPrintf("Level5Quest: no %s in the castle; its step is skipped\n", name);
    return character;
}

void Level5Quest::OnStart(bool fresh)
{
    // The satchel is rebuilt on start. A chair taken but not yet placed is put back so that it can
    // still be dropped on the slot.
    AdventureQuest::OnStart(fresh);
    // The chair stays in the satchel until it is placed under the shelf.
    if (Bits().Has(kChairTaken) && !Bits().Has(kChairPlaced))
        ManuallyAddItemToInventory("Chair", kL5ItemArt, -1);
}

void Level5Quest::OnUpdate(uint32_t ms)
{
    // The listener exists only after entering area 4 with an animated bush. It is polled before
    // the base update so that its marker sounds fire in the same frame.
    if (m_pBushListener)
        m_pBushListener->Update();
    AdventureQuest::OnUpdate(ms);
}

void Level5Quest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void Level5Quest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void Level5Quest::AnimListenerCallback(hv::TileAnimation*, uint32_t type, uint32_t value)
{
    // Only the bush's rustling marker is acted on; other markers of type "SoundFX" are ignored.
    if (type == kL5SoundFX && value == kL5BushRustling)
        L5PlayAtOnce("SFX_BushRustling");
}

// --- area set-up ----------------------------------------------------------------

void Level5Quest::OnTransitionToArena(int area)
{
    // The base transition runs first, then the dressing. The old bush listener is dropped before
    // SetUpArea, so it never outlives the area whose animation it watches; SetUpArea re-creates it
    // only for area 4.
    AdventureQuest::OnTransitionToArena(area);
    SetUpTorches();
    SetUpBarrels();
    m_pBushListener.reset();
    SetUpArea(area);
}

// --- touches --------------------------------------------------------------------

void Level5Quest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    // The object's name picks one branch, tested in this order, and every branch returns. The bits
    // of the three story quests are read fresh on each touch. `busy` is sampled once, before any
    // branch queues anything.
    QuestBits<Triplets> const triplets(GetParent());
    QuestBits<Trophy> const trophy(GetParent());
    QuestBits<Tapestry> const tapestry(GetParent());
    uint32_t const name = character.GetName();
    bool const busy = IsAnySequencerBusy();
    AdventureQuestManager* manager = GetParent();
    // The bush speaks only when it is not held, nothing is sequenced, the Triplets story is not
    // running and the bear is already hidden. The line comes from that quest's VOs, or from a
    // default-constructed set if the quest object cannot be found.
    if (name == kL5Bush) {
        if (held || busy || (manager != nullptr && manager->IsQuestInProgress(eQuestGetToTheTriplets)) ||
            !triplets.Has(Triplets::kBearHidden))
            return;
        GetToTheTripletsQuest* story = QuestAs<GetToTheTripletsQuest>(manager, eQuestGetToTheTriplets);
        GetToTheTripletsQuestVOs const lines;
        PushInputLock(true);
        SeqTamsraVO(story != nullptr ? story->GetVOs().bushAgain : lines.bushAgain, nullptr, true);
        SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
        PopInputLock();
        return;
    }
    // The walk target is cleared even on a held touch; only a plain touch moves to area 4.
    if (name == kL5Well) {
        if (busy)
            return;
        PushInputLock(true);
        ClearWalkTarget();
        if (!held)
            SeqTransitionToArena(4, 1);
        PopInputLock();
        return;
    }
    if (name == kL5MoatGate) {
        if (!busy)
            TouchMoatGate(held);
        return;
    }
    // A fact or diagram name is consumed even when held or busy, so later branches never see it.
    for (L5Fact const& fact : kL5Facts) {
        if (name != fact.name)
            continue;
        if (!held && !busy)
            TouchFactObject(fact.fact);
        return;
    }
    for (L5Diagram const& d : kL5Diagrams) {
        if (name != d.name)
            continue;
        if (!held && !busy)
            SeqPTT(name, d.object, d.diagram);
        return;
    }
    if (name == kL5Wardrobe) {
        TouchWardrobe(character, held);
        return;
    }
    if (name == kL5Mirror || name == kL5DressingTable) {
        TouchMirror(held);
        return;
    }
    // While the Triplets story is not running, the chair gets the default touch and the base case
    // is then claimed. While it runs, the chair only answers with a not-yet line.
    if (name == kL5Chair) {
        bool const storyRuns = manager != nullptr && manager->IsQuestInProgress(eQuestGetToTheTriplets);
        if (!storyRuns) {
            AdventureQuest::OnTouch(character, point, held);
            if (manager != nullptr)
                manager->SetHandledBaseCase(true);
            return;
        }
        if (manager != nullptr)
            manager->SetHandledBaseCase(true);
        if (!held && !busy) {
            character.PlayTouchPositive();
            SeqNotYetLine(*this);
        }
        return;
    }
    // The red book is always claimed. Before the tapestry story starts it only gets a not-yet
    // line; after that, the heroine walks to it.
    if (name == kL5BookRed) {
        if (manager != nullptr)
            manager->SetHandledBaseCase(true);
        if (held || busy)
            return;
        character.PlayTouchPositive();
        if (tapestry.Has(Tapestry::kStarted))
            character.GoWalkTo(kWalkAnywhere);
        else
            SeqNotYetLine(*this);
        return;
    }
    // Both plain targets go through the shared shooting idiom with the castle's zone index.
    if (name == kL5Shootable || name == kL5Shootable0) {
        if (!held && !busy)
            SeqShootTarget(*this, character, kL5Zone);
        return;
    }
    // Target 7 is shot from its own walk point instead; see ShootFromWalkPoint.
    if (name == kL5Shootable7) {
        if (!held && !busy)
            ShootFromWalkPoint(character);
        return;
    }
    // This branch is taken only when the touched door is a Transition and the trophy door is still
    // shut. Otherwise the touch falls out of OnTouch with nothing claimed. Inside the branch
    // `held` is always false by the time TouchTrophyDoor is called.
    if (name == kL5TrophyDoor && dynamic_cast<Transition*>(&character) != nullptr &&
        !trophy.Has(Trophy::kTrophyDoorOpen)) {
        if (manager != nullptr)
            manager->SetHandledBaseCase(true);
        if (!held && !busy)
            TouchTrophyDoor(held);
        return;
    }
}

void Level5Quest::ClearWalkTarget()
{
    if (AdventureScene* scene = GetScene())
        scene->SetWalkTarget(nullptr, kWalkAnywhere);
    // Claimed too: a story's default touch after this one would set the walk target
    // again, onto an object of the area being left.
    if (AdventureQuestManager* manager = GetParent())
        manager->SetHandledBaseCase(true);
}

void Level5Quest::TouchMoatGate(bool held)
{
    // Before the bear hides, the gate only gets a refusal line. After that it fades out to area 3,
    // entry 1, and fades back in.
    QuestBits<Triplets> const triplets(GetParent());
    PushInputLock(true);
    ClearWalkTarget();
    if (!held) {
        GetToTheTripletsQuestVOs const lines;
        if (!triplets.Has(Triplets::kBearHidden)) {
            SeqTamsraVO(lines.moatBeforeBush, nullptr, true);
        } else {
            // `crossed` is read at touch time, so the two first-crossing lines play on the first
            // crossing only.
            bool const crossed = triplets.Has(Triplets::kGateCrossed);
            if (!crossed)
                SeqTamsraVO(lines.gateFirstBefore, nullptr, true);
            SeqFade(false, 500);
            SeqTransitionToArena(3, 1);
            PushInputLock(true);
            SeqFade(true, 500);
            if (!crossed)
                SeqTamsraVO(lines.gateFirstAfter, nullptr, true);
            // The bit is set by the script, after the lines, so it is not set if the sequence
            // never reaches this point.
            SeqFunction([this] { QuestBits<Triplets>(GetParent()).Set(Triplets::kGateCrossed); });
            PopInputLock();
        }
    }
    PopInputLock();
}

void Level5Quest::TouchWardrobe(AdventureCharacter& wardrobe, bool held)
{
    hv::TileAnimation* anim = wardrobe.GetTileAnimation();
    // Touches are refused while the door animation runs (see L5Running), while held and while any
    // sequencer is busy, so one touch makes one swing.
    if (anim == nullptr || L5Running(*anim) || held || IsAnySequencerBusy())
        return;
    bool const open = Bits().Has(kWardrobeOpen);
    SeqLoopAnim(*anim, false);
    SeqSfx(open ? m_Sfx.DresserClose : m_Sfx.DresserOpen, true, true);
    SeqAnim(*anim, open ? "Dresser_Closes_CA" : "Dresser_CA", false);
    // The bit flips now, not when the animation ends. Because the next touch is refused until the
    // swing stops, the bit already holds the state the door is moving to.
    Bits().Set(kWardrobeOpen, !open);
    // On every swing, opening or closing, the wardrobe's rune stone is enabled after the
    // animation, unless it has already been found.
    RuneStone* stone = GetAgentFromScene<RuneStone>(kL5RsWardrobe);
    if (stone == nullptr)
        hv::AutomationPrintf("Level5Quest: no rsWardrobe in the castle; its step is skipped\n");
    else if (!stone->IsFound())
        SeqFunction([this] { EnableAgentFromScene(kL5RsWardrobe, true); });
    // kWardrobeOpened is set on every touch and never cleared. SetUpArea uses it to keep the stone
    // hidden until the first opening.
    Bits().Set(kWardrobeOpened);
}

void Level5Quest::TouchMirror(bool held)
{
    if (held || IsAnySequencerBusy())
        return;
    // The mirror is looked up by name, so touching the dressing table animates the mirror too.
    AdventureCharacter* mirror = GetAgentFromScene<AdventureInteractable>(kL5Mirror);
    hv::TileAnimation* anim = mirror != nullptr ? mirror->GetTileAnimation() : nullptr;
    if (anim == nullptr || L5Running(*anim))
        return;
    SeqLoopAnim(*anim, false);
    SeqAnim(*anim, "Mirror_CA", true);
    SeqTamsraVO(m_VOs.mirror, nullptr, true);
}

void Level5Quest::ShootFromWalkPoint(AdventureCharacter& target)
{
    AdventureWalker* heroine = GetTamsra();
    PushInputLock(false);
    if (heroine != nullptr) {
        // The shot is appended to the global sequencer and fired from the target's walk point 0.
        // The hit is recorded at once, before the arrow lands, using the target's bit index.
        // Without a heroine, only the lock is pushed and popped.
        GetGlobalSeq().AppendItem(new TargetShootingSeqItem(target, target.GetWalkToPoint(0), "TamsraShoot", "Shoot2",
                                                            *heroine, m_Sfx.ArrowHit, 0));
        SeqTamsraVO(TamsraVOs::GetRandomBowVO(), nullptr, true);
        RecordTargetHit(kL5Zone, static_cast<int>(target.GetBitIdx()));
    }
    PopInputLock();
}

void Level5Quest::TouchTrophyDoor(bool)
{
    PushInputLock(true);
    // The first rattle gives the heroine's line and sets kTrophyTried at once. Every later rattle
    // gives the narrator's line.
    if (!Bits().Has(kTrophyTried)) {
        Bits().Set(kTrophyTried);
        SeqSfx(m_Sfx.DoorRattle, false, true);
        SeqTamsraVO(m_VOs.trophyDoorFirst, nullptr, true);
    } else {
        SeqSfx(m_Sfx.DoorRattle, false, true);
        SeqNarratorVO(m_VOs.trophyDoorLater, true);
    }
    PopInputLock();
}

// --- barrels --------------------------------------------------------------------

void Level5Quest::OnMultiTap(AdventureCharacter& character)
{
    // Only barrels respond to a multi-tap here.
    if (Barrel* barrel = dynamic_cast<Barrel*>(&character))
        BreakBarrel(*barrel);
}

void Level5Quest::BreakBarrel(Barrel& barrel)
{
    hv::TileAnimation* anim = barrel.GetTileAnimation();
    // A barrel breaks only from its idle sequence. A barrel already playing its break, or anything
    // else, is ignored, so it cannot be broken twice.
    if (anim == nullptr || anim->GetCurrentSequenceHash() != kL5BarrelIdle || IsAnySequencerBusy())
        return;
    Bit bit = Bit::None();
    // The bit is set before the animation runs, so a save made mid-break already counts the barrel
    // as broken.
    if (BarrelBit(static_cast<int>(barrel.GetIndex()), bit))
        Bits().Set(bit);
    // On the barrel's own script: a breaking barrel does not hold up the zone.
    hvfw::Sequencer& own = barrel.GetUtilitySequencer();
    // The sound, loop-off, break animation and disable steps run in that order on the barrel's own
    // sequencer. The barrel is removed only after its break animation has finished.
    own.AppendItem(new hvfw::PlayStreamingSoundSeqItem(m_Sfx.BarrelBreaks.c_str(), eEffectCategory, 0, true, 100));
    own.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&hv::TileAnimation::SetLoop, anim, false), 0));
    own.AppendItem(new hvfw::PlayAnimSequenceSeqItem(anim, hv::HashString("Barrel0_Break_CA"), 0, false));
    uint32_t const name = barrel.GetName();
    own.AppendItem(new hvfw::FunctionSeqItem([this, name] { EnableAgentFromScene(name, false); }, 0));
    // A target named rsBarrel1 to rsBarrel4 appears only if that rune stone exists and is not yet
    // found. Any other target is always enabled. Both run through the quest's sequence, not the
    // barrel's.
    uint32_t const target = barrel.GetTarget();
    if (target == Barrel::kNoTarget)
        return;
    for (int k = 1; k <= 4; ++k) {
        if (target != NumberedHash("rsBarrel", k))
            continue;
        RuneStone* stone = GetAgentFromScene<RuneStone>(target);
        if (stone != nullptr && !stone->IsFound())
            SeqFunction([this, target] { EnableAgentFromScene(target, true); });
        return;
    }
    SeqFunction([this, target] { EnableAgentFromScene(target, true); });
}

void Level5Quest::OnMultiTapFail(AdventureCharacter& character, int)
{
    // A failed tap on a barrel gets the default failure feedback, but only while nothing is
    // sequenced.
    if (dynamic_cast<Barrel*>(&character) != nullptr && !IsAnySequencerBusy())
        SeqDefaultMultiTapFail();
}

// --- items ----------------------------------------------------------------------

void Level5Quest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    QuestBits<Tapestry> const tapestry(GetParent());
    AdventureScene* scene = GetScene();
    // Drops are ignored while a transition is underway.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    std::string const what = item.GetName();
    uint32_t const on = character.GetName();
    if (what == "Chair") {
        // The chair is accepted only on the slot or the chest, only while the chest is still on
        // the shelf, and only once. The placement is recorded both in this quest's bits and in the
        // tapestry quest's bits.
        if ((on != kL5ChairSlot && on != kL5Chest) || tapestry.Has(Tapestry::kChestOnFloor) || Bits().Has(kChairPlaced))
            return;
        // Without the slot the chair stays in the satchel: it would be lost until the
        // next entry.
        if (GetAgentFromScene<AdventureInteractable>(kL5ChairSlot) == nullptr) {
            hv::AutomationPrintf("Level5Quest: no ChairSlot in the castle; the chair stays in the satchel\n");
            return;
        }
        SeqRemoveItemFromInventory("Chair");
        EnableAgentFromScene(kL5ChairSlot, true);
        PlayItemCA();
        Bits().Set(kChairPlaced);
        tapestry.Set(Tapestry::kChairPlaced);
        return;
    }
    // The bone is returned wherever it is dropped, whether on a character or on the floor.
    if (what == "Bone")
        ReturnBone(item);
}

void Level5Quest::DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const&)
{
    if (item.GetName() == "Bone")
        ReturnBone(item);
}

void Level5Quest::ReturnBone(AdventureInventoryItem& item)
{
    // The bone is put back at the dirt pile's "BoneDropPt" point, taken from its current frame.
    // The pile is made inert, and the trophy quest's kBoneTaken is cleared so the bone can be
    // taken again.
    AdventureCharacter* pile = GetAgentFromScene<AdventureCharacter>("Dirtpile");
    hv::TileAnimation* anim = pile != nullptr ? pile->GetTileAnimation() : nullptr;
    if (anim == nullptr) {
        // Nowhere to put it back: it stays in the satchel rather than being lost.
        hv::AutomationPrintf("Level5Quest: no Dirtpile in the castle; the bone stays in the satchel\n");
        return;
    }
    DontPlayItemCA();
    pile->DisableInteraction();
    pile->DisableHighlighting();
    hv::Vector3 const at = anim->GetPoint(kL5BoneDropPt, anim->GetCurrentFrame(), hv::TileAnimation::CurrentSequence);
    CreateItem("Bone", kL5ItemArt, hv::Vector2(at.x, at.y), 0);
    SeqRemoveItemFromInventory(item);
    QuestBits<Trophy>(GetParent()).Clear(Trophy::kBoneTaken);
}

void Level5Quest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short, uint32_t)
{
    QuestBits<Tapestry> const tapestry(GetParent());
    std::string const what = item.GetName();
    if (what == "Chair") {
        // kChairTaken lets OnStart restore the chair, and lets SetUpArea hide the one in area 1.
        Bits().Set(kChairTaken);
    } else if (what == "BookRed" && !tapestry.Has(Tapestry::kHasRedBook)) {
        // The red book's prediction plays only the first time it is picked up; the tapestry bit is
        // set once the prediction has played.
        SeqPrediction("Z5_RedBook", nullptr);
        SeqFunction([this] { QuestBits<Tapestry>(GetParent()).Set(Tapestry::kHasRedBook); });
    }
}

void Level5Quest::OnInteractableRubbed(AdventureCharacter&) {}

void Level5Quest::OnReachedCharacter(AdventureCharacter&, uint32_t) {}

void Level5Quest::OnTamsraChairReach(StepUpChair&)
{
    PushInputLock(true);
    // The lock click plays at once, outside the sequencers, between a push and a pop of the input
    // lock.
    L5PlayAtOnce("SFX_LockClicks");
    PopInputLock();
}

void Level5Quest::Save()
{
    // Nothing is saved beyond the base quest's state, which includes these bits.
    AdventureQuest::Save();
}

void Level5Quest::Load()
{
    AdventureQuest::Load();
}

} // namespace game
