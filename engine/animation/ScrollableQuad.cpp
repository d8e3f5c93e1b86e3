/*
 * Draws a scrolling tiled background as a fixed grid of cells, two more each way than cover the
 * screen, whose tiles live in slots of one master texture. Initialize builds static vertex and
 * index buffers, opens the tile file and points every cell at a blank slot. Each Update turns the
 * position into the grid's rectangle in world tiles. When that rectangle moves, Intersect splits
 * the old and new ones: tiles leaving are freed, kept cells move within the grid, and entering
 * tiles are loaded, shared by tile key and reference-counted. Texture coordinates are then rebuilt
 * per cell, and the sub-tile offset is recomputed.
 */
#include "engine/animation/ScrollableQuad.h"

#include <cstring>
#include <utility>
#include <vector>

#include "engine/display/PixelFormat.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

// Opaque red in the two 16-bit layouts a background may use.
uint16_t const kBlank5551 = 0xF801;
uint16_t const kBlank4444 = 0xF00F;

// Screen ids other than 0 are not kept by the screen manager; every background shows on screen 0.
Screen const* ScreenOf(uint32_t)
{
    return ScreenManager::Get();
}

// Counts the whole tiles needed to cover a Fixed amount, rounding any fraction up and negatives to
// 0: 15.625 gives 16, and 15.0 gives 15.
uint16_t RoundUpTiles(Fixed tiles)
{
    int32_t const whole = tiles.ToInt() + ((tiles.GetRaw() & 0xFFFF) != 0 ? 1 : 0);
    return static_cast<uint16_t>(whole < 0 ? 0 : whole);
}

} // namespace

ScrollableQuad::ScrollableQuad(uint16_t tileSize, uint32_t screenId)
    : m_Position()
    , m_Depth(0)
    , m_bShowMasterTexture(0)
    , m_bShowTileKeys(0)
    , m_bVisible(1)
    , m_uTileSize(tileSize)
    , m_uColumns(0)
    , m_uRows(0)
    , m_uCellCount(0)
    , m_uIndexCount(0)
    , m_uVertexCount(0)
    , m_uTextureWidth(32)
    , m_uTextureHeight(32)
    , m_uSlotsAcross(0)
    , m_uSlotsDown(0)
    , m_uSlotCount(0)
    , m_uTexCoordCount(0)
    , m_uPixelFormat(PixelFormat::eRGBA4444)
    , m_uPictureColumns(0)
    , m_uPictureRows(0)
    , m_bInitialized(false)
    , m_MasterTexture(TextureFormat::eRGBA)
    , m_Fractional()
    , m_GridRect()
    , m_pBlankSlot(nullptr)
    , m_bDebugQuadBuilt(false)
    , m_DebugQuad()
{
    // A tile must fit the 2,048-byte tile buffer, and the grid's vertices 16-bit indices.
    if (m_uTileSize < kMinTileSize || m_uTileSize > kMaxTileSize) {
        AutomationPrintf("ScrollableQuad: tile size %u is outside %u to %u; using %u", m_uTileSize, kMinTileSize,
                         kMaxTileSize, kMaxTileSize);
        m_uTileSize = kMaxTileSize;
    }
    // Measures the screen's virtual pixel size in tiles; with no screen both counts are 0, leaving
    // a grid of only the 2 spare columns and rows.
    Fixed const tile{int32_t(m_uTileSize)};
    Fixed width(0), height(0);
    uint32_t orientation = 0;
    if (Screen const* pScreen = ScreenOf(screenId)) {
        Rectangle r;
        pScreen->GetVirtualPixelMapping(r);
        width = Fixed((r.right - r.left).Abs().ToInt());
        height = Fixed((r.bottom - r.top).Abs().ToInt());
        orientation = pScreen->GetOrientation();
    }
    Fixed across = width / tile, down = height / tile;
    if (orientation == 1 || orientation == 2)
        std::swap(across, down);
    // Two spare columns and rows, since Update starts the grid a tile before the position's tile:
    // a 480 by 320 screen with 32-pixel tiles gives 17 columns and 12 rows, which makes 204 cells,
    // 816 vertices and 1,224 indices.
    m_uColumns = static_cast<uint16_t>(RoundUpTiles(across) + 2);
    m_uRows = static_cast<uint16_t>(RoundUpTiles(down) + 2);
    m_uCellCount = static_cast<uint16_t>(m_uColumns * m_uRows);
    m_uIndexCount = static_cast<uint16_t>(6 * m_uCellCount);
    m_uVertexCount = static_cast<uint16_t>(4 * m_uCellCount);
    m_uTexCoordCount = m_uVertexCount;
    m_GridRect = PRect{-int32_t(m_uColumns), -int32_t(m_uRows), 0, 0};

    // One slot more than there are cells: the blank slot never holds a tile, and a grid of
    // all-different tiles must still find a free slot for each.
    while (uint32_t(m_uTextureWidth / m_uTileSize) * (m_uTextureHeight / m_uTileSize) < uint32_t(m_uCellCount) + 1u) {
        if (m_uTextureWidth / m_uTileSize > m_uTextureHeight / m_uTileSize)
            m_uTextureHeight = static_cast<uint16_t>(m_uTextureHeight * 2);
        else
            m_uTextureWidth = static_cast<uint16_t>(m_uTextureWidth * 2);
    }
    m_uSlotsAcross = static_cast<uint16_t>(m_uTextureWidth / m_uTileSize);
    m_uSlotsDown = static_cast<uint16_t>(m_uTextureHeight / m_uTileSize);
    m_uSlotCount = static_cast<uint16_t>(m_uSlotsAcross * m_uSlotsDown);

    m_pSlots.reset(new TileCacheEntry[m_uSlotCount]());
    // Until Initialize the grid holds null cells, which UpdateTexcoordBuffer maps to coordinates
    // 0,0.
    m_pGrid.reset(new TileCacheEntry*[m_uCellCount]());
    m_pTexCoords.reset(new Fixed[2u * m_uTexCoordCount]());
    m_TexCoordBuffer.m_iType = 1;
}

