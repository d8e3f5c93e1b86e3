// The labelled-diagram round's side toward the child: picking tails up, dragging and
// dropping them, the Hint button, the object's introduction and the demonstration.
#include <algorithm>
#include <cstdint>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ActivityScene.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "src/common/activity/minigames/a4/A4QuestionManager.h"
#include "src/common/activity/minigames/a4/A4SceneOps.h"
#include "src/common/activity/shared/GameActivityScene.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Names the hotspot rectangle that both tails and slots are tested by when a tail is dropped.
constexpr uint32_t kA4Hotspot = hv::HashString("Hotspot0");
// Squared distances are taken in raw 16.16 units; a coordinate difference is clamped
// well beyond any screen so the square cannot overflow.
constexpr int64_t kA4FarRaw = int64_t(20000) << 16;
// A demonstration drop counts as placed within 75 units of its place; the value is compared
// squared, in the same raw scale as A4DistanceSquared.
constexpr int64_t kA4DemoReach = int64_t(75) << 16;
// The starting best distance: a slot whose place is farther than 10000 units from the stylus is
// never chosen, even when it overlaps.
constexpr int64_t kA4NoPlace = int64_t(10000) << 16;

int64_t A4DistanceSquared(hv::Vector2 a, hv::Vector3 const& b)
{
    // Example: a at (10,0) and b at (13,4) give raw differences of -3 and -4 shifted by 16, so the
    // result is 25 shifted by 32. The clamp keeps each square below 2^61, so the sum fits in 64
    // bits.
    int64_t const dx = std::min(std::max(int64_t(a.x.GetRaw()) - b.x.GetRaw(), -kA4FarRaw), kA4FarRaw);
    int64_t const dy = std::min(std::max(int64_t(a.y.GetRaw()) - b.y.GetRaw(), -kA4FarRaw), kA4FarRaw);
    return dx * dx + dy * dy;
}

// Touching edges overlap.
bool A4Overlap(hv::Rectangle const& a, hv::Rectangle const& b)
{
    // The test is inclusive on every edge, so two rectangles sharing only a border still count as
    // overlapping.
    return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

hv::Vector2 A4Position(hv::TileAnimation const* animation)
{
    return animation->GetPosition().xy();
}

template <class T, void (T::*M)()>
hvfw::ClassFuncSeqItem* A4Call(T* object)
{
    // The item calls the given member on object when the sequencer reaches it; A4SceneCall does
    // the same for a one-argument member of the scene.
    return new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<T, M>, object);
}

template <class P, void (A4SceneOps::*M)(P)>
hvfw::SequencerItem* A4SceneCall(A4SceneOps* scene, P value)
{
    return new hvfw::ClassFuncSeqItemWithParam<P>(&hvfw::ClassFuncWithParam<A4SceneOps, P, M>, scene, value);
}

} // namespace

// --- Drag and drop ------------------------------------------------------------------

void A4QuestionManager::StylusDown(hv::Vector2 p)
{
    A4SceneOps* scene = m_pScene;
    // During the demonstration only the demo tail can be grabbed, and only until StopHTP has run;
    // the object's own tails are ignored.
    if (GetState() == ePlayHint) {
        hv::TileAnimation* demo = scene->GetHTPTail();
        if (!m_bHTPStopped && demo->HitTest(p)) {
            m_bHTPTailDragging = true;
            m_dragStart = A4Position(demo);
            m_dragOffset = m_dragStart - p;
            if (!m_htpGrabSound.IsPlaying())
                m_htpGrabSound.Play();
        }
        return;
    }
    // Every tail is tested. When several unplaced tails lie under the stylus, the highest-numbered
    // one ends up dragged, because each hit cancels the previous hit's clip.
    m_draggedTail = A4Tails::eNoTail;
    for (uint32_t k = 0; k < scene->GetTailCount(); ++k) {
        A4Tails::A4TailNumber const tail = static_cast<A4Tails::A4TailNumber>(k);
        hv::TileAnimation* t = scene->GetTailAnimation(k);
        if (m_placedTails.count(tail) != 0 || !t->HitTest(p))
            continue;
        m_draggedTail = tail;
        m_dragStart = A4Position(t);
        m_dragOffset = m_dragStart - p;
        // Picking a tail cuts the pending feedback short and says the tail's name, unless the
        // introduction is still queued, in which case the name is not added over it.
        m_Sequencer.TerminateItemID(kFeedbackStepId, true);
        if (m_Sequencer.HasSeqID(kIntroStepId) == 0)
            SeqClip(scene->GetTailVo(tail), kFeedbackStepId);
    }
    if (m_draggedTail == A4Tails::eNoTail) {
        if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance) {
            hv::StreamingSound click(m_sfx.m_defaultClickSfx, true);
            sounds->Play(&click, eEffectCategory, true);
        }
    }
}

