/*
 * Runs an archery round as a question-manager state machine, one arrow per question. Each state
 * calls its base step, then queues scene operations and the next state on the sequencer;
 * ProcessAnswer scores a target hit by ring, FeedbackCa and FeedbackWa count the arrow down and
 * may play a comment, and FeedbackComplete resets the arrow and clears the per-shot flags.
 * RoundComplete saves records, awards badges and, in activity mode, waits on the tally screen
 * before leaving. The scene is reached only through its operations and getters.
 */
#include "src/common/activity/minigames/a2/A2QuestionManager.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "src/common/activity/menus/ActivityPicker.h"
#include "src/common/activity/minigames/a2/A2Arrow.h"
// The constructor's scene, kept only as its operations.
#include "src/common/activity/minigames/a2/A2Scene.h"
#include "src/common/activity/minigames/a2/A2SceneOps.h"
#include "src/common/activity/minigames/a2/A2TallyScreen.h"
#include "src/common/activity/minigames/a2/A2Util.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// A comment plays on counts 1, 4, 7 and so on; with limit 9 the hit comments play on hits 1, 4, 7
// and 10, and the tenth resets the count and reshuffles the list.
constexpr uint8_t kHitCommentLimit = 9;
constexpr uint8_t kMissCommentLimit = 15;
constexpr uint8_t kCollectCommentLimit = 15;

struct A2Ring {
    int points;
    int doubled;
};
// Points and doubled points by ring, 0 the outer ring to 4 the bullseye.
A2Ring const kRoundRings[] = {{10, 20}, {20, 40}, {35, 70}, {60, 120}, {100, 200}};

// Entry 12 goes into both the hit and the collect lists.
void RoundFill(hv::RandomExhaustiveList<std::string>& list, A2Dialogue const& dialogue,
               std::initializer_list<uint32_t> entries)
{
    for (uint32_t e : entries)
        list.Add(dialogue[e]);
    list.Reset();
    list.Shuffle();
}

} // namespace

A2QuestionManager::A2QuestionManager(A2Scene* scene)
    : m_bHTPInProgress(false), m_pMidRoundTally(nullptr), m_pScene(scene), m_uArrowsLeft(10), m_uHintsPlayed(0),
      m_uHitCommentCount(0), m_uMissCommentCount(0), m_uCollectCommentCount(0), m_bTargetHit(false),
      m_bCollectedThisShot(false), m_bBullseye(false), m_bDoublePoints(false), m_bHTPHintPlaying(false),
      m_bWaitingOnHTPPullback(false), m_bHintsLocked(false), m_nShotPoints(0), m_bStylusTutorialPlaying(false),
      m_bFactVOPlayed(false)
{
    GameSaveData* save = A2SaveData();
    bool const activity = A2ActivityMode();
    // Arrows are 10 by default, 15 in activity mode with the extra-arrows flag, 5 in zone 0
    // outside activity mode; the round has one question per arrow.
    if (save != nullptr && save->IsSet(GameSaveData::kExtraArrows) && activity)
        m_uArrowsLeft = 15;
    if (A2Zone() == 0 && !activity)
        m_uArrowsLeft = 5;
    SetQuestionsPerRound(m_uArrowsLeft);
    SetWaLoggingActive(false);
    SetLoggingId(kLoggingId);
    SetCaLoggingActive(false);
    SetLevel(1);
    SetSublevel(1);
    SetMaxLevel(1);
    SetSublevelsPerLevel(1, 1);
    RoundFill(m_hitComments, m_Dialogue, {12, 13, 14, 15});
    RoundFill(m_missComments, m_Dialogue, {17, 18, 19, 20, 21});
    RoundFill(m_collectComments, m_Dialogue, {22, 12, 23, 24});
}

A2QuestionManager::~A2QuestionManager()
{
    m_sideSequencer.Empty();
    GetSequencer().Empty();
    delete m_pMidRoundTally;
    m_pMidRoundTally = nullptr;
}

void A2QuestionManager::Update(uint32_t dt)
{
    GameQuestionManager::Update(dt);
    m_sideSequencer.Update(dt);
}

void A2QuestionManager::PlaySfx(std::string const& name)
{
    A2PlayCopy(name, eEffectCategory);
}

void A2QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    m_pScene->DrawScore(GetPoints());
    m_pScene->Reload(false);
    m_pScene->RelocateTarget();
    m_pScene->DrawArrowCount(m_uArrowsLeft);
    SeqState(eIntroduction);
}

void A2QuestionManager::Introduction()
{
    GameQuestionManager::Introduction();
    GameSaveData* save = A2SaveData();
    // The instructions play only while the how-to-play flag is set; AskQuestion clears it, so they
    // run once until it is set again.
    SeqState(save != nullptr && save->IsSet(GameSaveData::kA2ShowHowToPlay) ? eInstruction : eSetupQuestion);
}

void A2QuestionManager::Instruction()
{
    GameQuestionManager::Instruction();
    PlayInstructions();
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2SceneOps, &A2SceneOps::UnReady>, m_pScene));
    SeqState(eSetupQuestion);
}

