/*
 * Holds one grid cell's view of a World. Initialize stores the world, the tile record and the
 * cell, sizes a table of null material overrides to the world's material count, and derives the
 * cell box from the world header and the bounds box from the tile record. GetMaterial falls back
 * to the world's own table when a slot has no override. SetMaterialOverride tells listeners about
 * each change. The world uses SetRenderData to hand a chunk in and to take it back.
 */
#include "engine/scene3d/WorldTileInstance.h"

#include "engine/platform/Debug_pf.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Tile.h"
#include "engine/scene3d/World.h"

namespace hv {

namespace {

// size x (cell + origin) whole units as a 16.16 value; the device's 32-bit
// integers wrap, and so does this.
Fixed CellEdge(uint32_t size, uint32_t cell, int32_t origin)
{
    // Example: size 64, cell 2 and origin -1 give 64 x (2 + 0xFFFFFFFF), which wraps to 64, so the
    // edge is 64.0.
    uint32_t units = size * (cell + static_cast<uint32_t>(origin));
    return Fixed::FromRaw(fixed_detail::ToSigned(units << 16));
}

Vector3 ToVector(Fixed const* v)
{
    return Vector3(v[0], v[1], v[2]);
}

} // namespace

WorldTileInstance::WorldTileInstance()
    : m_pWorld(nullptr)
    , m_pTile(nullptr)
    , m_uX(0)
    , m_uY(0)
    , m_uZ(0)
    , m_uMaterialCount(0)
    , m_pRenderData(nullptr)
    , m_uRenderDataSize(0)
    , m_bLoaded(false)
    , m_bCulled(false)
    , m_bVisible(true)
{
}

WorldTileInstance::~WorldTileInstance() = default;

void WorldTileInstance::Initialize(World* world, Tile const* tile, uint16_t x, uint16_t y, uint16_t z)
{
    m_pWorld = world;
    m_pTile = tile;
    m_uX = x;
    m_uY = y;
    m_uZ = z;
    // Without a world the count is 0, so GetMaterial never reaches the null m_pWorld.
    m_uMaterialCount = world != nullptr ? world->GetMaterialCount() : 0;
    // The trailing () sets every slot to null; calling Initialize again drops any earlier
    // overrides.
    m_apOverrides.reset(new Material const*[m_uMaterialCount]());

    WorldFileHeader const* header = world != nullptr ? world->GetHeader() : nullptr;
    if (header != nullptr) {
        uint32_t const cell[3] = {x, y, z};
        Vector3 min, max;
        Fixed* mins[3] = {&min.x, &min.y, &min.z};
        Fixed* maxs[3] = {&max.x, &max.y, &max.z};
        for (int i = 0; i < 3; ++i) {
            *mins[i] = CellEdge(header->m_auTileSize[i], cell[i], header->m_aiOrigin[i]);
            *maxs[i] = *mins[i] + CellEdge(header->m_auTileSize[i], 1, 0);
        }
        m_CellBox.Set(min, max);
    }
    if (tile != nullptr)
        m_BoundsBox.Set(ToVector(tile->m_afBoundsMin), ToVector(tile->m_afBoundsMax));
}

Material const* WorldTileInstance::GetMaterial(uint32_t index) const
{
    if (index >= m_uMaterialCount)
        return nullptr;
    return m_apOverrides[index] != nullptr ? m_apOverrides[index] : m_pWorld->GetMaterial(index);
}

void WorldTileInstance::SetMaterialOverride(uint32_t index, Material const* material)
{
    if (index >= m_uMaterialCount) {
        AutomationPrintf("WorldTileInstance: material override %u of %u refused", index, m_uMaterialCount);
        return;
    }
    MaterialEvent event;
    event.m_uEventId = eMaterialChanged;
    event.m_uValue = 0;
    event.m_uIndex = index;
    // This is read before the store, so the event carries the material that was in effect, which
    // is the world's own when no override was set.
    event.m_pOld = GetMaterial(index);
    event.m_pNew = material;
    m_apOverrides[index] = material;
    NotifyListeners(this, event);
}

void WorldTileInstance::SetRenderData(uint8_t const* data, uint32_t size)
{
    m_pRenderData = data;
    m_uRenderDataSize = data != nullptr ? size : 0;
    m_bLoaded = data != nullptr;
}

} // namespace hv
