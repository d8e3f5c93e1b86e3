#ifndef HV_SCENE3D_TILEBINDING_H
#define HV_SCENE3D_TILEBINDING_H

namespace hv {

class WorldTileInstance;
struct TileSubMesh;

// One submesh of one world tile, bound to the batch of its material.
struct TileBinding
{
    TileSubMesh const* m_pSubMesh;
    WorldTileInstance* m_pTile;
    bool m_bInUse;
};

} // namespace hv

#endif
