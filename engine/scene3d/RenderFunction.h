#ifndef HV_SCENE3D_RENDERFUNCTION_H
#define HV_SCENE3D_RENDERFUNCTION_H

#include <cstdint>
#include <string>

#include "engine/core/FixedPoint.h"

namespace hv {

class MaterialInstance;
class ModelInstance;
class WorldTileInstance;
struct MeshRenderData;
struct ModelSubMesh;
struct TileSubMesh;

// One way of drawing mesh triangles with fixed-function GL: between Begin and End it
// holds the GL state one kind of material needs, expands the meshes handed to Draw
// into interleaved vertices in the buffer lent by Begin and draws them in runs of
// whole triangles. A run never passes the end of the buffer. Functions are owned by
// the model renderer and deleted through this interface.
//
// An interleaved vertex is position (3 x 16.16), then normal (3 x 16.16), texture
// coordinates (2 x 16.16) and colour (4 bytes), each only with its feature.
class RenderFunction
{
public:
    // Feature bits of a function's mask; the mask is its index in the renderer's table.
    enum eFeature : uint32_t
    {
        eTexture = 1,
        eBlend = 2,
        eDecal = 4,
        eNormals = 8,
        eColours = 16,
        eMaskCount = 32,
    };

    virtual ~RenderFunction() = default;

    virtual void Begin(MaterialInstance* batch, uint8_t* buffer, uint32_t bufferSize) = 0;
    virtual void End() = 0;
    // One key frame.
    virtual void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* a) = 0;
    // Two key frames; t is the weight of a.
    virtual void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* a,
                      MeshRenderData const* b, Fixed t) = 0;
    // Two poses of two key frames each; w is the weight of the first pose (a1, b1).
    virtual void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* a1,
                      MeshRenderData const* b1, Fixed t1, MeshRenderData const* a2, MeshRenderData const* b2,
                      Fixed t2, Fixed w) = 0;
    // A world-tile submesh whose interleaved vertices lie ready at vertices.
    virtual void Draw(WorldTileInstance const* tile, TileSubMesh const* subMesh, uint8_t const* vertices) = 0;
    virtual std::string GetDescription() const = 0;

    // Bytes per interleaved vertex of a feature mask.
    static constexpr uint32_t GetStride(uint32_t mask)
    {
        return 12u + ((mask & eNormals) != 0 ? 12u : 0u) + ((mask & eTexture) != 0 ? 8u : 0u) +
               ((mask & eColours) != 0 ? 4u : 0u);
    }
    // The vertex features (normals, texture, colours) a tile submesh's attribute bits name.
    static uint32_t GetTileFeatures(TileSubMesh const& subMesh);
};

} // namespace hv

#endif
