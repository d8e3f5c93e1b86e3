/*
 * Keeps one factory per feature mask in a static table, filled at compile time with the
 * fixed-function template instantiated for each mask. It builds a mask's function with the vertex
 * stride and triangle size that the mask implies.
 */
#include "engine/scene3d/RenderFunctionRegistry.h"

#include <utility>

#include "engine/scene3d/GpuRenderFunction.h"

namespace hv {

namespace {

using FactoryTable = std::array<RenderFunctionRegistry::Factory, RenderFunction::eMaskCount>;

template <uint32_t... MASKS>
constexpr FactoryTable MakeDefaultFactories(std::integer_sequence<uint32_t, MASKS...>)
{
    // The pack expands to one MakeGpuRenderFunction instantiation per mask from 0 to 31, so each
    // entry's template argument equals its index.
    return FactoryTable{{&MakeGpuRenderFunction<MASKS>...}};
}

// A constant table: renderers made during static initialisation get it too.
constexpr FactoryTable kDefaultFactories =
    MakeDefaultFactories(std::make_integer_sequence<uint32_t, RenderFunction::eMaskCount>());

} // namespace

std::array<RenderFunctionRegistry::Factory, RenderFunction::eMaskCount> RenderFunctionRegistry::sm_aFactories = kDefaultFactories;

void RenderFunctionRegistry::RestoreDefaults()
{
    sm_aFactories = kDefaultFactories;
}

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
    // Three vertices per triangle: mask 9 (texture and normals) has stride 12 + 12 + 8 = 32 and 96
    // bytes a triangle.
    return factory(mask, stride, 3u * stride);
}

} // namespace hv