ScrollableQuad::~ScrollableQuad()
{
    DestroyBuffers();
}

bool ScrollableQuad::IsInPicture(int32_t x, int32_t y) const
{
    return x >= 0 && y >= 0 && x < int32_t(m_uPictureColumns) && y < int32_t(m_uPictureRows);
}

int32_t ScrollableQuad::TileOf(int32_t pixel) const
{
    // Toward zero, then one lower for any negative position (even a whole tile's), which
    // CalculateFractional matches with an offset of a whole tile.
    int32_t const tile = pixel / int32_t(m_uTileSize);
    // With 32-pixel tiles, 40 gives 1, -10 gives -1 and -32 gives -2.
    return pixel < 0 ? tile - 1 : tile;
}

bool ScrollableQuad::CheckPicture(std::string const& name)
{
    uint16_t const format = m_TileFile.GetPixelFormat();
    // Only 16-bit formats fit, because tiles are read as two bytes per texel and the blank fill is
    // a uint16_t.
    if (format != PixelFormat::eRGBA4444 && format != PixelFormat::eRGBA5551) {
        AutomationPrintf("ScrollableQuad: %s: tile format %u is not a 16-bit RGBA format; the background is blank",
                         name.c_str(), format);
        return false;
    }
    return true;
}

void ScrollableQuad::Initialize(std::string const& name)
{
    // Returns at once when both buffers exist, so calling Initialize again keeps them.
    CreateBuffers();
    // A missing or unusable background leaves a picture of no tiles: every cell blank.
    bool const usable = m_TileFile.Initialize(name) && CheckPicture(name);
    m_uPictureColumns = usable ? m_TileFile.GetColumns() : 0;
    m_uPictureRows = usable ? m_TileFile.GetRows() : 0;
    m_uPixelFormat = usable ? m_TileFile.GetPixelFormat() : uint16_t(PixelFormat::eRGBA4444);

    // Slots are rebuilt from scratch: each goes back on the free list with a count of 0, in row
    // order.
    m_TileMap.clear();
    m_FreeSlots.clear();
    Fixed const quarter = Fixed::FromRaw(0x4000);
    Fixed const texWidth{int32_t(m_uTextureWidth)}, texHeight{int32_t(m_uTextureHeight)};
    for (uint16_t row = 0; row < m_uSlotsDown; ++row) {
        for (uint16_t column = 0; column < m_uSlotsAcross; ++column) {
            TileCacheEntry& slot = m_pSlots[row * m_uSlotsAcross + column];
            slot.x = static_cast<uint16_t>(column * m_uTileSize);
            slot.y = static_cast<uint16_t>(row * m_uTileSize);
            slot.m_uRefCount = 0;
            // A slot's top-left coordinate sits a quarter texel inside it: with 32-pixel tiles in
            // a 512-wide texture, the slot at x 64 gets u = 64.25 / 512.
            slot.u = (Fixed(int32_t(slot.x)) + quarter) / texWidth;
            slot.v = (Fixed(int32_t(slot.y)) + quarter) / texHeight;
            m_FreeSlots.push_back(&slot);
        }
    }
    // The first slot, at 0,0, stays off the free list for good, so no tile is ever written over
    // the blank.
    m_pBlankSlot = m_FreeSlots.front();
    m_FreeSlots.pop_front();
    for (uint16_t i = 0; i < m_uCellCount; ++i)
        m_pGrid[i] = m_pBlankSlot;
    // One count per cell plus one more, so cells releasing it never bring it to 0; FreeTile never
    // returns it to the free list in any case.
    m_pBlankSlot->m_uRefCount = uint32_t(m_uCellCount) + 1u;
    // The starting rectangle lies wholly before the picture, so whatever the first Update frees
    // there is counted against the blank slot.
    m_GridRect = PRect{-int32_t(m_uColumns), -int32_t(m_uRows), 0, 0};

    PixelFormat::ePixelFormat const format = static_cast<PixelFormat::ePixelFormat>(m_uPixelFormat);
    // One upload, blank everywhere: the blank slot among the rest.
    uint16_t const blank = m_uPixelFormat == PixelFormat::eRGBA5551 ? kBlank5551 : kBlank4444;
    // The whole texture is filled with the blank texel, so free slots look blank as well.
    std::vector<uint16_t> const texels(size_t(m_uTextureWidth) * m_uTextureHeight, blank);
    m_MasterTexture.Update(m_uTextureWidth, m_uTextureHeight, format, texels.data());
    SetTextureParameters();
    m_bInitialized = true;
    UpdateTexcoordBuffer();
}

