#ifndef GAME_SHARED_GAMETALLYSCREEN_H
#define GAME_SHARED_GAMETALLYSCREEN_H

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

// The result board the riding and archery rounds end with: the board "TallyScreen"
// held on "Idle" at the middle of the screen, one line of white text on its "Score"
// point, and a script of the activity's own that reads the result aloud. The window
// closes itself on the first input pass after its script has run out.
class GameTallyScreen : public hv::Window {
public:
    ~GameTallyScreen() override;

    // Advances the script.
    void Update(uint32_t dt) override;
    void Draw() override;
    // Drops the steps not yet run.
    void Close() override;
    // False while the script runs; then closes the window and takes the input.
    bool HandleInput() override;

    hv::TileAnimation* GetBoard() const { return m_pBoard.get(); }
    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }
    hv::TextSurface& GetText() { return m_Text; }
    char const* GetString() const { return m_acText; }

protected:
    // The board, the text surface, its style and the font; the activity adds what it
    // draws to the engine once it has set the text.
    explicit GameTallyScreen(uint32_t score);

    // A clip of the read-out, waited for.
    void QueueClip(char const* name);
    // The board's one line.
    void ShowText(char const* text);

    std::unique_ptr<hv::TileAnimData> m_pBoardData;
    std::unique_ptr<hv::TileAnimation> m_pBoard;
    hvfw::Sequencer m_Sequencer;
    uint32_t m_uScore;
    hv::TextSurface m_Text;
    hv::TextProperties m_TextProps;
    hv::Font* m_pFont;
    char m_acText[20];
    // Draws the board, the text and whatever the activity adds, in their depths.
    hv::AnimationEngine m_Engine;
};

} // namespace game

#endif
