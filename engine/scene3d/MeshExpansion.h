#ifndef HV_SCENE3D_MESHEXPANSION_H
#define HV_SCENE3D_MESHEXPANSION_H

// The one place where model submeshes become interleaved vertices: the vertex layouts,
// the 16.16 arithmetic of de-quantisation and blending, the frame sources that answer
// a corner's fields, and the triangle loop every model draw of the render functions
// runs. A source does its per-call work (array resolution, complements, the frame that
// gives normals) once in Resolve; the loop then makes no feature test, allocation or
// call per corner beyond the field copies.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/scene3d/MeshRenderData.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/ModelSubMesh.h"
#include "engine/scene3d/ModelTriangle.h"
#include "engine/scene3d/NormalTable.h"
#include "engine/scene3d/RenderFunction.h"
#include "engine/scene3d/TriangleStream.h"
#include "engine/scene3d/Vertex.h"

namespace hv {

class Matrix4;

// One interleaved vertex: position (3 x 16.16), then normal (3 x 16.16), texture
// coordinates (2 x 16.16) and colour (4 bytes), each only with its feature.
template <bool NORMALS, bool TEXTURE, bool COLORS>
struct VertexLayout
{
    static constexpr bool kNormals = NORMALS;
    static constexpr bool kTexture = TEXTURE;
    static constexpr bool kColours = COLORS;
    static constexpr uint32_t kMask = (NORMALS ? RenderFunction::eNormals : 0u) |
                                      (TEXTURE ? RenderFunction::eTexture : 0u) |
                                      (COLORS ? RenderFunction::eColours : 0u);
    static constexpr uint32_t kNormalAt = 12;
    static constexpr uint32_t kTexCoordAt = 12 + (NORMALS ? 12u : 0u);
    static constexpr uint32_t kColourAt = kTexCoordAt + (TEXTURE ? 8u : 0u);
    static constexpr uint32_t kStride = kColourAt + (COLORS ? 4u : 0u);
    static constexpr uint32_t kTriangleSize = 3 * kStride;
    // The tile attribute bits (bits & 7) drawn with this layout.
    static constexpr uint32_t kTileBits = (NORMALS ? 1u : 0u) | (TEXTURE ? 2u : 0u) | (COLORS ? 4u : 0u);

    static_assert(kStride == RenderFunction::GetStride(kMask), "the layout's stride is the renderer's");
};

// The 16.16 product: 64-bit, floored, cut to 32 bits.
constexpr int32_t MulFixed(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>((static_cast<int64_t>(a) * b) >> 16)));
}

