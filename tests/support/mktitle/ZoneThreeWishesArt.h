#ifndef TESTS_SUPPORT_MKTITLE_ZONETHREEWISHESART_H
#define TESTS_SUPPORT_MKTITLE_ZONETHREEWISHESART_H

#include <string>

namespace mktitle {

// The sewing-kit and witch's-wishes quests of zone 3: the kit's screen picture
// ("Quest3_Zone3") and every clip and sound the two quests carry.
bool WriteZoneThreeWishesContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
