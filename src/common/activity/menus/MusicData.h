#ifndef GAME_MENUS_MUSICDATA_H
#define GAME_MENUS_MUSICDATA_H

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"

namespace game {

// One piece of the music player: the icon that plays it, the name that is both the
// icon's sequence and its place on the background, and the streamed track.
class MusicData {
public:
    static constexpr size_t kTrackCount = 10;

    MusicData(std::string const& name, std::string const& track);
    // Rows move into their list before they get icons; an icon is never shared.
    MusicData(MusicData&&) = default;
    MusicData& operator=(MusicData&&) = default;

    // The ten pieces of the game's music, zones first, then the activities, then the menus.
    static std::vector<MusicData> MakeTrackList();

    std::unique_ptr<hv::TileAnimation> m_pIcon;
    std::string m_sName;
    std::string m_sTrack;
};

} // namespace game

#endif
