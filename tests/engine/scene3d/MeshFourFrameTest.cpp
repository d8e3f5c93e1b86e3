// The four-frame draw of hv::GpuRenderFunction: which path the pose weight and the
// colour references choose, the frame weights and the one weighted sum of positions,
// the nearest frame's normals, colours blended pose by pose, frames that are missing,
// the stream's runs, and the model renderer driving it through a cross-fade.
#include <GLES/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/HashString.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/MeshExpansion.h"
#include "engine/scene3d/ModelRenderer.h"
#include "engine/scene3d/NormalTable.h"
#include "tests/engine/scene3d/MeshDrawFixture.h"

namespace {

using namespace meshdraw;
using hv::Fixed;
using hv::MeshPath;
using hv::MeshPathCounts;
using hv::RenderFunction;

constexpr int32_t kOne = 0x10000;
constexpr int32_t kHalf = 0x8000;

// A frame of one vertex at (p, p, p) raw with normal n, colour c and texture coordinate tc.
content::ModelFrameMeshDesc FourPointFrame(int32_t p, uint8_t n, std::array<uint8_t, 4> c, int32_t tc = 0)
{
    // The vertex bytes are all zero, so the drawn position comes from the offset p alone: a frame
    // at 100 * kOne draws 100 * kOne on each axis, as the position rows expect.
    content::ModelFrameMeshDesc f;
    f.offset[0] = f.offset[1] = f.offset[2] = p;
    f.vertices = {{{0, 0, 0, n}}};
    f.colours = {c};
    // The texture coordinate pair is (tc, -tc), so a mask-25 corner of a frame with tc = 0x1111
    // shows 0x1111 and -0x1111.
    f.texCoords = {{{tc, -tc}}};
    return f;
}

// Frame k of a small mesh of `count` vertices whose bytes, normals and colours all
// differ from frame to frame, each with a colour array of its own.
content::ModelFrameMeshDesc VariedFrame(uint32_t k, uint32_t count = 6)
{
    // Built on PlainFrame, then shifted by k: k = 0 gives scale x 0x10000, scale y 0x8000 and z
    // offset 0, while k = 1 gives 0x13000, 0x7000 and -0x20000.
    content::ModelFrameMeshDesc f = PlainFrame(count);
    f.scale[0] = 0x10000 + 0x3000 * static_cast<int32_t>(k);
    f.scale[1] = 0x8000 - 0x1000 * static_cast<int32_t>(k);
    f.offset[2] = -0x20000 * static_cast<int32_t>(k);
    for (uint32_t i = 0; i < count; ++i) {
        // The x byte grows by 17 per frame and wraps in uint8_t, the normal index is kept below
        // 162 as PlainFrame keeps it, and alpha falls by 50 per frame (255, 205, 155, 105).
        f.vertices[i][0] = static_cast<uint8_t>(f.vertices[i][0] + 17 * k);
        f.vertices[i][3] = static_cast<uint8_t>((i * 7 + k * 31) % 162);
        f.colours[i] = {{static_cast<uint8_t>(40 * k + i), static_cast<uint8_t>(250 - 60 * k), static_cast<uint8_t>(9 * i),
                         static_cast<uint8_t>(255 - 50 * k)}};
    }
    return f;
}

using Frames4 = std::array<hv::MeshRenderData const*, 4>;

// Tallies of the five draw paths read from MeshPathCounts; operator== and the stream printer below
// let EXPECT_EQ compare two tallies and print them on failure.
struct PathCount {
    uint32_t one, two, twoColours, four, fourColours;
    bool operator==(PathCount const& o) const
    {
        return one == o.one && two == o.two && twoColours == o.twoColours && four == o.four &&
               fourColours == o.fourColours;
    }
};

std::ostream& operator<<(std::ostream& out, PathCount const& p)
{
    return out << "{one " << p.one << ", two " << p.two << ", two+colours " << p.twoColours << ", four " << p.four
               << ", four+colours " << p.fourColours << "}";
}

// Reads the counters as they stand; they cover a single draw only if MeshPathCounts::Reset ran
// just before it, which is why the tests reset before each measured draw or run.
PathCount Paths()
{
    return PathCount{MeshPathCounts::Get(MeshPath::OneFrame), MeshPathCounts::Get(MeshPath::TwoFrames),
                     MeshPathCounts::Get(MeshPath::TwoFramesColours), MeshPathCounts::Get(MeshPath::FourFrames),
                     MeshPathCounts::Get(MeshPath::FourFramesColours)};
}

class MeshFourFrameTest : public MeshDrawTest
{
protected:
    void SetUp() override
    {
        MeshDrawTest::SetUp();
        // Clears the path counters left by earlier tests so each test's first tally starts at
        // zero.
        MeshPathCounts::Reset();
    }

    // The render data of key frames 0 to 3 of mesh 0, in the order a, b, c, d that the four-frame
    // Draw takes them.
    static Frames4 FramesOf(hv::ModelFile const& model)
    {
        return Frames4{FrameOf(model, 0), FrameOf(model, 1), FrameOf(model, 2), FrameOf(model, 3)};
    }