void A4QuestionManager::StylusHeld(hv::Vector2 p)
{
    // Drags are ignored while the instruction state is running.
    if (GetState() == eInstruction)
        return;
    if (GetState() == ePlayHint && m_bHTPTailDragging) {
        // The grab offset keeps the grabbed point under the stylus. A tail at (100,50) picked at
        // (104,53) has an offset of (-4,-3), so with the stylus at (200,80) the tail is drawn at
        // (196,77).
        m_pScene->SetHTPTailPosition(p + m_dragOffset);
        return;
    }
    if (m_draggedTail != A4Tails::eNoTail)
        m_pScene->MoveTail(m_draggedTail, p + m_dragOffset, true);
}

void A4QuestionManager::StylusUp(hv::Vector2 p)
{
    A4SceneOps* scene = m_pScene;
    if (GetState() == eInstruction)
        return;
    if (GetState() == ePlayHint) {
        if (!m_bHTPTailDragging)
            return;
        m_bHTPTailDragging = false;
        // Placing the demo tail sets the flag that PlayHTP's queue waits on; a miss sends the tail
        // back to where it was grabbed.
        if (A4DistanceSquared(p, scene->GetHTPPlace()) < kA4DemoReach * kA4DemoReach) {
            m_bHTPTailPlaced = true;
        } else {
            SeqStreamingSound(m_sfx.m_snapbackSfx, true, eVoiceCategory);
            scene->SetHTPTailPosition(m_dragStart);
        }
        return;
    }
    if (m_draggedTail == A4Tails::eNoTail)
        return;

    m_droppedTail = m_draggedTail;
    // Among slots whose hotspot overlaps the tail's hotspot, the winner is the one whose place
    // lies nearest the stylus point, not the tail. The comparison is strict, so on a tie the lower
    // index wins.
    int64_t best = kA4NoPlace * kA4NoPlace;
    uint32_t bestPlace = A4Tails::eNoTail;
    hv::Rectangle const tailRect =
        scene->GetTailAnimation(m_draggedTail)->GetRect(kA4Hotspot, -1, hv::TileAnimation::CurrentSequence);
    for (uint32_t k = 0; k < scene->GetTailCount(); ++k) {
        hv::Rectangle const slotRect =
            scene->GetSlotAnimation(k)->GetRect(kA4Hotspot, -1, hv::TileAnimation::CurrentSequence);
        if (!A4Overlap(tailRect, slotRect))
            continue;
        int64_t const d = A4DistanceSquared(p, scene->GetTailPlace(static_cast<A4Tails::A4TailNumber>(k)));
        if (d < best) {
            best = d;
            bestPlace = k;
        }
    }
    // Dropping away from every slot is not an answer: the tail snaps back, the state is unchanged
    // and nothing is counted as wrong.
    if (bestPlace == A4Tails::eNoTail) {
        SeqStreamingSound(m_sfx.m_snapbackSfx, true, eVoiceCategory);
        scene->MoveTail(m_draggedTail, m_dragStart, false);
        m_draggedTail = A4Tails::eNoTail;
        return;
    }
    // Slot k sits at tail k's place, so the drop is correct only when the nearest overlapping slot
    // is the dragged tail's own.
    m_bAnswerCorrect = bestPlace == m_droppedTail;
    SetState(eProcessAnswer);
}

void A4QuestionManager::PutBackDraggedTail()
{
    // When no tail is dragged, only the field is reset and the scene is not touched.
    if (m_draggedTail != A4Tails::eNoTail)
        m_pScene->MoveTail(m_draggedTail, m_dragStart, false);
    m_draggedTail = A4Tails::eNoTail;
}

void A4QuestionManager::PressedPause()
{
    PutBackDraggedTail();
}

void A4QuestionManager::PressedMenu()
{
    PutBackDraggedTail();
}

// --- Hints, the introduction and the demonstration ------------------------------------

void A4QuestionManager::PressedHint()
{
    // Hint presses count only while waiting for an answer. Clips still queued are dropped so they
    // do not play over the hint.
    if (GetState() != eWaitForAnswer)
        return;
    if (!m_Sequencer.IsEmpty())
        m_Sequencer.Empty();
    SetState(ePlayHint);
}

