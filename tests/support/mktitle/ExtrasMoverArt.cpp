#include "tests/support/mktitle/ExtrasMoverArt.h"

#include <cstdint>
#include <vector>

#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"

namespace mktitle {

namespace {

std::vector<content::LevelPoint> AreaBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

void AreaShapes(content::LevelWriter& level, const char* pool, std::vector<std::vector<content::LevelPoint>> boxes)
{
    content::LevelWall wall;
    wall.name = pool;
    wall.shapes = std::move(boxes);
    level.AddElement(content::LevelElements::kWallId, content::LevelElements::WallText(wall));
}

} // namespace

void AddMoverArea(content::LevelWriter& level, content::LevelArena& global)
{
    global.right = 800;
    // The floor, the far wall and a shelf hanging from the room's wall, with a ledge
    // at its right end; the "Platform" hulls under and inside the flier's bounds.
    AreaShapes(level, "Wall", {AreaBox(480, 240, 800, 272), AreaBox(792, 0, 800, 240), AreaBox(480, 150, 600, 158)});
    AreaShapes(level, "Platform", {AreaBox(630, 168, 700, 176), AreaBox(730, 128, 792, 136)});
    uint32_t const dir = content::LevelHash("dir");
    global.entries.push_back({content::LevelHash("SandboxWanderer"), "Wanderer", 0, 560, 150, {{dir, 1}}});
    global.entries.push_back({content::LevelHash("SandboxFlier"), "Flier", 0, 690, 90, {{dir, 1}}});
    global.entries.push_back({content::LevelHash("SandboxWayWalker"), "WayWalker", 0, 500, 240, {{dir, 1}}});
    global.entries.push_back({content::LevelHash("SandboxFollower"), "Follower", 0, 560, 110, {{dir, 0}}});
    // The flier's bounds: x 630 to 770, y 40 to 140 (its feet).
    global.entries.push_back({content::LevelHash("Volume"),
                              "FlierBounds",
                              0,
                              700,
                              90,
                              {{content::LevelHash("width"), 140}, {content::LevelHash("height"), 100}}});
    // Slow along its first stretch (value 0), at full speed once it turns down (90).
    content::LevelPath patrol;
    patrol.points = {{500, 40, 1, 0, 0, 0}, {600, 40, 1, 0, 0, 100}, {620, 60, 1, 1, 90, 128},
                     {620, 120, 0, 1, 90, 188}};
    level.AddPaths({patrol}, "PatrolPath");
}

bool WriteMoverArt(const std::string& dir, std::string& error)
{
    content::PlaceholderAnimDesc desc;
    desc.name = "SandboxFlier";
    desc.sequences = {{"Idle", 2}, {"Walk", 4}};
    desc.width = 32;
    desc.height = 20;
    desc.points = {"Feet"};
    desc.rects = {"Collision"};
    if (!content::TileAnimWriter::Write(dir + "/AnimData", "SandboxFlier", content::PlaceholderAnim::Describe(desc))) {
        error = "cannot write the sandbox's flier";
        return false;
    }
    return true;
}

} // namespace mktitle
