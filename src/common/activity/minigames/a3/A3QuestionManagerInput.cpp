// The path-building round's side toward the child: dragging planks into the pits and
// out again, tapping charms, the Hint button with its short hint, and the
// demonstration that teaches all of it.
#include <cstdint>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ActivityScene.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/minigames/a3/A3AnimUtil.h"
#include "src/common/activity/minigames/a3/A3Charm.h"
#include "src/common/activity/minigames/a3/A3Pit.h"
#include "src/common/activity/minigames/a3/A3QuestionManager.h"
#include "src/common/activity/minigames/a3/A3SceneOps.h"
#include "src/common/activity/minigames/a3/A3Triplet.h"
#include "src/common/activity/shared/GameActivityScene.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// Hotspot name passed to HitTestBounds, so HUD planks and pit planks are hit-tested against this
// region of their frame rather than against their whole image.
constexpr uint32_t kA3Hotspot = hv::HashString("Hotspot0");
// The demonstration always drags this sequence. It is the same name HighlightHTPCA uses for the
// eLeftDown HUD plank, and that is the only plank DemonstrationStylusDown lets the child pick up.
constexpr uint32_t kA3DemoPlankSequence = hv::HashString("Plank3");
// Squared whole-pixel reaches, compared with squared 16.16 distances.
constexpr int64_t kA3DropReach = 75;
// The demonstration only tests its drop against the first pit. Normal play looks for the nearest
// empty pit within kA3DropReach.
constexpr int64_t kA3DemoDropReach = 70;
// Index of the charm the demonstration turns into its tutorial charm and waits for the child to
// tap.
constexpr uint32_t kA3DemoCharm = 1;

// The squared distance in raw 16.16 units, wide enough for any two screen points.
int64_t A3DistanceSquared(hv::Vector2 a, hv::Vector3 const& b)
{
    // Widened before subtracting, so the difference and its square never overflow. Example: two
    // points 3 pixels apart on x give dx = 3 << 16 = 196608, so the squared distance is about
    // 3.9e10.
    int64_t const dx = static_cast<int64_t>(a.x.GetRaw()) - b.x.GetRaw();
    int64_t const dy = static_cast<int64_t>(a.y.GetRaw()) - b.y.GetRaw();
    return dx * dx + dy * dy;
}

// The reach is moved into raw units before squaring, so both sides are raw squared. The test is
// strict: a point exactly 70 pixels away (70 << 16 = 4587520 raw) is outside.
bool A3Within(hv::Vector2 a, hv::Vector3 const& b, int64_t pixels)
{
    int64_t const reach = pixels << 16;
    return A3DistanceSquared(a, b) < reach * reach;
}

// Turns a plank index into its sequence hash. This relies on the same numbering the scene uses
// when it holds sequence Plank i on HUD plank i.
uint32_t A3PlankSequence(uint32_t plank)
{
    return hv::HashString(A3Numbered("Plank", plank));
}

// Wraps a no-argument member call as a sequencer step. The object must outlive the step, which is
// why the scene's destructor empties both sequencers before deleting anything.
template <class T, void (T::*M)()>
hvfw::ClassFuncSeqItem* A3Call(T* object)
{
    return new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<T, M>, object);
}

// Builds a step that calls a bool setter on the scene with a value fixed when the step is built.
template <void (A3SceneOps::*M)(bool)>
hvfw::SequencerItem* A3SceneSwitch(A3SceneOps* scene, bool on)
{
    return new hvfw::ClassFuncSeqItemWithParam<bool>(&hvfw::ClassFuncWithParam<A3SceneOps, bool, M>, scene, on);
}

} // namespace

// --- Drag and drop -------------------------------------------------------------------

