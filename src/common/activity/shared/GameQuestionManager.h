#ifndef GAME_SHELL_GAMEQUESTIONMANAGER_H
#define GAME_SHELL_GAMEQUESTIONMANAGER_H

#include <cstdint>
#include <string>

#include "framework/curriculum/QuestionManager.h"
#include "src/common/activity/shell/SceneIds.h"

namespace game {

class GameSaveGame;

// The title's question manager, the base of every activity's: the activity's level,
// sublevel, round count and answer counts live in the save from one visit to the
// next, and the answers of every two rounds move the child a sublevel up (80 % or
// better on first tries), down (59 % or worse) or nowhere. Level-ups are shown and
// both directions logged. Made while the activity's scene is being created, so the
// scene manager's current scene is the activity (ids 16 to 23).
class GameQuestionManager : public hvfw::QuestionManager {
public:
    static constexpr uint32_t kFirstActivityId = SceneIds::eActivity1;

    GameQuestionManager();
    ~GameQuestionManager() override;

    void Setup() override;
    void AskQuestion() override;
    void FeedbackCa() override;
    void FeedbackWa() override;
    // Logs the request, then plays the hint button's sound.
    void PlayHint() override;
    // Judges a window of two rounds, then keeps the counts in the save.
    void RoundComplete() override;

    void SetMaxLevel(uint32_t level) override;
    void SetSublevelsPerLevel(uint32_t level, uint32_t count) override;
    bool SublevelUp() override;
    bool SublevelDown() override;

    // The activity's scene id; each activity gives its own.
    virtual uint32_t GetActivityId();
    // Writes the achievement record with the id to the usage log.
    virtual void AwardAchievement(uint8_t id);
    virtual std::string GetMilestoneName();
    // 0: the activity keeps no milestone.
    virtual uint32_t GetMilestoneId();

    // The running score, never below 0.
    int32_t AddPoints(int32_t n);
    int32_t GetPoints() const { return m_iPoints; }

    // The index of the activity's data in the save, from the scene being made.
    int32_t GetActivityIndex() const { return m_iActivity; }

private:
    // The save, when this manager's activity has a place in it; else null.
    GameSaveGame* Save() const;
    // The first tries of the window as a whole percentage; false before any answer.
    bool Percentage(uint32_t& percent) const;
    void ClearWindowCounts();
    void SaveLevel();

    int32_t m_iPoints;
    int32_t m_iActivity;
};

} // namespace game

#endif
