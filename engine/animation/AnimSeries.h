#ifndef HV_ANIMATION_ANIMSERIES_H
#define HV_ANIMATION_ANIMSERIES_H

#include <cstdint>

namespace hv {

// One named per-frame series of a sequence, read in place from the control image:
// a u32 name, then one fixed-size entry per frame. The loader has checked that every
// entry lies inside the image.
class AnimSeries
{
public:
    AnimSeries(uint8_t const* pData, uint16_t frames, uint32_t entrySize)
        : m_pData(pData), m_uFrames(frames), m_uEntrySize(entrySize)
    {
    }

    uint32_t GetNameHash() const;
    uint16_t GetFrameCount() const { return m_uFrames; }
    // Bytes taken in the control file by a series of this entry size.
    static uint64_t StoredSize(uint32_t frames, uint32_t entrySize) { return 4u + uint64_t(frames) * entrySize; }

protected:
    // The frame's entry, or null past the last frame.
    uint8_t const* EntryBytes(uint32_t frame) const
    {
        return frame < m_uFrames ? m_pData + 4u + frame * m_uEntrySize : nullptr;
    }

private:
    uint8_t const* m_pData;
    uint16_t m_uFrames;
    uint32_t m_uEntrySize;
};

} // namespace hv

#endif
