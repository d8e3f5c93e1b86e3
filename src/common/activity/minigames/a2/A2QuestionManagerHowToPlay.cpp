// The archery how-to-play and hints: the narrated demonstration with its three gates
// (aim up and down, pull level, shoot), the stylus demonstrations and the answers to
// the hint button.
#include "src/common/activity/minigames/a2/A2QuestionManager.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/ConditionallySequenceSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/minigames/a2/A2Arrow.h"
#include "src/common/activity/minigames/a2/A2Charm.h"
#include "src/common/activity/minigames/a2/A2SceneOps.h"
#include "src/common/activity/minigames/a2/A2Util.h"
#include "src/common/activity/shared/GameActivityScene.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// Step types that call a member with one bound argument (a flag, a byte or a point) when the
// sequencer reaches them.
typedef hvfw::ClassFuncSeqItemWithParam<bool> HtpFlagStep;
typedef hvfw::ClassFuncSeqItemWithParam<uint8_t> HtpByteStep;
typedef hvfw::ClassFuncSeqItemWithParam<hv::Vector2> HtpPointStep;

// Every how-to-play line goes out on the voice category. noWait is passed straight to the sound
// step, and the how-to-play sets it where a clip is followed at once by a stylus demonstration.
hvfw::SequencerItem* HtpClip(std::string const& clip, bool noWait = false)
{
    return new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), eVoiceCategory, 0, noWait, 100);
}

// Locking the stylus goes through the activity scene's LockStylus, reached from the scene ops when
// the step is built.
hvfw::SequencerItem* HtpLockStylus(A2SceneOps* scene, bool lock)
{
    hvfw::ActivityScene* base = &scene->GetActivityScene();
    return new HtpFlagStep(&hvfw::ClassFuncWithParam<hvfw::ActivityScene, bool, &hvfw::ActivityScene::LockStylus>, base,
                           lock);
}

hvfw::SequencerItem* HtpShowStylus(A2SceneOps* scene, bool show)
{
    return new HtpFlagStep(&hvfw::ClassFuncWithParam<GameActivityScene, bool, &GameActivityScene::ShowStylusAnimation>,
                           &scene->GetActivityScene(), show);
}

hvfw::SequencerItem* HtpStylusTip(A2SceneOps* scene, hv::Vector2 tip)
{
    return new HtpPointStep(
        &hvfw::ClassFuncWithParam<GameActivityScene, hv::Vector2, &GameActivityScene::SetStylusAnimationTipPosition>,
        &scene->GetActivityScene(), tip);
}

// Wraps a parameterless scene call, such as UnReady or SendCharm, as a script step.
hvfw::SequencerItem* HtpSceneCall(A2SceneOps* scene, void (*thunk)(void*))
{
    return new hvfw::ClassFuncSeqItem(thunk, scene);
}

hvfw::SequencerItem* HtpUnReady(A2SceneOps* scene)
{
    return HtpSceneCall(scene, &hvfw::ClassFunc<A2SceneOps, &A2SceneOps::UnReady>);
}

// A check step on one of the scene's input flags. The how-to-play uses it as each gate that holds
// the script until the player has aimed, pulled or fired.
hvfw::SequencerItem* HtpUntil(A2SceneOps* scene, bool (*thunk)(void*))
{
    return new hvfw::ClassCheckBoolFuncSeqItem(thunk, scene, true);
}

} // namespace

// Read when it is called, so every point below follows the heroine's pose at the time the script
// is built, not at the time it plays.
hv::Vector2 A2QuestionManager::BodyArrowPoint() const
{
    return m_pScene->BodyPoint("Arrow");
}

// One demonstration frame takes two steps: the stylus picture's tip moves, then the bow aims at
// the matching point, forced or not as the caller asks.
void A2QuestionManager::AimStep(hvfw::Sequencer& script, hv::Vector2 tip, hv::Vector2 aim, bool forced)
{
    script.AppendItem(HtpStylusTip(m_pScene, tip));
    script.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&A2SceneOps::Aim, m_pScene, aim, forced), 0));
}

