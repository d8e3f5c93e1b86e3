#pragma once
// The placeholder title the build writes once with mktitle. Tests copy it into a folder
// of their own instead of each running mktitle: the copy is quick, writing it is not.
#include <string>

namespace testsupport {

// The build's placeholder title (read-only: copy it before changing anything in it).
std::string PlaceholderTitlePath();
// Replaces dir with a copy of the placeholder title; false, with a line on stderr,
// when the build has not written it or the copy fails.
bool CopyPlaceholderTitle(const std::string& dir);

} // namespace testsupport
