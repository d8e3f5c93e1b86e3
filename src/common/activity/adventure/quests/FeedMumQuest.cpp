/*
 * Drives the mother bear feeding quest: taps, walk arrivals, satchel drops, rubs and diagram
 * returns test and set quest bits, then queue voice lines, animations and satchel changes on the
 * global sequencer. OnStart plays the intro until kIntroDone, rebuilds the one carried item the
 * bits imply, and replays the ending once kFishGiven is set. A marker player follows the Stick's
 * animation from each arena transition, is ticked in OnUpdate and is released on destruction.
 * PlayEndSequence fades out over the mother's walk, hides her, ends this quest and queues
 * eQuestGetThatKitBack.
 */
#include "src/common/activity/adventure/quests/FeedMumQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"

namespace game {

namespace {

// Category name passed with every item this file adds to the satchel.
char const kFeedItems[] = "InventoryItems";

// Closes the satchel and lasts until it is hidden.
class FeedMumHideSatchelSeqItem : public hvfw::SequencerItem {
public:
    // The satchel may be null; both overrides then do nothing and the item finishes on its first
    // update.
    explicit FeedMumHideSatchelSeqItem(AbstractAdventureInventory* satchel) : m_pSatchel(satchel) {}

    // A satchel that is already hidden is not switched again, so the item ends at once.
    void Initialize() override
    {
        if (m_pSatchel != nullptr && m_pSatchel->GetState() != AbstractAdventureInventory::kHidden)
            m_pSatchel->SwitchToState(AbstractAdventureInventory::kVisibleToHidden);
    }
    // Returns true while the satchel is not yet hidden, so the queued steps after this item wait
    // until it has finished closing.
    bool Update(uint32_t) override
    {
        return m_pSatchel != nullptr && m_pSatchel->GetState() != AbstractAdventureInventory::kHidden;
    }

private:
    AbstractAdventureInventory* m_pSatchel;
};

// A free function so boost::bind can queue it; the position is bound when the step is queued, not
// when it runs.
void PlaceFeedMumHeroine(AdventureWalker* heroine, hv::Vector3 const& at)
{
    heroine->SetPosition(at);
}

// Null-safe: a missing character gives a null animation, which callers either check or hand to
// SeqPrediction, which is also given nullptr at the start.
hv::TileAnimation* FeedAnim(AdventureCharacter* c)
{
    return c != nullptr ? c->GetTileAnimation() : nullptr;
}

} // namespace

FeedMumSFX::FeedMumSFX()
    : mumSad("SFX_MumSad"), mumHungry("SFX_MumHungry"), mumTumGrowl("SFX_MumTumGrowl"),
      mumProtest("SFX_MumProtest"), frogPlop("SFX_FrogPlop"), stickSplashing("SFX_StickSplashing"),
      bushRustling("SFX_BushRustling"), streamSplash("SFX_StreamSplash"), mumPants("SFX_MumPants"),
      mumEats("SFX_MumEats"), mumYeah("SFX_MumYeah"), mumSplit("SFX_MumSplit")
{
}

FeedMumSFX::~FeedMumSFX() {}

// The three names go to the marker player; AnimationListenerCallback forwards the followed
// animation's marker events to it.
FeedMumQuest::FeedMumQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(15, id, manager), m_markers({"SFX_FrogPlop", "SFX_StickSurface", "SFX_StickShore"})
{
}

// The listener callback is bound to this, so it is released here before the quest goes away.
FeedMumQuest::~FeedMumQuest()
{
    DestroyListener();
}

void FeedMumQuest::Save()
{
    AdventureQuest::Save();
}

void FeedMumQuest::Load()
{
    AdventureQuest::Load();
}

void FeedMumQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void FeedMumQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void FeedMumQuest::SeqHideSatchel()
{
    GetGlobalSeq().AppendItem(new FeedMumHideSatchelSeqItem(GetInventory()));
}

// FindByName's result counts as found only below the list size; a null satchel or a missing name
// leaves the satchel unchanged.
void FeedMumQuest::EraseItem(std::string const& name)
{
    AbstractAdventureInventory* satchel = GetInventory();
    if (satchel == nullptr)
        return;
    unsigned short const slot = satchel->FindByName(name);
    if (slot < satchel->GetListSize())
        satchel->Erase(slot);
}

// ---- sound markers

void FeedMumQuest::InitListener(hv::TileAnimation* anim)
{
    // The three placeholders take the animation, marker type and value that the animation reports.
    m_markers.Follow(anim, boost::bind(&FeedMumQuest::AnimationListenerCallback, this, boost::placeholders::_1,
                                      boost::placeholders::_2, boost::placeholders::_3));
}

void FeedMumQuest::DestroyListener()
{
    m_markers.Release();
}

// The animation argument is unused; only the marker type and value reach the player.
void FeedMumQuest::AnimationListenerCallback(hv::TileAnimation*, uint32_t type, uint32_t value)
{
    m_markers.Play(type, value);
}

void FeedMumQuest::OnUpdate(uint32_t dt)
{
    AdventureQuest::OnUpdate(dt);
    // Runs after the base update on every tick, whether or not an animation is followed.
    m_markers.Update();
}

// ---- start

void FeedMumQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
    // kIntroDone is set by a queued item just before the last intro line, so leaving while the
    // earlier lines play brings the whole intro back on the next start.
    if (!Bits().Has(kIntroDone)) {
        AdventureCharacter* mum = GetAgentFromScene<AdventureCharacter>(hv::HashString("MumBear"));
        // Every Seq call between this lock pair only queues a step; the lines run later, in order.
        PushInputLock(true);
        SeqTamsraVO(m_VOs.intro1, mum, true);
        SeqMumBearVO(m_SFX.mumSad, true);
        SeqTamsraVO(m_VOs.intro2, mum, true);
        SeqMumBearVO(m_SFX.mumHungry, true);
        SeqSfx(m_SFX.mumTumGrowl, false, true);
        SeqTamsraVO(m_VOs.intro3, mum, true);
        SeqMumBearVO(m_SFX.mumProtest, true);
        SeqTamsraVO(m_VOs.intro4, mum, true);
        SeqHintTutorial();
        SeqPrediction("MumBear", nullptr);
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kIntroDone, true));
        SeqTamsraVO(m_VOs.introLast, mum, true);
        PopInputLock();
    }
    // Each item sits in the satchel from its from bit until its until bit; the satchel is refilled
    // from the bits on each start.
    struct Carried {
        Bit from, until;
        char const* item;
    };
    Carried const carried[] = {{kFrogDone, kFrogOnStick, "Frog"},
                               {kStickTaken, kStickOnVines, "Stick"},
                               {kVinesTaken, kFishCaught, "Vines"},
                               {kFishCaught, kFishGiven, "Fish"}};
    // The first match wins, so at most one item is restored. Example: kStickTaken set and
    // kStickOnVines unset gives back the Stick; kVinesTaken set and kFishCaught unset gives back
    // the Vines.
    for (Carried const& c : carried) {
        if (Bits().Has(c.from) && !Bits().Has(c.until)) {
            ManuallyAddItemToInventory(c.item, kFeedItems, -1);
            break;
        }
    }
    // A start after the fish was given goes straight to the ending.
    if (Bits().Has(kFishGiven))
        PlayEndSequence();
}

