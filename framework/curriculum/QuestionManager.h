#ifndef HVFW_CURRICULUM_QUESTIONMANAGER_H
#define HVFW_CURRICULUM_QUESTIONMANAGER_H

#include <cstdint>
#include <string>

#include "framework/sequencer/Sequencer.h"

namespace hv {
class MemorySound;
class StreamingSound;
class TileAnimation;
} // namespace hv

namespace hvfw {

class ClassCheckBoolFuncSeqItem;
class ClassFuncSeqItem;
class SequencerItem;

// The question-and-answer engine of a learning activity: a state machine from set-up
// through rounds of questions to leaving, the counters the level rules judge by, the
// level and sublevel with their limits, and a script of its own through which each
// state plays what it shows and says before it moves on. The owner runs Update once a
// frame. A handler that moves on queues its steps and ends them with SeqState(next);
// only FeedbackComplete changes state at once.
class QuestionManager {
public:
    enum eState {
        eSetup = 0,
        eIntroduction = 1,
        eInstruction = 2,
        eSetupQuestion = 3,
        eAskQuestion = 4,
        eWaitForAnswer = 5,
        eProcessAnswer = 6,
        eFeedbackCa = 7,
        eFeedbackWa = 8,
        ePlayHint = 9,
        eFeedbackComplete = 10,
        eRoundComplete = 11,
        eLeaving = 12,
    };
    static constexpr uint32_t kStateCount = 13;
    // Levels 1 to kLevelCount each have a sublevel count.
    static constexpr uint32_t kLevelCount = 40;

    QuestionManager();
    virtual ~QuestionManager();
    QuestionManager(QuestionManager const&) = delete;
    QuestionManager& operator=(QuestionManager const&) = delete;

    // One step of the manager's script.
    virtual void Update(uint32_t dt);

    virtual void Setup();
    virtual void Introduction();
    virtual void Instruction();
    virtual void SetupQuestion();
    virtual void AskQuestion();
    virtual void WaitForAnswer();
    virtual void ProcessAnswer();
    virtual void FeedbackCa();
    virtual void FeedbackWa();
    virtual void PlayHint();
    virtual void FeedbackComplete();
    virtual void RoundComplete();
    virtual void Leaving();

    // Lowers the level to a new maximum. The maximum stays within 1..kLevelCount.
    virtual void SetMaxLevel(uint32_t level);
    virtual uint32_t GetMaxLevel() const;
    virtual void SetQuestionsPerRound(uint32_t count);
    virtual uint32_t GetQuestionsPerRound() const;
    // Levels outside 1..kLevelCount and a count of 0 are refused; the current level's
    // sublevel comes down to a smaller count.
    virtual void SetSublevelsPerLevel(uint32_t level, uint32_t count);
    // 1 for a level outside the table.
    virtual uint32_t GetSublevelsPerLevel(uint32_t level) const;

    virtual uint32_t GetCaCount() const;
    virtual void SetCaCount(uint32_t count);
    // Also ends the wrong run and extends the correct one.
    virtual void IncrementCaCount(uint32_t n);
    virtual uint32_t GetWaCount() const;
    virtual void SetWaCount(uint32_t count);
    // Also ends the correct run and extends the wrong one.
    virtual void IncrementWaCount(uint32_t n);
    virtual uint32_t GetCaRun() const;
    virtual void SetCaRun(uint32_t run);
    virtual void IncrementCaRun(uint32_t n);
    virtual uint32_t GetWaRun() const;
    virtual void SetWaRun(uint32_t run);
    virtual void IncrementWaRun(uint32_t n);

    virtual uint32_t GetLevel() const;
    virtual void SetLevel(uint32_t level);
    virtual uint32_t GetSublevel() const;
    virtual void SetSublevel(uint32_t sublevel);
    virtual uint32_t GetRound() const;
    virtual void SetRound(uint32_t round);
    virtual uint32_t GetQuestion() const;
    virtual void SetQuestion(uint32_t question);

    // Rounds completed since the last sublevel change.
    virtual uint32_t GetRoundCount() const;
    virtual void SetRoundCount(uint32_t count);
    virtual void IncrementRoundCount(uint32_t n);
    // Questions set up in the current round.
    virtual uint32_t GetQuestionCount() const;
    virtual void SetQuestionCount(uint32_t count);
    virtual void IncrementQuestionCount(uint32_t n);
    // Answers given to the current question.
    virtual uint32_t GetAnswerCount() const;
    virtual void SetAnswerCount(uint32_t count);
    virtual void IncrementAnswerCount(uint32_t n);

