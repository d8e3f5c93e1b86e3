// The script builders of the quests: each appends steps to the zone's one script, the
// base quest's (GetGlobalSeq), or inserts them after a given step.
#include <string>
#include <vector>

#include <boost/function.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/core/Watch.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/ExitReason.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/ConditionallySequenceSeqItem.h"
#include "framework/sequencer/FaderSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/SetTileAnimLoopSeqItem.h"
#include "framework/sequencer/SetTileAnimVisibleSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/PopUpSeqItem.h"
#include "src/common/activity/adventure/SayLipFlappedVOSeqItem.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"

// The call-through steps the quests queue, made once here.
template class hvfw::ClassFuncSeqItemWithParam<hvfw::ExitReason::eExitReason>;
template class hvfw::ClassFuncSeqItemWithParam<hv::StreamingSound*>;
template class hvfw::ClassFuncSeqItemWithParam<bool>;
template void hvfw::ClassFuncWithParam<game::GameSceneManager, hvfw::ExitReason::eExitReason,
                                       &game::GameSceneManager::DoneScene>(void*, hvfw::ExitReason::eExitReason);
template void hvfw::ClassFuncWithParam<game::AbstractAdventureInventory, bool,
                                       &game::AbstractAdventureInventory::HighlightJournal>(void*, bool);
template void hvfw::ClassFunc<game::AbstractAdventureInventory, &game::AbstractAdventureInventory::PlayJournalSparkle>(
    void*);
template void hvfw::ClassFuncWithParam<game::AdventureQuest, hv::StreamingSound*,
                                       &game::AdventureQuest::StartLoopingStreamingSound>(void*, hv::StreamingSound*);
template void hvfw::ClassFuncWithParam<game::AdventureQuest, hv::StreamingSound*,
                                       &game::AdventureQuest::StopLoopingStreamingSound>(void*, hv::StreamingSound*);