void ScrollableQuad::UpdateTexcoordBuffer()
{
    // A cell spans from its slot's u, v to a quarter texel short of a tile beyond, which ends
    // exactly on the slot's far edge: 64.25 / 512 to 96 / 512 in the example above.
    Fixed const inset = Fixed(int32_t(m_uTileSize)) - Fixed::FromRaw(0x4000);
    Fixed const du = inset / Fixed(int32_t(m_uTextureWidth));
    Fixed const dv = inset / Fixed(int32_t(m_uTextureHeight));
    Fixed* p = m_pTexCoords.get();
    for (uint16_t i = 0; i < m_uCellCount; ++i) {
        TileCacheEntry const* pSlot = m_pGrid[i];
        Fixed const u = pSlot != nullptr ? pSlot->u : Fixed(0), v = pSlot != nullptr ? pSlot->v : Fixed(0);
        // Corners in the order top-left, top-right, bottom-left, bottom-right, the same order in
        // which CreateBuffers writes each cell's vertices.
        Fixed const corners[8] = {u, v, u + du, v, u, v + dv, u + du, v + dv};
        std::memcpy(p, corners, sizeof corners);
        p += 8;
    }
    m_TexCoordBuffer.Update(uint32_t(m_uTexCoordCount) * 8u, m_pTexCoords.get());
    m_TexCoordBuffer.UnBind();
}

void ScrollableQuad::CreateBuffers()
{
    if (m_pVertexBuffer != nullptr && m_pIndexBuffer != nullptr)
        return;
    // Each cell gets four vertices of its own, in pixels from the grid's corner, so that
    // neighbouring cells can show different slots.
    int16_t const t = static_cast<int16_t>(m_uTileSize);
    std::vector<int16_t> vertices;
    std::vector<uint16_t> indices;
    vertices.reserve(size_t(m_uVertexCount) * 2);
    indices.reserve(m_uIndexCount);
    for (uint16_t r = 0; r < m_uRows; ++r) {
        for (uint16_t c = 0; c < m_uColumns; ++c) {
            int16_t const x0 = static_cast<int16_t>(c * t), y0 = static_cast<int16_t>(r * t);
            int16_t const x1 = static_cast<int16_t>(x0 + t), y1 = static_cast<int16_t>(y0 + t);
            int16_t const quad[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
            vertices.insert(vertices.end(), quad, quad + 8);
            uint16_t const b = static_cast<uint16_t>(4 * (r * m_uColumns + c));
            // The triangles are top-left, bottom-left, top-right and then top-right, bottom-left,
            // bottom-right of the cell.
            uint16_t const tris[6] = {b, uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 1), uint16_t(b + 2),
                                      uint16_t(b + 3)};
            indices.insert(indices.end(), tris, tris + 6);
        }
    }
    m_pVertexBuffer.reset(new GLBuffer());
    m_pVertexBuffer->m_iType = GLBuffer::eVertexData;
    m_pVertexBuffer->Update(uint32_t(vertices.size() * sizeof(int16_t)), vertices.data());
    m_pVertexBuffer->UnBind();
    m_pIndexBuffer.reset(new GLBuffer());
    m_pIndexBuffer->m_iType = GLBuffer::eIndexData;
    m_pIndexBuffer->Update(uint32_t(indices.size() * sizeof(uint16_t)), indices.data());
    m_pIndexBuffer->UnBind();
}