// The aim demonstration. The stylus tip starts 26 units left of the arrow point. The aim point is
// a further stylus offset to the left. Both sweep 15 steps up, 30 down and 13 up, 58 frames and
// 116 steps in all. They end 2 units below where they began (-15 + 30 - 13 = 2). The tutorial flag
// wraps the whole sweep.
void A2QuestionManager::SeqBowAim()
{
    hvfw::Sequencer& script = GetSequencer();
    hv::Fixed const o = m_pScene->GetStylusOffset();
    hv::Vector2 const p = BodyArrowPoint();
    script.AppendItem(new HtpFlagStep(
        &hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::SetStylusTutorialPlaying>, this, true));
    hv::Vector2 tip(p.x - hv::Fixed(26), p.y);
    // Ready runs now, while the script is being built, not when the sequencer reaches this point.
    m_pScene->Ready(tip);
    script.AppendItem(HtpShowStylus(m_pScene, true));
    hv::Vector2 aim(tip.x - o, tip.y);
    struct Sweep {
        int steps;
        int dy;
    };
    for (Sweep const& s : {Sweep{15, -1}, Sweep{30, 1}, Sweep{13, -1}}) {
        for (int i = 0; i < s.steps; ++i) {
            tip.y += hv::Fixed(s.dy);
            aim.y += hv::Fixed(s.dy);
            AimStep(script, tip, aim, true);
        }
    }
    script.AppendItem(HtpShowStylus(m_pScene, false));
    script.AppendItem(new HtpFlagStep(
        &hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::SetStylusTutorialPlaying>, this, false));
}

// The pull demonstration. The tip starts on the arrow point, and the pull point sits one stylus
// offset to its left. Both move 13 steps of 2, so 26 units leftwards in all. Afterwards the stylus
// is hidden, the tutorial flag cleared and the bow unreadied.
void A2QuestionManager::PullbackSteps(hvfw::Sequencer& script)
{
    hv::Fixed const o = m_pScene->GetStylusOffset();
    hv::Vector2 tip = BodyArrowPoint();
    hv::Vector2 pull(tip.x - o, tip.y);
    script.AppendItem(HtpStylusTip(m_pScene, tip));
    script.AppendItem(HtpShowStylus(m_pScene, true));
    script.AppendItem(
        new HtpPointStep(&hvfw::ClassFuncWithParam<A2SceneOps, hv::Vector2, &A2SceneOps::Ready>, m_pScene, pull));
    // The narrated line is added only when the steps are built on the side sequencer, which the
    // fourth hint press does.
    if (&script == &m_sideSequencer)
        script.AppendItem(HtpClip("KVNAVS0110b", true));
    for (int i = 0; i < 13; ++i) {
        tip.x -= hv::Fixed(2);
        pull.x -= hv::Fixed(2);
        AimStep(script, tip, pull, true);
    }
    script.AppendItem(HtpShowStylus(m_pScene, false));
    script.AppendItem(new HtpFlagStep(
        &hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::SetStylusTutorialPlaying>, this, false));
    script.AppendItem(HtpUnReady(m_pScene));
}

// Built on the main sequencer, with the stylus locked before the tutorial flag is set.
void A2QuestionManager::SeqBowPullback()
{
    hvfw::Sequencer& script = GetSequencer();
    script.AppendItem(HtpLockStylus(m_pScene, true));
    script.AppendItem(new HtpFlagStep(
        &hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::SetStylusTutorialPlaying>, this, true));
    PullbackSteps(script);
}

