/*
 * Keeps a paintable picture on two GPU surfaces plus a CPU copy of its texels. Strokes report
 * their rectangles through Touch, and Undo swaps the current and undo surfaces; both mark the CPU
 * copy stale. CaptureBuffer then refreshes the copy from the frame buffer before any read, fill,
 * save or thumbnail. Colours are packed per pixel format by EncodeColor and unpacked by
 * DecodeTexel. Only three formats get a CPU copy, and without one those operations return early.
 * Fills run on the CPU copy and are uploaded again. Pictures travel to and from backup files as
 * raw texels.
 */
#include "framework/extras/Canvas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/BackupFile.h"
#include "engine/core/FileSystem.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/GraphicsUtil2D.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

namespace {

using hv::Fixed;
using hv::PixelFormat::ePixelFormat;

// c x max truncated to its integer part, c clamped to 0..1.0 so a stray value cannot
// spill into the next field.
uint32_t Quantise(Fixed c, int32_t max)
{
    // Example: c = 0.5 with max 255 gives 127.5, which truncates to 127. c = 1.3 is clamped to 1.0
    // and gives 255, never 256.
    Fixed const q = std::min(std::max(c, Fixed(0)), Fixed(1)) * Fixed(max);
    return static_cast<uint32_t>(q.ToInt());
}

Fixed Unquantise(uint32_t v, int32_t max)
{
    // Undoes Quantise apart from its truncation: 127 over 255 comes back as about 0.498, not 0.5.
    return Fixed(int32_t(v)) / Fixed(max);
}

// One ring entry of the fill: a texel position.
struct FillEntry {
    int16_t x;
    int16_t y;
};

} // namespace

// Both surfaces start out as current and undo. There is no CPU copy and the size is zero until
// Initialize runs.
Canvas::Canvas(hv::PixelFormat::ePixelFormat pixelFormat, hv::TextureFormat::eTextureFormat textureFormat)
    : m_ePixelFormat(pixelFormat),
      m_eTextureFormat(textureFormat),
      m_RenderTarget(),
      m_SurfaceA(textureFormat),
      m_SurfaceB(textureFormat),
      m_pCurrentTexture(&m_SurfaceA),
      m_pUndoTexture(&m_SurfaceB),
      m_uWidth(0),
      m_uHeight(0),
      m_pBuffer(),
      m_DrawTexture(textureFormat),
      m_DrawTextureFile(),
      m_bStale(false),
      m_bPainting(false),
      m_uReadBacks(0),
      m_rPaintDirty(),
      m_uFillCount(0),
      m_uFillCapacity(0),
      m_aSavedViewport{0, 0, 0, 0},
      m_uScreenHeight(0)
{
}

Canvas::~Canvas()
{
    m_pBuffer.reset();
}

bool Canvas::IsSupportedFormat(ePixelFormat format)
{
    return format == hv::PixelFormat::eRGBA8888 || format == hv::PixelFormat::eRGBA4444 ||
           format == hv::PixelFormat::eRGB565;
}

