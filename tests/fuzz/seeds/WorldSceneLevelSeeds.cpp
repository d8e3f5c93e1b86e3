// Seeds of the world scene's level target: every element kind a world scene reads.
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/LevelWriter.h"

FUZZ_SEEDS(WorldSceneLevelFuzz)
{
    content::LevelPath path;
    path.points = {{0, 0, 1, 0, 0, 0}, {10, 5, 1, 1, 2, 11}};
    path.triggers = {{3, content::LevelHash("Door")}};
    content::LevelEntry point;
    point.elementType = content::LevelHash("RefPoint");
    point.x = 12;
    point.attributes = {{content::LevelHash("id"), 7}};
    content::LevelArena arena;
    arena.right = 100;
    arena.entries = {point, point};
    arena.actionLists = {{{1, content::LevelHash("index"), 3}, {5, content::LevelHash("id"), 1}}};
    content::LevelArena second = arena;
    second.left = 100;
    second.right = 200;
    content::LevelWriter level;
    level.AddPaths({path, path})
        .AddStringTable({"One", "", "Three"}, true)
        .AddArena(arena, true)
        .AddArena(arena)
        .AddElement(content::LevelHash("Mystery"), "word")
        .AddArena(second)
        .AddArena(second);
    out.Add("level", level.Text());
    out.Add("strings", content::LevelWriter().AddStringTable({"a", "b"}).Text(false));
}
