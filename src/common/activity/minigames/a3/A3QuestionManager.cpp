/*
 * Runs the path-building game's rounds through the GameQuestionManager state machine. Each state
 * handler calls the base handler, then queues sounds, functions and the next state on the
 * sequencer. A level is picked from a forced setting, from a one-shot request in the save, or from
 * a shuffled saved order. The answer is correct when the lead cub reaches the last node, and the
 * time spent in play states is summed for the best-time record. SaveLevel and LoadLevel rebuild a
 * level and lay recorded cub, pit and charm state over it.
 */
#include "src/common/activity/minigames/a3/A3QuestionManager.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "src/common/activity/menus/ActivityPicker.h"
#include "src/common/activity/minigames/a3/A3AnimUtil.h"
#include "src/common/activity/minigames/a3/A3Charm.h"
#include "src/common/activity/minigames/a3/A3Pit.h"
// The constructor's scene, kept only as its operations.
#include "src/common/activity/minigames/a3/A3Scene.h"
#include "src/common/activity/minigames/a3/A3SceneOps.h"
#include "src/common/activity/minigames/a3/A3Triplet.h"
#include "src/common/activity/minigames/a3/A3TripletShadow.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

constexpr uint32_t kA3LevelOrderList = 7;
constexpr uint32_t kA3SaveTime = 1000;

// Returns null when no save game is loaded, and each caller checks for that.
GameSaveData* A3Save()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->GetData() : nullptr;
}

GameSceneManager* A3Scenes()
{
    // The scene manager instance is cast to the game's manager, and the caller checks it for null.
    return static_cast<GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
}

} // namespace

A3QuestionManager::A3QuestionManager(A3Scene* scene)
    : m_pScene(scene), m_deadClickSound(m_sfx.m_deadClick, true), m_snapBackSound(m_sfx.m_snapBack, true),
      m_pathClickSound(m_sfx.m_pathClick, true), m_draggedPlank(A3PlankType::eNoPlank), m_bPlayHTP(false),
      m_bUserInputPlank(true), m_bUserInputCharm(true), m_bHintRequested(false), m_pSavedNode(nullptr),
      m_savedPosition(), m_savedPitFilled{}, m_savedCharmStates{}, m_levelTime(0), m_score(0), m_bNewBestTime(false),
      m_hintCount(0), m_levelRequest(0)
{
    // Every saved charm state starts off until SaveLevel records real ones.
    for (CharmState::CharmStateEnum& state : m_savedCharmStates)
        state = CharmState::eOff;

    SetUpLevelOrders();

    // A nonzero A3_Level setting forces that level (2 gives Level2) and skips GetNextLevel, so the
    // save's level request is neither read nor cleared.
    uint32_t const forced = hv::Settings::s_pSettings != nullptr ? hv::Settings::s_pSettings->GetU32Value("A3_Level") : 0;
    if (forced != 0)
        m_levelName = A3Numbered("Level", forced);
    else
        m_levelName = GetNextLevel();

    SetSublevelsPerLevel(1, 1);
    SetMaxLevel(1);
    SetCaLoggingActive(false);
    SetWaLoggingActive(false);
    SetLoggingId(kLoggingId);
    SetQuestionsPerRound(kQuestionsPerRound);

    GameSaveData const* save = A3Save();
    // The how-to-play runs only while the save flag is set, and SetupQuestion clears that flag.
    m_bPlayHTP = save != nullptr && save->IsSet(GameSaveData::kA3ShowHowToPlay);

    m_correctVOs.Add(m_dialogue.m_correct2);
    m_correctVOs.Add(m_dialogue.m_correct1);
    m_correctVOs.Add(m_dialogue.m_correct3);
    m_correctVOs.Shuffle();
    m_charmSounds.Add(m_sfx.m_charmCheer1);
    m_charmSounds.Add(m_sfx.m_charmCheer2);
    m_charmSounds.Add(m_sfx.m_charmCheer3);
    m_charmSounds.Shuffle();
}

A3QuestionManager::~A3QuestionManager()
{
    m_deadClickSound.Stop();
    m_snapBackSound.Stop();
    m_pathClickSound.Stop();
    // Steps point at the scene's objects, which are gone by now.
    m_charmSequencer.Empty();
    m_Sequencer.Empty();
}

