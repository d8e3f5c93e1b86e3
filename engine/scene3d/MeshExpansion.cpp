#include "engine/scene3d/MeshExpansion.h"

#include <algorithm>

#include "engine/platform/Debug_pf.h"

namespace hv {

uint32_t MeshPathCounts::sm_auCounts[static_cast<uint32_t>(MeshPath::Count)] = {};

void MeshDiagnostics::MissingArray(std::string const& function, ModelFile const& model, char const* array)
{
    // Batches are shared by material id across models, so one model's gap would
    // otherwise be said every frame.
    std::string const& name = model.GetName();
    if (std::find(m_vReported.begin(), m_vReported.end(), name) != m_vReported.end())
        return;
    m_vReported.push_back(name);
    AutomationPrintf("RenderFunction [%s]: %s has a submesh without a %s array here; such submeshes are not drawn",
                     function.c_str(), name.c_str(), array);
}

} // namespace hv
