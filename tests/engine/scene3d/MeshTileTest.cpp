// hv::GpuRenderFunction's world-tile draw (which classes draw which attribute sets,
// the arrays put back at the scratch buffer) and the cases where a draw must refuse:
// missing arrays, evicted frames, a buffer too small, a batch without a material.
#include <GLES/gl.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene3d/TileSubMesh.h"
#include "tests/engine/scene3d/MeshDrawFixture.h"
#include "tests/support/content/TextureFileWriter.h"
#include "tests/support/content/WorldWriter.h"

namespace {

using namespace meshdraw;
using hv::Fixed;
using hv::RenderFunction;

class MeshTileTest : public MeshDrawTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the texture is written after it; both checker colours
        // are 0xFFFFFFFF, so every texel is white and a textured draw comes out white whatever
        // texture coordinates it samples.
        MeshDrawTest::SetUp();
        content::WriteTextureFile(TitleFolder() + "/Textures/Checker.tex",
                                  content::CheckerTexture(2, 2, 0xFFFFFFFFu, 0xFFFFFFFFu));
    }

    // A white square of the attribute set from (x0, y0) to (x0 + 40, y0 + 40) pixels.
    static content::Bytes SquareVertices(uint32_t bits, int x0, int y0)
    {
        // Positions put whole pixels in the high 16 bits: x0 = 100 with x = 40 gives 140 << 16.
        // Texture coordinates are the corner offset shifted by 10, so the far corner is 40 << 10 =
        // 40960.
        auto v = [&](int x, int y) {
            content::WorldVertex w;
            w.position[0] = (x0 + x) << 16;
            w.position[1] = (y0 + y) << 16;
            w.texCoord[0] = x << 10;
            w.texCoord[1] = y << 10;
            return w;
        };
        // Two triangles, (0,0)-(40,0)-(40,40) and (0,0)-(40,40)-(0,40), as six unindexed vertices.
        // The bits choose which attributes WorldVertexBytes packs into each vertex.
        return content::WorldVertexBytes(bits, {v(0, 0), v(40, 0), v(40, 40), v(0, 0), v(40, 40), v(0, 40)});
    }

    // The batch material of a mask: white, textured with the white checker.
    hv::MaterialInstance* WhiteBatch(uint32_t mask)
    {
        // Each call loads another one-triangle model only to take its material, which has the
        // given mask.
        hv::ModelFile* model = Load(OneSubMesh(Triangles(1), {PlainFrame(3)}, mask));
        // The batch owns each instance, so the pointer later passed to Begin stays valid until the
        // fixture is destroyed.
        batches.emplace_back(new hv::MaterialInstance());
        batches.back()->AddMaterial(model->GetMaterial(0));
        return batches.back().get();
    }

    std::vector<std::unique_ptr<hv::MaterialInstance>> batches;
};

