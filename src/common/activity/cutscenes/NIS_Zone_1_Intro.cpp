/*
 * Zone 1's introduction passes scene id 39, the key for TapestryScene's table look-ups.
 */
#include "src/common/activity/cutscenes/NIS_Zone_1_Intro.h"

namespace game {

NIS_Zone_1_Intro::NIS_Zone_1_Intro(bool firstVisit) : TapestryScene(firstVisit, 39) {}

NIS_Zone_1_Intro::~NIS_Zone_1_Intro() = default;

} // namespace game
