#ifndef HV_SCENE3D_FILEFRAME_H
#define HV_SCENE3D_FILEFRAME_H

#include <cstdint>

namespace hv {

// One slot of a model's key-frame cache: which data block it holds and who uses it.
// A released block stays cached until its slot is taken for another.
struct FileFrame
{
    uint32_t m_uOffset; // file offset of the block held; 0 = never used
    uint32_t m_uSize;
    uint8_t* m_pData;   // the slot's fixed place in the cache buffer
    uint32_t m_uRefCount;
};

} // namespace hv

#endif
