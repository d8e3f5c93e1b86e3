// The two-frame draw of hv::GpuRenderFunction: the exact ends handed to the single
// frame, positions blended on raw weights, normals from the nearer frame, colours
// copied or blended per channel, texture coordinates from frame a, and missing frames.
#include <GLES/gl.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene3d/MeshExpansion.h"
#include "engine/scene3d/NormalTable.h"
#include "tests/engine/scene3d/MeshDrawFixture.h"

namespace {

using namespace meshdraw;
using hv::Fixed;
using hv::RenderFunction;

// BlendByte weighs its first byte by t and its second by one minus t, then floors: 255 at 0.5 is
// 127.5, which drops to 127 whichever side the 255 is on.
static_assert(hv::BlendByte(255, 0, 0x8000) == 127 && hv::BlendByte(0, 255, 0x8000) == 127, "half dropped");
// Dequantise gives byte times scale plus offset: 255 * 1.0 - 128.0 = 127.0 exactly.
static_assert(hv::Dequantise(255, 0x10000, -128 * 0x10000) == 127 * 0x10000, "exact de-quantisation");

// Frame of one vertex at (p, p, p) raw with normal n, colour c and texture coordinate tc.
content::ModelFrameMeshDesc PointFrame(int32_t p, uint8_t n, std::array<uint8_t, 4> c, int32_t tc = 0)
{
    // All three offsets are p and the vertex sits at byte 0, so the drawn position is p on each
    // axis; the second texture coordinate is the negated first, so the two words can be told
    // apart.
    content::ModelFrameMeshDesc f;
    f.offset[0] = f.offset[1] = f.offset[2] = p;
    f.vertices = {{{0, 0, 0, n}}};
    f.colours = {c};
    f.texCoords = {{{tc, -tc}}};
    return f;
}

// Each helper makes a fresh instance and render function for the mask, clears the run log and
// draws inside one batch, so every call sees only its own runs.
class MeshBlendTest : public MeshDrawTest
{
protected:
    // The first corner's bytes of one two-frame draw by the mask.
    std::vector<uint8_t> Corner(uint32_t mask, content::ModelFrameMeshDesc const& a,
                                content::ModelFrameMeshDesc const& b, int32_t t)
    {
        // One sub-mesh with frames a and b, drawn at weight t.
        hv::ModelFile* model = Load(OneSubMesh({{{0, 0, 0}, {0, 0, 0}}}, {a, b}, mask));
        return Corner(mask, model, t);
    }
    std::vector<uint8_t> Corner(uint32_t mask, hv::ModelFile* model, int32_t t)
    {
        hv::ModelInstance* instance = Instance(model);
        std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(mask);
        log.runs.clear();
        Batch(*fn, nullptr, [&](RenderFunction& r) {
            r.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0), FrameOf(*model, 1), Fixed::FromRaw(t));
        });
        // A draw that emits nothing, for example when a needed colour array is missing, gives an
        // empty result instead of a short read.
        if (log.runs.empty())
            return {};
        std::vector<uint8_t> const& b = log.runs[0].bytes;
        // Only the first vertex is kept: one stride of bytes, whose size depends on the attributes
        // the mask selects.
        return std::vector<uint8_t>(b.begin(), b.begin() + RenderFunction::GetStride(mask));
    }
    std::vector<uint8_t> Single(uint32_t mask, hv::ModelFile* model, uint32_t key)
    {
        hv::ModelInstance* instance = Instance(model);
        std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(mask);
        log.runs.clear();
        // One frame drawn alone by key, the reference that the two-frame draws are compared
        // against.
        Batch(*fn, nullptr, [&](RenderFunction& r) { r.Draw(instance, SubMeshOf(*model), FrameOf(*model, key)); });
        return log.Bytes();
    }
    std::vector<uint8_t> Pair(uint32_t mask, hv::ModelFile* model, int32_t t)
    {
        hv::ModelInstance* instance = Instance(model);
        std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(mask);
        log.runs.clear();
        Batch(*fn, nullptr, [&](RenderFunction& r) {
            r.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0), FrameOf(*model, 1), Fixed::FromRaw(t));
        });
        return log.Bytes();
    }
};

