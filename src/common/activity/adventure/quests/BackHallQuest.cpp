// Zone 1's second story quest: the back hall.
#include "src/common/activity/adventure/quests/BackHallQuest.h"

#include <vector>

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/SetTileAnimVisibleSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/TargetShootingSeqItem.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Hashed names of scene characters, layers and sequences, compared with GetName, GetHashedName and
// animation lookups below.
constexpr uint32_t kBhMumBear = hv::HashString("MumBear");
constexpr uint32_t kBhBackDoor = hv::HashString("BackDoor");
constexpr uint32_t kBhKey = hv::HashString("BackHallKey");
constexpr uint32_t kBhWorkbench = hv::HashString("Workbench");
constexpr uint32_t kBhTarget = hv::HashString("Target");
constexpr uint32_t kBhTargetH = hv::HashString("TargetH");
constexpr uint32_t kBhBrokenBow = hv::HashString("BrokenBowAndArrow");
constexpr uint32_t kBhSensorBox = hv::HashString("backhallSensorBox");
constexpr uint32_t kBhReposition = hv::HashString("Reposition");
constexpr uint32_t kBhBounds = hv::HashString("_bounds");
constexpr uint32_t kBhBody0 = hv::HashString("Body0");
constexpr uint32_t kBhBody1 = hv::HashString("Body1");
constexpr uint32_t kBhTapQuickly = hv::HashString("TapQuickly");
constexpr uint32_t kBhArcheryTarget = hv::HashString("ArcheryTarget");
constexpr int kBhWardrobes = 6;

// Wardrobe n of area 3 (0 to 5), or -1.
int BackHallWardrobeIndex(uint32_t nameHash)
{
    // Compares with the hash NumberedHash gives for "Wardrobe" and each n from 0 to 5, returning
    // the first match; any other name gives -1.
    for (int n = 0; n < kBhWardrobes; ++n)
        if (nameHash == NumberedHash("Wardrobe", n))
            return n;
    return -1;
}

void BackHallEraseByName(char const* name)
{
    AbstractAdventureInventory* satchel = AdventureQuest::GetInventory();
    if (satchel == nullptr)
        return;
    // The slot is looked up each call, so the item is erased wherever it sits in the satchel at
    // that moment.
    unsigned short const slot = satchel->FindByName(name);
    satchel->Erase(slot);
}

} // namespace

BackHallQuestSfx::BackHallQuestSfx()
    : DoorRattle("SFX_DoorRattle"), FixingBow("SFX_FixingBow"), KeyHit("SFX_KeyHit"), KeyClatter("SFX_KeyClatter"),
      DoorOpens("SFX_DoorOpens")
{
}

BackHallQuestSfx::~BackHallQuestSfx() {}

EnableAgentFromSceneSeqItem::EnableAgentFromSceneSeqItem(AdventureQuest* quest, uint32_t nameHash, bool enable,
                                                         uint32_t id)
    : hvfw::SequencerItem(id), m_pQuest(quest), m_uNameHash(nameHash), m_bEnable(enable ? 1 : 0)
{
}

// Terminate runs only for an item the sequencer has started; the flag is cleared before the call.
EnableAgentFromSceneSeqItem::~EnableAgentFromSceneSeqItem()
{
    if (m_bStarted != 0) {
        m_bStarted = 0;
        Terminate();
    }
}

void EnableAgentFromSceneSeqItem::Initialize()
{
    // The enable or disable is applied when the sequencer reaches this step, not when it is
    // queued.
    if (m_pQuest != nullptr)
        m_pQuest->EnableAgentFromScene(m_uNameHash, m_bEnable != 0);
}

BackHallQuest::BackHallQuest(unsigned long id, AdventureQuestManager* manager)
    : AdventureQuest(13, static_cast<uint32_t>(id), manager), m_uKeyTapLineState(0), m_bArea2Visited(0)
{
}

BackHallQuest::~BackHallQuest() {}

void BackHallQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
    Bits().Set(eBackHallStarted);
    // The satchel is not saved: what she still holds comes back.
    if (Bits().Has(eBrokenBowTaken) && !Bits().Has(eBrokenBowUsed))
        ManuallyAddItemToInventory("BrokenBowAndArrow", "InventoryItems", -1);
    if (Bits().Has(eKeyTaken) && !Bits().Has(eBackDoorUnlocked))
        ManuallyAddItemToInventory("BackHallKey", "InventoryItems", -1);
}

// These overrides pass straight to AdventureQuest.
void BackHallQuest::OnUpdate(uint32_t dt) { AdventureQuest::OnUpdate(dt); }
void BackHallQuest::OnExit(bool completed, bool popup) { AdventureQuest::OnExit(completed, popup); }
void BackHallQuest::OnHeld(AdventureCharacter& c, hv::Vector2 const& p) { AdventureQuest::OnHeld(c, p); }
void BackHallQuest::OnRelease(AdventureCharacter& c, hv::Vector2 const& p) { AdventureQuest::OnRelease(c, p); }
void BackHallQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}
void BackHallQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}
void BackHallQuest::Save() { AdventureQuest::Save(); }
void BackHallQuest::Load() { AdventureQuest::Load(); }

void BackHallQuest::SeqArcheryGame()
{
    // Unlike the Seq helpers, this calls TransitionToMiniGame at once instead of appending a step.
    if (AdventureScene* scene = GetScene())
        scene->TransitionToMiniGame(hv::HashString("Automatic"), eMiniGameArchery, kNoDiagramObject, 0);
}

void BackHallQuest::OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const&)
{
    SensorBox* box = dynamic_cast<SensorBox*>(&other);
    // Only the first contact with the back-hall sensor box counts; the bit is set before the line
    // is queued, so later collisions return here.
    if (box == nullptr || box->GetName() != kBhSensorBox || Bits().Has(eBackHallEntered))
        return;
    if (AdventureScene* scene = GetScene())
        scene->SetWalkTarget(nullptr, kWalkAnywhere);
    Bits().Set(eBackHallEntered);
    SeqTamsraVO(m_VOs.backHallEntered, nullptr, true);
}

// Doors of area 1 stay shut while the shot-down key lies on its floor.
void BackHallQuest::Tail(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    AdventureScene* scene = GetScene();
    // Applies only while the key lies shot down but not taken, when a door in current area 2 is
    // touched.
    if (scene != nullptr && scene->GetCurrentArea() == 2 && dynamic_cast<Transition*>(&character) != nullptr &&
        Bits().Has(eKeyShotDown) && !Bits().Has(eKeyTaken)) {
        if (AdventureQuestManager* manager = GetParent())
            manager->SetHandledBaseCase(true);
        // Held or busy touches return with the manager's flag set; an idle tap plays the hint, and
        // the base OnTouch below still runs.
        if (held || IsAnySequencerBusy())
            return;
        OnPressedHintButton();
    }
    AdventureQuest::OnTouch(character, point, held);
}

void BackHallQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    // Idle means a release with no sequencer busy; most branches ignore touches that are not idle.
    bool const idleTap = !held && !IsAnySequencerBusy();
    uint32_t const name = character.GetName();
    if (name == kBhMumBear) {
        if (!idleTap)
            return;
        // Once the key is taken and the door unlocked, Mum gives only a random response clip;
        // before that, Tamsra's line and Mum's reply are wrapped in one input lock.
        if (Bits().Has(eKeyTaken) && Bits().Has(eBackDoorUnlocked)) {
            SeqSfx(TamsraVOs::GetRandomMumResponseVO(), false, true);
        } else {
            PushInputLock(true);
            SeqTamsraVO(Bits().Has(eKeyTaken) ? m_VOs.hintUseKey : m_VOs.mumTappedBeforeKey, &character, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
            PopInputLock();
        }
        Tail(character, point, held);
        return;
    }
    if (name == kBhBackDoor) {
        if (!idleTap)
            return;
        // Touches on the door return here and never reach Tail. An unlocked door passes a non-held
        // touch to the base; the other branches explain in order of progress: key in hand, key on
        // the floor, still locked.
        if (Bits().Has(eKeyTaken) && Bits().Has(eBackDoorUnlocked)) {
            AdventureQuest::OnTouch(character, point, false);
        } else if (Bits().Has(eKeyTaken)) {
            SeqNarratorVO(m_VOs.backDoorWithKey, true);
        } else if (Bits().Has(eKeyShotDown)) {
            SeqNarratorVO(m_VOs.hintPickUpKey, true);
        } else {
            SeqSfx(m_Sfx.DoorRattle, false, true);
            SeqTamsraVO(m_VOs.backDoorLocked, nullptr, true);
            SeqNarratorVO(m_VOs.backDoorLockedNarrator, true);
        }
        return;
    }
    if (name == kBhKey) {
        TouchKey(character, point, held);
        return;
    }
    if (name == kBhWorkbench) {
        if (idleTap) {
            // Marking the workbench seen moves OnPressedHintButton from the find-workbench hint to
            // the bow-on-workbench hint.
            Bits().Set(eWorkbenchSeen);
            if (Bits().Has(eBrokenBowTaken))
                OnPressedHintButton();
            else
                SeqNarratorVO(m_VOs.workbenchWithoutBow, true);
        }
        Tail(character, point, held);
        return;
    }
    if (name == kBhTarget) {
        if (idleTap) {
            // The target can be shot only once the bow is mended; before that, a line explains
            // why.
            if (Bits().Has(eBowMended))
                SeqShootTarget(character);
            else
                SeqNarratorVO(m_VOs.targetWithoutBow, true);
        }
        Tail(character, point, held);
        return;
    }
    Tail(character, point, held);
}

void BackHallQuest::TouchKey(AdventureCharacter& key, hv::Vector2 const& point, bool held)
{
    bool const idleTap = !held && !IsAnySequencerBusy();
    if (Bits().Has(eArcheryWon)) {
        // After the archery win, a failed shot attempt returns without Tail; a shot-down key or a
        // non-idle touch falls through to Tail.
        if (!Bits().Has(eKeyShotDown) && idleTap && !SeqShootKey(key))
            return;
        Tail(key, point, held);
        return;
    }
    if (!idleTap)
        return;
    // The first idle tap explains that the key is out of reach; later taps alternate two lines.
    if (!Bits().Has(eKeyOutOfReach)) {
        Bits().Set(eKeyOutOfReach);
        PushInputLock(true);
        SeqTamsraVO(m_VOs.keyOutOfReach, nullptr, true);
        SeqNarratorVO(m_VOs.keyOutOfReachNarrator, true);
        PopInputLock();
    } else if (!Bits().Has(eBrokenBowTaken)) {
        if (m_uKeyTapLineState == 0) {
            SeqTamsraVO(m_VOs.keyTappedWithoutBow1, nullptr, true);
            m_uKeyTapLineState = 1;
        } else if (m_uKeyTapLineState == 1) {
            SeqTamsraVO(m_VOs.keyTappedWithoutBow2, nullptr, true);
            m_uKeyTapLineState = 0;
        }
    } else {
        if (m_uKeyTapLineState == 0 || m_uKeyTapLineState == 1 || m_uKeyTapLineState == 3) {
            SeqTamsraVO(m_VOs.keyTappedWithBow1, nullptr, true);
            m_uKeyTapLineState = 4;
        } else if (m_uKeyTapLineState == 4) {
            SeqTamsraVO(m_VOs.keyTappedWithBow2, nullptr, true);
            m_uKeyTapLineState = 3;
        }
    }
    Tail(key, point, held);
}

