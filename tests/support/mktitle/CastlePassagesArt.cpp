#include "tests/support/mktitle/CastlePassagesArt.h"

#include <cstdint>

#include "tests/support/content/Content.h"

namespace mktitle {

namespace {

using content::LevelHash;

content::LevelEntry CastlePassage(char const* id, int x, int y, int toArea, char const* spawn)
{
    content::LevelEntry e;
    e.elementType = LevelHash("Transition");
    e.name = id;
    e.style = LevelHash("InteractivesZone5");
    e.x = x;
    e.y = y;
    // "arena" counts areas from 1.
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(id))},
                    {LevelHash("width"), 48},
                    {LevelHash("height"), 64},
                    {LevelHash("type"), 0},
                    {LevelHash("wt"), 0},
                    {LevelHash("arena"), toArea + 1},
                    {LevelHash("sp"), static_cast<int32_t>(LevelHash(spawn))},
                    {LevelHash("sparkles"), 1}};
    return e;
}

} // namespace

void AppendCastlePassages(std::vector<content::LevelEntry>& out, int zone, int area, int left)
{
    if (zone != 4)
        return;
    // Each stands within the view of the spawn it leads to, clear of the quests' objects.
    switch (area) {
    case 0:
        out.push_back(CastlePassage("PassageToHall", left + 30, 440, 1, "Tamsra_0"));
        break;
    case 1:
        out.push_back(CastlePassage("PassageToDogRoom", left + 40, 440, 5, "Tamsra_0"));
        out.push_back(CastlePassage("PassageToCourtyard", left + 600, 380, 3, "Tamsra_0"));
        break;
    case 2:
    case 5:
    case 6:
        // By the arrival from the library door, the dog's-room passage and the trophy door.
        out.push_back(CastlePassage("PassageToHall", left + 40, 440, 1, "Tamsra_0"));
        break;
    case 3:
        out.push_back(CastlePassage("PassageToHall", left + 340, 340, 1, "Tamsra_0"));
        break;
    default:
        break;
    }
}

} // namespace mktitle
