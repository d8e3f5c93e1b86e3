/*
 * Fixes the zone picker's five zone-choice clips and its two greetings.
 */
#include "src/common/activity/menus/M6Dialogue.h"

namespace game {

M6Dialogue::M6Dialogue()
    : m_sZoneChoice{"KVNA0108b", "KVNA0108c", "KVNA0108d", "KVNA0108e", "KVNA0108f"},
      m_sStoryCompleteGreeting("KVNA0108"), m_sGreeting("KVNA0107")
{
}

} // namespace game
