// Screen statistics per model and real drawing on the headless surface.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <EGL/egl.h>
#include <GLES/gl.h>

#include "Vesk/CDisplayNexo.h"
#include "tests/support/DeviceFixture.h"

namespace {

class DeviceDisplayTest : public DeviceTest {};

struct ModelCase {
    device::Model model;
    uint16_t width;
    uint16_t height;
};
const ModelCase kModels[] = {{device::Model::Tablet, 480, 272}, {device::Model::Handheld, 320, 240}};

// The shader-cache setting as the program started, before any display was opened.
const char* const kShaderCacheVariable = "MESA_SHADER_CACHE_DISABLE";
const bool kShaderCacheSetAtStart = std::getenv(kShaderCacheVariable) != nullptr;
const std::string kShaderCacheAtStart = kShaderCacheSetAtStart ? std::getenv(kShaderCacheVariable) : "";

// No run may depend on what earlier runs left on disk, so the display turns the
// driver's shader cache off, unless the user chose a setting.
TEST_F(DeviceDisplayTest, TheShaderCacheIsOffUnlessTheUserChose)
{
    auto gl = OpenHeadlessDisplay(device::Model::Tablet);
    ASSERT_TRUE(gl->IsValid());
    const char* now = std::getenv(kShaderCacheVariable);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(std::string(now), kShaderCacheSetAtStart ? kShaderCacheAtStart : "true");
}

TEST_F(DeviceDisplayTest, ScreenStatsLeadWithHeightThenWidth)
{
    for (const ModelCase& c : kModels) {
        device::SetModel(c.model);
        Tarvex::Vesk::CDisplayNexo display;
        const void* stats = display.GetScreenStats(1);
        ASSERT_NE(stats, nullptr);
        uint16_t words[2];
        std::memcpy(words, stats, sizeof words);   // as a caller reads the record
        EXPECT_EQ(words[0], c.height);
        EXPECT_EQ(words[1], c.width);
        EXPECT_EQ(device::ScreenWidth(), c.width);
        EXPECT_EQ(device::ScreenHeight(), c.height);
    }
}

TEST_F(DeviceDisplayTest, ClearsAndReadsBackOnBothModels)
{
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.width);
        auto gl = OpenHeadlessDisplay(c.model);
        ASSERT_TRUE(gl->IsValid());

        // Callers take the display from the first word and the surface from the third.
        void* words[3];
        std::memcpy(words, gl.get(), sizeof words);
        EGLDisplay display = static_cast<EGLDisplay>(words[0]);
        EGLSurface surface = static_cast<EGLSurface>(words[2]);
        EXPECT_EQ(display, eglGetCurrentDisplay());
        EXPECT_EQ(surface, eglGetCurrentSurface(EGL_DRAW));
        EXPECT_TRUE(eglSwapInterval(display, 1));

        const GLubyte* version = glGetString(GL_VERSION);
        ASSERT_NE(version, nullptr);
        EXPECT_NE(std::strstr(reinterpret_cast<const char*>(version), "OpenGL ES-CM 1."), nullptr) << version;

        // Clear to one colour, then paint the top-left 8x4 corner another through a
        // scissor: the read-back must be the right size, colours and orientation.
        glDisable(GL_SCISSOR_TEST);
        glClearColorx(0, 0x8000, 0x10000, 0x10000);   // fixed point: (0, 0.5, 1, 1)
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, c.height - 4, 8, 4);
        glClearColorx(0x10000, 0, 0, 0x10000);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glFinish();

        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(device::ReadPixels(rgba, w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
        auto pixel = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u]; };
        const uint8_t* corner = pixel(0, 0);
        EXPECT_EQ(corner[0], 255);
        EXPECT_EQ(corner[1], 0);
        EXPECT_EQ(corner[2], 0);
        EXPECT_EQ(pixel(7, 3)[0], 255);
        const uint8_t* rest = pixel(w - 1, h - 1);
        EXPECT_EQ(rest[0], 0);
        EXPECT_NEAR(rest[1], 128, 1);
        EXPECT_EQ(rest[2], 255);
        EXPECT_EQ(rest[3], 255);
        EXPECT_EQ(pixel(8, 0)[0], 0) << "only the corner was painted";
        EXPECT_EQ(pixel(0, 4)[0], 0);

        EXPECT_TRUE(eglSwapBuffers(display, surface));
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(device::ReadPixels(rgba, w, h)) << "nothing is current once the display is closed";
}

// The host reads pixels between the title's frames: the title's GL state must be
// the same afterwards.
TEST_F(DeviceDisplayTest, ReadingPixelsLeavesThePackAlignmentAlone)
{
    auto gl = OpenHeadlessDisplay(device::Model::Handheld);
    ASSERT_TRUE(gl->IsValid());
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(device::ReadPixels(rgba, w, h));
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
}