// ---- taps

void FeedMumQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    uint32_t const name = character.GetName();
    // Held touches, and touches while any sequence runs, are dropped in most branches before base
    // handling.
    bool const stop = held || IsAnySequencerBusy();

    if (name == hv::HashString("MumBear")) {
        if (stop)
            return;
        PushInputLock(true);
        if (!Bits().Has(kFishCaught)) {
            SeqTamsraVO(m_VOs.mumBeforeFish, &character, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
        } else {
            SeqTamsraVO(m_VOs.mumAfterFish, &character, true);
            SeqMumBearVO(m_SFX.mumPants, true);
        }
        PopInputLock();
    } else if (name == hv::HashString("Salmon") || name == hv::HashString("Stream")) {
        if (stop)
            return;
        if (!Bits().Has(kSalmonDone)) {
            if (AdventureCharacter* salmon = GetAgentFromScene<AdventureCharacter>(hv::HashString("Salmon")))
                salmon->GoWalkTo(kWalkAnywhere);
        } else if (!Bits().Has(kVinesTaken)) {
            SeqNarratorVO(m_VOs.hintVines, true);
        } else if (!Bits().Has(kFishCaught)) {
            SeqNarratorVO(m_VOs.hintFish, true);
        } else {
            SeqPrediction("Stream", FeedAnim(GetAgentFromScene<AdventureCharacter>(hv::HashString("Stream"))));
        }
    } else if (name == hv::HashString("Vines")) {
        if (!Bits().Has(kSalmonDone)) {
            if (stop)
                return;
            SeqNotYetLine(*this);
        } else if (!Bits().Has(kVinesNoticed)) {
            if (stop)
                return;
            // Set at once, not queued, so the next tap falls through to the pond hint.
            Bits().Set(kVinesNoticed);
            SeqTamsraVO(m_VOs.vinesNoticed, nullptr, true);
        } else if (!Bits().Has(kStickTaken)) {
            if (stop)
                return;
            SeqNarratorVO(m_VOs.hintPond, true);
        } else if (Bits().Has(kVinesDown) && !Bits().Has(kVinesTaken)) {
            if (stop)
                return;
            character.GoWalkTo(hv::HashString("Vines"));
        }
    } else if (name == hv::HashString("Stick")) {
        if (stop)
            return;
        AdventureInteractable* lily = GetAgentFromScene<AdventureInteractable>(hv::HashString("LilyPadFact"));
        // A tap inside the lily pad's rig extents goes to TouchFactObject and skips base handling.
        if (lily != nullptr && lily->IsWithinLogicalRigExtents(point)) {
            TouchFactObject(21);
            return;
        }
        // The Stick's stages in order: not yet noticed, walk to FoundStick, hint until the frog is
        // on it, walk to PickUpStick, then hint.
        if (!Bits().Has(kVinesNoticed))
            SeqNotYetLine(*this);
        else if (!Bits().Has(kStickFound))
            character.GoWalkTo(hv::HashString("FoundStick"));
        else if (!Bits().Has(kFrogOnStick))
            OnPressedHintButton();
        else if (!Bits().Has(kStickTaken))
            character.GoWalkTo(hv::HashString("PickUpStick"));
        else
            OnPressedHintButton();
    } else if (name == hv::HashString("Frog")) {
        if (stop)
            return;
        if (!Bits().Has(kStickFound))
            SeqNotYetLine(*this);
        else
            character.GoWalkTo(kWalkAnywhere);
    } else if (name == hv::HashString("LeaveZone")) {
        // The zone cannot be left while the mother waits.
        return;
    }
    // Only touches that no branch returned from reach base handling, including names this quest
    // does not know.
    AdventureQuest::OnTouch(character, point, held);
}

