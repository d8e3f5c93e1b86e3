/*
 * Fills each narrator clip field with its clip name and reads the fields by position. Entry builds
 * a table of the fields in declaration order on each call, so that table must follow A3Dialogue's
 * members.
 */
#include "src/common/activity/minigames/a3/A3Dialogue.h"

namespace game {

A3Dialogue::A3Dialogue()
    : m_htpIntro1("KVNAVS0089"), m_htpIntro2("KVNAVS0118"), m_htpIntro3("KVNAVS0119"), m_htpDragPlank("KVNAVS0120"),
      m_htpTapCharm("KVNAVS0122"), m_htpCharmDone1("KVNAVS0123"), m_htpCharmDone2("KVNAVS0098"),
      m_htpPlankDone("KVNAVS0093"), m_correct1("KVNAVS0127"), m_correct2("KVNAVS0128"), m_correct3("KVNAVS0129"),
      m_extra1("KVNAVS0124"), m_extra2("KVNAVS0125"), m_extra3("KVNAVS0126"), m_hint1("KVNAVS0133"),
      m_hint2("KVNAVS0134"), m_tallyIntro("KVNAVS0130"), m_tallyNoCharms("KVNAVS0131"), m_tallyCharms("KVNAVS0095"),
      m_tallyTenCharms("KVNAVS0132"), m_tallyNewBestTime("KVNAVS0101"), m_empty(""), m_tallyTime("KVNAVS0100"),
      m_htpWrongPlank("KVNAVS0120b")
{
}

A3Dialogue::~A3Dialogue() {}

std::string const& A3Dialogue::Entry(int n) const
{
    std::string const* const entries[kCount] = {
        &m_htpIntro1,     &m_htpIntro2,        &m_htpIntro3,      &m_htpDragPlank, &m_htpTapCharm,    &m_htpCharmDone1,
        &m_htpCharmDone2, &m_htpPlankDone,     &m_correct1,       &m_correct2,     &m_correct3,       &m_extra1,
        &m_extra2,        &m_extra3,           &m_hint1,          &m_hint2,        &m_tallyIntro,     &m_tallyNoCharms,
        &m_tallyCharms,   &m_tallyTenCharms,   &m_tallyNewBestTime, &m_empty,      &m_tallyTime,      &m_htpWrongPlank,
    };
    // Example: Entry(3) gives m_htpDragPlank, and Entry(-1) or Entry(24) gives m_empty, which also
    // sits at position 21.
    return n >= 0 && n < kCount ? *entries[n] : m_empty;
}

} // namespace game
