// hv::GpuRenderFunction: the 32 classes (masks, descriptions, layouts, fill fields),
// the GL state of Begin and End read back from real GL and by pixels, and the
// single-frame stream byte for byte with its runs.
#include <GLES/gl.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene3d/NormalTable.h"
#include "tests/engine/scene3d/MeshDrawFixture.h"
#include "tests/support/content/TextureFileWriter.h"

namespace {

using namespace meshdraw;
using hv::Fixed;
using hv::RenderFunction;

// One class's self-report, taken during a batch and after it, so that all 32 mask instantiations
// can be checked in a single loop.
struct ClassFacts {
    uint32_t mask, getMask, stride, triangleSize, perBuffer, normalAt, texAt, colourAt;
    std::string description;
    // After End.
    bool clearedAfterEnd;
    // Read after End, to show the triangle capacity is not reset with the buffer.
    uint32_t perBufferAfterEnd;
};

// Instantiates the class for mask M, opens a batch on a 4096-byte buffer, records its getters and
// layout constants, then closes the batch.
template <uint32_t M>
ClassFacts FactsOf()
{
    using Function = hv::GpuRenderFunctionOfMask<M>;
    using Layout = typename Function::Layout;
    Function f;
    std::vector<uint8_t> buffer(4096);
    hv::Material material{};
    // A value-initialised material would have zero texture scales, so both are set to 1 first.
    material.m_fTexScaleU = material.m_fTexScaleV = hv::Fixed(1);
    hv::MaterialInstance batch;
    batch.AddMaterial(&material);
    f.Begin(&batch, buffer.data(), 4096);
    ClassFacts facts{M, f.GetMask(), f.GetStride(), f.GetTriangleSize(), f.GetTrianglesPerBuffer(),
                     Layout::kNormalAt, Layout::kTexCoordAt, Layout::kColourAt, f.GetDescription(), false, 0};
    // Begin must take the buffer, its size and the material instance, with the write position at
    // the buffer's start and no triangles counted yet.
    bool const inBatch = f.GetBuffer() == buffer.data() && f.GetWritePos() == buffer.data() &&
                         f.GetMaterialInstance() == &batch && f.GetBufferSize() == 4096u &&
                         f.GetTrianglesInBuffer() == 0u;
    f.End();
    // Counting only when inBatch held means a class that never set these fields cannot pass merely
    // by holding nulls after End.
    facts.clearedAfterEnd = inBatch && f.GetBuffer() == nullptr && f.GetWritePos() == nullptr &&
                            f.GetMaterialInstance() == nullptr && f.GetBufferSize() == 0u;
    facts.perBufferAfterEnd = f.GetTrianglesPerBuffer();
    return facts;
}

class GpuRenderFunctionTest : public MeshDrawTest
{
};

TEST_F(GpuRenderFunctionTest, TheThirtyTwoClassesHaveTheirMasksDescriptionsAndLayouts)
{
    // Per layout (NORMALS, TEXTURE, COLORS as bits 0 to 2): stride, triangles per 4096
    // bytes, normal, texture-coordinate and colour offsets.
    struct LayoutRow {
        // Each vertex holds a 12-byte position, then 12 bytes of normal, 8 of texture coordinates
        // and 4 of colour as enabled, so stride = 12 + 12n + 8t + 4c. perBuffer is 4096 / (3 *
        // stride): for stride 12 that is 4096 / 36 = 113, and for stride 36 it is 4096 / 108 = 37.
        // A missing attribute's offset is where it would have started.
        uint32_t stride, perBuffer, normalAt, texAt, colourAt;
    } const layouts[8] = {
        {12, 113, 12, 12, 12}, // none
        {24, 56, 12, 24, 24},  // normals
        {20, 68, 12, 12, 20},  // texture
        {32, 42, 12, 24, 32},  // normals, texture
        {16, 85, 12, 12, 12},  // colours
        {28, 48, 12, 24, 24},  // normals, colours
        {24, 56, 12, 12, 20},  // texture, colours
        {36, 37, 12, 24, 32},  // all three
    };
    std::vector<ClassFacts> facts;
    ForEachMask([&](auto m) { facts.push_back(FactsOf<decltype(m)::value>()); });
    ASSERT_EQ(facts.size(), 32u);
    for (ClassFacts const& f : facts) {
        uint32_t const m = f.mask;
        // Mask bits are 1 texture, 2 blend, 4 decal, 8 normals and 16 colours; the layout index
        // packs normals, texture and colours into bits 0 to 2, since blend and decal add nothing
        // to a vertex. Mask 25 (16 + 8 + 1), for example, gives layout 7 and stride 36.
        uint32_t const layout = ((m & 8) ? 1u : 0u) | ((m & 1) ? 2u : 0u) | ((m & 16) ? 4u : 0u);
        LayoutRow const& row = layouts[layout];
        std::string description;
        // The names appear in this fixed order, each followed by a space, so mask 0 has an empty
        // description and mask 3 reads "USE_TEXTURE USE_BLEND ".
        for (auto [bit, text] : {std::pair<uint32_t, char const*>{8, "USE_NORMALS "}, {1, "USE_TEXTURE "},
                                 {2, "USE_BLEND "}, {16, "USE_COLORS "}, {4, "USE_DECAL "}})
            if ((m & bit) != 0)
                description += text;
        SCOPED_TRACE("mask " + std::to_string(m));
        EXPECT_EQ(f.getMask, m);
        EXPECT_EQ(f.description, description);
        EXPECT_EQ(f.stride, row.stride);
        // The static stride for a mask must match what the instance reports.
        EXPECT_EQ(f.stride, RenderFunction::GetStride(m));
        EXPECT_EQ(f.triangleSize, 3 * row.stride);
        EXPECT_EQ(f.perBuffer, row.perBuffer);
        EXPECT_EQ(f.normalAt, row.normalAt);
        EXPECT_EQ(f.texAt, row.texAt);
        EXPECT_EQ(f.colourAt, row.colourAt);
        EXPECT_TRUE(f.clearedAfterEnd);
        EXPECT_EQ(f.perBufferAfterEnd, row.perBuffer) << "triangles per buffer outlives End";
    }
    // The registry makes them by default, each under its own mask.
    for (uint32_t m = 0; m < 32; ++m) {
        // Indexing facts by m assumes ForEachMask visited the masks in ascending order.
        std::unique_ptr<RenderFunction> made = hv::RenderFunctionRegistry::Create(m);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(MaskOf(*made), m);
        EXPECT_EQ(made->GetDescription(), facts[m].description);
    }
}

TEST_F(GpuRenderFunctionTest, TheRegistryRestoresItsDefaults)
{
    // The registry is global: registering nothing leaves Create returning null, and
    // RestoreDefaults must bring back all 32 classes so later tests can still create them.
    hv::RenderFunctionRegistry::RegisterAll(nullptr);
    EXPECT_EQ(hv::RenderFunctionRegistry::Create(7), nullptr);
    hv::RenderFunctionRegistry::RestoreDefaults();
    for (uint32_t m = 0; m < 32; ++m)
        EXPECT_NE(hv::RenderFunctionRegistry::Create(m), nullptr);
}

// --- Begin and End on real GL ---

struct GlState {
    GLboolean vertexArray, normalArray, texArray, colourArray, texture2d, blend;
    GLint blendSrc, blendDst;
    GLfloat offsetFactor, offsetUnits;
    GLint vertexStride, normalStride, texStride, colourStride;
    void *vertexPointer, *normalPointer, *texPointer, *colourPointer;
    GLint wrapS, wrapT;
};

// The wrap modes are read from whichever texture is bound to GL_TEXTURE_2D, which is the one Begin
// bound for a textured mask.
GlState ReadState()
{
    GlState s{};
    s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
    s.normalArray = glIsEnabled(GL_NORMAL_ARRAY);
    s.texArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    s.colourArray = glIsEnabled(GL_COLOR_ARRAY);
    s.texture2d = glIsEnabled(GL_TEXTURE_2D);
    s.blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &s.offsetFactor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &s.offsetUnits);
    glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &s.vertexStride);
    glGetIntegerv(GL_NORMAL_ARRAY_STRIDE, &s.normalStride);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &s.texStride);
    glGetIntegerv(GL_COLOR_ARRAY_STRIDE, &s.colourStride);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &s.vertexPointer);
    glGetPointerv(GL_NORMAL_ARRAY_POINTER, &s.normalPointer);
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &s.texPointer);
    glGetPointerv(GL_COLOR_ARRAY_POINTER, &s.colourPointer);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s.wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &s.wrapT);
    return s;
}

