#ifndef GAME_MENUS_MUSICPLAYER_H
#define GAME_MENUS_MUSICPLAYER_H

#include <vector>

#include "engine/sound/StreamingSound.h"
#include "src/common/activity/menus/BackButtonScreen.h"
#include "src/common/activity/menus/MusicData.h"

namespace game {

// The music player: ten icons on the background, each playing one piece of the game's
// music on the screen's own stream (no category, so nothing ducks or limits it).
// B, Home or the handheld's back button return to the extras menu.
class MusicPlayer : public BackButtonScreen {
public:
    // Both arguments are ignored.
    MusicPlayer(char const*, char const*);
    ~MusicPlayer() override;

    bool HandleInput() override;
    void Activate() override;
    // The back sound, then exit reason 0; input stays open.
    void Back() override;

    // The row's track from its start, replacing whatever the stream played.
    void PlayMusic(MusicData& row);

    std::vector<MusicData>& GetTracks() { return m_vTracks; }
    hv::StreamingSound& GetStream() { return m_Music; }

private:
    hv::StreamingSound m_Music;
    std::vector<MusicData> m_vTracks;
};

} // namespace game

#endif
