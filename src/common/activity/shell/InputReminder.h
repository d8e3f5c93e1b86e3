#ifndef GAME_SHELL_INPUTREMINDER_H
#define GAME_SHELL_INPUTREMINDER_H

#include "engine/display/Window.h"

namespace game {

// The window the scene manager opens over a scene when the child uses an input the
// scene does not take. The activities' shared folder makes it (NewInputReminder), so
// the shell needs nothing of theirs.
class InputReminder : public hv::Window {
public:
    // The d-pad was used where the stylus is wanted.
    virtual void DPadIsInvalid() = 0;
};

// Defined beside the reminder's class.
InputReminder* NewInputReminder();

} // namespace game

#endif
