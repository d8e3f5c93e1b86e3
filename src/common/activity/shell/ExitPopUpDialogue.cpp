/*
 * Fills in the exit prompt's four voice clip names, one for each destination.
 */
#include "src/common/activity/shell/ExitPopUpDialogue.h"

namespace game {

ExitPopUpDialogue::ExitPopUpDialogue()
    : m_sQuit("KVNA0662"), m_sMainMenu("KVNA0663"), m_sActivityPicker("KVNA0664"), m_sAdventure("KVNA0665")
{
}

} // namespace game