constexpr int32_t AddWrap(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// 1.0 - x on raw words, wrapping.
constexpr int32_t Complement(int32_t x)
{
    return static_cast<int32_t>(0x10000u - static_cast<uint32_t>(x));
}

// offset + q x scale, exact (q is whole) and wrapping at 32 bits.
constexpr int32_t Dequantise(uint8_t q, int32_t scale, int32_t offset)
{
    return AddWrap(offset, MulFixed(static_cast<int32_t>(q) << 16, scale));
}

// A colour channel between x (weight t) and y (weight 1.0 - t), on raw weights: the
// floor of the blend, keeping its low 8 bits (nothing is clamped).
constexpr uint8_t BlendByte(uint8_t x, uint8_t y, int32_t t)
{
    uint32_t const u = 0x10000u - static_cast<uint32_t>(t);
    return static_cast<uint8_t>(((x * static_cast<uint32_t>(t) + y * u) >> 16) & 255u);
}

// The matrix bracket of a model draw: push and multiply by the instance's matrix, pop.
void PushObjectMatrix(Matrix4 const& objectToWorld);
void PopObjectMatrix();

// The expansions a model draw can run; each call that expands counts once under its
// own, so tests and tools can see which path the weights and frames chose.
enum class MeshPath : uint32_t { OneFrame, TwoFrames, TwoFramesColours, FourFrames, FourFramesColours, Count };

class MeshPathCounts
{
public:
    static void Add(MeshPath path) { ++sm_auCounts[static_cast<uint32_t>(path)]; }
    static uint32_t Get(MeshPath path) { return sm_auCounts[static_cast<uint32_t>(path)]; }
    static void Reset()
    {
        for (uint32_t& c : sm_auCounts)
            c = 0;
    }

private:
    static uint32_t sm_auCounts[static_cast<uint32_t>(MeshPath::Count)];
};

// Says once per model file that a function cannot draw some of its submeshes.
class MeshDiagnostics
{
public:
    void MissingArray(std::string const& function, ModelFile const& model, char const* array);

private:
    std::vector<std::string> m_vReported;
};

namespace mesh_detail {

inline void PutWord(uint8_t* out, int32_t word)
{
    std::memcpy(out, &word, 4);
}

// A frame's arrays for one draw; null arrays are left for the caller to refuse.
struct FrameArrays
{
    Vertex const* m_pVertices = nullptr;
    uint8_t const* m_pTexCoords = nullptr;
    uint8_t const* m_pColours = nullptr;
    int32_t m_aiScale[3] = {0, 0, 0};
    int32_t m_aiOffset[3] = {0, 0, 0};

    void Take(ModelFile const& model, MeshRenderData const& frame, bool texCoords, bool colours)
    {
        m_pVertices = model.FixupPointer<Vertex>(frame.m_uVertices);
        m_pTexCoords = texCoords ? model.FixupPointer<uint8_t>(frame.m_uTexCoords) : nullptr;
        m_pColours = colours ? model.FixupPointer<uint8_t>(frame.m_uColours) : nullptr;
        for (int axis = 0; axis < 3; ++axis) {
            m_aiScale[axis] = frame.m_afScale[axis].GetRaw();
            m_aiOffset[axis] = frame.m_afOffset[axis].GetRaw();
        }
    }

    void Position(uint16_t v, int32_t out[3]) const
    {
        Vertex const& q = m_pVertices[v];
        out[0] = Dequantise(q.x, m_aiScale[0], m_aiOffset[0]);
        out[1] = Dequantise(q.y, m_aiScale[1], m_aiOffset[1]);
        out[2] = Dequantise(q.z, m_aiScale[2], m_aiOffset[2]);
    }
};

inline void PutNormal(uint8_t* out, Vertex const* vertices, uint16_t v)
{
    Vector3 const& n = NormalFromIndex(vertices[v].m_uNormal);
    PutWord(out, n.x.GetRaw());
    PutWord(out + 4, n.y.GetRaw());
    PutWord(out + 8, n.z.GetRaw());
}

} // namespace mesh_detail

// One key frame as it stands.
class OneFrame
{
public:
    static constexpr MeshPath kPath = MeshPath::OneFrame;

    explicit OneFrame(MeshRenderData const* frame) : m_pFrame(frame) {}

    // The arrays the layout needs; false, naming the first missing one, when one is null.
    template <class Layout>
    bool Resolve(ModelFile const& model, char const*& missing)
    {
        m_a.Take(model, *m_pFrame, Layout::kTexture, Layout::kColours);
        return Check<Layout>(m_a, missing);
    }

    void Position(uint16_t v, uint8_t* out) const
    {
        int32_t p[3];
        m_a.Position(v, p);
        std::memcpy(out, p, 12);
    }
    void Normal(uint16_t v, uint8_t* out) const { mesh_detail::PutNormal(out, m_a.m_pVertices, v); }
    void TexCoord(uint16_t s, uint8_t* out) const { std::memcpy(out, m_a.m_pTexCoords + 8u * s, 8); }
    void Colour(uint16_t v, uint8_t* out) const { std::memcpy(out, m_a.m_pColours + 4u * v, 4); }

    template <class Layout>
    static bool Check(mesh_detail::FrameArrays const& f, char const*& missing)
    {
        if (f.m_pVertices == nullptr)
            missing = "vertex";
        else if (Layout::kTexture && f.m_pTexCoords == nullptr)
            missing = "texture-coordinate";
        else if (Layout::kColours && f.m_pColours == nullptr)
            missing = "colour";
        else
            return true;
        return false;
    }

private:
    MeshRenderData const* m_pFrame;
    mesh_detail::FrameArrays m_a;
};

// Two key frames: positions blended (t on a, 1.0 - t on b), normals from the nearer
// frame (a from t = 0.5 on), texture coordinates from a, colours copied from a or
// blended per channel.
template <bool BLEND_COLOURS>
class TwoFrames
{
public:
    static constexpr MeshPath kPath = BLEND_COLOURS ? MeshPath::TwoFramesColours : MeshPath::TwoFrames;

    TwoFrames(MeshRenderData const* a, MeshRenderData const* b, Fixed t)
        : m_pA(a), m_pB(b), m_iT(t.GetRaw()), m_iU(Complement(t.GetRaw())), m_pNormals(nullptr)
    {
    }

    template <class Layout>
    bool Resolve(ModelFile const& model, char const*& missing)
    {
        m_a.Take(model, *m_pA, Layout::kTexture, Layout::kColours);
        m_b.Take(model, *m_pB, false, Layout::kColours && BLEND_COLOURS);
        if (!OneFrame::Check<Layout>(m_a, missing))
            return false;
        if (m_b.m_pVertices == nullptr) {
            missing = "vertex";
            return false;
        }
        if (Layout::kColours && BLEND_COLOURS && m_b.m_pColours == nullptr) {
            missing = "colour";
            return false;
        }
        m_pNormals = m_iT >= 0x8000 ? m_a.m_pVertices : m_b.m_pVertices;
        return true;
    }

    void Position(uint16_t v, uint8_t* out) const
    {
        int32_t pa[3], pb[3], p[3];
        m_a.Position(v, pa);
        m_b.Position(v, pb);
        for (int axis = 0; axis < 3; ++axis)
            p[axis] = AddWrap(MulFixed(pb[axis], m_iU), MulFixed(pa[axis], m_iT));
        std::memcpy(out, p, 12);
    }
    void Normal(uint16_t v, uint8_t* out) const { mesh_detail::PutNormal(out, m_pNormals, v); }
    void TexCoord(uint16_t s, uint8_t* out) const { std::memcpy(out, m_a.m_pTexCoords + 8u * s, 8); }
    void Colour(uint16_t v, uint8_t* out) const
    {
        if constexpr (BLEND_COLOURS) {
            uint8_t const* x = m_a.m_pColours + 4u * v;
            uint8_t const* y = m_b.m_pColours + 4u * v;
            for (int c = 0; c < 4; ++c)
                out[c] = BlendByte(x[c], y[c], m_iT);
        } else {
            std::memcpy(out, m_a.m_pColours + 4u * v, 4);
        }
    }

private:
    MeshRenderData const* m_pA;
    MeshRenderData const* m_pB;
    int32_t m_iT;
    int32_t m_iU;
    Vertex const* m_pNormals;
    mesh_detail::FrameArrays m_a;
    mesh_detail::FrameArrays m_b;
};

// Two poses of two key frames each: pose 0 is a and b (t1 on a), pose 1 is c and d (t2
// on c), w on pose 0. Positions are one weighted sum over the four frames, each frame
// weight a floored product of the weights as passed (so they may add up to a raw unit
// or two short of 1.0); normals come from the nearest frame, chosen by pose and then by
// frame with 0.5 going to the first of each pair; texture coordinates from a; colours
// copied from c (all four share one array) or blended pose by pose, each pose's colour
// a whole byte before the poses are blended. All four frames must be present.
template <bool BLEND_COLOURS>
class FourFrames
{
public:
    static constexpr MeshPath kPath = BLEND_COLOURS ? MeshPath::FourFramesColours : MeshPath::FourFrames;

    FourFrames(MeshRenderData const* a, MeshRenderData const* b, Fixed t1, MeshRenderData const* c,
               MeshRenderData const* d, Fixed t2, Fixed w)
        : m_apFrames{a, b, c, d}
        , m_iT1(t1.GetRaw())
        , m_iT2(t2.GetRaw())
        , m_iW(w.GetRaw())
        , m_aiWeight{MulFixed(t1.GetRaw(), w.GetRaw()), MulFixed(Complement(t1.GetRaw()), w.GetRaw()),
                     MulFixed(t2.GetRaw(), Complement(w.GetRaw())),
                     MulFixed(Complement(t2.GetRaw()), Complement(w.GetRaw()))}
        , m_pNormals(nullptr)
    {
    }

    template <class Layout>
    bool Resolve(ModelFile const& model, char const*& missing)
    {
        for (int k = 0; k < 4; ++k) {
            // Frame a gives texture coordinates; c the copied colours; all four blended ones.
            bool const colours = Layout::kColours && (BLEND_COLOURS || k == 2);
            m_f[k].Take(model, *m_apFrames[k], Layout::kTexture && k == 0, colours);
            if (m_f[k].m_pVertices == nullptr) {
                missing = "vertex";
                return false;
            }
            if (colours && m_f[k].m_pColours == nullptr) {
                missing = "colour";
                return false;
            }
        }
        if (Layout::kTexture && m_f[0].m_pTexCoords == nullptr) {
            missing = "texture-coordinate";
            return false;
        }
        int const nearest = m_iW >= 0x8000 ? (m_iT1 >= 0x8000 ? 0 : 1) : (m_iT2 >= 0x8000 ? 2 : 3);
        m_pNormals = m_f[nearest].m_pVertices;
        return true;
    }

    // The frame weights of a, b, c and d.
    int32_t Weight(int k) const { return m_aiWeight[k]; }

    void Position(uint16_t v, uint8_t* out) const
    {
        int32_t p[4][3], sum[3];
        for (int k = 0; k < 4; ++k)
            m_f[k].Position(v, p[k]);
        for (int axis = 0; axis < 3; ++axis)
            sum[axis] = AddWrap(AddWrap(MulFixed(p[0][axis], m_aiWeight[0]), MulFixed(p[1][axis], m_aiWeight[1])),
                                AddWrap(MulFixed(p[2][axis], m_aiWeight[2]), MulFixed(p[3][axis], m_aiWeight[3])));
        std::memcpy(out, sum, 12);
    }
    void Normal(uint16_t v, uint8_t* out) const { mesh_detail::PutNormal(out, m_pNormals, v); }
    void TexCoord(uint16_t s, uint8_t* out) const { std::memcpy(out, m_f[0].m_pTexCoords + 8u * s, 8); }
    void Colour(uint16_t v, uint8_t* out) const
    {
        if constexpr (BLEND_COLOURS) {
            uint8_t const* x[4];
            for (int k = 0; k < 4; ++k)
                x[k] = m_f[k].m_pColours + 4u * v;
            for (int c = 0; c < 4; ++c)
                out[c] = BlendByte(BlendByte(x[0][c], x[1][c], m_iT1), BlendByte(x[2][c], x[3][c], m_iT2), m_iW);
        } else {
            std::memcpy(out, m_f[2].m_pColours + 4u * v, 4);
        }
    }

private:
    MeshRenderData const* m_apFrames[4];
    int32_t m_iT1;
    int32_t m_iT2;
    int32_t m_iW;
    int32_t m_aiWeight[4];
    Vertex const* m_pNormals;
    mesh_detail::FrameArrays m_f[4];
};

// Expands every triangle of the submesh from the source into the stream and draws it
// under the instance's matrix. A stream that holds no triangle draws nothing; a
// submesh whose arrays do not all resolve is skipped whole, with one word per model.
template <class Layout, class Source>
void ExpandSubMesh(TriangleStream& stream, MeshDiagnostics& diagnostics, std::string const& function,
                   ModelInstance const* instance, ModelSubMesh const* subMesh, Source& source)
{
    if (stream.GetBuffer() == nullptr || stream.GetTrianglesPerBuffer() == 0 || instance == nullptr ||
        subMesh == nullptr || instance->GetModel() == nullptr)
        return;
    ModelFile const& model = *instance->GetModel();
    ModelTriangle const* triangles = model.FixupPointer<ModelTriangle>(subMesh->m_uTriangles);
    char const* missing = "triangle";
    if ((triangles == nullptr && subMesh->m_uTriangleCount != 0) ||
        !source.template Resolve<Layout>(model, missing)) {
        diagnostics.MissingArray(function, model, missing);
        return;
    }
    MeshPathCounts::Add(Source::kPath);
    PushObjectMatrix(instance->GetObjectToWorldMatrix());
    for (uint32_t i = 0; i < subMesh->m_uTriangleCount; ++i) {
        uint8_t* out = stream.NextTriangle();
        ModelTriangle const& triangle = triangles[i];
        for (int k = 0; k < 3; ++k) {
            uint16_t const v = triangle.m_auVertex[k];
            source.Position(v, out);
            if constexpr (Layout::kNormals)
                source.Normal(v, out + Layout::kNormalAt);
            if constexpr (Layout::kTexture)
                source.TexCoord(triangle.m_auTexCoord[k], out + Layout::kTexCoordAt);
            if constexpr (Layout::kColours)
                source.Colour(v, out + Layout::kColourAt);
            out += Layout::kStride;
        }
    }
    stream.Flush();
    PopObjectMatrix();
}

} // namespace hv

#endif
