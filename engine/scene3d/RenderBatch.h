#ifndef HV_SCENE3D_RENDERBATCH_H
#define HV_SCENE3D_RENDERBATCH_H

#include <vector>

#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/ModelBinding.h"
#include "engine/scene3d/TileBinding.h"

namespace hv {

class RenderFunction;

// Everything the model renderer draws with one material id: the material state, the
// render function its first material chose, and the submeshes bound to it.
class RenderBatch : public MaterialInstance
{
public:
    RenderBatch() : m_pRenderFunction(nullptr), m_bInUse(true) {}

    RenderFunction* m_pRenderFunction; // owned by the renderer; null: the batch draws nothing
    std::vector<ModelBinding> m_SkyBindings;
    std::vector<ModelBinding> m_ModelBindings;
    std::vector<TileBinding> m_TileBindings;
    bool m_bInUse; // something of it is drawn this frame
};

// Draw order: by priority (decal before plain, opaque before blended, no depth
// writes last), then by texture name, then by material id.
bool SortByPriority(RenderBatch const* a, RenderBatch const* b);

} // namespace hv

#endif