void ScrollableQuad::DestroyBuffers()
{
    m_pVertexBuffer.reset();
    m_pIndexBuffer.reset();
}

void ScrollableQuad::CalculateFractional()
{
    int32_t const t = int32_t(m_uTileSize);
    // Gives minus the pixel's distance into its tile, matching TileOf: with 32-pixel tiles, 40
    // gives -8, -10 gives -22 (tile -1 starts at -32), and -32 gives -32.
    auto offset = [t](int32_t pixel) {
        int32_t rem = pixel % t;
        if (pixel < 0)
            rem += t;
        return Fixed(-rem);
    };
    m_Fractional = Vector2(offset(WholePixel(m_Position.x)), offset(WholePixel(m_Position.y)));
}

void ScrollableQuad::Update()
{
    if (!m_bInitialized) {
        CalculateFractional();
        return;
    }
    // The grid starts one tile before the position's tile on each axis.
    int32_t const left = TileOf(WholePixel(m_Position.x)) - 1;
    int32_t const top = TileOf(WholePixel(m_Position.y)) - 1;
    if (left == m_GridRect.left && top == m_GridRect.top) {
        CalculateFractional();
        return;
    }
    PRect const oldRect = m_GridRect;
    PRect const newRect{left, top, left + int32_t(m_uColumns), top + int32_t(m_uRows)};
    Point const shift{newRect.left - oldRect.left, newRect.top - oldRect.top};
    PRect kept{}, oldOut1{}, oldOut2{}, newOut1{}, newOut2{};
    int oldCount = 0, newCount = 0;
    // Moving one tile right, from {-1,-1,16,11} to {0,-1,17,11}, gives a shift of 1,0: column -1
    // is freed, columns 0 to 15 move one cell left, and column 16 is loaded.
    if (oldRect.Intersect(newRect, kept, oldOut1, oldOut2, newOut1, newOut2, oldCount, newCount)) {
        if (oldCount == 2) {
            // Freed while m_GridRect still holds the old rectangle, which UnloadStrip maps
            // through; freeing first also hands back slots the loads below can reuse.
            UnloadStrip(oldOut1);
            UnloadStrip(oldOut2);
        }
        PRect keptInGrid{};
        // Converted to cells of the old grid, where ShiftRegion reads from.
        WorldTileToScreenTile(kept, keptInGrid);
        ShiftRegion(keptInGrid, shift);
        m_GridRect = newRect;
        if (newCount == 2) {
            LoadStrip(newOut1);
            LoadStrip(newOut2);
        }
    } else {
        // When the rectangles are apart, every old tile is freed and the whole new rectangle is
        // loaded.
        UnloadStrip(oldRect);
        m_GridRect = newRect;
        LoadStrip(newRect);
    }
    UpdateTexcoordBuffer();
    CalculateFractional();
}

