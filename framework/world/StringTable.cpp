#include "framework/world/StringTable.h"

#include "engine/core/StreamName.h"

#include <algorithm>

namespace hvfw {

bool StringTable::Initialize(std::istream& in)
{
    std::string name;
    uint32_t unused = 0;
    int32_t count = 0;
    if (!(in >> name >> unused >> count)) {
        hv::StreamName::Diagnostic(in, "String table: head unreadable");
        return false;
    }
    // Only a line end follows the count; a CR LF there is one line end too.
    if (in.peek() == '\r')
        in.get();
    if (in.peek() == '\n')
        in.get();
    if (count <= 0)
        return true;

    // The count is not trusted for an allocation: lines are taken as they come.
    std::vector<std::string> lines;
    std::string line;
    for (int32_t i = 0; i < count; ++i) {
        if (!std::getline(in, line)) {
            hv::StreamName::Diagnostic(in, "String table %s: %d of %d lines present", name.c_str(), i, count);
            break;
        }
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }),
                   line.end());
        lines.push_back(line);
    }
    m_Strings.insert(m_Strings.begin(), lines.begin(), lines.end());
    return true;
}

std::string const& StringTable::GetString(uint32_t index) const
{
    static std::string const s_empty;
    return index < m_Strings.size() ? m_Strings[index] : s_empty;
}

} // namespace hvfw
