/*
 * Runs one riding round through the question-manager states. Setup draws the score and queues
 * Introduction. Introduction goes to Instruction only when the save's how-to-play flag is set;
 * otherwise it goes straight to SetupQuestion. AskQuestion clears that flag, starts both timers
 * and the runner, then queues WaitForAnswer. PlayInstructions and PlayHint build their scripts by
 * appending steps, in order, to the manager's sequencer through the small Queue helpers below;
 * bool-returning scene queries are queued as check steps expecting true. RoundComplete scores the
 * perfect bonus, records bests and badges, then scripts the runner's exit and the tally.
 */
#include "src/common/activity/minigames/a1/A1QuestionManager.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "src/common/activity/menus/ActivityPicker.h"
#include "src/common/activity/minigames/a1/A1Bear.h"
// The constructor's scene, kept only as its operations.
#include "src/common/activity/minigames/a1/A1Scene.h"
#include "src/common/activity/minigames/a1/A1SceneOps.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Alias through which every save key of this round is named.
typedef GameSaveData RoundSave;
char const* const kRoundNoPoints = "KVNA0505";
char const* const kRoundPerfectBonus = "Perfect Bonus";
// The first two hints' lines: the stylus taps the jump button while the first plays.
char const* const kHintTapClip = "KVNAVS0107";
char const* const kHintLineClip = "KVNAVS0108";

// Casts the framework's scene-manager singleton to the game's type; it may be null, and every
// caller here checks for that.
GameSceneManager* RoundScenes()
{
    return static_cast<GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
}

// Null when no save game exists; each caller tests the result before reading or writing a key.
GameSaveData* RoundSaveData()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->GetData() : nullptr;
}

// False with no scene manager, so bests and the tally are then skipped as in story mode.
bool RoundInActivityMode()
{
    GameSceneManager* scenes = RoundScenes();
    return scenes != nullptr && scenes->GetGameMode() == GameSceneManager::eActivityMode;
}

// The step kinds of the scripts below, bound to their objects.
template <void (A1SceneOps::*M)()>
void QueueScene(hvfw::Sequencer& seq, A1SceneOps* scene)
{
    // Appends a step that calls the no-argument scene operation M on scene when the sequencer
    // reaches it.
    seq.AppendItem(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1SceneOps, M>, scene));
}

template <bool (A1SceneOps::*M)()>
void QueueUntil(hvfw::Sequencer& seq, A1SceneOps* scene)
{
    // Appends a check step for the bool operation M with true as the expected result, used to hold
    // a script on a scene condition.
    seq.AppendItem(new hvfw::ClassCheckBoolFuncSeqItem(&hvfw::ClassReturnFunc<A1SceneOps, M>, scene, true));
}

void QueueLockStylus(hvfw::Sequencer& seq, A1SceneOps* scene, bool lock)
{
    // The base pointer is taken when the step is queued, not when it runs.
    hvfw::ActivityScene* base = &scene->GetActivityScene();
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<hvfw::ActivityScene, bool, &hvfw::ActivityScene::LockStylus>, base, lock));
}

void QueueOverlay(hvfw::Sequencer& seq, A1SceneOps* scene, bool show)
{
    GameActivityScene* base = &scene->GetActivityScene();
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<GameActivityScene, bool, &GameActivityScene::ShowTrainingOverlay>, base, show));
}

void QueueStylusAnimation(hvfw::Sequencer& seq, A1SceneOps* scene, bool show)
{
    GameActivityScene* base = &scene->GetActivityScene();
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<GameActivityScene, bool, &GameActivityScene::ShowStylusAnimation>, base, show));
}

void QueueBearFlag(hvfw::Sequencer& seq, A1Bear* bear, void (*thunk)(void*, bool))
{
    // The flag passed is always true; the thunk alone decides which runner setter receives it.
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(thunk, bear, true));
}

void QueueStartRunning(hvfw::Sequencer& seq, A1SceneOps* scene)
{
    // StartRunning's true argument is bound now, since the step type used here carries a bound
    // callable instead of a member-function template.
    seq.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&A1SceneOps::StartRunning, scene, true), 0));
}

void QueueHintOver(hvfw::Sequencer& seq, A1SceneOps* scene)
{
    // Ends a hint script by clearing the flag PlayHint set with SetHintPlaying(true).
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<A1SceneOps, bool, &A1SceneOps::SetHintPlaying>, scene, false));
}

} // namespace

A1QuestionManager::A1QuestionManager(A1Scene* scene)
    : m_pScene(scene), m_uHintPressCount(0), m_bOnHintPress(0), m_bCanSendObjectDuringHTP(0)
{
    // Answer logging is switched off, and level and sublevel are pinned to 1.
    SetLoggingId(0);
    SetCaLoggingActive(false);
    SetWaLoggingActive(false);
    SetLevel(1);
    SetSublevel(1);
    // The ride has one level, whatever the save held.
    SetMaxLevel(1);
    SetSublevelsPerLevel(1, 1);
}