void A4QuestionManager::PlayHint()
{
    A4SceneOps* scene = m_pScene;
    // When every tail is already placed, entering the hint state ends the round instead of giving
    // a hint.
    if (m_placedTails.size() == scene->GetTailCount()) {
        SeqState(eRoundComplete);
        return;
    }
    // On the first visit the demonstration plays, then it is torn down, then the introduction and
    // the first question follow.
    if (m_bPlayHTP) {
        PlayHTP();
        SeqFunction(A4Call<A4QuestionManager, &A4QuestionManager::StopHTP>(this));
        PlayQuestion();
        SeqState(eSetupQuestion);
        return;
    }
    PutBackDraggedTail();
    // Presses cycle through hint, hint, demonstration: the count goes from 0 to 1 and from 1 to 2
    // with clips, and when it is already 2 the demonstration plays and the count returns to 0.
    if (m_hintCount > 1) {
        m_hintCount = 0;
        // The record is written; the demonstration plays without the hint's sound.
        GameQuestionManager::PlayHint();
        m_Sequencer.Empty();
        PlayHTP();
        SeqFunction(A4Call<A4QuestionManager, &A4QuestionManager::StopHTP>(this));
        SeqState(eWaitForAnswer);
        return;
    }
    ++m_hintCount;
    GameQuestionManager::PlayHint();
    bool const pictures = scene->GetSlotType() == 1;
    SeqClip(pictures ? m_dialogue.m_hintImages1 : m_dialogue.m_hintLabels1);
    // First the labels are highlighted for one second, then the slots for one second, with a clip
    // before and after.
    m_Sequencer.AppendItem(A4SceneCall<bool, &A4SceneOps::HighlightAllLabels>(scene, true));
    SeqWait(1000);
    m_Sequencer.AppendItem(A4SceneCall<bool, &A4SceneOps::HighlightAllLabels>(scene, false));
    m_Sequencer.AppendItem(A4SceneCall<bool, &A4SceneOps::HighlightAllSlots>(scene, true));
    SeqWait(1000);
    m_Sequencer.AppendItem(A4SceneCall<bool, &A4SceneOps::HighlightAllSlots>(scene, false));
    SeqClip(pictures ? m_dialogue.m_hintImages2 : m_dialogue.m_hintLabels2);
    SeqState(eWaitForAnswer);
}

void A4QuestionManager::PlayQuestion()
{
    A4SceneOps* scene = m_pScene;
    std::string const name = scene->GetObjectVo();
    // The category picks which clips frame the object's name: 26 has a single clip, 27 and 34 put
    // the name between two clips, 32 has its own pair for the water cycle at level 2, and 0 and 14
    // use the general pair. Any other category gets no introduction. Every clip is tagged
    // kIntroStepId so that StylusDown will not speak tail names over it.
    switch (static_cast<uint32_t>(scene->GetObjectCategory())) {
    case 26:
        SeqClip(m_dialogue.m_introHorse, kIntroStepId);
        break;
    case 27:
        SeqClip(m_dialogue.m_introLifeCycle, kIntroStepId);
        SeqClip(name, kIntroStepId);
        SeqClip(m_dialogue.m_introLifeCycleEnd, kIntroStepId);
        break;
    case 34:
        SeqClip(m_dialogue.m_introCycle, kIntroStepId);
        SeqClip(name, kIntroStepId);
        SeqClip(m_dialogue.m_introCycleEnd, kIntroStepId);
        break;
    case 32:
        if (scene->GetObject() == PTTObjects::eWaterCycle && scene->GetObjectLevel() == 2) {
            SeqClip(m_dialogue.m_introWaterCycle, kIntroStepId);
            SeqClip(name, kIntroStepId);
            break;
        }
        SeqClip(m_dialogue.m_introObject, kIntroStepId);
        SeqClip(name, kIntroStepId);
        break;
    case 0:
    case 14:
        SeqClip(m_dialogue.m_introObject, kIntroStepId);
        SeqClip(name, kIntroStepId);
        break;
    default:
        break;
    }
}