void A3QuestionManager::StylusDown(hv::Vector2 point)
{
    // Input during the instruction is ignored. While the demonstration runs, presses go to its own
    // handler instead.
    if (GetState() == eInstruction)
        return;
    if (GetState() == ePlayHint) {
        DemonstrationStylusDown(point);
        return;
    }
    A3SceneOps* scene = m_pScene;
    hv::TileAnimation* dragged = scene->GetDraggedPlank();

    // The loop does not stop at the first hit. If several HUD hotspots contain the point, the
    // highest index wins.
    bool plankHit = false;
    for (uint32_t n = 0; n < A3SceneOps::kHudPlanks; ++n) {
        if (scene->GetHudPlank(n)->HitTestBounds(point, kA3Hotspot)) {
            m_draggedPlank = static_cast<A3PlankType::A3PlankName>(n);
            plankHit = true;
        }
    }
    // A HUD plank press returns here, so the same touch can never also collect a charm or lift a
    // pit's plank.
    if (plankHit) {
        dragged->Hold(A3PlankSequence(m_draggedPlank), 0, dragged->GetHFlip(), dragged->GetVFlip());
        scene->SetDraggedPlankPosition(point);
        scene->ShowDraggedPlank(true);
        return;
    }

    // Every charm under the point is collected, and each one adds to the score.
    bool charmHit = false;
    for (uint32_t k = 0; k < kCharms; ++k) {
        if (scene->GetCharm(k)->HitTest(point)) {
            CollectCharm(k);
            charmHit = true;
        }
    }
    if (charmHit)
        return;

    // Pits with no node are not part of this layout and are skipped. A pit under or just behind
    // the cubs still counts as touched, so it gives no dead click, but its plank stays put.
    bool pitTouched = false;
    for (uint32_t k = 0; k < kPits; ++k) {
        A3Pit* pit = scene->GetPit(k);
        if (pit->m_pNode == nullptr || !pit->m_pPlankAnim->HitTestBounds(point, kA3Hotspot))
            continue;
        pitTouched = true;
        if (scene->IsTripletOnPit(pit))
            continue;
        // m_draggedPlank is overwritten even when the pit was empty. In that case it becomes
        // eNoPlank and no drag is shown.
        A3PlankType::A3PlankName const lifted = pit->RemovePlank();
        m_draggedPlank = lifted;
        if (lifted != A3PlankType::eNoPlank) {
            dragged->Hold(A3PlankSequence(lifted), 0, dragged->GetHFlip(), dragged->GetVFlip());
            scene->SetDraggedPlankPosition(point);
            scene->ShowDraggedPlank(true);
        }
    }
    // The dead click plays only when the touch hit no HUD plank, no charm and no pit hotspot.
    if (!pitTouched)
        m_deadClickSound.Play();
}

// The score rises and is redrawn at once. The sounds go on the separate charm sequencer, so
// emptying the main script for a hint does not cut them. The collect sound, a 500 ms wait, then a
// cheer.
void A3QuestionManager::CollectCharm(uint32_t k)
{
    ++m_score;
    m_pScene->DrawScore(m_score);
    m_charmSequencer.AppendItem(
        new hvfw::PlayStreamingSoundSeqItem(m_sfx.m_charmCollect.c_str(), eVoiceCategory, 0, true, 100));
    m_charmSequencer.AppendItem(new hvfw::WaitSeqItem(500));
    // The charm's own collection runs immediately, not as a queued step.
    m_pScene->GetCharm(k)->CollectCharm();
    std::string const cheer = m_charmSounds.GetNext();
    m_charmSequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(cheer.c_str(), eEffectCategory, 0, true, 100));
}

void A3QuestionManager::StylusHeld(hv::Vector2 point)
{
    // During the demonstration, moves after the plank is placed are ignored. Otherwise the dragged
    // plank follows the stylus even while it is hidden.
    if (GetState() == eInstruction || (GetState() == ePlayHint && m_bUserInputPlank))
        return;
    m_pScene->SetDraggedPlankPosition(point);
}

