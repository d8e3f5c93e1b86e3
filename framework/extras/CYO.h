#ifndef HVFW_EXTRAS_CYO_H
#define HVFW_EXTRAS_CYO_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RandomExhaustiveList.h"
#include "framework/extras/CYOData.h"
#include "framework/extras/CYOStoreData.h"
#include "framework/platform/CYO_pf.h"

namespace hvfw {

// A spelling quiz over the current player's parent-made word list: words handed out a
// cycle at a time, the words not yet mastered first; correct answers counted per word
// in the player's answer file and mastered words reported to the platform at once. The
// title reads the state after construction and asks for words only in state 0; the
// answers are saved when the quiz is destroyed.
class CYO : public CYO_pf {
public:
    enum eState : uint32_t {
        eReady = 0,
        eAnswerFileFailed = 1,
        eNoWordList = 3,
        eAllMastered = 4,
    };

    CYO();
    ~CYO() override;

    // The next word to ask, which becomes the current word. All zero, changing nothing,
    // when there is no word to ask (a quiz not ready).
    CYOStoreData GetNextWordData();
    // One correct answer for the current word.
    void CurrWordSpelledCorrectly();
    // True (and the state 4) when the platform has every word mastered.
    bool WordListMastered();
    std::string GetID() const;
    bool CYOFileAvailable() const { return m_bListAvailable; }
    uint32_t GetCompletionParam() const { return m_uCompletionParam; }

    void ConstructWordList();
    bool InitStoreData();
    bool ValidateStoreData();
    bool ResetWordList();
    void CreateRandomList();

    uint32_t GetState() const { return m_uState; }
    bool WasReset() const { return m_bReset; }
    CYOStoreData const& GetCurrentWord() const { return m_CurrentWord; }
    CYOData& GetAnswers() { return m_Answers; }
    std::vector<CYOStoreData> const& GetWords() const { return m_Words; }
    hv::RandomExhaustiveList<CYOStoreData> const& GetOrder() const { return m_Order; }

private:
    CYOData m_Answers;
    CYOStoreData m_CurrentWord;
    std::vector<CYOStoreData> m_Words;
    hv::RandomExhaustiveList<CYOStoreData> m_Order;
    uint32_t m_uState;
    bool m_bReset;
};

} // namespace hvfw

#endif
