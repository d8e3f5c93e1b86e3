#ifndef TESTS_SUPPORT_CONTENT_LEVELWRITER_H
#define TESTS_SUPPORT_CONTENT_LEVELWRITER_H

#include <cstdint>
#include <string>
#include <vector>

// Writes level texts (".fun"): whitespace-separated decimal words, each
// element an id (djb2 of its name) followed by its body. The mirror of the
// engine's level loader, the path reader and the arena reader.
namespace content {

// djb2, so fixtures can name elements and attributes without the engine.
uint32_t LevelHash(char const* name);

struct LevelPathPoint {
    int32_t x, y;   // whole units
    int32_t dx, dy; // direction as stored
    int32_t value;
    int32_t length; // cumulative arc length
};

struct LevelPathTrigger {
    int32_t parameter;
    uint32_t id;
};

struct LevelPath {
    std::vector<LevelPathPoint> points;
    std::vector<LevelPathTrigger> triggers;
};

struct LevelAttribute {
    uint32_t key;  // djb2 of the attribute name
    int32_t value; // written signed, as level files do
};

struct LevelEntry {
    uint32_t elementType = 0;
    std::string name = "-"; // the word the reader skips
    uint32_t style = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::vector<LevelAttribute> attributes;
};

struct LevelAction {
    uint32_t target;
    uint32_t key;
    int32_t value;
};

struct LevelArena {
    std::string name = "Arena";
    uint32_t id = 0;
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    std::vector<LevelEntry> entries;
    std::vector<std::vector<LevelAction>> actionLists;
};

class LevelWriter {
public:
    static constexpr uint32_t kPathId = 0x7c8a99d2u;
    static constexpr uint32_t kGlobalId = 0xb55e2bb6u;
    static constexpr uint32_t kArenaId = 0x0cd7784cu;
    static constexpr uint32_t kStringTableId = 0xcd9d4fa4u;

    // A "Path" element: name, id, count, then each path's body.
    LevelWriter& AddPaths(std::vector<LevelPath> const& paths, std::string const& name = "Paths", uint32_t id = 0);
    // An "Arena" (or "Global") element.
    LevelWriter& AddArena(LevelArena const& arena, bool global = false);
    // A "StringTable" element: name, id, count and its line end, then one
    // line each (ended by CR LF when asked).
    LevelWriter& AddStringTable(std::vector<std::string> const& lines, bool crlf = false,
                                std::string const& name = "Strings", uint32_t id = 0);
    // Any element: its id, then the body words as given.
    LevelWriter& AddElement(uint32_t id, std::string const& body);
    // Words written as they stand (to build damaged files).
    LevelWriter& AddRaw(std::string const& words);

    // The body a path reader consumes: point count, points, trigger count, triggers.
    static std::string PathText(LevelPath const& path);
    // One arena entry's words.
    static std::string EntryText(LevelEntry const& entry);
    static std::string ArenaText(LevelArena const& arena);
    static std::string StringTableText(std::vector<std::string> const& lines, bool crlf = false,
                                       std::string const& name = "Strings", uint32_t id = 0);

    // Words joined by blanks; ends with a line end when asked.
    std::string Text(bool trailingNewline = true) const;
    bool Write(std::string const& path, bool trailingNewline = true) const;

private:
    std::vector<std::string> m_lines;
};

} // namespace content

#endif