A1QuestionManager::~A1QuestionManager() = default;

void A1QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    // Draws the current points before the first state runs, so the HUD shows them from the start.
    m_pScene->DrawScore(GetPoints());
    SeqState(eIntroduction);
}

void A1QuestionManager::Introduction()
{
    GameQuestionManager::Introduction();
    GameSaveData const* save = RoundSaveData();
    // Without a save the demonstration is skipped.
    bool const showHowToPlay = save != nullptr && save->IsSet(RoundSave::kA1ShowHowToPlay);
    SeqState(showHowToPlay ? eInstruction : eSetupQuestion);
}

void A1QuestionManager::Instruction()
{
    GameQuestionManager::Instruction();
    // The script is appended before SeqState is called, so the move to SetupQuestion sits behind
    // it.
    PlayInstructions();
    SeqState(eSetupQuestion);
}

void A1QuestionManager::PlayInstructions()
{
    A1SceneOps* scene = m_pScene;
    A1Bear* bear = &scene->GetBear();
    hvfw::Sequencer& seq = GetSequencer();
    // Objects may not be sent until the script reaches QueueBearFlagOn, further down.
    m_bCanSendObjectDuringHTP = 0;
    if (hv::TileAnimation* anim = bear->Anim())
        anim->Play(hv::HashString("Idle"), 0);
    hv::AutomationPrintf("***********A1QuestionManager::PlayInstructions***********");
    hv::AutomationPrintf("m_bOnHintPress = %i", static_cast<int>(m_bOnHintPress));
    bool const hint = m_bOnHintPress != 0;
    if (hint) {
        // Hint form: a wait and a fade, then running and jumping are enabled on the runner before
        // the script proper starts.
        SeqWait(500);
        SeqFade(true, 500);
        QueueBearFlag(seq, bear, &hvfw::ClassFuncWithParam<A1Bear, bool, &A1Bear::SetAllowRunning>);
        QueueBearFlag(seq, bear, &hvfw::ClassFuncWithParam<A1Bear, bool, &A1Bear::SetCanJump>);
    }
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<A1Bear::State>(
        &hvfw::ClassFuncWithParam<A1Bear, A1Bear::State, &A1Bear::SetState>, bear, A1Bear::eIdle));
    // Unlike the steps around them, the lock and overlay calls take effect immediately, even while
    // earlier steps are still pending.
    scene->GetActivityScene().LockStylus(true);
    scene->GetActivityScene().ShowTrainingOverlay(true);
    // SwapHTPDone is queued here and again as the second-to-last step; the third hint press waits
    // on IsHTPDone.
    QueueScene<&A1SceneOps::SwapHTPDone>(seq, scene);
    SeqStreamingSound(m_Dialogue[0], false, eVoiceCategory);
    // The hint form has started the runner already.
    if (!hint)
        QueueStartRunning(seq, scene);
    SeqStreamingSound(m_Dialogue[1], false, eVoiceCategory);
    SeqStreamingSound(m_Dialogue[2], false, eVoiceCategory);
    QueueBearFlagOn(seq);
    QueueScene<&A1SceneOps::SetUserCompletedJump>(seq, scene);
    QueueStylusAnimation(seq, scene, false);
    // The stylus is unlocked for the practice jump, and the script then waits until
    // GetUserJumpOverObstacle returns true.
    QueueLockStylus(seq, scene, false);
    QueueUntil<&A1SceneOps::GetUserJumpOverObstacle>(seq, scene);
    QueueScene<&A1SceneOps::ReleaseJumpButton>(seq, scene);
    // The stylus stays locked during the two narrated lines and is unlocked again after them.
    QueueLockStylus(seq, scene, true);
    SeqStreamingSound(m_Dialogue[4], false, eVoiceCategory);
    SeqStreamingSound(m_Dialogue[7], false, eVoiceCategory);
    QueueLockStylus(seq, scene, false);
    SeqWait(600);
    QueueScene<&A1SceneOps::SetUserCompletedJumpOverObstacle>(seq, scene);
    // Waits for the charm to be collected before the closing lines and fade.
    QueueUntil<&A1SceneOps::GetUserCollectBonus>(seq, scene);
    QueueLockStylus(seq, scene, true);
    SeqStreamingSound(m_Dialogue[6], false, eVoiceCategory);
    SeqStreamingSound(m_Dialogue[9], false, eVoiceCategory);
    SeqFade(false, 500);
    QueueScene<&A1SceneOps::StopRunning>(seq, scene);
    // GetPoints() is evaluated now, as the step is appended, so the score drawn is the one from
    // queue time, not run time.
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<int>(
        &hvfw::ClassFuncWithParam<A1SceneOps, int, &A1SceneOps::DrawScore>, scene, static_cast<int>(GetPoints())));
    QueueScene<&A1SceneOps::RemoveCharm>(seq, scene);
    QueueStylusAnimation(seq, scene, false);
    QueueOverlay(seq, scene, false);
    QueueLockStylus(seq, scene, false);
    seq.AppendItem(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1Bear, &A1Bear::playIdle>, bear));
    SeqFade(true, 500);
    QueueScene<&A1SceneOps::SwapHTPDone>(seq, scene);
    QueueScene<&A1SceneOps::ResetHTPFlags>(seq, scene);
}

