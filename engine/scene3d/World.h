#ifndef HV_SCENE3D_WORLD_H
#define HV_SCENE3D_WORLD_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/StreamedFile.h"
#include "engine/scene3d/WorldFileHeader.h"

namespace hv {

class WorldTileInstance;
struct Material;
struct Tile;
struct TileSubMesh;

// A static 3D scene cut into a grid of tiles. The world file (grid, materials, one
// record per tile) is read whole; the render file beside it ("<name less its last
// six characters>.render") holds one chunk of ready-made vertices per tile and is
// streamed through this object's chunk cache, so only the tiles the owner loads
// need be in memory. The owner loads and releases tiles by grid coordinate; the
// model renderer binds, culls and draws the tile instances.
//
// The world file is checked whole when it is read (tables inside the file, counts
// within the 16-bit grid, material indices inside the material table); a file that
// fails is refused with a diagnostic and leaves the world empty. A tile's chunk is
// checked against its submeshes each time it is loaded.
class World : public StreamedFile
{
public:
    World();
    ~World() override;

    // Replaces what is held by the world file at name (a full path) and opens its
    // render file with that many chunk cache slots (0: read whole).
    void Load(std::string const& name, uint32_t cacheSlots);
    // Frees the tile instances and the world data; the render file stays open.
    void Unload();

    bool HasWorldData() const { return m_pWorldData != nullptr; }
    std::string const& GetWorldName() const { return m_sWorldName; }
    uint32_t GetWorldNameId() const { return m_uWorldNameId; }

    // Null while nothing is loaded.
    WorldFileHeader const* GetHeader() const;
    uint32_t GetMaterialCount() const;
    // Null past the table.
    Material* GetMaterial(uint32_t index);
    Material const* GetMaterial(uint32_t index) const;
    // Tiles along axis 0 (x), 1 (y) or 2 (z); 0 while nothing is loaded.
    uint32_t GetTileCount(uint32_t axis) const;
    uint32_t GetTileCount() const;
    Tile const* GetTile(uint32_t index) const;
    // A tile without a submesh table has no submeshes.
    uint32_t GetSubMeshCount(Tile const* tile) const;
    TileSubMesh const* GetSubMesh(Tile const* tile, uint32_t index) const;

    // The instance at (x, y, z); null outside the grid.
    WorldTileInstance* GetTileInstance(uint32_t x, uint32_t y, uint32_t z);
    // Takes a reference to the tile's chunk and hands it to the instance. Null, with
    // the instance unchanged, when the chunk cannot be had (every cache slot held, a
    // damaged chunk) or does not hold the tile's submeshes.
    WorldTileInstance* LoadTile(uint32_t x, uint32_t y, uint32_t z);
    // Drops the reference a LoadTile took; the instance lets go of its data when
    // the chunk's last reference goes (never in whole-file mode). A tile that is not
    // loaded is left alone.
    void ReleaseTile(uint32_t x, uint32_t y, uint32_t z);

private:
    // Checks every table the world data names; false (with a diagnostic) refuses it.
    bool FixupWorldStaticData(uint32_t size);
    // The chunk's bytes that the tile's submeshes may use, or false when they do not fit.
    bool CheckTileData(Tile const* tile, uint32_t chunkSize) const;
    uint32_t UsableChunkSize(uint32_t chunk) const;
    // The record at offset: every table offset was checked 4-aligned when the data loaded,
    // and the buffer itself comes from new[].
    template <class T>
    T const* At(uint32_t offset) const
    {
        return static_cast<T const*>(static_cast<void const*>(m_pWorldData.get() + offset));
    }

    std::string m_sWorldName;
    uint32_t m_uWorldNameId;
    std::unique_ptr<uint8_t[]> m_pWorldData;
    uint32_t m_uWorldSize;
    std::unique_ptr<WorldTileInstance[]> m_pTiles;
};

} // namespace hv

#endif
