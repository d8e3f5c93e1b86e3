#ifndef HV_SCENE3D_MODELSUBMESH_H
#define HV_SCENE3D_MODELSUBMESH_H

#include <cstdint>

namespace hv {

// The triangles of one mesh that share a material (12 bytes).
struct ModelSubMesh
{
    uint32_t m_uTriangleCount;
    uint32_t m_uTriangles; // reference (see ModelFile::FixupPointer) to ModelTriangle[]
    uint32_t m_uMaterial;  // index into the model's material table
};

static_assert(sizeof(ModelSubMesh) == 12, "a submesh record");

} // namespace hv

#endif
