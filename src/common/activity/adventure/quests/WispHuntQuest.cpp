/*
 * Runs the wisp-hunt quest in three stages, tracked by quest bits. Touching the witch sends the
 * heroine to her, and reaching her sets kWispsCalled and queues the call-up. Reaching the bear
 * afterwards queues a step that sets kHuntOn. While kHuntOn holds, each rub of an uncollected
 * quest wisp sets that wisp's bit, and the counter HUD is updated from those bits. At twenty wisps
 * the quest ends and the next quest starts. Free functions at the end let other code read the bits
 * through the quest manager without holding the quest.
 */
#include "src/common/activity/adventure/quests/WispHuntQuest.h"

#include <vector>

#include <boost/shared_ptr.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/WispHuntState.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/Level2Quest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/shared/KestraneNumberToVO.h"
#include "src/common/activity/shared/MiddleInflectionVOStrategy.h"

namespace game {

namespace {

uint32_t const kHuntMumBear = hv::HashString("MumBear");
uint32_t const kHuntWitch = hv::HashString("Witch");
uint32_t const kHuntTree = hv::HashString("Quest2Tree");

// Null for any character that is not a Wisp, so callers test the result before using it.
Wisp* AsWisp(AdventureCharacter& character) { return hv::dynamic_downcast<Wisp>(&character); }

} // namespace

WispHuntSFX::WispHuntSFX()
    : wispsAppear(WispSfx::AppearingSfx),
      bearAlarmed("SFX_BearAlarmed"),
      reluctantBear("SFX_ReluctantBear"),
      bearAgrees("SFX_BearAgrees"),
      wispRub(WispSfx::VanishingSfx),
      bearRoar("SFX_BearRoar"),
      smugBear("SFX_SmugBear")
{
}

WispHuntSFX::~WispHuntSFX() = default;

WispAppearSeqItem::WispAppearSeqItem(Wisp& wisp) : hvfw::SequencerItem(0), m_Wisp(&wisp) {}

// The wisp is held through a watch, so it can be gone by the time the sequencer reaches this step.
void WispAppearSeqItem::Initialize()
{
    Wisp* wisp = m_Wisp.Get();
    if (wisp == nullptr) {
        hv::AutomationPrintf("WispAppearSeqItem: the wisp has gone with its area; the step is skipped\n");
        m_bStarted = 0;
        return;
    }
    wisp->SetState(Wisp::kAppearing);
}

bool WispAppearSeqItem::Update(uint32_t)
{
    Wisp* wisp = m_Wisp.Get();
    if (wisp == nullptr) {
        hv::AutomationPrintf("WispAppearSeqItem: the wisp went with its area while the step waited; the step ends\n");
        return false;
    }
    // True keeps the step running: it lasts from kAppearing until the wisp is back in kIdle.
    return wisp->GetState() != Wisp::kIdle;
}

// Both rub-failure counters start at zero, so the first failed rub of each kind gives a hint.
WispHuntQuest::WispHuntQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(24, id, manager), m_VOs(), m_SFX(), m_WispSequencer(), m_iHuntRubFailures(0),
      m_iEarlyRubFailures(0)
{
}

WispHuntQuest::~WispHuntQuest() = default;

// ---- the wisps

WispHuntQuest::Bit WispHuntQuest::WispBit(int k)
{
    // Stays None when FamilyMember rejects k. For example, k = 3 gives kWisp3Collected.
    Bit bit = Bit::None();
    FamilyMember(kWisp0Collected, k, kWisps, "WispHuntQuest wisp", bit);
    return bit;
}

void WispHuntQuest::SetWispCollected(int k)
{
    Bit const bit = WispBit(k);
    if (bit != Bit::None())
        Bits().Set(bit);
}

bool WispHuntQuest::GetWispCollected(int k) const
{
    // Checked before WispBit so that out-of-range queries return false without its diagnostic.
    if (k < 0 || k >= kWisps)
        return false;
    Bit const bit = WispBit(k);
    return bit != Bit::None() && Bits().Has(bit);
}

int WispHuntQuest::GetNumWispsCollected() const
{
    int n = 0;
    for (int k = 0; k < kWisps; ++k)
        if (GetWispCollected(k))
            ++n;
    return n;
}

// More than 19 of the twenty wisps means all of them.
bool WispHuntQuest::HasAllWisps() const { return GetNumWispsCollected() > 19; }

void WispHuntQuest::SeqWispsAppear()
{
    // Emptied first, so calling this again does not stack a second appear step.
    m_WispSequencer.Empty();
    // Looks up PathWisp0, PathWisp1 and so on, stopping at the first number with no wisp in the
    // scene. Only wisp 0 gets a sequencer step that waits for its appearance to finish. The others
    // appear at once.
    for (int i = 0;; ++i) {
        Wisp* wisp = GetAgentFromScene<Wisp>(NumberedHash("PathWisp", i));
        if (wisp == nullptr)
            break;
        if (i == 0)
            m_WispSequencer.AppendItem(new WispAppearSeqItem(*wisp));
        else
            wisp->MakeAppear();
    }
}

void WispHuntQuest::SetCounterToCollected()
{
    if (AdventureScene* scene = GetScene())
        if (CounterHUD* counter = scene->GetWispCounter())
            counter->SetCount(GetNumWispsCollected());
}

// ---- life

void WispHuntQuest::OnStart(bool fresh)
{
    if (fresh) {
        // The lock brackets the queued opening so that touches cannot start other scenes in
        // between.
        PushInputLock(true);
        SeqWispsAppear();
        SeqSfx(m_SFX.bearAlarmed, true, true);
        MumBear* bear = GetAgentFromScene<MumBear>(kHuntMumBear);
        hv::TileAnimation* anim = bear != nullptr ? bear->GetTileAnimation() : nullptr;
        // Without the bear's animation, only her four animation steps are skipped. The voice lines
        // still queue.
        if (anim != nullptr) {
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "Mum_Hackles_Defence", false);
            SeqAnim(*anim, "Mum_Idle", true);
            SeqLoopAnim(*anim, true);
        } else {
            hv::AutomationPrintf("WispHuntQuest: no MumBear for the opening; her alarm is skipped\n");
        }
        SeqTamsraVO(m_VOs.openingHeroine1, nullptr, true);
        SeqMumBearVO(m_SFX.reluctantBear, true);
        SeqTamsraVO(m_VOs.openingHeroine2, nullptr, true);
        SeqMumBearVO(m_SFX.bearAgrees, true);
        SeqHintTutorial();
        PopInputLock();
    }
    // Runs on every start, fresh or not, so a resumed hunt shows the saved count.
    if (Bits().Has(kHuntOn))
        SetCounterToCollected();
    AdventureQuest::OnStart(fresh);
}

