/*
 * Turns a fixed table of ten names and streamed track names into MusicData rows in table order.
 * Each row leaves with no icon.
 */
#include "src/common/activity/menus/MusicData.h"

namespace game {

namespace {

struct TrackRow {
    char const* m_pName;
    char const* m_pTrack;
};

// Each name is also the sequence the music player holds on the icon and the background point it
// places the icon at, so a rename here needs both in the art.
const TrackRow kTracks[MusicData::kTrackCount] = {
    {"Zone1", "MUS_Castle_Zone1"},
    {"Zone2", "MUS_Forest_Zone2"},
    {"Zone3", "MUS_Forest_Zone3"},
    {"Zone4", "MUS_Ruins_Zone4"},
    {"Zone5", "MUS_Castle_Zone5"},
    {"Riding", "MUS_MiniGame_Riding"},
    {"Archery", "MUS_MiniGame_Archery"},
    {"Triplets", "MUS_MiniGame_Triplets"},
    {"PinTheTail", "MUS_MiniGame_PinTheTail"},
    {"Menu", "MUS_Menu"},
};

} // namespace

MusicData::MusicData(std::string const& name, std::string const& track)
    : m_sName(name), m_sTrack(track)
{
}

std::vector<MusicData> MusicData::MakeTrackList()
{
    std::vector<MusicData> rows;
    rows.reserve(kTrackCount);
    for (TrackRow const& row : kTracks)
        rows.emplace_back(row.m_pName, row.m_pTrack);
    return rows;
}

} // namespace game
