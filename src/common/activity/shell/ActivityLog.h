#ifndef GAME_SHELL_ACTIVITYLOG_H
#define GAME_SHELL_ACTIVITYLOG_H

#include <cstdint>

#include "framework/app/ExitReason.h"

namespace game {

struct SceneData;

// The usage log's records of the activities: one when an activity scene is entered (its
// log text and level), one when it is left (the reason and the score its tally stored).
// The riding activity keeps none.
class ActivityLog {
public:
    ActivityLog();

    // The last activity's score, for its exit record; taken when the activity is left.
    void SetScore(uint32_t score) { m_uScore = score; }
    uint32_t GetScore() const { return m_uScore; }

    // Scene id is entered; music is its music row (its log text), or null.
    void Enter(uint32_t id, SceneData const* music);
    // Scene id is left with the reason; the score is cleared.
    void Leave(uint32_t id, hvfw::ExitReason::eExitReason reason);

private:
    uint32_t m_uScore;
};

} // namespace game

#endif