// Blended triangles of a frame numbered n: enough work that a renderer holding frames
// back would show it.
void DrawFrame(int n, int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, width << 16, height << 16, 0, -0x10000, 0x10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColorx(0, 0, 0x4000 * (n % 4), 0x10000);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int i = 0; i < 40; ++i) {
        const GLshort x = static_cast<GLshort>((i * 37 + n * 11) % width);
        const GLshort y = static_cast<GLshort>((i * 53 + n * 7) % height);
        const GLshort tri[] = {x, y, static_cast<GLshort>(x + 90), static_cast<GLshort>(y + 20),
                               static_cast<GLshort>(x + 30), static_cast<GLshort>(y + 70)};
        glColor4x((i * 0x1999) & 0xFFFF, (n * 0x3333) & 0xFFFF, 0x8000, 0x9000);
        glVertexPointer(2, GL_SHORT, 0, tri);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
}

// The device's swap presents the frame: the stand-in's swap finishes it, and a frame
// reads back the same whether or not the caller finishes it once more.
TEST_F(DeviceDisplayTest, ASwapPresentsTheFrameItFinishes)
{
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.width);
        auto gl = OpenHeadlessDisplay(c.model);
        ASSERT_TRUE(gl->IsValid());
        const size_t bytes = static_cast<size_t>(c.width) * c.height * 4u;
        std::vector<uint8_t> plain[3], finished[3];
        for (int extraFinish = 0; extraFinish < 2; ++extraFinish) {
            for (int n = 0; n < 3; ++n) {
                DrawFrame(n, c.width, c.height);
                if (extraFinish)
                    glFinish();
                const uint64_t before = device::FramesPresented();
                EXPECT_TRUE(eglSwapBuffers(gl->m_pDisplay, gl->m_pSurface));
                EXPECT_EQ(device::FramesPresented(), before + 1);
                if (extraFinish)
                    glFinish();
                std::vector<uint8_t>& out = extraFinish ? finished[n] : plain[n];
                out.assign(bytes, 0);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
            }
        }
        for (int n = 0; n < 3; ++n)
            EXPECT_TRUE(plain[n] == finished[n]) << "frame " << n;
        EXPECT_FALSE(plain[0] == plain[1]) << "the frames differ";
    }
}

TEST_F(DeviceDisplayTest, ASecondDisplayCanOpenAfterTheFirstCloses)
{
    for (int i = 0; i < 3; ++i) {
        auto gl = OpenHeadlessDisplay(device::Model::Handheld);
        ASSERT_TRUE(gl->IsValid()) << "round " << i;
    }
}

// The red channel at the surface's centre, read as the host reads a screenshot.
int CentreRed()
{
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!device::ReadPixels(rgba, w, h))
        return -1;
    return rgba[(static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4u];
}

void ClearRed(GLfixed red)
{
    glClearColorx(red, 0, 0, 0x10000);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
}

// A run that looks at few frames leaves the others undrawn: their clears and draws fill
// no pixel, the next drawn frame is whole again, and every read-back a module makes
// while frames go undrawn is counted, since it would see the difference.
TEST_F(DeviceDisplayTest, UndrawnFramesFillNoPixelAndReadBacksAreCounted)
{
    auto gl = OpenHeadlessDisplay(device::Model::Tablet);
    ASSERT_TRUE(gl->IsValid());
    ASSERT_TRUE(device::Drawing());
    ClearRed(0x10000);
    EXPECT_EQ(CentreRed(), 255);

    device::SetDrawing(false);
    EXPECT_FALSE(device::Drawing());
    ClearRed(0);
    device::SetDrawing(true);
    EXPECT_EQ(CentreRed(), 255) << "an undrawn clear filled pixels";
    EXPECT_EQ(device::UndrawnReads(), 0u) << "the device's own read-back is not the module's";
    ClearRed(0x8000);
    EXPECT_NEAR(CentreRed(), 128, 1) << "drawing again fills the whole surface";
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    EXPECT_EQ(scissor, GL_FALSE) << "the device's scissor is gone once drawing is back";

    device::SetDrawing(false);
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(device::UndrawnReads(), 1u);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 8, 8, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 4, 4);
    glScissor(0, 0, 4, 4);
    EXPECT_EQ(device::UndrawnReads(), 4u);
    glDeleteTextures(1, &texture);
    device::SetDrawing(true);

    device::Reset();
    EXPECT_TRUE(device::Drawing());
    EXPECT_EQ(device::UndrawnReads(), 0u);
}

}  // namespace
