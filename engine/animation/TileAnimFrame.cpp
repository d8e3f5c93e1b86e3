/*
 * Base behaviour shared by all frame holders. A derived holder's LoadFrame passes the frame's
 * sequence entry, frame entry and layer-block bytes to SetFrame, and Forget drops them. Both then
 * put the cursors back on the start. The block cursor is a byte pointer that steps by each block's
 * own size, while the tile cursor is an index within the current block.
 */
#include "engine/animation/TileAnimFrame.h"

#include "engine/animation/TileAnimData.h"

namespace hv {

TileAnimFrame::TileAnimFrame(TileAnimData& data)
    : m_Data(data)
    , m_pFrameData(nullptr)
    , m_pLayer(nullptr)
    , m_pSequenceEntry(nullptr)
    , m_pFrameEntry(nullptr)
    , m_uLayerIndex(NO_CURSOR)
    , m_uTileIndex(NO_CURSOR)
{
}

TileAnimFrame::~TileAnimFrame() = default;

void TileAnimFrame::UnloadOffscreenResources() {}

void TileAnimFrame::SetTileSizes(uint32_t textureWidth, uint32_t textureHeight)
{
    // Fixed division by 0 gives 0: a texture of no size has tiles of no size.
    AnimFile::Header const& h = m_Data.GetHeader();
    // Example: a 16-texel-wide tile on a 256-wide texture gives (16 - 0.25) / 256, about 0.0615 of
    // the texture per tile.
    m_rTileUSize = (Fixed(h.m_uTileWidth) - Fixed(0.25)) / Fixed(textureWidth);
    m_rTileVSize = (Fixed(h.m_uTileHeight) - Fixed(0.25)) / Fixed(textureHeight);
}

void TileAnimFrame::SetFrame(AnimFile::SequenceEntry const* pSequence, AnimFile::FrameEntry const* pFrame,
                             uint8_t const* pFrameData)
{
    m_pSequenceEntry = pSequence;
    m_pFrameEntry = pFrame;
    m_pFrameData = pFrameData;
    ResetCursors();
}

void TileAnimFrame::Forget()
{
    m_pSequenceEntry = nullptr;
    m_pFrameEntry = nullptr;
    m_pFrameData = nullptr;
    ResetCursors();
}

void TileAnimFrame::ResetCursors()
{
    // There is nothing to walk when the frame bytes or the sequence are missing, or the sequence
    // has no layer blocks per frame, so HasLayer reports false.
    if (m_pFrameData == nullptr || m_pSequenceEntry == nullptr || m_pSequenceEntry->m_uLayerBlocks == 0) {
        m_pLayer = nullptr;
        m_uLayerIndex = NO_CURSOR;
        m_uTileIndex = NO_CURSOR;
        return;
    }
    m_pLayer = m_pFrameData;
    m_uLayerIndex = 0;
    m_uTileIndex = 0;
}

bool TileAnimFrame::NextLayer()
{
    if (!HasLayer())
        return false;
    // Every frame of a sequence has m_uLayerBlocks blocks, so stepping off the last one leaves the
    // cursors on nothing instead of reading beyond the frame.
    if (m_uLayerIndex + 1u >= m_pSequenceEntry->m_uLayerBlocks) {
        m_pLayer = nullptr;
        m_uLayerIndex = NO_CURSOR;
        m_uTileIndex = NO_CURSOR;
        return false;
    }
    // Blocks lie back to back, so the next block starts right after this block's size in bytes.
    m_pLayer += GetLayer().GetSize();
    ++m_uLayerIndex;
    m_uTileIndex = 0;
    return true;
}

bool TileAnimFrame::NextTile()
{
    if (!HasLayer() || m_uTileIndex + 1u >= GetLayer().GetTileCount())
        return false;
    ++m_uTileIndex;
    return true;
}

} // namespace hv
