#include "src/common/activity/shell/PredictionWindowState.h"

namespace game {

uint8_t PredictionWindowState::ms_bHomeHack = 0;

} // namespace game