// ---- arrivals

void FeedMumQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    uint32_t const name = character.GetName();
    AdventureQuestManager* manager = GetParent();
    // Checked so that a fish reaching the mother after completion does not replay the ending.
    bool const complete = manager != nullptr && manager->IsQuestComplete(GetID());
    if (name == hv::HashString("Salmon")) {
        // The pending bit tells OnReturnedFromMinigame which diagram came back.
        Bits().Set(kSalmonDiagram);
        SeqPTT(hv::HashString("Salmon"), 30, 22);
    } else if (name == hv::HashString("MumBear")) {
        // The id is the walk target passed to GoWalkTo; "Fish" comes from dropping the fish on the
        // mother.
        if (id == hv::HashString("Fish") && !complete) {
            EraseItem("Fish");
            PlayEndSequence();
        }
    } else if (name == hv::HashString("Frog")) {
        PushInputLock(true);
        character.PickUp(true);
        // Hiding the frog is queued, so it happens in order with the satchel step rather than at
        // once.
        SeqFunction(boost::bind(&AdventureQuest::DisableAgentFromScene, static_cast<AdventureQuest*>(this),
                                hv::HashString("Frog")));
        SeqAddItemToInventoryWithoutGotIt("Frog", kFeedItems, 0);
        PopInputLock();
    } else if (name == hv::HashString("Stick")) {
        if (id == hv::HashString("FoundStick")) {
            // Setting kPondReached too keeps the pond trigger box from playing its line after the
            // stick is found.
            Bits().Set(kStickFound);
            Bits().Set(kPondReached);
            SeqTamsraVO(m_VOs.stickFound, nullptr, true);
        } else if (id == hv::HashString("PickUpStick")) {
            PushInputLock(true);
            Bits().Set(kStickTaken);
            character.PickUp(true);
            // Unlike the frog, the stick is hidden and added at once, not queued.
            EnableAgentFromScene(hv::HashString("Stick"), false);
            ManuallyAddItemToInventory("Stick", kFeedItems, -1);
            PopInputLock();
        }
    } else if (name == hv::HashString("Vines")) {
        PushInputLock(true);
        // Set before the item is added, so OnItemAddedToInventory's Vines branch, which needs the
        // bit unset, does not play vinesTaken a second time.
        Bits().Set(kVinesTaken);
        character.PickUp(true);
        DisableAgentFromScene(hv::HashString("Vines"));
        SeqAddItemToInventoryWithoutGotIt("Vines", kFeedItems, 0);
        // The creek appears so the vines can be dropped on it, which only plays a narrator line.
        EnableAgentFromScene(hv::HashString("Creek"), true);
        SeqTamsraVO(m_VOs.vinesTaken, nullptr, true);
        PopInputLock();
    }
    AdventureQuest::OnReachedCharacter(character, id);
}