// Runs on the side sequencer, so it plays while the main script is still held at the pull gate.
// Hints stay locked for its length, and the stylus is unlocked again at its end.
void A2QuestionManager::SecondSeqBowPullback()
{
    hvfw::Sequencer& script = m_sideSequencer;
    script.AppendItem(
        new HtpFlagStep(&hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::LockHints>, this, true));
    script.AppendItem(new hvfw::PlayStreamingSoundSeqItem("h_QUIL_HintButtonSfx_6", eHintCategory, 0, false, 100));
    script.AppendItem(HtpLockStylus(m_pScene, true));
    script.AppendItem(new HtpFlagStep(
        &hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::SetStylusTutorialPlaying>, this, true));
    PullbackSteps(script);
    script.AppendItem(HtpLockStylus(m_pScene, false));
    // The count goes back to 3 only while the pull is still awaited: a pull in the
    // frames of the hint has already closed the gate.
    script.AppendItem(new hvfw::FunctionSeqItem(
        [this]() {
            if (m_bWaitingOnHTPPullback) {
                SetHintsPlayed(3);
                LockHints(false);
            }
        },
        0));
}

// The fire demonstration. It aims 15 units left and 3 up of the arrow point, less the stylus
// offset, and fires from twice that offset out. For an offset of 50 and an arrow point at x, the
// aim is at x - 65 and the shot at x - 115. A 2000 ms wait follows.
void A2QuestionManager::SeqBowFire()
{
    hv::Fixed const o = m_pScene->GetStylusOffset();
    hv::Vector2 const p = BodyArrowPoint();
    hv::Vector2 const aim(p.x - hv::Fixed(15) - o, p.y - hv::Fixed(3));
    hv::Vector2 const fire(p.x - hv::Fixed(15) - o * hv::Fixed(2), p.y - hv::Fixed(3));
    GetSequencer().AppendItem(new hvfw::FunctionSeqItem(boost::bind(&A2SceneOps::Aim, m_pScene, aim, false), 0));
    GetSequencer().AppendItem(
        new HtpPointStep(&hvfw::ClassFuncWithParam<A2SceneOps, hv::Vector2, &A2SceneOps::Fire>, m_pScene, fire));
    SeqWait(2000);
}

// Puts the scene in training: the charm goes back to queued, the overlay is shown and the target
// moves.
void A2QuestionManager::SetupHTP()
{
    if (A2Charm* charm = m_pScene->GetCharm())
        charm->SetState(A2Charm::Queued);
    m_pScene->GetActivityScene().ShowTrainingOverlay(true);
    m_pScene->RelocateTarget();
}

// Returns the scene to play. The arrow is back on its Origin anchor at the arrow point, unrotated
// and visible. The target gets a new place, the wisps are set up again, the pull gate is reset and
// firing stays disarmed until asked.
void A2QuestionManager::TearDownHTP()
{
    if (A2Charm* charm = m_pScene->GetCharm())
        charm->SetState(A2Charm::Queued);
    m_pScene->GetActivityScene().LockStylus(false);
    m_pScene->GetActivityScene().ShowTrainingOverlay(false);
    m_pScene->Reload(false);
    A2Arrow& arrow = m_pScene->GetArrow();
    arrow.SetAnchor(hv::HashString("Origin"));
    arrow.SetPosition(BodyArrowPoint());
    arrow.SetRotation(hv::Fixed(0));
    if (hv::TileAnimation* anim = arrow.Anim())
        anim->SetVisible(true);
    m_pScene->RelocateTarget();
    m_pScene->SetupWisps();
    m_pScene->ResetPullGate();
    m_pScene->ReadyToFire(false);
}

