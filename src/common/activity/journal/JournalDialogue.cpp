/*
 * Fills the journal's clips by place; the same clip sits at places 4 and 14, at 12 and 16, and at
 * 13 and 17.
 */
#include "src/common/activity/journal/JournalDialogue.h"

namespace game {

JournalDialogue::JournalDialogue()
    : m_asClips{"KVNA0647", "KVNA0648", "KVNA0649", "KVNA06450", "KVNA0651", "KVNA0652",
                "KVNA0653", "KVNA0654", "KVNA0655", "KVNA0656", "KVNA0657", "KVNA0658",
                "KVNA0659", "KVNA0032", "KVNA0651", "KVNA0660", "KVNA0659", "KVNA0032",
                "KVNA0033", "KVNA0032b", "h_QUIL_BackSfx_6", "h_QUIL_MenuSelectSfx_6", "h_QUIL_DefaultClickSfx_6"}
{
}

} // namespace game