void A4QuestionManager::PlayHTP()
{
    A4SceneOps* scene = m_pScene;
    m_bHTPStopped = false;
    m_bHTPTailPlaced = false;
    // Input stays locked for the whole demonstration except while the child drags the demo tail.
    // All eTailCount tails and slots are hidden, not only this object's.
    scene->GetActivityScene().LockInput();
    hv::TileAnimation* htp = scene->GetHTP();
    // The demo tail starts at the "Tail1_Hud" point of the demonstration's current sequence.
    hv::Vector3 const hud = htp->GetPoint(hv::HashString("Tail1_Hud"), -1, hv::TileAnimation::CurrentSequence);
    hv::Vector3 const place = scene->GetHTPPlace();
    htp->SetVisible(true);
    scene->GetHTPTail()->SetPosition(hud.xy());
    scene->GetHTPTail()->SetVisible(true);
    scene->GetHTPSlot()->SetPosition(place.xy());
    scene->GetHTPSlot()->SetVisible(true);
    scene->GetObjectAnimation()->SetVisible(false);
    for (uint32_t k = 0; k < A4Tails::eTailCount; ++k) {
        scene->GetTailAnimation(k)->SetVisible(false);
        scene->GetSlotAnimation(k)->SetVisible(false);
    }
    scene->GetActivityScene().ShowTrainingOverlay(true);

    SeqClip(m_dialogue.m_htpIntro);
    SeqHold(scene->GetHTPTail(), hv::HashString("Highlight"), 0);
    SeqClip(m_dialogue.m_htpShowTail);
    SeqWait(500);
    SeqHold(scene->GetHTPTail(), hv::HashString("Idle"), 0);
    SeqClip(m_dialogue.m_htpYourTurn);
    SeqFunction(A4Call<hvfw::ActivityScene, &hvfw::ActivityScene::UnlockInput>(&scene->GetActivityScene()));
    // The queue stops here until StylusUp reports that the demo tail was placed.
    SeqRetBoolFunction(new hvfw::ClassCheckBoolFuncSeqItem(
        &hvfw::ClassReturnFunc<A4QuestionManager, &A4QuestionManager::GetUserInputTailPlaced>, this, true));
    SeqFunction(A4Call<hvfw::ActivityScene, &hvfw::ActivityScene::LockInput>(&scene->GetActivityScene()));
    m_Sequencer.AppendItem(A4SceneCall<bool, &A4SceneOps::SetHTPSlotVisible>(scene, false));
    // The demo tail is snapped exactly onto its place, even when it was dropped anywhere within
    // the 75-unit reach.
    m_Sequencer.AppendItem(A4SceneCall<hv::Vector2, &A4SceneOps::SetHTPTailPosition>(scene, place.xy()));
    SeqStreamingSound(m_sfx.m_correctAnswerSfx, false, eEffectCategory);
    SeqStreamingSound(m_sfx.m_sparkleSfx, true, eEffectCategory);
    m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<hv::Vector2>(
        &hvfw::ClassFuncWithParam<A4QuestionManager, hv::Vector2, &A4QuestionManager::PlaySparkle>, this, place.xy()));
    SeqClip(m_dialogue.m_htpWellDone);
    SeqWait(500);
    SeqClip(m_dialogue.m_htpEnd);
    SeqFunction(A4Call<hvfw::ActivityScene, &hvfw::ActivityScene::UnlockInput>(&scene->GetActivityScene()));
}

void A4QuestionManager::StopHTP()
{
    A4SceneOps* scene = m_pScene;
    m_draggedTail = A4Tails::eNoTail;
    scene->GetHTP()->SetVisible(false);
    scene->GetHTPTail()->SetVisible(false);
    scene->GetHTPSlot()->SetVisible(false);
    for (uint32_t k = 0; k < A4Tails::eTailCount; ++k)
        scene->GetTailAnimation(k)->SetVisible(false);
    if (GameSaveGame::s_pSaveGame != nullptr)
        GameSaveGame::s_pSaveGame->GetData().Set(GameSaveData::kA4ShowHowToPlay, 0);
    m_bPlayHTP = false;
    scene->GetActivityScene().ShowTrainingOverlay(false);
    // With this set, StylusDown no longer lets the demo tail be grabbed.
    m_bHTPStopped = true;
    scene->GetObjectAnimation()->SetVisible(true);
    for (uint32_t k = 0; k < scene->GetTailCount(); ++k) {
        A4Tails::A4TailNumber const tail = static_cast<A4Tails::A4TailNumber>(k);
        // Only slots of unplaced tails come back; all eTailCount tails were hidden above, and only
        // this object's tails are shown again.
        scene->GetSlotAnimation(k)->SetVisible(m_placedTails.count(tail) == 0);
        scene->GetTailAnimation(k)->SetVisible(true);
    }
}

} // namespace game
