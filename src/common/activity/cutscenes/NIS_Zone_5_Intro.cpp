/*
 * Zone 5's introduction passes scene id 43, the key for TapestryScene's table look-ups.
 */
#include "src/common/activity/cutscenes/NIS_Zone_5_Intro.h"

namespace game {

NIS_Zone_5_Intro::NIS_Zone_5_Intro(bool firstVisit) : TapestryScene(firstVisit, 43) {}

NIS_Zone_5_Intro::~NIS_Zone_5_Intro() = default;

} // namespace game
