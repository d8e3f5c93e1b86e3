#ifndef TESTS_SUPPORT_MKTITLE_ACTIVITYCUTSCENEART_H
#define TESTS_SUPPORT_MKTITLE_ACTIVITYCUTSCENEART_H

#include <string>

#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// The full-screen animation of an activity's introduction ("A1_Intro" to "A4_Intro"), of
// the endings ("IntroOutro") or of archery's own ending ("A2_Outro"): a stage with the
// sky, the distance and the ground, the activity and its clips named along the top, and
// its characters and props standing on the ground as boxes named after their animation
// and pose, moving from frame to frame.
content::PlaceholderAnimDesc ActivityCutSceneArt(std::string const& name);

} // namespace mktitle

#endif
