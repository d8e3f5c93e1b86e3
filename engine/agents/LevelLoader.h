#ifndef HV_AGENTS_LEVELLOADER_H
#define HV_AGENTS_LEVELLOADER_H

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/StreamLines.h"

namespace hv {

class LevelLoader;

// Reads one element's words from the stream, exactly those and no more, so
// that the next word is the next element's id.
typedef void (*LevelLoaderCallbackFunction)(void* context, LevelLoader* loader, uint32_t elementId,
                                             std::istringstream& stream);

// Splits a level file into elements (a djb2 element id followed by data only
// that element's reader understands) and hands each to the callback.
class LevelLoader : public StreamLines {
public:
    LevelLoader(void* context, LevelLoaderCallbackFunction callback);
    ~LevelLoader();

    // Reads and dispatches the whole file. False when the file cannot be read
    // (nothing is dispatched then).
    bool Load(std::string const& path);
    void LoadElement(uint32_t id);
    // The dispatch loop: element ids until a word is not a number, an element's
    // reader fails, or the id is the file's very last word. Each of these, a file that
    // ends inside an element, and an id with more glued to its digits, is told with its
    // line and what goes unread. The end of the text after a whole element is no loss.
    void CreateElements();
    // Reads the file into a new stream; true when the stream exists.
    bool BufferStream(std::string const& path);

    std::istringstream* GetStream() const { return m_pStream.get(); }
    void* GetContext() const { return m_pContext; }

    // The line (from 1) of the stream's read position, for an element reader's complaint
    // (the loader's stream tells it to every complaint made through StreamName); past the
    // last word, that word's line. 0 outside Load.
    uint32_t GetReadLine() override;
    // The line the element being read begins on (its id's), counted only when asked; 0
    // outside Load.
    uint32_t GetElementLine();
    // After Load: the line from which the rest of the file went unread; 0 when it was
    // read to its end.
    uint32_t GetStopLine() const { return m_uStopLine; }
    // After Load: "" when the file was read to its end; otherwise what went unread and
    // the first fault met on the way, e.g. not read from line 66 on ("21544x628" is no
    // element id).
    std::string DescribeUnread() const;

private:
    LevelLoader(LevelLoader const&) = delete;
    LevelLoader& operator=(LevelLoader const&) = delete;

    // The text's offset of the first word at or after the offset (the text's size when
    // only white space is left), and that word.
    size_t SkipSpace(std::streamoff offset);
    std::string WordAt(size_t offset);
    // The offset of the text's last character that is not white space (0 for none).
    size_t LastWord();
    uint32_t LineAt(size_t offset);
    // Reports what stops the reading and keeps the first fault for DescribeUnread.
    void Fault(uint32_t line, std::string const& fault);
    void StopAfterElement(uint32_t elementId);
    void StopAtWord(std::streamoff before);

    std::unique_ptr<std::istringstream> m_pStream;
    void* m_pContext;
    LevelLoaderCallbackFunction m_pCallback;
    // Lines are only counted once something is reported: over a copy of the text, onward
    // from the last count, so that many reports still cost one pass.
    std::string m_sLineText;
    size_t m_uCountedTo;
    uint32_t m_uLinesBefore;
    // Where the element being read begins (its id).
    std::streamoff m_iElementStart;
    uint32_t m_uStopLine;
    uint32_t m_uFaultLine;
    std::string m_sFault;
};

} // namespace hv

#endif
