// hv::GLTexture on the headless device: format tables, lazy creation with nearest
// filtering and clamped edges, the bound-name cache, uploads drawn and read back.
#include <GLES/gl.h>

#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/GLTexture.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "tests/engine/display/DisplayFixture.h"

namespace {

using hv::GLTexture;
using hv::PixelFormat::ePixelFormat;
using hv::TextureFormat::eTextureFormat;

// The driver reads this when the first context of the process is made: freed texture
// names are then handed out again, as the device's driver does.
bool const kNamesReused = setenv("force_gl_names_reuse", "true", 1) == 0;

GLint BoundName()
{
    GLint name = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

GLint Parameter(GLenum which)
{
    GLint v = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, which, &v);
    return v;
}

// Four texels: red, green / blue, white, four bytes each.
std::vector<uint8_t> const kTexels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

class GLTextureTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        ClearScreenTo(0, 0, 0);
    }

    // The 2 x 2 picture drawn as 20 x 20 pixels at the top-left corner.
    void ExpectQuadShows(GLTexture const& t, Rgba a, Rgba b, Rgba c, Rgba d)
    {
        DrawTexturedQuad(t, 0, 0, 20, 20);
        Frame f = ReadFrame();
        EXPECT_TRUE(f.RectIs(0, 0, 10, 10, a));
        EXPECT_TRUE(f.RectIs(10, 0, 20, 10, b));
        EXPECT_TRUE(f.RectIs(0, 10, 10, 20, c));
        EXPECT_TRUE(f.RectIs(10, 10, 20, 20, d));
    }
};

// Format codes come from files: every 32-bit code must be a valid value of the enums,
// or the out-of-range ones below would be undefined behaviour before they reach a table.
static_assert(std::is_same<std::underlying_type<ePixelFormat>::type, int32_t>::value, "fixed-width codes");
static_assert(std::is_same<std::underlying_type<eTextureFormat>::type, int32_t>::value, "fixed-width codes");

TEST(GLTextureFormats, Tables)
{
    struct TF {
        int in;
        uint32_t gl;
    } const textureFormats[] = {
        {0, GL_ALPHA}, {1, GL_RGB}, {2, GL_RGBA}, {3, GL_LUMINANCE}, {4, GL_LUMINANCE_ALPHA},
        {5, GL_RGBA},  {7, GL_RGBA}, {8, GL_RGBA}, {-1, GL_RGBA}, {0x7FFFFFFF, GL_RGBA},
    };
    for (TF const& c : textureFormats) {
        EXPECT_EQ(GLTexture::TextureFormatToGL(static_cast<eTextureFormat>(c.in)), c.gl) << c.in;
        GLTexture t(static_cast<eTextureFormat>(c.in));
        EXPECT_EQ(t.GetGLFormat(), c.gl) << c.in;
        EXPECT_EQ(t.GetTextureId(), 0u);
    }
    struct PF {
        int in;
        uint32_t type;
    } const pixelFormats[] = {
        {0, GL_UNSIGNED_BYTE}, // four whole bytes a texel
        {1, GL_UNSIGNED_SHORT_4_4_4_4}, {2, GL_UNSIGNED_SHORT_5_5_5_1}, {3, GL_UNSIGNED_SHORT_5_6_5},
        {4, GL_UNSIGNED_BYTE},  {5, GL_UNSIGNED_BYTE}, {6, GL_UNSIGNED_BYTE}, {7, GL_UNSIGNED_BYTE},
        {8, GL_UNSIGNED_BYTE},  {9, GL_UNSIGNED_SHORT_4_4_4_4}, {100, GL_UNSIGNED_SHORT_4_4_4_4},
        {-3, GL_UNSIGNED_SHORT_4_4_4_4}, {0x10000, GL_UNSIGNED_SHORT_4_4_4_4},
    };
    for (PF const& c : pixelFormats) {
        EXPECT_EQ(GLTexture::PixelFormatToGLType(static_cast<ePixelFormat>(c.in)), c.type) << c.in;
    }
    GLTexture t(hv::TextureFormat::eAlpha);
    t.Initialize(hv::TextureFormat::eRGB);
    EXPECT_EQ(t.GetGLFormat(), static_cast<uint32_t>(GL_RGB));
}

