#ifndef HOST_TEXTFILE_H
#define HOST_TEXTFILE_H

#include <string>

namespace host {

// The whole of a file, as it stands; false when it cannot be opened.
bool ReadText(const std::string& path, std::string& out);

} // namespace host

#endif
