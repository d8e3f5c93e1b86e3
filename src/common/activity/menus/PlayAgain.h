#ifndef GAME_MENUS_PLAYAGAIN_H
#define GAME_MENUS_PLAYAGAIN_H

#include <string>

#include "src/common/activity/menus/MenuScreen.h"

namespace game {

// Asked after an activity: play it again? One prompt serves the four activities;
// Yes ends the scene with reason 6 and No with reason 5, and the scene manager decides
// where each leads. It takes every input while shown; B answers No.
class PlayAgain : public MenuScreen {
public:
    static constexpr uint32_t kYesId = 1;
    static constexpr uint32_t kNoId = 2;

    // Both arguments are ignored.
    PlayAgain(char const* animFile, char const* background);
    ~PlayAgain() override;

    // Asks the question; the child may answer while it plays.
    void Open() override;
    bool HandleInput() override;
    void Activate() override;

    hvfw::Button* GetYesButton() const { return m_pYes; }
    hvfw::Button* GetNoButton() const { return m_pNo; }

private:
    void Answer(hvfw::Button* button);

    std::string m_sQuestion;
    hvfw::Button* m_pYes;
    hvfw::Button* m_pNo;
};

} // namespace game

#endif