TEST_F(GLTextureTest, UpdateCreatesANearestClampedTextureAndReusesIt)
{
    GLTexture t(hv::TextureFormat::eRGBA);
    EXPECT_EQ(t.GetTextureId(), 0u);
    t.Update(2, 2, hv::PixelFormat::eByte0, kTexels.data());
    uint32_t name = t.GetTextureId();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(t.GetWidth(), 2);
    EXPECT_EQ(t.GetHeight(), 2);
    // Uploads leave no texture bound.
    EXPECT_EQ(BoundName(), 0);
    EXPECT_EQ(GLTexture::m_iBoundTexture, 0u);

    t.Bind();
    EXPECT_EQ(BoundName(), static_cast<GLint>(name));
    EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(Parameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    GLTexture::UnBind();

    std::vector<uint8_t> wide(4 * 4, 0x80);
    t.Update(4, 1, hv::PixelFormat::eByte0, wide.data());
    EXPECT_EQ(t.GetTextureId(), name);
    EXPECT_EQ(t.GetWidth(), 4);
    EXPECT_EQ(t.GetHeight(), 1);

    // Without texels the image is only allocated.
    t.Update(8, 8, hv::PixelFormat::eByte0, nullptr);
    EXPECT_EQ(t.GetWidth(), 8);

    t.Free();
    EXPECT_EQ(t.GetTextureId(), 0u);
    EXPECT_EQ(t.GetWidth(), 0);
    EXPECT_EQ(t.GetHeight(), 0);
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    t.Free();
    EXPECT_EQ(t.GetTextureId(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLTextureTest, BindSkipsTheCachedNameAndUnBindAlwaysUnbinds)
{
    GLTexture a(hv::TextureFormat::eRGBA);
    GLTexture b(hv::TextureFormat::eRGBA);
    a.Allocate();
    b.Allocate();
    ASSERT_NE(a.GetTextureId(), b.GetTextureId());

    a.Bind();
    EXPECT_EQ(GLTexture::m_iBoundTexture, a.GetTextureId());
    // Bound behind the cache's back: the cached name is not bound again.
    glBindTexture(GL_TEXTURE_2D, 0);
    a.Bind();
    EXPECT_EQ(BoundName(), 0);

    b.Bind();
    EXPECT_EQ(BoundName(), static_cast<GLint>(b.GetTextureId()));
    GLTexture::UnBind();
    EXPECT_EQ(BoundName(), 0);
    EXPECT_EQ(GLTexture::m_iBoundTexture, 0u);
    b.Bind();
    EXPECT_EQ(BoundName(), static_cast<GLint>(b.GetTextureId()));
    GLTexture::UnBind();
}

TEST_F(GLTextureTest, FourByteTexelsDrawExactly)
{
    GLTexture t(hv::TextureFormat::eRGBA);
    t.Update(2, 2, hv::PixelFormat::eRGBA8888, kTexels.data());
    ExpectQuadShows(t, kRed, kGreen, kBlue, kWhite);
}

TEST_F(GLTextureTest, SixteenBitTexelsDraw)
{
    // 5-6-5: red, green / blue, white.
    uint16_t const texels[] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    GLTexture t(hv::TextureFormat::eRGB);
    t.Update(2, 2, hv::PixelFormat::eRGB565, texels);
    ExpectQuadShows(t, kRed, kGreen, kBlue, kWhite);
}

TEST_F(GLTextureTest, UpdateSubRegionReplacesTexelsOnly)
{
    GLTexture t(hv::TextureFormat::eRGBA);
    t.Update(2, 2, hv::PixelFormat::eByte0, kTexels.data());
    uint32_t name = t.GetTextureId();
    uint8_t const black[] = {0, 0, 0, 255};
    t.UpdateSubRegion(1, 1, 1, 1, hv::PixelFormat::eByte0, black);
    EXPECT_EQ(t.GetTextureId(), name);
    EXPECT_EQ(t.GetWidth(), 2);
    EXPECT_EQ(BoundName(), 0);
    ExpectQuadShows(t, kRed, kGreen, kBlue, kBlack);
}

// A freed name that GL hands out again: the new texture's first Bind must really bind,
// or its parameters and texels go to another texture and it draws blank.
TEST_F(GLTextureTest, RecycledNameIsBoundAndDraws)
{
    GLTexture a(hv::TextureFormat::eRGBA);
    std::vector<uint8_t> grey(16, 0x80);
    a.Update(2, 2, hv::PixelFormat::eByte0, grey.data());
    a.Bind(); // the cache now holds a's name
    uint32_t oldName = a.GetTextureId();
    a.Free();
    EXPECT_EQ(GLTexture::m_iBoundTexture, 0u);

    GLTexture b(hv::TextureFormat::eRGBA);
    b.Update(2, 2, hv::PixelFormat::eByte0, kTexels.data());
    ASSERT_TRUE(kNamesReused);
    ASSERT_EQ(b.GetTextureId(), oldName) << "the driver did not hand the name out again";
    b.Bind();
    EXPECT_EQ(BoundName(), static_cast<GLint>(b.GetTextureId()));
    EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(Parameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    GLTexture::UnBind();
    ExpectQuadShows(b, kRed, kGreen, kBlue, kWhite);
}

// Freeing a texture that is not the cached one keeps the cache.
TEST_F(GLTextureTest, FreeKeepsAnotherTexturesCacheEntry)
{
    GLTexture a(hv::TextureFormat::eRGBA);
    GLTexture b(hv::TextureFormat::eRGBA);
    a.Allocate();
    b.Allocate();
    b.Bind();
    a.Free();
    EXPECT_EQ(GLTexture::m_iBoundTexture, b.GetTextureId());
    GLTexture::UnBind();
}

TEST_F(GLTextureTest, DestructorFreesTheName)
{
    uint32_t name = 0;
    {
        GLTexture t(hv::TextureFormat::eAlpha);
        uint8_t const alpha[4] = {1, 2, 3, 4}; // rows are read 4-byte aligned
        t.Update(4, 1, hv::PixelFormat::eByte0, alpha);
        name = t.GetTextureId();
        EXPECT_EQ(glIsTexture(name), GL_TRUE);
    }
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

} // namespace