bool BackHallQuest::SeqShootKey(AdventureCharacter& key)
{
    AdventureWalker* tamsra = GetTamsra();
    hv::TileAnimation* anim = key.GetTileAnimation();
    // Returns false with nothing queued when there is no walker, no key picture, or no shooting
    // animation can be chosen.
    if (tamsra == nullptr || anim == nullptr)
        return false;
    hv::Vector2 stand;
    std::string sequence;
    if (!tamsra->CheckSelectShootingAnim(key, "TamsraShoot", stand, sequence))
        return false;
    PushInputLock(false);
    GetGlobalSeq().AppendItem(new TargetShootingSeqItem(key, stand, "TamsraShoot", sequence, *tamsra, m_Sfx.KeyHit, 0));
    SeqLoopAnim(*anim, false);
    SeqAnimWhileListeningForSFX(std::vector<std::string>(1, m_Sfx.KeyClatter), *anim, "KeyKnockedOff");
    SeqSfx(m_Sfx.KeyClatter, true, true);
    SeqTamsraVO(m_VOs.keyShotDown, nullptr, true);
    // The bit is set while the script is built, before the shot plays, so a hint or touch in
    // between already treats the key as down.
    Bits().Set(eKeyShotDown);
    // The drop point is read now from the key picture's current sequence, before the knock-off
    // animation plays.
    hv::Vector3 const p = anim->GetPoint(kBhReposition, -1, hv::TileAnimation::CurrentSequence);
    SeqCreateItem("InventoryItems", "BackHallKey", hv::Vector2(p.x, p.y), 1);
    // The key character is disabled and its picture hidden, so only the created inventory key
    // remains to pick up.
    GetGlobalSeq().AppendItem(new EnableAgentFromSceneSeqItem(this, kBhKey, false));
    SeqVisible(*anim, false);
    PopInputLock();
    return true;
}

void BackHallQuest::SeqShootTarget(AdventureCharacter& target)
{
    PushInputLock(false);
    AdventureWalker* tamsra = GetTamsra();
    hv::Vector2 stand;
    std::string sequence;
    // The lock is popped on this early return, so the push and pop always pair.
    if (tamsra == nullptr || !tamsra->CheckSelectShootingAnim(target, "TamsraShoot", stand, sequence)) {
        PopInputLock();
        return;
    }
    TargetShootingSeqItem* shot =
        new TargetShootingSeqItem(target, stand, "TamsraShoot", sequence, *tamsra, "SFX_ArrowHit", 0);
    // The bow line and a 500 ms pause are added to play when the arrow hits.
    shot->AddOnHitSeqItem(
        new hvfw::PlayStreamingSoundSeqItem(TamsraVOs::GetRandomBowVO().c_str(), 1, 0, false, 100));
    shot->AddOnHitSeqItem(new hvfw::WaitSeqItem(500));
    GetGlobalSeq().AppendItem(shot);
    // Before the archery win, the target sequence starts at once, the hit is recorded and the
    // mini-game transition is queued after the shot; after the win, the shot is all that happens.
    if (!Bits().Has(eArcheryWon)) {
        if (hv::TileAnimation* anim = target.GetTileAnimation())
            anim->Play(kBhArcheryTarget, 0);
        RecordTargetHit(0, 0);
        SeqMiniGame(target.GetName(), eMiniGameArchery, kNoDiagramObject, 0);
    }
    PopInputLock();
}

void BackHallQuest::OnMultiTap(AdventureCharacter& character)
{
    // Only the target reacts to multi-taps, and only when no sequencer is busy.
    if (IsAnySequencerBusy() || character.GetName() != kBhTarget)
        return;
    if (Bits().Has(eBowMended))
        SeqTamsraVO(m_VOs.targetMultiTapped, nullptr, true);
    else
        SeqNotYetLine(*this);
}

void BackHallQuest::OnMultiTapFail(AdventureCharacter& character, int)
{
    if (IsAnySequencerBusy())
        return;
    int const n = BackHallWardrobeIndex(character.GetName());
    if (n < 0)
        return;
    AdventureQuestManager* manager = GetParent();
    // Wardrobes already opened in the Level1Quest bits stay silent.
    if (QuestBits<Level1Quest>(manager).Has(Level1Quest::WardrobeBit(n)))
        return;
    // The tutorial plays once; afterwards a failed multi-tap on a closed wardrobe only repeats the
    // tap-quickly line.
    if (Bits().Has(eWardrobeTapTutorialShown)) {
        SeqNarratorVO(m_VOs.tapQuickly, true);
        return;
    }
    SeqWardrobeTutorial(character);
}