TEST_F(GpuRenderFunctionTest, BeginAndEndSetTheStateTheirFeaturesCallFor)
{
    // A 2 by 2 checker texture file for the textured masks' material to load.
    content::WriteTextureFile(TitleFolder() + "/Textures/Checker.tex", content::CheckerTexture(2, 2, 0xFF0000FFu, 0xFFFFFFFFu));
    struct Case {
        uint32_t mask;
        bool normals, texture, colours, blend;
        GLfloat units;
        uint8_t wrapS, wrapT;
    } const cases[] = {
        {0, false, false, false, false, 0.0f, 0, 0},
        {3, false, true, false, true, 0.0f, 0, 1},
        {28, true, false, true, false, 655.0f / 65536.0f, 1, 1},
        {31, true, true, true, true, 655.0f / 65536.0f, 1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        content::ModelMaterialDesc desc = MaskMaterial(1, c.mask);
        desc.wrapS = c.wrapS;
        desc.wrapT = c.wrapT;
        hv::ModelFile* model = Load(OneSubMesh(Triangles(1), {PlainFrame(3)}, c.mask));
        hv::Material* material = model->GetMaterial(0);
        // Begin maps a non-zero wrap value to GL_REPEAT and 0 to GL_CLAMP_TO_EDGE, as the checks
        // below expect.
        material->m_uWrapS = c.wrapS;
        material->m_uWrapT = c.wrapT;
        hv::MaterialInstance batch;
        batch.AddMaterial(material);
        std::unique_ptr<RenderFunction> f = hv::RenderFunctionRegistry::Create(c.mask);
        uint32_t const stride = RenderFunction::GetStride(c.mask);
        // Dirty state the class must set either way.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);

        f->Begin(&batch, buffer.data(), kBufferSize);
        GlState const s = ReadState();
        EXPECT_TRUE(s.vertexArray);
        EXPECT_EQ(s.normalArray != 0, c.normals);
        EXPECT_EQ(s.texArray != 0, c.texture);
        EXPECT_EQ(s.colourArray != 0, c.colours);
        EXPECT_EQ(s.texture2d != 0, c.texture);
        EXPECT_EQ(s.blend != 0, c.blend);
        if (c.blend) {
            EXPECT_EQ(s.blendSrc, GL_SRC_ALPHA);
            EXPECT_EQ(s.blendDst, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Begin sets the offset factor and units but does not enable GL_POLYGON_OFFSET_FILL
        // itself.
        EXPECT_FLOAT_EQ(s.offsetFactor, 1.0f);
        EXPECT_NEAR(s.offsetUnits, c.units, 1e-6);
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
        // All arrays are interleaved in the one buffer with the same stride: the position at
        // offset 0, the normal at 12, the texture coordinates at 12 or 24, and the colour in the
        // last 4 bytes of each vertex.
        EXPECT_EQ(s.vertexPointer, buffer.data());
        EXPECT_EQ(s.vertexStride, GLint(stride));
        uint8_t* const base = buffer.data();
        if (c.normals) {
            EXPECT_EQ(s.normalPointer, base + 12);
            EXPECT_EQ(s.normalStride, GLint(stride));
        }
        if (c.texture) {
            EXPECT_EQ(s.texPointer, base + (c.normals ? 24 : 12));
            EXPECT_EQ(s.texStride, GLint(stride));
            EXPECT_EQ(s.wrapS, c.wrapS != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            EXPECT_EQ(s.wrapT, c.wrapT != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }
        if (c.colours) {
            EXPECT_EQ(s.colourPointer, base + stride - 4);
            EXPECT_EQ(s.colourStride, GLint(stride));
        }

        // End turns off the optional client arrays and zeroes the offset units, but leaves the
        // vertex array, GL_TEXTURE_2D and blending as Begin set them.
        f->End();
        GlState const e = ReadState();
        EXPECT_TRUE(e.vertexArray) << "End leaves the vertex array on";
        EXPECT_FALSE(e.normalArray);
        EXPECT_FALSE(e.colourArray);
        EXPECT_FALSE(e.texArray);
        EXPECT_EQ(e.texture2d != 0, c.texture) << "End leaves GL_TEXTURE_2D as Begin set it";
        EXPECT_EQ(e.blend != 0, c.blend);
        EXPECT_FLOAT_EQ(e.offsetUnits, 0.0f);
    }
}

// A textured square of the mask from x0 to x1 pixels, drawn in one batch.
class TexturedBatchTest : public MeshDrawTest
{
protected:
    // Texture coordinates 0 to 1 over a square of 0..255 bytes scaled to size pixels.
    hv::ModelFile* Square(uint32_t mask, int32_t size)
    {
        content::ModelFrameMeshDesc f;
        // Vertex bytes run from 0 to 255; a 16.16 scale of size * 65536 / 255 makes byte 255 land
        // at about size pixels, for example 16448 raw for a size of 64.
        f.scale[0] = f.scale[1] = size * 0x10000 / 255;
        f.vertices = {{{0, 0, 0, 0}}, {{255, 0, 0, 0}}, {{255, 255, 0, 0}}, {{0, 255, 0, 0}}};
        // 0x10000 is 1.0 in 16.16, so the texture spans the square exactly once; the two triangles
        // 0-1-2 and 0-2-3 share their texture indices with their vertex indices.
        f.texCoords = {{{0, 0}}, {{0x10000, 0}}, {{0x10000, 0x10000}}, {{0, 0x10000}}};
        f.colours = {{{255, 255, 255, 255}}, {{255, 255, 255, 255}}, {{255, 255, 255, 255}}, {{255, 255, 255, 255}}};
        return Load(OneSubMesh({{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}}, {f}, mask));
    }
    void DrawAt(hv::RenderFunction& f, hv::MaterialInstance& batch, hv::ModelFile* model, int x, int y)
    {
        hv::ModelInstance* instance = Instance(model);
        instance->SetPosition(hv::Vector3(Fixed(x), Fixed(y), Fixed(0)));
        // Each draw runs in its own batch, so Begin and End wrap every square.
        Batch(f, &batch, [&](RenderFunction& fn) { fn.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0)); });
    }
};

TEST_F(TexturedBatchTest, ASecondTexturedBatchStartsFromTheIdentityAndAnUntexturedOneDrawsPlain)
{
    // Left column red, right white: a texture matrix left behind would shift it.
    content::WriteTextureFile(TitleFolder() + "/Textures/Checker.tex",
                              content::CheckerTexture(2, 1, 0xFF0000FFu, 0xFFFFFFFFu));
    ClearPixelView();
    hv::ModelFile* first = Square(1, 64);
    hv::Material* shifted = first->GetMaterial(0);
    // 0x8000 raw is 0.5, half the texture's width.
    shifted->m_fTexTranslateU = Fixed::FromRaw(0x8000); // half a texture to the left
    hv::MaterialInstance batchA;
    batchA.AddMaterial(shifted);
    std::unique_ptr<RenderFunction> textured = hv::RenderFunctionRegistry::Create(1);
    DrawAt(*textured, batchA, first, 0, 0);

    hv::ModelFile* second = Square(1, 64);
    hv::MaterialInstance batchB;
    batchB.AddMaterial(second->GetMaterial(0));
    // The same textured function object draws batch B; any texture matrix left over from batch A
    // would shift this square as well.
    DrawAt(*textured, batchB, second, 100, 0);

    hv::ModelFile* plain = Square(0, 64);
    // With the red diffuse channel at zero, the plain square can show neither red nor white.
    plain->GetMaterial(0)->m_afDiffuse[0] = Fixed(0);
    hv::MaterialInstance batchC;
    batchC.AddMaterial(plain->GetMaterial(0));
    std::unique_ptr<RenderFunction> untextured = hv::RenderFunctionRegistry::Create(0);
    DrawAt(*untextured, batchC, plain, 200, 0);

    Frame const frame = ReadFrame();
    auto at = [&](int x, int y) {
        // Pixel rows of the read-back frame run top down; the view's y does too.
        return frame.At(x, y);
    };
    // The second square: red on its left half, white on its right, as with no transform.
    Rgba const leftB = at(116, 32), rightB = at(148, 32);
    // Square B covers x 100 to 164, so column 116 lies in its left half and column 148 in its
    // right.
    EXPECT_EQ(leftB, kRed);
    EXPECT_EQ(rightB, kWhite);
    // The first one is shifted by half: white on the left.
    EXPECT_EQ(at(16, 32), kWhite);
    // The untextured square takes the material's colour: no red, no white.
    Rgba const c = at(232, 32);
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 255);
}

// --- the single-frame stream ---

TEST_F(GpuRenderFunctionTest, ASingleFrameIsWrittenByteForByteInEachLayout)
{
    // Ten vertices; a triangle (5, 5, 0) with texture coordinates (9, 2, 0): vertex 5
    // twice, its colour from entry 5 and its texture coordinates by their own index.
    content::ModelFrameMeshDesc f = PlainFrame(10);
    // The frame's 16.16 scales and offsets give x = byte - 128 and y = byte * 0.5 + 3.
    f.scale[0] = 0x10000;
    f.offset[0] = -128 * 0x10000;
    f.scale[1] = 0x8000;
    f.offset[1] = 0x30000;
    // The fourth byte is an index into g_NormalTable, so vertex 5 carries the normal at entry 161.
    f.vertices[5] = {{255, 0, 7, 161}};
    f.vertices[0] = {{0, 255, 1, 3}};
    f.colours[5] = {{1, 2, 3, 4}};
    f.texCoords[9] = {{0x12345, -0x6789}};
    // Vertex indices and texture indices differ per corner, so corner 1 repeats vertex 5 but takes
    // texture coordinates 2.
    std::vector<content::ModelTriangleDesc> const triangles = {{{5, 5, 0}, {9, 2, 0}}};
    hv::ModelFile* model = Load(OneSubMesh(triangles, {f}));
    hv::ModelInstance* instance = Instance(model);
    hv::Vector3 const& last = hv::g_NormalTable[161];

    for (uint32_t m = 0; m < 32; ++m) {
        SCOPED_TRACE("mask " + std::to_string(m));
        std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(m);
        log.runs.clear();
        Batch(*fn, nullptr, [&](RenderFunction& r) { r.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0)); });
        // Three corners of a single triangle make a single run of three vertices.
        ASSERT_EQ(log.Counts(), std::vector<uint32_t>{3});
        std::vector<uint8_t> const& b = log.runs[0].bytes;
        uint32_t const stride = RenderFunction::GetStride(m);
        bool const normals = (m & 8) != 0, texture = (m & 1) != 0, colours = (m & 16) != 0;
        // Corner 0: vertex 5.
        EXPECT_EQ(Word(b, 0), 127 * 0x10000) << "byte 255, scale 1.0, offset -128.0";
        EXPECT_EQ(Word(b, 4), 0x30000) << "byte 0 gives the offset";
        EXPECT_EQ(Word(b, 8), 7 * 0x10000);
        if (normals) {
            EXPECT_EQ(Word(b, 12), last.x.GetRaw());
            EXPECT_EQ(Word(b, 16), last.y.GetRaw());
            EXPECT_EQ(Word(b, 20), last.z.GetRaw());
        }
        uint32_t const texAt = normals ? 24 : 12;
        if (texture) {
            EXPECT_EQ(Word(b, texAt), 0x12345);
            EXPECT_EQ(Word(b, texAt + 4), -0x6789);
            EXPECT_EQ(Word(b, stride + texAt), 2 << 12) << "corner 1 takes texture coordinates 2";
        }
        if (colours) {
            EXPECT_EQ(std::vector<uint8_t>(b.begin() + stride - 4, b.begin() + stride),
                      (std::vector<uint8_t>{1, 2, 3, 4}));
        }
        // Corner 1 is vertex 5 again: the same position, normal and colour.
        EXPECT_EQ(std::memcmp(b.data(), b.data() + stride, normals ? 24 : 12), 0);
        if (colours) {
            EXPECT_EQ(std::memcmp(b.data() + stride - 4, b.data() + 2 * stride - 4, 4), 0);
        }
        // Corner 2: vertex 0, x byte 0 on the offset, y byte 255 at half scale.
        EXPECT_EQ(Word(b, 2 * stride), -128 * 0x10000);
        // Vertex 0 is (0, 255, 1, 3): x = -128 from the offset alone, y = 3 + 255 * 0.5.
        EXPECT_EQ(Word(b, 2 * stride + 4), 0x30000 + 255 * 0x8000);
    }
}

