#ifndef HV_CORE_HANGSCREEN_H
#define HV_CORE_HANGSCREEN_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FixedPoint.h"

namespace hv {

// The two screens that stop the game for a person to read: the assertion lines over the
// last frame, and the full-screen message of HangWithMessage. Drawing text and reading
// buttons belong to layers above core, so the one that owns them installs a HangScreen
// at start-up; core keeps the rules (what is printed, when the wait ends). Without one,
// the messages only go to the debug output and nothing waits.
class HangScreen
{
public:
    static constexpr uint32_t kButtonA = 0x10;
    static constexpr uint32_t kButtonPause = 0x400;
    // One pass of the assertion wait, counted whatever the input took.
    static constexpr uint32_t kAssertPassMs = 17;
    static constexpr uint32_t kAssertHoldMs = 2000;
    // The message ignores the A button this long, so a press meant for the game does
    // not dismiss it unread.
    static constexpr uint32_t kMessageMinimumMs = 5000;
    static constexpr uint32_t kMessageBufferSize = 255;
    // The message is laid out on a 320 x 240 screen, lines up to this wide.
    static constexpr int32_t kMessageLineWidth = 318;

    virtual ~HangScreen();

    // The installed screen, or null; the caller keeps ownership.
    static HangScreen* Get() { return sm_pInstance; }
    static void Install(HangScreen* screen) { sm_pInstance = screen; }

    // Reads the input once (the input service's update).
    virtual void UpdateInput() = 0;
    // Player 0's buttons pressed in the last input update.
    virtual uint32_t GetTriggeredButtons() const = 0;
    // Whether the primary screen's first touch is down (false with no touch at all).
    virtual bool IsTouchDown() const = 0;

    // Adds the lines to the debug overlay as red screen text for one frame, draws the
    // overlay over the last frame (no clear) and swaps.
    virtual void ShowAssertionLines(std::vector<std::string> const& lines) = 0;

    // Prepares the full-screen message (font, text surface, lines broken by
    // BreakMessageLines, a 320 x 240 projection); false when it cannot be shown.
    virtual bool BeginMessage(std::string const& message) = 0;
    // One frame of it: clear, the black backdrop, the text, swap.
    virtual void DrawMessageFrame() = 0;
    // Releases what BeginMessage took.
    virtual void EndMessage() = 0;

    // Waits for Pause, or for the screen held through more than kAssertHoldMs counted
    // milliseconds (a lifted touch starts the count again). Needs the game host's sleep.
    void WaitForAssertionRelease();
    // Shows the message frame after frame until A is pressed after kMessageMinimumMs of
    // the host's clock. Needs the game host's clock.
    void ShowMessageUntilReleased(std::string const& message);

    // Cuts text into lines that measure at most maxWidth, each holding at least one
    // character; the last line takes the rest. Newlines are characters like any other.
    static std::vector<std::string> BreakMessageLines(std::string const& text, Fixed maxWidth,
                                                      std::function<Fixed(std::string const&)> const& measure);

private:
    static HangScreen* sm_pInstance;
};

} // namespace hv

#endif
