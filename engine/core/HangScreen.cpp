/*
 * Implements the installed screen's two waiting loops and its line breaker. Both loops return at
 * once when there is no game host. The destructor clears the installed pointer only when this
 * object is the installed one, so destroying a screen that was never installed leaves the
 * installation in place.
 */
#include "engine/core/HangScreen.h"

#include "engine/core/GameHost.h"

namespace hv {

HangScreen* HangScreen::sm_pInstance = nullptr;

HangScreen::~HangScreen()
{
    if (sm_pInstance == this)
        sm_pInstance = nullptr;
}

void HangScreen::WaitForAssertionRelease()
{
    GameHost* host = GameHost::s_pGameHost;
    if (host == nullptr)
        return;
    // Counted, not measured: the time spent reading the input is left out.
    uint32_t held = 0;
    for (;;) {
        UpdateInput();
        // The count grows before the checks, so with the touch held the wait ends on pass 118,
        // when held reaches 2006, just over 2000.
        held += kAssertPassMs;
        if ((GetTriggeredButtons() & kButtonPause) != 0)
            return;
        if (IsTouchDown()) {
            if (held > kAssertHoldMs)
                return;
        } else {
            held = 0;
        }
        host->Sleep(kAssertPassMs);
    }
}

void HangScreen::ShowMessageUntilReleased(std::string const& message)
{
    GameHost* host = GameHost::s_pGameHost;
    if (host == nullptr || !BeginMessage(message))
        return;
    uint32_t start = host->currentTime;
    for (;;) {
        host->Update();
        UpdateInput();
        DrawMessageFrame();
        // Unsigned subtraction keeps the minimum-time check right even if the clock wraps while
        // the message is up.
        if (host->currentTime - start > kMessageMinimumMs && (GetTriggeredButtons() & kButtonA) != 0)
            break;
    }
    EndMessage();
}

std::vector<std::string> HangScreen::BreakMessageLines(std::string const& text, Fixed maxWidth,
                                                       std::function<Fixed(std::string const&)> const& measure)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t length = 1;
        // The line grows while the prefix one character longer still fits. The first character is
        // taken even when it alone is wider than maxWidth, so every pass advances start.
        while (start + length < text.size() && measure(text.substr(start, length + 1)) <= maxWidth)
            ++length;
        lines.push_back(text.substr(start, length));
        start += length;
    }
    return lines;
}

} // namespace hv
