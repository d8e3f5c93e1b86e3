#ifndef HV_SCENE3D_WORLDTILEINSTANCE_H
#define HV_SCENE3D_WORLDTILEINSTANCE_H

#include <cstdint>
#include <memory>

#include "engine/core/EventData.h"
#include "engine/core/EventSource.h"
#include "engine/core/NoCopy.h"
#include "engine/scene3d/Box.h"

namespace hv {

class World;
struct Material;
struct Tile;

// One grid cell of a loaded world: its record, its place, per-tile material
// overrides, and its render data while the world holds the tile's chunk. Tells its
// listeners (the model renderer) when a material override is set.
class WorldTileInstance : public EventSource<WorldTileInstance>, public NoCopy
{
public:
    enum eEvent : uint32_t
    {
        eMaterialChanged = 0,
    };

    struct MaterialEvent : EventData
    {
        uint32_t m_uIndex;
        Material const* m_pOld;
        Material const* m_pNew;
    };

    WorldTileInstance();
    ~WorldTileInstance() override;

    void Initialize(World* world, Tile const* tile, uint16_t x, uint16_t y, uint16_t z);

    // The override at index, else the world's own record; null past the table.
    Material const* GetMaterial(uint32_t index) const;
    // Stores the override (null removes it) and always notifies the listeners.
    // Indices past the table are refused with a diagnostic.
    void SetMaterialOverride(uint32_t index, Material const* material);

    World* GetWorld() const { return m_pWorld; }
    Tile const* GetTile() const { return m_pTile; }
    uint16_t GetX() const { return m_uX; }
    uint16_t GetY() const { return m_uY; }
    uint16_t GetZ() const { return m_uZ; }
    // The grid cell the tile occupies.
    Box const& GetCellBox() const { return m_CellBox; }
    // The tile record's bounds: what culling tests.
    Box const& GetBoundsBox() const { return m_BoundsBox; }
    // The tile's chunk, null while it is not loaded.
    uint8_t const* GetRenderData() const { return m_pRenderData; }
    // Bytes of the chunk that the submeshes may use.
    uint32_t GetRenderDataSize() const { return m_uRenderDataSize; }
    bool IsLoaded() const { return m_bLoaded; }
    bool GetCulled() const { return m_bCulled; }
    void SetCulled(bool culled) { m_bCulled = culled; }
    bool GetVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }

    // The world hands the chunk over and takes it back.
    void SetRenderData(uint8_t const* data, uint32_t size);

private:
    World* m_pWorld;
    Tile const* m_pTile;
    uint16_t m_uX;
    uint16_t m_uY;
    uint16_t m_uZ;
    std::unique_ptr<Material const*[]> m_apOverrides;
    uint32_t m_uMaterialCount;
    Box m_CellBox;
    Box m_BoundsBox;
    uint8_t const* m_pRenderData;
    uint32_t m_uRenderDataSize;
    bool m_bLoaded;
    bool m_bCulled;
    bool m_bVisible;
};

} // namespace hv

#endif