    // Every byte one four-frame draw of the mask's function writes.
    std::vector<uint8_t> Draw4(uint32_t mask, hv::ModelFile* model, Frames4 const& f, int32_t t1, int32_t t2,
                               int32_t w)
    {
        // Each call makes a new instance and render function; the instance stays in the fixture's
        // list until TearDown, while the function is freed on return.
        hv::ModelInstance* instance = Instance(model);
        std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(mask);
        // The log keeps every run since SetUp; clearing it here makes Bytes return only this draw,
        // where otherwise a second draw's result would hold the first's bytes too.
        log.runs.clear();
        // Batch sets the log's stride from the function's mask and wraps the draw in Begin and End
        // with the plain material; t1 weights pose 0's frames, t2 pose 1's, and w the two poses
        // against each other.
        Batch(*fn, nullptr, [&](RenderFunction& r) {
            r.Draw(instance, SubMeshOf(*model), f[0], f[1], Fixed::FromRaw(t1), f[2], f[3], Fixed::FromRaw(t2),
                   Fixed::FromRaw(w));
        });
        return log.Bytes();
    }
    // The two-frame overload with one weight t between a and b; with a == b and t = kOne it stands
    // for a single-frame draw in the missing-frame rows.
    std::vector<uint8_t> Draw2(uint32_t mask, hv::ModelFile* model, hv::MeshRenderData const* a,
                               hv::MeshRenderData const* b, int32_t t)
    {
        hv::ModelInstance* instance = Instance(model);
        std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(mask);
        log.runs.clear();
        Batch(*fn, nullptr,
              [&](RenderFunction& r) { r.Draw(instance, SubMeshOf(*model), a, b, Fixed::FromRaw(t)); });
        return log.Bytes();
    }
    // The first corner's bytes of a four-frame draw over frames 0 to 3 of the model.
    std::vector<uint8_t> Corner4(uint32_t mask, hv::ModelFile* model, int32_t t1, int32_t t2, int32_t w)
    {
        std::vector<uint8_t> const all = Draw4(mask, model, FramesOf(*model), t1, t2, w);
        // A draw that wrote less than one vertex gives an empty result, which the callers'
        // ASSERT_EQ on the size turns into a failure instead of a read past the end.
        if (all.size() < RenderFunction::GetStride(mask))
            return {};
        return std::vector<uint8_t>(all.begin(), all.begin() + RenderFunction::GetStride(mask));
    }
    hv::ModelFile* PointModel(uint32_t mask, std::array<content::ModelFrameMeshDesc, 4> const& frames)
    {
        // One triangle whose three corners all name vertex 0 and texture coordinate 0, so every
        // corner drawn is the same point and the first stride of bytes describes it.
        return Load(OneSubMesh({{{0, 0, 0}, {0, 0, 0}}}, {frames[0], frames[1], frames[2], frames[3]}, mask));
    }
};

TEST_F(MeshFourFrameTest, ThePoseWeightAndTheColourReferencesChooseThePath)
{
    // Mask 24 draws normals and colours, 28 bytes a vertex (12 position, 12 normal, 4 colour), the
    // layout the shared-colour check below indexes by.
    content::ModelDesc const desc =
        OneSubMesh(Triangles(2), {VariedFrame(0, 3), VariedFrame(1, 3), VariedFrame(2, 3), VariedFrame(3, 3)}, 24);
    // ModelBytes fills layout with where each frame's data lies; the word 52 bytes into frame k's
    // first block is the one this test reads and rewrites as that frame's colour reference.
    content::ModelLayout layout;
    content::Bytes const base = content::ModelBytes(desc, &layout);
    auto colourRef = [&](content::Bytes const& bytes, uint32_t k) {
        return content::GetU32(bytes, layout.frameData[k][0] + 52);
    };
    // The colour references of frames a to d, as indices of the frame whose array they
    // name; marked: frame d names frame a's array through the marked form of its offset.
    struct Refs {
        char const* name;
        // of[k] names the frame whose reference frame k takes; of[0] is never applied, since the
        // rewrite loop starts at frame 1 and frame a keeps its own.
        uint32_t of[4];
        bool marked;
    } const refs[] = {
        {"all equal", {0, 0, 0, 0}, false},
        {"only d differs", {0, 0, 0, 3}, false},
        {"pairs within, not across", {0, 0, 2, 2}, false},
        {"one marked offset", {0, 0, 0, 0}, true},
    };
    // At w = 0 only whether c and d share colours decides, at w = 1.0 only a and b, which share in
    // every case here; any weight between takes a four-frame path, coloured unless all four
    // references are equal and unmarked.
    struct Row {
        int32_t w;
        // Path by reference case for the coloured class: 'o' one frame, 't' two, 'T' two
        // with colours, 'f' four, 'F' four with colours.
        char const* paths;
    } const rows[] = {
        {0, "tTtT"},       // pose 1 alone: c against d
        {1, "fFFF"},       {0x8000, "fFFF"}, {0xFFFF, "fFFF"},
        {0x10000, "tttt"}, // pose 0 alone: a against b
        {-0x4000, "fFFF"}, {0x18000, "fFFF"},
    };
    // Builds the tally one draw should leave: a single 1 in the named path's slot; any letter
    // other than o, t, T or f lands in fourColours.
    auto expect = [](char path) {
        PathCount p{0, 0, 0, 0, 0};
        (path == 'o' ? p.one : path == 't' ? p.two : path == 'T' ? p.twoColours : path == 'f' ? p.four : p.fourColours) =
            1;
        return p;
    };
    for (size_t r = 0; r < 4; ++r) {
        content::Bytes bytes = base;
        // Frames b to d take the reference of the frame their case names, read from the unchanged
        // base so earlier rewrites don't chain.
        for (uint32_t k = 1; k < 4; ++k)
            content::SetU32(bytes, layout.frameData[k][0] + 52, colourRef(base, refs[r].of[k]));
        // The marked case gives d frame a's reference with kMarkedReference set; the rows expect
        // it to choose the coloured paths just as a different array would.
        if (refs[r].marked)
            content::SetU32(bytes, layout.frameData[3][0] + 52,
                            colourRef(base, 0) | hv::ModelFile::kMarkedReference);
        hv::ModelFile* model = LoadBytes(bytes);
        Frames4 const f = FramesOf(*model);
        for (Row const& row : rows)
            for (uint32_t mask : {24u, 8u}) {
                SCOPED_TRACE(std::string(refs[r].name) + ", mask " + std::to_string(mask) + ", w raw " +
                             std::to_string(row.w));
                char path = row.paths[r];
                // Mask 8 draws no colours, so each coloured path the row names folds to its plain
                // twin.
                if (mask == 8)
                    path = path == 'T' ? 't' : path == 'F' ? 'f' : path;
                MeshPathCounts::Reset();
                std::vector<uint8_t> const bytesDrawn = Draw4(mask, model, f, 0x4000, 0xA000, row.w);
                EXPECT_EQ(Paths(), expect(path));
                // Two triangles of three corners give six vertices, all in one run of the stream.
                EXPECT_EQ(log.Counts(), (std::vector<uint32_t>{6}));
                // One shared array: its colours unchanged by any weight.
                if (r == 0 && mask == 24) {
                    content::ModelFrameMeshDesc const shared = VariedFrame(0, 3);
                    for (size_t v = 0; v < 6; ++v)
                        EXPECT_TRUE(std::equal(shared.colours[v % 3].begin(), shared.colours[v % 3].end(),
                                               bytesDrawn.begin() + 28 * v + 24))
                            << "vertex " << v;
                }
                // The exact ends never read the pose they leave out.
                if (row.w == 0) {
                    EXPECT_EQ(Draw4(mask, model, {nullptr, nullptr, f[2], f[3]}, 0x4000, 0xA000, 0), bytesDrawn);
                }
                if (row.w == kOne) {
                    EXPECT_EQ(Draw4(mask, model, {f[0], f[1], nullptr, nullptr}, 0x4000, 0xA000, kOne), bytesDrawn);
                }
            }
    }
}

TEST_F(MeshFourFrameTest, FrameWeightsAreFlooredProductsOfTheWeightsAsPassed)
{
    // Each frame weight is a product floored to raw 16.16: a = w·t1, b = w·(1 − t1), c = (1 −
    // w)·t2, d = (1 − w)·(1 − t2); for t1 0xC000, t2 0x4000, w 0x4000 that gives 0x3000, 0x1000,
    // 0x3000, 0x9000.
    struct Row {
        int32_t t1, t2, w;
        int32_t want[4];
    } const rows[] = {
        {kHalf, kHalf, kHalf, {0x4000, 0x4000, 0x4000, 0x4000}},
        {0xC000, 0x4000, 0x4000, {0x3000, 0x1000, 0x3000, 0x9000}},
        {0x4000, 0xC000, kHalf, {0x2000, 0x6000, 0x6000, 0x2000}},
        // Just under a third: each product floored, two raw units short of 1.0 in all.
        {21845, 21845, 21845, {7281, 14563, 14563, 29127}},
        {kOne, kOne, 0x20000, {0x20000, 0, -0x10000, 0}},
    };
    // Weights outside 0 to 1.0 are kept as passed: with t1 = t2 = 1.0 and w = 2.0, a weighs 2.0
    // and c weighs −1.0.
    for (Row const& r : rows) {
        // The frames are null because only the weights are read from the source.
        hv::FourFrames<false> const source(nullptr, nullptr, Fixed::FromRaw(r.t1), nullptr, nullptr,
                                           Fixed::FromRaw(r.t2), Fixed::FromRaw(r.w));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(source.Weight(k), r.want[k]) << "t1 " << r.t1 << ", frame " << k;
    }
    hv::FourFrames<false> const third(nullptr, nullptr, Fixed::FromRaw(21845), nullptr, nullptr,
                                      Fixed::FromRaw(21845), Fixed::FromRaw(21845));
    // 7281 + 14563 + 14563 + 29127 = 65534: flooring each of the four products loses two raw units
    // against 1.0.
    EXPECT_EQ(third.Weight(0) + third.Weight(1) + third.Weight(2) + third.Weight(3), kOne - 2);
}

TEST_F(MeshFourFrameTest, PositionsAreOneWeightedSumOverTheFourFrames)
{
    // Each term p·weight is floored on its own before the four are added: frames at raw -1 with
    // weights 0x4000 give -1 four times, so -4, and frames at raw 3 give 0 four times rather than
    // the 3 one floor of the whole sum would give.
    struct Row {
        int32_t p[4];
        int32_t t1, t2, w;
        int32_t want;
    } const rows[] = {
        {{100 * kOne, 100 * kOne, 100 * kOne, 100 * kOne}, kHalf, kHalf, kHalf, 100 * kOne},
        {{-1, -1, -1, -1}, kHalf, kHalf, kHalf, -4},
        {{1, 1, 1, 1}, kHalf, kHalf, kHalf, 0},
        {{3, 3, 3, 3}, kHalf, kHalf, kHalf, 0},
        {{0, 10 * kOne, 20 * kOne, 30 * kOne}, 0xC000, 0x4000, 0x4000, 0x154000}, // 21.25
        {{100 * kOne, 100 * kOne, 100 * kOne, 100 * kOne}, 21845, 21845, 21845, 100 * kOne - 200},
        {{kOne, 2 * kOne, 3 * kOne, 4 * kOne}, 0x4000, 0xC000, kHalf, 0x28000},      // 2.5
        {{kOne, 2 * kOne, 3 * kOne, 4 * kOne}, kOne, 0, 0x4000, 0x34000},            // 3.25
        {{kOne, 2 * kOne, 3 * kOne, 4 * kOne}, kOne, kOne, 0x20000, -kOne},           // w = 2.0
        {{kOne, 2 * kOne, 3 * kOne, 4 * kOne}, kHalf, 0xC000, 0x4000, 184320},        // 2.8125
        {{0x7FFF0000, 0x7FFF0000, 0, 0}, kHalf, kOne, 0x20000, -0x20000},             // wraps
    };
    // Masks 0 and 31 both start each vertex with the 12 position bytes; in the wrapping row a and
    // b weigh 1.0 each and c, at 0, weighs -1.0, so 0x7FFF0000 twice passes the int32 range and
    // wraps to -0x20000.
    for (uint32_t mask : {0u, 31u})
        for (Row const& r : rows) {
            SCOPED_TRACE("mask " + std::to_string(mask) + ", frames at " + std::to_string(r.p[1]) + ", w raw " +
                         std::to_string(r.w));
            // Frames a and b share a colour array, c and d another: the colour blend.
            hv::ModelFile* model =
                PointModel(mask, {FourPointFrame(r.p[0], 1, {{1, 2, 3, 4}}), FourPointFrame(r.p[1], 2, {{5, 6, 7, 8}}),
                                  FourPointFrame(r.p[2], 3, {{9, 9, 9, 9}}), FourPointFrame(r.p[3], 4, {{0, 0, 0, 0}})});
            std::vector<uint8_t> const c = Corner4(mask, model, r.t1, r.t2, r.w);
            ASSERT_EQ(c.size(), RenderFunction::GetStride(mask));
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_EQ(Word(c, 4 * axis), r.want);
        }
}

TEST_F(MeshFourFrameTest, NormalsComeWholeFromTheNearestFrame)
{
    // The nearest frame is chosen pose first: pose 0 when w ≥ 0.5, else pose 1; then that pose's
    // first frame when its own weight (t1 or t2) ≥ 0.5, else its second, so the frame weights
    // alone don't decide.
    struct Row {
        int32_t w, t1, t2;
        int frame;
    } const rows[] = {
        {kHalf, kHalf, 0x1234, 0},   {kHalf, 0x7FFF, 0x1234, 1},  {0x7FFF, 0x1234, kHalf, 2},
        {0x7FFF, 0x1234, 0x7FFF, 3}, {-0x4000, kHalf, kHalf, 2},  {-0x4000, kHalf, 0x7FFF, 3},
        {0x18000, kHalf, kHalf, 0},  {kHalf, -0x4000, kOne, 1},
        // Frame c weighs most (0.5), yet the first pose and its first frame win.
        {kHalf, kHalf, kOne, 0},
    };
    // Distinct normal indices per frame, so the normal drawn names its frame through
    // g_NormalTable.
    uint8_t const normals[4] = {10, 20, 30, 40};
    // Masks 8, 24 and 25 all draw normals, at bytes 12 to 23 right after the position.
    for (uint32_t mask : {8u, 24u, 25u})
        for (Row const& r : rows) {
            SCOPED_TRACE("mask " + std::to_string(mask) + ", w " + std::to_string(r.w) + ", t1 " +
                         std::to_string(r.t1) + ", t2 " + std::to_string(r.t2));
            std::array<content::ModelFrameMeshDesc, 4> frames;
            // Frame k sits at k, has red byte k and texture coordinate 0x1111·(k + 1), so a value
            // read from any other frame would show.
            for (int k = 0; k < 4; ++k)
                frames[k] = FourPointFrame(kOne * k, normals[k], {{uint8_t(k), 0, 0, 0}}, 0x1111 * (k + 1));
            std::vector<uint8_t> const c = Corner4(mask, PointModel(mask, frames), r.t1, r.t2, r.w);
            ASSERT_EQ(c.size(), RenderFunction::GetStride(mask));
            hv::Vector3 const& n = hv::g_NormalTable[normals[r.frame]];
            EXPECT_EQ(Word(c, 12), n.x.GetRaw());
            EXPECT_EQ(Word(c, 16), n.y.GetRaw());
            EXPECT_EQ(Word(c, 20), n.z.GetRaw());
            // Mask 25 puts texture coordinates at bytes 24 and 28; every row expects frame a's
            // pair, whichever frame supplies the normal.
            if (mask == 25) {
                EXPECT_EQ(Word(c, 24), 0x1111) << "texture coordinates come from a";
                EXPECT_EQ(Word(c, 28), -0x1111);
            }
            // The other three frames' normal indices are never read.
            for (int k = 0; k < 4; ++k)
                if (k != r.frame)
                    frames[k].vertices[0][3] = static_cast<uint8_t>(100 + k);
            EXPECT_EQ(Corner4(mask, PointModel(mask, frames), r.t1, r.t2, r.w), c);
        }

    // Just below w = 1.0 the normals are those the two-frame draw of pose 0 gives at 1.0.
    hv::ModelFile* model =
        Load(OneSubMesh(Triangles(3), {VariedFrame(0), VariedFrame(1), VariedFrame(2), VariedFrame(3)}, 8));
    Frames4 const f = FramesOf(*model);
    for (int32_t t1 : {0x3000, 0xB000}) {
        std::vector<uint8_t> const near = Draw4(8, model, f, t1, 0x9000, 0xFFFF);
        std::vector<uint8_t> const end = Draw4(8, model, f, t1, 0x9000, kOne);
        ASSERT_EQ(near.size(), end.size());
        ASSERT_FALSE(near.empty());
        // Stride 24 for mask 8: only bytes 12 to 23 of each vertex, its normal, are compared.
        for (size_t at = 0; at < near.size(); at += 24)
            EXPECT_TRUE(std::equal(near.begin() + at + 12, near.begin() + at + 24, end.begin() + at + 12))
                << "t1 " << t1 << ", vertex " << at / 24;
    }
}

TEST_F(MeshFourFrameTest, ColoursBlendPoseByPoseOnWholeBytes)
{
    // Colours blend in whole bytes floored at each step: pose 0 from a and b by t1, pose 1 from c
    // and d by t2, then the two by w; for 200/100/50/0 at 0.5, pose 0 is 150, pose 1 is 25, and
    // 87.5 floors to 87.
    struct Row {
        uint8_t c[4];
        int32_t t1, t2, w;
        uint8_t want;
    } const rows[] = {
        {{255, 0, 0, 0}, kHalf, kHalf, kHalf, 63},
        {{200, 100, 50, 0}, kHalf, kHalf, kHalf, 87},
        {{0, 0, 7, 0}, 0x4000, 0x4000, 0x4000, 0}, // pose 1 is 1 before the poses blend
        {{10, 20, 30, 40}, kOne, 0, kHalf, 25},
        {{200, 100, 44, 44}, 0x20000, kHalf, kHalf, 44}, // pose 0 wraps to its low byte
        {{255, 0, 128, 128}, -0x8000, kHalf, kHalf, 128},
        {{90, 90, 90, 90}, 0x1234, 0xFEDC, 0x7777, 90},
    };
    // In the t1 = −0.5 row pose 0 is 255·(−0.5) = −127.5, floored to −128, whose low byte 128
    // equals pose 1's 128.
    for (uint32_t mask : {16u, 17u, 24u, 25u})
        for (Row const& r : rows) {
            SCOPED_TRACE("mask " + std::to_string(mask) + ", " + std::to_string(r.c[0]) + "/" +
                         std::to_string(r.c[1]) + "/" + std::to_string(r.c[2]) + "/" + std::to_string(r.c[3]));
            // Red carries the row; green is equal everywhere and must stay; alpha carries
            // another pattern and must not follow red.
            std::array<content::ModelFrameMeshDesc, 4> frames;
            uint8_t const alpha[4] = {0, 255, 255, 255};
            for (int k = 0; k < 4; ++k)
                frames[k] = FourPointFrame(0, 0, {{r.c[k], 77, r.c[k], alpha[k]}});
            std::vector<uint8_t> const c = Corner4(mask, PointModel(mask, frames), r.t1, r.t2, r.w);
            ASSERT_EQ(c.size(), RenderFunction::GetStride(mask));
            // Masks 16, 17, 24 and 25 all end each vertex with the four colour bytes.
            size_t const at = c.size() - 4;
            EXPECT_EQ(c[at], r.want);
            EXPECT_EQ(c[at + 1], 77);
            EXPECT_EQ(c[at + 2], r.want);
            // Alpha runs the same two blends on its own pattern (0, 255, 255, 255) through
            // BlendByte, so alpha equal to red would fail here.
            EXPECT_EQ(c[at + 3], hv::BlendByte(hv::BlendByte(0, 255, r.t1), 255, r.w));
        }

    // Random bytes and weights within 0 to 1.0 stay within each channel's range.
    std::mt19937 random(2026);
    hv::ModelFile* model =
        Load(OneSubMesh(Triangles(1), {VariedFrame(0, 3), VariedFrame(1, 3), VariedFrame(2, 3), VariedFrame(3, 3)}, 16));
    content::ModelDesc desc = OneSubMesh(Triangles(1), {}, 16);
    // Each trial loads a fresh one-point model whose four frames differ only in their random
    // colours.
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<content::ModelFrameMeshDesc> frames;
        for (uint32_t k = 0; k < 4; ++k) {
            frames.push_back(FourPointFrame(0, 0, {{0, 0, 0, 0}}));
            for (uint8_t& b : frames.back().colours[0])
                b = static_cast<uint8_t>(random() & 255);
        }
        model = Load(OneSubMesh({{{0, 0, 0}, {0, 0, 0}}}, frames, 16));
        // t1 and t2 span 0 to 1.0 inclusive while w stays strictly between, so the draw takes a
        // four-frame path with no negative weight, keeping each channel between the smallest and
        // largest of its four bytes.
        int32_t const t1 = static_cast<int32_t>(random() % 0x10001), t2 = static_cast<int32_t>(random() % 0x10001);
        int32_t const w = 1 + static_cast<int32_t>(random() % 0xFFFF);
        std::vector<uint8_t> const c = Corner4(16, model, t1, t2, w);
        // Mask 16 draws 16 bytes a vertex: 12 of position, then the colour at bytes 12 to 15.
        ASSERT_EQ(c.size(), 16u);
        for (int ch = 0; ch < 4; ++ch) {
            uint8_t lo = 255, hi = 0;
            for (auto const& f : frames) {
                lo = std::min(lo, f.colours[0][ch]);
                hi = std::max(hi, f.colours[0][ch]);
            }
            EXPECT_GE(c[12 + ch], lo) << "trial " << trial << ", channel " << ch;
            EXPECT_LE(c[12 + ch], hi) << "trial " << trial << ", channel " << ch;
        }
    }
}

