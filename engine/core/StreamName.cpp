/*
 * Attaches a file name and, optionally, a line source to any stream through the standard
 * per-stream pointer slots, and formats diagnostics that lead with them. Set stores both pointers,
 * and Get and Diagnostic read them back. Every diagnostic goes through Print, which formats into a
 * fixed buffer and picks one of four layouts from whether a name and a line are known.
 */
#include "engine/core/StreamName.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/StreamLines.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

int StreamName::Slot()
{
    // The function-local static runs xalloc once, so every stream and every call use the same
    // index for the name.
    static int const s_iSlot = std::ios_base::xalloc();
    return s_iSlot;
}

int StreamName::LinesSlot()
{
    static int const s_iSlot = std::ios_base::xalloc();
    return s_iSlot;
}

void StreamName::Set(std::ios_base& stream, std::string const* name, StreamLines* lines)
{
    stream.pword(Slot()) = const_cast<std::string*>(name);
    stream.pword(LinesSlot()) = lines;
}

std::string const& StreamName::Get(std::ios_base& stream)
{
    // Get returns a reference, so the unnamed case needs an object that outlives the call, which a
    // static gives.
    static std::string const s_none;
    void const* name = stream.pword(Slot());
    return name != nullptr ? *static_cast<std::string const*>(name) : s_none;
}

void StreamName::Diagnostic(std::ios_base& stream, char const* format, ...)
{
    StreamLines* lines = static_cast<StreamLines*>(stream.pword(LinesSlot()));
    va_list args;
    va_start(args, format);
    Print(stream, lines != nullptr ? lines->GetReadLine() : 0, format, args);
    va_end(args);
}

void StreamName::DiagnosticAt(std::ios_base& stream, uint32_t line, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    Print(stream, line, format, args);
    va_end(args);
}

void StreamName::Print(std::ios_base& stream, uint32_t line, char const* format, va_list args)
{
    char message[256];
    // A longer message is cut to 255 characters plus the terminator; a negative result (a format
    // error) is turned into an empty message.
    int const n = vsnprintf(message, sizeof message, format, args);
    if (n < 0)
        message[0] = '\0';
    std::string const& name = Get(stream);
    if (name.empty() && line == 0)
        AutomationPrintf("%s", message);
    else if (line == 0)
        AutomationPrintf("%s: %s", name.c_str(), message);
    else if (name.empty())
        AutomationPrintf("line %u: %s", static_cast<unsigned>(line), message);
    else
        AutomationPrintf("%s:%u: %s", name.c_str(), static_cast<unsigned>(line), message);
}

} // namespace hv