void A3QuestionManager::SetUpLevelOrders()
{
    m_levelOrder.Add("Level1");
    m_levelOrder.Add("Level2");
    m_levelOrder.Add("Level3");
    GameSaveData const* save = A3Save();
    // Micromods joins the order only when the save has the triplet map flag set.
    if (save != nullptr && save->IsSet(GameSaveData::kTripletMap))
        m_levelOrder.Add("Micromods");
    uint32_t const seed = save != nullptr ? static_cast<uint32_t>(save->Get(GameSaveData::kListSeed, kA3LevelOrderList)) : 0;
    uint32_t const position =
        save != nullptr ? static_cast<uint32_t>(save->Get(GameSaveData::kListPosition, kA3LevelOrderList)) : 0;
    // The order picks up from the seed and position stored in the save under kA3LevelOrderList, or
    // from zero when there is no save.
    m_levelOrder.Restore(seed, position);
}

std::string A3QuestionManager::GetNextLevel()
{
    GameSaveData* save = A3Save();
    m_levelRequest = save != nullptr ? static_cast<int32_t>(save->Get(GameSaveData::kA3LevelRequest)) : 0;
    std::string name;
    // A negative request gives Micromods and a positive one gives LevelN (3 gives Level3). Zero
    // takes the next entry of the shuffled order.
    if (m_levelRequest < 0) {
        name = "Micromods";
    } else if (m_levelRequest > 0) {
        name = A3Numbered("Level", static_cast<uint32_t>(m_levelRequest));
    } else {
        m_levelOrder.Shuffle();
        name = m_levelOrder.GetNext();
    }
    // The saved request is reset to zero after use, so it picks the level only once.
    // m_levelRequest keeps the value for SetupLevel.
    if (m_levelRequest != 0 && save != nullptr)
        save->Set(GameSaveData::kA3LevelRequest, 0);
    return name;
}

void A3QuestionManager::RestartFollowers()
{
    A3Triplet* lead = m_pScene->GetTriplet();
    TripletHistory const start{lead->m_Position.xy(), eA3Right, 0};
    for (uint32_t k = 0; k < A3SceneOps::kShadows; ++k) {
        A3TripletShadow* shadow = m_pScene->GetShadow(k);
        // Each shadow restarts with a single history entry at the lead's position, so no earlier
        // entries remain.
        shadow->m_History.assign(1, start);
        shadow->SetShadow(start);
    }
}

void A3QuestionManager::StartCubs(bool emptyWaypoints)
{
    A3SceneOps* scene = m_pScene;
    A3Triplet* lead = scene->GetTriplet();
    hv::Vector3 const first = scene->GetFirstNode()->m_Position;
    if (emptyWaypoints)
        lead->EmptyWaypoints();
    // The lead starts 30 units left of the first node and keeps its depth. NextNode is then called
    // with the first node as its current node.
    lead->SetPosition(hv::Vector3(first.x - hv::Fixed(30), first.y, lead->m_Position.z));
    lead->m_pCurrentNode = scene->GetFirstNode();
    lead->NextNode();
    RestartFollowers();
}

void A3QuestionManager::SetupLevel()
{
    A3SceneOps* scene = m_pScene;
    scene->GetActivityScene().ShowTrainingOverlay(false);
    // Only for requested level 2, layout frame 2 is replaced by frame 3.
    if (m_levelRequest == 2 && scene->GetLayoutFrame() == 2)
        scene->SetLayoutFrame(3);
    hv::TileAnimation* background = scene->GetBackground();
    background->Hold(hv::HashString(m_levelName), static_cast<int32_t>(scene->GetLayoutFrame()), background->GetHFlip(),
                     background->GetVFlip());
    // The path is built before the pits, because SetupPit cuts links and needs each pit node's
    // neighbours in place.
    scene->SetupPath();
    scene->SetupPits();
    scene->SetupCharms();
    StartCubs(true);
    scene->ShowDraggedPlank(false);
}

void A3QuestionManager::SaveLevel()
{
    A3SceneOps* scene = m_pScene;
    m_pSavedNode = scene->GetTriplet()->m_pCurrentNode;
    m_savedPosition = scene->GetTriplet()->m_Position.xy();
    // A pit is recorded only as filled or empty, and LoadLevel refills a filled pit with its right
    // plank.
    for (uint32_t k = 0; k < kPits; ++k)
        m_savedPitFilled[k] = scene->GetPit(k)->m_ePlacedPlank != A3PlankType::eNoPlank;
    for (uint32_t k = 0; k < kCharms; ++k)
        m_savedCharmStates[k] = scene->GetCharm(k)->m_eState;
}