TEST_F(MeshFourFrameTest, TheLitColouredBlendIsThePiecesOfTheOtherBlends)
{
    // Mask 25 lays out 36 bytes a vertex: position 0–11, normal 12–23, texture coordinates 24–31,
    // colour 32–35; each slice of its 15 vertices must match the single-stream draws of masks 0
    // (stride 12), 8 (24), 1 (20) and 16 (16).
    hv::ModelFile* model =
        Load(OneSubMesh(Triangles(5), {VariedFrame(0), VariedFrame(1), VariedFrame(2), VariedFrame(3)}, 25));
    Frames4 const f = FramesOf(*model);
    // The third set has w above 1.0 and a negative t2, so the match must hold outside the usual
    // range too.
    for (auto const& weights : {std::array<int32_t, 3>{0x5000, 0xA000, 0x6000},
                                std::array<int32_t, 3>{0xC000, 0x3000, 0x9000},
                                std::array<int32_t, 3>{0x20000, -0x4000, 0x7FFF}}) {
        SCOPED_TRACE("w raw " + std::to_string(weights[2]));
        auto draw = [&](uint32_t mask) { return Draw4(mask, model, f, weights[0], weights[1], weights[2]); };
        std::vector<uint8_t> const lit = draw(25), positions = draw(0), normals = draw(8), texCoords = draw(1),
                                   colours = draw(16);
        ASSERT_EQ(lit.size(), 15u * 36u);
        for (size_t v = 0; v < 15; ++v) {
            uint8_t const* l = lit.data() + 36 * v;
            EXPECT_TRUE(std::equal(l, l + 12, positions.data() + 12 * v)) << "vertex " << v;
            EXPECT_TRUE(std::equal(l + 12, l + 24, normals.data() + 24 * v + 12)) << "vertex " << v;
            EXPECT_TRUE(std::equal(l + 24, l + 32, texCoords.data() + 20 * v + 12)) << "vertex " << v;
            EXPECT_TRUE(std::equal(l + 32, l + 36, colours.data() + 16 * v + 12)) << "vertex " << v;
        }
        // BLEND and DECAL change no stream.
        for (uint32_t mask : {24u, 25u, 16u, 8u, 0u}) {
            std::vector<uint8_t> const first = draw(mask);
            for (uint32_t other : {mask | 2u, mask | 4u, mask | 6u})
                EXPECT_EQ(draw(other), first) << "masks " << mask << " and " << other;
        }
    }
}

