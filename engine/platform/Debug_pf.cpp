#include "engine/platform/Debug_pf.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Vesk/CDebugNexo.h"
#include "engine/core/HangScreen.h"

namespace hv {

void AutomationPrintf(char const* format, ...)
{
    // 256 bytes of formatted text (255 characters) plus room for the newline.
    char text[257];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, 256, format, args);
    va_end(args);
    size_t len = n < 0 ? 0 : strlen(text);
    if (len == 0 || text[len - 1] != '\n') {
        text[len] = '\n';
        text[len + 1] = '\0';
    }
    // The finished text is passed as text, never as a format: a '%' stays a '%'.
    Tarvex::Vesk::CDebugNexo debug(0x400);
    debug.SetDebugLevel(4);
    debug.DebugOut(4, text);
}

void HangWithMessage(char const* format, ...)
{
    char text[HangScreen::kMessageBufferSize];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0)
        text[0] = '\0';
    AutomationPrintf("%s", text);
    HangScreen* screen = HangScreen::Get();
    if (screen != nullptr)
        screen->ShowMessageUntilReleased(text);
}

} // namespace hv