void Canvas::Initialize(uint32_t textureWidth, uint32_t textureHeight)
{
    // Ignored inside a paint pass, as a read-back is in CaptureBuffer; nothing is changed.
    if (m_bPainting) {
        hv::AutomationPrintf("Canvas: Initialize inside a paint pass is ignored");
        return;
    }
    m_SurfaceA.Allocate();
    m_SurfaceB.Allocate();
    uint32_t screenWidth = 0, screenHeight = 0;
    hv::GetScreenPixelSize(hv::ScreenManager::Get(), screenWidth, screenHeight);
    // Clamped so the uint16_t casts below keep the value. The CPU copy then covers the smaller of
    // screen and texture in each direction, e.g. a 512 x 256 texture on a 400 x 240 screen gives
    // 400 x 240.
    textureWidth = std::min<uint32_t>(textureWidth, 0xFFFF);
    textureHeight = std::min<uint32_t>(textureHeight, 0xFFFF);
    m_uWidth = std::min(screenWidth, textureWidth);
    m_uHeight = std::min(screenHeight, textureHeight);

    m_pBuffer.reset();
    if (IsSupportedFormat(m_ePixelFormat)) {
        // Four bytes per texel whatever the format, so the same buffer can take a frame-buffer
        // read-back before ConvertReadTexels packs 2-byte formats down.
        m_pBuffer.reset(new uint8_t[size_t(m_uWidth) * m_uHeight * 4u + 1u]);
        std::memset(m_pBuffer.get(), 0, size_t(m_uWidth) * m_uHeight * 4u);
        // Zero bytes are not black in every format: RGBA8888 and RGBA4444 black carry a full
        // alpha, so each texel is written explicitly.
        uint32_t const black = EncodeColor(m_ePixelFormat, hv::Vector3());
        for (uint32_t i = 0; i < m_uWidth * m_uHeight; ++i)
            WriteTexel(i, black);
    } else {
        hv::AutomationPrintf("Canvas: pixel format %d has no CPU copy: no reads, fills, files or thumbnails",
                             int(m_ePixelFormat));
    }
    // Each surface gets the full texture size, but only the CPU copy's width x height corner is
    // uploaded, and only when there is a copy.
    for (hv::GLTexture* t : {&m_SurfaceA, &m_SurfaceB}) {
        t->Update(uint16_t(textureWidth), uint16_t(textureHeight), m_ePixelFormat, nullptr);
        if (m_pBuffer)
            UploadTexels(*t, uint16_t(m_uWidth), uint16_t(m_uHeight), m_pBuffer.get());
    }
    // After Initialize, A is current and B is the undo surface. The copy matches both, so nothing
    // is stale.
    m_pCurrentTexture = &m_SurfaceA;
    m_pUndoTexture = &m_SurfaceB;
    m_bStale = false;
}

void Canvas::Undo()
{
    // The picture shown changes without touching the CPU copy, which then no longer matches; the
    // next read refreshes it.
    std::swap(m_pCurrentTexture, m_pUndoTexture);
    m_bStale = true;
}

void Canvas::SendBuffer(hv::GLTexture* pTexture)
{
    if (pTexture == nullptr || !m_pBuffer)
        return;
    UploadTexels(*pTexture, uint16_t(m_uWidth), uint16_t(m_uHeight), m_pBuffer.get());
}

void Canvas::CaptureBuffer()
{
    // Refreshes only when strokes or an undo have changed the picture since the last capture.
    if (!m_bStale || !m_pBuffer)
        return;
    if (m_bPainting) {
        // Drawing the picture now would wipe the pass's unsaved painting.
        hv::AutomationPrintf("Canvas: no read-back inside a paint pass");
        return;
    }
    // The read-back fills four bytes per texel, which ConvertReadTexels packs in place for 2-byte
    // formats.
    ReadFrameBuffer();
    ConvertReadTexels(m_ePixelFormat, m_pBuffer.get(), m_uWidth * m_uHeight);
    m_bStale = false;
}

uint32_t Canvas::EncodeColor(ePixelFormat format, hv::Vector3 const& c)
{
    switch (format) {
    case hv::PixelFormat::eRGBA8888: {
        uint8_t const bytes[4] = {uint8_t(Quantise(c.x, 255)), uint8_t(Quantise(c.y, 255)),
                                  uint8_t(Quantise(c.z, 255)), 255};
        uint32_t v = 0;
        std::memcpy(&v, bytes, 4);
        return v;
    }
    case hv::PixelFormat::eRGBA4444:
        // Example: (1.0, 0.5, 0) gives 15<<12 | 7<<8 | 0<<4 | 0xF = 0xF70F. Alpha is always full.
        return Quantise(c.x, 15) << 12 | Quantise(c.y, 15) << 8 | Quantise(c.z, 15) << 4 | 0xFu;
    case hv::PixelFormat::eRGB565:
        // Example: (1.0, 0.5, 0) gives 31<<11 | 31<<5 | 0 = 0xFBE0, with green spread over six
        // bits and 63 levels.
        return Quantise(c.x, 31) << 11 | Quantise(c.y, 63) << 5 | Quantise(c.z, 31);
    default:
        return 0;
    }
}