// A run holds only whole triangles that fit the 4096-byte buffer: at 36 bytes a vertex that is
// 4096 / 108 = 37 triangles, 111 vertices, so 38 triangles split into 111 and 3; stride 28 fits 48
// (144), 24 fits 56 (168), 16 fits 85 (255).
TEST_F(MeshFourFrameTest, FourFrameRunsFillTheBufferByTheClassStride)
{
    struct Row {
        std::vector<uint32_t> masks;
        uint32_t triangles;
        std::vector<uint32_t> runs;
    } const rows[] = {
        {{31}, 36, {108}},     {{31}, 37, {111}},           {{31}, 38, {111, 3}},
        {{24, 30}, 48, {144}}, {{24, 30}, 49, {144, 3}},    {{8, 10, 14}, 57, {168, 3}},
        {{16, 18, 20, 22}, 85, {255}},
        {{0, 9, 31}, 0, {}},
    };
    // The model-view stack depth before any draw; each draw must leave it where it found it.
    GLint const depth = ModelViewDepth();
    for (Row const& r : rows) {
        for (bool blendColours : {false, true}) {
            std::vector<content::ModelFrameMeshDesc> frames = {VariedFrame(0, 3), VariedFrame(1, 3),
                                                               VariedFrame(2, 3), VariedFrame(3, 3)};
            // With sharedColours cleared on b, c and d the coloured masks are expected on the
            // plain four-frame path; as VariedFrame leaves it they take the coloured one.
            if (!blendColours)
                frames[1].sharedColours = frames[2].sharedColours = frames[3].sharedColours = 0;
            hv::ModelFile* model = Load(OneSubMesh(Triangles(r.triangles), frames, 31));
            for (uint32_t mask : r.masks) {
                MeshPathCounts::Reset();
                // Weights 0x4000, 0xC000 and 0x6000 all lie strictly inside 0 to 1.0, so every
                // mask takes a four-frame path.
                Draw4(mask, model, FramesOf(*model), 0x4000, 0xC000, 0x6000);
                EXPECT_EQ(log.Counts(), r.runs) << "mask " << mask << ", " << r.triangles << " triangles";
                EXPECT_EQ(ModelViewDepth(), depth);
                bool const coloured = (mask & RenderFunction::eColours) != 0;
                EXPECT_EQ(MeshPathCounts::Get(coloured && blendColours ? MeshPath::FourFramesColours
                                                                       : MeshPath::FourFrames),
                          1u)
                    << "mask " << mask;
            }
        }
    }
}

