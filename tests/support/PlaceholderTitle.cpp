/*
 * Gives the build folder's placeholder title path and replaces a test's folder with a recursive
 * copy of it, refusing when the stamp file beside that folder is missing.
 */
#include "tests/support/PlaceholderTitle.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace testsupport {

std::string PlaceholderTitlePath()
{
    return std::string(BUILD_DIR) + "/placeholder-title";
}

bool CopyPlaceholderTitle(const std::string& dir)
{
    // The stamp is written only after mktitle finished: without it the folder may be partial.
    std::error_code ec;
    if (!fs::exists(PlaceholderTitlePath() + ".stamp", ec)) {
        std::fprintf(stderr, "CopyPlaceholderTitle: %s has not been written (build the placeholder_title target)\n",
                     PlaceholderTitlePath().c_str());
        return false;
    }
    // Only the copy's error is reported, because each non-throwing call clears ec when it
    // succeeds.
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    fs::copy(PlaceholderTitlePath(), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "CopyPlaceholderTitle: copying to %s failed: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

} // namespace testsupport
