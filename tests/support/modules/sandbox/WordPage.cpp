/*
 * Runs a spelling-quiz page on a CYO quiz that Show creates once. Update does nothing until then.
 * Each frame it turns pad presses, and the moment the first touch goes down, into Next or Correct.
 * Correct needs a prior Next, tracked in m_bAsked. Draw uses its own pixel projection with y
 * downward, and creates its text surface on first use.
 */
#include "tests/support/modules/sandbox/WordPage.h"

#include <GLES/gl.h>

#include <string>

#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"

namespace sandbox {

namespace {

// The buttons, in device pixels, inside the smaller screen (320 x 240).
const int32_t kButtonWidth = 110;
const int32_t kButtonHeight = 36;
// With these values, "correct" spans x 20..130, "next" spans x 160..270, and both span y 180..216.
const int32_t kCorrectLeft = 20;
const int32_t kNextLeft = 160;
const int32_t kButtonsTop = 180;

// Any state not listed shows as "?".
char const* StateName(uint32_t state)
{
    switch (state) {
    case hvfw::CYO::eReady:
        return "ready";
    case hvfw::CYO::eAnswerFileFailed:
        return "answer file not written";
    case hvfw::CYO::eNoWordList:
        return "no word list";
    case hvfw::CYO::eAllMastered:
        return "every word mastered";
    default:
        return "?";
    }
}

// Whole pixels become 16.16 fixed for GL_FIXED by shifting left 16; for example, 20 becomes
// 1310720.
void PageBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    GLfixed const v[8] = {left << 16, top << 16, right << 16, top << 16, left << 16, bottom << 16, right << 16,
                          bottom << 16};
    glVertexPointer(2, GL_FIXED, 0, v);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace

WordPage::WordPage() : m_pQuiz(), m_pText(), m_bAsked(false), m_bWasDown(false) {}

WordPage::~WordPage() = default;

// Repeat calls keep the existing quiz and its progress.
void WordPage::Show()
{
    if (m_pQuiz)
        return;
    m_pQuiz.reset(new hvfw::CYO());
    hv::AutomationPrintf("SandboxWords: list \"%s\", %u words, completion %u: state %u (%s), reset %d\n",
                         m_pQuiz->GetID().c_str(), static_cast<unsigned>(m_pQuiz->GetWords().size()),
                         static_cast<unsigned>(m_pQuiz->GetCompletionParam()),
                         static_cast<unsigned>(m_pQuiz->GetState()), StateName(m_pQuiz->GetState()),
                         m_pQuiz->WasReset() ? 1 : 0);
}

// The test is half-open: with left 20, x = 130 is outside.
bool WordPage::Hits(int32_t left, int32_t top, int32_t x, int32_t y) const
{
    return x >= left && x < left + kButtonWidth && y >= top && y < top + kButtonHeight;
}

// Pad presses come from the triggered bits. Right and A in the same frame run Next and then
// Correct. Only the first touch state is read, and m_bWasDown is updated even on frames that do
// nothing.
void WordPage::Update(uint32_t /*dt*/)
{
    if (!m_pQuiz)
        return;
    uint32_t pressed = 0;
    if (hv::Input::s_pInput != nullptr) {
        if (hv::Controller const* pad = hv::Input::s_pInput->GetController(0))
            pressed = pad->m_uTriggered;
    }
    if (pressed & hv::Controller::kRight)
        Next();
    if (pressed & hv::Controller::kFaceA)
        Correct();
    hv::Screen const* screen = hv::ScreenManager::Get();
    bool const down = screen != nullptr && !screen->m_TouchStates.empty() && screen->m_TouchStates.front().m_bDown != 0;
    // A held stylus is reported again and again: a button acts once a touch.
    bool const pressedNow = down && !m_bWasDown;
    m_bWasDown = down;
    if (!pressedNow)
        return;
    hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
    int32_t const x = touch.m_vCurrent.x.ToInt();
    int32_t const y = touch.m_vCurrent.y.ToInt();
    // The buttons do not overlap, so at most one acts per touch.
    if (Hits(kNextLeft, kButtonsTop, x, y))
        Next();
    else if (Hits(kCorrectLeft, kButtonsTop, x, y))
        Correct();
}

// Asks only in the ready state. The printed count is the word's correct answers before this
// asking.
void WordPage::Next()
{
    if (m_pQuiz->GetState() != hvfw::CYO::eReady) {
        hv::AutomationPrintf("SandboxWords: no word to ask (state %u)\n", static_cast<unsigned>(m_pQuiz->GetState()));
        return;
    }
    hvfw::CYOStoreData const word = m_pQuiz->GetNextWordData();
    m_bAsked = true;
    hv::AutomationPrintf("SandboxWords: asks \"%s\" (word %u, %u correct)\n", word.GetWord().c_str(),
                         static_cast<unsigned>(word.m_uIndex),
                         static_cast<unsigned>(m_pQuiz->GetAnswers().GetWordCACount(word.m_uIndex)));
}

// "mastered" is printed only on the answer that makes the count equal the completion parameter.
void WordPage::Correct()
{
    if (m_pQuiz->GetState() != hvfw::CYO::eReady || !m_bAsked) {
        hv::AutomationPrintf("SandboxWords: no word asked yet\n");
        return;
    }
    m_pQuiz->CurrWordSpelledCorrectly();
    hvfw::CYOStoreData const& word = m_pQuiz->GetCurrentWord();
    uint32_t const count = m_pQuiz->GetAnswers().GetWordCACount(word.m_uIndex);
    hv::AutomationPrintf("SandboxWords: \"%s\" spelled correctly, %u of %u\n", word.GetWord().c_str(),
                         static_cast<unsigned>(count), static_cast<unsigned>(m_pQuiz->GetCompletionParam()));
    if (count == m_pQuiz->GetCompletionParam())
        hv::AutomationPrintf("SandboxWords: \"%s\" mastered\n", word.GetWord().c_str());
}

// Falls back to 480 x 272 without a screen. The text surface is sized once, on first draw, from
// the width at that time.
void WordPage::Draw()
{
    hv::Screen const* screen = hv::ScreenManager::Get();
    int32_t const width = screen != nullptr ? screen->GetWidth() : 480;
    int32_t const height = screen != nullptr ? screen->GetHeight() : 272;
    if (!m_pText) {
        m_pText.reset(new hv::DebugOverlayTextSurface());
        m_pText->Initialize(static_cast<uint32_t>(width));
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Top at 0 and bottom at height make y grow downward, matching the touch coordinates used in
    // Update; near and far are -1 and 1 in 16.16.
    glOrthox(0, width << 16, height << 16, 0, -(1 << 16), 1 << 16);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColor4ub(24, 34, 70, 255);
    PageBox(0, 0, width, height);
    // "correct" in green, "next" in orange.
    glColor4ub(40, 150, 70, 255);
    PageBox(kCorrectLeft, kButtonsTop, kCorrectLeft + kButtonWidth, kButtonsTop + kButtonHeight);
    glColor4ub(210, 120, 30, 255);
    PageBox(kNextLeft, kButtonsTop, kNextLeft + kButtonWidth, kButtonsTop + kButtonHeight);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4ub(255, 255, 255, 255);

    // The boxes are drawn even when the text surface is not ready; only the labels are skipped.
    if (m_pText && m_pText->IsInitialized()) {
        hv::Vector3 const white(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1));
        hv::Vector3 const yellow(hv::Fixed(1), hv::Fixed(0.9), hv::Fixed(0.2));
        auto line = [&](std::string const& text, int32_t x, int32_t y, hv::Vector3 const& colour) {
            m_pText->DrawString(text, colour, hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed(0)));
        };
        line("Word list", 20, 16, yellow);
        if (m_pQuiz) {
            line("list: " + m_pQuiz->GetID(), 20, 40, white);
            line("state " + std::to_string(m_pQuiz->GetState()) + " (" + StateName(m_pQuiz->GetState()) + ")", 20,
                 58, white);
            line(std::string("reset: ") + (m_pQuiz->WasReset() ? "yes" : "no"), 20, 76, white);
            if (m_bAsked) {
                hvfw::CYOStoreData const& word = m_pQuiz->GetCurrentWord();
                uint32_t const count = m_pQuiz->GetAnswers().GetWordCACount(word.m_uIndex);
                line("word: " + word.GetWord(), 20, 104, yellow);
                line("correct: " + std::to_string(count) + " of " + std::to_string(m_pQuiz->GetCompletionParam()) +
                         (count == m_pQuiz->GetCompletionParam() ? "  mastered" : ""),
                     20, 124, white);
            } else {
                line("press \"next\" for a word", 20, 104, white);
            }
        }
        line("correct", kCorrectLeft + 20, kButtonsTop + 12, white);
        line("next", kNextLeft + 34, kButtonsTop + 12, white);
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace sandbox