// Queues a step that sets this manager's m_bCanSendObjectDuringHTP to true.
void A1QuestionManager::QueueBearFlagOn(hvfw::Sequencer& seq)
{
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<A1QuestionManager, bool, &A1QuestionManager::SetCanSendObjectDuringHTP>, this,
        true));
}

void A1QuestionManager::SetupQuestion()
{
    GameQuestionManager::SetupQuestion();
    // SetState here, unlike the SeqState calls in the other states.
    SetState(eAskQuestion);
}

void A1QuestionManager::AskQuestion()
{
    GameQuestionManager::AskQuestion();
    if (GameSaveData* save = RoundSaveData())
        save->Set(RoundSave::kA1ShowHowToPlay, 0);
    A1SceneOps* scene = m_pScene;
    // Order: game timer, play timer, running allowed on the runner, then the runner started.
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1SceneOps, &A1SceneOps::StartGameTimer>, scene));
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1SceneOps, &A1SceneOps::StartPlayTimer>, scene));
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1Bear, &A1Bear::AllowRunning>, &scene->GetBear()));
    GetSequencer().AppendItem(new hvfw::FunctionSeqItem(boost::bind(&A1SceneOps::StartRunning, scene, true), 0));
    SeqState(eWaitForAnswer);
}

void A1QuestionManager::WaitForAnswer()
{
    GameQuestionManager::WaitForAnswer();
}

void A1QuestionManager::ProcessAnswer()
{
    GameQuestionManager::ProcessAnswer();
}

void A1QuestionManager::FeedbackCa()
{
    GameQuestionManager::FeedbackCa();
    SeqState(eFeedbackComplete);
}

void A1QuestionManager::FeedbackWa()
{
    GameQuestionManager::FeedbackWa();
    SeqState(eFeedbackComplete);
}

void A1QuestionManager::PlayHint()
{
    GameQuestionManager::PlayHint();
    A1SceneOps* scene = m_pScene;
    hvfw::Sequencer& seq = GetSequencer();
    // Counts presses in a byte; the third press resets it to 0, so between presses it is 0, 1 or
    // 2.
    m_uHintPressCount = static_cast<uint8_t>(m_uHintPressCount + 1);
    scene->SetHintPlaying(true);
    // Presses 1 and 2 clear the field and pause both timers at once. The voice line, the timer
    // resumes and the hint-over step are queued. Press 1 adds the stylus tap before its clip and
    // hides the stylus after it.
    if (m_uHintPressCount == 1 || m_uHintPressCount == 2) {
        scene->RemoveEverything();
        scene->PausePlayTimer();
        scene->PauseGameTimer();
        if (m_uHintPressCount == 1)
            QueueScene<&A1SceneOps::PlayStylusTap>(seq, scene);
        SeqStreamingSound(m_uHintPressCount == 1 ? kHintTapClip : kHintLineClip, false, eVoiceCategory);
        if (m_uHintPressCount == 1)
            QueueScene<&A1SceneOps::HideStylus>(seq, scene);
        QueueScene<&A1SceneOps::ResumePlayTimer>(seq, scene);
        QueueScene<&A1SceneOps::ResumeGameTimer>(seq, scene);
        QueueHintOver(seq, scene);
        SeqState(eWaitForAnswer);
        return;
    }
    // The third press: the whole demonstration again, the ride's time held meanwhile.
    m_bOnHintPress = 1;
    m_uHintPressCount = 0;
    scene->StopRunning();
    // Empties the runner's own script so none of its pending steps survive into the replay.
    scene->GetBear().GetSequencer().Empty();
    scene->ResetHTPFlags();
    scene->RemoveEverything();
    // Once the runner is idle the timers are paused and it is started again, which is the start
    // the hint form of PlayInstructions leaves out.
    QueueUntil<&A1SceneOps::IsBearIdle>(seq, scene);
    QueueScene<&A1SceneOps::PausePlayTimer>(seq, scene);
    QueueScene<&A1SceneOps::PauseGameTimer>(seq, scene);
    QueueStartRunning(seq, scene);
    SetState(eInstruction);
    // Appended after the state change; the timers resume only once IsHTPDone returns true.
    QueueUntil<&A1SceneOps::IsHTPDone>(seq, scene);
    QueueScene<&A1SceneOps::ResumePlayTimer>(seq, scene);
    QueueScene<&A1SceneOps::ResumeGameTimer>(seq, scene);
    m_bOnHintPress = 0;
    QueueHintOver(seq, scene);
    SeqState(eWaitForAnswer);
}

