// The batched renderer: one draw per run of one texture, counted at the GL; the
// vertex layout GL reads; the state a flush leaves; a batch drawn for real.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/RenderBuffer2D.h"
#include "engine/display/GLTexture.h"
#include "tests/engine/animation/AnimTestSupport.h"

namespace {

using hv::Fixed;
using hv::RenderBuffer2D;

// Gives z 0, takes u and v as whole texture coordinates, and defaults to opaque white.
RenderBuffer2D::Vertex Corner(int x, int y, int u, int v, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255,
                              uint8_t a = 255)
{
    return RenderBuffer2D::Vertex{Fixed(x), Fixed(y), Fixed(0), Fixed(u), Fixed(v), {r, g, b, a}};
}

// An axis-aligned quad over the whole texture.
void AddRect(RenderBuffer2D& buffer, int x0, int y0, int x1, int y1, uint8_t r = 255, uint8_t g = 255,
             uint8_t b = 255, uint8_t a = 255)
{
    // Corners go in the order top-left, top-right, bottom-left, bottom-right; the layout test
    // below relies on this order.
    buffer.AddQuad(Corner(x0, y0, 0, 0, r, g, b, a), Corner(x1, y0, 1, 0, r, g, b, a), Corner(x0, y1, 0, 1, r, g, b, a),
                   Corner(x1, y1, 1, 1, r, g, b, a));
}

class RenderBuffer2DTest : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // Each array holds 2 by 2 RGBA texels, four bytes each, 16 bytes in all.
        uint8_t const white[] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        uint8_t const red[] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
        m_White.Update(2, 2, hv::PixelFormat::eByte0, white);
        m_Red.Update(2, 2, hv::PixelFormat::eByte0, red);
        // Resetting after the uploads means each test counts only the calls it makes itself.
        ResetGLCalls();
    }

    hv::GLTexture m_White{hv::TextureFormat::eRGBA};
    hv::GLTexture m_Red{hv::TextureFormat::eRGBA};
};

TEST_F(RenderBuffer2DTest, OneDrawPerTextureRun)
{
    RenderBuffer2D buffer;
    EXPECT_EQ(buffer.GetTexture(), nullptr);
    buffer.Flush();
    EXPECT_TRUE(GLCalls().drawArrays.empty()) << "an empty flush draws nothing";

    // Three sprites of one texture, two of another, one of the first again.
    for (hv::GLTexture* t : {&m_White, &m_White, &m_White, &m_Red, &m_Red, &m_White}) {
        buffer.SetTexture(t);
        AddRect(buffer, 0, 0, 4, 4);
    }
    EXPECT_EQ(GLCalls().drawArrays, (std::vector<int>{18, 12}));
    EXPECT_EQ(buffer.GetVertexCount(), 6u);
    buffer.Flush();
    // The explicit flush draws the six vertices still pending.
    EXPECT_EQ(GLCalls().drawArrays, (std::vector<int>{18, 12, 6}));
    EXPECT_EQ(buffer.GetVertexCount(), 0u);

    // The texture stays current after a flush: more of it starts no new batch.
    EXPECT_EQ(buffer.GetTexture(), &m_White);
    // The texture is unchanged, so nothing is flushed and the draw count stays at three.
    buffer.SetTexture(&m_White);
    AddRect(buffer, 0, 0, 4, 4);
    EXPECT_EQ(GLCalls().drawArrays.size(), 3u);
    EXPECT_EQ(buffer.GetVertexCount(), 6u);
}

TEST_F(RenderBuffer2DTest, FullBatchesFlushBetweenTriangles)
{
    RenderBuffer2D buffer;
    buffer.SetTexture(&m_White);
    // 114 quads: 684 vertices.
    for (int i = 0; i < 114; ++i)
        AddRect(buffer, i, 0, i + 1, 1);
    // 684 vertices split into draws of 339, which is 113 triangles, and the six left over wait in
    // the buffer. Since 339 is 56 quads plus half of the 57th, one quad's two triangles end up in
    // different draws.
    EXPECT_EQ(GLCalls().drawArrays, (std::vector<int>{339, 339}));
    EXPECT_EQ(buffer.GetVertexCount(), 6u);
    buffer.Flush();
    EXPECT_EQ(GLCalls().drawArrays, (std::vector<int>{339, 339, 6}));
}

