#ifndef GAME_SHELL_CLOSEBEFOREDELETE_H
#define GAME_SHELL_CLOSEBEFOREDELETE_H

namespace hv {
class Window;
}

namespace game {

// Removes the window from every list of the window manager and closes it, so that no
// list keeps a window about to be deleted.
void CloseBeforeDelete(hv::Window* window);

} // namespace game

#endif
