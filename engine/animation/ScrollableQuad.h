#ifndef HV_ANIMATION_SCROLLABLEQUAD_H
#define HV_ANIMATION_SCROLLABLEQUAD_H

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/PRect.h"
#include "engine/animation/Point.h"
#include "engine/animation/TileCacheEntry.h"
#include "engine/animation/TileResourceFile.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Vector2.h"
#include "engine/display/GLBuffer.h"
#include "engine/display/GLTexture.h"

namespace hv {

// A large tiled picture scrolled under a view. A grid of cells one tile larger than the
// view on every side shows it; as the scroll position crosses tile edges, the tiles that
// enter the grid are read from the tile files into free slots of one master texture and
// the ones that leave give their slots back. Identical tiles share a slot. Cells outside
// the picture, tiles that cannot be read and a background whose files are missing show
// the blank slot (opaque red).
class ScrollableQuad : public NoCopy
{
public:
    // tileSize: pixels a tile (32 in the title); the grid is sized from screen 0.
    ScrollableQuad(uint16_t tileSize, uint32_t screenId);
    ~ScrollableQuad() override;

    // Opens name + ".til" and name + "-tiled.tex" on the levels search list and blanks
    // every cell. Called once.
    void Initialize(std::string const& name);
    // Brings the grid to m_Position.
    void Update();
    // Draws the grid at m_Depth under the current projection, ignoring any camera.
    void Draw();

    void CreateBuffers();
    void DestroyBuffers();
    void UpdateTexcoordBuffer();
    void CalculateFractional();
    // The slot showing that world tile, with one more reference.
    TileCacheEntry* LoadTile(int32_t x, int32_t y);
    // Drops the reference of the cell showing that world tile.
    void FreeTile(int32_t x, int32_t y);
    void LoadStrip(PRect const& r);
    void UnloadStrip(PRect const& r);
    // Moves the kept cells (kept: in old grid coordinates) by the grid's shift in tiles.
    void ShiftRegion(PRect const& kept, Point const& shift);
    void WorldTileToScreenTile(Point const& world, Point& screen) const;
    void WorldTileToScreenTile(PRect const& world, PRect& screen) const;
    void DebugRenderMasterTexture();
    void DebugRenderTileKeys() {}
    void PrintScreenTilesMap() {}

    // The world point at the view's top-left corner, 16.16 pixels; written by the owner.
    Vector2 m_Position;
    Fixed m_Depth;
    uint8_t m_bShowMasterTexture;
    uint8_t m_bShowTileKeys;
    uint8_t m_bVisible;

    // State, for the owner's diagnostics.
    uint16_t GetTileSize() const { return m_uTileSize; }
    uint16_t GetColumns() const { return m_uColumns; }
    uint16_t GetRows() const { return m_uRows; }
    uint16_t GetTextureWidth() const { return m_uTextureWidth; }
    uint16_t GetTextureHeight() const { return m_uTextureHeight; }
    uint16_t GetSlotCount() const { return m_uSlotCount; }
    PRect const& GetGridRect() const { return m_GridRect; }
    Vector2 const& GetFractional() const { return m_Fractional; }
    // The slot a grid cell shows (column and row inside the grid).
    TileCacheEntry const* GetCell(uint16_t column, uint16_t row) const;
    TileCacheEntry const* GetBlankSlot() const { return m_pBlankSlot; }
    size_t GetFreeSlotCount() const { return m_FreeSlots.size(); }
    size_t GetLoadedTileCount() const { return m_TileMap.size(); }
    TileResourceFile const& GetTileFile() const { return m_TileFile; }
    // Tiles across and down the picture shown; 0 x 0 when the files were missing or unusable.
    uint16_t GetPictureColumns() const { return m_uPictureColumns; }
    uint16_t GetPictureRows() const { return m_uPictureRows; }
    Fixed const* GetTexCoords() const { return m_pTexCoords.get(); }

    // The tile sizes the 2,048-byte tile buffer can hold in 16-bit texels.
    static constexpr uint16_t kMinTileSize = 8;
    static constexpr uint16_t kMaxTileSize = 32;

private:
    TileCacheEntry*& Cell(int32_t column, int32_t row) { return m_pGrid[uint32_t(row) * m_uColumns + uint32_t(column)]; }
    bool IsInPicture(int32_t x, int32_t y) const;
    // The whole-pixel scroll position and its tile, rounded toward minus infinity.
    int32_t WholePixel(Fixed v) const { return v.GetRaw() >> 16; }
    int32_t TileOf(int32_t pixel) const;
    // The GL halves: the master texture's filters, the buffers' contents, the draw.
    void SetTextureParameters();
    void DrawGrid();
    // Whether the tile files can feed this background; tells why not.
    bool CheckPicture(std::string const& name);

    uint16_t m_uTileSize;
    uint16_t m_uColumns;
    uint16_t m_uRows;
    uint16_t m_uCellCount;
    uint16_t m_uIndexCount;
    uint16_t m_uVertexCount;
    uint16_t m_uTextureWidth;
    uint16_t m_uTextureHeight;
    uint16_t m_uSlotsAcross;
    uint16_t m_uSlotsDown;
    uint16_t m_uSlotCount;
    uint16_t m_uTexCoordCount;
    uint16_t m_uPixelFormat;
    uint16_t m_uPictureColumns;
    uint16_t m_uPictureRows;
    bool m_bInitialized;
    GLTexture m_MasterTexture;
    Vector2 m_Fractional; // whole pixels, 0 or negative
    std::unique_ptr<Fixed[]> m_pTexCoords; // u, v for each of the four corners of each cell
    PRect m_GridRect;     // world tiles
    TileResourceFile m_TileFile;
    std::map<uint32_t, TileCacheEntry*> m_TileMap; // tile key to the slot showing it
    std::list<TileCacheEntry*> m_FreeSlots;
    GLBuffer m_TexCoordBuffer;
    std::unique_ptr<TileCacheEntry[]> m_pSlots;
    std::unique_ptr<TileCacheEntry*[]> m_pGrid;
    TileCacheEntry* m_pBlankSlot;
    std::unique_ptr<GLBuffer> m_pIndexBuffer;
    std::unique_ptr<GLBuffer> m_pVertexBuffer;
    // The debug view's quad, built on first use.
    bool m_bDebugQuadBuilt;
    Fixed m_DebugQuad[8];
};

} // namespace hv

#endif