void BackHallQuest::SeqWardrobeTutorial(AdventureCharacter& wardrobe)
{
    SeqSfx(m_Sfx.DoorRattle, false, true);
    SeqTamsraVO(m_VOs.wardrobeStuck, nullptr, true);
    hv::TileAnimation* stylus = GetStylus();
    if (stylus == nullptr) {
        hv::AutomationPrintf("BackHallQuest: no stylus picture for the tap tutorial\n");
        // With no stylus picture, the bit is still set, so the tutorial is not tried again.
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eWardrobeTapTutorialShown, true));
        return;
    }
    stylus->SetAnchor(anim::kOrigin);
    hv::Vector3 const at = static_cast<hv::Entity const&>(wardrobe).GetPosition();
    // The stylus is anchored at its origin and moved to the wardrobe's world position before being
    // shown.
    SetStylusToWorld(at);
    hvfw::Sequencer& script = GetGlobalSeq();
    script.AppendItem(new hvfw::SetTileAnimVisibleSeqItem(stylus, true));
    SeqNarratorVO(m_VOs.tapQuickly, true);
    SeqNarratorVO(m_VOs.stylusTutorial, true);
    script.AppendItem(new hvfw::PlayAnimSequenceSeqItem(stylus, kBhTapQuickly, 0, false));
    script.AppendItem(new hvfw::WaitOnAnimSeqItem(stylus));
    script.AppendItem(new hvfw::SetTileAnimVisibleSeqItem(stylus, false));
    script.AppendItem(new hvfw::WaitSeqItem(200));
    // The bit is set last, by the script, so it stays clear until the tutorial steps before it
    // have run.
    script.AppendItem(new SetQuestBitSeqItem(this, eWardrobeTapTutorialShown, true));
}

void BackHallQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    // Drops made during a transition are ignored entirely, including the base handler.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    uint32_t const itemName = item.GetHashedName();
    uint32_t const name = character.GetName();
    if (itemName == kBhBrokenBow && name == kBhWorkbench && !Bits().Has(eBowMended) && !IsAnySequencerBusy()) {
        PushInputLock(true);
        PlayItemCA();
        SeqTamsraVO(m_VOs.bowOnWorkbench, nullptr, true);
        // The workbench is asked to GoWalkTo with kBhBrokenBow as the id; OnReachedCharacter
        // matches the workbench and that id to start SeqMendBow.
        SeqAgentCall(character, "the Workbench", [](AdventureCharacter& bench) { bench.GoWalkTo(kBhBrokenBow); });
        PopInputLock();
        // A bow drop still reaches the base handler; a key drop on the door does not.
        AdventureQuest::DroppedItemOnCharacter(item, character);
        return;
    }
    if (itemName == kBhKey && name == kBhBackDoor && !Bits().Has(eBackDoorUnlocked) && !IsAnySequencerBusy()) {
        SeqOpenBackDoor(item, character);
        return;
    }
    AdventureQuest::DroppedItemOnCharacter(item, character);
}

void BackHallQuest::SeqOpenBackDoor(AdventureInventoryItem&, AdventureCharacter& door)
{
    PushInputLock(false);
    PlayItemCA();
    SeqSfx(m_Sfx.DoorOpens, false, true);
    // The key is erased now, while the script is being built, not when the door animation plays.
    BackHallEraseByName("BackHallKey");
    if (hv::TileAnimation* anim = door.GetTileAnimation()) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "Door0Open", false);
    }
    SeqQuestCompletePopUp();
    // The unlocked bit is set only when the script reaches this step, after the completion popup.
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eBackDoorUnlocked, true));
    PopInputLock();
    // The door's own OnTouch is queued at its position after the lock is released, taking her
    // through; any other character type leaves her in the hall.
    if (Transition* transition = dynamic_cast<Transition*>(&door)) {
        SeqAgentCall(*transition, "the BackDoor", [](Transition& door) {
            hv::Vector3 const at = static_cast<hv::Entity const*>(&door)->GetPosition();
            door.OnTouch(hv::Vector2(at.x, at.y));
        });
    } else {
        hv::AutomationPrintf("BackHallQuest: \"BackDoor\" is not a door; she stays in the hall\n");
    }
}

void BackHallQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    if (character.GetName() == kBhWorkbench && id == kBhBrokenBow)
        SeqMendBow(character);
    AdventureQuest::OnReachedCharacter(character, id);
}

void BackHallQuest::SeqMendBow(AdventureCharacter& workbench)
{
    PushInputLock(true);
    hv::TileAnimation* anim = workbench.GetTileAnimation();
    if (anim != nullptr) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "WorkbenchWithBow", true);
        // The workbench's "_bounds" rectangle is read from its current sequence at build time; for
        // example, left 10, right 50, top 20 and bottom 60 give a centre of 30, 40.
        hv::Rectangle const r = anim->GetRect(kBhBounds, -1, hv::TileAnimation::CurrentSequence);
        hv::Vector2 const centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SeqFunction([centre] {
            if (AdventureWalker* tamsra = AdventureQuest::GetTamsra())
                tamsra->FaceTo(centre);
        });
    }
    SeqSfx(m_Sfx.FixingBow, false, true);
    if (anim != nullptr) {
        SeqAnim(*anim, "Workbench", true);
        SeqLoopAnim(*anim, true);
    }
    // Found by name when the step runs: the satchel may change before then.
    SeqFunction([] { BackHallEraseByName("BrokenBowAndArrow"); });
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eBowMended, true));
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eBrokenBowUsed, true));
    SeqTamsraVO(m_VOs.bowMended, nullptr, true);
    // Called directly, so the target is enabled before the queued lines play.
    EnableAgentFromScene(kBhTargetH, true);
    SeqNarratorVO(m_VOs.bowMendedNarrator, true);
    PopInputLock();
}

void BackHallQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    uint32_t const name = item.GetHashedName();
    // The bits are set at once, so adding the same item again, as OnStart does, plays no line.
    if (name == kBhBrokenBow && !Bits().Has(eBrokenBowTaken)) {
        PushInputLock(false);
        Bits().Set(eBrokenBowTaken);
        SeqTamsraVO(m_VOs.brokenBowTaken, nullptr, true);
        PopInputLock();
    } else if (name == kBhKey && !Bits().Has(eKeyTaken)) {
        Bits().Set(eKeyTaken);
        SeqTamsraVO(m_VOs.keyTaken, nullptr, true);
    }
}

void BackHallQuest::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object,
                                           uint32_t extra, bool)
{
    // Only the first archery win changes anything: body layers swap from Body0 to Body1, the scene
    // marks the bow, and the satchel and save updates run when the script reaches them.
    if (game == eMiniGameArchery && success && !Bits().Has(eArcheryWon)) {
        AdventureScene* scene = GetScene();
        if (scene != nullptr) {
            if (hv::TileAnimation* body = scene->GetWalker().GetTileAnimation()) {
                body->SetLayerEnabled(kBhBody0, false);
                body->SetLayerEnabled(kBhBody1, true);
            }
            scene->SetHeroineHasBow(true);
        }
        SeqFunction([] {
            if (AbstractAdventureInventory* satchel = AdventureQuest::GetInventory())
                satchel->SetBowAndArrowVisibility(true);
        });
        SeqFunction([] {
            if (GameSaveGame::s_pSaveGame != nullptr)
                GameSaveGame::s_pSaveGame->UnlockBowAndArrow(true);
        });
        SeqTamsraVO(m_VOs.archeryWon, nullptr, true);
        SeqNarratorVO("KVNA0900b", true);
        Bits().Set(eArcheryWon);
    }
    // The base always receives true as the last argument, whatever was passed in.
    AdventureQuest::OnReturnedFromMinigame(nameHash, game, success, object, extra, true);
}

