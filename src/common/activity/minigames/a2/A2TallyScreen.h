#ifndef GAME_A2_A2TALLYSCREEN_H
#define GAME_A2_A2TALLYSCREEN_H

#include <cstdint>
#include <memory>

#include "engine/animation/AnimationEngine.h"
#include "engine/display/Window.h"
#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"
#include "framework/sequencer/Sequencer.h"

namespace hv {
class Font;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The archery score board. Mid-round it shows the running score for two seconds; at the
// end it reads the score aloud with a fanfare by its band and a sparkle for the better
// ones. It closes itself on the first input pass after its script.
class A2TallyScreen : public hv::Window {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kMidRoundMs = 2000;
    static constexpr uint32_t kClosingWaitMs = 1500;

    A2TallyScreen(uint32_t score, bool final);
    ~A2TallyScreen() override;

    void Update(uint32_t dt) override;
    void Draw() override;
    void Open() override;
    // Drops the steps not yet run; music lowered by the fanfare comes back.
    void Close() override;
    // False while the script runs; then closes the window and takes the input.
    bool HandleInput() override;

    void SetScore(uint32_t score);

    hv::TileAnimation* GetBoard() const { return m_pBoard.get(); }
    hv::TileAnimation* GetSparkle() const { return m_pSparkle.get(); }
    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }
    char const* GetString() const { return m_acText; }

private:
    void QueueClip(char const* name);
    // The fanfare's two music steps; they note whether the music is down.
    void LowerMusic(uint32_t volume);
    void RaiseMusic(uint32_t volume);
    void RestoreMusic();

    std::unique_ptr<hv::TileAnimData> m_pBoardData;
    std::unique_ptr<hv::TileAnimation> m_pBoard;
    std::unique_ptr<hv::TileAnimData> m_pSparkleData;
    std::unique_ptr<hv::TileAnimation> m_pSparkle;
    hvfw::Sequencer m_Sequencer;
    uint32_t m_uScore;
    uint8_t m_bFinal;
    hv::TextSurface m_Text;
    hv::TextProperties m_TextProps;
    hv::Font* m_pFont;
    char m_acText[20];
    uint32_t m_uMusicVolume;
    uint8_t m_bMusicDown;
    // Draws the board, the text and the sparkle in their depths.
    hv::AnimationEngine m_Engine;
};

} // namespace game

#endif
