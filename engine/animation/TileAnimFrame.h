#ifndef HV_ANIMATION_TILEANIMFRAME_H
#define HV_ANIMATION_TILEANIMFRAME_H

#include <cstdint>

#include "engine/animation/AnimFile.h"
#include "engine/animation/TexFile.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"

namespace hv {

class GLTexture;
class TileAnimData;

// Makes one frame of a tile animation available for drawing and hit tests: its layer
// blocks, the texture their coordinates refer to, and cursors over blocks and tiles.
// One per playing animation; it holds at most one frame and reloads only on a change.
class TileAnimFrame : public NoCopy
{
public:
    static constexpr uint32_t NO_CURSOR = 0xFFFFFFFFu;

    explicit TileAnimFrame(TileAnimData& data);
    ~TileAnimFrame() override;

    // True when the frame is ready, with the cursors on its first block and tile. A frame
    // that cannot be read leaves the frame held before as it was (or the holder empty).
    virtual bool LoadFrame(uint16_t sequence, uint16_t frame) = 0;
    virtual void UploadTextures() = 0;
    // The texture the tiles' coordinates refer to.
    virtual GLTexture* GetTexture() = 0;
    // Called while the animation is off screen: per-frame holders give their texture back.
    virtual void UnloadOffscreenResources();
    // The texture extent of one tile less a quarter texel.
    virtual Fixed GetTileUSize() const { return m_rTileUSize; }
    virtual Fixed GetTileVSize() const { return m_rTileVSize; }

    bool IsLoaded() const { return m_pFrameEntry != nullptr; }
    // Of the loaded frame; null while none is.
    AnimFile::SequenceEntry const* GetSequenceEntry() const { return m_pSequenceEntry; }
    AnimFile::FrameEntry const* GetFrameEntry() const { return m_pFrameEntry; }

    // Cursors. After ResetCursors they stand on the first block and its first tile, or,
    // when the frame has no blocks, on nothing (both indices NO_CURSOR).
    void ResetCursors();
    bool HasLayer() const { return m_uLayerIndex != NO_CURSOR; }
    uint32_t GetLayerIndex() const { return m_uLayerIndex; }
    uint32_t GetTileIndex() const { return m_uTileIndex; }
    // The block under the cursor; only while HasLayer().
    TexFile::FrameLayer GetLayer() const { return TexFile::FrameLayer(m_pLayer); }
    // To the next block's first tile; false, with the cursors on nothing, after the last.
    bool NextLayer();
    // To the next tile of the block; false after its last tile (the cursor stays).
    bool NextTile();

protected:
    // frameData holds the frame's layer blocks, already measured by the caller.
    void SetFrame(AnimFile::SequenceEntry const* pSequence, AnimFile::FrameEntry const* pFrame,
                  uint8_t const* pFrameData);
    // Back to holding nothing: the next LoadFrame reads again.
    void Forget();
    void SetTileSizes(uint32_t textureWidth, uint32_t textureHeight);

    TileAnimData& m_Data;

private:
    uint8_t const* m_pFrameData;
    uint8_t const* m_pLayer;
    AnimFile::SequenceEntry const* m_pSequenceEntry;
    AnimFile::FrameEntry const* m_pFrameEntry;
    uint32_t m_uLayerIndex;
    uint32_t m_uTileIndex; // 32 bits: a block may hold more than 65,535 tiles
    Fixed m_rTileUSize;
    Fixed m_rTileVSize;
};

} // namespace hv

#endif
