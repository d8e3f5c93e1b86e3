/*
 * Builds a level text one element at a time. Each Add call formats an element as its id followed
 * by a body of decimal words and appends it as one entry of m_lines. Text then joins the entries
 * with line feeds, and Write hands that text to WriteText. The static body helpers can also be
 * used alone, with LevelHash supplying djb2 ids.
 */
#include "tests/support/content/LevelWriter.h"

#include "tests/support/content/Content.h"

#include <sstream>

namespace content {

// djb2: start at 5381, then multiply by 33 and add each byte with 32-bit wraparound. For example,
// "A" gives 5381 * 33 + 65 = 177638.
uint32_t LevelHash(char const* name)
{
    uint32_t h = 5381u;
    for (; *name != '\0'; ++name)
        h = h * 33u + static_cast<unsigned char>(*name);
    return h;
}

std::string LevelWriter::PathText(LevelPath const& path)
{
    std::ostringstream out;
    // Counts precede their items so a reader knows how many words follow: each point is six words
    // and each trigger two.
    out << path.points.size();
    for (LevelPathPoint const& p : path.points)
        out << ' ' << p.x << ' ' << p.y << ' ' << p.dx << ' ' << p.dy << ' ' << p.value << ' ' << p.length;
    out << ' ' << path.triggers.size();
    for (LevelPathTrigger const& t : path.triggers)
        out << ' ' << t.parameter << ' ' << t.id;
    return out.str();
}

std::string LevelWriter::EntryText(LevelEntry const& entry)
{
    std::ostringstream out;
    // The attribute count is written before the position, and the attribute key/value pairs come
    // after it.
    out << entry.elementType << ' ' << entry.name << ' ' << entry.style << ' ' << entry.attributes.size() << ' '
        << entry.x << ' ' << entry.y;
    for (LevelAttribute const& a : entry.attributes)
        out << ' ' << a.key << ' ' << a.value;
    return out.str();
}

std::string LevelWriter::ArenaText(LevelArena const& arena)
{
    // The header carries totals over the whole arena, not per entry; entries with 1 and 2
    // attributes write 3.
    size_t attributes = 0;
    for (LevelEntry const& e : arena.entries)
        attributes += e.attributes.size();
    size_t actions = 0;
    for (std::vector<LevelAction> const& list : arena.actionLists)
        actions += list.size();

    std::ostringstream out;
    out << arena.name << ' ' << arena.id << ' ' << arena.left << ' ' << arena.right << ' ' << arena.top << ' '
        << arena.bottom << ' ' << arena.entries.size() << ' ' << attributes << ' ' << arena.actionLists.size() << ' '
        << actions;
    for (LevelEntry const& e : arena.entries)
        out << '\n' << EntryText(e);
    // After all entries come every list's size, then the actions of all lists flattened in order,
    // three words each.
    for (std::vector<LevelAction> const& list : arena.actionLists)
        out << ' ' << list.size();
    for (std::vector<LevelAction> const& list : arena.actionLists)
        for (LevelAction const& a : list)
            out << ' ' << a.target << ' ' << a.key << ' ' << a.value;
    return out.str();
}

std::string LevelWriter::StringTableText(std::vector<std::string> const& lines, bool crlf, std::string const& name,
                                         uint32_t id)
{
    // With crlf, lines a and b give the header, CR LF, a, CR LF, b and a lone CR. The line feed
    // completing b comes from Text's separator or trailing newline. Without crlf, each line is
    // simply preceded by a line feed.
    char const* end = crlf ? "\r\n" : "\n";
    std::ostringstream out;
    out << name << ' ' << id << ' ' << lines.size();
    for (std::string const& line : lines)
        out << end << line;
    // The last line's end comes from the element after it (or the text's end).
    if (crlf && !lines.empty())
        out << '\r';
    return out.str();
}

LevelWriter& LevelWriter::AddStringTable(std::vector<std::string> const& lines, bool crlf, std::string const& name,
                                         uint32_t id)
{
    return AddElement(kStringTableId, StringTableText(lines, crlf, name, id));
}

LevelWriter& LevelWriter::AddPaths(std::vector<LevelPath> const& paths, std::string const& name, uint32_t id)
{
    std::ostringstream body;
    body << name << ' ' << id << ' ' << paths.size();
    for (LevelPath const& p : paths)
        body << '\n' << PathText(p);
    return AddElement(kPathId, body.str());
}

LevelWriter& LevelWriter::AddArena(LevelArena const& arena, bool global)
{
    return AddElement(global ? kGlobalId : kArenaId, ArenaText(arena));
}

LevelWriter& LevelWriter::AddElement(uint32_t id, std::string const& body)
{
    std::ostringstream out;
    out << id;
    // An empty body gives the bare id with no trailing blank.
    if (!body.empty())
        out << ' ' << body;
    m_lines.push_back(out.str());
    return *this;
}

LevelWriter& LevelWriter::AddRaw(std::string const& words)
{
    // No id is prefixed, so the entry can hold any words a test needs.
    m_lines.push_back(words);
    return *this;
}

std::string LevelWriter::Text(bool trailingNewline) const
{
    std::string text;
    // Entries are separated by single line feeds; the final line feed is only added when
    // trailingNewline is set.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += m_lines[i];
    }
    if (trailingNewline)
        text += '\n';
    return text;
}

bool LevelWriter::Write(std::string const& path, bool trailingNewline) const
{
    return WriteText(path, Text(trailingNewline));
}

} // namespace content
