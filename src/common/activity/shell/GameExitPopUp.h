#ifndef GAME_SHELL_GAMEEXITPOPUP_H
#define GAME_SHELL_GAMEEXITPOPUP_H

#include <cstdint>
#include <memory>

#include "framework/ui/Menu.h"
#include "src/common/activity/shell/ExitPopUpDialogue.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace hvfw {
class Button;
}

namespace game {

// The question Home asks: leave this scene (or, on the main menu, the title)? It is
// opened by the game scene manager over the paused scene. Yes ends the scene with "back"
// (or leaves the title through the device); no resumes the scene. A or B answer at
// once; the d-pad, the shoulders, Hint and Home only click. After an answer all input
// is swallowed until the next Open.
class GameExitPopUp : public hvfw::Menu {
public:
    enum ButtonId {
        eYes = 1,
        eNo = 2,
    };
    // Where "yes" leads when it leaves the title.
    static constexpr uint32_t kQuitTarget = 1;

    GameExitPopUp();
    ~GameExitPopUp() override;

    // Unlocks input and shows both buttons idle; the earlier selection stays.
    void Open() override;
    // Sets the question for the scene "yes" leads to, and speaks it.
    void ExitPrompt(uint32_t target);
    bool HandleInput() override;
    void Activate() override;

    uint32_t GetTarget() const { return m_uTarget; }
    hvfw::Button* GetYesButton() const { return m_pYes.get(); }
    hvfw::Button* GetNoButton() const { return m_pNo.get(); }
    hv::TileAnimation* GetText() const { return m_pText.get(); }
    ExitPopUpDialogue const& GetDialogue() const { return m_Dialogue; }

private:
    // A button on its own art at the background's point, enabled, with its id.
    std::unique_ptr<hvfw::Button> NewButton(char const* name, uint32_t id, std::unique_ptr<hv::TileAnimData>& data);
    // Locks input and queues what the answer leads to (nothing for an unknown id).
    void Answer(uint32_t id);
    // The step that closes this window.
    void QueueClose();

    ExitPopUpDialogue m_Dialogue;
    uint32_t m_uTarget;
    std::unique_ptr<hv::TileAnimData> m_pTextData;
    std::unique_ptr<hv::TileAnimation> m_pText;
    std::unique_ptr<hv::TileAnimData> m_pYesData;
    std::unique_ptr<hvfw::Button> m_pYes;
    std::unique_ptr<hv::TileAnimData> m_pNoData;
    std::unique_ptr<hvfw::Button> m_pNo;
};

} // namespace game

#endif
