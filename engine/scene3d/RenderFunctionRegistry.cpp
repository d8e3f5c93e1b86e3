#include "engine/scene3d/RenderFunctionRegistry.h"

namespace hv {

RenderFunctionRegistry::Factory RenderFunctionRegistry::sm_aFactories[RenderFunction::eMaskCount] = {};

void RenderFunctionRegistry::Register(uint32_t mask, Factory factory)
{
    if (mask < RenderFunction::eMaskCount)
        sm_aFactories[mask] = factory;
}

void RenderFunctionRegistry::RegisterAll(Factory factory)
{
    for (uint32_t mask = 0; mask < RenderFunction::eMaskCount; ++mask)
        sm_aFactories[mask] = factory;
}

RenderFunctionRegistry::Factory RenderFunctionRegistry::GetFactory(uint32_t mask)
{
    return mask < RenderFunction::eMaskCount ? sm_aFactories[mask] : nullptr;
}

std::unique_ptr<RenderFunction> RenderFunctionRegistry::Create(uint32_t mask)
{
    Factory factory = GetFactory(mask);
    if (factory == nullptr)
        return nullptr;
    uint32_t const stride = RenderFunction::GetStride(mask);
    return factory(mask, stride, 3u * stride);
}

} // namespace hv