void A3QuestionManager::LoadLevel()
{
    A3SceneOps* scene = m_pScene;
    scene->GetActivityScene().ShowTrainingOverlay(false);
    hv::TileAnimation* background = scene->GetBackground();
    background->Hold(hv::HashString(m_levelName), static_cast<int32_t>(scene->GetLayoutFrame()), background->GetHFlip(),
                     background->GetVFlip());
    // The level is rebuilt from scratch, with the pits cut again, before the saved state is laid
    // over it.
    scene->SetupPath();
    scene->SetupPits();
    scene->SetupCharms();
    A3Triplet* lead = scene->GetTriplet();
    lead->EmptyWaypoints();
    // Depth is set to 0 here, and a null saved node falls back to the first node.
    lead->SetPosition(hv::Vector3(m_savedPosition, hv::Fixed(0)));
    lead->m_pCurrentNode = m_pSavedNode != nullptr ? m_pSavedNode : scene->GetFirstNode();
    lead->NextNode();
    RestartFollowers();
    for (uint32_t k = 0; k < kPits; ++k)
        if (m_savedPitFilled[k])
            scene->GetPit(k)->PlankPlaced(scene->GetPit(k)->m_eRightPlank);
    for (uint32_t k = 0; k < kCharms; ++k)
        scene->GetCharm(k)->SetState(m_savedCharmStates[k]);
}

void A3QuestionManager::Update(uint32_t dt)
{
    GameQuestionManager::Update(dt);
    m_charmSequencer.Update(dt);
    A3Triplet* lead = m_pScene->GetTriplet();
    // A lead in distress turns a wait into an answer to check. During a hint, the distress is just
    // ended.
    if (GetState() == eWaitForAnswer && lead->m_eState == eTripletDistress)
        SetState(eProcessAnswer);
    if (GetState() == ePlayHint && lead->m_eState == eTripletDistress)
        lead->EndDistress();
    // Time counts only in play states; setup, instruction, hints and the end states are left out.
    switch (GetState()) {
    case eSetup:
    case eInstruction:
    case eSetupQuestion:
    case ePlayHint:
    case eFeedbackComplete:
    case eRoundComplete:
    case eLeaving:
        break;
    default:
        m_levelTime += dt;
        break;
    }
}

void A3QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    m_pScene->DrawScore(m_score);
    // The how-to-play goes through eInstruction and then ePlayHint. Otherwise the first question
    // is set up at once.
    SeqState(m_bPlayHTP ? eInstruction : eSetupQuestion);
}

void A3QuestionManager::Instruction()
{
    GameQuestionManager::Instruction();
    SeqState(ePlayHint);
}

void A3QuestionManager::SetupQuestion()
{
    // The layout frame is set before SetupLevel, which holds the background on that frame.
    m_pScene->SetLayoutFrame(GetQuestionCount());
    GameQuestionManager::SetupQuestion();
    if (GameSaveData* save = A3Save())
        save->Set(GameSaveData::kA3ShowHowToPlay, 0);
    SeqFade(false, 500);
    // SetupLevel runs in sequence between the two 500 ms fades.
    SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A3QuestionManager, &A3QuestionManager::SetupLevel>, this));
    SeqFade(true, 500);
    SeqState(eAskQuestion);
}

void A3QuestionManager::AskQuestion()
{
    GameQuestionManager::AskQuestion();
    SeqState(eWaitForAnswer);
}

void A3QuestionManager::WaitForAnswer()
{
    // A pending hint request is used up once and switches the state to ePlayHint before the base
    // handler runs.
    if (m_bHintRequested) {
        m_bHintRequested = false;
        SetState(ePlayHint);
    }
    GameQuestionManager::WaitForAnswer();
}

void A3QuestionManager::ProcessAnswer()
{
    GameQuestionManager::ProcessAnswer();
    // The answer is right only when the lead's current node is the last node, and any other node
    // counts as wrong.
    bool const correct = m_pScene->GetTriplet()->m_pCurrentNode == m_pScene->GetLastNode();
    SeqState(correct ? eFeedbackCa : eFeedbackWa);
}

