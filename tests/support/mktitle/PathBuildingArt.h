#ifndef TESTS_SUPPORT_MKTITLE_PATHBUILDINGART_H
#define TESTS_SUPPORT_MKTITLE_PATHBUILDINGART_H

#include <cstdint>
#include <string>
#include <vector>

namespace mktitle {

// One layout of the path-building activity, in layout pixels.
struct PathLayout {
    struct Spot {
        int16_t x, y;
    };
    Spot path[15];
    // Pits: the node each lies on (-1: none); its rectangle is drawn around that node.
    int pitNode[4];
    // Charms: x < 0 for none.
    Spot charms[4];
};

// The two layouts the placeholder draws: frame k of every level sequence shows the
// first for k = 0 to 2; "Level2" frame 3 shows the second.
PathLayout const& PathLayoutA();
PathLayout const& PathLayoutB();

// The activity's animations ("A3_Background", "A3_Hud", "A3_Planks", "A3_NIS",
// "A3_Triplet", "A3_Charm") into the title's AnimData folder.
bool WritePathBuildingArt(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
