/*
 * Builds frames from animation data that is already in memory. The constructor takes the tile
 * sizes from the data's texture dimensions. LoadFrame points the base frame at the sequence entry,
 * the frame entry and the layer bytes, and GetTexture returns the data's single texture.
 */
#include "engine/animation/VRAMAnimFrame.h"

#include "engine/animation/TileAnimData.h"

namespace hv {

VRAMAnimFrame::VRAMAnimFrame(TileAnimData& data) : TileAnimFrame(data)
{
    SetTileSizes(data.GetHeader().m_uTextureWidth, data.GetHeader().m_uTextureHeight);
}

VRAMAnimFrame::~VRAMAnimFrame() = default;

bool VRAMAnimFrame::LoadFrame(uint16_t sequence, uint16_t frame)
{
    AnimFile::FrameEntry const* pFrame = m_Data.GetFrameEntry(sequence, frame);
    uint8_t const* pLayers = m_Data.GetFrameLayer(sequence, frame);
    // If either lookup fails, the frame is cleared through Forget before returning false.
    if (pFrame == nullptr || pLayers == nullptr) {
        Forget();
        return false;
    }
    SetFrame(m_Data.GetSequenceEntry(sequence), pFrame, pLayers);
    return true;
}

GLTexture* VRAMAnimFrame::GetTexture()
{
    return &m_Data.GetTexture();
}

} // namespace hv
