#ifndef HV_ANIMATION_TEXFILE_H
#define HV_ANIMATION_TEXFILE_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/SCOPEDHVFILE.h"

namespace hv {

class AnimFile;

// The ".tex" texel file of a tile animation: the layer blocks of every frame and the
// texels. One-texture animations keep it unpacked in memory; per-frame animations keep
// the file open, or under the streamed-memory flag its stored image in memory, and
// their frames read chunks from it.
class TexFile : public NoCopy
{
public:
    // A view of one layer block of a frame: u32 layer name, u32 tile count n, n tile
    // corners {i16 x, i16 y}, then n texture coordinates {16.16 u, 16.16 v}. Only made
    // on blocks that MeasureLayers has found inside their buffer.
    class FrameLayer
    {
    public:
        static constexpr uint32_t HEADER_SIZE = 8;
        static constexpr uint32_t TILE_SIZE = 12;

        explicit FrameLayer(uint8_t const* pBlock) : m_pBlock(pBlock) {}

        uint32_t GetLayerHash() const;
        uint32_t GetTileCount() const;
        int16_t GetTileX(uint32_t tile) const;
        int16_t GetTileY(uint32_t tile) const;
        Fixed GetTileU(uint32_t tile) const;
        Fixed GetTileV(uint32_t tile) const;
        // Bytes of this block; the next one starts right after.
        uint64_t GetSize() const { return HEADER_SIZE + uint64_t(GetTileCount()) * TILE_SIZE; }
        uint8_t const* GetBytes() const { return m_pBlock; }

    private:
        uint8_t const* m_pBlock;
    };

    TexFile();
    ~TexFile() override;

    // Reads path the way the control file's storage mode asks and checks every frame's
    // data against it. A refusal leaves the object empty after a diagnostic naming the field.
    bool Load(std::string const& path, AnimFile const& anim, bool streamedMemory);
    void Clear();

    // True when blocks layer blocks starting at offset lie inside size bytes; end is then
    // the offset just past the last one and tiles their total tile count.
    static bool MeasureLayers(uint8_t const* pData, uint32_t size, uint32_t offset, uint32_t blocks,
                              uint32_t& end, uint64_t& tiles);
    // Texels follow the layer blocks at the next multiple of 16 bytes.
    static uint64_t TexelStart(uint64_t layersEnd) { return (layersEnd + 15u) & ~uint64_t(15u); }
    // The most a zlib stream of this many bytes can unpack to, and never more than an
    // animation may take of the device's memory.
    static uint64_t UnpackBound(uint32_t packed);

    // The image in memory (unpacked one-texture data, or the stored per-frame file), or null.
    uint8_t const* GetImage() const { return m_pImage.get(); }
    uint32_t GetImageSize() const { return m_uImageSize; }
    // One texture: the texels, at the control file's texel offset.
    uint8_t const* GetTexels() const;
    // Per frame from the file: reads size bytes at offset; false on a short read.
    bool ReadChunk(uint32_t offset, uint32_t size, uint8_t* pDest) const;
    bool HasOpenFile() const { return m_pFile != nullptr; }

private:
    bool LoadOneTexture(std::string const& path, AnimFile const& anim);
    bool LoadPerFrame(std::string const& path, AnimFile const& anim, bool streamedMemory);
    bool LoadImage(std::string const& path);

    std::unique_ptr<SCOPEDHVFILE> m_pFile; // per frame, read while playing
    std::unique_ptr<uint8_t[]> m_pImage;
    uint32_t m_uImageSize;
    uint32_t m_uTexelOffset;
};

} // namespace hv

#endif
