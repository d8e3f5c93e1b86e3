// Seeds of the world scene's level target: every element kind a world scene reads.
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/LevelWriter.h"

#include <utility>
#include <vector>

FUZZ_SEEDS(WorldSceneLevelFuzz)
{
    content::LevelPath path;
    // A two-point path with one trigger, written twice below.
    path.points = {{0, 0, 1, 0, 0, 0}, {10, 5, 1, 1, 2, 11}};
    path.triggers = {{3, content::LevelHash("Door")}};
    content::LevelEntry point;
    point.elementType = content::LevelHash("RefPoint");
    point.x = 12;
    point.attributes = {{content::LevelHash("id"), 7}};
    content::LevelArena arena;
    arena.right = 100;
    arena.entries = {point, point};
    // Two actions in one list, reusing the "index" and "id" hashes as their names.
    arena.actionLists = {{{1, content::LevelHash("index"), 3}, {5, content::LevelHash("id"), 1}}};
    content::LevelArena second = arena;
    // The copy is moved to span 100 to 200, so it starts where the first arena's right edge ends.
    second.left = 100;
    second.right = 200;
    content::LevelWriter level;
    // The order mixes kinds on purpose: paths, a string table with an empty string, a flagged
    // arena, a plain one, an unknown element, then the moved arena twice.
    level.AddPaths({path, path})
        .AddStringTable({"One", "", "Three"}, true)
        .AddArena(arena, true)
        .AddArena(arena)
        .AddElement(content::LevelHash("Mystery"), "word")
        .AddArena(second)
        .AddArena(second);
    out.Add("level", level.Text());
    // A level holding only a string table, written with Text(false).
    out.Add("strings", content::LevelWriter().AddStringTable({"a", "b"}).Text(false));

    // The adventure's agents: spawn points, scale lines, a plain character, a sensor box,
    // an interactable, a barrel, an item, a rune stone, a touchable volume and a door.
    auto entry = [](char const* type, int x, int y, std::vector<content::LevelAttribute> attributes) {
        content::LevelEntry e;
        e.elementType = content::LevelHash(type);
        e.x = x;
        e.y = y;
        e.attributes = std::move(attributes);
        return e;
    };
    content::LevelArena area;
    // A 640 x 544 area, written twice after a 1536-wide global arena.
    area.right = 640;
    area.bottom = 544;
    // Two ArenaScaler entries sit at y 200 and 520 with scales 70 and 110. A Wisp has index -1,
    // and StepUpChair has no attributes at all.
    area.entries = {
        entry("SpawnPoint", 80, 420, {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash("Tamsra_0"))}}),
        entry("ArenaScaler", 10, 200, {{content::LevelHash("scale"), 70}}),
        entry("ArenaScaler", 10, 520, {{content::LevelHash("scale"), 110}}),
        entry("AdventureCharacter", 240, 300,
              {{content::LevelHash("flip"), 1}, {content::LevelHash("taps"), 3}, {content::LevelHash("sparkle"), 0}}),
        entry("SensorBox", 360, 360, {{content::LevelHash("width"), 64}, {content::LevelHash("height"), 64}}),
        entry("AdventureInteractable", 100, 300, {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash("PressurePlate"))}}),
        entry("Barrel", 150, 300, {{content::LevelHash("drop"), 9}}),
        entry("AdventureItem", 200, 300, {{content::LevelHash("name"), static_cast<int32_t>(content::LevelHash("Stick"))}, {content::LevelHash("gotit"), 0}}),
        entry("RuneStone", 250, 300, {{content::LevelHash("name"), static_cast<int32_t>(content::LevelHash("Idle"))}, {content::LevelHash("index"), 3}}),
        entry("InteractiveVolume", 300, 300, {{content::LevelHash("id"), 4}, {content::LevelHash("width"), 20}, {content::LevelHash("height"), 20}}),
        entry("Transition", 600, 380, {{content::LevelHash("width"), 40}, {content::LevelHash("height"), 120}, {content::LevelHash("arena"), 2}, {content::LevelHash("wt"), 1}}),
        entry("Bush", 420, 300, {{content::LevelHash("type"), 2}, {content::LevelHash("rub"), 1}}),
        entry("Geode", 480, 460, {{content::LevelHash("type"), 1}}),
        entry("Wisp", 520, 400, {{content::LevelHash("type"), 3}, {content::LevelHash("sensor"), 1}}),
        entry("Wisp", 560, 300, {{content::LevelHash("index"), -1}}),
        entry("StepUpChair", 600, 300, {}),
    };
    content::LevelArena global;
    global.right = 1536;
    global.bottom = 544;
    // The global arena is added first, with the true flag.
    out.Add("adventure", content::LevelWriter().AddArena(global, true).AddArena(area).AddArena(area).Text());
}
