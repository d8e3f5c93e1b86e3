// hv::ModelRenderer: batches by material id in priority order, the render function
// each material's flags choose, culling and what is drawn, the sky box, and, with a
// plain textured-mesh function registered, models and world tiles drawn on the
// headless surface and checked by pixels.
#include <GLES/gl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/ModelRenderer.h"
#include "engine/scene3d/Quaternion.h"
#include "engine/scene3d/TriangleStream.h"
#include "engine/scene3d/World.h"
#include "engine/scene3d/WorldTileInstance.h"
#include "tests/engine/scene3d/Scene3dDisplayTest.h"
#include "tests/engine/scene3d/TexturedMeshFunction.h"
#include "tests/support/content/ModelWriter.h"
#include "tests/support/content/TextureFileWriter.h"
#include "tests/support/content/WorldWriter.h"

namespace {

using hv::Fixed;
using hv::Material;
using hv::ModelInstance;
using hv::ModelRenderer;
using hv::RenderBatch;
using hv::Vector3;

using Counts = TexturedMeshFunction::Counts;

// These are the RGBA bytes that Texture's packed colours come back as; for example, 0x008080ff
// reads as {0, 128, 128, 255}.
constexpr Rgba kTeal{0, 128, 128, 255};
constexpr Rgba kOrange{255, 128, 0, 255};

// Only the id, name and texture are set. An empty texture name gives an untextured material, as
// the flag cases treat a leading NUL.
content::ModelMaterialDesc MaterialDesc(uint32_t id, char const* name, char const* texture = "")
{
    content::ModelMaterialDesc m;
    m.id = id;
    m.name = name;
    m.texture = texture;
    return m;
}

// A square from -1 to 1 in x and y at z 0 facing +z, as two triangles, and a
// sequence "Show" of its one key frame.
content::ModelDesc SquareModel(content::ModelMaterialDesc const& material)
{
    content::ModelDesc desc;
    desc.materials.push_back(material);
    // Two submeshes of material 0 share corners 0 and 2. Their texture-coordinate indices match
    // the vertex indices, so each corner takes its own coordinate.
    desc.meshes.push_back(content::ModelMeshDesc{{content::ModelSubMeshDesc{0, {{{0, 1, 2}, {0, 1, 2}}}},
                                                  content::ModelSubMeshDesc{0, {{{0, 2, 3}, {0, 2, 3}}}}}});
    content::ModelFrameMeshDesc f;
    // Vertex bytes map through offset and scale: x = -1 + byte x scale. The scale's raw value is
    // 131072 / 255 = 514, so byte 255 gives -65536 + 131070, just under 1.
    f.offset[0] = f.offset[1] = -0x10000;
    f.scale[0] = f.scale[1] = 2 * 0x10000 / 255;
    f.boundsMin[0] = f.boundsMin[1] = -0x10000;
    f.boundsMax[0] = f.boundsMax[1] = 0x10000;
    // The corners run (0,0), (255,0), (255,255), (0,255), counter-clockwise when seen from +z.
    f.vertices = {{{0, 0, 0, 5}}, {{255, 0, 0, 5}}, {{255, 255, 0, 5}}, {{0, 255, 0, 5}}};
    // Texture coordinates are 16.16 values: corner 0 gets (0, 0) and corner 2 gets (1, 1), so v =
    // 0 lies along y = -1.
    f.texCoords = {{{0, 0}}, {{0x10000, 0}}, {{0x10000, 0x10000}}, {{0, 0x10000}}};
    desc.keyFrames.push_back(content::ModelKeyFrameDesc{{f}});
    // One key frame, looping at 10 frames a second. Playing it gives a pose that never changes.
    desc.sequences.push_back(content::ModelSequenceDesc{"Show", 10 << 16, 1, {0}, true});
    return desc;
}

class ModelRendererTest : public Scene3dDisplayTest
{
protected:
    void SetUp() override
    {
        Scene3dDisplayTest::SetUp();
        hv::PathRegistry::Create();
        // The registration is reset in TearDown before the registry is destroyed, in the reverse
        // of this order.
        registration.reset(new TexturedMeshRegistration());
    }
    void TearDown() override
    {
        registration.reset();
        hv::PathRegistry::Destroy();
        Scene3dDisplayTest::TearDown();
    }

