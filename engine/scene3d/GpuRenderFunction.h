#ifndef HV_SCENE3D_GPURENDERFUNCTION_H
#define HV_SCENE3D_GPURENDERFUNCTION_H

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene3d/MeshExpansion.h"
#include "engine/scene3d/RenderFunction.h"
#include "engine/scene3d/TriangleStream.h"

namespace hv {

class MaterialInstance;

// The fixed-function render functions: one class per combination of the five
// features, each a thin shell over the shared expansion loop. NORMALS, TEXTURE and
// COLORS choose the vertex layout and so every draw; BLEND and DECAL only change the
// GL state of Begin and End. The 32 classes are instantiated once, beside their
// factories (the registry's defaults).
template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
class GpuRenderFunction : public RenderFunction
{
public:
    using Layout = VertexLayout<NORMALS, TEXTURE, COLORS>;
    static constexpr uint32_t kMask = Layout::kMask | (BLEND ? eBlend : 0u) | (DECAL ? eDecal : 0u);

    GpuRenderFunction()
        : m_pMaterialInstance(nullptr)
        , m_uBufferSize(0)
        , m_uStride(Layout::kStride)
        , m_uTriangleSize(Layout::kTriangleSize)
        , m_sDescription(Describe())
        , m_bToldNoMaterial(false)
    {
    }

    void Begin(MaterialInstance* batch, uint8_t* buffer, uint32_t bufferSize) override;
    void End() override;

    void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* a) override
    {
        if (a == nullptr)
            return;
        OneFrame source(a);
        ExpandSubMesh<Layout>(m_stream, m_diagnostics, m_sDescription, instance, subMesh, source);
    }

    void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* a,
              MeshRenderData const* b, Fixed t) override
    {
        // Exact ends go to the single frame; a missing frame leaves the other alone.
        if (t.GetRaw() == 0x10000)
            return Draw(instance, subMesh, a);
        if (t.GetRaw() == 0)
            return Draw(instance, subMesh, b);
        if (b == nullptr)
            return Draw(instance, subMesh, a);
        if (a == nullptr)
            return Draw(instance, subMesh, b);
        if constexpr (COLORS) {
            // Stored references: equal content under two references is still blended.
            if (a->m_uColours != b->m_uColours)
                return Draw_Interpolation_Vertices_Colors(instance, subMesh, a, b, t);
        }
        Draw_Interpolation_Vertices(instance, subMesh, a, b, t);
    }

    void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* a,
              MeshRenderData const* b, Fixed t1, MeshRenderData const* c, MeshRenderData const* d, Fixed t2,
              Fixed w) override
    {
        // A pose with a single frame present is that frame alone (its weight made exact,
        // so the choices below never read the missing one).
        if (b == nullptr) {
            b = a;
            t1 = Fixed::FromRaw(0x10000);
        } else if (a == nullptr) {
            a = b;
            t1 = Fixed::FromRaw(0);
        }
        if (d == nullptr) {
            d = c;
            t2 = Fixed::FromRaw(0x10000);
        } else if (c == nullptr) {
            c = d;
            t2 = Fixed::FromRaw(0);
        }
        // The exact ends hand one pose to the two-frame draw and never read the other;
        // a pose with no frame present drops out the same way.
        if (w.GetRaw() == 0 || a == nullptr)
            return Draw(instance, subMesh, c, d, t2);
        if (w.GetRaw() == 0x10000 || c == nullptr)
            return Draw(instance, subMesh, a, b, t1);
        if constexpr (COLORS) {
            // Stored references, as in the two-frame draw.
            if (a->m_uColours != b->m_uColours || c->m_uColours != d->m_uColours || a->m_uColours != c->m_uColours)
                return Draw_Interpolation_Vertices_Colors(instance, subMesh, a, b, t1, c, d, t2, w);
        }
        Draw_Interpolation_Vertices(instance, subMesh, a, b, t1, c, d, t2, w);
    }

    void Draw(WorldTileInstance const* tile, TileSubMesh const* subMesh, uint8_t const* vertices) override;

    std::string GetDescription() const override { return m_sDescription; }

    virtual uint32_t GetMask() const { return kMask; }

    // The feature names in parameter order, each with a trailing blank.
    static std::string Describe()
    {
        std::string text;
        if (NORMALS)
            text += "USE_NORMALS ";
        if (TEXTURE)
            text += "USE_TEXTURE ";
        if (BLEND)
            text += "USE_BLEND ";
        if (COLORS)
            text += "USE_COLORS ";
        if (DECAL)
            text += "USE_DECAL ";
        return text;
    }

    // Positions blended between a (weight t) and b, colours copied from a.
    void Draw_Interpolation_Vertices(ModelInstance const* instance, ModelSubMesh const* subMesh,
                                     MeshRenderData const* a, MeshRenderData const* b, Fixed t)
    {
        TwoFrames<false> source(a, b, t);
        ExpandSubMesh<Layout>(m_stream, m_diagnostics, m_sDescription, instance, subMesh, source);
    }

    // The same with colours blended per channel; only the coloured classes have it.
    template <bool C = COLORS, typename std::enable_if<C, int>::type = 0>
    void Draw_Interpolation_Vertices_Colors(ModelInstance const* instance, ModelSubMesh const* subMesh,
                                            MeshRenderData const* a, MeshRenderData const* b, Fixed t)
    {
        TwoFrames<true> source(a, b, t);
        ExpandSubMesh<Layout>(m_stream, m_diagnostics, m_sDescription, instance, subMesh, source);
    }

    // Positions blended over two poses of two frames each, colours copied from c.
    void Draw_Interpolation_Vertices(ModelInstance const* instance, ModelSubMesh const* subMesh,
                                     MeshRenderData const* a, MeshRenderData const* b, Fixed t1,
                                     MeshRenderData const* c, MeshRenderData const* d, Fixed t2, Fixed w)
    {
        FourFrames<false> source(a, b, t1, c, d, t2, w);
        ExpandSubMesh<Layout>(m_stream, m_diagnostics, m_sDescription, instance, subMesh, source);
    }

    // The same with colours blended pose by pose.
    template <bool C = COLORS, typename std::enable_if<C, int>::type = 0>
    void Draw_Interpolation_Vertices_Colors(ModelInstance const* instance, ModelSubMesh const* subMesh,
                                            MeshRenderData const* a, MeshRenderData const* b, Fixed t1,
                                            MeshRenderData const* c, MeshRenderData const* d, Fixed t2, Fixed w)
    {
        FourFrames<true> source(a, b, t1, c, d, t2, w);
        ExpandSubMesh<Layout>(m_stream, m_diagnostics, m_sDescription, instance, subMesh, source);
    }

    MaterialInstance* GetMaterialInstance() const { return m_pMaterialInstance; }
    uint8_t* GetBuffer() const { return m_stream.GetBuffer(); }
    uint8_t* GetWritePos() const { return m_stream.GetWritePos(); }
    uint32_t GetBufferSize() const { return m_uBufferSize; }
    uint32_t GetTrianglesPerBuffer() const { return m_stream.GetTrianglesPerBuffer(); }
    uint32_t GetTrianglesInBuffer() const { return m_stream.GetPending(); }
    uint32_t GetStride() const { return m_uStride; }
    uint32_t GetTriangleSize() const { return m_uTriangleSize; }

