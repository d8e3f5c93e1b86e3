#ifndef HV_PLATFORM_DEBUG_PF_H
#define HV_PLATFORM_DEBUG_PF_H

namespace hv {

// The engine's log line: printf-style, cut to 255 characters, ends with a newline,
// and handed to the device's debug module as literal text.
void AutomationPrintf(char const* format, ...) __attribute__((format(printf, 1, 2)));

// Stops the game on a full-screen message (cut to 254 characters) until the player
// presses A, which counts only after the first five seconds. The message goes to the
// debug output first; the screen is the installed HangScreen's, and without one the
// call returns at once.
void HangWithMessage(char const* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace hv

#endif
