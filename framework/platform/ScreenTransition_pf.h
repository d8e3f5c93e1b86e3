#ifndef HVFW_PLATFORM_SCREENTRANSITION_PF_H
#define HVFW_PLATFORM_SCREENTRANSITION_PF_H

namespace hvfw {

// The screen transition's device part. It holds nothing: the GL work (drawing and the
// screen capture) is defined beside it in ScreenTransition_pf.cpp.
class ScreenTransition_pf {
};

} // namespace hvfw

#endif
