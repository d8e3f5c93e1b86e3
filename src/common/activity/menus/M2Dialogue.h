#ifndef GAME_MENUS_M2DIALOGUE_H
#define GAME_MENUS_M2DIALOGUE_H

#include <string>

namespace game {

// The activity picker's voice clips.
struct M2Dialogue {
    M2Dialogue();

    // Each activity's name, said when its button is tapped.
    std::string m_sArcheryName;
    std::string m_sRidingName;
    std::string m_sDiagramsName;
    std::string m_sPathName;
    // The two opening lines.
    std::string m_sOpening1;
    std::string m_sOpening2;
};

} // namespace game

#endif