void BackHallQuest::OnTransitionToArena(int arena)
{
    switch (arena) {
    case 0:
        // Returning to arena 0 with the key but a locked door plays the hint.
        if (Bits().Has(eKeyTaken) && !Bits().Has(eBackDoorUnlocked))
            OnPressedHintButton();
        break;
    case 2:
        m_bArea2Visited = 1;
        break;
    case 3:
        // The wardrobe-room line plays only after area 2 has been visited, and only until the bow
        // wardrobe is opened.
        if (!Bits().Has(eBowWardrobeOpened) && m_bArea2Visited != 0)
            SeqNarratorVO(m_VOs.wardrobeRoomEntered, true);
        break;
    case 4:
        if (AdventureQuestManager* manager = GetParent()) {
            // Arena 4 ends this quest and starts the next.
            manager->EndQuest(GetID(), true, false);
            manager->StartQuest(eQuestGetRidOfTheGuards, true);
        }
        break;
    case 5:
        // TargetH is enabled only between using the bow and winning the archery; after the win it
        // is disabled again.
        EnableAgentFromScene(kBhTargetH, Bits().Has(eBrokenBowUsed) && !Bits().Has(eArcheryWon));
        break;
    default:
        break;
    }
}

void BackHallQuest::OnPressedHintButton()
{
    if (IsAnySequencerBusy())
        return;
    AdventureScene* scene = GetScene();
    // The area is the scene's current area minus one, so the wardrobe room is 3; with no scene it
    // is -1.
    int const area = scene != nullptr ? static_cast<int>(scene->GetCurrentArea()) - 1 : -1;
    bool const bowTaken = Bits().Has(eBrokenBowTaken);
    bool const bowWardrobe = Bits().Has(eBowWardrobeOpened);
    bool const tutorial = Bits().Has(eWardrobeTapTutorialShown);
    std::vector<std::string const*> lines;
    // The first matching branch decides the hint. For example, with the bow not taken, no bow
    // wardrobe opened, the tutorial shown and an area other than 3, no branch matches and the hint
    // stays silent.
    if (!Bits().Has(eKeyOutOfReach) && !bowTaken) {
        lines.push_back(&m_VOs.backDoorLockedNarrator);
    } else if (!bowTaken && !bowWardrobe && !tutorial) {
        lines.push_back(&m_VOs.hintSearchWardrobes);
        // Outside area 3, a second line is added, so this case plays two lines.
        if (area != 3)
            lines.push_back(&m_VOs.hintSearchWardrobesElsewhere);
    } else if (!bowTaken && !bowWardrobe && tutorial && area == 3) {
        lines.push_back(&m_VOs.tapQuickly);
    } else if (!bowTaken && bowWardrobe) {
        lines.push_back(&m_VOs.hintTakeBow);
    } else if (bowTaken && !Bits().Has(eBowMended) && !Bits().Has(eWorkbenchSeen)) {
        lines.push_back(&m_VOs.hintFindWorkbench);
    } else if (bowTaken && !Bits().Has(eBowMended)) {
        lines.push_back(&m_VOs.hintBowOnWorkbench);
    } else if (Bits().Has(eBowMended) && !Bits().Has(eArcheryWon)) {
        lines.push_back(&m_VOs.bowMendedNarrator);
    } else if (Bits().Has(eBowMended) && Bits().Has(eArcheryWon) && !Bits().Has(eKeyShotDown)) {
        lines.push_back(&m_VOs.hintShootKey);
    } else if (Bits().Has(eKeyShotDown) && !Bits().Has(eKeyTaken)) {
        lines.push_back(&m_VOs.hintPickUpKey);
    } else if (Bits().Has(eKeyTaken)) {
        lines.push_back(&m_VOs.hintUseKey);
    }
    for (std::string const* line : lines)
        SeqNarratorVO(*line, true);
}

} // namespace game