TEST_F(MeshFourFrameTest, AMissingFrameLeavesItsPoseToTheOthers)
{
    hv::ModelFile* model =
        Load(OneSubMesh(Triangles(3), {VariedFrame(0), VariedFrame(1), VariedFrame(2), VariedFrame(3)}, 25));
    Frames4 const f = FramesOf(*model);
    hv::MeshRenderData const* const a = f[0];
    hv::MeshRenderData const* const b = f[1];
    hv::MeshRenderData const* const c = f[2];
    hv::MeshRenderData const* const d = f[3];
    int32_t const t1 = 0x5000, t2 = 0xB000;
    // A missing frame is replaced by its pose partner drawn with that pose's t at 1.0; an empty
    // pose leaves a two-frame draw of the other pose, a lone frame draws as one frame, and no
    // frames draw nothing.
    struct Row {
        char const* name;
        Frames4 given;
        int32_t w;
        // The draw it must equal: four frames (with weights made exact), two or one.
        Frames4 same;
        int32_t t1, t2;
        int kind; // 4: four-frame, 2: two-frame of same[0] and same[1] by t1, 1: same[0] alone, 0: nothing
    } const rows[] = {
        {"pose 0 empty", {nullptr, nullptr, c, d}, 0x6000, {c, d}, t2, 0, 2},
        {"pose 0 empty, w near 1.0", {nullptr, nullptr, c, d}, 0xFFFF, {c, d}, t2, 0, 2},
        {"pose 1 empty", {a, b, nullptr, nullptr}, 0x6000, {a, b}, t1, 0, 2},
        {"both empty", {nullptr, nullptr, nullptr, nullptr}, 0x6000, {}, 0, 0, 0},
        {"b missing", {a, nullptr, c, d}, 0x6000, {a, a, c, d}, kOne, t2, 4},
        {"a missing", {nullptr, b, c, d}, 0x6000, {b, b, c, d}, kOne, t2, 4},
        {"d missing", {a, b, c, nullptr}, 0x6000, {a, b, c, c}, t1, kOne, 4},
        {"c missing", {a, b, nullptr, d}, 0x9000, {a, b, d, d}, t1, kOne, 4},
        {"a and c missing", {nullptr, b, nullptr, d}, 0x6000, {b, b, d, d}, kOne, kOne, 4},
        {"only d", {nullptr, nullptr, nullptr, d}, 0x6000, {d}, 0, 0, 1},
        {"only a", {a, nullptr, nullptr, nullptr}, 0x6000, {a}, 0, 0, 1},
        {"b missing at w = 1.0", {a, nullptr, c, d}, kOne, {a}, 0, 0, 1},
        {"c missing at w = 0", {a, b, nullptr, d}, 0, {d}, 0, 0, 1},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<uint8_t> const got = Draw4(25, model, r.given, t1, t2, r.w);
        std::vector<uint8_t> want;
        // Kind 1 draws the frame against itself with t = 1.0 through the two-frame overload; kind
        // 0 leaves want empty.
        if (r.kind == 4)
            want = Draw4(25, model, r.same, r.t1, r.t2, r.w);
        else if (r.kind == 2)
            want = Draw2(25, model, r.same[0], r.same[1], r.t1);
        else if (r.kind == 1)
            want = Draw2(25, model, r.same[0], r.same[0], kOne);
        EXPECT_EQ(got, want);
        // Only the both-empty row may draw nothing, so a draw that wrongly emits nothing can't
        // pass by matching an empty want.
        EXPECT_EQ(got.empty(), r.kind == 0);
    }
}