private:
    // The client arrays at base in this class's layout.
    void PointArrays(uint8_t const* base) const;

    MaterialInstance* m_pMaterialInstance;
    uint32_t m_uBufferSize;
    uint32_t m_uStride;
    uint32_t m_uTriangleSize;
    TriangleStream m_stream;
    MeshDiagnostics m_diagnostics;
    std::string const m_sDescription;
    bool m_bToldNoMaterial;
};

// The function of a feature mask (TEXTURE 1, BLEND 2, DECAL 4, NORMALS 8, COLORS 16).
template <uint32_t MASK>
using GpuRenderFunctionOfMask =
    GpuRenderFunction<(MASK & RenderFunction::eNormals) != 0, (MASK & RenderFunction::eTexture) != 0,
                      (MASK & RenderFunction::eBlend) != 0, (MASK & RenderFunction::eColours) != 0,
                      (MASK & RenderFunction::eDecal) != 0>;

// The registry's factory for a mask; made beside the 32 instantiations.
template <uint32_t MASK>
std::unique_ptr<RenderFunction> MakeGpuRenderFunction(uint32_t mask, uint32_t stride, uint32_t triangleSize);

// The 32 classes are made once, in the platform part; users only refer to them.
#define HV_GPU_RENDER_FUNCTION_EXTERN(MASK)                                                                          \
    extern template class GpuRenderFunction<(MASK & 8) != 0, (MASK & 1) != 0, (MASK & 2) != 0, (MASK & 16) != 0,     \
                                            (MASK & 4) != 0>;
HV_GPU_RENDER_FUNCTION_EXTERN(0)
HV_GPU_RENDER_FUNCTION_EXTERN(1)
HV_GPU_RENDER_FUNCTION_EXTERN(2)
HV_GPU_RENDER_FUNCTION_EXTERN(3)
HV_GPU_RENDER_FUNCTION_EXTERN(4)
HV_GPU_RENDER_FUNCTION_EXTERN(5)
HV_GPU_RENDER_FUNCTION_EXTERN(6)
HV_GPU_RENDER_FUNCTION_EXTERN(7)
HV_GPU_RENDER_FUNCTION_EXTERN(8)
HV_GPU_RENDER_FUNCTION_EXTERN(9)
HV_GPU_RENDER_FUNCTION_EXTERN(10)
HV_GPU_RENDER_FUNCTION_EXTERN(11)
HV_GPU_RENDER_FUNCTION_EXTERN(12)
HV_GPU_RENDER_FUNCTION_EXTERN(13)
HV_GPU_RENDER_FUNCTION_EXTERN(14)
HV_GPU_RENDER_FUNCTION_EXTERN(15)
HV_GPU_RENDER_FUNCTION_EXTERN(16)
HV_GPU_RENDER_FUNCTION_EXTERN(17)
HV_GPU_RENDER_FUNCTION_EXTERN(18)
HV_GPU_RENDER_FUNCTION_EXTERN(19)
HV_GPU_RENDER_FUNCTION_EXTERN(20)
HV_GPU_RENDER_FUNCTION_EXTERN(21)
HV_GPU_RENDER_FUNCTION_EXTERN(22)
HV_GPU_RENDER_FUNCTION_EXTERN(23)
HV_GPU_RENDER_FUNCTION_EXTERN(24)
HV_GPU_RENDER_FUNCTION_EXTERN(25)
HV_GPU_RENDER_FUNCTION_EXTERN(26)
HV_GPU_RENDER_FUNCTION_EXTERN(27)
HV_GPU_RENDER_FUNCTION_EXTERN(28)
HV_GPU_RENDER_FUNCTION_EXTERN(29)
HV_GPU_RENDER_FUNCTION_EXTERN(30)
HV_GPU_RENDER_FUNCTION_EXTERN(31)
#undef HV_GPU_RENDER_FUNCTION_EXTERN

} // namespace hv

#endif