TEST_F(RenderBuffer2DTest, VerticesAreLaidOutAsGLReadsThem)
{
    RenderBuffer2D buffer;
    buffer.AddVertex({Fixed(1.5), Fixed(-2), Fixed(7), Fixed(0.25), Fixed(0.75), {10, 20, 30, 40}});
    AddRect(buffer, 0, 0, 8, 9);
    ASSERT_EQ(buffer.GetVertexCount(), 7u);
    uint8_t const* p = buffer.GetVertices();
    int32_t words[5];
    // The first vertex begins with five 32-bit raw Fixed values in the order x, y, z, u, v,
    // followed by its four colour bytes at offsets 20 to 23.
    std::memcpy(words, p, sizeof words);
    EXPECT_EQ(words[0], Fixed(1.5).GetRaw());
    EXPECT_EQ(words[1], Fixed(-2).GetRaw());
    EXPECT_EQ(words[2], Fixed(7).GetRaw());
    EXPECT_EQ(words[3], Fixed(0.25).GetRaw());
    EXPECT_EQ(words[4], Fixed(0.75).GetRaw());
    EXPECT_EQ(std::vector<uint8_t>(p + 20, p + 24), (std::vector<uint8_t>{10, 20, 30, 40}));
    // The quad's corners go out as a b c, c b d.
    int const xs[] = {0, 8, 0, 0, 8, 8}, ys[] = {0, 0, 9, 9, 0, 9};
    for (int i = 0; i < 6; ++i) {
        int32_t xy[2];
        // The single vertex added first comes before the quad, so quad corner i starts at (i + 1)
        // strides.
        std::memcpy(xy, p + (i + 1) * RenderBuffer2D::VERTEX_BYTES, sizeof xy);
        EXPECT_EQ(xy[0], Fixed(xs[i]).GetRaw()) << i;
        EXPECT_EQ(xy[1], Fixed(ys[i]).GetRaw()) << i;
    }
}

TEST_F(RenderBuffer2DTest, BatchesDrawWithTheirTexturesAndColours)
{
    // Texturing and a normal array are switched on here so the checks after the flush can show
    // what the flush turns off and what it leaves alone.
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_NORMAL_ARRAY);
    RenderBuffer2D buffer;
    buffer.SetTexture(&m_White);
    AddRect(buffer, 0, 0, 10, 10, 0, 255, 0);
    // With alpha 0, this quad blends to nothing and leaves the black clear showing.
    AddRect(buffer, 10, 0, 20, 10, 255, 255, 255, 0); // fully transparent
    // Changing texture flushes the two white quads before the red quad is added.
    buffer.SetTexture(&m_Red);
    AddRect(buffer, 20, 0, 30, 10);
    buffer.Flush();

    Frame const f = ReadFrame();
    // A green vertex colour times a white texel gives green, and a white vertex colour times a red
    // texel gives red.
    EXPECT_TRUE(f.RectIs(0, 0, 10, 10, kGreen));
    EXPECT_TRUE(f.RectIs(10, 0, 20, 10, kBlack));
    EXPECT_TRUE(f.RectIs(20, 0, 30, 10, kRed));

    // A flush leaves texturing, blending and its client arrays off, and the colour white.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY)) << "only its own arrays are switched";
    glDisableClientState(GL_NORMAL_ARRAY);
    GLfixed colour[4] = {};
    glGetFixedv(GL_CURRENT_COLOR, colour);
    // 0x10000 is 1.0 as GLfixed, so red and alpha are both full.
    EXPECT_EQ(colour[0], 0x10000);
    EXPECT_EQ(colour[3], 0x10000);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderBuffer2DTest, NullTextureDrawsWithWhateverIsBound)
{
    // The red texture is bound by hand, so a buffer with no texture of its own draws with red.
    m_Red.Bind();
    RenderBuffer2D buffer;
    buffer.SetTexture(nullptr);
    AddRect(buffer, 0, 0, 10, 10);
    buffer.Flush();
    // Unbinding only after the flush keeps red bound for the draw.
    hv::GLTexture::UnBind();
    EXPECT_TRUE(ReadFrame().RectIs(0, 0, 10, 10, kRed));
}

} // namespace