// ---- drops

void FeedMumQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    // Drops during a scene transition are ignored.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    std::string const what = item.GetName();
    uint32_t const on = character.GetName();
    AdventureQuestManager* manager = GetParent();
    bool const complete = manager != nullptr && manager->IsQuestComplete(GetID());

    // Guarded by kFrogOnStick, which a queued item sets only after the leap and the prediction.
    if (what == "Frog" && on == hv::HashString("Stick") && !Bits().Has(kFrogOnStick)) {
        PlayItemCA();
        PushInputLock(true);
        SeqHideSatchel();
        // The frog leaves the satchel at once while the leap still waits in the queue.
        EraseItem("Frog");
        hv::TileAnimation* stick = character.GetTileAnimation();
        if (stick != nullptr) {
            SeqLoopAnim(*stick, false);
            SeqAnim(*stick, "Frog_Leap_Vanish", false);
        }
        // The cast picks the EnableAgentFromScene overload taking a hash and a flag, so
        // boost::bind can take its address.
        SeqFunction(boost::bind(static_cast<bool (AdventureQuest::*)(uint32_t, bool)>(
                                    &AdventureQuest::EnableAgentFromScene),
                                static_cast<AdventureQuest*>(this), hv::HashString("Tadpoles"), true));
        SeqPrediction("Frog", FeedAnim(GetAgentFromScene<AdventureInteractable>(hv::HashString("Tadpoles"))));
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kFrogOnStick, true));
        if (stick != nullptr) {
            SeqLoopAnim(*stick, false);
            SeqAnim(*stick, "Prediction", false);
        }
        PopInputLock();
    } else if (what == "Stick" && on == hv::HashString("Vines")) {
        PlayItemCA();
        // The stick leaves the satchel here, and OnStart restores it only while kStickOnVines is
        // unset, so this runs once per stick.
        Bits().Set(kStickOnVines);
        SeqNarratorVO(m_VOs.hintRubVines, true);
        EraseItem("Stick");
    } else if (what == "Vines" && on == hv::HashString("Creek")) {
        // Not taken: the vines go back to the satchel.
        SeqNarratorVO(m_VOs.vinesOnCreek, true);
    } else if (what == "Vines" && (on == hv::HashString("Salmon") || on == hv::HashString("Stream")) &&
               !Bits().Has(kFishCaught)) {
        Fish(character);
    } else if (what == "Fish" && on == hv::HashString("MumBear") && !complete) {
        PlayItemCA();
        // The walk to the mother carries the id "Fish", and arriving makes OnReachedCharacter
        // erase the fish and play the ending.
        character.GoWalkTo(hv::HashString("Fish"));
    }
}

