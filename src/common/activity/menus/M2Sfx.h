#ifndef GAME_MENUS_M2SFX_H
#define GAME_MENUS_M2SFX_H

#include <string>

namespace game {

// The activity picker's own sounds.
struct M2Sfx {
    M2Sfx();

    std::string m_sMenuSelect;
    std::string m_sBack;
};

} // namespace game

#endif
