// Tile-animation drawing: the picture on both screen models, the whole-pixel rule, the
// batched vertices (colours, layers, depth, texture insets), the direct draw's batches
// of tiles, and the direct and batched paths drawing the same picture.
#include <GLES/gl.h>

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "tests/engine/animation/AnimTestSupport.h"

namespace {

using hv::Fixed;
using hv::RenderBuffer2D;
using hv::TileAnimation;
using hv::Vector3;

using animtest::kOrigin;
using animtest::kShadow;

// One vertex of a batch as GL reads it.
struct BatchVertex {
    int32_t x, y, z, u, v;
    uint8_t rgba[4];
};

BatchVertex VertexAt(RenderBuffer2D const& buffer, uint32_t i)
{
    BatchVertex out;
    uint8_t const* p = buffer.GetVertices() + i * RenderBuffer2D::VERTEX_BYTES;
    std::memcpy(&out.x, p, 4);
    std::memcpy(&out.y, p + 4, 4);
    std::memcpy(&out.z, p + 8, 4);
    std::memcpy(&out.u, p + 12, 4);
    std::memcpy(&out.v, p + 16, 4);
    std::memcpy(out.rgba, p + 20, 4);
    return out;
}

std::vector<uint8_t> VertexBytes(BatchVertex const& v)
{
    return std::vector<uint8_t>(v.rgba, v.rgba + 4);
}

class TileAnimationDrawTest : public AnimTest {
protected:
    void TearDown() override
    {
        m_pData.reset();
        AnimTest::TearDown();
    }

    hv::TileAnimData& Load(std::string const& name, content::TileAnimDesc const& desc)
    {
        Write(name, desc);
        m_pData.reset(new hv::TileAnimData(name.c_str(), false, false));
        EXPECT_TRUE(m_pData->IsLoaded());
        return *m_pData;
    }

    // The quad picture with its bounds and an anchor at its centre.
    static content::TileAnimDesc Quads(uint8_t storage)
    {
        content::TileAnimDesc d = animtest::QuadFrames(22, storage, 2);
        d.sequences[0].rects.push_back({TileAnimation::DefaultBoundsRect, {{0, 0, 16, 16}, {0, 0, 16, 16}}});
        d.sequences[0].points.push_back({kOrigin, {{8, 8}, {8, 8}}});
        return d;
    }

    // One tile on the main layer at (0, 0) and one on the shadow layer (depth 2.5) at (8, 0).
    static content::TileAnimDesc TwoLayers()
    {
        content::AnimSequence seq = animtest::PlainSequence(animtest::kSequence, 1);
        seq.frames[0].blocks.push_back({kShadow, {{8, 0, 0, 0}}});
        content::TileAnimDesc d = animtest::PlainAnim({seq});
        d.layers.push_back({kShadow, Fixed(2.5).GetRaw()});
        return d;
    }

