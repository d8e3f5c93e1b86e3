/*
 * Maps clip numbers to the riding activity's voice clip ids. The constructor fills one string per
 * clip, and a table of member pointers in the same order lets operator[] reach a member by its
 * number.
 */
#include "src/common/activity/minigames/a1/A1Dialogue.h"

namespace game {

namespace {

typedef std::string A1Dialogue::*A1DialogueEntry;

// The order must match the constants in A1Dialogue.h: entry 10 is m_sCollect1, entry 15 is
// m_sStumble1 and entry 20 is m_sRoundEnd.
A1DialogueEntry const kA1DialogueEntries[A1Dialogue::kCount] = {
    &A1Dialogue::m_sHowToPlay1,  &A1Dialogue::m_sHowToPlay2, &A1Dialogue::m_sHowToPlay3,
    &A1Dialogue::m_sUnused3,     &A1Dialogue::m_sAfterPracticeJump, &A1Dialogue::m_sUnused5,
    &A1Dialogue::m_sAfterPracticeCharm, &A1Dialogue::m_sAfterPracticeJump2, &A1Dialogue::m_sUnused8,
    &A1Dialogue::m_sHowToPlayLast, &A1Dialogue::m_sCollect1, &A1Dialogue::m_sCollect2,
    &A1Dialogue::m_sCollect3,    &A1Dialogue::m_sCollect4,   &A1Dialogue::m_sCollect5,
    &A1Dialogue::m_sStumble1,    &A1Dialogue::m_sStumble2,   &A1Dialogue::m_sStumble3,
    &A1Dialogue::m_sStumble4,    &A1Dialogue::m_sStumble5,   &A1Dialogue::m_sRoundEnd,
};

} // namespace

A1Dialogue::A1Dialogue()
    : m_sHowToPlay1("KVNAVS0089"), m_sHowToPlay2("KVNAVS0090"), m_sHowToPlay3("KVNAVS0091"),
      m_sUnused3("KVNAVS0092"), m_sAfterPracticeJump("KVNAVS0093"), m_sUnused5("KVNAVS0094"),
      m_sAfterPracticeCharm("KVNAVS0095"), m_sAfterPracticeJump2("KVNAVS0096"), m_sUnused8("KVNAVS0097"),
      m_sHowToPlayLast("KVNAVS0098"), m_sCollect1("KVHRVS0099"), m_sCollect2("KVHRVS0100"),
      m_sCollect3("KVHRVS0101"), m_sCollect4("KVHRVS0009"), m_sCollect5("KVHRVS0103"), m_sStumble1("KVHRVS0104"),
      m_sStumble2("KVHRVS0105"), m_sStumble3("KVHRVS0106"), m_sStumble4("KVHRVS0107"), m_sStumble5("KVHRVS0108"),
      m_sRoundEnd("KVHRVS0109")
{
}

std::string const& A1Dialogue::operator[](uint32_t i) const
{
    // Numbers at or past kCount are clamped to the last entry. For example, 25 returns m_sRoundEnd
    // instead of reading past the table.
    return this->*kA1DialogueEntries[i < kCount ? i : kCount - 1];
}

} // namespace game
