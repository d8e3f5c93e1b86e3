#ifndef TESTS_SUPPORT_MODULES_SANDBOX_WORDPAGE_H
#define TESTS_SUPPORT_MODULES_SANDBOX_WORDPAGE_H

#include <cstdint>
#include <memory>

#include "engine/display/Window.h"
#include "engine/text/DebugOverlayTextSurface.h"
#include "framework/extras/CYO.h"

namespace sandbox {

// The sandbox's word page: a spelling quiz over the current player's parent-made word
// list, made when the page is first shown and saved when the sandbox ends. It shows
// the quiz's state and reset flag, the current word and its correct answers, and two
// buttons: "next" asks the next word, "correct" counts a correct answer for it (the
// pad's right and A do the same).
class WordPage : public hv::Window {
public:
    WordPage();
    ~WordPage() override;

    // Makes the quiz the first time.
    void Show();
    // The buttons, once a frame while the page is shown.
    void Update(uint32_t dt) override;
    void Draw() override;

private:
    void Next();
    void Correct();
    bool Hits(int32_t left, int32_t top, int32_t x, int32_t y) const;

    std::unique_ptr<hvfw::CYO> m_pQuiz;
    std::unique_ptr<hv::DebugOverlayTextSurface> m_pText;
    bool m_bAsked;
    bool m_bWasDown;
};

} // namespace sandbox

#endif