    // Screen 0's projection in virtual pixels, colour and depth cleared.
    static void BeginFrame()
    {
        ClearScreen();
        glClearDepthx(0x10000);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Expects the quad picture of a frame with its top-left corner at device (x, y),
    // mirrored left to right when flipped, and nothing else on the screen.
    static void ExpectQuads(int x, int y, int frame, bool flipped)
    {
        Frame const f = ReadFrame();
        int shown = 0;
        for (int t = 0; t < 4; ++t) {
            int const col = flipped ? 1 - t % 2 : t % 2;
            int const tx = x + col * animtest::kTile, ty = y + t / 2 * animtest::kTile;
            Rgba const c = animtest::ToRgba(animtest::TileColour(22, frame, t));
            EXPECT_TRUE(f.RectIs(tx, ty, tx + animtest::kTile, ty + animtest::kTile, c)) << "tile " << t;
            shown += c != kBlack ? animtest::kTile * animtest::kTile : 0;
        }
        EXPECT_EQ(f.Count(kBlack), f.width * f.height - shown);
    }

    std::unique_ptr<hv::TileAnimData> m_pData;
};

// Through an engine under screen 0's projection: the virtual pixels the handheld shows
// start at (80, 16), so the same virtual place lands 80 and 16 device pixels further up
// and left there.
TEST_F(TileAnimationDrawTest, PictureOnBothModels)
{
    struct Model {
        device::Model model;
        hv::Rectangle rect;
    } const models[] = {
        {device::Model::Tablet, hv::Rectangle(0, 0, 480, 272)},
        {device::Model::Handheld, hv::Rectangle(80, 16, 400, 256)},
    };
    for (Model const& m : models) {
        SCOPED_TRACE(m.model == device::Model::Tablet ? "tablet" : "handheld");
        StartDisplay(m.model);
        hv::ScreenManager::Get()->m_rVirtualPixels = m.rect;
        hv::TileAnimData& data = Load("Quads", Quads(2));
        std::unique_ptr<TileAnimation> a = data.CreateCellAnimation();
        Fixed const left = m.rect.left, top = m.rect.top;
        hv::AnimationEngine engine;
        engine.AddAnimation(a.get());

        a->SetPosition(left + Fixed(100), top + Fixed(50), Fixed(0));
        BeginFrame();
        engine.Update(0);
        engine.Draw();
        ExpectQuads(100, 50, 0, false);

        // Frame 1, mirrored: the picture ends at the position.
        a->Hold(animtest::kSequence, 1, true, false);
        BeginFrame();
        engine.Draw();
        ExpectQuads(84, 50, 1, true);

        // Anchored on the centre, the centre goes to the position.
        a->Hold(animtest::kSequence, 0, false, false);
        a->SetAnchor(kOrigin);
        BeginFrame();
        engine.Draw();
        ExpectQuads(92, 42, 0, false);

        // Fractions of a pixel are dropped: 10.75 starts at column 10.
        a->SetAnchorEnabled(false);
        a->SetAnchorHash(0);
        a->Hold(animtest::kSequence);
        a->SetPosition(left + Fixed(10.75), top + Fixed(20.5));
        BeginFrame();
        engine.Draw();
        ExpectQuads(10, 20, 0, false);

        engine.RemoveAnimation(a.get());
        a.reset();
        m_pData.reset();
    }
}

TEST_F(TileAnimationDrawTest, ColourAndAlphaModulateThePicture)
{
    std::unique_ptr<TileAnimation> a = Load("Quads", Quads(2)).CreateCellAnimation();
    a->SetModulationColor(Vector3(Fixed(1), Fixed(0), Fixed(0)));
    RenderBuffer2D buffer;
    BeginFrame();
    a->DrawBuffered(buffer);
    buffer.Flush();
    Frame f = ReadFrame();
    // Tiles red, green, blue, white seen through red.
    EXPECT_TRUE(f.RectIs(0, 0, 8, 8, kRed));
    EXPECT_TRUE(f.RectIs(8, 0, 16, 8, kBlack));
    EXPECT_TRUE(f.RectIs(0, 8, 8, 16, kBlack));
    EXPECT_TRUE(f.RectIs(8, 8, 16, 16, kRed));

    // Half transparent over black; drawn directly this time.
    a->SetModulationColor(Vector3(Fixed(1), Fixed(1), Fixed(1)));
    a->SetAlpha(Fixed(0.5));
    BeginFrame();
    a->Draw();
    f = ReadFrame();
    Rgba const c = f.At(12, 12);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_EQ(f.At(20, 20), kBlack);
}

// The direct path (GL matrices) and the batched path (software transform) put the same
// pixels on the screen for every placement without rotation.
TEST_F(TileAnimationDrawTest, DirectAndBatchedDrawAgree)
{
    struct Case {
        char const* what;
        bool anchor, hFlip, vFlip;
        double scale;
        bool relative;
    } const cases[] = {
        {"plain", false, false, false, 1, true},
        {"flips", false, true, true, 1, true},
        {"scale", false, false, false, 2, true},
        {"anchorFlipScale", true, true, false, 3, false},
    };
    hv::TileAnimData& data = Load("Quads", Quads(2));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TileAnimation> a = data.CreateCellAnimation();
        a->Hold(animtest::kSequence, 0, c.hFlip, c.vFlip);
        if (c.anchor)
            a->SetAnchor(kOrigin);
        a->SetScale(Fixed(c.scale));
        a->SetRelativeLayering(c.relative);
        a->SetPosition(Fixed(60), Fixed(70), Fixed(3));

        BeginFrame();
        a->Draw();
        Frame const direct = ReadFrame();
        BeginFrame();
        RenderBuffer2D buffer;
        a->DrawBuffered(buffer);
        buffer.Flush();
        Frame const batched = ReadFrame();

        int const shown = direct.width * direct.height - direct.Count(kBlack);
        EXPECT_EQ(shown, static_cast<int>(16 * 16 * c.scale * c.scale));
        EXPECT_TRUE(direct.rgba == batched.rgba);
        // The stack is left as it was.
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
    }
    // Billboarded ignores the Z rotation.
    std::unique_ptr<TileAnimation> a = data.CreateCellAnimation();
    a->SetPosition(Fixed(30), Fixed(40), Fixed(0));
    a->SetZRotation(Fixed(90));
    BeginFrame();
    a->DrawBillboarded();
    ExpectQuads(30, 40, 0, false);
}

TEST_F(TileAnimationDrawTest, BatchedVertices)
{
    hv::TileAnimData& data = Load("Layers", TwoLayers());
    std::unique_ptr<TileAnimation> a = data.CreateCellAnimation();
    RenderBuffer2D buffer;
    // Each tile a quad of six vertices: A B C C B D.
    a->SetPosition(Fixed(10.75), Fixed(20), Fixed(7));
    a->DrawBuffered(buffer);
    ASSERT_EQ(buffer.GetVertexCount(), 12u);
    EXPECT_EQ(VertexAt(buffer, 0).x, Fixed(10).GetRaw());
    EXPECT_EQ(VertexAt(buffer, 0).y, Fixed(20).GetRaw());
    EXPECT_EQ(VertexAt(buffer, 1).x, Fixed(18).GetRaw()) << "18.75";
    EXPECT_EQ(VertexAt(buffer, 5).y, Fixed(28).GetRaw());
    EXPECT_EQ(VertexAt(buffer, 0).z, Fixed(7).GetRaw());
    EXPECT_EQ(VertexAt(buffer, 6).x, Fixed(18).GetRaw()) << "the shadow tile at 8";
    EXPECT_EQ(VertexAt(buffer, 6).z, Fixed(9.5).GetRaw()) << "layer depth added to the animation's";
    EXPECT_EQ(VertexBytes(VertexAt(buffer, 0)), (std::vector<uint8_t>{255, 255, 255, 255}));

    // Without relative layering the layer's depth alone.
    a->SetRelativeLayering(false);
    RenderBuffer2D flat;
    a->DrawBuffered(flat);
    EXPECT_EQ(VertexAt(flat, 0).z, 0);
    EXPECT_EQ(VertexAt(flat, 6).z, Fixed(2.5).GetRaw());

    // Negative fractions: -0.75 goes to -1, -0.25 to -2.
    struct Whole {
        double x;
        int expected;
    } const wholes[] = {{-0.75, -1}, {-0.25, -2}, {-1.5, -3}, {0.25, 0}};
    for (Whole const& w : wholes) {
        RenderBuffer2D b;
        a->SetPosition(Fixed(w.x), Fixed(0));
        a->DrawBuffered(b);
        EXPECT_EQ(VertexAt(b, 0).x, Fixed(w.expected).GetRaw()) << w.x;
    }

    // Colours clamp; alpha multiplies by the layer's.
    a->SetModulationColor(Vector3(Fixed(1.5), Fixed(-0.5), Fixed(0.5)));
    a->SetAlpha(Fixed(0.5));
    a->SetLayerAlpha(kShadow, Fixed(0.5));
    RenderBuffer2D coloured;
    a->DrawBuffered(coloured);
    EXPECT_EQ(VertexBytes(VertexAt(coloured, 0)), (std::vector<uint8_t>{255, 0, 127, 127}));
    EXPECT_EQ(VertexBytes(VertexAt(coloured, 6)), (std::vector<uint8_t>{255, 0, 127, 63}));

    // A disabled or transparent layer adds nothing; the other still draws.
    struct LayerCase {
        bool enabled;
        double alpha;
        uint32_t vertices;
    } const layers[] = {{false, 1, 6}, {true, 0, 6}, {true, -1, 6}, {true, 2, 12}};
    for (LayerCase const& l : layers) {
        a->SetLayerEnabled(kShadow, l.enabled);
        a->SetLayerAlpha(kShadow, Fixed(l.alpha));
        RenderBuffer2D b;
        a->DrawBuffered(b);
        EXPECT_EQ(b.GetVertexCount(), l.vertices) << l.enabled << " " << l.alpha;
    }

    // An animation of alpha 0 draws nothing.
    a->SetAlpha(Fixed(0));
    RenderBuffer2D none;
    a->DrawBuffered(none);
    EXPECT_EQ(none.GetVertexCount(), 0u);
}

TEST_F(TileAnimationDrawTest, TextureInsets)
{
    // An 8 x 8 tile at (0.25, 0.5) of a 256 x 256 texture.
    content::AnimSequence seq = animtest::PlainSequence(animtest::kSequence, 1);
    seq.frames[0].blocks[0].tiles[0] = {0, 0, Fixed(0.25).GetRaw(), Fixed(0.5).GetRaw()};
    content::TileAnimDesc d = animtest::PlainAnim({seq});
    d.textureWidth = 256;
    d.textureHeight = 256;
    d.texels = content::TileAnimWriter::EncodeTexels(content::Image(256, 256), 22);
    std::unique_ptr<TileAnimation> a = Load("Big", d).CreateCellAnimation();
    RenderBuffer2D buffer;
    a->DrawBuffered(buffer);
    ASSERT_EQ(buffer.GetVertexCount(), 6u);
    // Half a texel in at the left and top, a quarter at the right and bottom.
    int32_t const uL = Fixed(0.25).GetRaw() + 128, uR = Fixed(0.25).GetRaw() + 1984;
    int32_t const vT = Fixed(0.5).GetRaw() + 128, vB = Fixed(0.5).GetRaw() + 1984;
    int32_t const us[] = {uL, uR, uL, uL, uR, uR}, vs[] = {vT, vT, vB, vB, vT, vB};
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(VertexAt(buffer, i).u, us[i]) << i;
        EXPECT_EQ(VertexAt(buffer, i).v, vs[i]) << i;
    }
}

