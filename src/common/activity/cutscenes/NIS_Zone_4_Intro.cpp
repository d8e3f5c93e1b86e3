/*
 * Zone 4's introduction passes scene id 42, the key for TapestryScene's table look-ups.
 */
#include "src/common/activity/cutscenes/NIS_Zone_4_Intro.h"

namespace game {

NIS_Zone_4_Intro::NIS_Zone_4_Intro(bool firstVisit) : TapestryScene(firstVisit, 42) {}

NIS_Zone_4_Intro::~NIS_Zone_4_Intro() = default;

} // namespace game
