#ifndef HV_ANIMATION_TILEANIMDATA_H
#define HV_ANIMATION_TILEANIMDATA_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/AnimFile.h"
#include "engine/animation/TADTexFormat.h"
#include "engine/animation/TexFile.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/display/GLTexture.h"
#include "engine/physics/PhysicsAnimData.h"

namespace hv {

class TileAnimFrame;
class TileAnimation;

// One tile animation as loaded from its ".anim" and ".tex" files, shared by every
// playing instance. A missing or refused file leaves an empty animation: no layers,
// no sequences, and frame holders that never load a frame.
class TileAnimData : public NoCopy, public PhysicsAnimData
{
public:
    typedef AnimFile::Sequence SequenceData;

    // name has no extension; both files are found in the animation-data folders.
    // streamedMemory keeps a per-frame ".tex" in memory instead of open; sharedTexture
    // makes per-frame holders draw into the data's texture, and leaves a one-texture
    // animation's texture to the owner's AllocVRAM and LoadVRAM.
    TileAnimData(char const* name, bool streamedMemory, bool sharedTexture);
    ~TileAnimData() override;

    // A new playing instance of this data, owned by the caller; the data must outlive it.
    virtual std::unique_ptr<TileAnimation> CreateCellAnimation();
    // The same, for a character or collision rig of the physics layer.
    std::unique_ptr<PhysicsAnimation> CreatePhysicsAnimation() override;
    // A new frame holder of the kind the storage needs, owned by the caller.
    std::unique_ptr<TileAnimFrame> GetNewFrameHolder();

    // The one texture of one-texture storage (nothing when its size is 0).
    void AllocVRAM();
    void LoadVRAM();
    void FreeVRAM();
    bool IsVRAMReady() const { return true; }

    // False for an empty animation.
    bool IsLoaded() const { return m_AnimFile.IsLoaded(); }
    std::string const& GetName() const { return m_sName; }
    bool IsStreamedMemory() const { return m_bStreamedMemory; }
    bool IsSharedTexture() const { return m_bSharedTexture; }
    AnimFile::Header const& GetHeader() const { return m_AnimFile.GetHeader(); }
    TADTexFormatInfo const& GetFormat() const { return m_AnimFile.GetFormat(); }
    TexFile const& GetTexFile() const { return m_TexFile; }
    GLTexture& GetTexture() { return m_Texture; }
    // A quarter texel of the header's texture size; 0 for a size of 0.
    Fixed GetQuarterTexelU() const { return m_rQuarterTexelU; }
    Fixed GetQuarterTexelV() const { return m_rQuarterTexelV; }
    // The most marker series any sequence has.
    uint16_t GetMaxMarkerCount() const { return m_uMaxMarkerCount; }

    // Lookups. Indices past the end give null or 0 rather than reading past the tables.
    uint32_t GetNumSequences() const;
    AnimFile::SequenceEntry const* GetSequenceEntry(uint32_t sequence) const;
    bool HasSequence(uint32_t nameHash) const;
    // The first sequence of that name; 0, with a diagnostic, when there is none.
    uint16_t GetSequenceIndexByName(uint32_t nameHash) const;
    SequenceData const* GetSequenceData(uint32_t sequence) const;
    uint16_t GetSequenceFrameCount(uint16_t sequence) const;
    AnimFile::FrameEntry const* GetFrameEntry(uint16_t sequence, uint16_t frame) const;
    // One texture: the frame's first layer block in the ".tex" image; otherwise null.
    uint8_t const* GetFrameLayer(uint16_t sequence, uint16_t frame) const;
    AnimFile::LayerEntry const* GetLayerEntry(uint16_t layer) const;
    AnimFile::LayerEntry const* GetLayerEntry(uint32_t nameHash) const;
    uint32_t GetNumLayers() const { return static_cast<uint32_t>(m_AnimFile.GetLayers().size()); }
    // Shared by every user of the data: animations made afterwards draw the layer there.
    void SetLayerDepth(uint32_t nameHash, Fixed depth) { m_AnimFile.SetLayerDepth(nameHash, depth); }
    PointSeries const* GetPointSeries(uint16_t sequence, uint32_t nameHash) const;
    RectSeries const* GetRectSeries(uint16_t sequence, uint32_t nameHash) const;
    CallbackSeries const* GetCallbackSeries(uint16_t sequence, uint16_t series) const;
    uint32_t GetCallbackName(uint16_t sequence, uint16_t series) const;
    uint32_t GetCallbackValue(uint16_t sequence, uint16_t series, uint16_t frame) const;

    // texels x the bytes per texel of the engine's size table for the code.
    static uint32_t PixelsToTexSize(uint32_t texels, TADTexFormat code);

private:
    void LoadAnimFile();
    void LoadTexFile();
    // Searches the animation-data folders; a diagnostic and false when the file is not there.
    bool FindFile(char const* reader, char const* extension, std::string& path) const;

    std::string m_sName;
    bool m_bSharedTexture;
    bool m_bStreamedMemory;
    AnimFile m_AnimFile;
    TexFile m_TexFile;
    GLTexture m_Texture;
    Fixed m_rQuarterTexelU;
    Fixed m_rQuarterTexelV;
    uint16_t m_uMaxMarkerCount;
};

// Hooks for dumping an animation's files while debugging; they print nothing.
void DebugPrintControlFile(TileAnimData const* pData);
void DebugPrintTexFile(TileAnimData const* pData);
void DebugPrintFrame(TileAnimData const* pData, uint16_t sequence, uint16_t frame);
void DebugPrintTexFileFrame(TileAnimData const* pData, uint16_t sequence, uint16_t frame);
void DebugPrintPointSeries(PointSeries const* pSeries);
void DebugPrintRectSeries(RectSeries const* pSeries);
void DebugPrintCallbackSeries(CallbackSeries const* pSeries);

} // namespace hv

#endif
