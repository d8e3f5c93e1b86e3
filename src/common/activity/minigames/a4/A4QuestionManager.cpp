/*
 * Runs one round of the labelled-diagram activity on GameQuestionManager's state machine. Setup
 * puts each tail at a shuffled HUD spot and each slot at its own place, then goes either to the
 * demonstration or straight to the object's introduction and questions. Each state method calls
 * its base first and then queues the next state with SeqState, so the sequencer's order moves the
 * round on. ProcessAnswer routes a drop to correct or wrong feedback, and RoundComplete marks the
 * object in the save's rows and awards badges and achievements. SublevelUp and SublevelDown move
 * the level from counts in those rows and then clear them.
 */
#include "src/common/activity/minigames/a4/A4QuestionManager.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/curriculum/Logger.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "src/common/activity/menus/ActivityPicker.h"
// The constructor's scene, kept only as its operations.
#include "src/common/activity/minigames/a4/A4Scene.h"
#include "src/common/activity/minigames/a4/A4SceneOps.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/RewardNotices.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

typedef GameSaveData A4Data;

GameSaveGame* A4SaveGame()
{
    return GameSaveGame::s_pSaveGame;
}

// Null when no save game is loaded; every caller here checks for that before touching a row.
GameSaveData* A4Save()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->GetData() : nullptr;
}

GameSceneManager* A4Scenes()
{
    // The scene-manager singleton is read as a GameSceneManager, and callers test it for null.
    return static_cast<GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
}

// Counts the objects whose flag is set in a row; with objects 2, 5 and 9 set it returns 3.
uint32_t A4RowCount(GameSaveData const& save, GameSaveData::SaveField const& row)
{
    uint32_t n = 0;
    for (uint32_t o = 0; o < PTTObjects::eCount; ++o)
        if (save.IsSet(row, o))
            ++n;
    return n;
}

void A4ClearRow(GameSaveData& save, GameSaveData::SaveField const& row)
{
    for (uint32_t o = 0; o < PTTObjects::eCount; ++o)
        save.Set(row, o, 0);
}

// Group 1 covers logging ids 65 to 83 and 99 to 101; any other group value uses 84 to 91. So id
// 100 is in group 1, id 90 is in group 2, and id 92 is in neither.
bool A4InGroup(uint32_t id, int group)
{
    if (group == 1)
        return (id >= 65 && id <= 83) || (id >= 99 && id <= 101);
    return id >= 84 && id <= 91;
}

} // namespace

// m_dialogue is declared before m_htpGrabSound, so the grab clip's name is already set when the
// sound is built from it. Reordering those members would build the sound from an empty name.
A4QuestionManager::A4QuestionManager(A4Scene* scene)
    : m_bPlayHTP(false), m_bHTPTailPlaced(false), m_bHTPTailDragging(false), m_bNoWrongAnswer(true), m_hintCount(0),
      m_draggedTail(A4Tails::eNoTail), m_droppedTail(A4Tails::eNoTail), m_dragOffset(), m_dragStart(),
      m_bAnswerCorrect(false), m_bHTPStopped(true), m_pScene(scene), m_htpGrabSound(m_dialogue.m_htpGrab, true)
{
    A4FillSfx(m_sfx);
    // Two levels of one sublevel each: a move up goes from 1/1 to 2/1 and stops there, and a move
    // down goes back.
    SetSublevelsPerLevel(1, 1);
    SetSublevelsPerLevel(2, 1);
    SetMaxLevel(2);
    // The base logs no answers itself; FeedbackCa and FeedbackWa log each answer through the
    // Logger.
    SetCaLoggingActive(false);
    SetWaLoggingActive(false);

    GameSaveData const* save = A4Save();
    // Without a save, or with the flag clear, the demonstration is skipped.
    m_bPlayHTP = save != nullptr && save->IsSet(A4Data::kA4ShowHowToPlay);

    m_correctVOs.Add(m_dialogue.m_correct1);
    m_correctVOs.Add(m_dialogue.m_correct2);
    m_correctVOs.Add(m_dialogue.m_correct3);
    // Shuffled once here; each correct or wrong feedback takes its next clip from these lists.
    m_correctVOs.Shuffle();
    m_wrongVOs.Add(m_dialogue.m_wrong1);
    m_wrongVOs.Add(m_dialogue.m_wrong2);
    m_wrongVOs.Add(m_dialogue.m_wrong3);
    m_wrongVOs.Add(m_dialogue.m_wrong4);
    m_wrongVOs.Shuffle();
}

A4QuestionManager::~A4QuestionManager()
{
    m_htpGrabSound.Stop();
    // Queued items call back into this object, so they are removed before its members go.
    m_Sequencer.Empty();
}

