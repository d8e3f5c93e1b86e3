/*
 * Loads a world file whole, checks that its offsets land inside it, and then uses its records in
 * place: materials, the tile grid and each tile's submesh table. Load builds one WorldTileInstance
 * per grid cell and opens the matching render file through StreamedFile. LoadTile takes a tile's
 * chunk, checks that its vertex data fit, and hands it to the instance; ReleaseTile gives the
 * chunk back. Accessors give null or 0 while nothing is held.
 */
#include "engine/scene3d/World.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/core/FileSystem.h"
#include "engine/core/HashString.h"
#include "engine/core/SCOPEDHVFILE.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/RenderFunction.h"
#include "engine/scene3d/Tile.h"
#include "engine/scene3d/TileSubMesh.h"
#include "engine/scene3d/WorldTileInstance.h"

// Records are used in place, so the file's byte order must be the machine's.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "world files are little-endian");

namespace hv {

namespace {

char const kWorldReader[] = "World";
uint32_t const kWorldHeaderSize = sizeof(WorldFileHeader);
// The grid is walked with 16-bit counters.
uint64_t const kMaxTiles = 65536;
uint32_t const kMaxTilesPerAxis = 65535;

// Always gives false, so a check can return Refuse(...) directly. Messages longer than the
// 160-byte buffer are cut short by vsnprintf.
bool Refuse(std::string const& name, char const* format, ...) __attribute__((format(printf, 2, 3)));

bool Refuse(std::string const& name, char const* format, ...)
{
    char why[160];
    va_list args;
    va_start(args, format);
    vsnprintf(why, sizeof why, format, args);
    va_end(args);
    FileDiagnostic(kWorldReader, name, "%s", why);
    return false;
}

std::string RenderFileName(std::string const& name)
{
    // Drops the last six characters, whatever they are, and adds ".render": "town.world" becomes
    // "town.render", while "abc" is kept whole and becomes "abc.render".
    std::string const base = name.size() < 6 ? name : name.substr(0, name.size() - 6);
    return base + ".render";
}

} // namespace

World::World() : m_uWorldNameId(0), m_uWorldSize(0) {}

World::~World()
{
    Unload();
}

void World::Load(std::string const& name, uint32_t cacheSlots)
{
    // Unloading first means a failed load leaves nothing of an earlier world. The name and its
    // hash are set even when the load then fails.
    Unload();
    m_sWorldName = name;
    m_uWorldNameId = HashString(name);

    SCOPEDHVFILE file;
    if (!file.OpenForReading(kWorldReader, name))
        return;
    uint32_t const size = file.GetLength();
    // At least one byte is allocated so an empty file still gets a buffer; the header check then
    // refuses it.
    std::unique_ptr<uint8_t[]> data(new uint8_t[size != 0 ? size : 1]);
    FileSystem::FileRewind(file.Get());
    if (FileSystem::FileRead(data.get(), 1, size, file.Get()) != size) {
        FileDiagnostic(kWorldReader, name, "cannot read %u bytes", size);
        return;
    }
    // The fixup reads through GetHeader and the other accessors, so data and size are stored
    // before it runs.
    m_pWorldData = std::move(data);
    m_uWorldSize = size;
    if (!FixupWorldStaticData(size)) {
        m_pWorldData.reset();
        m_uWorldSize = 0;
        return;
    }

    WorldFileHeader const* header = GetHeader();
    uint32_t const countX = header->m_auTileCount[0];
    uint32_t const countY = header->m_auTileCount[1];
    uint32_t const countZ = header->m_auTileCount[2];
    m_pTiles.reset(new WorldTileInstance[GetTileCount()]);
    // Cells are visited with z outermost and x innermost, so i matches the index GetTileInstance
    // computes: with 4 x 3 cells per slice, (1, 2, 1) is 1 + 4 x (2 + 3 x 1) = 21.
    uint32_t i = 0;
    // An empty axis empties the grid: walking the other two would only spin.
    uint32_t const slices = GetTileCount() != 0 ? countZ : 0;
    for (uint32_t z = 0; z < slices; ++z)
        for (uint32_t y = 0; y < countY; ++y)
            for (uint32_t x = 0; x < countX; ++x, ++i)
                m_pTiles[i].Initialize(this, GetTile(i), static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                                       static_cast<uint16_t>(z));

    // Reached only when the world file was read whole and passed every check.
    StreamedFile::Load(RenderFileName(name), cacheSlots);
}

void World::Unload()
{
    m_pTiles.reset();
    m_pWorldData.reset();
    m_uWorldSize = 0;
}

bool World::FixupWorldStaticData(uint32_t size)
{
    // count records of size bytes at offset, 4-aligned and inside the file.
    auto inside = [size](uint32_t offset, uint64_t count, uint32_t recordSize) {
        // A count of 0 passes whatever the offset. Otherwise offset 0 is refused, and the end is
        // summed in 64 bits: offset 4294967280 with one 36-byte record is refused instead of
        // wrapping to 20.
        return count == 0 ||
               (offset != 0 && offset % 4 == 0 && static_cast<uint64_t>(offset) + count * recordSize <= size);
    };

    if (size < kWorldHeaderSize)
        return Refuse(m_sWorldName, "%u bytes hold no header", size);
    WorldFileHeader const* header = GetHeader();
    if (!inside(header->m_uMaterials, header->m_uMaterialCount, sizeof(Material)))
        return Refuse(m_sWorldName, "%u materials at %u lie outside the file", header->m_uMaterialCount,
                      header->m_uMaterials);
    // Each name must end inside its fixed field, so reading it as a C string stays within the
    // record.
    for (uint32_t m = 0; m < header->m_uMaterialCount; ++m) {
        char const* texture = GetMaterial(m)->m_acTexture;
        char const* end = texture + sizeof(Material::m_acTexture);
        if (std::find(texture, end, '\0') == end)
            return Refuse(m_sWorldName, "material %u: texture name not terminated", m);
    }
    for (uint32_t axis = 0; axis < 3; ++axis)
        if (header->m_auTileCount[axis] > kMaxTilesPerAxis)
            return Refuse(m_sWorldName, "%u tiles along axis %u", header->m_auTileCount[axis], axis);
    // Each axis is already at most 65535, and the product is taken in 64 bits so that three large
    // axes cannot wrap to a small count.
    uint64_t const tiles = static_cast<uint64_t>(header->m_auTileCount[0]) * header->m_auTileCount[1] *
                           header->m_auTileCount[2];
    if (tiles > kMaxTiles)
        return Refuse(m_sWorldName, "%u x %u x %u tiles pass the grid's limit", header->m_auTileCount[0],
                      header->m_auTileCount[1], header->m_auTileCount[2]);
    if (!inside(header->m_uTiles, tiles, sizeof(Tile)))
        return Refuse(m_sWorldName, "%u tiles at %u lie outside the file", static_cast<uint32_t>(tiles),
                      header->m_uTiles);
    for (uint32_t t = 0; t < tiles; ++t) {
        Tile const* tile = GetTile(t);
        // An offset of 0 means no submeshes whatever the count says, as in GetSubMeshCount.
        if (!inside(tile->m_uSubMeshes, tile->m_uSubMeshes != 0 ? tile->m_uSubMeshCount : 0, sizeof(TileSubMesh)))
            return Refuse(m_sWorldName, "tile %u: submesh table at %u lies outside the file", t, tile->m_uSubMeshes);
        for (uint32_t s = 0; s < GetSubMeshCount(tile); ++s) {
            uint32_t const material = GetSubMesh(tile, s)->m_uMaterial;
            // After this check, every submesh's material index names a record in the table.
            if (material >= header->m_uMaterialCount)
                return Refuse(m_sWorldName, "tile %u: a submesh names material %u", t, material);
        }
    }
    return true;
}

WorldFileHeader const* World::GetHeader() const
{
    return m_pWorldData ? At<WorldFileHeader>(0) : nullptr;
}

uint32_t World::GetMaterialCount() const
{
    return m_pWorldData ? GetHeader()->m_uMaterialCount : 0;
}

Material const* World::GetMaterial(uint32_t index) const
{
    return index < GetMaterialCount() ? At<Material>(GetHeader()->m_uMaterials) + index : nullptr;
}

Material* World::GetMaterial(uint32_t index)
{
    // The records are the world's own: owners may change them in place.
    return const_cast<Material*>(static_cast<World const*>(this)->GetMaterial(index));
}

uint32_t World::GetTileCount(uint32_t axis) const
{
    return m_pWorldData && axis < 3 ? GetHeader()->m_auTileCount[axis] : 0;
}

uint32_t World::GetTileCount() const
{
    return GetTileCount(0) * GetTileCount(1) * GetTileCount(2);
}

Tile const* World::GetTile(uint32_t index) const
{
    return index < GetTileCount() ? At<Tile>(GetHeader()->m_uTiles) + index : nullptr;
}

uint32_t World::GetSubMeshCount(Tile const* tile) const
{
    return tile != nullptr && tile->m_uSubMeshes != 0 ? tile->m_uSubMeshCount : 0;
}

TileSubMesh const* World::GetSubMesh(Tile const* tile, uint32_t index) const
{
    return index < GetSubMeshCount(tile) ? At<TileSubMesh>(tile->m_uSubMeshes) + index : nullptr;
}

WorldTileInstance* World::GetTileInstance(uint32_t x, uint32_t y, uint32_t z)
{
    if (!m_pTiles || x >= GetTileCount(0) || y >= GetTileCount(1) || z >= GetTileCount(2))
        return nullptr;
    return &m_pTiles[x + GetTileCount(0) * (y + GetTileCount(1) * z)];
}

uint32_t World::UsableChunkSize(uint32_t chunk) const
{
    // An inflated chunk may fill its slot; a stored one is as long as the table says.
    return IsCacheMode() && IsCompressed() ? GetSlotCapacity() : GetChunkStoredSize(chunk);
}

bool World::CheckTileData(Tile const* tile, uint32_t chunkSize) const
{
    for (uint32_t s = 0; s < GetSubMeshCount(tile); ++s) {
        TileSubMesh const* sub = GetSubMesh(tile, s);
        // Each triangle has three vertices of the stride its attribute bits select, summed in 64
        // bits. With 10 triangles, a stride of 24 and vertex data at 100, the chunk must hold 820
        // bytes.
        uint64_t const bytes = static_cast<uint64_t>(sub->m_uTriangleCount) * 3u *
                               RenderFunction::GetStride(RenderFunction::GetTileFeatures(*sub));
        if (sub->m_uVertexData + bytes > chunkSize) {
            FileDiagnostic(kWorldReader, GetName(), "chunk %u: a submesh's %u triangles pass its end", tile->m_uChunk,
                           sub->m_uTriangleCount);
            return false;
        }
    }
    return true;
}

WorldTileInstance* World::LoadTile(uint32_t x, uint32_t y, uint32_t z)
{
    WorldTileInstance* instance = GetTileInstance(x, y, z);
    if (instance == nullptr)
        return nullptr;
    uint32_t const chunk = instance->GetTile()->m_uChunk;
    if (IsCompressed() && !IsCacheMode()) {
        // Read whole, a packed file hands out its chunks still packed.
        FileDiagnostic(kWorldReader, GetName(), "packed chunk %u needs a chunk cache", chunk);
        return nullptr;
    }
    uint8_t* data = LoadChunk(chunk);
    if (data == nullptr)
        return nullptr;
    uint32_t const size = UsableChunkSize(chunk);
    if (!CheckTileData(instance->GetTile(), size)) {
        // The chunk was taken by LoadChunk above, so a refused tile gives it back instead of
        // keeping the reference.
        ReleaseChunk(chunk);
        return nullptr;
    }
    instance->SetRenderData(data, size);
    return instance;
}

void World::ReleaseTile(uint32_t x, uint32_t y, uint32_t z)
{
    WorldTileInstance* instance = GetTileInstance(x, y, z);
    // A tile that holds nothing holds no reference: releasing it would take another
    // tile's reference to a shared chunk.
    if (instance == nullptr || !instance->IsLoaded())
        return;
    if (!ReleaseChunk(instance->GetTile()->m_uChunk))
        instance->SetRenderData(nullptr, 0);
}

} // namespace hv
