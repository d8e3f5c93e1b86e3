#ifndef HV_SCENE3D_MODELMESH_H
#define HV_SCENE3D_MODELMESH_H

#include <cstdint>

namespace hv {

// One mesh of a model file (52 bytes): a list of submeshes.
struct ModelMesh
{
    uint8_t m_auUnused[44];
    uint32_t m_uSubMeshCount;
    uint32_t m_uSubMeshes; // offset: submesh count x ModelSubMesh
};

static_assert(sizeof(ModelMesh) == 52, "a mesh record");

} // namespace hv

#endif
