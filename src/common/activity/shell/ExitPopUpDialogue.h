#ifndef GAME_SHELL_EXITPOPUPDIALOGUE_H
#define GAME_SHELL_EXITPOPUPDIALOGUE_H

#include <string>

namespace game {

// The voice clips of the exit prompt, one for each place "yes" leads to.
class ExitPopUpDialogue {
public:
    ExitPopUpDialogue();

    std::string m_sQuit;
    std::string m_sMainMenu;
    std::string m_sActivityPicker;
    std::string m_sAdventure;
};

} // namespace game

#endif