// All four masks have bit 16 set, the bit that the uncoloured material clears below.
constexpr uint32_t kColouredMasks[] = {16, 17, 24, 25};

TEST_F(MeshBlendTest, PositionsBlendOnRawWeightsWithoutClamping)
{
    // t weighs frame a and 0x10000 - t weighs frame b, each product floored on its own: 2.0 * 0.25
    // + 6.0 * 0.75 = 5.0, while raw 1 at 0.5 floors to 0 + 0 and raw -1 to -1 + -1. A t outside 0
    // to 1.0 extrapolates, and the largest row only comes back exact if the products do not
    // overflow 32 bits.
    struct Row {
        int32_t a, b, t, want;
    } const rows[] = {
        {0x20000, 0x60000, 0x4000, 0x50000},    // 2.0 and 6.0 at 0.25
        {1, 1, 0x8000, 0},                      // self-blends lose a raw unit
        {-1, -1, 0x8000, -2},
        {3, 3, 0x8000, 2},
        {0x10000, 0x30000, 0x20000, -0x10000},  // t = 2.0 extrapolates
        {0x10000, 0x30000, -0x10000, 0x50000},  // t = -1.0
        {0x7FFF0000, 0x7FFF0000, 0x7000, 0x7FFF0000},
    };
    for (uint32_t mask : kColouredMasks)
        for (Row const& r : rows) {
            SCOPED_TRACE("mask " + std::to_string(mask) + ", t raw " + std::to_string(r.t));
            std::vector<uint8_t> const c =
                Corner(mask, PointFrame(r.a, 0, {{1, 1, 1, 1}}), PointFrame(r.b, 0, {{1, 1, 1, 1}}), r.t);
            ASSERT_EQ(c.size(), RenderFunction::GetStride(mask));
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_EQ(Word(c, 4 * axis), r.want);
        }
}

TEST_F(MeshBlendTest, NormalsComeFromTheNearerFrameAndTextureCoordinatesFromA)
{
    // The normal switches to frame a from t = 0x8000 (half weight) upward, extrapolated t
    // included; below that, and for negative t, it comes from frame b.
    struct Row {
        int32_t t;
        bool fromA;
    } const rows[] = {
        {0x7FFF, false}, {0x8000, true}, {0x8001, true}, {0xFFFF, true}, {0x20000, true}, {-0x10000, false},
    };
    for (uint32_t mask : {24u, 25u, 8u, 9u})
        for (Row const& r : rows) {
            SCOPED_TRACE("mask " + std::to_string(mask) + ", t raw " + std::to_string(r.t));
            std::vector<uint8_t> const c = Corner(mask, PointFrame(0, 10, {{1, 1, 1, 1}}, 0x1111),
                                                  PointFrame(0, 20, {{2, 2, 2, 2}}, 0x2222), r.t);
            ASSERT_FALSE(c.empty());
            hv::Vector3 const& n = hv::g_NormalTable[r.fromA ? 10 : 20];
            // Normals are three words at bytes 12 to 23, taken straight from the table entry with
            // no blending.
            EXPECT_EQ(Word(c, 12), n.x.GetRaw());
            EXPECT_EQ(Word(c, 16), n.y.GetRaw());
            EXPECT_EQ(Word(c, 20), n.z.GetRaw());
            // Texture coordinates exist only when bit 0 of the mask is set; they sit at bytes 24
            // and 28 and always come from frame a.
            if ((mask & 1) != 0) {
                EXPECT_EQ(Word(c, 24), 0x1111);
                EXPECT_EQ(Word(c, 28), -0x1111);
            }
        }
}