// The narrated how-to-play, appended to the main sequencer with three gates: aim, pull and fire.
// Hints stay locked throughout except at the pull gate. There a press is allowed, so that the
// fourth hint can show the pull on the side sequencer while this script waits.
void A2QuestionManager::PlayInstructions()
{
    auto inProgress = &hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::SetHTPInProgress>;
    A2SceneOps* scene = m_pScene;
    auto flag = [this](void (*thunk)(void*, bool), void* object, bool value) {
        GetSequencer().AppendItem(new HtpFlagStep(thunk, object, value));
    };
    auto hintsPlayed = [this](hvfw::Sequencer& script, uint8_t n) {
        script.AppendItem(new HtpByteStep(
            &hvfw::ClassFuncWithParam<A2QuestionManager, uint8_t, &A2QuestionManager::SetHintsPlayed>, this, n));
    };
    auto lockHints = &hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::LockHints>;
    auto lockStylus = [this, scene](bool lock) { GetSequencer().AppendItem(HtpLockStylus(scene, lock)); };
    auto tilt = &hvfw::ClassFuncWithParam<A2SceneOps, bool, &A2SceneOps::LockStylusTilt>;
    auto clip = [this](uint32_t entry, bool noWait = false) { GetSequencer().AppendItem(HtpClip(m_Dialogue[entry], noWait)); };

    // The side sequencer's count goes to 3 as a queued step, not at once.
    hintsPlayed(m_sideSequencer, 3);
    flag(inProgress, this, true);
    flag(lockHints, this, true);
    // On the first visit the setup happens now. As a hint it happens in the dark, between a 500 ms
    // fade out and a fade in.
    if (!m_bHTPHintPlaying) {
        SetupHTP();
    } else {
        SeqFade(false, 500);
        SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2QuestionManager, &A2QuestionManager::SetupHTP>, this));
        SeqFade(true, 500);
        hintsPlayed(GetSequencer(), 3);
    }
    // Immediate. The stylus is locked from now until the script unlocks it at the aim gate.
    scene->GetActivityScene().LockStylus(true);

    clip(0);
    clip(1);
    clip(5, true);
    SeqBowAim();
    lockStylus(false);
    // The script holds here until the scene reports the player's aim.
    GetSequencer().AppendItem(HtpUntil(scene, &hvfw::ClassReturnFunc<A2SceneOps, &A2SceneOps::GetUserInputAim>));
    lockStylus(true);
    clip(6);
    GetSequencer().AppendItem(HtpUnReady(scene));
    clip(2);
    clip(3);
    flag(tilt, scene, true);
    GetSequencer().AppendItem(HtpUnReady(scene));
    GetSequencer().AppendItem(HtpShowStylus(scene, false));
    lockStylus(false);
    flag(tilt, scene, true);
    // WaitingOnHTPPullback and the unlocked hints bracket the pull gate. This is the only stretch
    // where PlayHint will take a press beyond 3.
    flag(&hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::WaitingOnHTPPullback>, this, true);
    flag(lockHints, this, false);
    GetSequencer().AppendItem(HtpUntil(scene, &hvfw::ClassReturnFunc<A2SceneOps, &A2SceneOps::GetUserInputPull>));
    flag(&hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::WaitingOnHTPPullback>, this, false);
    lockStylus(true);
    // Once the pull is made, the count drops to 0 so that the hint presses start over.
    hintsPlayed(GetSequencer(), 0);
    flag(lockHints, this, true);
    flag(tilt, scene, false);
    clip(4);
    GetSequencer().AppendItem(HtpUnReady(scene));
    clip(7);
    lockStylus(false);
    // Firing is armed just before the fire gate. TearDownHTP disarms it again.
    flag(&hvfw::ClassFuncWithParam<A2SceneOps, bool, &A2SceneOps::ReadyToFire>, scene, true);
    GetSequencer().AppendItem(HtpUntil(scene, &hvfw::ClassReturnFunc<A2SceneOps, &A2SceneOps::GetUserInputFire>));
    lockStylus(true);
    SeqWait(500);
    A2Arrow* arrow = &scene->GetArrow();
    // Which line plays is decided when the step runs, from whether the demonstration arrow hit:
    // clip 9 on a hit, clip 8 on a miss.
    GetSequencer().AppendItem(new hvfw::ConditionallySequenceSeqItem(
        [arrow]() { return arrow->GetHitTarget(); }, HtpClip(m_Dialogue[9]), HtpClip(m_Dialogue[8]), 0));
    // The charm is sent, with its line, only in activity mode or outside zone 0.
    if (A2ActivityMode() || A2Zone() != 0) {
        GetSequencer().AppendItem(HtpSceneCall(scene, &hvfw::ClassFunc<A2SceneOps, &A2SceneOps::SendCharm>));
        clip(10);
    }
    SeqWait(2000);
    clip(11);
    SeqFade(false, 500);
    // The teardown happens in the dark. The locks are released only after the fade back in.
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2QuestionManager, &A2QuestionManager::TearDownHTP>, this));
    SeqFade(true, 500);
    flag(lockHints, this, false);
    flag(inProgress, this, false);
}

