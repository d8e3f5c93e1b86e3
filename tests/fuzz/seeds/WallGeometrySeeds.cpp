// Seeds of the wall geometry target: solid shapes of each kind, line walls, and a
// body cut short.
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/LevelElementsWriter.h"

FUZZ_SEEDS(WallGeometryFuzz)
{
    content::LevelWall solid;
    solid.shapes = {{{0, 0}, {100, 0}, {100, 50}, {0, 50}},
                    {{100, 50}, {0, 50}, {0, 0}, {100, 0}},
                    {{0, 0}, {0, 50}, {100, 50}, {100, 0}},
                    {{0, 0}, {30, 0}, {0, 30}},
                    {{5, 5}, {6, 6}}};
    content::LevelWall line = solid;
    line.kind = 1;
    line.lineValue = 4;
    content::LevelWall closed = solid;
    closed.kind = 2;
    std::string const walls = content::LevelElements::WallText(solid) + "\n" + content::LevelElements::WallText(line);
    out.Add("solid-and-line", walls);
    out.Add("closed", content::LevelElements::WallText(closed));
    out.Add("cut-short", walls.substr(0, walls.size() / 2));
}