TEST_F(MeshBlendTest, ColoursBlendPerChannelOnTheFloorAndKeepTheirLowByte)
{
    struct Row {
        uint8_t x, y;
        int32_t t;
        uint8_t want;
    } const rows[] = {
        {255, 0, 0x8000, 127}, {0, 255, 0x8000, 127}, {10, 20, 0x4000, 17},  {100, 200, 0xC000, 125},
        {0, 255, 1, 254},      {255, 0, 0xFFFF, 254},  {200, 100, 0x20000, 44}, {255, 0, -0x8000, 128},
        {10, 250, 0x4000, 190}, {100, 101, 0x8000, 100}, {255, 0, 0xC000, 191}, {255, 0, 1, 0},
    };
    // Red and alpha blend x in a with y in b; blue swaps them, so it is checked against BlendByte
    // with y first. An out-of-range t keeps the low byte: 200 * 2 - 100 = 300 becomes 44, and 255
    // * -0.5 = -127.5 floors to -128, which is byte 128.
    for (uint32_t mask : kColouredMasks)
        for (Row const& r : rows) {
            SCOPED_TRACE("mask " + std::to_string(mask) + ", " + std::to_string(r.x) + "/" + std::to_string(r.y) +
                         " at t raw " + std::to_string(r.t));
            // Alpha carries the row too; green stays 0 in both and must stay 0.
            std::vector<uint8_t> const c = Corner(mask, PointFrame(0, 0, {{r.x, 0, r.y, r.x}}),
                                                  PointFrame(0, 0, {{r.y, 0, r.x, r.y}}), r.t);
            ASSERT_FALSE(c.empty());
            // The colour is the last four bytes of the vertex, red first.
            size_t const at = c.size() - 4;
            EXPECT_EQ(c[at], r.want);
            EXPECT_EQ(c[at + 1], 0);
            EXPECT_EQ(c[at + 2], hv::BlendByte(r.y, r.x, r.t));
            EXPECT_EQ(c[at + 3], r.want) << "alpha is blended like the others";
        }
}

TEST_F(MeshBlendTest, TheExactEndsDrawOneFrameWithoutLookingAtColours)
{
    // Frame b has no colour array: a blend would need one, the ends do not.
    content::ModelFrameMeshDesc a = PlainFrame(4), b = PlainFrame(4, false);
    // Shifting b's second coordinate makes the two frames differ, so drawing the wrong end would
    // show.
    for (auto& v : b.vertices)
        v[1] = uint8_t(v[1] + 33);
    for (uint32_t mask : kColouredMasks) {
        SCOPED_TRACE("mask " + std::to_string(mask));
        // The model's own material is uncoloured (so frame b may lack colours); the
        // batch's function, chosen by another model's material of the same id, is not.
        hv::ModelFile* model = Load(OneSubMesh(Triangles(3), {a, b}, mask & ~16u));
        device::ClearDebugLines();
        // At t = 1.0 the pair draw must match frame a drawn alone and log nothing, even though b
        // has no colours.
        std::vector<uint8_t> const one = Pair(mask, model, 0x10000);
        EXPECT_EQ(one, Single(mask, model, 0));
        EXPECT_FALSE(one.empty());
        EXPECT_EQ(device::DebugLines().size(), 0u);
        // t = 0 draws b alone: a coloured function finds no colours there and says so once.
        std::vector<uint8_t> const zero = Pair(mask, model, 0);
        EXPECT_TRUE(zero.empty());
        EXPECT_EQ(CountDebugLines("colour"), 1);
    }
    // An uncoloured class draws frame b at t = 0.
    hv::ModelFile* model = Load(OneSubMesh(Triangles(3), {a, b}, 8));
    // Without the colour bit, t = 0 gives frame b alone, which differs from frame a because of the
    // shifted coordinate.
    EXPECT_EQ(Pair(9, model, 0), Single(9, model, 1));
    EXPECT_NE(Pair(9, model, 0), Single(9, model, 0));
}