void A3QuestionManager::FeedbackCa()
{
    GameQuestionManager::FeedbackCa();
    SeqStreamingSound(m_sfx.m_correctAnswer, false, eEffectCategory);
    SeqStreamingSound(m_sfx.m_tripletsEnd, false, eEffectCategory);
    SeqStreamingSound(m_correctVOs.GetNext(), false, eVoiceCategory);
    SetState(eFeedbackComplete);
}

void A3QuestionManager::FeedbackWa()
{
    // Kept out of the counts: a dead end is part of finding the way.
    SeqStreamingSound(m_sfx.m_tripletsWA, true, eEffectCategory);
    SeqFunction(
        new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A3Triplet, &A3Triplet::EndDistress>, m_pScene->GetTriplet()));
    SeqState(eWaitForAnswer);
}

void A3QuestionManager::FeedbackComplete()
{
    GameQuestionManager::FeedbackComplete();
}

void A3QuestionManager::RoundComplete()
{
    GameQuestionManager::RoundComplete();
    GameSceneManager* scenes = A3Scenes();
    if (scenes != nullptr)
        scenes->AwardBadge(GameBadge::eBadgePathRound);
    A3SceneOps* scene = m_pScene;
    if (!scene->IsStoryMode())
        SeqFunction(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A3QuestionManager, &A3QuestionManager::ShowEndScreen>, this));
    GameSaveData* save = A3Save();
    if (save != nullptr && scenes != nullptr && scenes->GetGameMode() == GameSceneManager::eActivityMode) {
        // Bests are saved only in activity mode.
        if (m_score > save->Get(GameSaveData::kA3BestScore))
            save->Set(GameSaveData::kA3BestScore, m_score);
        // m_levelTime / 1000 gives whole seconds. Example: 185400 gives 185, which beats a stored
        // best of 200 and sets m_bNewBestTime for the tally.
        uint32_t const seconds = m_levelTime / kA3SaveTime;
        if (seconds < static_cast<uint32_t>(save->Get(GameSaveData::kA3BestTime))) {
            save->Set(GameSaveData::kA3BestTime, seconds);
            m_bNewBestTime = true;
        }
    }
    // The second badge needs all three listed stars to be unlocked.
    if (scenes != nullptr && ActivityPicker::StarIsUnlocked(ActivityStars::eA3Score10) &&
        ActivityPicker::StarIsUnlocked(ActivityStars::eA3Time3Min) &&
        ActivityPicker::StarIsUnlocked(ActivityStars::eA3Time1Min))
        scenes->AwardBadge(GameBadge::eBadgePathRound2);
    scene->SetRoundOver();
    SeqWait(2000);
    // After the 2000 ms wait, story mode leaves and other modes show the tally screen.
    if (scene->IsStoryMode())
        SeqState(eLeaving);
    else
        SeqFunction(
            new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A3QuestionManager, &A3QuestionManager::ShowTallyScreen>, this));
}

void A3QuestionManager::ShowEndScreen()
{
    A3SceneOps* scene = m_pScene;
    // Hides every HUD plank, the HUD and the dragged plank, then shows the Nis animation.
    for (uint32_t n = 0; n < A3SceneOps::kHudPlanks; ++n)
        scene->GetHudPlank(n)->SetVisible(false);
    scene->GetHud()->SetVisible(false);
    scene->ShowDraggedPlank(false);
    scene->GetNis()->SetVisible(true);
}

void A3QuestionManager::ShowTallyScreen()
{
    m_pScene->ShowTallyScreen(m_score, m_levelTime, m_bNewBestTime);
}

void A3QuestionManager::FinishLevel()
{
    // A finish request during a hint is ignored.
    if (GetState() != ePlayHint)
        SetState(eProcessAnswer);
}

void A3QuestionManager::PressedPause()
{
    // Pausing hides the plank being dragged, as opening the menu does.
    m_pScene->ShowDraggedPlank(false);
}

void A3QuestionManager::PressedMenu()
{
    m_pScene->ShowDraggedPlank(false);
}

void A3QuestionManager::SeqClip(std::string const& clip, bool noWait)
{
    // Clips are queued on the voice category.
    SeqStreamingSound(clip, noWait, eVoiceCategory);
}

} // namespace game
