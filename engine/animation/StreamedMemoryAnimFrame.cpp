/*
 * Supplies a per-frame animation's frame from the stored texel image held in memory. The frame's
 * entry gives the offset of its chunk, which is then unpacked into the frame buffer when the
 * format is compressed, or used where it lies when it is raw.
 */
#include "engine/animation/StreamedMemoryAnimFrame.h"

#include "engine/animation/TileAnimData.h"

namespace hv {

StreamedMemoryAnimFrame::StreamedMemoryAnimFrame(TileAnimData& data) : CartAnimFrame(data, false) {}

StreamedMemoryAnimFrame::~StreamedMemoryAnimFrame() = default;

bool StreamedMemoryAnimFrame::LoadToBuffer(uint16_t sequence, uint16_t frame)
{
    // Both a missing frame entry and an image that never loaded end the call with false.
    AnimFile::FrameEntry const* e = StoredFrame(sequence, frame);
    uint8_t const* image = m_Data.GetTexFile().GetImage();
    if (e == nullptr || image == nullptr)
        return false;
    // The loader has checked that every chunk lies inside the image.
    uint8_t const* chunk = image + e->m_uOffset;
    if (m_Data.GetFormat().m_bCompressed)
        return Unpack(chunk, e->m_uStoredSize);
    UseInPlace(chunk, e->m_uStoredSize);
    return true;
}

} // namespace hv
