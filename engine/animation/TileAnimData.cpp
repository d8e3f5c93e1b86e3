/*
 * Holds one tile animation's data: the control file, the texel file and, for one-texture
 * animations that do not share a texture, the GPU texture. The constructor loads in that order,
 * and a texel file that cannot be found or loaded clears the control file, so every later query
 * sees an animation with no sequences. Queries by index answer null or 0 when out of range;
 * lookups by name hash scan in order and return the first match. GetNewFrameHolder chooses the
 * frame type from the storage mode and the streamed-memory flag.
 */
#include "engine/animation/TileAnimData.h"

#include "engine/animation/CartAnimFrame.h"
#include "engine/animation/StreamedMemoryAnimFrame.h"
#include "engine/animation/TileAnimation.h"
#include "engine/animation/VRAMAnimFrame.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/SCOPEDHVFILE.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

Fixed QuarterTexel(uint16_t size)
{
    // A quarter texel in texture coordinates: width 64 gives 0.25 / 64 = 1/256, and size 0 gives 0
    // instead of dividing by zero.
    return size == 0 ? Fixed(0) : Fixed(0.25) / Fixed(size);
}

} // namespace

TileAnimData::TileAnimData(char const* name, bool streamedMemory, bool sharedTexture)
    : m_sName(name != nullptr ? name : "")
    , m_bSharedTexture(sharedTexture)
    , m_bStreamedMemory(streamedMemory)
    , m_Texture(TextureFormat::eRGBA)
    , m_uMaxMarkerCount(0)
{
    // Order matters: the texel file is checked against the loaded control file, and the upload
    // reads the texel file's texels.
    LoadAnimFile();
    LoadTexFile();
    // A shared texture is neither allocated nor uploaded here, though the destructor's FreeVRAM
    // still runs.
    if (!m_bSharedTexture) {
        AllocVRAM();
        LoadVRAM();
    }
    // The largest marker-series count over all sequences; 0 when nothing is loaded.
    for (SequenceData const& s : m_AnimFile.GetSequences())
        if (s.m_Entry.m_uMarkerSeries > m_uMaxMarkerCount)
            m_uMaxMarkerCount = s.m_Entry.m_uMarkerSeries;
}

TileAnimData::~TileAnimData()
{
    FreeVRAM();
}

bool TileAnimData::FindFile(char const* reader, char const* extension, std::string& path) const
{
    // The name plus the extension, e.g. name + ".anim", searched in the animation data paths.
    std::string const file = m_sName + extension;
    PathRegistry const* registry = PathRegistry::sm_pInstance;
    // Without a registry instance the search fails with the same diagnostic.
    if (registry != nullptr && registry->FindDataFile(registry->m_vAnimDataPaths, file, path))
        return true;
    FileDiagnostic(reader, file, "not found in the animation folders");
    return false;
}

void TileAnimData::LoadAnimFile()
{
    AutomationPrintf("Load animation: %s\n", m_sName.c_str());
    std::string path;
    if (FindFile("AnimFile", ".anim", path)) {
        uint32_t size = 0;
        std::unique_ptr<uint8_t[]> image(static_cast<uint8_t*>(Loader::LoadFile(path, &size)));
        // A null image or a refused Load leaves the control file unloaded; the steps below still
        // run on whatever header it then reports.
        if (image != nullptr)
            m_AnimFile.Load(std::move(image), size, path);
    }
    // The texture format follows the control file's texel code, so this must come after the load.
    m_Texture.Initialize(GetFormat().m_eTextureFormat);
    m_rQuarterTexelU = QuarterTexel(GetHeader().m_uTextureWidth);
    m_rQuarterTexelV = QuarterTexel(GetHeader().m_uTextureHeight);
}

void TileAnimData::LoadTexFile()
{
    AutomationPrintf("Load texture: %s\n", m_sName.c_str());
    // Without a control file there is nothing to check the texel file against.
    if (!m_AnimFile.IsLoaded())
        return;
    std::string path;
    if (!FindFile("TexFile", ".tex", path) || !m_TexFile.Load(path, m_AnimFile, m_bStreamedMemory)) {
        // Without its texels the control file describes nothing that can be shown.
        m_AnimFile.Clear();
        // The quarter-texel values taken from the control file are dropped with it.
        m_rQuarterTexelU = Fixed(0);
        m_rQuarterTexelV = Fixed(0);
    }
}