// Resumes the clock that PressedHint paused, once the hint script before it has run.
void A2QuestionManager::QueueResumeTimer()
{
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2SceneOps, &A2SceneOps::ResumeTimer>, m_pScene));
}

// The first and second hints. After the base hint step it narrates a pull, an aim, a second pull,
// a reversed Tap of the stylus picture and a fire. Then it returns the round to waiting for an
// answer.
void A2QuestionManager::ShortHint()
{
    GameQuestionManager::PlayHint();
    A2SceneOps* scene = m_pScene;
    GetSequencer().AppendItem(HtpLockStylus(scene, true));
    GetSequencer().AppendItem(HtpClip(m_Dialogue[25]));
    SeqBowPullback();
    SeqBowAim();
    GetSequencer().AppendItem(HtpUnReady(scene));
    GetSequencer().AppendItem(HtpClip(m_Dialogue[26]));
    GetSequencer().AppendItem(HtpUnReady(scene));
    SeqBowPullback();
    if (hv::TileAnimation* stylus = scene->GetActivityScene().GetStylusAnimation()) {
        // Set now, at build time, not as a step.
        stylus->SetPlaybackForward(false);
        GetSequencer().AppendItem(HtpShowStylus(scene, true));
        SeqAnim(stylus, hv::HashString("Tap"), false);
    }
    SeqBowFire();
    GetSequencer().AppendItem(HtpUnReady(scene));
    GetSequencer().AppendItem(HtpShowStylus(scene, false));
    SeqState(eWaitForAnswer);
}

// Each press raises the count before choosing. Presses 1 and 2 give the short hint. Press 3
// replays the whole how-to-play. Press 4 is taken only while the replay waits on the pull. For
// example, with the count at 3 and the pull awaited, the count goes to 4 and the side pull runs.
// If the pull is still awaited when that ends, the count goes back to 3, so the press can be
// repeated.
void A2QuestionManager::PlayHint()
{
    if (m_bHintsLocked)
        return;
    if (!m_bWaitingOnHTPPullback && m_uHintsPlayed == 3)
        return;
    // The count is raised before the switch, so after three hints a further press arrives as case
    // 4.
    m_uHintsPlayed = static_cast<uint8_t>(m_uHintsPlayed + 1);
    switch (m_uHintsPlayed) {
    case 1:
    case 2:
        ShortHint();
        break;
    case 3:
        GameQuestionManager::PlayHint();
        m_bHTPHintPlaying = true;
        m_pScene->ResetHTPGates();
        PlayInstructions();
        GetSequencer().AppendItem(new HtpFlagStep(
            &hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::SetHTPHintPlaying>, this, false));
        SeqState(eWaitForAnswer);
        // Queued after the state change, so the stylus is freed once the replay has handed back to
        // waiting for an answer.
        GetSequencer().AppendItem(HtpLockStylus(m_pScene, false));
        break;
    case 4:
        SecondSeqBowPullback();
        GetSequencer().AppendItem(HtpLockStylus(m_pScene, false));
        break;
    // Any other count changes nothing more and does not queue the timer resume.
    default:
        return;
    }
    QueueResumeTimer();
}

} // namespace game
