/*
 * Maps a tile submesh's attribute bits onto render-function feature bits; a tile never asks for
 * blend or decal.
 */
#include "engine/scene3d/RenderFunction.h"

#include "engine/scene3d/TileSubMesh.h"

namespace hv {

uint32_t RenderFunction::GetTileFeatures(TileSubMesh const& subMesh)
{
    uint32_t const bits = subMesh.m_uAttributes;
    return ((bits & TileSubMesh::eNormals) != 0 ? eNormals : 0u) |
           ((bits & TileSubMesh::eTexCoords) != 0 ? eTexture : 0u) |
           ((bits & TileSubMesh::eColours) != 0 ? eColours : 0u);
}

} // namespace hv