hv::Vector3 Canvas::DecodeTexel(ePixelFormat format, uint32_t t)
{
    switch (format) {
    case hv::PixelFormat::eRGBA8888: {
        uint8_t bytes[4];
        // Bytes are taken in memory order, the same order EncodeColor wrote them, so the channels
        // round-trip unchanged.
        std::memcpy(bytes, &t, 4);
        return hv::Vector3(Unquantise(bytes[0], 255), Unquantise(bytes[1], 255), Unquantise(bytes[2], 255));
    }
    case hv::PixelFormat::eRGBA4444:
        // Alpha is dropped; only the three colour channels come back.
        return hv::Vector3(Unquantise(t >> 12 & 0xF, 15), Unquantise(t >> 8 & 0xF, 15), Unquantise(t >> 4 & 0xF, 15));
    case hv::PixelFormat::eRGB565:
        return hv::Vector3(Unquantise(t >> 11 & 0x1F, 31), Unquantise(t >> 5 & 0x3F, 63), Unquantise(t & 0x1F, 31));
    default:
        return hv::Vector3();
    }
}

void Canvas::ConvertReadTexels(ePixelFormat format, uint8_t* pTexels, uint32_t count)
{
    // RGBA8888 read-backs already have the stored layout, and other formats are left as read.
    if (format != hv::PixelFormat::eRGBA4444 && format != hv::PixelFormat::eRGB565)
        return;
    // Texel i of the result takes bytes 2i and 2i + 1, at or before read texel i's four
    // bytes, which are taken first: front to back is safe.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t const* in = pTexels + size_t(i) * 4u;
        uint32_t const r = in[0], g = in[1], b = in[2], a = in[3];
        uint16_t v;
        // Example: bytes (255, 128, 0, 255) become 15<<12 | 7<<8 | 0<<4 | 15 = 0xF70F for
        // RGBA4444, since 128 x 15 / 255 truncates to 7.
        if (format == hv::PixelFormat::eRGBA4444)
            v = uint16_t((r * 15 / 255) << 12 | (g * 15 / 255) << 8 | (b * 15 / 255) << 4 | (a * 15 / 255));
        else
            v = uint16_t((r * 31 / 255) << 11 | (g * 63 / 255) << 5 | (b * 31 / 255));
        std::memcpy(pTexels + size_t(i) * 2u, &v, 2);
    }
}

uint32_t Canvas::VectorToColor(hv::Vector3 const& colour) const
{
    return EncodeColor(m_ePixelFormat, colour);
}

void Canvas::WriteTexel(uint32_t index, uint32_t value)
{
    // The index counts texels; the byte offset follows the format's texel size of 2 or 4 bytes.
    uint8_t* p = m_pBuffer.get() + size_t(index) * BytesPerTexel();
    if (BytesPerTexel() == 4) {
        std::memcpy(p, &value, 4);
    } else {
        uint16_t const v = uint16_t(value);
        std::memcpy(p, &v, 2);
    }
}

