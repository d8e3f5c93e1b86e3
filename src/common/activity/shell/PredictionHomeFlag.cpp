#include "src/common/activity/shell/PredictionHomeFlag.h"

namespace game {

// Starts cleared, so no Home press is reported before the first one.
uint8_t PredictionHomeFlag::ms_bHomeHack = 0;

} // namespace game
