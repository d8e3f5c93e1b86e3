#ifndef GAME_A1_A1TALLYSCREEN_H
#define GAME_A1_A1TALLYSCREEN_H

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

// The riding result: a board that shows the score, then the time, while both are read
// aloud. It closes itself on the first input pass after its read-out.
class A1TallyScreen : public hv::Window {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kWaitMs = 1500;

    A1TallyScreen(uint32_t score, uint32_t timeMs, bool newBestTime);
    ~A1TallyScreen() override;

    void Update(uint32_t dt) override;
    void Draw() override;
    // Builds the read-out.
    void Open() override;
    // Stops the read-out where it stands.
    void Close() override;
    // False while the read-out runs; then closes the window and takes the input.
    bool HandleInput() override;

    void SetScore(uint32_t n);
    // "%02d:%02d".
    void SetTime(uint32_t ms);

    hv::TileAnimation* GetBoard() const { return m_pAnim.get(); }
    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }
    hv::TextSurface& GetText() { return m_Text; }
    char const* GetString() const { return m_acText; }
    uint32_t GetMinutes() const { return m_uMinutes; }
    uint32_t GetSeconds() const { return m_uSeconds; }

private:
    void ShowText(char const* text);
    void QueueClip(char const* name);
    void QueueWait();

    std::unique_ptr<hv::TileAnimData> m_pAnimData;
    std::unique_ptr<hv::TileAnimation> m_pAnim;
    hvfw::Sequencer m_Sequencer;
    uint32_t m_uScore;
    hv::TextSurface m_Text;
    hv::TextProperties m_TextProps;
    hv::Font* m_pFont;
    uint32_t m_uTime;
    uint32_t m_uMinutes;
    uint32_t m_uSeconds;
    uint8_t m_bNewBestTime;
    char m_acText[20];
    // Draws the board under the text.
    hv::AnimationEngine m_Engine;
};

} // namespace game

#endif
