#ifndef GAME_A2_A2TALLYSCREEN_H
#define GAME_A2_A2TALLYSCREEN_H

#include <cstdint>
#include <memory>

#include "src/common/activity/shared/GameTallyScreen.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The archery score board. Mid-round it shows the running score for two seconds; at the
// end it reads the score aloud with a fanfare by its band and a sparkle for the better
// ones. It closes itself on the first input pass after its script.
class A2TallyScreen : public GameTallyScreen {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kMidRoundMs = 2000;
    static constexpr uint32_t kClosingWaitMs = 1500;

    A2TallyScreen(uint32_t score, bool final);
    ~A2TallyScreen() override;

    // The script, then the sparkle.
    void Update(uint32_t dt) override;
    void Open() override;
    // Drops the steps not yet run; music lowered by the fanfare comes back.
    void Close() override;

    void SetScore(uint32_t score);

    hv::TileAnimation* GetSparkle() const { return m_pSparkle.get(); }

private:
    // The fanfare's two music steps; they note whether the music is down.
    void LowerMusic(uint32_t volume);
    void RaiseMusic(uint32_t volume);
    void RestoreMusic();

    std::unique_ptr<hv::TileAnimData> m_pSparkleData;
    std::unique_ptr<hv::TileAnimation> m_pSparkle;
    uint8_t m_bFinal;
    uint32_t m_uMusicVolume;
    uint8_t m_bMusicDown;
};

} // namespace game

#endif