TEST_F(GpuRenderFunctionTest, RunsFlushWholeTrianglesAndLeaveTheMatrixStackAsFound)
{
    struct Case {
        // At stride 36 a 4096-byte buffer holds 37 triangles, or 111 vertices, so 38 triangles
        // flush 111 and then 3, and 100 flush 37 + 37 + 26 triangles. Zero triangles flush
        // nothing. At stride 12 the buffer holds 113 triangles. Mask 25 also has stride 36, and 74
        // triangles fill exactly two buffers with no empty third run.
        uint32_t mask, triangles;
        std::vector<uint32_t> runs;
    } const cases[] = {
        {31, 0, {}},
        {31, 36, {108}},
        {31, 37, {111}},
        {31, 38, {111, 3}},
        {31, 100, {111, 111, 78}},
        {0, 113, {339}},
        {0, 114, {339, 3}},
        {25, 74, {111, 111}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask) + ", " + std::to_string(c.triangles) + " triangles");
        hv::ModelFile* model = Load(OneSubMesh(Triangles(c.triangles), {PlainFrame(3)}, c.mask));
        hv::ModelInstance* instance = Instance(model);
        std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(c.mask);
        log.runs.clear();
        // Filling with 0xEE marks every byte, so any write past the last whole triangle would
        // show.
        buffer.assign(kBufferSize, 0xEE);
        GLint const depth = ModelViewDepth();
        Batch(*fn, nullptr, [&](RenderFunction& r) {
            r.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0));
            // Draw must leave the model-view stack as deep as it found it, so its pushes and pops
            // have to balance.
            EXPECT_EQ(ModelViewDepth(), depth);
        });
        EXPECT_EQ(log.Counts(), c.runs);
        // Nothing past the last whole triangle of the buffer is ever written.
        uint32_t const used = (4096 / (3 * RenderFunction::GetStride(c.mask))) * 3 * RenderFunction::GetStride(c.mask);
        for (uint32_t i = used; i < 4096; ++i)
            ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
    }
}