uint32_t Canvas::ReadTexel(uint32_t index) const
{
    uint8_t const* p = m_pBuffer.get() + size_t(index) * BytesPerTexel();
    if (BytesPerTexel() == 4) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

uint32_t Canvas::GetTexel(uint32_t x, uint32_t y) const
{
    // Outside the copy, or when there is no copy, the answer is 0 rather than a texel.
    if (!m_pBuffer || x >= m_uWidth || y >= m_uHeight)
        return 0;
    return ReadTexel(y * m_uWidth + x);
}

hv::Vector3 Canvas::GetBufferColor(uint16_t x, uint16_t y)
{
    // Refreshed first, so a colour read after strokes or Undo sees the picture as shown.
    CaptureBuffer();
    if (!m_pBuffer || x >= m_uWidth || y >= m_uHeight)
        return hv::Vector3();
    // Decoded through the format, so a colour read back can differ from the one painted by up to
    // one quantisation step.
    return DecodeTexel(m_ePixelFormat, ReadTexel(uint32_t(y) * m_uWidth + x));
}

hv::Vector3 Canvas::GetPixelColor(uint16_t x, uint16_t y)
{
    CaptureBuffer();
    return GetBufferColor(x, y);
}

void Canvas::Touch(hv::Rectangle const& r)
{
    // An empty dirty rectangle (left at or past right, or top at or past bottom) is replaced
    // rather than merged, so a zeroed rectangle does not stretch the union out to the origin.
    if (m_rPaintDirty.left >= m_rPaintDirty.right || m_rPaintDirty.top >= m_rPaintDirty.bottom) {
        m_rPaintDirty = r;
    } else {
        m_rPaintDirty.left = std::min(m_rPaintDirty.left, r.left);
        m_rPaintDirty.top = std::min(m_rPaintDirty.top, r.top);
        m_rPaintDirty.right = std::max(m_rPaintDirty.right, r.right);
        m_rPaintDirty.bottom = std::max(m_rPaintDirty.bottom, r.bottom);
    }
    // The render target counts rows down from the screen's top; the canvas counts them
    // up from the frame buffer's bottom row.
    Fixed const h = Fixed(int32_t(m_uScreenHeight));
    m_RenderTarget.Invalidate(hv::Rectangle(r.left, h - r.bottom, r.right, h - r.top));
    // What was painted there is not yet in the CPU copy.
    m_bStale = true;
}

void Canvas::SetDrawTexture(std::string const& name)
{
    hv::PathRegistry const* registry = hv::PathRegistry::sm_pInstance;
    std::string path;
    // Looks for name plus ".tex" in the registered texture folders. Without a registry or a match,
    // the current pattern is kept.
    if (registry == nullptr || !registry->FindFile(registry->m_vTexturePaths, name + ".tex", path)) {
        hv::AutomationPrintf("Canvas: no pattern %s.tex; the pattern stays", name.c_str());
        return;
    }
    // A file that fails to load also leaves the pattern as it was.
    if (!m_DrawTextureFile.Load(path))
        return;
    m_DrawTextureFile.UpdateTexture(m_DrawTexture);
}

// --- Fills ----------------------------------------------------------------

uint32_t Canvas::sm_uFirstFillQueueSize = 0;

uint32_t Canvas::FillQueueSize(uint32_t width, uint32_t height)
{
    // Example: 320 x 240 gives m = 120 and 320 + 1 + 120 x 121 = 14841. The result wraps at 65536,
    // and RunFill grows the ring on demand, so this is only a starting capacity.
    uint32_t const m = std::min(width, height) / 2;
    return (std::max(width, height) + 1 + m * (m + 1)) % 65536u;
}

void Canvas::FloodFill(hv::Vector2 const& start, hv::Vector3 const& target, hv::Vector3 const& replacement)
{
    m_uFillCount = 0;
    // The fill count is reset first, so after any early return it reads 0 for this call.
    if (target == replacement || !m_pBuffer)
        return;
    // The fill compares against the picture as it is now, not a copy from before the
    // last strokes.
    CaptureBuffer();
    // Coordinates are truncated to texels. A start outside the copy is reported and nothing is
    // filled.
    int32_t const x = start.x.ToInt(), y = start.y.ToInt();
    if (x < 0 || y < 0 || uint32_t(x) >= m_uWidth || uint32_t(y) >= m_uHeight) {
        hv::AutomationPrintf("Canvas: fill from (%d, %d) outside the canvas", int(x), int(y));
        return;
    }
    // Colours are compared after encoding. Two different vectors may pack to the same texel, e.g.
    // 0.50 and 0.51 at 4 bits both give 7, and then nothing is filled.
    uint32_t const oldValue = VectorToColor(target), newValue = VectorToColor(replacement);
    if (oldValue == newValue)
        return;
    // Only the CPU copy changes here; no surface is sent the result.
    RunFill(x, y, oldValue, newValue);
}

void Canvas::FloodFillSolid(hv::Vector3 const& point, hv::Vector3 const& colour)
{
    m_uFillCount = 0;
    if (!m_pBuffer)
        return;
    CaptureBuffer();
    int32_t const x = point.x.ToInt(), y = point.y.ToInt();
    if (x < 0 || y < 0 || uint32_t(x) >= m_uWidth || uint32_t(y) >= m_uHeight) {
        hv::AutomationPrintf("Canvas: fill from (%d, %d) outside the canvas", int(x), int(y));
        return;
    }
    // The colour to replace is the start texel's, so the fill covers the region that texel belongs
    // to.
    uint32_t const oldValue = ReadTexel(uint32_t(y) * m_uWidth + uint32_t(x));
    uint32_t const newValue = VectorToColor(colour);
    if (oldValue == newValue)
        return;
    RunFill(x, y, oldValue, newValue);
    // Only the current surface gets the filled picture; the undo surface keeps the picture from
    // before the fill.
    SendBuffer(m_pCurrentTexture);
}

void Canvas::FloodFillTexture(hv::Vector3 const&, hv::GLTexture const&) {}

void Canvas::RunFill(int32_t x, int32_t y, uint32_t oldValue, uint32_t newValue)
{
    // A preset first size takes precedence over the computed one, and the capacity is at least 2
    // either way.
    uint32_t capacity =
        std::max<uint32_t>(sm_uFirstFillQueueSize != 0 ? sm_uFirstFillQueueSize : FillQueueSize(m_uWidth, m_uHeight), 2u);
    std::vector<FillEntry> ring(capacity);
    uint32_t read = 0, count = 1;
    ring[0] = FillEntry{int16_t(x), int16_t(y)};
    // Each texel is recoloured as it is queued, so it no longer matches oldValue and cannot be
    // queued twice.
    WriteTexel(uint32_t(y) * m_uWidth + uint32_t(x), newValue);
    m_uFillCount = 1;
    m_uFillCapacity = capacity;
    int32_t const w = int32_t(m_uWidth), h = int32_t(m_uHeight);
    while (count > 0) {
        FillEntry const e = ring[read];
        // The ring wraps: read goes back to 0 after capacity - 1.
        read = read + 1 == capacity ? 0 : read + 1;
        --count;
        // Neighbours above, below, left and right only: the fill is four-way, so a diagonal gap
        // acts as a wall.
        int32_t const nx[4] = {e.x, e.x, e.x - 1, e.x + 1};
        int32_t const ny[4] = {e.y - 1, e.y + 1, e.y, e.y};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h)
                continue;
            uint32_t const index = uint32_t(ny[k]) * m_uWidth + uint32_t(nx[k]);
            if (ReadTexel(index) != oldValue)
                continue;
            if (count == capacity) {
                // Full: grow, keeping the entries not yet read in order.
                std::vector<FillEntry> bigger(size_t(capacity) * 2u);
                // Example: capacity 4 with read at 3 copies entries 3, 0, 1, 2 to slots 0 to 3 of
                // an 8-entry ring, and read restarts at 0.
                for (uint32_t i = 0; i < count; ++i)
                    bigger[i] = ring[(read + i) % capacity];
                ring.swap(bigger);
                read = 0;
                capacity *= 2u;
                m_uFillCapacity = capacity;
            }
            // The new entry goes just after the last unread one, modulo the capacity.
            ring[(read + count) % capacity] = FillEntry{int16_t(nx[k]), int16_t(ny[k])};
            ++count;
            WriteTexel(index, newValue);
            // m_uFillCount ends as the number of texels recoloured, the start texel included.
            ++m_uFillCount;
        }
    }
}

