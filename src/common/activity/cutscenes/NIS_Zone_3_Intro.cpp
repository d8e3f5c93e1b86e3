/*
 * Zone 3's introduction passes scene id 41, the key for TapestryScene's table look-ups.
 */
#include "src/common/activity/cutscenes/NIS_Zone_3_Intro.h"

namespace game {

NIS_Zone_3_Intro::NIS_Zone_3_Intro(bool firstVisit) : TapestryScene(firstVisit, 41) {}

NIS_Zone_3_Intro::~NIS_Zone_3_Intro() = default;

} // namespace game