// The model renderer's whole path: an instance cross-fading between sequences, some
// of whose key frames lack the mesh.
class MeshCrossFadeTest : public MeshFourFrameTest
{
protected:
    // The interpolation switch is global to ModelInstance; restoring it stops a test that turned
    // it off from leaking into later ones.
    void TearDown() override
    {
        hv::ModelInstance::SetGlobalInterpolationEnabled(true);
        MeshFourFrameTest::TearDown();
    }

    // Key frames 0 to 3 varied, 4 without the mesh; "Sway" 0 1, "Twist" 2 3, "Gone" 4,
    // "Half" 0 4. Ten frames a second, one key frame each.
    hv::ModelFile* CrossFadeModel()
    {
        // Frame 4 copies frame 0 but is marked not present, so key frame 4 lacks the mesh; every
        // frame gets bounds of ±1.0 on each axis.
        std::vector<content::ModelFrameMeshDesc> frames = {VariedFrame(0), VariedFrame(1), VariedFrame(2),
                                                           VariedFrame(3), VariedFrame(0)};
        frames[4].present = false;
        for (auto& frame : frames) {
            frame.boundsMin[0] = frame.boundsMin[1] = frame.boundsMin[2] = -0x10000;
            frame.boundsMax[0] = frame.boundsMax[1] = frame.boundsMax[2] = 0x10000;
        }
        content::ModelDesc desc = OneSubMesh(Triangles(4), frames, 25);
        // 10 << 16 is 10.0 in 16.16; "Half" alternates a key frame with the mesh and one without.
        desc.sequences = {{"Sway", 10 << 16, 1, {0, 1}, true},
                          {"Twist", 10 << 16, 1, {2, 3}, true},
                          {"Gone", 10 << 16, 1, {4}, true},
                          {"Half", 10 << 16, 1, {0, 4}, true}};
        return Load(desc);
    }

