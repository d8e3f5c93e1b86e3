/*
 * A fixed table of the main menu's voice clips, indexed by the M1Dialogue line enum. Its order
 * must match that enum exactly.
 */
#include "src/common/activity/menus/M1Dialogue.h"

namespace game {

M1Dialogue::M1Dialogue()
    : m_asLines{"KVNA0062", "KVNA0012", "KVNA0034", "KVNA0035", "KVNA0034b", "NONE",     "KVNA0002", "KVNA0003", "KVNA0004",
                "KVNA0006", "KVNA0007", "KVNA0008", "KVNA0009", "KVNA0003",  "KVNA0004", "KVNA0010", "KVNA0011"}
{
}

std::string const& M1Dialogue::operator[](int line) const
{
    // Any index outside 0 to kLineCount - 1 returns the eNone entry instead of reading past the
    // array.
    return line >= 0 && line < kLineCount ? m_asLines[line] : m_asLines[eNone];
}

} // namespace game
