/*
 * Reads a file whole in binary mode, so its bytes arrive unchanged, line endings included.
 */
#include "host/TextFile.h"

#include <fstream>
#include <sstream>

namespace host {

bool ReadText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

} // namespace host