TEST_F(MeshTileTest, EachClassDrawsTheTileSubMeshesOfItsOwnAttributes)
{
    ClearPixelView();
    // Every 5-bit mask, 0 through 31, is tried.
    for (uint32_t mask = 0; mask < 32; ++mask) {
        hv::MaterialInstance* batch = WhiteBatch(mask);
        std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(mask);
        // Maps the mask's bits to tile attribute bits: mask 8 gives bit 0, mask 1 gives bit 1,
        // mask 16 gives bit 2. For example, mask 25 = 16 + 8 + 1 gives own 7, mask 9 gives 3, and
        // mask 2 or 4 gives 0.
        uint32_t const own = ((mask & 8) ? 1u : 0u) | ((mask & 1) ? 2u : 0u) | ((mask & 16) ? 4u : 0u);
        // All eight 3-bit sets, plus 11 and 8, which also set bit 3. Since 11 & 7 = 3 and 8 & 7 =
        // 0, these two are expected to behave exactly like 3 and 0.
        for (uint32_t bits : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 11u, 8u}) {
            SCOPED_TRACE("mask " + std::to_string(mask) + ", bits " + std::to_string(bits));
            content::Bytes const vertices = SquareVertices(bits, 100, 100);
            // The sub-mesh carries the same bits that packed its vertex bytes, so both always
            // describe one layout.
            hv::TileSubMesh sub{bits, 2, 0, {0, 0}, 0};
            glClear(GL_COLOR_BUFFER_BIT);
            void* before = nullptr;
            void* after = nullptr;
            fn->Begin(batch, buffer.data(), kBufferSize);
            glGetPointerv(GL_VERTEX_ARRAY_POINTER, &before);
            fn->Draw(nullptr, &sub, vertices.data());
            glGetPointerv(GL_VERTEX_ARRAY_POINTER, &after);
            fn->End();
            // After Begin the vertex array already points at the scratch buffer; the tile draw
            // must put it back there before returning.
            EXPECT_EQ(before, buffer.data());
            EXPECT_EQ(after, buffer.data()) << "the arrays point at the scratch buffer again";
            // Pixel (120, 120) lies inside the square spanning 100..140 on both axes.
            bool const drawn = ReadFrame().At(120, 120) != kBlack;
            // A tile is drawn exactly when its low three bits equal the class's own set; every
            // other set is skipped without drawing.
            EXPECT_EQ(drawn, (bits & 7) == own);
        }
    }
}

TEST_F(MeshTileTest, ASkippedSubMeshLeavesThePointersAndADrawnOneLetsTheModelsFollow)
{
    ClearPixelView();
    // Mask 25 gives own 7. The sub-mesh with bits 3 must therefore be skipped, and the one with
    // bits 7 drawn.
    uint32_t const mask = 25;
    hv::MaterialInstance* batch = WhiteBatch(mask);
    std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(mask);
    content::Bytes const skipped = SquareVertices(3, 0, 0);
    content::Bytes const drawn = SquareVertices(7, 100, 100);
    hv::TileSubMesh subSkipped{3, 2, 0, {0, 0}, 0};
    hv::TileSubMesh subDrawn{7, 2, 0, {0, 0}, 0};
    // A model square (bytes 0..255 scaled to 40 pixels) at (200, 100).
    content::ModelFrameMeshDesc f = PlainFrame(4);
    // A raw scale of 40 * 65536 / 255 = 10280, so byte 255 maps to 255 * 10280 / 65536, about 40
    // pixels.
    f.scale[0] = f.scale[1] = 40 * 0x10000 / 255;
    f.vertices = {{{0, 0, 0, 0}}, {{255, 0, 0, 0}}, {{255, 255, 0, 0}}, {{0, 255, 0, 0}}};
    f.colours.assign(4, {{255, 255, 255, 255}});
    // Corners 0,1,2 and 0,2,3 form two triangles covering the whole square.
    hv::ModelFile* model = Load(OneSubMesh({{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}}, {f}, mask));
    hv::ModelInstance* instance = Instance(model);
    // The model square then covers x 200..240, so the probe at x = 220 falls inside it.
    instance->SetPosition(hv::Vector3(Fixed(200), Fixed(100), Fixed(0)));

    // The draw log is given this class's vertex stride before any draw goes through the scratch
    // buffer.
    log.stride = RenderFunction::GetStride(mask);
    fn->Begin(batch, buffer.data(), kBufferSize);
    GLenum const arrays[4] = {GL_VERTEX_ARRAY_POINTER, GL_NORMAL_ARRAY_POINTER, GL_TEXTURE_COORD_ARRAY_POINTER,
                              GL_COLOR_ARRAY_POINTER};
    void* before[4];
    // Records all four array pointers as Begin left them, so each draw can be checked against
    // them.
    for (int i = 0; i < 4; ++i)
        glGetPointerv(arrays[i], &before[i]);
    // A skipped sub-mesh must leave all four pointers untouched, not only the vertex one.
    fn->Draw(nullptr, &subSkipped, skipped.data());
    for (int i = 0; i < 4; ++i) {
        void* now = nullptr;
        glGetPointerv(arrays[i], &now);
        EXPECT_EQ(now, before[i]) << "array " << i;
    }
    // The drawn tile points the arrays at its own bytes, then must restore every one of them,
    // because the model draw that follows relies on the scratch-buffer pointers.
    fn->Draw(nullptr, &subDrawn, drawn.data());
    for (int i = 0; i < 4; ++i) {
        void* now = nullptr;
        glGetPointerv(arrays[i], &now);
        EXPECT_EQ(now, before[i]) << "array " << i << " back at the scratch buffer";
    }
    fn->Draw(instance, SubMeshOf(*model), FrameOf(*model, 0));
    fn->End();
    // Only the model's two triangles, 6 vertices, go through the log; the tile draws from its own
    // bytes and adds no run.
    EXPECT_EQ(log.Counts(), std::vector<uint32_t>{6});
    Frame const frame = ReadFrame();
    // The skipped square would have covered (20, 20), so that pixel stays black.
    EXPECT_EQ(frame.At(20, 20), kBlack);
    EXPECT_EQ(frame.At(120, 120), kWhite);
    EXPECT_EQ(frame.At(220, 120), kWhite) << "the model after the tile";
}