    virtual eState GetState() const;
    // Stores the state and runs its handler inside this call; a value past the
    // last state is only stored.
    virtual void SetState(eState state);

    virtual bool GetSubleveledUp() const;
    virtual void SetSubleveledUp(bool up);
    virtual bool GetSubleveledDown() const;
    virtual void SetSubleveledDown(bool down);
    virtual bool GetCaLoggingActive() const;
    virtual void SetCaLoggingActive(bool active);
    virtual bool GetWaLoggingActive() const;
    virtual void SetWaLoggingActive(bool active);

    // Writes nothing here; a title that logs tutorials does it in its override.
    virtual void StartTutorial(std::string, std::string, std::string);

    // The level rules: true when the sublevel changed. Here nothing ever changes.
    virtual bool SublevelUp();
    virtual bool SublevelDown();

    // Script builders: each queues one step on the manager's own script.
    void SeqFade(bool fadeIn, uint32_t ms);
    void SeqFunction(ClassFuncSeqItem* item);
    void SeqRetBoolFunction(ClassCheckBoolFuncSeqItem* item);
    void SeqState(eState state, uint32_t id = 0);
    void SeqHold(hv::TileAnimation* animation, uint32_t sequence, uint32_t frame);
    void SeqAnim(hv::TileAnimation* animation, uint32_t sequence, bool noWait);
    void SeqAnim(hv::TileAnimation* animation, uint32_t sequence, uint32_t id, bool noWait);
    // A negative wait is no wait.
    void SeqWait(int ms, uint32_t id = 0);
    void SeqMemorySound(hv::MemorySound& sound, bool noWait, uint32_t category);
    void SeqStreamingSound(hv::StreamingSound& sound, std::string const& file, bool noWait, uint32_t category);
    void SeqMemorySound(std::string file, bool noWait, uint32_t category);
    void SeqStreamingSound(std::string file, bool noWait, uint32_t category, uint32_t priority = 100, uint32_t id = 0);

    // The usage log's id of the activity; set before any answer is logged.
    void SetLoggingId(uint32_t id) { m_uLoggingId = id; }
    uint32_t GetLoggingId() const { return m_uLoggingId; }
    // What the answer and hint records carry; the activity keeps them current.
    void SetQuestionText(std::string const& text) { m_sQuestionText = text; }
    std::string const& GetQuestionText() const { return m_sQuestionText; }
    void SetAnswerText(std::string const& text) { m_sAnswerText = text; }
    std::string const& GetAnswerText() const { return m_sAnswerText; }
    // From the set-up of a question until its first feedback.
    bool IsFirstTry() const { return m_bFirstTry; }
    // Any correct feedback since construction: leaving then counts as finished.
    bool GetCorrectAnswerGiven() const { return m_bCorrectAnswerGiven; }
    Sequencer& GetSequencer() { return m_Sequencer; }

protected:
    // The steps the builders queue, virtual so a test can watch them. Null queues
    // nothing.
    virtual SequencerItem* NewScreenFadeItem(bool fadeIn, uint16_t ms);
    virtual SequencerItem* NewPlayAnimItem(hv::TileAnimation* animation, uint32_t sequence, bool noWait, uint32_t id);
    virtual SequencerItem* NewHoldAnimItem(hv::TileAnimation* animation, uint32_t sequence, uint32_t frame);

    Sequencer m_Sequencer;
    bool m_bFirstTry;
    uint32_t m_uMaxLevel;
    uint32_t m_uCaCount;
    uint32_t m_uWaCount;
    uint32_t m_uCaRun;
    uint32_t m_uWaRun;
    uint32_t m_uLevel;
    uint32_t m_uSublevel;
    uint32_t m_uRound;
    uint32_t m_uQuestion;
    uint32_t m_uRoundCount;
    uint32_t m_uQuestionCount;
    uint32_t m_uAnswerCount;
    eState m_eState;
    uint32_t m_uQuestionsPerRound;
    uint32_t m_auSublevelsPerLevel[kLevelCount];
    uint32_t m_uLoggingId;
    std::string m_sQuestionText;
    std::string m_sAnswerText;
    bool m_bSubleveledUp;
    bool m_bSubleveledDown;
    bool m_bCaLoggingActive;
    bool m_bWaLoggingActive;
    bool m_bCorrectAnswerGiven;

private:
    void Queue(SequencerItem* item);
};

} // namespace hvfw

#endif
