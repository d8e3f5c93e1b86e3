#ifndef HV_ANIMATION_CARTANIMFRAME_H
#define HV_ANIMATION_CARTANIMFRAME_H

#include <cstdint>
#include <memory>

#include "engine/animation/TileAnimFrame.h"
#include "engine/display/GLTexture.h"

namespace hv {

// Frames of per-frame animations read from the ".tex" file the data keeps open: the
// frame's chunk is read, unpacked and its texture uploaded when another frame is asked
// for. Buffers are allocated once, at the largest sizes the control file gives.
class CartAnimFrame : public TileAnimFrame
{
public:
    explicit CartAnimFrame(TileAnimData& data);
    ~CartAnimFrame() override;

    bool LoadFrame(uint16_t sequence, uint16_t frame) override;
    void UploadTextures() override;
    GLTexture* GetTexture() override { return m_pTexture; }
    // Forgets the frame and frees the own texture; a shared texture stays.
    void UnloadOffscreenResources() override;
    // Brings the frame's chunk into the unpack buffer; false when it cannot.
    virtual bool LoadToBuffer(uint16_t sequence, uint16_t frame);

protected:
    // Streamed holders never read the file, so they need no read buffer.
    CartAnimFrame(TileAnimData& data, bool readsFile);

    // The frame entry when its stored size is within what the control file allows.
    AnimFile::FrameEntry const* StoredFrame(uint16_t sequence, uint16_t frame) const;
    // zlib-unpacks a chunk into the unpack buffer (which then no longer holds the frame).
    bool Unpack(uint8_t const* pChunk, uint32_t size);
    // Takes raw texels where they lie.
    void UseInPlace(uint8_t const* pChunk, uint32_t size);

    std::unique_ptr<uint8_t[]> m_pUnpackBuffer;
    uint32_t m_uUnpackCapacity;
    std::unique_ptr<uint8_t[]> m_pReadBuffer;
    uint32_t m_uReadCapacity;
    // Set by LoadToBuffer once it has written into the unpack buffer: a failure
    // after that has spoilt the frame held there.
    bool m_bBufferOverwritten;

private:
    bool m_bSharedTexture;
    uint8_t const* m_pUnpacked; // the unpack buffer, or a raw chunk in place
    uint32_t m_uUnpackedSize;
    GLTexture* m_pTexture;
    GLTexture m_OwnTexture;
    uint8_t const* m_pTexels;
};

} // namespace hv

#endif
