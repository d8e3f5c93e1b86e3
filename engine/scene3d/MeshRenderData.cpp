/*
 * Builds the matrix that maps a mesh's quantised vertex values to object space from its per-frame
 * offset and scale.
 */
#include "engine/scene3d/MeshRenderData.h"

namespace hv {

Matrix4 CreateCompressedToObject(MeshRenderData const* data)
{
    Matrix4 translation;
    translation.CreateTranslation(Vector3(data->m_afOffset[0], data->m_afOffset[1], data->m_afOffset[2]));
    Matrix4 scale;
    scale.CreateScale(Vector3(data->m_afScale[0], data->m_afScale[1], data->m_afScale[2]));
    return translation * scale;
}

} // namespace hv
