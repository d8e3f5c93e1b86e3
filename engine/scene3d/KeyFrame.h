#ifndef HV_SCENE3D_KEYFRAME_H
#define HV_SCENE3D_KEYFRAME_H

#include <cstdint>

namespace hv {

// One key frame of a model file (16 bytes): its data block and its per-mesh table.
struct KeyFrame
{
    uint32_t m_uSize;      // bytes of the data block
    uint32_t m_uData;      // file offset of the data block
    uint32_t m_uMeshTable; // offset: mesh count x offset of a MeshRenderData (0 = none)
    uint32_t m_uUnused12;
};

static_assert(sizeof(KeyFrame) == 16, "a key-frame record");

} // namespace hv

#endif
