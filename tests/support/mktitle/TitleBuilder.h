#ifndef TESTS_SUPPORT_MKTITLE_TITLEBUILDER_H
#define TESTS_SUPPORT_MKTITLE_TITLEBUILDER_H

#include <string>

namespace mktitle {

// The title's content folders, as the engine's search lists expect them.
extern const char* const kTitleFolders[];

// Writes the placeholder title into dir (created if missing). Grows with every
// subsystem that learns to load something.
bool BuildTitle(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