void FeedMumQuest::Fish(AdventureCharacter& water)
{
    // The vines go at once; the heroine walks, turns and animates now, and the sequencer then
    // waits before the splash.
    PlayItemCA();
    EraseItem("Vines");
    PushInputLock(false);
    if (AdventureWalker* heroine = GetTamsra()) {
        hv::Vector3 const at = heroine->GetPosition();
        // Without the salmon's WalkTo0 point in its Salmon_Idle sequence, the heroine stays where
        // she stands.
        hv::Vector2 stand(at.x, at.y);
        AdventureInteractable* salmon = GetAgentFromScene<AdventureInteractable>(hv::HashString("Salmon"));
        hv::TileAnimation* anim = FeedAnim(salmon);
        uint32_t const walkTo = hv::HashString("WalkTo0");
        uint32_t const idle = hv::HashString("Salmon_Idle");
        if (anim != nullptr && anim->HasPoint(walkTo, 0, idle)) {
            hv::Vector3 const p = anim->GetPoint(walkTo, 0, idle);
            stand = hv::Vector2(p.x, p.y);
        }
        heroine->WalkTo(stand, false);
        hv::Vector3 const face = water.GetPosition();
        heroine->FaceTo(hv::Vector2(face.x, face.y));
        heroine->PlaySpecialAnimation("TamsraOther", hv::HashString("ShootFish"));
    }
    SeqDelay(1100);
    SeqSfx(m_SFX.streamSplash, true, true);
    SeqDelay(500);
    // Set at once, before the queued splash and delays run, so taps and drops during the catch
    // already see the fish as caught.
    Bits().Set(kFishCaught);
    SeqDisableAgentFromScene(hv::HashString("Salmon"));
    // Unlike the other items, the fish is added with the got-it step.
    SeqAddItemToInventory("Fish", kFeedItems, 0);
    PopInputLock();
}

// ---- pickups and returns

void FeedMumQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    std::string const what = item.GetName();
    // Only before the frog diagram is won; OnStart restores the Frog only after kFrogDone, so a
    // restore never starts the diagram again.
    if (what == "Frog" && !Bits().Has(kFrogDone)) {
        // The diagram leaves the adventure: no unlock follows.
        PushInputLock(true);
        // The pending bit lets OnReturnedFromMinigame match the diagram's return.
        Bits().Set(kFrogDiagram);
        SeqFunction(boost::bind(&AdventureQuest::DisableAgentFromScene, static_cast<AdventureQuest*>(this),
                                hv::HashString("Frog")));
        SeqPTT(hv::HashString(what), 27, 21);
    } else if (what == "Vines" && !Bits().Has(kVinesTaken)) {
        Bits().Set(kVinesTaken);
        SeqSfx(m_SFX.bushRustling, false, true);
        SeqTamsraVO(m_VOs.vinesTaken, nullptr, true);
    }
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
}

void FeedMumQuest::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object,
                                          uint32_t extra, bool)
{
    // Returns from other minigames pass straight to the base.
    if (game == eMiniGameDiagrams) {
        if (nameHash == hv::HashString("Frog") && Bits().Has(kFrogDiagram)) {
            // The pending bit is cleared on failure too; for the salmon, a new tap walks it back
            // and reopens the diagram.
            Bits().Clear(kFrogDiagram);
            if (success) {
                Bits().Set(kFrogDone);
                SeqTamsraVO(m_VOs.frogDone, nullptr, true);
            }
        } else if (nameHash == hv::HashString("Salmon") && Bits().Has(kSalmonDiagram)) {
            Bits().Clear(kSalmonDiagram);
            if (success) {
                Bits().Set(kSalmonDone);
                SeqTamsraVO(m_VOs.salmonDone, nullptr, true);
            }
        }
    }
    // True is passed for clearRecord whatever the caller gave.
    AdventureQuest::OnReturnedFromMinigame(nameHash, game, success, object, extra, true);
}

