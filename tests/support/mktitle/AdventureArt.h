#ifndef TESTS_SUPPORT_MKTITLE_ADVENTUREART_H
#define TESTS_SUPPORT_MKTITLE_ADVENTUREART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// The heroine's walk and idle art ("TamsraWalk": Walk0..Walk9, Idle0..Idle19, her
// "Collision" box at her feet), the highlight sparkle ("ItemIndicator") and the art of
// the plain characters a level places without a style ("null").
const std::vector<content::PlaceholderAnimDesc>& AdventureAnimations();

// A zone's level before it is written: the global arena, the walls and the areas.
struct AdventureLevel {
    content::LevelArena global;
    content::LevelWall walls;
    std::vector<content::LevelArena> areas;
};

// Zone z's level (0..4): the areas its quests lay out, each with its bounds, the
// heroine's spawn points "Tamsra" and "Tamsra_0".."Tamsra_4", the two scale lines, a
// sensor box and a few plain characters; walls along the floor's edges and between the
// areas. The zone's background is drawn from the same level (ZoneBackgroundsArt).
AdventureLevel BuildAdventureLevel(int zone);
std::string AdventureLevelText(int zone);

// The animations, the five levels "Adv_Zone_1.fun".."Adv_Zone_5.fun" and their
// backgrounds.
bool WriteAdventureContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
