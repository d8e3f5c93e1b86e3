#ifndef HV_SCENE3D_TILESUBMESH_H
#define HV_SCENE3D_TILESUBMESH_H

#include <cstdint>

namespace hv {

// The triangles of one tile that share a material (24 bytes). Their vertices lie
// ready-made in the tile's chunk, interleaved as position, then normal, texture
// coordinates and colour as the attribute bits say.
struct TileSubMesh
{
    enum eAttribute : uint32_t
    {
        eNormals = 1,
        eTexCoords = 2,
        eColours = 4,
    };

    uint32_t m_uAttributes;
    uint32_t m_uTriangleCount;
    uint32_t m_uVertexData; // byte offset inside the tile's chunk
    uint32_t m_auUnused12[2];
    uint32_t m_uMaterial;   // index into the world's material table
};

static_assert(sizeof(TileSubMesh) == 24, "a tile submesh record");

} // namespace hv

#endif
