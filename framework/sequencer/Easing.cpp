#include "framework/sequencer/Easing.h"

#include <cmath>

namespace hvfw {

hv::Fixed Easing::Half(hv::Fixed x)
{
    return hv::Fixed::FromRaw(x.GetRaw() >> 1);
}

hv::Fixed Easing::Pow2(hv::Fixed x)
{
    float const p = std::pow(2.0f, static_cast<float>(x.GetRaw()) * (1.0f / 65536.0f));
    // Scaling by 2^16 is exact, so this is the float product truncated.
    return hv::Fixed(p);
}

} // namespace hvfw