void A3QuestionManager::StylusUp(hv::Vector2 point)
{
    A3SceneOps* scene = m_pScene;
    // A hidden dragged plank means no drag is in progress, so there is nothing to drop.
    if (!scene->GetDraggedPlank()->m_bVisible || GetState() == eInstruction)
        return;
    if (GetState() == ePlayHint) {
        DemonstrationStylusUp(point);
        return;
    }
    // Picks the nearest empty pit within 75 pixels. Example: empty pits 40 and 60 pixels away give
    // the 40-pixel pit. A filled pit at 10 pixels is skipped.
    A3Pit* drop = nullptr;
    int64_t nearest = 0;
    int64_t const reach = kA3DropReach << 16;
    for (uint32_t k = 0; k < kPits; ++k) {
        A3Pit* pit = scene->GetPit(k);
        if (pit->m_pNode == nullptr || pit->m_ePlacedPlank != A3PlankType::eNoPlank)
            continue;
        int64_t const d = A3DistanceSquared(point, pit->m_pNode->m_Position);
        if (d < reach * reach && (drop == nullptr || d < nearest)) {
            drop = pit;
            nearest = d;
        }
    }
    // The pit's PlankPlaced decides acceptance. A refusal or no pit in reach plays the snap-back.
    // The dragged plank is hidden either way.
    if (drop != nullptr && drop->PlankPlaced(m_draggedPlank))
        m_pathClickSound.Play();
    else
        m_snapBackSound.Play();
    scene->ShowDraggedPlank(false);
}

void A3QuestionManager::DemonstrationStylusDown(hv::Vector2 point)
{
    A3SceneOps* scene = m_pScene;
    // Before the plank step is done, only HUD planks respond, and the first one hit ends the
    // search. eLeftDown starts the drag; any other plank plays the wrong-plank line through the
    // sound manager, if there is one.
    if (!m_bUserInputPlank) {
        for (uint32_t n = 0; n < A3SceneOps::kHudPlanks; ++n) {
            if (!scene->GetHudPlank(n)->HitTest(point))
                continue;
            if (n == A3PlankType::eLeftDown) {
                hv::TileAnimation* dragged = scene->GetDraggedPlank();
                dragged->Hold(kA3DemoPlankSequence, 0, dragged->GetHFlip(), dragged->GetVFlip());
                scene->SetDraggedPlankPosition(point);
                scene->ShowDraggedPlank(true);
            } else if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance) {
                hv::StreamingSound wrong(m_dialogue.m_htpWrongPlank, true);
                sounds->Play(&wrong, eVoiceCategory, true);
            }
            return;
        }
        return;
    }
    // After the plank is placed, only the tutorial charm responds. It is collected once, and the
    // flag the script waits on is set.
    if (!m_bUserInputCharm && scene->GetCharm(kA3DemoCharm)->HitTest(point)) {
        m_bUserInputCharm = true;
        scene->GetCharm(kA3DemoCharm)->CollectCharm();
    }
}

void A3QuestionManager::DemonstrationStylusUp(hv::Vector2 point)
{
    // After the plank is placed, releases no longer drop anything.
    if (m_bUserInputPlank)
        return;
    A3SceneOps* scene = m_pScene;
    A3Pit* first = scene->GetPit(0);
    // eLeftDown is placed whatever m_draggedPlank holds, because only that plank can start a drag
    // here. Setting m_bUserInputPlank releases the script's wait.
    if (first->m_pNode != nullptr && A3Within(point, first->m_pNode->m_Position, kA3DemoDropReach)) {
        first->PlankPlaced(A3PlankType::eLeftDown);
        m_bUserInputPlank = true;
    } else {
        m_snapBackSound.Play();
    }
    scene->ShowDraggedPlank(false);
}

// --- Hints and the demonstration ------------------------------------------------------

void A3QuestionManager::PressedHint()
{
    // While waiting for an answer, pending steps are dropped and the hint state is entered. A
    // second press during a hint does nothing. In any other state the press is only recorded in
    // m_bHintRequested.
    switch (GetState()) {
    case eWaitForAnswer:
        if (!m_Sequencer.IsEmpty())
            m_Sequencer.Empty();
        SetState(ePlayHint);
        break;
    case ePlayHint:
        break;
    default:
        m_bHintRequested = true;
        break;
    }
}

