#ifndef TESTS_SUPPORT_MKTITLE_ZONETHREEQUESTART_H
#define TESTS_SUPPORT_MKTITLE_ZONETHREEQUESTART_H

#include <string>

namespace mktitle {

// The art every placed object of zone 3's quests wears: one 48 x 64 picture with all the
// sequences those quests play, a hotspot over the frame and a "WalkTo0" point.
extern const char kZoneThreeQuestArt[];

// That art, and every clip and sound zone 3's base quest and feed-the-mother quest play.
bool WriteZoneThreeQuestContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