// --- Files ----------------------------------------------------------------

bool Canvas::IsSaved(std::string const& path)
{
    // Four bytes per texel whatever the format; an empty canvas never counts as saved.
    uint32_t const size = m_uWidth * m_uHeight * 4u;
    if (size == 0)
        return false;
    // A scratch buffer: the CPU copy must keep the picture being painted.
    std::vector<uint8_t> scratch(size);
    // The answer is only whether the backup file reads; what it read is thrown away.
    hv::BackupFile file(path, size, scratch.data());
    return file.Read();
}

void Canvas::Load(std::string const& path)
{
    if (!m_pBuffer)
        return;
    // Reads straight into the CPU copy, GetBufferBytes long.
    hv::BackupFile file(path, GetBufferBytes(), m_pBuffer.get());
    if (!file.Read()) {
        hv::AutomationPrintf("Canvas: no picture of %u x %u at %s", unsigned(m_uWidth), unsigned(m_uHeight),
                             path.c_str());
        return;
    }
    // Both surfaces get the loaded picture, so Undo cannot bring back the one from before loading.
    SendBuffer(m_pCurrentTexture);
    SendBuffer(m_pUndoTexture);
}

void Canvas::Save(std::string const& path)
{
    if (!m_pBuffer)
        return;
    // Captured first, so the file holds the picture as shown, strokes and Undo included.
    CaptureBuffer();
    hv::BackupFile file(path, GetBufferBytes(), m_pBuffer.get());
    if (!file.Write())
        hv::AutomationPrintf("Canvas: the picture could not be written to %s", path.c_str());
}