void A1QuestionManager::FeedbackComplete()
{
    GameQuestionManager::FeedbackComplete();
}

void A1QuestionManager::KeepBests()
{
    GameSaveData* save = RoundSaveData();
    // Nothing is recorded without a save or outside activity mode.
    if (save == nullptr || !RoundInActivityMode())
        return;
    int32_t const points = GetPoints();
    // Only a strictly higher score replaces the saved one.
    if (static_cast<int32_t>(save->Get(RoundSave::kA1BestScore)) < points)
        save->Set(RoundSave::kA1BestScore, points);
    // Compared as the save's signed words.
    int32_t const ms = static_cast<int32_t>(m_pScene->GetPlayTimeMs());
    // Only a strictly faster time counts; the scene is told of the new best before the save is
    // written.
    if (ms < static_cast<int32_t>(save->Get(RoundSave::kA1BestTime))) {
        m_pScene->SetNewBestTime();
        save->Set(RoundSave::kA1BestTime, static_cast<uint32_t>(ms));
    }
}

void A1QuestionManager::AwardStarsBadge()
{
    GameSceneManager* scenes = RoundScenes();
    if (scenes == nullptr)
        return;
    // All three stars must already be unlocked; if any one is missing, no badge is given.
    if (ActivityPicker::StarIsUnlocked(ActivityStars::eA1Score500) &&
        ActivityPicker::StarIsUnlocked(ActivityStars::eA1Score1000) &&
        ActivityPicker::StarIsUnlocked(ActivityStars::eA1Time90s))
        scenes->AwardBadge(GameBadge::eBadgeRidingRound2);
}

void A1QuestionManager::RoundComplete()
{
    A1SceneOps* scene = m_pScene;
    // The perfect bonus needs a round without a stumble; with no settings object it adds 0.
    if (!scene->HasBearStumbled()) {
        uint32_t const bonus =
            hv::Settings::s_pSettings != nullptr ? hv::Settings::s_pSettings->GetU32Value(kRoundPerfectBonus) : 0;
        AddPoints(static_cast<int32_t>(bonus));
        scene->DrawScore(GetPoints());
    }
    // Input and both timers stop at once, before the exit script below is queued.
    scene->GetActivityScene().LockInput();
    scene->PauseGameTimer();
    scene->PausePlayTimer();
    // Badge 11 counts the bests this round may just have set.
    GameSceneManager* scenes = RoundScenes();
    if (scenes != nullptr)
        scenes->AwardBadge(GameBadge::eBadgeRidingRound);
    KeepBests();
    AwardStarsBadge();

    // The exit script waits for the runner to touch ground, plays the round-end line and waits 500
    // ms. The runner then leaves.
    SeqRetBoolFunction(new hvfw::ClassCheckBoolFuncSeqItem(
        &hvfw::ClassReturnFunc<A1SceneOps, &A1SceneOps::CheckBearIsOnGround>, scene, true));
    SeqStreamingSound(m_Dialogue[A1Dialogue::kRoundEnd], false, eVoiceCategory);
    SeqWait(500);
    GetSequencer().AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<A1SceneOps, bool, &A1SceneOps::SetBearLeaving>, scene, true));
    GetSequencer().AppendItem(new hvfw::ClassFuncSeqItemWithParam<A1Bear::State>(
        &hvfw::ClassFuncWithParam<A1Bear, A1Bear::State, &A1Bear::SetState>, &scene->GetBear(), A1Bear::eLeave));
    // In activity mode, a non-zero score shows the tally and the script waits until it is closed;
    // a score of 0 plays the no-points line instead.
    if (RoundInActivityMode()) {
        if (GetPoints() != 0) {
            SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1SceneOps, &A1SceneOps::ShowTallyScreen>, scene));
            SeqRetBoolFunction(new hvfw::ClassCheckBoolFuncSeqItem(
                &hvfw::ClassReturnFunc<A1SceneOps, &A1SceneOps::TallyScreenIsClosed>, scene, true));
        } else {
            SeqStreamingSound(kRoundNoPoints, false, eVoiceCategory);
        }
    }
    // Queued last, so the scene is left only after the exit script.
    SeqState(eLeaving);
}

} // namespace game
