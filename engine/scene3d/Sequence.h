#ifndef HV_SCENE3D_SEQUENCE_H
#define HV_SCENE3D_SEQUENCE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

// One animation of a model file (60 bytes), played by its id.
struct Sequence
{
    uint32_t m_uId; // djb2 of the sequence's name
    uint8_t m_auUnused4[32];
    Fixed m_fFrameRate; // frames a second
    uint32_t m_uUnused40;
    uint32_t m_uFramesPerKeyFrame;
    uint32_t m_uKeyFrameCount;
    uint32_t m_uKeyFrames; // offset: key-frame count x offset of a KeyFrame
    uint8_t m_uLoop;       // non-zero: the sequence wraps
    uint8_t m_auUnused57[3];
};

static_assert(sizeof(Sequence) == 60, "a sequence record");

} // namespace hv

#endif
