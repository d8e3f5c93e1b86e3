/*
 * Owns one NQM word list made in the constructor, which reads the list's availability, completion
 * parameters and size once. Each accessor passes straight through, turning strings to std::string
 * and status to uint32_t.
 */
#include "framework/platform/CYO_pf.h"

#include "NQM/CCyo.h"

namespace hvfw {

CYO_pf::CYO_pf()
    : m_pWordList(new NQM::CCyo(NQM::kCyoCurricWords)), m_uCompletionParam(0), m_bListAvailable(false), m_uWordCount(0)
{
    // An unloaded list leaves the parameters and the count at 0.
    m_bListAvailable = m_pWordList->IsLoaded();
    if (m_bListAvailable) {
        m_uCompletionParam = m_pWordList->GetCompletionParameters();
        m_uWordCount = m_pWordList->size();
    }
}

CYO_pf::~CYO_pf() = default;

bool CYO_pf::WordListMastered()
{
    uint32_t const n = m_pWordList->size();
    // Any word with status 0 makes the result false; an empty list counts as mastered.
    for (uint32_t i = 0; i < n; ++i) {
        if (m_pWordList->GetStatus(i) == 0)
            return false;
    }
    return true;
}

std::string CYO_pf::GetPlatformValue(uint32_t index) const
{
    return m_pWordList->GetValue(index).raw();
}

std::string CYO_pf::GetPlatformAudio(uint32_t index) const
{
    return m_pWordList->GetAudio(index).raw();
}

uint32_t CYO_pf::GetPlatformStatus(uint32_t index) const
{
    return static_cast<uint32_t>(m_pWordList->GetStatus(index));
}

void CYO_pf::SetPlatformStatus(uint32_t index, uint32_t status)
{
    m_pWordList->SetStatus(index, static_cast<NQM::tCyoStatus>(status));
}

std::string CYO_pf::GetPlatformID() const
{
    return m_pWordList->GetID().raw();
}

uint32_t CYO_pf::GetPlatformSize() const
{
    return m_pWordList->size();
}

} // namespace hvfw