void A4QuestionManager::Update(uint32_t dt)
{
    GameQuestionManager::Update(dt);
}

void A4QuestionManager::SeqClip(std::string const& clip, uint32_t id)
{
    SeqStreamingSound(clip, false, eVoiceCategory, 100, id);
}

void A4QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    A4SceneOps* scene = m_pScene;
    // A round starts clean; the first wrong drop clears this, and RoundComplete then uses it to
    // pick between the clean row and the miss row.
    m_bNoWrongAnswer = true;
    SetLoggingId(scene->GetObjectLoggingId());
    uint32_t const n = scene->GetTailCount();
    SetQuestionsPerRound(n);

    // Cleared and reset before refilling, so no tail numbers from an earlier object remain in the
    // order.
    m_hudOrder.items.clear();
    m_hudOrder.Reset();
    for (uint32_t k = 0; k < n; ++k)
        m_hudOrder.Add(static_cast<A4Tails::A4TailNumber>(k));
    m_hudOrder.Shuffle();

    // Slot type 1 holds slots on the "Image" sequence and anything else on "Label"; the same test
    // picks the hint clips.
    uint32_t const slotSequence = hv::HashString(scene->GetSlotType() == 1 ? "Image" : "Label");
    for (uint32_t i = 0; i < n; ++i) {
        A4Tails::A4TailNumber const tail = static_cast<A4Tails::A4TailNumber>(i);
        // Tail i goes to a shuffled HUD spot, while slot i sits at tail i's own place. With three
        // tails and an order of 2, 0, 1, tail 0 starts at HUD spot 2.
        A4Tails::A4TailNumber const spot = m_hudOrder.GetNext();
        hv::TileAnimation* t = scene->GetTailAnimation(i);
        t->SetPosition(scene->GetTailHud(spot).xy());
        t->SetDepth(hv::Fixed(202));
        t->SetVisible(true);
        hv::TileAnimation* slot = scene->GetSlotAnimation(i);
        slot->Hold(slotSequence, 0, slot->GetHFlip(), slot->GetVFlip());
        slot->SetPosition(scene->GetTailPlace(tail).xy());
        slot->SetDepth(hv::Fixed(203));
        slot->SetVisible(true);
    }
    scene->GetHTP()->SetVisible(false);
    scene->GetHTPTail()->SetVisible(false);
    scene->GetHTPSlot()->SetVisible(false);

    // The demonstration path queues the introduction later, from PlayHint; the direct path queues
    // it now, before the first question.
    if (m_bPlayHTP) {
        SeqState(eInstruction);
    } else {
        PlayQuestion();
        SeqState(eSetupQuestion);
    }
}

void A4QuestionManager::Instruction()
{
    GameQuestionManager::Instruction();
    SeqFade(false, 500);
    // The switch to ePlayHint, where the demonstration starts, is queued between the two fades.
    SeqState(ePlayHint);
    SeqFade(true, 500);
}

void A4QuestionManager::SetupQuestion()
{
    GameQuestionManager::SetupQuestion();
    SeqState(eAskQuestion);
}

void A4QuestionManager::AskQuestion()
{
    GameQuestionManager::AskQuestion();
    SeqState(eWaitForAnswer);
}

void A4QuestionManager::WaitForAnswer()
{
    GameQuestionManager::WaitForAnswer();
}

void A4QuestionManager::ProcessAnswer()
{
    GameQuestionManager::ProcessAnswer();
    // StylusUp sets m_bAnswerCorrect just before entering eProcessAnswer. On a wrong drop
    // m_draggedTail is kept, because FeedbackWa uses it to send the tail back.
    if (m_bAnswerCorrect) {
        m_placedTails.insert(m_draggedTail);
        SetState(eFeedbackCa);
        m_draggedTail = A4Tails::eNoTail;
    } else {
        SetState(eFeedbackWa);
    }
}

void A4QuestionManager::FeedbackCa()
{
    GameQuestionManager::FeedbackCa();
    A4SceneOps* scene = m_pScene;
    if (hvfw::Logger::sm_pInstance != nullptr)
        hvfw::Logger::sm_pInstance->LogAnswer(scene->GetObjectLoggingId(), "", "", true);
    // The tail snaps exactly onto its place whatever the drop point, and its slot is hidden.
    hv::Vector2 const place = scene->GetTailPlace(m_droppedTail).xy();
    scene->MoveTail(m_droppedTail, place, false);
    if (hv::TileAnimation* slot = scene->GetSlot(m_droppedTail))
        slot->SetVisible(false);

    SeqStreamingSound(m_sfx.m_correctAnswerSfx, false, eEffectCategory);
    // Feedback items carry kFeedbackStepId so that picking up another tail can cut them short.
    SeqStreamingSound(m_sfx.m_sparkleSfx, true, eEffectCategory, 100, kFeedbackStepId);
    m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<hv::Vector2>(
        &hvfw::ClassFuncWithParam<A4QuestionManager, hv::Vector2, &A4QuestionManager::PlaySparkle>, this, place));
    SeqClip(m_correctVOs.GetNext(), kFeedbackStepId);
    // ProcessAnswer has already added this tail, so the fact clip follows only the last placement.
    if (m_placedTails.size() == scene->GetTailCount() && scene->HasFact())
        SeqClip(scene->GetFact(), kFeedbackStepId);
    SeqState(eFeedbackComplete);
}

