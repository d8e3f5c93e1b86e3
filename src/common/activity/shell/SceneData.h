#ifndef GAME_SHELL_SCENEDATA_H
#define GAME_SHELL_SCENEDATA_H

#include <cstdint>

namespace game {

// What a scene plays and logs: its background-music track ("NONE" for none), whether
// the track is restarted when the scene begins, and the text of the activity-start
// record. Tables of these are constant.
struct SceneData {
    uint32_t m_uId;
    char const* m_pTrack;
    uint8_t m_uRestart;
    char const* m_pLogText;
};

} // namespace game

#endif
