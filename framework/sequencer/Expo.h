#ifndef HVFW_SEQUENCER_EXPO_H
#define HVFW_SEQUENCER_EXPO_H

#include "framework/sequencer/Easing.h"

namespace hvfw {

// Easing along powers of two of time.
class Expo : public Easing {
public:
    hv::Fixed easeIn(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeInOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
};

// Stateless, so one shared object serves every tweener.
inline Expo fExpo;

} // namespace hvfw

#endif
