#ifndef HVFW_WORLD_STRINGTABLE_H
#define HVFW_WORLD_STRINGTABLE_H

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace hvfw {

// Lines of text a level carries so its data can refer to texts by number.
class StringTable {
public:
    // Reads a table body: a name and a number (both dropped), the line count,
    // the line end after it, then that many lines. The new lines go in front
    // of any held already. Carriage returns and line feeds are stripped from
    // every line, and a CR LF after the count counts as one line end. False,
    // with a diagnostic, when the head cannot be read. A count beyond the end
    // of the text keeps the lines that are there (a diagnostic tells).
    bool Initialize(std::istream& in);

    // The line with this index; an empty string past the end.
    std::string const& GetString(uint32_t index) const;

    uint32_t GetNumStrings() const { return static_cast<uint32_t>(m_Strings.size()); }

private:
    std::vector<std::string> m_Strings;
};

} // namespace hvfw

#endif
