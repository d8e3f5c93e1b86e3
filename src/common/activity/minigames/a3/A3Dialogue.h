/*
 * Holds the path game's narrator clip names as strings, one field per clip, which can be read by
 * name or by position through Entry.
 */
#ifndef GAME_A3_A3DIALOGUE_H
#define GAME_A3_A3DIALOGUE_H

#include <string>

namespace game {

// The path-building narrator's clips, read by position.
struct A3Dialogue {
    A3Dialogue();
    ~A3Dialogue();

    std::string m_htpIntro1;
    std::string m_htpIntro2;
    std::string m_htpIntro3;
    std::string m_htpDragPlank;
    std::string m_htpTapCharm;
    std::string m_htpCharmDone1;
    std::string m_htpCharmDone2;
    std::string m_htpPlankDone;
    std::string m_correct1;
    std::string m_correct2;
    std::string m_correct3;
    std::string m_extra1;
    std::string m_extra2;
    std::string m_extra3;
    std::string m_hint1;
    std::string m_hint2;
    std::string m_tallyIntro;
    std::string m_tallyNoCharms;
    std::string m_tallyCharms;
    std::string m_tallyTenCharms;
    std::string m_tallyNewBestTime;
    std::string m_empty;
    std::string m_tallyTime;
    std::string m_htpWrongPlank;

    // Must equal the member count and the size of Entry's table. A clip added without raising it
    // cannot be reached by position.
    static const int kCount = 24;
    // Entry n, in declaration order; empty past the end.
    std::string const& Entry(int n) const;
};

} // namespace game

#endif