namespace game {

namespace {

// Passed as the sound category by BuilderVoiceStep, while kBuilderSfxCategory is BuilderSfxStep's;
// both pass kBuilderScriptPriority as the priority.
uint32_t const kBuilderVoiceCategory = 1;
uint32_t const kBuilderSfxCategory = 10;
uint32_t const kBuilderScriptPriority = 100;

// Read when a builder runs, not when its step does.
bool BuilderDisableMostVOs()
{
    // Without a settings object the lines are never disabled. The value is read as each builder
    // runs, so changing the setting does not remove or restore steps that are already queued.
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue("Disable Most VOs");
}

hvfw::SequencerItem* BuilderVoiceStep(std::string const& vo)
{
    // The fourth argument is the slot BuilderSfxStep fills with noWait, so voice steps always pass
    // false here.
    return new hvfw::PlayStreamingSoundSeqItem(vo.c_str(), kBuilderVoiceCategory, 0, false, kBuilderScriptPriority);
}

hvfw::SequencerItem* BuilderSfxStep(std::string const& sfx, bool noWait)
{
    return new hvfw::PlayStreamingSoundSeqItem(sfx.c_str(), kBuilderSfxCategory, 0, noWait, kBuilderScriptPriority);
}

// The heroine says the line with a moving mouth.
hvfw::SequencerItem* BuilderTamsraSpeechStep(std::string const& vo)
{
    // The heroine is fetched when the builder runs, not when the script reaches the step.
    return new SayLipFlappedVOSeqItem(AdventureQuest::GetTamsra(), vo);
}

// Where a character stands when the step starts, not when the builder runs; nowhere once
// it has gone with its area (an area change while the script waits).
boost::function<bool(hv::Vector3&)> BuilderFacePositionOf(AdventureCharacter* character, uint32_t quest)
{
    // The closure holds a Watch, not a raw pointer, so the lambda can tell whether the character
    // still exists when it is finally called.
    hv::Watch<AdventureCharacter> const watched(character);
    return [watched, quest](hv::Vector3& at) {
        AdventureCharacter const* now = watched.Get();
        if (now == nullptr) {
            hv::AutomationPrintf("AdventureQuest %u: the character to face has gone with its area; she does not turn\n",
                                 static_cast<unsigned>(quest));
            // Returning false means there is no position to face, and `at` is left untouched.
            return false;
        }
        at = static_cast<hv::Entity const*>(now)->GetPosition();
        return true;
    };
}

// What the lines of an animation step call it: the quest, the builder, the sequence.
std::string BuilderStepLabel(uint32_t quest, char const* builder, std::string const& sequence = std::string())
{
    // For quest 5, builder "SeqAnim" and sequence "Idle", the label is: AdventureQuest 5 SeqAnim
    // "Idle". Without a sequence, the quoted part is left off.
    std::string label = "AdventureQuest " + std::to_string(quest) + " " + builder;
    if (!sequence.empty())
        label += " \"" + sequence + "\"";
    return label;
}

// The quest-complete line of each quest id; the zones' base quests have none.
char const* const kBuilderQuestCompleteLines[AdventureQuestManager::kQuestCount] = {
    "",          "KVNA0894b", "KVNAVS0080c", "KVNA0912b", "",          "KVNA0248c", "KVNA0248d",
    "KVNA0248e", "",          "KVNA0936c",   "KVNA0942b", "KVNA0248e", "",          "KVNA0949c",
    "KVNA0953b", "KVNA0953c", "",            "KVNA0503b", "KVNA0971b", "KVNA0971c",
};

} // namespace

// ---------------------------------------------------------------------------------
// Voice and sound

void AdventureQuest::SeqTamsraVO(std::string const& vo, AdventureCharacter* faceTo, bool lock)
{
    // The script is fetched once and is the zone's base quest's, so these steps queue behind any
    // the zone's other quests have appended.
    hvfw::Sequencer& script = GetGlobalSeq();
    // The push and pop bracket the appended steps, as ScopeInputLock does. With lock false, they
    // run without that bracket.
    if (lock)
        PushInputLock(true);
    // With a null faceTo no turning step is added. Otherwise the target's position is looked up
    // only when the step starts.
    if (faceTo != nullptr)
        script.AppendItem(new DelayedFaceToSeqItem(GetTamsra(), BuilderFacePositionOf(faceTo, GetID())));
    // With "Disable Most VOs" on, only the turning step and the lock pair can still be appended.
    if (!BuilderDisableMostVOs())
        script.AppendItem(BuilderTamsraSpeechStep(vo));
    if (lock)
        PopInputLock();
}

// Each step is inserted after the one before it through `it`, which keeps the order push, turn,
// speech, pop. When nothing is inserted (no lock, no faceTo, lines disabled), `after` comes back
// unchanged.
AdventureQuest::iterator AdventureQuest::InsertSeqTamsraVO(iterator after, std::string const& vo,
                                                           AdventureCharacter* faceTo, bool lock)
{
    hvfw::Sequencer& script = GetGlobalSeq();
    iterator it = after;
    if (lock)
        it = InsertPushInputLockSeq(it, true);
    if (faceTo != nullptr)
        it = script.InsertAfter(it, new DelayedFaceToSeqItem(GetTamsra(), BuilderFacePositionOf(faceTo, GetID())));
    if (!BuilderDisableMostVOs())
        it = script.InsertAfter(it, BuilderTamsraSpeechStep(vo));
    if (lock)
        it = InsertPopInputLockSeq(it);
    return it;
}

// The two flags are tested on their own: the placement sound comes first, then a random pickup
// line, each with its own lock. With neither flag set, nothing is appended.
void AdventureQuest::SeqPlacementSFX()
{
    if (m_bPlayPlacementOnItemPickup != 0)
        SeqSfx("SFX_Placement", false, true);
    if (m_bPlayVOOnItemPickup != 0)
        SeqTamsraVO(TamsraVOs::GetRandomItemPickupVO(), nullptr, true);
}

// Same two checks as SeqPlacementSFX, chained through `it` so the pickup line lands after the
// placement sound.
AdventureQuest::iterator AdventureQuest::InsertSeqPlacementSFX(iterator after)
{
    iterator it = after;
    if (m_bPlayPlacementOnItemPickup != 0)
        it = InsertSeqSfx(it, "SFX_Placement", false, true);
    if (m_bPlayVOOnItemPickup != 0)
        it = InsertSeqTamsraVO(it, TamsraVOs::GetRandomItemPickupVO(), nullptr, true);
    return it;
}

void AdventureQuest::SeqVO(std::string const& vo)
{
    // A disabled line appends nothing at all; there is no silent placeholder step.
    if (!BuilderDisableMostVOs())
        GetGlobalSeq().AppendItem(BuilderVoiceStep(vo));
}

AdventureQuest::iterator AdventureQuest::InsertSeqVO(iterator after, std::string const& vo)
{
    // Returning `after` lets callers that chain Insert forms keep inserting at the same place.
    if (BuilderDisableMostVOs())
        return after;
    return GetGlobalSeq().InsertAfter(after, BuilderVoiceStep(vo));
}

void AdventureQuest::SeqNarratorVO(std::string const& vo, bool lock)
{
    // The narrator's line may add nothing when lines are disabled, but the lock pair is still
    // taken.
    if (lock)
        PushInputLock(true);
    SeqVO(vo);
    if (lock)
        PopInputLock();
}

AdventureQuest::iterator AdventureQuest::InsertSeqNarratorVO(iterator after, std::string const& vo, bool lock)
{
    iterator it = after;
    if (lock)
        it = InsertPushInputLockSeq(it, true);
    it = InsertSeqVO(it, vo);
    if (lock)
        it = InsertPopInputLockSeq(it);
    return it;
}

void AdventureQuest::SeqWitchVO(std::string const& vo, bool lock)
{
    if (lock)
        PushInputLock(true);
    if (!BuilderDisableMostVOs()) {
        // The witch is looked up at build time. A witch that has gone by the time the step runs is
        // not checked for here.
        hv::Character* witch = GetWitch();
        if (witch != nullptr) {
            GetGlobalSeq().AppendItem(new WitchLipFlappedVOSeqItem(vo, witch, true));
        } else {
            // Her line still tells the story without her.
            hv::AutomationPrintf("AdventureQuest %u: no Witch in the scene for %s\n", static_cast<unsigned>(GetID()),
                                 vo.c_str());
            // A plain voice step replaces the lip-flapped one, so the line still plays, only
            // without a mouth to move.
            GetGlobalSeq().AppendItem(BuilderVoiceStep(vo));
        }
    }
    if (lock)
        PopInputLock();
}

void AdventureQuest::SeqSfx(std::string const& sfx, bool noWait, bool lock)
{
    if (lock)
        PushInputLock(true);
    // Sound effects are silenced by "Disable Most VOs" too, not only spoken lines.
    if (!BuilderDisableMostVOs())
        GetGlobalSeq().AppendItem(BuilderSfxStep(sfx, noWait));
    if (lock)
        PopInputLock();
}

AdventureQuest::iterator AdventureQuest::InsertSeqSfx(iterator after, std::string const& sfx, bool noWait, bool lock)
{
    iterator it = after;
    if (lock)
        it = InsertPushInputLockSeq(it, true);
    if (!BuilderDisableMostVOs())
        it = GetGlobalSeq().InsertAfter(it, BuilderSfxStep(sfx, noWait));
    if (lock)
        it = InsertPopInputLockSeq(it);
    return it;
}

void AdventureQuest::SeqLoopStreamingSound(hv::StreamingSound& sound, bool start)
{
    // The start or stop call is chosen now. The step later calls it on this quest with &sound, so
    // the sound must still exist when the script reaches it.
    hvfw::ClassFuncSeqItemWithParam<hv::StreamingSound*>::Function const fn =
        start ? &hvfw::ClassFuncWithParam<AdventureQuest, hv::StreamingSound*, &AdventureQuest::StartLoopingStreamingSound>
              : &hvfw::ClassFuncWithParam<AdventureQuest, hv::StreamingSound*, &AdventureQuest::StopLoopingStreamingSound>;
    GetGlobalSeq().AppendItem(new hvfw::ClassFuncSeqItemWithParam<hv::StreamingSound*>(fn, this, &sound));
}

void AdventureQuest::SeqAnimWhileListeningForSFX(std::vector<std::string> const& sfx, hv::TileAnimation& anim,
                                                 std::string const& sequence)
{
    // The label lets the step's lines name the quest and the animation sequence.
    auto* step = new PlayAnimSequenceWithSoundCallbacksSeqItem(sfx, &anim, hv::HashString(sequence), 0, 0);
    step->SetLabel(BuilderStepLabel(GetID(), "SeqAnimWhileListeningForSFX", sequence));
    GetGlobalSeq().AppendItem(step);
}

void AdventureQuest::SequenceJournalSparkle()
{
    // The sparkle sound is appended even when there is no satchel, and it does not go through the
    // "Disable Most VOs" check. Since noWait is true, the script moves straight on to the sparkle.
    GetGlobalSeq().AppendItem(BuilderSfxStep("SFX_InventorySparkle", true));
    AbstractAdventureInventory* satchel = GetInventory();
    if (satchel == nullptr) {
        hv::AutomationPrintf("AdventureQuest %u: no satchel to sparkle\n", static_cast<unsigned>(GetID()));
        return;
    }
    // The satchel pointer is captured now, at build time, not looked up again when the step runs.
    GetGlobalSeq().AppendItem(new hvfw::ClassFuncSeqItem(
        &hvfw::ClassFunc<AbstractAdventureInventory, &AbstractAdventureInventory::PlayJournalSparkle>, satchel));
}

// ---------------------------------------------------------------------------------
// Animation and timing

void AdventureQuest::SeqAnim(hv::TileAnimation& anim, std::string const& sequence, bool noWait)
{
    // The sequence name is hashed at build time; the step keeps only the hash and the animation
    // pointer.
    auto* step = new hvfw::PlayAnimSequenceSeqItem(&anim, hv::HashString(sequence), 0, noWait);
    step->SetLabel(BuilderStepLabel(GetID(), "SeqAnim", sequence));
    GetGlobalSeq().AppendItem(step);
}

void AdventureQuest::SeqWaitAnim(hv::TileAnimation& anim)
{
    // Waits on whatever the animation is playing when the step is reached.
    auto* step = new hvfw::WaitOnAnimSeqItem(&anim);
    step->SetLabel(BuilderStepLabel(GetID(), "SeqWaitAnim"));
    GetGlobalSeq().AppendItem(step);
}

void AdventureQuest::SeqLoopAnim(hv::TileAnimation& anim, bool loop)
{
    // Only sets the loop flag, so the script moves on without waiting for the animation.
    auto* step = new hvfw::SetTileAnimLoopSeqItem(&anim, loop);
    step->SetLabel(BuilderStepLabel(GetID(), "SeqLoopAnim"));
    GetGlobalSeq().AppendItem(step);
}

void AdventureQuest::SeqVisible(hv::TileAnimation& anim, bool visible)
{
    // Shows or hides the animation when the step is reached, not at build time.
    auto* step = new hvfw::SetTileAnimVisibleSeqItem(&anim, visible);
    step->SetLabel(BuilderStepLabel(GetID(), "SeqVisible"));
    GetGlobalSeq().AppendItem(step);
}

void AdventureQuest::SeqDelay(uint32_t ms)
{
    // The delay is measured from the moment the script reaches this step.
    GetGlobalSeq().AppendItem(new hvfw::WaitSeqItem(ms));
}

void AdventureQuest::SeqFade(bool fadeIn, uint32_t ms)
{
    // The step takes a 16-bit duration.
    GetGlobalSeq().AppendItem(new hvfw::FaderSeqItem(static_cast<uint16_t>(ms), fadeIn));
}

void AdventureQuest::SeqFunction(boost::function<void()> fn)
{
    // The function is copied into the step and runs only when the script reaches it.
    GetGlobalSeq().AppendItem(new hvfw::FunctionSeqItem(fn, 0));
}

void AdventureQuest::TellAgentGone(uint32_t quest, char const* what)
{
    // Printed by steps built through AgentCallStep when their watched agent is gone. `what` must
    // be a literal, since only the pointer is kept.
    hv::AutomationPrintf("AdventureQuest %u: %s has gone with its area; the step is skipped\n",
                         static_cast<unsigned>(quest), what);
}

void AdventureQuest::SeqTamsraStop()
{
    // Ends any walk where she stands, when reached.
    class TamsraStopSeqItem : public hvfw::SequencerItem {
    public:
        // The quest pointer is kept, and the heroine is looked up only in Initialize, when the
        // step starts.
        explicit TamsraStopSeqItem(AdventureQuest* quest) : m_pQuest(quest) {}
        void Initialize() override
        {
            // GetTamsra answers for the scene that is current at step time. Without one, the step
            // does nothing.
            AdventureWalker* tamsra = m_pQuest->GetTamsra();
            if (tamsra == nullptr)
                return;
            hv::Vector3 const at = static_cast<hv::Entity const*>(tamsra)->GetPosition();
            // Walking to the spot she already stands on replaces any walk in progress, so she
            // stops where she is.
            tamsra->WalkTo(hv::Vector2(at.x, at.y), false);
        }

    private:
        AdventureQuest* m_pQuest;
    };
    GetGlobalSeq().AppendItem(new TamsraStopSeqItem(this));
}

void AdventureQuest::SeqAwardBadge(GameBadge::eGameBadge badge, uint32_t itemId)
{
    // The badge is awarded only when the script reaches this step.
    GetGlobalSeq().AppendItem(new AwardBadgeSeqItem(badge, itemId));
}

// ---------------------------------------------------------------------------------
// Flow

void AdventureQuest::SeqStartQuest(AdventureQuestIDs id, bool fresh)
{
    // The manager is fetched now. The quest `id` is started only when the script reaches the step,
    // after every step queued before it.
    GetGlobalSeq().AppendItem(new StartQuestSeqItem(GetParent(), id, fresh));
}

void AdventureQuest::SeqEndQuest(bool completed, bool popup)
{
    // Ends this quest (GetID), not the zone's base quest, even though the step sits on the base
    // quest's script.
    GetGlobalSeq().AppendItem(new EndQuestSeqItem(GetParent(), GetID(), completed, popup));
}

void AdventureQuest::SeqMiniGame(uint32_t nameHash, MiniGameID game, uint32_t object, uint32_t extra)
{
    // The scene is captured at build time. Callers with no diagram object pass kNoDiagramObject as
    // `object`.
    GetGlobalSeq().AppendItem(new TransitionToMiniGameSeqItem(GetScene(), nameHash, game, object, extra));
}

void AdventureQuest::SeqPTT(uint32_t nameHash, uint32_t object, uint32_t diagram)
{
    // The journal diagram id is passed in the launch's extra slot.
    SeqMiniGame(nameHash, eMiniGameDiagrams, object, diagram);
}

void AdventureQuest::SeqTransitionToArena(uint32_t arena, uint32_t entry)
{
    // The lock pair brackets the transition step so it cannot be interrupted by input.
    PushInputLock(true);
    GetGlobalSeq().AppendItem(new TransitionToArenaSeqItem(this, arena, entry));
    PopInputLock();
}

void AdventureQuest::SeqQuestCompletePopUp()
{
    PushInputLock(true);
    // Not a line "Disable Most VOs" silences; the base quests' empty one ends at once.
    char const* const line = GetID() < AdventureQuestManager::kQuestCount ? kBuilderQuestCompleteLines[GetID()] : "";
    GetGlobalSeq().AppendItem(BuilderVoiceStep(line));
    // Without a scene no popup is queued, but the voice step above is still appended.
    if (AdventureScene* scene = GetScene())
        GetGlobalSeq().AppendItem(new PopUpSeqItem(scene->GetHUDAnimationEngine(), 0));
    PopInputLock();
}

// ---------------------------------------------------------------------------------
// Items

void AdventureQuest::SeqAddItemToInventory(std::string const& name, std::string const& animData, uint32_t tag)
{
    // The satchel is fetched at build time; the item is added when the step runs.
    GetGlobalSeq().AppendItem(new AddItemToInventorySeqItem(GetInventory(), name, animData, tag));
}

void AdventureQuest::SeqAddItemToInventoryWithoutGotIt(std::string const& name, std::string const& animData,
                                                       uint32_t tag)
{
    // This runs when the script reaches it, just before the add step, so the item added right
    // after comes without the pickup line.
    GetGlobalSeq().AppendItem(new hvfw::FunctionSeqItem([this] { PlayVOOnItemPickup(false); }, 0));
    SeqAddItemToInventory(name, animData, tag);
}

void AdventureQuest::SeqRemoveItemFromInventory(AdventureInventoryItem& item)
{
    GetGlobalSeq().AppendItem(new RemoveItemFromInventorySeqItem(GetInventory(), item));
}

void AdventureQuest::SeqRemoveItemFromInventory(std::string const& name)
{
    // The name is looked up at build time. With no satchel there, nothing is appended.
    AbstractAdventureInventory* satchel = GetInventory();
    if (satchel == nullptr)
        return;
    unsigned short const slot = satchel->FindByName(name);
    // A slot at or past the list size means no item has that name, so nothing is appended.
    if (slot >= satchel->GetListSize())
        return;
    // An entry that is not an AdventureInventoryItem is skipped without a diagnostic.
    if (AdventureInventoryItem* item = dynamic_cast<AdventureInventoryItem*>(satchel->at(slot)))
        SeqRemoveItemFromInventory(*item);
}

void AdventureQuest::SeqShowInventory()
{
    struct functor {
        static bool IsInventoryOpen(AbstractAdventureInventory const& satchel)
        {
            uint32_t const state = satchel.GetState();
            // Open means visible or already on its way to visible, so a satchel that is
            // mid-opening is not shown a second time.
            return state == AbstractAdventureInventory::kVisible || state == AbstractAdventureInventory::kHiddenToVisible;
        }
    };
    AbstractAdventureInventory* satchel = GetInventory();
    // The lock pair is taken even when there is no satchel and no step is appended.
    PushInputLock(true);
    if (satchel != nullptr) {
        // Asked when the step starts: the satchel may have changed by then.
        GetGlobalSeq().AppendItem(new hvfw::ConditionallySequenceSeqItem(
            [satchel] { return functor::IsInventoryOpen(*satchel); }, nullptr,
            new ShowInventorySeqItem(AbstractAdventureInventory::kVisible, satchel), 0));
    }
    PopInputLock();
}

// ---------------------------------------------------------------------------------
// Fixed lines

void AdventureQuest::SeqHintTutorial() { SeqNarratorVO("KVNAVS0067b", true); }

void AdventureQuest::SeqDefaultRubFail()
{
    // The default answer to a failed rub is added only while no script holds a step, so it never
    // queues behind a scripted scene.
    if (!IsAnySequencerBusy())
        SeqNarratorVO("KVNAVS0003", true);
}

void AdventureQuest::SeqDefaultMultiTapFail()
{
    // Same rule as SeqDefaultRubFail, for a failed multi-tap.
    if (!IsAnySequencerBusy())
        SeqNarratorVO("KVNAVS0002", true);
}

} // namespace game
