#ifndef HV_PLATFORM_SCREEN_PF_H
#define HV_PLATFORM_SCREEN_PF_H

namespace hv {

// The device half of a screen. This device needs nothing per screen; the class keeps
// the place for devices that do.
class Screen_pf
{
};

} // namespace hv

#endif