void A3QuestionManager::PlayHint()
{
    // The first-visit lesson runs before the first puzzle, so the level set up afterwards replaces
    // its layout.
    if (m_bPlayHTP) {
        // The first visit's lesson is no hint: nothing logged, no hint sound.
        m_bPlayHTP = false;
        SaveLevel();
        PlayHTP();
        SeqState(eSetupQuestion);
        return;
    }
    GameQuestionManager::PlayHint();
    // ShortHint counts the short hints. Example: presses one and two see counts 0 and 1 and give
    // short hints; the third sees 2, resets the count and replays the demonstration.
    if (m_hintCount >= 2) {
        m_hintCount = 0;
        // The demonstration rewrites the layout at once, so the lead cub, pits and charms are
        // saved first. They are restored between the fades, while the screen is dark.
        SaveLevel();
        PlayHTP();
        SeqFade(false, 500);
        SeqFunction(A3Call<A3QuestionManager, &A3QuestionManager::LoadLevel>(this));
        // Faded in before answering resumes: a Hint press emptying the script then
        // must not leave the screen dark.
        SeqFade(true, 500);
        SeqState(eWaitForAnswer);
        return;
    }
    ShortHint();
}

void A3QuestionManager::ShortHint()
{
    A3SceneOps* scene = m_pScene;
    hvfw::ActivityScene* base = &scene->GetActivityScene();
    A3Triplet* lead = scene->GetTriplet();
    // The lead cub stops at once, not as a queued step, so it cannot walk on before the script
    // locks input.
    lead->Pause();
    ++m_hintCount;
    SeqFunction(A3Call<hvfw::ActivityScene, &hvfw::ActivityScene::LockInput>(base));
    // Planks are highlighted for 3000 ms, with a 1300 ms gap. Then the pits blink four times, 500
    // ms on and 500 ms off. Input is unlocked and the cub resumed only at the end.
    SeqClip(m_dialogue.m_hint1, true);
    m_Sequencer.AppendItem(A3SceneSwitch<&A3SceneOps::HighlightHudPlanks>(scene, true));
    SeqWait(3000);
    m_Sequencer.AppendItem(A3SceneSwitch<&A3SceneOps::HighlightHudPlanks>(scene, false));
    SeqWait(1300);
    SeqClip(m_dialogue.m_hint2, true);
    for (int blink = 0; blink < 4; ++blink) {
        m_Sequencer.AppendItem(A3SceneSwitch<&A3SceneOps::HighlightPits>(scene, true));
        SeqWait(500);
        m_Sequencer.AppendItem(A3SceneSwitch<&A3SceneOps::HighlightPits>(scene, false));
        SeqWait(500);
    }
    SeqFunction(A3Call<hvfw::ActivityScene, &hvfw::ActivityScene::UnlockInput>(base));
    SeqFunction(A3Call<A3Triplet, &A3Triplet::Resume>(lead));
    SeqState(eWaitForAnswer);
}

void A3QuestionManager::PlayHTP()
{
    A3SceneOps* scene = m_pScene;
    // Input is locked at once, and the two flags the script waits on are cleared, so nothing from
    // earlier play can satisfy them.
    scene->GetActivityScene().LockInput();
    m_bUserInputCharm = false;
    m_bUserInputPlank = false;
    hv::TileAnimation* background = scene->GetBackground();
    // Frame 0 of Level1 is the demonstration's layout. Path, pits and charms are rebuilt from it
    // before the cubs restart on it.
    background->Hold(hv::HashString("Level1"), 0, background->GetHFlip(), background->GetVFlip());
    scene->SetupPath();
    scene->SetupPits();
    scene->SetupCharms();
    StartCubs(false);
    scene->GetActivityScene().ShowTrainingOverlay(true);
    // All charms are off, so only the one the script turns into the tutorial charm can be tapped.
    for (uint32_t k = 0; k < kCharms; ++k)
        scene->GetCharm(k)->SetOn(false);
    AppendDemonstration();
}