void WispHuntQuest::OnUpdate(uint32_t dt)
{
    // The wisp sequencer is only ticked before the witch scene. After kWispsCalled, any pending
    // appear step is left alone.
    if (!Bits().Has(kWispsCalled))
        m_WispSequencer.Update(dt);
    AdventureQuest::OnUpdate(dt);
}

void WispHuntQuest::OnExit(bool completed, bool popup)
{
    if (completed)
        if (AdventureScene* scene = GetScene())
            scene->CloseWispCounter();
    AdventureQuest::OnExit(completed, popup);
}

void WispHuntQuest::OnTransitionToArena(int arena)
{
    // Drops any pending appear step before the arena changes.
    m_WispSequencer.Empty();
    AdventureQuest::OnTransitionToArena(arena);
}

void WispHuntQuest::Save() { AdventureQuest::Save(); }
void WispHuntQuest::Load() { AdventureQuest::Load(); }

void WispHuntQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

// ---- touches and scenes

void WispHuntQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    uint32_t const name = character.GetName();
    // A held touch or a busy sequencer blocks the bear, witch and tree reactions, but the base
    // class is still called.
    bool const busy = held || IsAnySequencerBusy();
    if (name == kHuntMumBear) {
        if (busy)
            return;
        // Between the witch scene and the bear's agreement, touching the bear walks the heroine to
        // her, which leads to the bear scene in OnReachedCharacter. Before and after that stage,
        // touching her only plays a chat.
        if (!Bits().Has(kWispsCalled) || Bits().Has(kHuntOn)) {
            PushInputLock(true);
            SeqTamsraVO(m_VOs.touchBear, &character, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
            PopInputLock();
        } else {
            character.GoWalkTo(kWalkAnywhere);
        }
    } else if (name == kHuntWitch) {
        if (busy)
            return;
        // Before the call-up, touching the witch walks the heroine to her. Afterwards it gives the
        // stage hint.
        if (!Bits().Has(kWispsCalled))
            character.GoWalkTo(kWalkAnywhere);
        else
            OnPressedHintButton();
    } else if (name == kHuntTree) {
        if (busy)
            return;
        SeqNotYetLine(*this);
    }
    AdventureQuest::OnTouch(character, point, held);
}

void WispHuntQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    uint32_t const name = character.GetName();
    // kWispsCalled is set at once, before the queued lines play, so reaching the witch again does
    // not replay the scene.
    if (name == kHuntWitch && !Bits().Has(kWispsCalled)) {
        PushInputLock(true);
        Bits().Set(kWispsCalled);
        SeqTamsraVO(m_VOs.witchHeroine1, &character, true);
        // The call to LoadQuest1Wisps is queued on the global sequencer rather than made at once.
        // Without the zone-2 base quest, only a diagnostic is printed and the lines still play.
        if (Level2Quest* base = QuestAs<Level2Quest>(GetParent(), eQuestLevel2))
            GetGlobalSeq().AppendItem(
                new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<Level2Quest, &Level2Quest::LoadQuest1Wisps>, base));
        else
            hv::AutomationPrintf("WispHuntQuest: no zone-2 base quest to call the wisps up\n");
        SeqSfx(m_SFX.wispsAppear, true, true);
        SeqWitchVO(m_VOs.witch1, true);
        SeqWitchVO(m_VOs.witch2, true);
        SeqTamsraVO(m_VOs.witchHeroine2, &character, true);
        SeqWitchVO(m_VOs.witch3, true);
        PopInputLock();
    } else if (name == kHuntMumBear && Bits().Has(kWispsCalled) && !Bits().Has(kHuntOn)) {
        PushInputLock(true);
        SeqTamsraVO(m_VOs.bearHeroine1, &character, true);
        SeqMumBearVO(m_SFX.bearRoar, true);
        SeqTamsraVO(m_VOs.bearHeroine2, &character, true);
        SeqMumBearVO(m_SFX.smugBear, true);
        // kHuntOn is set by a queued step rather than at once.
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kHuntOn, true));
        SeqNarratorVO(m_VOs.hintDuringHunt, true);
        PopInputLock();
    }
    AdventureQuest::OnReachedCharacter(character, id);
}

void WispHuntQuest::OnRelease(AdventureCharacter& character, hv::Vector2 const& point)
{
    Wisp* wisp = AsWisp(character);
    // A release on an uncollected quest wisp returns early and never reaches the base class.
    if (wisp != nullptr && wisp->IsForQuest() && !GetWispCollected(static_cast<int32_t>(wisp->GetIndex())))
        return;
    AdventureQuest::OnRelease(character, point);
}

// ---- rubs

void WispHuntQuest::OnInteractableRubbed(AdventureCharacter& character)
{
    Wisp* wisp = AsWisp(character);
    int const k = wisp != nullptr ? static_cast<int32_t>(wisp->GetIndex()) : -1;
    // A rub counts only for a quest wisp, while the hunt is on, with an index from 0 to 19 that is
    // not yet collected. Repeat rubs and rubs before the bear agrees change nothing here.
    if (wisp != nullptr && wisp->IsForQuest() && Bits().Has(kHuntOn) && k >= 0 && k < kWisps && !GetWispCollected(k)) {
        SetWispCollected(k);
        wisp->MakeVanish();
        AdventureScene* scene = GetScene();
        CounterHUD* counter = scene != nullptr ? scene->GetWispCounter() : nullptr;
        if (counter != nullptr)
            counter->SetCount(GetNumWispsCollected());
        // For example, with 19 wisps collected, rubbing the last one sets the count to 20. The
        // counter is then hidden, the last line is queued, the hunt ends and the ring quest
        // starts.
        if (HasAllWisps()) {
            if (counter != nullptr)
                counter->Hide();
            // The last line goes to the global quest when there is one, so it is queued there
            // rather than on this quest, which is ending.
            if (AdventureQuest* base = GetGlobalQuest())
                base->SeqTamsraVO(m_VOs.lastWisp, nullptr, true);
            else
                SeqTamsraVO(m_VOs.lastWisp, nullptr, true);
            if (AdventureQuestManager* manager = GetParent()) {
                manager->EndQuest(eQuestWispHunt, true, true);
                manager->StartQuest(eQuestFindTheRing, true);
            }
        }
    }
    AdventureQuest::OnInteractableRubbed(character);
}

