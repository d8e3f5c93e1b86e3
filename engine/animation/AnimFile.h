#ifndef HV_ANIMATION_ANIMFILE_H
#define HV_ANIMATION_ANIMFILE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/CallbackSeries.h"
#include "engine/animation/PointSeries.h"
#include "engine/animation/RectSeries.h"
#include "engine/animation/TADTexFormat.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"

namespace hv {

// The ".anim" control file of a tile animation: a 36-byte header, the layer records,
// the sequence records, then per sequence its frame entries and its point, rect and
// marker series. The image is kept whole; records are decoded once at load and the
// series are read from the image in place.
class AnimFile : public NoCopy
{
public:
    static constexpr uint32_t HEADER_SIZE = 36;
    static constexpr uint32_t LAYER_ENTRY_SIZE = 8;
    static constexpr uint32_t SEQUENCE_ENTRY_SIZE = 16;
    static constexpr uint32_t FRAME_ENTRY_SIZE = 12;
    // "No point" and "no rectangle" in a series entry, compared as 16-bit patterns.
    static constexpr uint16_t NIL_POINT_ENTRY = 0x8000;
    static constexpr uint16_t NIL_RECT_ENTRY = 0x8000;
    // Series names the engine reserves.
    static constexpr uint32_t CURRENT_SEQUENCE = 0xB88B88E1u;
    static constexpr uint32_t DEFAULT_BOUNDS_RECT = 0x8150602Fu;

    enum StorageMode : uint8_t
    {
        eStoragePerFrame = 0,   // each frame a chunk with a texture of its own
        eStorageOneTexture = 2, // one texture holds every frame's tiles
    };

    struct Header
    {
        uint32_t m_uUnpackedTexSize;     // one texture, compressed codes
        uint32_t m_uMaxStoredFrameSize;  // per frame
        uint32_t m_uMaxUnpackedFrameSize; // per frame
        uint32_t m_uSequenceCount;
        uint32_t m_uTexelOffset;         // one texture: texels in the unpacked ".tex"
        uint16_t m_uLayerCount;
        uint16_t m_uTextureWidth;
        uint16_t m_uTextureHeight;
        uint8_t m_uTileWidth;
        uint8_t m_uTileHeight;
        uint8_t m_uTexFormat;            // a TADTexFormat code
        uint8_t m_uStorageMode;
    };

    struct LayerEntry
    {
        uint32_t m_uNameHash;
        Fixed m_rDefaultDepth;
    };

    struct SequenceEntry
    {
        uint32_t m_uNameHash;
        uint16_t m_uFrameCount;
        uint8_t m_uLayerBlocks; // layer blocks in each frame
        uint8_t m_uPointSeries;
        uint8_t m_uRectSeries;
        uint8_t m_uMarkerSeries;
    };

    struct FrameEntry
    {
        uint32_t m_uOffset;     // of the frame's data in the ".tex"
        uint32_t m_uStoredSize; // per frame: the chunk as stored
        uint16_t m_uWidth;      // per frame: the frame's own texture
        uint16_t m_uHeight;
    };

    // What the control file says of one sequence.
    struct Sequence
    {
        SequenceEntry m_Entry;
        std::vector<FrameEntry> m_Frames;
        std::vector<PointSeries> m_Points;
        std::vector<RectSeries> m_Rects;
        std::vector<CallbackSeries> m_Markers;
    };

    AnimFile();
    ~AnimFile() override;

    // Takes the image and checks every count, size and code in it. A file that fails a
    // check is refused with a diagnostic naming the field, and the object stays empty.
    bool Load(std::unique_ptr<uint8_t[]> image, uint32_t size, std::string const& path);
    // Back to empty: no layers, no sequences, a zero header.
    void Clear();

    bool IsLoaded() const { return m_pImage != nullptr; }
    Header const& GetHeader() const { return m_Header; }
    TADTexFormatInfo const& GetFormat() const { return m_Format; }
    std::vector<LayerEntry> const& GetLayers() const { return m_Layers; }
    // Every layer of that name gets the default depth; animations made afterwards use it.
    void SetLayerDepth(uint32_t nameHash, Fixed depth)
    {
        for (LayerEntry& l : m_Layers)
            if (l.m_uNameHash == nameHash)
                l.m_rDefaultDepth = depth;
    }
    std::vector<Sequence> const& GetSequences() const { return m_Sequences; }

private:
    bool ParseHeader(uint32_t size, std::string const& path);
    bool ParseSequences(uint32_t size, std::string const& path);

    std::unique_ptr<uint8_t[]> m_pImage;
    Header m_Header;
    TADTexFormatInfo m_Format;
    std::vector<LayerEntry> m_Layers;
    std::vector<Sequence> m_Sequences;
};

} // namespace hv

#endif
