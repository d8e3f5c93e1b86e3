/*
 * Drives an activity as a state machine of question steps. SetState stores the state and runs its
 * handler at once, and most handlers here are empty hooks for a derived manager. The base handlers
 * keep the counters: SetupQuestion opens a question, FeedbackCa and FeedbackWa log each answer but
 * score only the first try, and FeedbackComplete chooses the next question or the end of the
 * round. RoundComplete applies sublevel changes, and Leaving ends the activity through
 * ActivityEnd. The Seq methods wrap steps as sequencer items and queue them, and Update runs the
 * queue.
 */
#include "framework/curriculum/QuestionManager.h"

#include <algorithm>

#include "engine/platform/Debug_pf.h"
#include "framework/curriculum/ActivityEnd.h"
#include "framework/curriculum/Logger.h"
#include "framework/curriculum/ChangeStateSeqItem.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/FaderSeqItem.h"
#include "framework/sequencer/HoldAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayMemorySoundSeqItem.h"
#include "framework/sequencer/PlayMyMemorySoundSeqItem.h"
#include "framework/sequencer/PlayMyStreamingSoundSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"

namespace hvfw {

// Starts at level 1, sublevel 1, with two questions per round and a maximum level of 1. The state
// is set to eSetup without running Setup; handlers run only through SetState.
QuestionManager::QuestionManager()
    : m_bFirstTry(true), m_uMaxLevel(1), m_uCaCount(0), m_uWaCount(0), m_uCaRun(0), m_uWaRun(0), m_uLevel(1),
      m_uSublevel(1), m_uRound(1), m_uQuestion(1), m_uRoundCount(0), m_uQuestionCount(0), m_uAnswerCount(0),
      m_eState(eSetup), m_uQuestionsPerRound(2), m_uLoggingId(0), m_bSubleveledUp(false), m_bSubleveledDown(false),
      m_bCaLoggingActive(true), m_bWaLoggingActive(true), m_bCorrectAnswerGiven(false)
{
    // Every level starts with one sublevel, the same value GetSublevelsPerLevel returns for levels
    // out of range.
    std::fill(std::begin(m_auSublevelsPerLevel), std::end(m_auSublevelsPerLevel), 1u);
}

QuestionManager::~QuestionManager() = default;

void QuestionManager::Update(uint32_t dt)
{
    // Queued items advance by the frame time, so scripted state changes from SeqState happen
    // inside this call.
    m_Sequencer.Update(dt);
}

void QuestionManager::Setup()
{
}

void QuestionManager::Introduction()
{
}

void QuestionManager::Instruction()
{
}

// Opens a question: counts it, makes the next answer a first try and clears the answers given to
// it.
void QuestionManager::SetupQuestion()
{
    IncrementQuestionCount(1);
    m_bFirstTry = true;
    SetAnswerCount(0);
}

void QuestionManager::AskQuestion()
{
}

void QuestionManager::WaitForAnswer()
{
}

void QuestionManager::ProcessAnswer()
{
    // Every answer is counted, retries included; only the Ca and Wa counters are limited to first
    // tries.
    IncrementAnswerCount(1);
}

void QuestionManager::FeedbackCa()
{
    // Stays true for the rest of the activity and is what Leaving passes to EndActivity.
    m_bCorrectAnswerGiven = true;
    // Every correct feedback is logged; only the first try of a question counts.
    if (GetCaLoggingActive() && Logger::sm_pInstance != nullptr)
        Logger::sm_pInstance->LogAnswer(m_uLoggingId, m_sQuestionText, m_sAnswerText, true);
    // A correct answer after a wrong one is logged but not scored, because the wrong answer
    // already cleared the first try.
    if (m_bFirstTry)
        IncrementCaCount(1);
    m_bFirstTry = false;
}

void QuestionManager::FeedbackWa()
{
    if (GetWaLoggingActive() && Logger::sm_pInstance != nullptr)
        Logger::sm_pInstance->LogAnswer(m_uLoggingId, m_sQuestionText, m_sAnswerText, false);
    // Only the first wrong try of a question is scored; later tries are logged only.
    if (m_bFirstTry)
        IncrementWaCount(1);
    m_bFirstTry = false;
}

void QuestionManager::PlayHint()
{
    // Logs the current question text under the logging id; no counter changes.
    if (Logger::sm_pInstance != nullptr)
        Logger::sm_pInstance->LogHint(m_uLoggingId, m_sQuestionText);
}

void QuestionManager::FeedbackComplete()
{
    // SetState runs the chosen handler inside this call. With two questions per round, the first
    // question (count 1) leads to eSetupQuestion and the second (count 2) to eRoundComplete. A
    // per-round count of 0 ends the round after every question.
    SetState(GetQuestionCount() < GetQuestionsPerRound() ? eSetupQuestion : eRoundComplete);
}

void QuestionManager::RoundComplete()
{
    IncrementRoundCount(1);
    // A rise is checked first and a drop is asked only when there was none. Either one resets the
    // round count, so the count holds rounds since the last sublevel change.
    bool const up = SublevelUp();
    SetSubleveledUp(up);
    bool const down = up ? false : SublevelDown();
    SetSubleveledDown(down);
    if (up || down)
        SetRoundCount(0);
}

void QuestionManager::Leaving()
{
    // Without the hook the activity is not ended; only a diagnostic is written.
    if (ActivityEnd::sm_pInstance == nullptr) {
        hv::AutomationPrintf("QuestionManager: no scene manager to leave through");
        return;
    }
    ActivityEnd::sm_pInstance->EndActivity(m_bCorrectAnswerGiven);
}

void QuestionManager::SetMaxLevel(uint32_t level)
{
    // Out-of-range values are clamped: 0 becomes 1, and anything above kLevelCount becomes
    // kLevelCount.
    if (level < 1 || level > kLevelCount) {
        uint32_t const kept = std::min(std::max(level, 1u), kLevelCount);
        hv::AutomationPrintf("QuestionManager: maximum level %u is outside 1..%u; %u used",
                             static_cast<unsigned>(level), static_cast<unsigned>(kLevelCount),
                             static_cast<unsigned>(kept));
        level = kept;
    }
    m_uMaxLevel = level;
    // A current level above the new maximum is lowered to it.
    if (GetLevel() > level)
        SetLevel(level);
}

uint32_t QuestionManager::GetMaxLevel() const
{
    return m_uMaxLevel;
}

void QuestionManager::SetQuestionsPerRound(uint32_t count)
{
    m_uQuestionsPerRound = count;
}

uint32_t QuestionManager::GetQuestionsPerRound() const
{
    return m_uQuestionsPerRound;
}

void QuestionManager::SetSublevelsPerLevel(uint32_t level, uint32_t count)
{
    // A refused call leaves the table unchanged.
    if (level < 1 || level > kLevelCount || count == 0) {
        hv::AutomationPrintf("QuestionManager: %u sublevels for level %u refused (levels 1..%u, at least one sublevel)",
                             static_cast<unsigned>(count), static_cast<unsigned>(level),
                             static_cast<unsigned>(kLevelCount));
        return;
    }
    m_auSublevelsPerLevel[level - 1] = count;
    // The current sublevel is lowered to fit. For example, sublevel 4 on the current level becomes
    // 3 when that level is given 3 sublevels.
    if (level == GetLevel() && GetSublevel() > count)
        SetSublevel(count);
}

uint32_t QuestionManager::GetSublevelsPerLevel(uint32_t level) const
{
    // Levels outside 1..kLevelCount report one sublevel.
    if (level < 1 || level > kLevelCount)
        return 1;
    return m_auSublevelsPerLevel[level - 1];
}

uint32_t QuestionManager::GetCaCount() const
{
    return m_uCaCount;
}

void QuestionManager::SetCaCount(uint32_t count)
{
    m_uCaCount = count;
}

// A correct answer ends the wrong-answer run and extends the correct one. With runs Ca 0 and Wa 2,
// one correct answer leaves Ca 1 and Wa 0.
void QuestionManager::IncrementCaCount(uint32_t n)
{
    SetCaCount(GetCaCount() + n);
    SetWaRun(0);
    IncrementCaRun(n);
}

uint32_t QuestionManager::GetWaCount() const
{
    return m_uWaCount;
}

void QuestionManager::SetWaCount(uint32_t count)
{
    m_uWaCount = count;
}

// The mirror of IncrementCaCount: it ends the correct run and extends the wrong one.
void QuestionManager::IncrementWaCount(uint32_t n)
{
    m_uWaCount += n;
    SetCaRun(0);
    IncrementWaRun(n);
}

uint32_t QuestionManager::GetCaRun() const
{
    return m_uCaRun;
}

void QuestionManager::SetCaRun(uint32_t run)
{
    m_uCaRun = run;
}

void QuestionManager::IncrementCaRun(uint32_t n)
{
    SetCaRun(GetCaRun() + n);
}

uint32_t QuestionManager::GetWaRun() const
{
    return m_uWaRun;
}

void QuestionManager::SetWaRun(uint32_t run)
{
    m_uWaRun = run;
}

void QuestionManager::IncrementWaRun(uint32_t n)
{
    SetWaRun(GetWaRun() + n);
}

uint32_t QuestionManager::GetLevel() const
{
    return m_uLevel;
}

void QuestionManager::SetLevel(uint32_t level)
{
    m_uLevel = level;
}

uint32_t QuestionManager::GetSublevel() const
{
    return m_uSublevel;
}

void QuestionManager::SetSublevel(uint32_t sublevel)
{
    m_uSublevel = sublevel;
}

uint32_t QuestionManager::GetRound() const
{
    return m_uRound;
}

void QuestionManager::SetRound(uint32_t round)
{
    m_uRound = round;
}

uint32_t QuestionManager::GetQuestion() const
{
    return m_uQuestion;
}

void QuestionManager::SetQuestion(uint32_t question)
{
    m_uQuestion = question;
}

uint32_t QuestionManager::GetRoundCount() const
{
    return m_uRoundCount;
}

void QuestionManager::SetRoundCount(uint32_t count)
{
    m_uRoundCount = count;
}

void QuestionManager::IncrementRoundCount(uint32_t n)
{
    SetRoundCount(GetRoundCount() + n);
}

uint32_t QuestionManager::GetQuestionCount() const
{
    return m_uQuestionCount;
}

void QuestionManager::SetQuestionCount(uint32_t count)
{
    m_uQuestionCount = count;
}

void QuestionManager::IncrementQuestionCount(uint32_t n)
{
    SetQuestionCount(GetQuestionCount() + n);
}

uint32_t QuestionManager::GetAnswerCount() const
{
    return m_uAnswerCount;
}

void QuestionManager::SetAnswerCount(uint32_t count)
{
    m_uAnswerCount = count;
}

void QuestionManager::IncrementAnswerCount(uint32_t n)
{
    SetAnswerCount(GetAnswerCount() + n);
}

QuestionManager::eState QuestionManager::GetState() const
{
    return m_eState;
}

void QuestionManager::SetState(eState state)
{
    // The state is stored before its handler runs, so the handler sees it through GetState. A
    // handler that calls SetState itself, as FeedbackComplete does, leaves the inner state in
    // place. A value outside the listed states is stored with no handler run.
    m_eState = state;
    switch (state) {
    case eSetup:
        Setup();
        break;
    case eIntroduction:
        Introduction();
        break;
    case eInstruction:
        Instruction();
        break;
    case eSetupQuestion:
        SetupQuestion();
        break;
    case eAskQuestion:
        AskQuestion();
        break;
    case eWaitForAnswer:
        WaitForAnswer();
        break;
    case eProcessAnswer:
        ProcessAnswer();
        break;
    case eFeedbackCa:
        FeedbackCa();
        break;
    case eFeedbackWa:
        FeedbackWa();
        break;
    case ePlayHint:
        PlayHint();
        break;
    case eFeedbackComplete:
        FeedbackComplete();
        break;
    case eRoundComplete:
        RoundComplete();
        break;
    case eLeaving:
        Leaving();
        break;
    default:
        break;
    }
}

bool QuestionManager::GetSubleveledUp() const
{
    return m_bSubleveledUp;
}

void QuestionManager::SetSubleveledUp(bool up)
{
    m_bSubleveledUp = up;
}

bool QuestionManager::GetSubleveledDown() const
{
    return m_bSubleveledDown;
}

void QuestionManager::SetSubleveledDown(bool down)
{
    m_bSubleveledDown = down;
}

bool QuestionManager::GetCaLoggingActive() const
{
    return m_bCaLoggingActive;
}

void QuestionManager::SetCaLoggingActive(bool active)
{
    m_bCaLoggingActive = active;
}

bool QuestionManager::GetWaLoggingActive() const
{
    return m_bWaLoggingActive;
}

void QuestionManager::SetWaLoggingActive(bool active)
{
    m_bWaLoggingActive = active;
}

void QuestionManager::StartTutorial(std::string, std::string, std::string)
{
}

bool QuestionManager::SublevelUp()
{
    // The base manager never reports a sublevel change, so its RoundComplete never resets the
    // round count.
    return false;
}

bool QuestionManager::SublevelDown()
{
    return false;
}

void QuestionManager::Queue(SequencerItem* item)
{
    // Null items are dropped, so the Seq methods can pass factory results straight through.
    if (item != nullptr)
        m_Sequencer.AppendItem(item);
}

// SeqFade, SeqAnim and SeqHold build their items through these factories; the other Seq methods
// construct items directly.
SequencerItem* QuestionManager::NewScreenFadeItem(bool fadeIn, uint16_t ms)
{
    return new FaderSeqItem(ms, fadeIn);
}

SequencerItem* QuestionManager::NewPlayAnimItem(hv::TileAnimation* animation, uint32_t sequence, bool noWait,
                                                uint32_t id)
{
    return new PlayAnimSequenceSeqItem(animation, sequence, 0, noWait, id);
}

SequencerItem* QuestionManager::NewHoldAnimItem(hv::TileAnimation* animation, uint32_t sequence, uint32_t frame)
{
    return new HoldAnimSequenceSeqItem(animation, sequence, frame);
}

void QuestionManager::SeqFade(bool fadeIn, uint32_t ms)
{
    // The step keeps its duration in 16 bits.
    Queue(NewScreenFadeItem(fadeIn, static_cast<uint16_t>(ms)));
}

void QuestionManager::SeqFunction(ClassFuncSeqItem* item)
{
    Queue(item);
}

void QuestionManager::SeqRetBoolFunction(ClassCheckBoolFuncSeqItem* item)
{
    Queue(item);
}

void QuestionManager::SeqState(eState state, uint32_t id)
{
    // The state changes when the sequencer reaches this item, not when it is queued.
    Queue(new ChangeStateSeqItem(this, state, id));
}

void QuestionManager::SeqHold(hv::TileAnimation* animation, uint32_t sequence, uint32_t frame)
{
    Queue(NewHoldAnimItem(animation, sequence, frame));
}

void QuestionManager::SeqAnim(hv::TileAnimation* animation, uint32_t sequence, bool noWait)
{
    // This overload gives the item id 0.
    Queue(NewPlayAnimItem(animation, sequence, noWait, 0));
}

void QuestionManager::SeqAnim(hv::TileAnimation* animation, uint32_t sequence, uint32_t id, bool noWait)
{
    Queue(NewPlayAnimItem(animation, sequence, noWait, id));
}

void QuestionManager::SeqWait(int ms, uint32_t id)
{
    // A negative wait read as unsigned would hold the script for weeks.
    Queue(new WaitSeqItem(ms < 0 ? 0u : static_cast<uint32_t>(ms), id));
}

void QuestionManager::SeqMemorySound(hv::MemorySound& sound, bool noWait, uint32_t category)
{
    // The item receives the sound's address, not a copy of the sound.
    Queue(new PlayMyMemorySoundSeqItem(&sound, category, noWait));
}

void QuestionManager::SeqStreamingSound(hv::StreamingSound& sound, std::string const& file, bool noWait,
                                        uint32_t category)
{
    Queue(new PlayMyStreamingSoundSeqItem(&sound, category, file, noWait));
}

void QuestionManager::SeqMemorySound(std::string file, bool noWait, uint32_t category)
{
    Queue(new PlayMemorySoundSeqItem(file.c_str(), category, 0, noWait, 100));
}

void QuestionManager::SeqStreamingSound(std::string file, bool noWait, uint32_t category, uint32_t priority,
                                        uint32_t id)
{
    Queue(new PlayStreamingSoundSeqItem(file.c_str(), category, id, noWait, priority));
}

} // namespace hvfw
