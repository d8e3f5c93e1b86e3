/*
 * Sets up the quiz at construction. The platform's words are copied into records. Unless every
 * word is already mastered, the answer file is loaded and checked against those records, and it is
 * rewritten from the words when loading or checking fails. A ready quiz hands out each cycle from
 * a shuffled exhaustive list and builds the next cycle when it runs out. Correct answers are
 * counted in the answer records and reported to the platform's status once they reach the
 * completion count.
 */
#include "framework/extras/CYO.h"

#include "engine/platform/Debug_pf.h"

namespace hvfw {

CYO::CYO() : CYO_pf(), m_Answers(), m_CurrentWord(), m_Words(), m_Order(), m_uState(eReady), m_bReset(false)
{
    // Set before the first cycle is built, so that cycle is shuffled.
    m_Order.shuffleEnabled = true;
    if (!m_bListAvailable || m_uWordCount == 0) {
        m_uState = eNoWordList;
        return;
    }
    ConstructWordList();
    // With every word mastered the answer file is never opened, and the state stays at 4.
    if (WordListMastered())
        return;
    if (!InitStoreData() || !ValidateStoreData()) {
        if (!ResetWordList()) {
            m_uState = eAnswerFileFailed;
            hv::AutomationPrintf("CYO: the answer file cannot be written\n");
            return;
        }
        // Tells the title that earlier answers were replaced by the fresh list.
        m_bReset = true;
    }
    m_uState = eReady;
    CreateRandomList();
}

CYO::~CYO() = default;

void CYO::ConstructWordList()
{
    m_Words.clear();
    uint32_t const n = GetPlatformSize();
    for (uint32_t i = 0; i < n; ++i) {
        CYOStoreData word;
        word.m_uIndex = i;
        word.SetWord(GetPlatformValue(i));
        word.SetAudio(GetPlatformAudio(i));
        word.m_uStatus = GetPlatformStatus(i);
        m_Words.push_back(word);
    }
}

bool CYO::InitStoreData()
{
    return m_Answers.InitCYOData(static_cast<uint32_t>(m_Words.size()), m_uCompletionParam);
}

bool CYO::ValidateStoreData()
{
    return m_Answers.ValidateStoreData(m_Words);
}

bool CYO::ResetWordList()
{
    return m_Answers.ResetCYOData(m_Words, m_uCompletionParam);
}

void CYO::CreateRandomList()
{
    m_Answers.CreateRandomList(m_Order);
}

bool CYO::WordListMastered()
{
    bool const mastered = CYO_pf::WordListMastered();
    if (mastered)
        m_uState = eAllMastered;
    return mastered;
}

CYOStoreData CYO::GetNextWordData()
{
    // Only a ready quiz has words to ask.
    if (m_uState != eReady)
        return CYOStoreData();
    // The next cycle is built from the current answer counts, so words mastered during the last
    // cycle drop out of it.
    if (m_Order.IsExhausted()) {
        CreateRandomList();
        if (m_Order.IsExhausted())
            m_Order.Reset();
    }
    // An empty order hands out a zeroed record and leaves the current word unchanged.
    if (m_Order.GetCount() == 0)
        return CYOStoreData();
    m_CurrentWord = m_Order.GetNext();
    return m_CurrentWord;
}

void CYO::CurrWordSpelledCorrectly()
{
    uint32_t const i = m_CurrentWord.m_uIndex;
    m_Answers.IncrementWordCA(i);
    // Example: with a completion parameter of 3, the third correct answer brings the count to 3
    // and marks the word mastered with the platform.
    if (m_Answers.GetWordCACount(i) == m_uCompletionParam)
        SetPlatformStatus(i, 1);
}

std::string CYO::GetID() const
{
    return GetPlatformID();
}

} // namespace hvfw