TEST_F(GpuRenderFunctionTest, ClassesDifferingInBlendOrDecalDrawAlike)
{
    content::ModelFrameMeshDesc a = PlainFrame(6), b = PlainFrame(6);
    // The second frame shifts the x bytes by 40 and the colours' second channel by 90, so
    // interpolating between the frames changes both position and colour.
    for (auto& v : b.vertices)
        v[0] = uint8_t(v[0] + 40);
    for (auto& c : b.colours)
        c[1] = uint8_t(c[1] + 90);
    std::vector<content::ModelTriangleDesc> tris;
    // Vertex and texture indices follow different patterns over the 6 entries, so a layout that
    // confused them would hash differently.
    for (uint16_t i = 0; i < 50; ++i)
        tris.push_back({{uint16_t(i % 6), uint16_t((i + 1) % 6), uint16_t((i + 3) % 6)},
                        {uint16_t((i + 2) % 6), uint16_t(i % 6), uint16_t((i + 5) % 6)}});
    hv::ModelFile* model = Load(OneSubMesh(tris, {a, b}));
    hv::ModelInstance* instance = Instance(model);
    for (uint32_t layout = 0; layout < 32; ++layout) {
        // Masks without bits 2 and 4 stand for the eight layouts; adding 2, 4 or 6 sets blend,
        // decal or both.
        if ((layout & 6) != 0)
            continue; // masks without BLEND and DECAL stand for their layouts
        std::vector<uint64_t> hashes;
        for (uint32_t extra : {0u, 2u, 4u, 6u}) {
            std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(layout | extra);
            log.runs.clear();
            Batch(*fn, nullptr, [&](RenderFunction& r) {
                r.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0));
                // The second Draw blends frame 0 toward frame 1 at 0x5000 raw, or 0.3125.
                r.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0), FrameOf(*model, 1), Fixed::FromRaw(0x5000));
            });
            hashes.push_back(Hash(log));
        }
        // Blend and decal only change GL state, so the written streams of all four classes must
        // hash alike.
        for (uint64_t h : hashes)
            EXPECT_EQ(h, hashes[0]) << "layout of mask " << layout;
    }
}

} // namespace
