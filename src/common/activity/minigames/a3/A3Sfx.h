#ifndef GAME_A3_A3SFX_H
#define GAME_A3_A3SFX_H

#include <string>

namespace game {

// The path-building activity's sound effects, read by position.
struct A3Sfx {
    A3Sfx();
    ~A3Sfx();

    std::string m_limit;
    std::string m_correctAnswer;
    std::string m_wrongAnswer;
    std::string m_hintButton;
    std::string m_deadClick;
    std::string m_charmCollect;
    std::string m_pathClick;
    std::string m_snapBack;
    std::string m_fanfare;
    std::string m_charmCheer1;
    std::string m_charmCheer2;
    std::string m_charmCheer3;
    std::string m_wrongAnswer2;
    std::string m_tripletsEnd;
    std::string m_tripletsWA;

    static const int kCount = 15;
    // Entry n, in declaration order; an empty name past the end.
    std::string const& Entry(int n) const;
};

} // namespace game

#endif