void Canvas::SaveThumbnail(std::string const& path)
{
    if (!m_pBuffer)
        return;
    CaptureBuffer();
    if (BytesPerTexel() == 2) {
        // tw x th samples: the texel at every kThumbnailStep-th column of every kThumbnailStep-th
        // row, with leftover columns and rows dropped.
        uint32_t const tw = m_uWidth / kThumbnailStep, th = m_uHeight / kThumbnailStep;
        std::vector<uint16_t> thumb(size_t(tw) * th);
        for (uint32_t j = 0; j < th; ++j)
            for (uint32_t i = 0; i < tw; ++i)
                thumb[size_t(j) * tw + i] = uint16_t(ReadTexel(j * kThumbnailStep * m_uWidth + i * kThumbnailStep));
        // Raw 2-byte texels with no header, in rows of tw.
        FILE* f = hv::FileSystem::FileOpen(path, "wb");
        if (f == nullptr) {
            hv::AutomationPrintf("Canvas: cannot write the thumbnail %s", path.c_str());
        } else {
            // An empty thumbnail leaves an empty file.
            if (!thumb.empty() && hv::FileSystem::FileWrite(thumb.data(), uint32_t(thumb.size() * 2u), 1, f) != 1)
                hv::AutomationPrintf("Canvas: the thumbnail %s was not written whole", path.c_str());
            hv::FileSystem::FileClose(f);
        }
    }
    // The current surface is sent the CPU copy again, whether or not a thumbnail was written.
    SendBuffer(m_pCurrentTexture);
}

void Canvas::LoadThumbnail(std::string const& path, hv::GLTexture& thumbnail)
{
    // Only 2-byte formats have thumbnails, matching SaveThumbnail.
    if (!m_pBuffer || BytesPerTexel() != 2)
        return;
    uint32_t const tw = m_uWidth / kThumbnailStep, th = m_uHeight / kThumbnailStep;
    // Zero-filled first, so a short file leaves the rest of the thumbnail at 0.
    std::vector<uint16_t> thumb(size_t(tw) * th, 0);
    FILE* f = hv::FileSystem::FileOpen(path, "rb");
    if (f == nullptr) {
        hv::AutomationPrintf("Canvas: no thumbnail %s", path.c_str());
        return;
    }
    if (!thumb.empty())
        hv::FileSystem::FileRead(thumb.data(), 1, uint32_t(thumb.size() * 2u), f);
    hv::FileSystem::FileClose(f);

    uint32_t const cw = std::min<uint32_t>(tw, kThumbnailTextureWidth);
    uint32_t const ch = std::min<uint32_t>(th, kThumbnailTextureHeight);
    if (cw != tw || ch != th) {
        hv::AutomationPrintf("Canvas: a %u x %u thumbnail is cut to the %u x %u texture", unsigned(tw), unsigned(th),
                             unsigned(kThumbnailTextureWidth), unsigned(kThumbnailTextureHeight));
        // Rows are packed down to width cw in place. memmove is used because rows overlap, and
        // working front to back is safe because row j's target j x cw never passes its source j x
        // tw.
        for (uint32_t j = 0; j < ch; ++j)
            std::memmove(&thumb[size_t(j) * cw], &thumb[size_t(j) * tw], size_t(cw) * 2u);
    }
    // The texture always has the fixed thumbnail size; only the cw x ch corner is uploaded.
    thumbnail.Update(kThumbnailTextureWidth, kThumbnailTextureHeight, m_ePixelFormat, nullptr);
    if (cw > 0 && ch > 0)
        UploadTexels(thumbnail, uint16_t(cw), uint16_t(ch), thumb.data());
}

} // namespace hvfw
