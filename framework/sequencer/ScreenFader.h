#ifndef HVFW_SEQUENCER_SCREENFADER_H
#define HVFW_SEQUENCER_SCREENFADER_H

#include <cstdint>

namespace hvfw {

// What fade steps darken and clear: the one window that covers the whole screen. Its
// owner registers it in sm_pCurrent while it exists; the steps find it there each
// frame, so a fader that goes away mid-fade leaves no step holding it.
class ScreenFader {
public:
    static ScreenFader* sm_pCurrent;

    // Unregisters itself when it is the registered one.
    virtual ~ScreenFader();

    // Towards clear and towards the fade colour, over ms milliseconds.
    virtual void FadeIn(uint16_t ms) = 0;
    virtual void FadeOut(uint16_t ms) = 0;
    // True once the last fade started has reached its level.
    virtual bool IsTransitionComplete() const = 0;
};

} // namespace hvfw

#endif