void A3QuestionManager::AppendDemonstration()
{
    A3SceneOps* scene = m_pScene;
    GameActivityScene* base = &scene->GetActivityScene();
    A3Triplet* lead = scene->GetTriplet();
    A3Pit* first = scene->GetPit(0);
    hv::TileAnimation* dragged = scene->GetDraggedPlank();
    // A layout without a first pit still runs the lesson, toward the path's second node.
    hv::Vector3 const pitAt =
        first->m_pNode != nullptr ? first->m_pNode->m_Position : scene->GetPathNode(1)->m_Position;

    SeqClip(m_dialogue.m_htpIntro1);
    SeqClip(m_dialogue.m_htpIntro2);
    SeqFunction(A3Call<A3Triplet, &A3Triplet::Pause>(lead));
    SeqClip(m_dialogue.m_htpIntro3);
    // The stylus tip is set on the eUpLeft HUD plank, while the dragged plank starts on the
    // eLeftDown HUD plank. Both are fixed when the script is built.
    m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<hv::Vector2>(
        &hvfw::ClassFuncWithParam<GameActivityScene, hv::Vector2, &GameActivityScene::SetStylusAnimationTipPosition>,
        base, scene->GetHudPlank(A3PlankType::eUpLeft)->GetPosition().xy()));
    m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<hv::Vector2>(
        &hvfw::ClassFuncWithParam<A3SceneOps, hv::Vector2, &A3SceneOps::SetDraggedPlankPosition>, scene,
        scene->GetHudPlank(A3PlankType::eLeftDown)->GetPosition().xy()));
    SeqHold(dragged, kA3DemoPlankSequence, 0);
    // DragAnimSeqItem reads its start position when the step begins. That is why the dragged
    // plank's position is set by the earlier step rather than now.
    m_Sequencer.AppendItem(new DragAnimSeqItem(base->GetStylusAnimation(), dragged, pitAt.xy(), 2000));
    m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<A3PlankType::A3PlankName>(
        &hvfw::ClassFuncWithParam<A3Pit, A3PlankType::A3PlankName, &A3Pit::HTPPlankPlaced>, first,
        A3PlankType::eLeftDown));
    m_Sequencer.AppendItem(A3SceneSwitch<&A3SceneOps::ShowDraggedPlank>(scene, false));
    SeqWait(1000);
    m_Sequencer.AppendItem(A3SceneSwitch<&A3SceneOps::ShowDraggedPlank>(scene, true));
    // The pit is shown filled for 1000 ms, then emptied. The plank is carried to (240, 250) over
    // 2000 ms and hidden with the stylus.
    SeqFunction(A3Call<A3Pit, &A3Pit::HTPRemovePlank>(first));
    m_Sequencer.AppendItem(
        new DragAnimSeqItem(base->GetStylusAnimation(), dragged, hv::Vector2(hv::Fixed(240), hv::Fixed(250)), 2000));
    m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<GameActivityScene, bool, &GameActivityScene::ShowStylusAnimation>, base, false));
    m_Sequencer.AppendItem(A3SceneSwitch<&A3SceneOps::ShowDraggedPlank>(scene, false));
    SeqClip(m_dialogue.m_htpDragPlank);
    m_Sequencer.AppendItem(A3SceneSwitch<&A3SceneOps::HighlightHTPCA>(scene, true));
    SeqFunction(A3Call<hvfw::ActivityScene, &hvfw::ActivityScene::UnlockInput>(base));
    // This step holds the script until DemonstrationStylusUp places the plank. Input is unlocked
    // only for this wait.
    SeqRetBoolFunction(new hvfw::ClassCheckBoolFuncSeqItem(
        &hvfw::ClassReturnFunc<A3QuestionManager, &A3QuestionManager::GetUserInputPlank>, this, true));
    SeqFunction(A3Call<hvfw::ActivityScene, &hvfw::ActivityScene::LockInput>(base));
    m_Sequencer.AppendItem(A3SceneSwitch<&A3SceneOps::HighlightHTPCA>(scene, false));
    SeqFunction(A3Call<A3Triplet, &A3Triplet::Resume>(lead));
    SeqClip(m_dialogue.m_htpPlankDone);
    // The cub walks on before the charm step. The tutorial charm is prepared after the plank-done
    // line.
    SeqFunction(A3Call<A3Charm, &A3Charm::SetAsTutorialCharm>(scene->GetCharm(kA3DemoCharm)));
    SeqClip(m_dialogue.m_htpTapCharm, true);
    SeqFunction(A3Call<hvfw::ActivityScene, &hvfw::ActivityScene::UnlockInput>(base));
    // Waits for DemonstrationStylusDown to collect the tutorial charm. Then input is locked again
    // for the collect sound and two closing lines.
    SeqRetBoolFunction(new hvfw::ClassCheckBoolFuncSeqItem(
        &hvfw::ClassReturnFunc<A3QuestionManager, &A3QuestionManager::GetUserInputCharm>, this, true));
    SeqFunction(A3Call<hvfw::ActivityScene, &hvfw::ActivityScene::LockInput>(base));
    SeqStreamingSound(m_sfx.m_charmCollect, false, eEffectCategory);
    SeqClip(m_dialogue.m_htpCharmDone1);
    SeqClip(m_dialogue.m_htpCharmDone2);
    // The script ends with input unlocked, so the caller's following steps start with the child
    // able to play.
    SeqFunction(A3Call<hvfw::ActivityScene, &hvfw::ActivityScene::UnlockInput>(base));
}

