#ifndef HV_SCENE3D_SEQUENCEINSTANCE_H
#define HV_SCENE3D_SEQUENCEINSTANCE_H

#include <cstdint>

namespace hv {

struct Sequence;

// Where one model instance is in one sequence: the key frame it has reached and the
// millisecond interval that key frame spans on the instance's own time base.
struct SequenceInstance
{
    Sequence const* m_pSequence = nullptr; // null: none
    uint32_t m_uKeyFrame = 0;
    uint32_t m_uStart = 0; // the key frame's interval
    uint32_t m_uEnd = 0;
    uint32_t m_uNow = 0;
};

} // namespace hv

#endif
