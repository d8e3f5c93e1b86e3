#ifndef HVFW_EXTRAS_CANVAS_H
#define HVFW_EXTRAS_CANVAS_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/display/GLTexture.h"
#include "engine/display/PixelFormat.h"
#include "engine/display/RenderTarget.h"
#include "engine/display/TextureFormat.h"
#include "engine/scene3d/TextureFile.h"
#include "framework/platform/Canvas_pf.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// A paint surface kept in two GL textures (the picture and one level of undo). A paint
// pass draws the picture into the frame buffer, the primitives draw over it, and the
// end of the pass copies what they touched back into the picture. A CPU copy of the
// picture serves pixel reads, fills and files; it is read back from GL only after a
// change. Canvas coordinates are texels, x to the right and y up from row 0, which is
// the frame buffer's bottom row while painting. Pixel formats 0 (RGBA8888), 1 (4444)
// and 3 (565) are supported; the CPU copy is 4 bytes a texel in every one of them.
class Canvas : public Canvas_pf {
public:
    // The thumbnail texture's size: the thumbnail of a canvas of up to 512 x 256.
    static constexpr uint16_t kThumbnailTextureWidth = 128;
    static constexpr uint16_t kThumbnailTextureHeight = 64;
    // Thumbnails keep every fourth texel of every fourth row.
    static constexpr uint32_t kThumbnailStep = 4;

    Canvas(hv::PixelFormat::ePixelFormat pixelFormat, hv::TextureFormat::eTextureFormat textureFormat);
    ~Canvas() override;

    // Textures of textureWidth x textureHeight; the drawable area is the part of them
    // the screen shows. Every texel starts opaque black. May be called again.
    void Initialize(uint32_t textureWidth, uint32_t textureHeight);

    void BeginPaint();
    void EndPaint();
    // The present picture becomes the undo copy (outside a paint pass).
    void CacheUndo();
    // Swaps the picture and the undo copy: a second Undo redoes.
    void Undo();
    // Uploads the CPU copy into the texture at (0, 0).
    void SendBuffer(hv::GLTexture* pTexture);
    // Reads the picture back into the CPU copy when a change made it stale.
    void CaptureBuffer();

    // The texel value of a colour at full alpha (format 0: the bytes R, G, B, 255 in
    // memory order; 1 and 3: the 16-bit texel); 0 in an unsupported format.
    uint32_t VectorToColor(hv::Vector3 const& colour) const;
    // The colour of texel (x, y) of the CPU copy, alpha left out; (0, 0, 0) outside.
    hv::Vector3 GetBufferColor(uint16_t x, uint16_t y);
    hv::Vector3 GetPixelColor(uint16_t x, uint16_t y);

    // Drawing, inside a paint pass. replace, when alpha is not 1.0, writes the colour
    // scaled by alpha instead of blending it over the picture.
    void DrawPoint(hv::Vector3 const& position, hv::Fixed size, hv::Vector3 const& colour, hv::Fixed alpha,
                   bool replace);
    void DrawLine(hv::Vector3 const& a, hv::Vector3 const& b, hv::Fixed width, hv::Vector3 const& colour,
                  hv::Fixed alpha, bool replace);
    // A line filled with a pattern repeated over the whole canvas, so that strokes
    // crossing each other continue it.
    void DrawTexturedLine(hv::Vector3 const& a, hv::Vector3 const& b, hv::Fixed width, hv::GLTexture const& pattern,
                          hv::Fixed alpha, bool replace);
    void DrawTexturedLine(hv::Vector3 const& a, hv::Vector3 const& b, hv::Fixed width, hv::Fixed alpha, bool replace);
    void DrawSolidTriangle(hv::Vector3 const& p0, hv::Vector3 const& p1, hv::Vector3 const& p2,
                           hv::Vector3 const& colour, hv::Fixed alpha, bool replace);
    // Writes colour and alpha over the whole canvas, without blending.
    void Clear(hv::Vector3 const& colour, hv::Fixed alpha);
    // Stamps the animation's current frame at position; only texels with some opacity.
    void DrawAnimation(hv::Vector3 const& position, hv::TileAnimation* pAnimation, hv::Fixed alpha);
    // The pattern of the short DrawTexturedLine: name + ".tex" from the texture folders.
    void SetDrawTexture(std::string const& name);

    // Fills the 4-connected region of texels holding target around start with
    // replacement, in the CPU copy only.
    void FloodFill(hv::Vector2 const& start, hv::Vector3 const& target, hv::Vector3 const& replacement);
    // Fills the region under point with colour and shows it.
    void FloodFillSolid(hv::Vector3 const& point, hv::Vector3 const& colour);
    void FloodFillTexture(hv::Vector3 const& point, hv::GLTexture const& texture);