TileCacheEntry* ScrollableQuad::LoadTile(int32_t x, int32_t y)
{
    // Tiles outside the picture share the blank slot, one count each.
    if (!IsInPicture(x, y)) {
        ++m_pBlankSlot->m_uRefCount;
        return m_pBlankSlot;
    }
    uint16_t const column = static_cast<uint16_t>(x), row = static_cast<uint16_t>(y);
    uint32_t const key = m_TileFile.GetTileKey(column, row);
    // Tiles with the same key share one slot and one upload; each further cell only adds a count.
    auto found = m_TileMap.find(key);
    if (found != m_TileMap.end()) {
        ++found->second->m_uRefCount;
        return found->second;
    }
    if (m_FreeSlots.empty()) {
        // Cannot happen with a slot more than the cells; a blank cell is the safe answer.
        AutomationPrintf("ScrollableQuad: no free slot for tile %d,%d", x, y);
        ++m_pBlankSlot->m_uRefCount;
        return m_pBlankSlot;
    }
    uint8_t texels[TileResourceFile::kMaxTileBytes];
    // Two bytes per texel: 32-pixel tiles need 2,048 bytes, the whole of texels.
    uint32_t const bytes = uint32_t(m_uTileSize) * m_uTileSize * 2u;
    if (!m_TileFile.LoadTile(column, row, texels, bytes)) {
        // Told by the reader; the cell shows blank and nothing is kept under the key.
        ++m_pBlankSlot->m_uRefCount;
        return m_pBlankSlot;
    }
    TileCacheEntry* pSlot = m_FreeSlots.front();
    m_FreeSlots.pop_front();
    // The slot is kept under its key, then written into its square of the master texture.
    m_TileMap[key] = pSlot;
    m_MasterTexture.UpdateSubRegion(pSlot->x, pSlot->y, m_uTileSize, m_uTileSize,
                                    static_cast<PixelFormat::ePixelFormat>(m_uPixelFormat), texels);
    ++pSlot->m_uRefCount;
    return pSlot;
}

void ScrollableQuad::FreeTile(int32_t x, int32_t y)
{
    if (IsInPicture(x, y)) {
        uint32_t const key = m_TileFile.GetTileKey(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
        auto found = m_TileMap.find(key);
        if (found != m_TileMap.end()) {
            TileCacheEntry* pSlot = found->second;
            // When the last cell showing it lets go, the slot returns to the free list and the key
            // is forgotten, so a later load reads the tile again.
            if (--pSlot->m_uRefCount == 0) {
                m_FreeSlots.push_back(pSlot);
                m_TileMap.erase(found);
            }
            return;
        }
        // A tile that could not be read was shown blank.
    }
    // Tiles outside the picture and tiles that failed to load were counted on the blank slot.
    --m_pBlankSlot->m_uRefCount;
}

void ScrollableQuad::LoadStrip(PRect const& r)
{
    // x and y are world tiles, placed into cells through m_GridRect, which Update sets to the new
    // rectangle before calling this.
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            Cell(x - m_GridRect.left, y - m_GridRect.top) = LoadTile(x, y);
}

void ScrollableQuad::UnloadStrip(PRect const& r)
{
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) {
            FreeTile(x, y);
            // The cell now points at the blank slot without adding to its count.
            Cell(x - m_GridRect.left, y - m_GridRect.top) = m_pBlankSlot;
        }
    }
}

void ScrollableQuad::ShiftRegion(PRect const& kept, Point const& shift)
{
    if (kept.IsEmpty())
        return;
    // The kept cells' places in the new grid; visited so that no source is overwritten first.
    int32_t const left = kept.left - shift.x, right = kept.right - shift.x;
    int32_t const top = kept.top - shift.y, bottom = kept.bottom - shift.y;
    // With a positive shift, targets are visited upward and each read lies ahead of any write;
    // with a negative or zero shift they are visited downward, for x and y alike.
    int32_t const stepX = shift.x > 0 ? 1 : -1, stepY = shift.y > 0 ? 1 : -1;
    int32_t const firstX = stepX > 0 ? left : right - 1, endX = stepX > 0 ? right : left - 1;
    int32_t const firstY = stepY > 0 ? top : bottom - 1, endY = stepY > 0 ? bottom : top - 1;
    for (int32_t y = firstY; y != endY; y += stepY)
        for (int32_t x = firstX; x != endX; x += stepX)
            Cell(x, y) = Cell(x + shift.x, y + shift.y);
}

void ScrollableQuad::WorldTileToScreenTile(Point const& world, Point& screen) const
{
    screen = Point{world.x - m_GridRect.left, world.y - m_GridRect.top};
}

void ScrollableQuad::WorldTileToScreenTile(PRect const& world, PRect& screen) const
{
    screen = PRect{world.left - m_GridRect.left, world.top - m_GridRect.top, world.right - m_GridRect.left,
                   world.bottom - m_GridRect.top};
}

TileCacheEntry const* ScrollableQuad::GetCell(uint16_t column, uint16_t row) const
{
    if (column >= m_uColumns || row >= m_uRows)
        return nullptr;
    return m_pGrid[uint32_t(row) * m_uColumns + column];
}

} // namespace hv
