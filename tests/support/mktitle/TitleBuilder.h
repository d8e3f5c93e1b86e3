#ifndef TESTS_SUPPORT_MKTITLE_TITLEBUILDER_H
#define TESTS_SUPPORT_MKTITLE_TITLEBUILDER_H

#include <string>
#include <vector>

#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// The title's content folders, as the engine's search lists expect them.
extern const char* const kTitleFolders[];

// The tile animations the title names, written as placeholder art.
const std::vector<content::PlaceholderAnimDesc>& TitleAnimations();

// Writes the placeholder title into dir (created if missing), with extra animations
// on top of the title's own. Grows with every subsystem that learns to load something.
bool BuildTitle(const std::string& dir, std::string& error,
                const std::vector<content::PlaceholderAnimDesc>& extraAnimations = {});

// Reads "NAME" or "NAME:SEQ=FRAMES,SEQ=FRAMES" (one sequence "Default" of one frame
// when none is given); false with error set on a malformed description.
bool ParseAnimDesc(const std::string& text, content::PlaceholderAnimDesc& desc, std::string& error);

} // namespace mktitle

#endif