    hv::ModelFile* Model(content::ModelDesc const& desc)
    {
        // Files are named m0, m1 and so on by how many models exist already, so models within one
        // test never overwrite each other. The fixture owns them, so they outlive the instances
        // declared in the test body.
        std::string const path = Root() + "/m" + std::to_string(models.size()) + ".mmd";
        EXPECT_TRUE(content::WriteModel(path, desc));
        models.emplace_back(new hv::ModelFile(path, 0));
        EXPECT_TRUE(models.back()->IsLoaded());
        return models.back().get();
    }

    void Texture(char const* name, uint32_t a, uint32_t b)
    {
        // A 2 by 2 checker is written into the title's Textures folder, where a material finds it
        // by its texture name.
        content::WriteTextureFile(TitleFolder() + "/Textures/" + name + ".tex", content::CheckerTexture(2, 2, a, b));
    }

    // The ids come back in the renderer's batch order, which is the order Draw uses.
    static std::vector<uint32_t> Order(ModelRenderer const& renderer)
    {
        std::vector<uint32_t> ids;
        for (RenderBatch const* b : renderer.GetBatches())
            ids.push_back(b->GetCurrentMaterial()->m_uId);
        return ids;
    }

    // Draws under the camera's projection and view on a cleared surface.
    static Frame DrawFrame(ModelRenderer& renderer, hv::Camera3D const& camera)
    {
        glClearColor(0, 0, 0, 1);
        // Depth is cleared along with colour, so no earlier frame's depth hides this frame.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        camera.ApplyProjection();
        glMatrixMode(GL_MODELVIEW);
        // The modelview matrix is reset before ApplyView, so the view is not stacked on whatever
        // an earlier draw left there.
        glLoadIdentity();
        camera.ApplyView();
        renderer.Draw();
        return ReadFrame();
    }

    // The counters are shared by every instance of the test render function. Tests zero them with
    // Counts() before a draw they measure.
    static Counts& Seen() { return TexturedMeshFunction::Seen(); }