// --- refusals ---

TEST_F(MeshTileTest, AnArrayTheClassNeedsButTheMeshLacksSkipsTheSubMeshWithOneWord)
{
    // Its own material is uncoloured; the batch's function comes from another model's.
    hv::ModelFile* model = Load(OneSubMesh(Triangles(5), {PlainFrame(3, false, true)}, 1));
    hv::ModelInstance* instance = Instance(model);
    // Class 17 = 16 + 1 needs a colour array that this mask-1 model's frame does not have.
    std::unique_ptr<RenderFunction> coloured = hv::RenderFunctionRegistry::Create(17);
    device::ClearDebugLines();
    // Recorded so the test can prove a refused draw leaves no matrix pushed.
    GLint const depth = ModelViewDepth();
    Batch(*coloured, nullptr, [&](RenderFunction& r) {
        r.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0));
        EXPECT_EQ(ModelViewDepth(), depth);
        // The second refusal of the same mesh adds no further debug line; the test expects exactly
        // one.
        r.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0));
    });
    EXPECT_TRUE(log.runs.empty());
    EXPECT_EQ(CountDebugLines("without a colour array"), 1);
    // Any byte other than 0xEE would mean a refused draw wrote into the scratch buffer.
    for (uint8_t b : buffer)
        ASSERT_EQ(b, 0xEE) << "nothing is written";
    // An uncoloured class draws the same mesh.
    std::unique_ptr<RenderFunction> plain = hv::RenderFunctionRegistry::Create(1);
    Batch(*plain, nullptr, [&](RenderFunction& r) { r.Draw(instance, SubMeshOf(*model), FrameOf(*model, 0)); });
    // Triangles(5) draw as 5 * 3 = 15 vertices in one run.
    EXPECT_EQ(log.Counts(), std::vector<uint32_t>{15});
}

TEST_F(MeshTileTest, AStreamedFrameEvictedBetweenTwoDrawsIsNotDrawn)
{
    content::ModelDesc desc = OneSubMesh(Triangles(4), {PlainFrame(3), PlainFrame(3)}, 25);
    desc.streamable = true;
    // One cache slot for two streamed key frames, so loading one evicts the other once it is
    // released.
    hv::ModelFile* model = Load(desc, 1);
    ASSERT_EQ(model->GetCacheSlotCount(), 1u);
    hv::ModelInstance* instance = Instance(model);
    std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(25);
    // The frame record is taken once and kept across the eviction, so the later draws hold a
    // pointer whose arrays no longer resolve.
    hv::MeshRenderData const* first = FrameOf(*model, 0);
    ASSERT_NE(first, nullptr);
    device::ClearDebugLines();
    GLint const depth = ModelViewDepth();
    model->LoadKeyFrame(model->GetKeyFrame(0));
    Batch(*fn, nullptr, [&](RenderFunction& r) { r.Draw(instance, SubMeshOf(*model), first); });
    // Four triangles, 12 vertices, while frame 0 is in the slot.
    EXPECT_EQ(log.Counts(), std::vector<uint32_t>{12});
    // Frame 0's count drops to zero, so loading frame 1 can reuse the only slot.
    model->ReleaseKeyFrame(model->GetKeyFrame(0));
    model->LoadKeyFrame(model->GetKeyFrame(1)); // takes the one slot
    log.runs.clear();
    Batch(*fn, nullptr, [&](RenderFunction& r) {
        r.Draw(instance, SubMeshOf(*model), first);
        r.Draw(instance, SubMeshOf(*model), first);
    });
    EXPECT_TRUE(log.runs.empty());
    EXPECT_EQ(ModelViewDepth(), depth);
    // Two refused draws, but only one line.
    EXPECT_EQ(CountDebugLines("without a vertex array"), 1);
    model->ReleaseKeyFrame(model->GetKeyFrame(1));
}

