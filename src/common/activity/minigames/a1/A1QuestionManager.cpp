#include "src/common/activity/minigames/a1/A1QuestionManager.h"

#include <boost/bind/bind.hpp>

#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "src/common/activity/menus/ActivityPicker.h"
#include "src/common/activity/minigames/a1/A1Scene.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

typedef GameSaveData RoundSave;
char const* const kRoundNoPoints = "KVNA0505";
char const* const kRoundPerfectBonus = "Perfect Bonus";

GameSceneManager* RoundScenes()
{
    return static_cast<GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
}

GameSaveData* RoundSaveData()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->GetData() : nullptr;
}

bool RoundInActivityMode()
{
    GameSceneManager* scenes = RoundScenes();
    return scenes != nullptr && scenes->GetGameMode() == GameSceneManager::eActivityMode;
}

} // namespace

A1QuestionManager::A1QuestionManager(A1Scene* scene)
    : m_pScene(scene), m_uHintPressCount(0), m_bOnHintPress(0), m_bCanSendObjectDuringHTP(0)
{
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
    m_pScene->DrawScore(GetPoints());
    SeqState(eIntroduction);
}

void A1QuestionManager::Introduction()
{
    GameQuestionManager::Introduction();
    GameSaveData const* save = RoundSaveData();
    bool const showHowToPlay = save != nullptr && save->IsSet(RoundSave::kA1ShowHowToPlay);
    SeqState(showHowToPlay ? eInstruction : eSetupQuestion);
}

void A1QuestionManager::Instruction()
{
    GameQuestionManager::Instruction();
    // The demonstration comes with the practice obstacle and charm.
    hv::AutomationPrintf("A1QuestionManager: no riding demonstration yet; the ride starts");
    SeqState(eSetupQuestion);
}

void A1QuestionManager::SetupQuestion()
{
    GameQuestionManager::SetupQuestion();
    SetState(eAskQuestion);
}

void A1QuestionManager::AskQuestion()
{
    GameQuestionManager::AskQuestion();
    if (GameSaveData* save = RoundSaveData())
        save->Set(RoundSave::kA1ShowHowToPlay, 0);
    A1Scene* scene = m_pScene;
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1Scene, &A1Scene::StartGameTimer>, scene));
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1Scene, &A1Scene::StartPlayTimer>, scene));
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1Bear, &A1Bear::AllowRunning>, &scene->GetBear()));
    GetSequencer().AppendItem(new hvfw::FunctionSeqItem(boost::bind(&A1Scene::StartRunning, scene, true), 0));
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
    // The stylus tap, the second line and the demonstration again come with the
    // demonstration; until then a press only sounds and the ride goes on.
    GameQuestionManager::PlayHint();
    hv::AutomationPrintf("A1QuestionManager: no riding hints yet; the ride goes on");
    SeqState(eWaitForAnswer);
}

void A1QuestionManager::FeedbackComplete()
{
    GameQuestionManager::FeedbackComplete();
}

void A1QuestionManager::KeepBests()
{
    GameSaveData* save = RoundSaveData();
    if (save == nullptr || !RoundInActivityMode())
        return;
    int32_t const points = GetPoints();
    if (static_cast<int32_t>(save->Get(RoundSave::kA1BestScore)) < points)
        save->Set(RoundSave::kA1BestScore, points);
    // Compared as the save's signed words.
    int32_t const ms = static_cast<int32_t>(m_pScene->m_PlayTimer.GetElapsedMs());
    if (ms < static_cast<int32_t>(save->Get(RoundSave::kA1BestTime))) {
        m_pScene->m_bNewBestTime = 1;
        save->Set(RoundSave::kA1BestTime, static_cast<uint32_t>(ms));
    }
}

void A1QuestionManager::AwardStarsBadge()
{
    GameSceneManager* scenes = RoundScenes();
    if (scenes == nullptr)
        return;
    if (ActivityPicker::StarIsUnlocked(ActivityStars::eA1Score500) &&
        ActivityPicker::StarIsUnlocked(ActivityStars::eA1Score1000) &&
        ActivityPicker::StarIsUnlocked(ActivityStars::eA1Time90s))
        scenes->AwardBadge(GameBadge::eBadgeRidingRound2);
}

void A1QuestionManager::RoundComplete()
{
    A1Scene* scene = m_pScene;
    if (scene->m_bBearStumbled == 0) {
        uint32_t const bonus =
            hv::Settings::s_pSettings != nullptr ? hv::Settings::s_pSettings->GetU32Value(kRoundPerfectBonus) : 0;
        AddPoints(static_cast<int32_t>(bonus));
        scene->DrawScore(GetPoints());
    }
    scene->LockInput();
    scene->PauseGameTimer();
    scene->PausePlayTimer();
    // Badge 11 counts the bests this round may just have set.
    GameSceneManager* scenes = RoundScenes();
    if (scenes != nullptr)
        scenes->AwardBadge(GameBadge::eBadgeRidingRound);
    KeepBests();
    AwardStarsBadge();

    SeqRetBoolFunction(new hvfw::ClassCheckBoolFuncSeqItem(&hvfw::ClassReturnFunc<A1Scene, &A1Scene::CheckBearIsOnGround>,
                                                           scene, true));
    SeqStreamingSound(scene->m_Dialogue[A1Dialogue::kRoundEnd], false, eVoiceCategory);
    SeqWait(500);
    GetSequencer().AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<A1Scene, bool, &A1Scene::SetBearLeaving>, scene, true));
    GetSequencer().AppendItem(new hvfw::ClassFuncSeqItemWithParam<A1Bear::State>(
        &hvfw::ClassFuncWithParam<A1Bear, A1Bear::State, &A1Bear::SetState>, &scene->GetBear(), A1Bear::eLeave));
    if (RoundInActivityMode()) {
        if (GetPoints() != 0) {
            SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1Scene, &A1Scene::ShowTallyScreen>, scene));
            SeqRetBoolFunction(new hvfw::ClassCheckBoolFuncSeqItem(
                &hvfw::ClassReturnFunc<A1Scene, &A1Scene::TallyScreenIsClosed>, scene, true));
        } else {
            SeqStreamingSound(kRoundNoPoints, false, eVoiceCategory);
        }
    }
    SeqState(eLeaving);
}

} // namespace game