// ---- the vines

void FeedMumQuest::OnInteractableRubbed(AdventureCharacter& character)
{
    // Rubs on anything else, or on the vines before the stick is on them, get base handling.
    if (!Bits().Has(kStickOnVines) || character.GetName() != hv::HashString("Vines")) {
        AdventureQuest::OnInteractableRubbed(character);
        return;
    }
    // Set at once; each animation plays only if the vines' animation has that sequence, and the
    // rustle plays only with the fall.
    Bits().Set(kVinesDown);
    PushInputLock(true);
    if (hv::TileAnimation* anim = character.GetTileAnimation()) {
        if (anim->HasSequence(hv::HashString("Vine_Rub"))) {
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "Vine_Rub", false);
        }
        if (anim->HasSequence(hv::HashString("Vine_Falling"))) {
            SeqSfx(m_SFX.bushRustling, true, true);
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "Vine_Falling", false);
        }
    }
    PopInputLock();
}

void FeedMumQuest::OnInteractableRubFail(AdventureCharacter& character)
{
    if (character.GetName() != hv::HashString("Vines")) {
        AdventureQuest::OnInteractableRubFail(character);
        return;
    }
    // A failed rub while a sequence runs gives no hint.
    if (IsAnySequencerBusy())
        return;
    // With the stick in the satchel the hint is to put it on the vines; once it is on them, to
    // rub; once they are down, nothing plays.
    if (Bits().Has(kStickTaken) && !Bits().Has(kStickOnVines) && !Bits().Has(kVinesDown))
        SeqNarratorVO(m_VOs.hintStickOnVines, true);
    else if (Bits().Has(kStickOnVines) && !Bits().Has(kVinesDown))
        SeqNarratorVO(m_VOs.hintRubVines, true);
}

void FeedMumQuest::OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const&)
{
    SensorBox* box = hv::dynamic_downcast<SensorBox>(&other);
    // Only the pond trigger box counts; other collisions are ignored.
    if (box == nullptr || box->GetName() != hv::HashString("pondTriggerBox"))
        return;
    // Plays once, only after the vines are noticed and before the pond is reached or the stick is
    // found.
    if (!Bits().Has(kVinesNoticed) || Bits().Has(kPondReached) || Bits().Has(kStickFound))
        return;
    Bits().Set(kPondReached);
    if (AdventureScene* scene = GetScene())
        scene->SetWalkTarget(nullptr, kWalkAnywhere);
    SeqTamsraVO(m_VOs.pondReached, nullptr, true);
}

// ---- hints

void FeedMumQuest::OnPressedHintButton()
{
    if (IsAnySequencerBusy())
        return;
    struct Hint {
        Bit bit;
        std::string const* line;
    };
    // The line comes from the first bit still unset. Example: kSalmonDone and kVinesNoticed set,
    // kPondReached unset gives hintPond; kPondReached and kStickFound share that line. With every
    // bit set no hint plays.
    Hint const hints[] = {
        {kSalmonDone, &m_VOs.hintSalmon},        {kVinesNoticed, &m_VOs.hintVines},
        {kPondReached, &m_VOs.hintPond},         {kStickFound, &m_VOs.hintPond},
        {kFrogDone, &m_VOs.hintFrogDiagram},     {kFrogOnStick, &m_VOs.hintFrogOnStick},
        {kStickTaken, &m_VOs.hintPickStick},     {kStickOnVines, &m_VOs.hintStickOnVines},
        {kVinesDown, &m_VOs.hintRubVines},       {kVinesTaken, &m_VOs.hintTakeVines},
        {kFishCaught, &m_VOs.hintFish},          {kFishGiven, &m_VOs.hintGiveFish},
    };
    for (Hint const& h : hints) {
        if (!Bits().Has(h.bit)) {
            SeqNarratorVO(*h.line, true);
            return;
        }
    }
}

// ---- area entry