TEST_F(MeshTileTest, ABufferTooSmallForATriangleDrawsNothingInItsBatch)
{
    hv::ModelFile* model = Load(OneSubMesh(Triangles(3), {PlainFrame(3)}, 0));
    hv::ModelInstance* instance = Instance(model);
    std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(0);
    content::Bytes const tile = SquareVertices(0, 0, 0);
    hv::TileSubMesh sub{0, 2, 0, {0, 0}, 0};
    ClearPixelView();
    device::ClearDebugLines();
    GLint const depth = ModelViewDepth();
    // 12 bytes per vertex for class 0, so one triangle needs 36 bytes. The 20-byte buffer given to
    // Begin cannot hold one.
    log.stride = 12;
    fn->Begin(plainBatch.get(), buffer.data(), 20);
    fn->Draw(instance, SubMeshOf(*model), FrameOf(*model, 0));
    // The two-frame draw, with a raw factor of 0x4000, is refused the same way as the single-frame
    // one.
    fn->Draw(instance, SubMeshOf(*model), FrameOf(*model, 0), FrameOf(*model, 0), Fixed::FromRaw(0x4000));
    // The tile draw is refused too, even though it reads its own vertex bytes.
    fn->Draw(nullptr, &sub, tile.data());
    EXPECT_EQ(ModelViewDepth(), depth);
    fn->End();
    EXPECT_TRUE(log.runs.empty());
    // Three refusals in the batch produce a single line.
    EXPECT_EQ(CountDebugLines("holds no triangle"), 1);
    for (uint8_t b : buffer)
        ASSERT_EQ(b, 0xEE);
    EXPECT_EQ(ReadFrame().At(20, 20), kBlack);
}

TEST_F(MeshTileTest, ATexturedClassWithoutAMaterialDrawsUntexturedInItsOwnLayout)
{
    hv::ModelFile* model = Load(OneSubMesh(Triangles(2), {PlainFrame(3)}, 1));
    hv::ModelInstance* instance = Instance(model);
    std::unique_ptr<RenderFunction> fn = hv::RenderFunctionRegistry::Create(1);
    // An instance with no material added to it.
    hv::MaterialInstance empty;
    // Texturing is switched on beforehand, so the test can see Begin turn both states off for a
    // batch with no material.
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    device::ClearDebugLines();
    log.stride = 20;
    fn->Begin(&empty, buffer.data(), kBufferSize);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    fn->Draw(instance, SubMeshOf(*model), FrameOf(*model, 0));
    fn->End();
    EXPECT_EQ(CountDebugLines("without a material"), 1);
    ASSERT_EQ(log.Counts(), std::vector<uint32_t>{6});
    // Six vertices at 20 bytes each gives 120. Texture coordinates are still written even though
    // texturing is off.
    EXPECT_EQ(log.runs[0].bytes.size(), 6u * 20u) << "the class's layout is kept";
    // Corner 1 starts at byte 20, and its texture coordinates sit 12 bytes into the vertex.
    EXPECT_EQ(Word(log.runs[0].bytes, 20 + 12), 1 << 12) << "corner 1's texture coordinates";
}

} // namespace