    // Steps of dt ms, drawing after each; the paths taken over all of them.
    PathCount Run(hv::ModelRenderer& renderer, uint32_t steps, uint32_t dt)
    {
        // The renderer calls the functions itself rather than through Batch, so the stride is set
        // here to mask 25's, the material mask of CrossFadeModel; swallow makes ObserveRun return
        // true for every run.
        MeshPathCounts::Reset();
        log.stride = RenderFunction::GetStride(25);
        log.swallow = true;
        for (uint32_t i = 0; i < steps; ++i) {
            renderer.Update(dt);
            renderer.Draw();
        }
        return Paths();
    }
};

TEST_F(MeshCrossFadeTest, TheRendererDrawsFourFramesOnlyWhileAFadeRuns)
{
    hv::ModelFile* model = CrossFadeModel();
    hv::ModelInstance instance(model);
    hv::ModelRenderer renderer;
    renderer.SetLighting(false);
    renderer.AddModel(&instance);
    instance.Play(hv::HashString("Sway"), 0);
    // Ten steps in "Sway" with no fade, drawn between key frames 0 and 1 by two-frame draws only.
    PathCount const before = Run(renderer, 10, 33);
    EXPECT_GT(before.two + before.twoColours, 0u);
    EXPECT_EQ(before.four + before.fourColours, 0u);

    instance.Play(hv::HashString("Twist"), 500);
    // 15 steps of 33 ms are 495 ms, so all 15 draws fall inside the 500 ms fade and blend both
    // poses, on the coloured path since the frames' colours differ.
    PathCount const during = Run(renderer, 15, 33); // 495 ms: still fading
    EXPECT_EQ(during.fourColours, 15u) << during;
    EXPECT_EQ(during.four, 0u);
    // Ten more steps pass the fade's end, after which only two-frame draws remain.
    PathCount const after = Run(renderer, 10, 33);
    EXPECT_EQ(after.four + after.fourColours, 0u) << after;
    EXPECT_GT(after.two + after.twoColours, 0u) << after;

    // Without interpolation every draw is a single frame, even during a fade.
    hv::ModelInstance::SetGlobalInterpolationEnabled(false);
    instance.Play(hv::HashString("Sway"), 500);
    PathCount const snapped = Run(renderer, 20, 33);
    // With interpolation off each of the 20 draws is one-frame, fade or not.
    EXPECT_EQ(snapped, (PathCount{20, 0, 0, 0, 0}));
    renderer.RemoveModel(&instance);
}