// The direct draw sends at most 2,048 tiles per call.
TEST_F(TileAnimationDrawTest, DirectDrawBatchesOfTiles)
{
    content::AnimSequence seq = animtest::PlainSequence(animtest::kSequence, 1);
    std::vector<content::AnimTile>& tiles = seq.frames[0].blocks[0].tiles;
    tiles.clear();
    for (int i = 0; i < 5000; ++i)
        tiles.push_back({int16_t(i % 50 * 8), int16_t(i / 50 * 2), 0, 0});
    seq.frames[0].blocks.push_back({kShadow, {{0, 0, 0, 0}}});
    content::TileAnimDesc d = animtest::PlainAnim({seq});
    d.layers.push_back({kShadow, 0});
    std::unique_ptr<TileAnimation> a = Load("Many", d).CreateCellAnimation();
    ResetGLCalls();
    a->Draw();
    EXPECT_EQ(GLCalls().drawArrays, (std::vector<int>{2048 * 6, 2048 * 6, 904 * 6, 6}));
    a->SetLayerEnabled(kShadow, false);
    ResetGLCalls();
    a->Draw();
    EXPECT_EQ(GLCalls().drawArrays.size(), 3u);
    // The state it switched on is off again.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A transparent animation still loads (and uploads) its frame, but draws nothing.
TEST_F(TileAnimationDrawTest, TransparentStillLoadsItsFrame)
{
    std::unique_ptr<TileAnimation> a = Load("PerFrame", Quads(0)).CreateCellAnimation();
    a->SetAlpha(Fixed(0));
    ResetGLCalls();
    RenderBuffer2D buffer;
    a->DrawBuffered(buffer);
    a->Draw();
    EXPECT_EQ(buffer.GetVertexCount(), 0u);
    EXPECT_TRUE(GLCalls().drawArrays.empty());
    EXPECT_EQ(GLCalls().Uploads(), 1);
}

} // namespace
