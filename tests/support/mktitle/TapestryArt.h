#ifndef TESTS_SUPPORT_MKTITLE_TAPESTRYART_H
#define TESTS_SUPPORT_MKTITLE_TAPESTRYART_H

#include <string>

#include "tests/support/content/Image.h"

namespace mktitle {

// A tapestry's story woven into its picture: at each camera stop a panel naming the stop
// and its clip, over the figures standing there, and the heroine's trail from stop to
// stop, so a glide of the camera shows who is where. Other pictures are left alone.
void WeaveTapestryStory(const std::string& name, content::Image& picture);

} // namespace mktitle

#endif
