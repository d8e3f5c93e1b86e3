#ifndef TESTS_SUPPORT_MKTITLE_ADVENTUREART_H
#define TESTS_SUPPORT_MKTITLE_ADVENTUREART_H

#include <string>
#include <vector>

#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// The heroine's walk and idle art ("TamsraWalk": Walk0..Walk9, Idle0..Idle19, her
// "Collision" box at her feet), the highlight sparkle ("ItemIndicator") and the art of
// the plain characters a level places without a style ("null").
const std::vector<content::PlaceholderAnimDesc>& AdventureAnimations();

// Zone z's level (0..4) over its background: the areas side by side, each with its
// bounds, the heroine's spawn points "Tamsra" and "Tamsra_0".."Tamsra_4", the two scale
// lines, a sensor box and a few plain characters; walls along the floor's edges and
// between the areas. Zone 1 has three areas, the others two.
std::string AdventureLevelText(int zone);

// The animations and the five levels "Adv_Zone_1.fun".."Adv_Zone_5.fun".
bool WriteAdventureContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