TEST_F(MeshCrossFadeTest, AFadeFromKeyFramesWithoutTheMeshDrawsTheOtherPose)
{
    hv::ModelFile* model = CrossFadeModel();
    hv::ModelInstance instance(model);
    hv::ModelRenderer renderer;
    renderer.SetLighting(false);
    renderer.AddModel(&instance);
    // Fading out of a sequence that lacks the mesh: only the new pose is drawn.
    instance.Play(hv::HashString("Gone"), 0);
    Run(renderer, 3, 33);
    instance.Play(hv::HashString("Sway"), 500);
    // The old pose has no frames, so each of the ten fading draws takes a one- or two-frame path
    // of "Sway" alone.
    PathCount const fromNothing = Run(renderer, 10, 33);
    EXPECT_EQ(fromNothing.four + fromNothing.fourColours, 0u) << fromNothing;
    EXPECT_EQ(fromNothing.one + fromNothing.two + fromNothing.twoColours, 10u) << fromNothing;
    // Fading out of a pose one of whose frames lacks it: that frame alone stands for
    // its pose.
    instance.Play(hv::HashString("Half"), 0);
    // After 30 steps in "Half" the fade into "Twist" still takes a four-frame path on each of its
    // ten draws, though one pose frame lacks the mesh.
    Run(renderer, 30, 33);
    instance.Play(hv::HashString("Twist"), 500);
    PathCount const fromHalf = Run(renderer, 10, 33);
    EXPECT_EQ(fromHalf.four + fromHalf.fourColours, 10u) << fromHalf;
    renderer.RemoveModel(&instance);
}

} // namespace
