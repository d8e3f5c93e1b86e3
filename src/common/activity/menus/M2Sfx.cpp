/*
 * Takes the picker's select and back sounds from the shared common sounds.
 */
#include "src/common/activity/menus/M2Sfx.h"

#include "src/common/activity/shell/SoundCategory.h"

namespace game {

M2Sfx::M2Sfx() : m_sMenuSelect(CommonSounds::kSelect), m_sBack(CommonSounds::kBack) {}

} // namespace game