    // Whether a picture file of this canvas's size can be read at path; touches nothing.
    bool IsSaved(std::string const& path);
    // Reads a picture file and shows it (as the undo copy too).
    void Load(std::string const& path);
    // Writes the picture through the backup file (the previous one kept as ".bak").
    void Save(std::string const& path);
    // Thumbnails exist in formats 1 and 3 only: (width / 4) x (height / 4) texels.
    void SaveThumbnail(std::string const& path);
    // Reads a thumbnail into the corner of a 128 x 64 texture.
    void LoadThumbnail(std::string const& path, hv::GLTexture& thumbnail);

    // Texel values and conversions, without a canvas.
    static bool IsSupportedFormat(hv::PixelFormat::ePixelFormat format);
    static uint32_t EncodeColor(hv::PixelFormat::ePixelFormat format, hv::Vector3 const& colour);
    static hv::Vector3 DecodeTexel(hv::PixelFormat::ePixelFormat format, uint32_t texel);
    // Turns count RGBA8888 texels, as read from GL, into texels of the format, in place,
    // front to back.
    static void ConvertReadTexels(hv::PixelFormat::ePixelFormat format, uint8_t* pTexels, uint32_t count);
    // The first size of the fill's queue for a canvas of width x height.
    static uint32_t FillQueueSize(uint32_t width, uint32_t height);
    // When not 0, the first size of every fill's queue instead (at least 2): the queue
    // grows when full, which no picture of a real screen makes it do.
    static uint32_t sm_uFirstFillQueueSize;

    uint32_t GetWidth() const { return m_uWidth; }
    uint32_t GetHeight() const { return m_uHeight; }
    hv::PixelFormat::ePixelFormat GetPixelFormat() const { return m_ePixelFormat; }
    hv::GLTexture* GetCurrentTexture() const { return m_pCurrentTexture; }
    hv::GLTexture* GetUndoTexture() const { return m_pUndoTexture; }
    hv::GLTexture const& GetDrawTexture() const { return m_DrawTexture; }
    bool IsStale() const { return m_bStale; }
    bool IsPainting() const { return m_bPainting; }
    // The CPU copy (width x height x 4 bytes), null without one.
    uint8_t const* GetBuffer() const { return m_pBuffer.get(); }
    uint32_t GetBufferBytes() const { return m_pBuffer ? m_uWidth * m_uHeight * 4u : 0u; }
    // Texel number i of the CPU copy as the format stores it; 0 outside.
    uint32_t GetTexel(uint32_t x, uint32_t y) const;
    // How many times the picture was read back from GL.
    uint32_t GetReadBackCount() const { return m_uReadBacks; }
    // What the primitives of the open (or last) paint pass touched, canvas coordinates
    // (top is the smallest y); empty when nothing.
    hv::Rectangle const& GetPaintDirty() const { return m_rPaintDirty; }
    // Texels the last fill coloured, and the most entries its queue held at once.
    uint32_t GetFillCount() const { return m_uFillCount; }
    uint32_t GetFillQueueCapacity() const { return m_uFillCapacity; }

private:
    uint32_t BytesPerTexel() const { return m_ePixelFormat == hv::PixelFormat::eRGBA8888 ? 4u : 2u; }
    void WriteTexel(uint32_t index, uint32_t value);
    uint32_t ReadTexel(uint32_t index) const;
    // The breadth-first fill from (x, y), on the CPU copy.
    void RunFill(int32_t x, int32_t y, uint32_t oldValue, uint32_t newValue);
    // Grows the pass's dirty area (canvas coordinates) and the render target's, and
    // marks the CPU copy stale.
    void Touch(hv::Rectangle const& r);

    // The GL halves (Canvas_pf.cpp).
    void UploadTexels(hv::GLTexture& texture, uint16_t width, uint16_t height, void const* pTexels);
    void ReadFrameBuffer();
    void BeginScreenDraw();
    void EndScreenDraw();
    void DrawLineShape(hv::Vector3 const& a, hv::Vector3 const& b, hv::Fixed width, hv::GLTexture const* pPattern,
                       hv::Vector3 const& colour, hv::Fixed alpha, bool replace);

    hv::PixelFormat::ePixelFormat m_ePixelFormat;
    hv::TextureFormat::eTextureFormat m_eTextureFormat;
    hv::RenderTarget m_RenderTarget;
    hv::GLTexture m_SurfaceA;
    hv::GLTexture m_SurfaceB;
    hv::GLTexture* m_pCurrentTexture;
    hv::GLTexture* m_pUndoTexture;
    uint32_t m_uWidth;
    uint32_t m_uHeight;
    std::unique_ptr<uint8_t[]> m_pBuffer;
    hv::GLTexture m_DrawTexture;
    hv::TextureFile m_DrawTextureFile;
    bool m_bStale;

    bool m_bPainting;
    uint32_t m_uReadBacks;
    hv::Rectangle m_rPaintDirty;
    uint32_t m_uFillCount;
    uint32_t m_uFillCapacity;
    // The viewport and the screen height in force around a paint pass or a read-back.
    int32_t m_aSavedViewport[4];
    uint32_t m_uScreenHeight;
};

} // namespace hvfw

#endif