void A2QuestionManager::SetupQuestion()
{
    GameQuestionManager::SetupQuestion();
    SeqState(eAskQuestion);
}

void A2QuestionManager::AskQuestion()
{
    GameQuestionManager::AskQuestion();
    if (GameSaveData* save = A2SaveData())
        save->Set(GameSaveData::kA2ShowHowToPlay, 0);
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2SceneOps, &A2SceneOps::StartTimer>, m_pScene));
    SeqState(eWaitForAnswer);
}

void A2QuestionManager::WaitForAnswer()
{
    // The fact clip plays once per manager, on the first wait for a shot.
    if (!m_bFactVOPlayed) {
        m_bFactVOPlayed = true;
        m_pScene->PlayFactVo();
    }
    GameQuestionManager::WaitForAnswer();
}

void A2QuestionManager::ProcessAnswer()
{
    GameQuestionManager::ProcessAnswer();
    int ring = m_pScene->GetHitRing();
    // An out-of-range ring scores as ring 0.
    if (ring < 0 || ring > 4)
        ring = 0;
    m_nShotPoints = 0;
    A2Ring const& points = kRoundRings[ring];
    if (ring == 4) {
        m_bBullseye = true;
        m_pScene->CountBullseye();
        hv::TileAnimation* sparkle = m_pScene->GetSparkle();
        // The sparkle restarts at the arrow only when it has ended or stopped, so one still
        // playing is left alone.
        if (sparkle != nullptr && (sparkle->IsAnimEnded() || sparkle->GetPlaybackSpeed() == hv::Fixed(0))) {
            hv::Vector3 const at = m_pScene->GetArrow().GetPosition();
            sparkle->SetPosition(hv::Vector2(at.x, at.y));
            sparkle->Play(hv::HashString("Idle"), 0);
        }
        m_pScene->StopSFX();
        PlaySfx(m_Sfx.Bullseye);
    }
    m_pScene->DrawTargetScore(points.points);
    if (ring != 4) {
        m_pScene->StopSFX();
        PlaySfx(m_Sfx.ArrowHit);
    }
    int const wisps = m_pScene->GetShotWispPoints();
    // Worked example: ring 2 with 5 wisp points gives 40 shot points but adds only 35 to the
    // score; doubled it adds 70 + 5 = 75 and shot points become 80.
    m_nShotPoints = static_cast<uint32_t>(points.points + wisps);
    if (m_bDoublePoints) {
        AddPoints(points.doubled);
        AddPoints(wisps);
        m_nShotPoints *= 2;
    } else {
        AddPoints(points.points);
    }
    m_pScene->CountTargetHit();
    SetState(eFeedbackCa);
}

bool A2QuestionManager::Comment(hv::RandomExhaustiveList<std::string>& list, uint8_t& count)
{
    // The count wraps in eight bits, but ResetComments brings it back to 0 once it passes its
    // limit.
    count = static_cast<uint8_t>(count + 1);
    if (count % 3 != 1)
        return false;
    m_pScene->PlayTamsraLipFlap(list.GetNext());
    return true;
}

void A2QuestionManager::ResetComments(hv::RandomExhaustiveList<std::string>& list, uint8_t& count, uint8_t limit)
{
    if (count <= limit)
        return;
    count = 0;
    list.Reset();
    list.Shuffle();
}

void A2QuestionManager::FeedbackCa()
{
    GameQuestionManager::FeedbackCa();
    m_pScene->DrawScore(GetPoints());
    m_uArrowsLeft = static_cast<uint8_t>(m_uArrowsLeft - 1);
    m_pScene->DrawArrowCount(m_uArrowsLeft);
    hv::AutomationPrintf("A2QuestionManager::FeedbackCa() Arrows left: %d", m_uArrowsLeft);
    m_bTargetHit = true;
    // A bullseye always plays entry 16 and does not advance the hit count.
    if (m_bBullseye)
        m_pScene->PlayTamsraLipFlap(m_Dialogue[16]);
    else
        Comment(m_hitComments, m_uHitCommentCount);
    ResetComments(m_hitComments, m_uHitCommentCount, kHitCommentLimit);
    SeqState(eFeedbackComplete);
}

void A2QuestionManager::FeedbackWa()
{
    GameQuestionManager::FeedbackWa();
    int const wisps = m_pScene->GetShotWispPoints();
    m_nShotPoints = static_cast<uint32_t>(wisps);
    // Wisp points reach the score only with double points; otherwise they show only in
    // m_nShotPoints.
    if (m_bDoublePoints) {
        AddPoints(wisps);
        m_pScene->DrawScore(GetPoints());
        m_nShotPoints *= 2;
    }
    m_uArrowsLeft = static_cast<uint8_t>(m_uArrowsLeft - 1);
    m_pScene->DrawArrowCount(m_uArrowsLeft);
    hv::AutomationPrintf("A2QuestionManager::FeedbackWa() Arrows left: %d", m_uArrowsLeft);
    // When no comment is due, a one-second wait keeps the pause after a miss.
    if (!Comment(m_missComments, m_uMissCommentCount))
        SeqWait(1000);
    ResetComments(m_missComments, m_uMissCommentCount, kMissCommentLimit);
    SeqState(eFeedbackComplete);
}

