#include "src/common/activity/menus/M2Sfx.h"

namespace game {

M2Sfx::M2Sfx() : m_sMenuSelect("h_QUIL_MenuSelectSfx_6"), m_sBack("h_QUIL_BackSfx_6") {}

} // namespace game