void FeedMumQuest::OnTransitionToArena(int arena)
{
    // Each arena entry reattaches the marker player to the Stick's animation, or releases it when
    // the arena has no Stick.
    AdventureInteractable* stick = GetAgentFromScene<AdventureInteractable>(hv::HashString("Stick"));
    hv::TileAnimation* anim = FeedAnim(stick);
    if (anim != nullptr) {
        InitListener(anim);
        uint32_t const available = hv::HashString("Stick_Available");
        // With the frog on the stick and the stick not taken, the stick holds frame 0 of
        // Stick_Available, keeping its current flips.
        if (Bits().Has(kFrogOnStick) && !Bits().Has(kStickTaken) && anim->HasSequence(available))
            anim->Hold(available, 0, anim->GetHFlip(), anim->GetVFlip());
    } else {
        DestroyListener();
    }
    AdventureQuest::OnTransitionToArena(arena);
}

// ---- the end

uint32_t FeedMumQuest::EndFadeMs(hv::TileAnimation const* mother)
{
    // The fade lasts as long as the mother's walk: frames times 1000 divided by fps, capped at
    // kLongestFadeMs. Example: 36 frames at 12 fps gives 3000 ms. A missing animation, data or
    // walk sequence, or a rate of zero or below, gives kFallbackFadeMs.
    hv::TileAnimData const* data = mother != nullptr ? mother->GetTileAnimData() : nullptr;
    uint32_t const walk = hv::HashString("Mum_Walk");
    int32_t const fps = mother != nullptr ? mother->GetFramesPerSecond().ToInt() : 0;
    if (data == nullptr || !data->HasSequence(walk) || fps <= 0) {
        hv::AutomationPrintf("FeedMumQuest: the mother's walk has no length; the end fade takes %u ms\n",
                             static_cast<unsigned>(kFallbackFadeMs));
        return kFallbackFadeMs;
    }
    uint64_t const frames = data->GetSequenceFrameCount(data->GetSequenceIndexByName(walk));
    // 64-bit math keeps frames times 1000 from overflowing before the division.
    uint64_t const ms = frames * 1000u / static_cast<uint64_t>(fps);
    return ms > kLongestFadeMs ? kLongestFadeMs : static_cast<uint32_t>(ms);
}

void FeedMumQuest::PlayEndSequence()
{
    AdventureInteractable* mum = GetAgentFromScene<AdventureInteractable>(hv::HashString("MumBear"));
    // The animation may be null; the walk is then skipped and the fade takes kFallbackFadeMs.
    hv::TileAnimation* anim = FeedAnim(mum);
    PushInputLock(true);
    SeqMumBearVO(m_SFX.mumEats, true);
    SeqTamsraVO(m_VOs.end1, mum, true);
    SeqMumBearVO(m_SFX.mumYeah, true);
    SeqTamsraVO(m_VOs.end2, mum, true);
    SeqMumBearVO(m_SFX.mumSplit, true);
    if (anim != nullptr)
        SeqAnim(*anim, "Mum_Walk", true);
    // EndFadeMs runs now, when the ending is queued, not when the fade starts.
    SeqFade(false, EndFadeMs(anim));
    if (AdventureWalker* heroine = GetTamsra()) {
        Transition* entry = GetAgentFromScene<Transition>(hv::HashString("Tamsra_0"));
        // The heroine is moved between the two fades to the Tamsra_0 transition, or left where she
        // is if there is none; the position is read now.
        hv::Vector3 const at = entry != nullptr ? entry->GetPosition() : heroine->GetPosition();
        SeqFunction(boost::bind(&PlaceFeedMumHeroine, heroine, at));
    }
    SeqFunction(boost::bind(static_cast<bool (AdventureQuest::*)(uint32_t, bool)>(
                                &AdventureQuest::EnableAgentFromScene),
                            static_cast<AdventureQuest*>(this), hv::HashString("MumBear"), false));
    SeqFade(true, 1000);
    SeqDelay(1500);
    SeqEndQuest(true, true);
    PopInputLock();
    // Queued after SeqEndQuest, so the next quest starts only after this one has been ended.
    SeqStartQuest(eQuestGetThatKitBack, true);
}

} // namespace game
