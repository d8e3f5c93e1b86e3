#ifndef HV_SCENE3D_MODELBINDING_H
#define HV_SCENE3D_MODELBINDING_H

#include <cstdint>

namespace hv {

class ModelInstance;
struct ModelSubMesh;

// One submesh of one model instance, bound to the batch of its material.
struct ModelBinding
{
    ModelSubMesh const* m_pSubMesh;
    ModelInstance* m_pInstance;
    uint32_t m_uMesh;
    bool m_bInUse;
};

} // namespace hv

#endif