void A2QuestionManager::HitCharm()
{
    // At most one collect comment per shot; FeedbackComplete clears the guard.
    if (m_bCollectedThisShot)
        return;
    Comment(m_collectComments, m_uCollectCommentCount);
    ResetComments(m_collectComments, m_uCollectCommentCount, kCollectCommentLimit);
    m_bCollectedThisShot = true;
}

void A2QuestionManager::FeedbackComplete()
{
    GameQuestionManager::FeedbackComplete();
    // A hit fades out, reloads, resets the arrow and moves the target before fading back in; a
    // miss only fades in and reloads.
    if (m_bTargetHit) {
        SeqFade(false, 1000);
        GetSequencer().AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
            &hvfw::ClassFuncWithParam<A2SceneOps, bool, &A2SceneOps::Reload>, m_pScene, true));
        SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2SceneOps, &A2SceneOps::ResetArrow>, m_pScene));
        SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2SceneOps, &A2SceneOps::RelocateTarget>, m_pScene));
        SeqFade(true, 1000);
    } else {
        SeqFade(true, 500);
        GetSequencer().AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
            &hvfw::ClassFuncWithParam<A2SceneOps, bool, &A2SceneOps::Reload>, m_pScene, true));
    }
    m_bCollectedThisShot = false;
    m_bTargetHit = false;
    m_bBullseye = false;
    m_bDoublePoints = false;
}

void A2QuestionManager::RoundComplete()
{
    GameQuestionManager::RoundComplete();
    m_pScene->GetActivityScene().LockInput();
    SeqFade(false, 500);
    GameSceneManager* scenes = A2Scenes();
    if (scenes != nullptr)
        scenes->AwardBadge(GameBadge::eBadgeArcheryRound);
    bool const activity = A2ActivityMode();
    if (activity) {
        SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2SceneOps, &A2SceneOps::PlayOutro>, m_pScene));
        SeqFade(true, 500);
        SeqStreamingSound("KVHRVS0118", false, eVoiceCategory);
        SeqWait(500);
        if (GameSaveData* save = A2SaveData()) {
            int32_t const points = GetPoints();
            // Each record is saved only when beaten, the stored values compared as signed.
            if (static_cast<int32_t>(save->Get(GameSaveData::kA2BestScore)) < points)
                save->Set(GameSaveData::kA2BestScore, points);
            int32_t const hits = m_pScene->GetTargetHits();
            if (hits > static_cast<int32_t>(save->Get(GameSaveData::kA2MostHits)))
                save->Set(GameSaveData::kA2MostHits, hits);
            int32_t const bullseyes = m_pScene->GetBullseyes();
            if (bullseyes > static_cast<int32_t>(save->Get(GameSaveData::kA2MostBullseyes)))
                save->Set(GameSaveData::kA2MostBullseyes, bullseyes);
        }
    }
    // The second badge needs all three archery stars unlocked and is checked in both modes.
    if (scenes != nullptr && ActivityPicker::StarIsUnlocked(ActivityStars::eA2Score200) &&
        ActivityPicker::StarIsUnlocked(ActivityStars::eA2Hits10) &&
        ActivityPicker::StarIsUnlocked(ActivityStars::eA2Bullseye))
        scenes->AwardBadge(GameBadge::eBadgeArcheryRound2);
    if (activity) {
        // With points the sequencer shows the tally and waits until it reports closed; with none
        // it plays a clip instead.
        if (GetPoints() != 0) {
            SeqFunction(
                new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2SceneOps, &A2SceneOps::ShowTallyScreen>, m_pScene));
            SeqRetBoolFunction(new hvfw::ClassCheckBoolFuncSeqItem(
                &hvfw::ClassReturnFunc<A2SceneOps, &A2SceneOps::TallyScreenIsClosed>, m_pScene, true));
        } else {
            SeqStreamingSound("KVNA0505", false, eVoiceCategory);
        }
    }
    SeqState(eLeaving);
}

void A2QuestionManager::Leaving()
{
    if (hvfw::SceneManager::sm_pInstance != nullptr)
        hvfw::SceneManager::sm_pInstance->DoneScene(hvfw::ExitReason::eFinished);
}

void A2QuestionManager::OpenMidRoundTally()
{
    // The tally is created on first use and reused; each open updates its score to the last shot's
    // points.
    if (m_pMidRoundTally == nullptr)
        m_pMidRoundTally = new A2TallyScreen(m_nShotPoints, false);
    m_pMidRoundTally->SetScore(m_nShotPoints);
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(m_pMidRoundTally, false);
}

bool A2QuestionManager::IsMidRoundTallyClosed()
{
    // A tally never created counts as closed.
    return m_pMidRoundTally == nullptr || m_pMidRoundTally->GetWindowState() == 0;
}

} // namespace game
