/*
 * Holds the activity's sound-effect names, filled once at construction, and lets callers read them
 * by position. Entry builds a table of all fifteen members in declaration order on each call, so
 * that table, kCount and the member list must change together.
 */
#include "src/common/activity/minigames/a3/A3Sfx.h"

namespace game {

A3Sfx::A3Sfx()
    : m_limit("h_QUIL_LimitSfx_6"), m_correctAnswer("h_QUIL_CorrectAnswerSfx_6"),
      m_wrongAnswer("h_QUIL_WrongAnswerSfx_6"), m_hintButton("h_QUIL_HintButtonSfx_6"),
      m_deadClick("h_QUIL_DeadClickSfx_6"), m_charmCollect("SFX_CharmCollect"), m_pathClick("SFX_TripletsPathClick"),
      m_snapBack("SFX_PathSnapBack"), m_fanfare("SFX_Fanfare"), m_charmCheer1("SFX_TripletsCharm1"),
      m_charmCheer2("SFX_TripletsCharm2"), m_charmCheer3("SFX_TripletsCharm3"),
      m_wrongAnswer2("h_QUIL_WrongAnswerSfx_6"), m_tripletsEnd("SFX_TripletsEnd"), m_tripletsWA("SFX_TripletsWA")
{
}

A3Sfx::~A3Sfx() {}

std::string const& A3Sfx::Entry(int n) const
{
    // A static empty name gives out-of-range calls a reference that outlives the call.
    static std::string const s_none;
    // Table order is the index: entry 0 is m_limit, 5 is m_charmCollect, 14 is m_tripletsWA.
    std::string const* const entries[kCount] = {
        &m_limit,       &m_correctAnswer, &m_wrongAnswer, &m_hintButton,   &m_deadClick,
        &m_charmCollect, &m_pathClick,    &m_snapBack,    &m_fanfare,      &m_charmCheer1,
        &m_charmCheer2, &m_charmCheer3,   &m_wrongAnswer2, &m_tripletsEnd, &m_tripletsWA,
    };
    // A negative n, or n of 15 or more, gets s_none rather than reading past the table.
    return n >= 0 && n < kCount ? *entries[n] : s_none;
}

} // namespace game
