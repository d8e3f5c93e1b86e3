#ifndef HVFW_PLATFORM_CYO_PF_H
#define HVFW_PLATFORM_CYO_PF_H

#include <cstdint>
#include <memory>
#include <string>

namespace NQM {
class CCyo;
}

namespace hvfw {

// The device half of the word-list quiz: the platform's current parent-made list
// (curriculum type 0), made with the quiz, and what the quiz asks of it.
class CYO_pf {
public:
    CYO_pf();
    virtual ~CYO_pf();

    // True when the list has no word whose status is 0.
    bool WordListMastered();

    // The platform list's words, by index from 0 (empty texts and 0 past the end).
    std::string GetPlatformValue(uint32_t index) const;
    std::string GetPlatformAudio(uint32_t index) const;
    uint32_t GetPlatformStatus(uint32_t index) const;
    void SetPlatformStatus(uint32_t index, uint32_t status);
    std::string GetPlatformID() const;
    uint32_t GetPlatformSize() const;

protected:
    std::unique_ptr<NQM::CCyo> m_pWordList;
    uint32_t m_uCompletionParam;
    bool m_bListAvailable;
    uint32_t m_uWordCount;

private:
    CYO_pf(CYO_pf const&) = delete;
    CYO_pf& operator=(CYO_pf const&) = delete;
};

} // namespace hvfw

#endif
