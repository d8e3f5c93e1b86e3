/*
 * Turns a failed assertion into six text lines and sends each to the automation output. When a
 * hang screen exists, it then shows the lines and blocks until released; without one the call
 * returns and the program carries on.
 */
#include "engine/core/VerboseAssert.h"

#include <cstdio>

#include "engine/core/HangScreen.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

std::string Line(char const* format, char const* text)
{
    char buffer[256];
    // A null piece prints as empty, and anything past 255 characters is cut off.
    snprintf(buffer, sizeof buffer, format, text != nullptr ? text : "");
    return buffer;
}

} // namespace

std::vector<std::string> AssertionLines(char const* expr, char const* function, char const* file, long line)
{
    char number[32];
    snprintf(number, sizeof number, "Line: %ld", line);
    return {
        "ERROR: Assertion failed. Please report this message to a programmer.",
        Line("Expression: %s", expr),
        Line("Function: %s", function),
        Line("File: %s", file),
        number,
        "Press pause button or hold screen for 2 seconds to continue...",
    };
}

} // namespace hv

namespace boost {

void assertion_failed(char const* expr, char const* function, char const* file, long line)
{
    std::vector<std::string> lines = hv::AssertionLines(expr, function, file, line);
    for (std::string const& text : lines)
        hv::AutomationPrintf("%s", text.c_str());
    hv::HangScreen* screen = hv::HangScreen::Get();
    // The lines were already logged above, so a missing hang screen only skips the on-screen
    // pause.
    if (screen == nullptr)
        return;
    screen->ShowAssertionLines(lines);
    screen->WaitForAssertionRelease();
}

} // namespace boost