std::unique_ptr<TileAnimation> TileAnimData::CreateCellAnimation()
{
    // Each call makes a separate animation over this data.
    return std::unique_ptr<TileAnimation>(new TileAnimation(this));
}

std::unique_ptr<PhysicsAnimation> TileAnimData::CreatePhysicsAnimation()
{
    // Physics animations are the same cell animation, handed out through its base type.
    return CreateCellAnimation();
}

std::unique_ptr<TileAnimFrame> TileAnimData::GetNewFrameHolder()
{
    // Unloaded data and one-texture animations get the texture-backed frame; per-frame animations
    // get the in-memory frame under the streamed flag, else the one that reads the open file.
    if (!IsLoaded() || GetHeader().m_uStorageMode == AnimFile::eStorageOneTexture)
        return std::unique_ptr<TileAnimFrame>(new VRAMAnimFrame(*this));
    if (m_bStreamedMemory)
        return std::unique_ptr<TileAnimFrame>(new StreamedMemoryAnimFrame(*this));
    return std::unique_ptr<TileAnimFrame>(new CartAnimFrame(*this));
}

void TileAnimData::AllocVRAM()
{
    AnimFile::Header const& h = GetHeader();
    // Allocates only for a loaded one-texture animation with both sides nonzero; LoadVRAM uses the
    // same test, so upload never happens without allocation.
    if (IsLoaded() && h.m_uStorageMode == AnimFile::eStorageOneTexture && h.m_uTextureWidth != 0 &&
        h.m_uTextureHeight != 0)
        m_Texture.Allocate();
}

void TileAnimData::LoadVRAM()
{
    AnimFile::Header const& h = GetHeader();
    if (IsLoaded() && h.m_uStorageMode == AnimFile::eStorageOneTexture && h.m_uTextureWidth != 0 &&
        h.m_uTextureHeight != 0)
        m_Texture.Update(h.m_uTextureWidth, h.m_uTextureHeight, GetFormat().m_ePixelFormat, m_TexFile.GetTexels());
}

void TileAnimData::FreeVRAM()
{
    m_Texture.Free();
}

uint32_t TileAnimData::GetNumSequences() const
{
    return static_cast<uint32_t>(m_AnimFile.GetSequences().size());
}

TileAnimData::SequenceData const* TileAnimData::GetSequenceData(uint32_t sequence) const
{
    // Out-of-range indices give null, so the accessors built on this answer null or 0 for a bad
    // sequence.
    return sequence < GetNumSequences() ? &m_AnimFile.GetSequences()[sequence] : nullptr;
}

AnimFile::SequenceEntry const* TileAnimData::GetSequenceEntry(uint32_t sequence) const
{
    SequenceData const* s = GetSequenceData(sequence);
    return s != nullptr ? &s->m_Entry : nullptr;
}

bool TileAnimData::HasSequence(uint32_t nameHash) const
{
    for (SequenceData const& s : m_AnimFile.GetSequences())
        if (s.m_Entry.m_uNameHash == nameHash)
            return true;
    return false;
}

uint16_t TileAnimData::GetSequenceIndexByName(uint32_t nameHash) const
{
    std::vector<SequenceData> const& sequences = m_AnimFile.GetSequences();
    // Frame and sequence numbers are 16-bit words on the device.
    for (uint32_t i = 0; i < sequences.size() && i <= 0xFFFFu; ++i)
        if (sequences[i].m_Entry.m_uNameHash == nameHash)
            return static_cast<uint16_t>(i);
    // A missing name is reported and answered with 0, the same value a match at index 0 gives.
    AutomationPrintf("Couldn't find sequence index by name: %u", nameHash);
    return 0;
}

uint16_t TileAnimData::GetSequenceFrameCount(uint16_t sequence) const
{
    SequenceData const* s = GetSequenceData(sequence);
    return s != nullptr ? s->m_Entry.m_uFrameCount : 0;
}

