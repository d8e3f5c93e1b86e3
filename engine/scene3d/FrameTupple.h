#ifndef HV_SCENE3D_FRAMETUPPLE_H
#define HV_SCENE3D_FRAMETUPPLE_H

#include "engine/core/FixedPoint.h"

namespace hv {

struct KeyFrame;

// One pose: the two key frames it lies between and the weight of the first. The
// render functions blend them at draw time, so nothing is copied here.
struct FrameTupple
{
    KeyFrame const* m_pA = nullptr;
    KeyFrame const* m_pB = nullptr;      // the next key frame, wrapping to the first
    Fixed m_fT = Fixed::FromRaw(-0x10000); // 1.0: a alone, 0: b alone; -1.0 while empty
};

} // namespace hv

#endif
