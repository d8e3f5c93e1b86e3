#ifndef HV_SCENE3D_RENDERFUNCTIONREGISTRY_H
#define HV_SCENE3D_RENDERFUNCTIONREGISTRY_H

#include <array>
#include <cstdint>
#include <memory>

#include "engine/scene3d/RenderFunction.h"

namespace hv {

// Who makes the render function of each feature mask. The model renderer asks for
// all 32 when it is made. Every mask starts with its fixed-function class
// (hv::GpuRenderFunction); a mask whose factory was removed gets no function, and its
// batches draw nothing. Registration holds for renderers made afterwards.
class RenderFunctionRegistry
{
public:
    // Makes the function of a mask with its vertex stride and bytes per triangle.
    typedef std::unique_ptr<RenderFunction> (*Factory)(uint32_t mask, uint32_t stride, uint32_t triangleSize);

    // Null removes the mask's factory; masks of 32 and above are ignored.
    static void Register(uint32_t mask, Factory factory);
    static void RegisterAll(Factory factory);
    static Factory GetFactory(uint32_t mask);
    // The mask's function, or null when none is registered.
    static std::unique_ptr<RenderFunction> Create(uint32_t mask);
    // Every mask back to its fixed-function class.
    static void RestoreDefaults();

private:
    static std::array<Factory, RenderFunction::eMaskCount> sm_aFactories;
};

} // namespace hv

#endif