void A4QuestionManager::FeedbackWa()
{
    // Cleared before the base runs; any one wrong drop makes the whole object count as missed.
    m_bNoWrongAnswer = false;
    GameQuestionManager::FeedbackWa();
    A4SceneOps* scene = m_pScene;
    if (hvfw::Logger::sm_pInstance != nullptr)
        hvfw::Logger::sm_pInstance->LogAnswer(scene->GetObjectLoggingId(), "", "", false);
    SeqStreamingSound(m_sfx.m_wrongAnswerSfx, false, eEffectCategory);
    scene->MoveTail(m_draggedTail, m_dragStart, false);
    SeqStreamingSound(m_sfx.m_deadClickSfx, false, eEffectCategory, 100, kFeedbackStepId);
    SeqClip(m_wrongVOs.GetNext(), kFeedbackStepId);
    m_draggedTail = A4Tails::eNoTail;
    // The question stays open, and the same tail can be tried again.
    SeqState(eWaitForAnswer);
}

void A4QuestionManager::FeedbackComplete()
{
    GameQuestionManager::FeedbackComplete();
}

void A4QuestionManager::RoundComplete()
{
    A4SceneOps* scene = m_pScene;
    uint32_t const object = scene->GetObject();
    SeqFunction(new hvfw::ClassFuncSeqItem(
        &hvfw::ClassFunc<A4QuestionManager, &A4QuestionManager::PlayLevelCompleteSparkle>, this));
    SeqStreamingSound(m_sfx.m_fanfareSfx, false, eEffectCategory, 100, kFeedbackStepId);

    GameSaveData* save = A4Save();
    GameSceneManager* scenes = A4Scenes();
    // Rows are written only for objects below eCount. The in-activity row is marked only in
    // activity mode.
    if (save != nullptr && object < PTTObjects::eCount) {
        save->Set(A4Data::kA4Completed, object, 1);
        if (scenes != nullptr && scenes->GetGameMode() == GameSceneManager::eActivityMode)
            save->Set(A4Data::kA4CompletedInActivity, object, 1);
    }
    // eFennick finishes earn no badges. The second badge needs all three star puzzles to be
    // unlocked.
    if (object != PTTObjects::eFennick && scenes != nullptr) {
        scenes->AwardBadge(GameBadge::eBadgeDiagramsRound);
        if (ActivityPicker::StarIsUnlocked(ActivityStars::eA4Puzzles11) &&
            ActivityPicker::StarIsUnlocked(ActivityStars::eA4Puzzles22) &&
            ActivityPicker::StarIsUnlocked(ActivityStars::eA4Puzzles35))
            scenes->AwardBadge(GameBadge::eBadgeDiagramsRound2);
    }
    LogMXAchievementsIfNecessary();
    // One row per finish: clean when no wrong drop happened in the round, otherwise the miss row.
    if (save != nullptr && object < PTTObjects::eCount)
        save->Set(m_bNoWrongAnswer ? A4Data::kA4CompletedClean : A4Data::kA4CompletedWithMiss, object, 1);

    GameQuestionManager::RoundComplete();
    // The base's round-complete work is queued after these records, then a one-second wait, then
    // leaving.
    SeqWait(1000);
    SeqState(eLeaving);
}

void A4QuestionManager::ClearWindow()
{
    // Both level checks zero the base's answer counts and runs first, whether or not the level
    // moves.
    SetCaCount(0);
    SetWaCount(0);
    SetCaRun(0);
    SetWaRun(0);
}

void A4QuestionManager::StoreLevelAndClearRows()
{
    if (GameSaveGame* game = A4SaveGame()) {
        // A negative activity index falls back to this activity's offset from the first activity
        // id.
        int32_t const index = GetActivityIndex() >= 0 ? GetActivityIndex() : static_cast<int32_t>(kActivityId - kFirstActivityId);
        game->SetData_ActivityLevel(index, static_cast<uint8_t>(GetLevel()));
        game->SetData_ActivitySublevel(index, static_cast<uint8_t>(GetSublevel()));
    }
    if (GameSaveData* save = A4Save()) {
        A4ClearRow(*save, A4Data::kA4CompletedClean);
        A4ClearRow(*save, A4Data::kA4CompletedWithMiss);
    }
}