AnimFile::FrameEntry const* TileAnimData::GetFrameEntry(uint16_t sequence, uint16_t frame) const
{
    SequenceData const* s = GetSequenceData(sequence);
    // Both the sequence and the frame index are range-checked before the entry is handed out.
    return s != nullptr && frame < s->m_Frames.size() ? &s->m_Frames[frame] : nullptr;
}

uint8_t const* TileAnimData::GetFrameLayer(uint16_t sequence, uint16_t frame) const
{
    AnimFile::FrameEntry const* e = GetFrameEntry(sequence, frame);
    // Layer blocks are only addressed in memory for one-texture animations; per-frame ones give
    // null here.
    if (e == nullptr || GetHeader().m_uStorageMode != AnimFile::eStorageOneTexture || m_TexFile.GetImage() == nullptr)
        return nullptr;
    // Checked against the image when the file was loaded.
    return m_TexFile.GetImage() + e->m_uOffset;
}

AnimFile::LayerEntry const* TileAnimData::GetLayerEntry(uint16_t layer) const
{
    return layer < GetNumLayers() ? &m_AnimFile.GetLayers()[layer] : nullptr;
}

AnimFile::LayerEntry const* TileAnimData::GetLayerEntry(uint32_t nameHash) const
{
    for (AnimFile::LayerEntry const& l : m_AnimFile.GetLayers())
        if (l.m_uNameHash == nameHash)
            return &l;
    return nullptr;
}

namespace {

// Linear scan returning the first series whose name hash matches, or null.
template <typename Series>
Series const* FindSeries(std::vector<Series> const& list, uint32_t nameHash)
{
    for (Series const& s : list)
        if (s.GetNameHash() == nameHash)
            return &s;
    return nullptr;
}

} // namespace

PointSeries const* TileAnimData::GetPointSeries(uint16_t sequence, uint32_t nameHash) const
{
    SequenceData const* s = GetSequenceData(sequence);
    return s != nullptr ? FindSeries(s->m_Points, nameHash) : nullptr;
}

RectSeries const* TileAnimData::GetRectSeries(uint16_t sequence, uint32_t nameHash) const
{
    SequenceData const* s = GetSequenceData(sequence);
    return s != nullptr ? FindSeries(s->m_Rects, nameHash) : nullptr;
}

CallbackSeries const* TileAnimData::GetCallbackSeries(uint16_t sequence, uint16_t series) const
{
    SequenceData const* s = GetSequenceData(sequence);
    // Markers are found by position, unlike points and rects, which are found by name hash.
    return s != nullptr && series < s->m_Markers.size() ? &s->m_Markers[series] : nullptr;
}

uint32_t TileAnimData::GetCallbackName(uint16_t sequence, uint16_t series) const
{
    CallbackSeries const* c = GetCallbackSeries(sequence, series);
    // An absent series gives 0.
    return c != nullptr ? c->GetMarkerType() : 0;
}

uint32_t TileAnimData::GetCallbackValue(uint16_t sequence, uint16_t series, uint16_t frame) const
{
    CallbackSeries const* c = GetCallbackSeries(sequence, series);
    return c != nullptr ? c->GetValue(frame) : 0;
}

uint32_t TileAnimData::PixelsToTexSize(uint32_t texels, TADTexFormat code)
{
    // Byte layouts and unknown codes have a table size of 0, so they report 0; 100 texels of 5551
    // report 200 bytes.
    return texels * TADTexFormatInfo::Get(code).m_uTexSizeBytes;
}

// Each debug printer here does nothing.
void DebugPrintControlFile(TileAnimData const*) {}
void DebugPrintTexFile(TileAnimData const*) {}
void DebugPrintFrame(TileAnimData const*, uint16_t, uint16_t) {}
void DebugPrintTexFileFrame(TileAnimData const*, uint16_t, uint16_t) {}
void DebugPrintPointSeries(PointSeries const*) {}
void DebugPrintRectSeries(RectSeries const*) {}
void DebugPrintCallbackSeries(CallbackSeries const*) {}

} // namespace hv
