/*
 * Zone 2's introduction passes scene id 40, the key for TapestryScene's table look-ups.
 */
#include "src/common/activity/cutscenes/NIS_Zone_2_Intro.h"

namespace game {

NIS_Zone_2_Intro::NIS_Zone_2_Intro(bool firstVisit) : TapestryScene(firstVisit, 40) {}

NIS_Zone_2_Intro::~NIS_Zone_2_Intro() = default;

} // namespace game
