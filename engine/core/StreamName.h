#ifndef HV_CORE_STREAMNAME_H
#define HV_CORE_STREAMNAME_H

#include <cstdarg>
#include <cstdint>
#include <ios>
#include <string>

namespace hv {

class StreamLines;

// A file read as one text stream by several readers in turn (a level, element by
// element) carries the file's name on the stream, so that each reader's complaint says
// which file it is about without every reader being handed the name.
class StreamName {
public:
    // Names the stream; the name (and lines, when given) must outlive the stream, or be
    // unset (nullptr) first. With lines, every Diagnostic names the line read from.
    static void Set(std::ios_base& stream, std::string const* name, StreamLines* lines = nullptr);
    // The stream's name, or "" when nobody named it.
    static std::string const& Get(std::ios_base& stream);
    // A diagnostic line about what was read from the stream: "<name>:<line>: <message>"
    // with the line of the read position where the stream's lines are known, otherwise
    // "<name>: <message>", or the message alone for an unnamed stream. The name leads so
    // that a long message, not the name, is what the line's length limit cuts.
    static void Diagnostic(std::ios_base& stream, char const* format, ...) __attribute__((format(printf, 2, 3)));
    // The same about a given line of the file: "<name>:<line>: <message>" ("line <line>:
    // <message>" unnamed); line 0 (not known) gives Diagnostic's form.
    static void DiagnosticAt(std::ios_base& stream, uint32_t line, char const* format, ...)
        __attribute__((format(printf, 3, 4)));

private:
    static int Slot();
    static int LinesSlot();
    static void Print(std::ios_base& stream, uint32_t line, char const* format, va_list args)
        __attribute__((format(printf, 3, 0)));
};

} // namespace hv

#endif
