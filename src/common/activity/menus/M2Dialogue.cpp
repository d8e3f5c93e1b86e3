/*
 * Fixes the activity picker's four activity-name clips and its two opening lines.
 */
#include "src/common/activity/menus/M2Dialogue.h"

namespace game {

M2Dialogue::M2Dialogue()
    : m_sArcheryName("KVNA0016"), m_sRidingName("KVNA0015"), m_sDiagramsName("KVNA0014"), m_sPathName("KVNA0013"),
      m_sOpening1("KVNA0028b"), m_sOpening2("KVNA0028c")
{
}

} // namespace game