    std::unique_ptr<TexturedMeshRegistration> registration;
    std::vector<std::unique_ptr<hv::ModelFile>> models;
};

TEST_F(ModelRendererTest, MaterialFlagsChooseTheFunctionAndItsLayout)
{
    // Mask bits: texture 1, alpha blend or no depth write 2, decal 4, lit 8, vertex colours 16.
    // Stride: 12 bytes of position, plus 8 for texture, 12 for lit and 4 for colours. For example,
    // lit and textured gives 1 + 8 = 9 and 12 + 8 + 12 = 32.
    struct Case {
        char const* what;
        uint8_t textured, alphaBlend, noDepthWrite, decal, lit, colours;
        uint32_t mask, stride;
    } const cases[] = {
        {"plain", 0, 0, 0, 0, 0, 0, 0, 12},
        {"textured and blended", 1, 1, 0, 0, 0, 0, 3, 20},
        {"no depth writes alone", 0, 0, 1, 0, 0, 0, 2, 12},
        {"lit decal with colours", 0, 0, 0, 1, 1, 1, 28, 28},
        {"everything", 1, 1, 1, 1, 1, 1, 31, 36},
        {"lit and textured", 1, 0, 0, 0, 1, 0, 9, 32},
        {"coloured", 0, 0, 0, 0, 0, 1, 16, 16},
    };
    ModelRenderer renderer;
    for (Case const& c : cases) {
        Material m{};
        // Any non-empty texture name sets the textured bit; a NUL first character clears it.
        m.m_acTexture[0] = c.textured ? 'T' : '\0';
        m.m_uAlphaBlend = c.alphaBlend;
        m.m_uNoDepthWrite = c.noDepthWrite;
        m.m_uDecal = c.decal;
        m.m_uLit = c.lit;
        m.m_uUseVertexColours = c.colours;
        EXPECT_EQ(ModelRenderer::GetMaterialMask(m), c.mask) << c.what;
        EXPECT_EQ(hv::RenderFunction::GetStride(c.mask), c.stride) << c.what;
        // A batch holding just this material must pick the function registered for that material's
        // mask.
        hv::MaterialInstance batch;
        batch.AddMaterial(&m);
        EXPECT_EQ(renderer.DetermineRenderFunction(&batch), renderer.GetRenderFunction(c.mask)) << c.what;
    }
}

TEST_F(ModelRendererTest, RenderFunctionsAreMadeFromTheRegistryAndDeletedThroughTheirInterface)
{
    struct Made {
        uint32_t mask, stride, size;
    };
    // The list is static so the lambda, which captures nothing, can write to it. It is cleared
    // because it outlives each run.
    static std::vector<Made> made;
    made.clear();
    hv::RenderFunctionRegistry::RegisterAll(
        [](uint32_t mask, uint32_t stride, uint32_t size) -> std::unique_ptr<hv::RenderFunction> {
            made.push_back(Made{mask, stride, size});
            return TexturedMeshFunction::Make(mask, stride, size);
        });
    // Masks 0 to 31 make 32 functions. Registering null for mask 5 leaves 31 for the renderer to
    // make when it is built, each with its mask's stride and a size of three strides, one
    // triangle.
    hv::RenderFunctionRegistry::Register(5, nullptr);
    // The counters are zeroed so made and destroyed count only this renderer.
    Seen() = Counts();
    {
        ModelRenderer renderer;
        ASSERT_EQ(made.size(), 31u);
        for (Made const& m : made) {
            EXPECT_EQ(m.stride, hv::RenderFunction::GetStride(m.mask));
            EXPECT_EQ(m.size, 3 * m.stride);
        }
        EXPECT_EQ(renderer.GetRenderFunction(5), nullptr);
        EXPECT_NE(renderer.GetRenderFunction(4), nullptr);
        // 32 lies past the highest mask, 31.
        EXPECT_EQ(renderer.GetRenderFunction(32), nullptr);

        // A material whose function nobody registered draws nothing, with a word.
        content::ModelMaterialDesc decal = MaterialDesc(4, "Decal", "Decal");
        // A texture plus the decal flag gives mask 1 + 4 = 5, the one left unregistered.
        decal.decal = 1;
        ModelInstance instance(Model(SquareModel(decal)));
        device::ClearDebugLines();
        renderer.AddModel(&instance);
        EXPECT_EQ(device::DebugLines().size(), 1u);
        instance.Play(hv::HashString("Show"), 0);
        renderer.Update(0);
        renderer.Draw();
        // No function began, so the square was not drawn.
        EXPECT_EQ(Seen().begins, 0);
        renderer.RemoveModel(&instance);
    }
    // Leaving the block destroys the renderer, and every function it made is destroyed with it.
    EXPECT_EQ(Seen().made, 31);
    EXPECT_EQ(Seen().destroyed, 31);
}

TEST_F(ModelRendererTest, ModelsSharingAMaterialIdShareABatchUntilBothAreGone)
{
    hv::ModelFile* a = Model(SquareModel(MaterialDesc(9, "Bark")));
    hv::ModelFile* b = Model(SquareModel(MaterialDesc(9, "Bark")));
    // Two instances of file a and one of file b, all with material id 9.
    ModelInstance first(a), second(b), third(a);
    ModelRenderer renderer;
    renderer.AddModel(&first);
    renderer.AddModel(&second);
    renderer.AddModel(&third);
    ASSERT_EQ(renderer.GetBatches().size(), 1u);
    RenderBatch* batch = renderer.GetRenderBatch(9);
    ASSERT_NE(batch, nullptr);
    // There is one material record per file; a's record is shared by first and third.
    EXPECT_EQ(batch->GetMaterials().size(), 2u); // two records, one counted twice
    // Three instances, each binding its two submeshes: 3 x 2 = 6.
    EXPECT_EQ(batch->m_ModelBindings.size(), 6u);
    // Looking up the name hash finds the same batch as looking up id 9.
    EXPECT_EQ(renderer.GetMaterialInstance(hv::HashString("Bark")), batch);
    EXPECT_EQ(renderer.GetMaterialInstance(hv::HashString("Moss")), nullptr);
    renderer.RemoveModel(&first);
    renderer.RemoveModel(&second);
    // third still holds the batch through its two submesh bindings.
    EXPECT_EQ(renderer.GetRenderBatch(9), batch);
    EXPECT_EQ(batch->m_ModelBindings.size(), 2u);
    renderer.RemoveModel(&second); // not added any more: nothing happens
    renderer.RemoveModel(&third);
    // The last removal deletes the batch itself.
    EXPECT_EQ(renderer.GetRenderBatch(9), nullptr);
    EXPECT_TRUE(renderer.GetBatches().empty());
    // RemoveModel also takes the renderer off the instance's listener list.
    EXPECT_TRUE(first.GetEventListeners().empty());
}

TEST_F(ModelRendererTest, BatchesDrawByPriorityThenTextureThenId)
{
    content::ModelDesc desc = SquareModel(MaterialDesc(50, "Glass", "B"));
    // No depth writes alone sets the same mask bit as blending, so material 50 sorts with the
    // blended ones.
    desc.materials[0].noDepthWrite = 1;
    auto add = [&desc](uint32_t id, char const* texture, uint8_t alpha, uint8_t decal) {
        content::ModelMaterialDesc m = MaterialDesc(id, "M", texture);
        m.alphaBlend = alpha;
        m.decal = decal;
        desc.materials.push_back(m);
    };
    add(40, "A", 1, 0); // blended
    add(31, "B", 1, 1); // blended decal
    add(20, "B", 0, 0); // opaque, by texture name then id
    add(22, "A", 0, 0);
    add(21, "A", 0, 0);
    add(10, "Z", 0, 1); // opaque decal
    ModelInstance instance(Model(desc));
    ModelRenderer renderer;
    renderer.AddModel(&instance);
    // The opaque decal 10 comes first despite texture Z. The opaque materials follow by texture
    // name, A before B, and by id within A. The blended decal 31 precedes the blended 40, and 50
    // comes last.
    EXPECT_EQ(Order(renderer), (std::vector<uint32_t>{10, 21, 22, 20, 31, 40, 50}));
    renderer.RemoveModel(&instance);
}

TEST_F(ModelRendererTest, OnlyInstancesThatShowSomethingAreDrawn)
{
    hv::ModelFile* model = Model(SquareModel(MaterialDesc(1, "Skin")));
    hv::ModelFile* other = Model(SquareModel(MaterialDesc(2, "Fur")));
    // idle never plays. hidden plays but is invisible. stopped plays and then stops. far plays 500
    // units along +z.
    ModelInstance idle(model), hidden(model), stopped(other), far(other);
    ModelRenderer renderer;
    for (ModelInstance* i : {&idle, &hidden, &stopped, &far})
        renderer.AddModel(i);
    hidden.Play(hv::HashString("Show"), 0);
    hidden.SetVisible(false);
    stopped.Play(hv::HashString("Show"), 0);
    stopped.Stop();
    far.Play(hv::HashString("Show"), 0);
    far.SetPosition(Vector3(Fixed(0), Fixed(0), Fixed(500)));

    // Without a camera nothing is culled.
    renderer.Update(10);
    renderer.Draw();
    // Batch 1 is not begun: idle has no pose and hidden is not shown. stopped and far each draw
    // two submeshes.
    EXPECT_EQ(Seen().batchIds, (std::vector<uint32_t>{2}));
    EXPECT_EQ(Seen().modelDraws, 4); // two instances of two submeshes
    EXPECT_FALSE(far.GetCulled());

    // The camera looks along -z from the origin: the far instance is behind it.
    hv::Camera3D camera;
    renderer.SetCamera(&camera);
    Seen() = Counts();
    renderer.Update(10);
    renderer.Draw();
    EXPECT_TRUE(far.GetCulled());
    EXPECT_FALSE(stopped.GetCulled());
    // The stopped one sits on the camera: its sphere reaches past the near plane.
    EXPECT_EQ(Seen().modelDraws, 2);
    stopped.SetPosition(Vector3(Fixed(0), Fixed(0), Fixed(-10)));
    hidden.SetVisible(true);
    // Both now stand 10 units in front of the camera. far stays behind it and culled.
    hidden.SetPosition(Vector3(Fixed(0), Fixed(0), Fixed(-10)));
    Seen() = Counts();
    renderer.Update(10);
    renderer.Draw();
    EXPECT_EQ(Seen().batchIds, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Seen().modelDraws, 4); // the hidden one shown and the stopped one, still in its pose
    for (ModelInstance* i : {&idle, &hidden, &stopped, &far})
        renderer.RemoveModel(i);
}

TEST_F(ModelRendererTest, AnOverrideRebindsToTheSameBatch)
{
    hv::ModelFile* model = Model(SquareModel(MaterialDesc(3, "Coat")));
    ModelInstance instance(model);
    ModelRenderer renderer;
    renderer.AddModel(&instance);
    Material paint = *model->GetMaterial(0);
    // The copy differs from the model's material only by id.
    paint.m_uId = 99;
    instance.SetMaterialOverride(0, &paint);
    // No batch is made for id 99; the instance's two submeshes stay bound in batch 3.
    EXPECT_EQ(renderer.GetRenderBatch(99), nullptr);
    ASSERT_NE(renderer.GetRenderBatch(3), nullptr);
    EXPECT_EQ(renderer.GetRenderBatch(3)->m_ModelBindings.size(), 2u);
    renderer.RemoveModel(&instance);
}

TEST_F(ModelRendererTest, TheSkyBoxIsDrawnFirstAndReplacedWhole)
{
    hv::ModelFile* sky = Model(SquareModel(MaterialDesc(60, "Sky")));
    hv::ModelFile* night = Model(SquareModel(MaterialDesc(61, "Night")));
    hv::ModelFile* ground = Model(SquareModel(MaterialDesc(1, "Ground")));
    ModelInstance day(sky), dark(night), floor(ground);
    ModelRenderer renderer;
    renderer.AddModel(&floor);
    floor.Play(hv::HashString("Show"), 0);
    renderer.SetSkyBox(&day);
    // A sky box that plays nothing has no pose: its pass draws nothing.
    renderer.Update(0);
    renderer.Draw();
    // The sky's batch 60 is begun first even with no pose to draw. The two draws are the floor's
    // submeshes.
    EXPECT_EQ(Seen().batchIds, (std::vector<uint32_t>{60, 1}));
    EXPECT_EQ(Seen().modelDraws, 2);

    day.Play(hv::HashString("Show"), 0);
    hv::Camera3D camera;
    // At x = 4, looking along -z, the floor square from -1 to 1 falls outside the view.
    camera.SetPosition(Vector3(Fixed(4), Fixed(0), Fixed(0)));
    renderer.SetCamera(&camera);
    Seen() = Counts();
    renderer.Update(0);
    // Update moves the sky to the camera's position.
    EXPECT_EQ(day.GetPosition(), camera.GetPosition()); // the sky travels with the camera
    renderer.Draw();
    EXPECT_EQ(Seen().batchIds.front(), 60u);
    // The two draws are the sky's own submeshes.
    EXPECT_EQ(Seen().modelDraws, 2); // the sky alone: the floor lies beside the camera

    EXPECT_TRUE(floor.GetCulled());

    // Replacing the sky drops batch 60 whole and binds night's two submeshes as sky bindings in
    // batch 61.
    renderer.SetSkyBox(&dark);
    EXPECT_EQ(renderer.GetRenderBatch(60), nullptr);
    ASSERT_NE(renderer.GetRenderBatch(61), nullptr);
    EXPECT_EQ(renderer.GetRenderBatch(61)->m_SkyBindings.size(), 2u);
    renderer.SetSkyBox(nullptr);
    EXPECT_EQ(renderer.GetRenderBatch(61), nullptr);
    Seen() = Counts();
    renderer.Draw();
    // With no sky and the floor culled, no function is begun at all.
    EXPECT_EQ(Seen().begins, 0);
    renderer.RemoveModel(&floor);
}

TEST_F(ModelRendererTest, AModelIsDrawnThroughTheCamera)
{
    // The packed colours are the RGBA bytes of kTeal and kOrange.
    Texture("Check", 0x008080ffu, 0xff8000ffu); // teal where x + y is even, orange elsewhere
    hv::ModelFile* model = Model(SquareModel(MaterialDesc(5, "Check", "Check")));
    ModelInstance instance(model);
    instance.Play(hv::HashString("Show"), 0);
    hv::Camera3D camera;
    // The view is 60 degrees each way, with near plane 1 and far plane 100. The camera stands 3
    // units in front of the square.
    camera.SetFrustum(Fixed(60), Fixed(60), Fixed(1), Fixed(100));
    camera.SetPosition(Vector3(Fixed(0), Fixed(0), Fixed(3)));
    ModelRenderer renderer;
    renderer.SetCamera(&camera);
    renderer.SetLighting(false);
    renderer.AddModel(&instance);
    renderer.Update(0);
    Frame f = DrawFrame(renderer, camera);
    // The square spans 1 / tan(30) / 3 of the half-view: about 138 by 78 pixels round
    // the centre. Texel row 0 lies at the square's bottom edge (v = 0 at y = -1).
    EXPECT_EQ(f.At(240 - 60, 136 + 40), kTeal);   // bottom left: texel (0, 0)
    EXPECT_EQ(f.At(240 + 60, 136 + 40), kOrange); // bottom right: texel (1, 0)
    EXPECT_EQ(f.At(240 - 60, 136 - 40), kOrange);
    EXPECT_EQ(f.At(240 + 60, 136 - 40), kTeal);
    // 150 pixels across or 90 up from the centre lies outside the square's 138 by 78 half-extents,
    // so the background shows.
    EXPECT_EQ(f.At(240 - 150, 136), kBlack);
    EXPECT_EQ(f.At(240, 136 - 90), kBlack);

    // Moved aside, the square is drawn aside; moved behind the camera, not at all.
    instance.SetPosition(Vector3(Fixed(1), Fixed(0), Fixed(0)));
    renderer.Update(0);
    f = DrawFrame(renderer, camera);
    EXPECT_EQ(f.At(240 - 60, 136 + 40), kBlack);
    EXPECT_EQ(f.At(240 + 80, 136 + 40), kTeal);
    // At z = 10 the square is 7 units behind the camera at z = 3, so every pixel is black.
    instance.SetPosition(Vector3(Fixed(0), Fixed(0), Fixed(10)));
    renderer.Update(0);
    f = DrawFrame(renderer, camera);
    EXPECT_EQ(f.Count(kBlack), f.width * f.height);
    renderer.RemoveModel(&instance);
}

TEST_F(ModelRendererTest, ABatchLargerThanTheBufferIsDrawnInRuns)
{
    // 200 thin triangles side by side, each a column of the square: 68 triangles of
    // 60 bytes fill the 4096-byte buffer, so the batch takes three runs.
    content::ModelDesc desc = SquareModel(MaterialDesc(5, "Check", "Check"));
    // Both checker colours are orange, so every column shows orange whatever its coordinate.
    Texture("Check", 0xff8000ffu, 0xff8000ffu);
    content::ModelFrameMeshDesc& f = desc.keyFrames[0].meshes[0];
    f.vertices.clear();
    // Every corner uses texture coordinate 0.
    f.texCoords = {{{0, 0}}};
    auto& triangles = desc.meshes[0].subMeshes[0].triangles;
    triangles.clear();
    // All 400 triangles go into one submesh, so they share one batch.
    desc.meshes[0].subMeshes.resize(1);
    for (uint16_t i = 0; i < 200; ++i) {
        // Column i spans bytes i x 255 / 200 to (i + 1) x 255 / 200. Column 0 spans 0 to 1 and
        // column 199 spans 253 to 255, and neighbours share an edge, so the columns leave no gaps.
        uint8_t const x0 = static_cast<uint8_t>(i * 255 / 200), x1 = static_cast<uint8_t>((i + 1) * 255 / 200);
        uint16_t const base = static_cast<uint16_t>(f.vertices.size());
        f.vertices.push_back({{x0, 0, 0, 5}});
        f.vertices.push_back({{x1, 0, 0, 5}});
        f.vertices.push_back({{x1, 255, 0, 5}});
        f.vertices.push_back({{x0, 255, 0, 5}});
        triangles.push_back({{base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2)}, {0, 0, 0}});
        triangles.push_back({{base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)}, {0, 0, 0}});
    }
    // The material is textured, so its mask is 1 and its stride 20, which makes a triangle of
    // three vertices 60 bytes.
    ModelInstance instance(Model(desc));
    instance.Play(hv::HashString("Show"), 0);
    hv::Camera3D camera;
    camera.SetFrustum(Fixed(60), Fixed(60), Fixed(1), Fixed(100));
    camera.SetPosition(Vector3(Fixed(0), Fixed(0), Fixed(3)));
    ModelRenderer renderer;
    renderer.SetLighting(false);
    renderer.AddModel(&instance);
    renderer.Update(0);
    Frame const frame = DrawFrame(renderer, camera);
    // 200 columns of two triangles each.
    EXPECT_EQ(Seen().triangles, 400);
    EXPECT_EQ(Seen().runs, 6); // 400 = 68 x 5 + 60
    // Checked a little inside the square's 138 by 78 half-extents, so the columns' edges cannot
    // leave a gap there.
    EXPECT_TRUE(frame.RectIs(240 - 135, 136 - 75, 240 + 135, 136 + 75, kOrange));
    renderer.RemoveModel(&instance);
}