void WispHuntQuest::OnInteractableRubFail(AdventureCharacter& character)
{
    if (AsWisp(character) == nullptr)
        return;
    // Failures before and during the hunt are counted separately.
    int& failures = Bits().Has(kHuntOn) ? m_iHuntRubFailures : m_iEarlyRubFailures;
    // A hint plays on the 1st, 6th, 11th failure and so on: the counter reads 0, 5, 10 before it
    // is incremented.
    if (failures == 0 || failures % 5 == 0)
        OnPressedHintButton();
    ++failures;
}

void WispHuntQuest::OnPressedHintButton()
{
    // A hint is dropped, not queued, while any sequencer is busy.
    if (IsAnySequencerBusy())
        return;
    if (!Bits().Has(kWispsCalled))
        SeqNarratorVO(m_VOs.hintBeforeWitch, true);
    else if (!Bits().Has(kHuntOn))
        SeqNarratorVO(m_VOs.hintBeforeBear, true);
    else
        SeqNarratorVO(m_VOs.hintDuringHunt, true);
}

// ---- the counter

bool WispHuntQuest::HandleWispInput(CounterHUD& counter)
{
    if (IsAnySequencerBusy())
        return false;
    hv::Screen* screen = hv::ScreenManager::Get();
    // Only the first touch is read, and only while it is pressed.
    if (screen == nullptr || screen->m_TouchStates.empty() || screen->m_TouchStates.front().m_bPressed == 0)
        return false;
    hv::Vector2 const at = screen->m_TouchStates.front().m_vCurrent;
    hv::Rectangle const bounds = counter.GetBounds();
    // The counter's bounds include their edges.
    if (at.x < bounds.left || at.x > bounds.right || at.y < bounds.top || at.y > bounds.bottom)
        return false;
    // Uses the count the HUD shows, not the quest bits. For example, a count of 17 gives 3: the
    // lead line, the clip for 3, then the tail line.
    int const missing = kWisps - counter.GetCount();
    KestraneNumberToVO const numbers(boost::shared_ptr<KestraneNumberToVO::VOStrategy>(new MiddleInflectionVOStrategy()));
    PushInputLock(true);
    SeqNarratorVO(m_VOs.counterLead, false);
    std::string const number = numbers.GetVO(missing);
    // With no clip for the number, the lead and tail lines still play around a diagnostic.
    if (!number.empty())
        SeqNarratorVO(number, false);
    else
        hv::AutomationPrintf("WispHuntQuest: no clip says %d\n", missing);
    // When exactly one wisp is missing, a different closing clip replaces counterTail.
    SeqNarratorVO(missing == 1 ? std::string("KVNA0248b") : m_VOs.counterTail, false);
    PopInputLock();
    return true;
}

void OfferWispCounterPress(AdventureQuest* quest, AdventureScene& scene, bool& consumed)
{
    // consumed is written only when the quest is a WispHuntQuest and the scene has a wisp counter.
    // Otherwise the caller's value is kept.
    if (WispHuntQuest* hunt = dynamic_cast<WispHuntQuest*>(quest))
        if (CounterHUD* counter = scene.GetWispCounter())
            consumed = hunt->HandleWispInput(*counter);
}

bool IsWispHuntOn(AdventureQuestManager const& quests)
{
    // Needs the quest in progress as well as kHuntOn.
    return quests.IsQuestInProgress(eQuestWispHunt) && QuestBitsView<WispHuntQuest>(quests).Has(WispHuntQuest::kHuntOn);
}

// The wisps read a hunt that may not be there (a table without it) without a word.
bool AreHuntWispsCalled(AdventureQuestManager const& quests)
{
    // Needs only that the quest exists in the manager, not that it is in progress.
    return quests.GetAdventureQuest(eQuestWispHunt) != nullptr &&
           QuestBitsView<WispHuntQuest>(quests).Has(WispHuntQuest::kWispsCalled);
}

bool IsHuntWispCollected(AdventureQuestManager const& quests, int k)
{
    // Rejects k before calling WispBit, so out-of-range queries print no diagnostic.
    if (k < 0 || k >= WispHuntQuest::kWisps || quests.GetAdventureQuest(eQuestWispHunt) == nullptr)
        return false;
    return QuestBitsView<WispHuntQuest>(quests).Has(WispHuntQuest::WispBit(k));
}

} // namespace game
