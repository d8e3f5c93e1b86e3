#ifndef GAME_A1_A1TALLYSCREEN_H
#define GAME_A1_A1TALLYSCREEN_H

#include <cstdint>

#include "src/common/activity/shared/GameTallyScreen.h"

namespace game {

// The riding result: a board that shows the score, then the time, while both are read
// aloud. It closes itself on the first input pass after its read-out.
class A1TallyScreen : public GameTallyScreen {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kWaitMs = 1500;

    A1TallyScreen(uint32_t score, uint32_t timeMs, bool newBestTime);
    ~A1TallyScreen() override;

    // Builds the read-out.
    void Open() override;

    void SetScore(uint32_t n);
    // "%02d:%02d".
    void SetTime(uint32_t ms);

    uint32_t GetMinutes() const { return m_uMinutes; }
    uint32_t GetSeconds() const { return m_uSeconds; }

private:
    void QueueWait();

    uint32_t m_uTime;
    uint32_t m_uMinutes;
    uint32_t m_uSeconds;
    uint8_t m_bNewBestTime;
};

} // namespace game

#endif