TEST_F(MeshBlendTest, EqualContentUnderTwoReferencesBlendsToTheCopiedBytes)
{
    content::ModelFrameMeshDesc a = PlainFrame(5), b = PlainFrame(5);
    // Both frames carry the same colours, but b's third coordinate moves, so the two models differ
    // only in how their colours are referenced.
    for (auto& v : b.vertices)
        v[2] = uint8_t(v[2] + 70);
    content::ModelDesc const desc = OneSubMesh(Triangles(4), {a, b}, 25);
    content::ModelLayout layout;
    content::Bytes shared = content::ModelBytes(desc, &layout);
    // Frame b's colour reference made frame a's: the copy path.
    content::SetU32(shared, layout.frameData[1][0] + 52, content::GetU32(shared, layout.frameData[0][0] + 52));
    // copied has both frames pointing at one colour array, while blended keeps two arrays of equal
    // content; each t, including the extrapolating 2.0, must give the same bytes for both.
    hv::ModelFile* copied = LoadBytes(shared);
    hv::ModelFile* blended = Load(desc);
    ASSERT_NE(FrameOf(*blended, 0)->m_uColours, FrameOf(*blended, 1)->m_uColours);
    ASSERT_EQ(FrameOf(*copied, 0)->m_uColours, FrameOf(*copied, 1)->m_uColours);
    for (uint32_t mask : kColouredMasks)
        for (int32_t t : {0x3000, 0x8000, 0x20000}) {
            std::vector<uint8_t> const c = Pair(mask, copied, t);
            EXPECT_FALSE(c.empty());
            EXPECT_EQ(Pair(mask, blended, t), c) << "mask " << mask << ", t raw " << t;
        }
}

TEST_F(MeshBlendTest, AMissingFrameLeavesTheOtherAlone)
{
    content::ModelFrameMeshDesc a = PlainFrame(4), b = PlainFrame(4);
    for (auto& v : b.vertices)
        v[0] = uint8_t(v[0] + 90);
    hv::ModelFile* model = Load(OneSubMesh(Triangles(2), {a, b}, 25));
    hv::ModelInstance* instance = Instance(model);
    std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(25);
    hv::MeshRenderData const* fa = FrameOf(*model, 0);
    hv::MeshRenderData const* fb = FrameOf(*model, 1);
    auto draw = [&](hv::MeshRenderData const* x, hv::MeshRenderData const* y, int32_t t) {
        log.runs.clear();
        Batch(*fn, nullptr,
              [&](RenderFunction& r) { r.Draw(instance, SubMeshOf(*model), x, y, Fixed::FromRaw(t)); });
        return log.Bytes();
    };
    // A null frame on either side draws the other frame as if alone, whatever t is; with both null
    // nothing is emitted.
    EXPECT_EQ(draw(fa, nullptr, 0x8000), Single(25, model, 0));
    EXPECT_EQ(draw(nullptr, fb, 0x8000), Single(25, model, 1));
    EXPECT_TRUE(draw(nullptr, nullptr, 0x8000).empty());
    // The four-frame draw hands whole poses over at its exact ends.
    auto draw4 = [&](int32_t w) {
        log.runs.clear();
        Batch(*fn, nullptr, [&](RenderFunction& r) {
            // Both pairs are at weight 1.0, so the first resolves to fa and the second to fb; w
            // then chooses between them the same way t does, 1.0 giving the first.
            r.Draw(instance, SubMeshOf(*model), fa, fb, Fixed::FromRaw(0x10000), fb, fa, Fixed::FromRaw(0x10000),
                   Fixed::FromRaw(w));
        });
        return log.Bytes();
    };
    EXPECT_EQ(draw4(0x10000), Single(25, model, 0));
    EXPECT_EQ(draw4(0), Single(25, model, 1));
}

TEST_F(MeshBlendTest, ABlendedDrawFlushesWholeBufferfuls)
{
    content::ModelFrameMeshDesc a = PlainFrame(3), b = PlainFrame(3);
    // One changed colour makes the frames differ in colour, so the draw has to blend rather than
    // copy.
    b.colours[0][0] = 77;
    hv::ModelFile* model = Load(OneSubMesh(Triangles(74), {a, b}, 25));
    GLint const depth = ModelViewDepth();
    for (int32_t t : {0x4000, 0xC000}) {
        Pair(25, model, t);
        // The expected runs total 222 vertices, split into two runs of 111, with no trailing run
        // of zero.
        EXPECT_EQ(log.Counts(), (std::vector<uint32_t>{111, 111})) << "no third, empty call";
        // The model-view stack depth after the draw must equal its depth before.
        EXPECT_EQ(ModelViewDepth(), depth);
    }
}

} // namespace
