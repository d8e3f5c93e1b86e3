#ifndef GAME_SHELL_SCENEMUSIC_H
#define GAME_SHELL_SCENEMUSIC_H

#include <cstdint>
#include <map>

#include "src/common/activity/shell/SceneData.h"

namespace game {

// The background music that follows the scene: each scene's music row, the zone's track
// in the adventure and the cut-scene track in the zone cut-scenes.
class SceneMusic {
public:
    // Takes the scene tables' music rows.
    SceneMusic();

    // The music row of id, or null.
    SceneData const* Row(uint32_t id) const;
    // Plays id's track as the scene begins; a scene without one stops the music.
    void Play(uint32_t id) const;

private:
    std::map<uint32_t, SceneData const*> m_mRows;
};

} // namespace game

#endif
