/*
 * Zone 5's ending passes scene id 44, the key for TapestryScene's table look-ups.
 */
#include "src/common/activity/cutscenes/NIS_Zone_5_Outro.h"

namespace game {

NIS_Zone_5_Outro::NIS_Zone_5_Outro(bool firstVisit) : TapestryScene(firstVisit, 44) {}

NIS_Zone_5_Outro::~NIS_Zone_5_Outro() = default;

} // namespace game