TEST_F(ModelRendererTest, TheSceneIsLitAndDebugBoxesDrawnOnRequest)
{
    hv::ModelFile* model = Model(SquareModel(MaterialDesc(5, "Plain")));
    ModelInstance instance(model);
    instance.Play(hv::HashString("Show"), 0);
    hv::Camera3D camera;
    camera.SetFrustum(Fixed(60), Fixed(60), Fixed(1), Fixed(100));
    camera.SetPosition(Vector3(Fixed(0), Fixed(0), Fixed(3)));
    ModelRenderer renderer;
    renderer.AddModel(&instance);
    renderer.Update(0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Modelview is the identity when Draw sets the light, so the light position reads back
    // untransformed.
    renderer.Draw();
    std::array<GLfixed, 4> v{};
    glGetLightxv(GL_LIGHT0, GL_DIFFUSE, v.data());
    EXPECT_EQ(v, (std::array<GLfixed, 4>{0xFD70, 0xFD70, 0xFD70, 0x10000}));
    glGetLightxv(GL_LIGHT0, GL_POSITION, v.data());
    // A w of 0 makes LIGHT0 a directional light.
    EXPECT_EQ(v, (std::array<GLfixed, 4>{-0x8000, 0xCF1B, 0x4F1B, 0}));
    glGetFixedv(GL_LIGHT_MODEL_AMBIENT, v.data());
    EXPECT_EQ(v, (std::array<GLfixed, 4>{0xE666, 0xE666, 0xE666, 0x10000}));
    // The renderer leaves the switches off behind it.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    renderer.SetLighting(false);
    Frame const plain = DrawFrame(renderer, camera);
    // Without debug boxes, nothing is drawn green.
    EXPECT_EQ(plain.Count(kGreen), 0);
    renderer.SetDebugBoxes(true);
    Frame const boxed = DrawFrame(renderer, camera);
    // The box's edges run round the square, about 138 by 78 pixels from the centre.
    EXPECT_GT(boxed.Count(kGreen), 2 * 270 + 2 * 150);
    // Inside the box's edges, the untextured square still shows white at the centre.
    EXPECT_EQ(boxed.At(240, 136), kWhite);
    renderer.RemoveModel(&instance);
}

TEST(TriangleStreamTest, NothingIsWrittenPastTheBuffer)
{
    uint8_t memory[64];
    std::fill(std::begin(memory), std::end(memory), 0xA5);
    hv::TriangleStream stream;
    // A 50-byte buffer with 60-byte triangles: 50 / 60 = 0 triangles a buffer.
    stream.Begin(memory, 50, 60); // not one triangle fits
    EXPECT_EQ(stream.GetTrianglesPerBuffer(), 0u);
    EXPECT_EQ(stream.NextTriangle(), nullptr);
    stream.End();
    // 50 / 24 = 2 triangles, which take 48 bytes and leave the last 2 bytes of the buffer unused.
    stream.Begin(memory, 50, 24); // two fit; the third waits for a run
    uint8_t* a = stream.NextTriangle();
    uint8_t* b = stream.NextTriangle();
    EXPECT_EQ(a, memory);
    EXPECT_EQ(b, memory + 24);
    EXPECT_EQ(stream.GetPending(), 2u);
    stream.End();
    // After End, NextTriangle hands out nothing until the next Begin.
    EXPECT_EQ(stream.NextTriangle(), nullptr);
    // Bytes from 48 on keep their 0xA5 fill: neither the two triangles nor the refused calls wrote
    // there.
    EXPECT_TRUE(std::all_of(memory + 48, memory + 64, [](uint8_t v) { return v == 0xA5; }));
}

// This fixture reuses the model renderer's fixture under its own test name.
class WorldRenderTest : public ModelRendererTest
{
};

TEST_F(WorldRenderTest, LoadedTilesInViewAreDrawn)
{
    Texture("Ground", 0x008080ffu, 0x008080ffu);
    std::string const path = Root() + "/Field.world";
    ASSERT_TRUE(content::WriteWorld(path, content::GridWorld(2, 1, 1, 2)));
    hv::World world;
    world.Load(path, 2);
    hv::WorldTileInstance* left = world.GetTileInstance(0, 0, 0);
    hv::WorldTileInstance* right = world.GetTileInstance(1, 0, 0);
    // Only the left tile is loaded at first.
    ASSERT_NE(world.LoadTile(0, 0, 0), nullptr);

    // Above the left tile's centre, looking straight down.
    hv::Camera3D camera;
    camera.SetFrustum(Fixed(60), Fixed(60), Fixed(1), Fixed(100));
    // Turning -90 degrees about x makes the camera look down; the assertion checks that its back
    // axis points up.
    camera.SetRotation(hv::Quaternion(Vector3(Fixed(1), Fixed(0), Fixed(0)), Fixed(-90)));
    ASSERT_GT(camera.GetTransformable().GetAxis(2).y, Fixed(0.99)); // the back points up
    camera.SetPosition(Vector3(Fixed(1), Fixed(5), Fixed(1)));
    ModelRenderer renderer;
    renderer.SetCamera(&camera);
    renderer.SetLighting(false);
    renderer.AddWorldTile(left);
    renderer.AddWorldTile(right);
    ASSERT_NE(renderer.GetRenderBatch(3), nullptr);
    // Batch 3 binds both tiles even though the right tile is not loaded yet.
    EXPECT_EQ(renderer.GetRenderBatch(3)->m_TileBindings.size(), 2u);
    renderer.Update(0);
    Frame f = DrawFrame(renderer, camera);
    EXPECT_EQ(f.At(240, 136), kTeal);
    EXPECT_EQ(Seen().tileDraws, 1); // the right tile is not loaded
    EXPECT_EQ(f.At(240, 20), kBlack);

    // Loaded too, the right tile shows beside it; moved away, the camera culls both.
    ASSERT_NE(world.LoadTile(1, 0, 0), nullptr);
    Seen() = Counts();
    // No further Update is called: the right tile, loaded since the last draw, is drawn at this
    // one.
    f = DrawFrame(renderer, camera);
    EXPECT_EQ(Seen().tileDraws, 2);
    camera.SetPosition(Vector3(Fixed(50), Fixed(5), Fixed(1)));
    renderer.Update(0);
    EXPECT_TRUE(left->GetCulled());
    EXPECT_TRUE(right->GetCulled());
    Seen() = Counts();
    f = DrawFrame(renderer, camera);
    // With both tiles culled, no function is begun.
    EXPECT_EQ(Seen().begins, 0);

    // An override rebinds the tile to its own material's batch.
    hv::Material paint = *world.GetMaterial(0);
    left->SetMaterialOverride(0, &paint);
    // The override leaves both tiles bound in batch 3.
    EXPECT_EQ(renderer.GetRenderBatch(3)->m_TileBindings.size(), 2u);
    renderer.RemoveWorldTile(left);
    renderer.RemoveWorldTile(right);
    // Removing both tiles deletes batch 3 and takes the renderer off each tile's listener list.
    EXPECT_EQ(renderer.GetRenderBatch(3), nullptr);
    EXPECT_TRUE(left->GetEventListeners().empty());
}

} // namespace