bool A4QuestionManager::SublevelUp()
{
    ClearWindow();
    GameSaveData const* save = A4Save();
    // Fewer than 15 clean finishes returns false and leaves the rows alone; for example, 14 clean
    // finishes do nothing.
    if (save == nullptr || A4RowCount(*save, A4Data::kA4CompletedClean) < kObjectsForLevelChange)
        return false;
    uint32_t level = GetLevel(), sublevel = GetSublevel();
    bool moved = true;
    // From 1/1, the single sublevel is already the last, so the level becomes 2/1. At 2/1 there is
    // nowhere to go, and moved stays false.
    if (sublevel < GetSublevelsPerLevel(level)) {
        ++sublevel;
    } else if (level < GetMaxLevel()) {
        sublevel = 1;
        ++level;
    } else {
        moved = false;
    }
    if (moved) {
        SetLevel(level);
        SetSublevel(sublevel);
        if (RewardNotices::s_pCurrent != nullptr)
            RewardNotices::s_pCurrent->ShowLevelUp();
        if (hvfw::Logger::sm_pInstance != nullptr)
            hvfw::Logger::sm_pInstance->LogLevelUp(static_cast<uint8_t>(level), static_cast<uint8_t>(sublevel));
    }
    // Reached whenever the threshold is met, so the rows are cleared and true is returned even
    // when the level could not move.
    StoreLevelAndClearRows();
    return true;
}

bool A4QuestionManager::SublevelDown()
{
    ClearWindow();
    GameSaveData const* save = A4Save();
    if (save == nullptr || A4RowCount(*save, A4Data::kA4CompletedWithMiss) < kObjectsForLevelChange)
        return false;
    uint32_t level = GetLevel(), sublevel = GetSublevel();
    bool moved = true;
    // From 2/1 this goes to level 1 at its last sublevel, 1/1; at 1/1 nothing moves.
    if (sublevel != 1) {
        --sublevel;
    } else if (level != 1) {
        --level;
        sublevel = GetSublevelsPerLevel(level);
    } else {
        moved = false;
    }
    if (moved) {
        SetLevel(level);
        SetSublevel(sublevel);
        if (hvfw::Logger::sm_pInstance != nullptr)
            hvfw::Logger::sm_pInstance->LogLevelDown(static_cast<uint8_t>(level), static_cast<uint8_t>(sublevel));
    }
    StoreLevelAndClearRows();
    return true;
}

bool A4QuestionManager::LogMXAchievementsIfNecessary()
{
    GameSaveData* save = A4Save();
    if (save == nullptr)
        return false;
    uint32_t const object = m_pScene->GetObject();
    // Only a finish at level 2 marks the row that the group checks read.
    if (m_pScene->GetObjectLevel() == 2 && object < PTTObjects::eCount)
        save->Set(A4Data::kA4CompletedAtLevel2, object, 1);
    // A group stays complete unless some object with level-2 data has its logging id in the group
    // and has no level-2 finish. A group with no such objects counts as complete.
    bool complete[2] = {true, true};
    for (uint32_t o = 0; o < PTTObjects::eCount; ++o) {
        PTTObjectData const* data = PTTDataTable::GetData(2, static_cast<PTTObjects::PTTObject>(o));
        // Objects without level-2 data take no part in either group.
        if (data == nullptr)
            continue;
        for (int g = 0; g < 2; ++g)
            if (A4InGroup(data->loggingId, g + 1) && !save->IsSet(A4Data::kA4CompletedAtLevel2, o))
                complete[g] = false;
    }
    if (GameSceneManager* scenes = A4Scenes()) {
        if (complete[0])
            scenes->AwardAchievement(GameBadge::eAchievementDiagramGroup1);
        if (complete[1])
            scenes->AwardAchievement(GameBadge::eAchievementDiagramGroup2);
    }
    return complete[0] || complete[1];
}

void A4QuestionManager::PlaySparkle(hv::Vector2 p)
{
    hv::TileAnimation* sparkle = m_pScene->GetSparkle();
    sparkle->SetPosition(p);
    // The per-tail sparkle plays "Idle" at the drop place, while the round's sparkle uses "Idle1"
    // at a fixed point.
    sparkle->Play(hv::HashString("Idle"), 0);
}

void A4QuestionManager::PlayLevelCompleteSparkle()
{
    hv::TileAnimation* sparkle = m_pScene->GetSparkle();
    sparkle->SetPosition(hv::Vector2(hv::Fixed(240), hv::Fixed(136)));
    sparkle->Play(hv::HashString("Idle1"), 0);
}

} // namespace game
