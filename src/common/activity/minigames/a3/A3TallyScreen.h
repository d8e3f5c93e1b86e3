#ifndef GAME_A3_A3TALLYSCREEN_H
#define GAME_A3_A3TALLYSCREEN_H

#include <cstdint>
#include <string>

#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/minigames/a3/A3Dialogue.h"
#include "src/common/activity/minigames/a3/A3Sfx.h"

namespace hv {
class Font;
class TileAnimation;
struct ContextPool;
} // namespace hv

namespace game {

// The path-building result: a panel over the scene that shows and reads the charms
// collected, then the time, closing with praise for a new best time or a general
// line. The scene updates it and leaves once its script has run out.
class A3TallyScreen {
public:
    static constexpr uint32_t kClosingWaitMs = 3000;

    A3TallyScreen(hv::ContextPool& pool, uint32_t score, uint32_t timeMs, bool newBestTime);
    virtual ~A3TallyScreen();

    void Update(uint32_t dt);
    // "%d".
    void SetScore(uint32_t score);
    // " mm:ss ", a space on each side.
    void SetTime(uint32_t seconds);

    bool IsDone() const { return m_sequencer.IsEmpty(); }
    std::string const& GetShownText() const { return m_sShown; }

    A3Dialogue m_dialogue;
    A3Sfx m_sfx;
    uint32_t m_score;
    uint32_t m_seconds;
    hv::TileAnimation* m_pPanel;
    hv::ContextPool& m_contextPool;
    hvfw::Sequencer m_sequencer;
    hv::TextSurface m_text;
    hv::TextProperties m_textProperties;
    hv::Font* m_pFont;

private:
    void Show(std::string const& text);
    void SeqClip(std::string const& clip, uint32_t category);

    std::string m_sShown;
};

} // namespace game

#endif
