#ifndef HV_SCENE3D_MODELFILEHEADER_H
#define HV_SCENE3D_MODELFILEHEADER_H

#include <cstddef>
#include <cstdint>

namespace hv {

// The first 84 bytes of a model file (".mmd"). Offsets count from the file's first
// byte; 0 means none. Words the engine does not read are kept as they stand.
struct ModelFileHeader
{
    uint32_t m_auUnused0[3];
    uint32_t m_uMaterialCount;
    uint32_t m_uMaterials;       // offset: material count x Material
    uint32_t m_uUnused20;
    uint32_t m_uMeshCount;
    uint32_t m_uMeshes;          // offset: mesh count x ModelMesh
    uint32_t m_uSequenceCount;
    uint32_t m_uSequences;       // offset: sequence count x Sequence
    uint32_t m_uKeyFrameCount;
    uint32_t m_uKeyFrames;       // offset: key-frame count x KeyFrame
    uint32_t m_uLargestKeyFrame; // bytes of the largest key-frame data block
    uint32_t m_auUnused52[4];
    uint32_t m_uStaticSize;      // bytes of tables and records after the header
    uint32_t m_uUnused72;
    uint32_t m_uUnused76;
    uint32_t m_uKeyFrameData;    // offset: where the key-frame data blocks start
};

static_assert(sizeof(ModelFileHeader) == 84, "the file's header");
static_assert(offsetof(ModelFileHeader, m_uStaticSize) == 68, "the file's header");
static_assert(offsetof(ModelFileHeader, m_uKeyFrameData) == 80, "the file's header");

} // namespace hv

#endif