// --- The demonstration's moving stylus ------------------------------------------------

DragAnimSeqItem::DragAnimSeqItem(hv::TileAnimation* hand, hv::TileAnimation* moved, hv::Vector2 target,
                                 uint32_t duration)
    : SequencerItem(0), m_pHand(hand), m_pMoved(moved), m_Target(target), m_Velocity(), m_uDuration(duration),
      m_uElapsed(0)
{
}

DragAnimSeqItem::~DragAnimSeqItem() = default;

namespace {

// The hand is drawn offset by (30, -10) pixels from the animation it moves.
const hv::Vector2 kA3HandOffset(hv::Fixed(30), hv::Fixed(-10));

// a * b / c in raw 16.16, rounded toward minus infinity, without overflowing on the way.
int32_t A3MulDiv(int64_t a, int64_t b, int64_t c)
{
    int64_t const n = a * b;
    int64_t q = n / c;
    if ((n % c != 0) && ((n < 0) != (c < 0)))
        --q;
    return static_cast<int32_t>(q);
}

} // namespace

void DragAnimSeqItem::Initialize()
{
    // The move starts from wherever the animation is when the step begins. Example: 200 pixels in
    // 2000 ms gives (200 << 16) * 1000 / 2000 = 6553600 raw, which is 100 pixels a second.
    m_pMoved->SetVisible(true);
    hv::Vector3 const from = m_pMoved->GetPosition();
    // No time to move in: the first update puts it on the target.
    if (m_uDuration != 0) {
        int64_t const ms = m_uDuration;
        m_Velocity.x = hv::Fixed::FromRaw(A3MulDiv(int64_t(m_Target.x.GetRaw()) - from.x.GetRaw(), 1000, ms));
        m_Velocity.y = hv::Fixed::FromRaw(A3MulDiv(int64_t(m_Target.y.GetRaw()) - from.y.GetRaw(), 1000, ms));
    }
    if (m_pHand != nullptr) {
        m_pHand->SetPosition(hv::Vector2(from.x + kA3HandOffset.x, from.y + kA3HandOffset.y));
        m_pHand->SetVisible(true);
    }
}

bool DragAnimSeqItem::Update(uint32_t dt)
{
    m_uElapsed += dt;
    // At or past the duration, the animation is set exactly on the target and the step ends. This
    // also absorbs the rounding each frame loses.
    if (m_uElapsed >= m_uDuration) {
        m_pMoved->SetPosition(m_Target);
        return false;
    }
    hv::Vector3 position = m_pMoved->GetPosition();
    // A 16 ms frame at 100 pixels a second adds 6553600 * 16 / 1000, floored to 104857 raw, about
    // 1.6 pixels.
    position.x += hv::Fixed::FromRaw(A3MulDiv(m_Velocity.x.GetRaw(), dt, 1000));
    position.y += hv::Fixed::FromRaw(A3MulDiv(m_Velocity.y.GetRaw(), dt, 1000));
    m_pMoved->SetPosition(position);
    if (m_pHand != nullptr)
        m_pHand->SetPosition(hv::Vector3(position.x + kA3HandOffset.x, position.y + kA3HandOffset.y, position.z));
    return true;
}

} // namespace game
