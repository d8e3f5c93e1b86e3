/*
 * Sorts render batches into draw order; after priority, batches sharing a texture name come
 * together, then material id decides.
 */
#include "engine/scene3d/RenderBatch.h"

#include <cstring>

#include "engine/scene3d/Material.h"

namespace hv {

bool SortByPriority(RenderBatch const* a, RenderBatch const* b)
{
    uint32_t const pa = a->GetPriority();
    uint32_t const pb = b->GetPriority();
    if (pa != pb)
        return pa < pb;
    Material const* ma = a->GetCurrentMaterial();
    Material const* mb = b->GetCurrentMaterial();
    // A batch without a current material goes before one with a material.
    if (ma == nullptr || mb == nullptr)
        return ma == nullptr && mb != nullptr;
    int const byName = std::strcmp(ma->m_acTexture, mb->m_acTexture);
    if (byName != 0)
        return byName < 0;
    return ma->m_uId < mb->m_uId;
}

} // namespace hv
