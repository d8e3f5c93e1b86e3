#ifndef TESTS_ENGINE_DISPLAY_DISPLAYFIXTURE_H
#define TESTS_ENGINE_DISPLAY_DISPLAYFIXTURE_H

// Shared helpers of the display tests: a fixture that brings the screen and window
// managers up on the headless device, flat quads, and a read-back frame.
#include <GLES/gl.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/FixedPoint.h"
#include "engine/display/GLTexture.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "tests/support/DeviceFixture.h"

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(Rgba const& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(Rgba const& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& os, Rgba const& c)
{
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// The current surface, top row first.
struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    Rgba At(int x, int y) const
    {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return Rgba{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    int Count(Rgba c) const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += At(x, y) == c ? 1 : 0;
        return n;
    }
    // Every pixel of [x0, x1) x [y0, y1) has the colour.
    ::testing::AssertionResult RectIs(int x0, int y0, int x1, int y1, Rgba c) const
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (x < 0 || y < 0 || x >= width || y >= height || At(x, y) != c)
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " is "
                           << (x >= 0 && y >= 0 && x < width && y < height ? At(x, y) : Rgba{}) << ", not " << c;
        return ::testing::AssertionSuccess();
    }
};

inline Frame ReadFrame()
{
    Frame f;
    EXPECT_TRUE(device::ReadPixels(f.rgba, f.width, f.height));
    return f;
}

inline GLfixed Channel(uint8_t v)
{
    return static_cast<GLfixed>((static_cast<int32_t>(v) << 16) / 255);
}

// A flat quad in the current projection and model-view.
inline void DrawQuad(hv::Fixed x0, hv::Fixed y0, hv::Fixed x1, hv::Fixed y1, hv::Fixed z, Rgba c)
{
    GLfixed const v[] = {x0.GetRaw(), y0.GetRaw(), z.GetRaw(), x1.GetRaw(), y0.GetRaw(), z.GetRaw(),
                         x1.GetRaw(), y1.GetRaw(), z.GetRaw(), x0.GetRaw(), y1.GetRaw(), z.GetRaw()};
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, v);
    glColor4x(c.r == 255 ? 0x10000 : Channel(c.r), c.g == 255 ? 0x10000 : Channel(c.g),
              c.b == 255 ? 0x10000 : Channel(c.b), c.a == 255 ? 0x10000 : Channel(c.a));
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// A quad showing the whole texture, its first row at the top.
inline void DrawTexturedQuad(hv::GLTexture const& t, int x0, int y0, int x1, int y1)
{
    GLfixed const v[] = {x0 << 16, y0 << 16, x1 << 16, y0 << 16, x1 << 16, y1 << 16, x0 << 16, y1 << 16};
    GLfixed const uv[] = {0, 0, 0x10000, 0, 0x10000, 0x10000, 0, 0x10000};
    t.Bind();
    glEnable(GL_TEXTURE_2D);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, v);
    glTexCoordPointer(2, GL_FIXED, 0, uv);
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    hv::GLTexture::UnBind();
}

// Screen 0's projection and an identity model-view, depth test and blending off, the
// surface cleared to an opaque colour.
inline void ClearScreenTo(float r, float g, float b)
{
    hv::ApplyOrthographicProjection(hv::ScreenManager::Get(), hv::Fixed(0), hv::Fixed(-1000));
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The device's debug lines so far that hold the text.
inline int CountDebugLines(std::string const& text)
{
    int n = 0;
    for (std::string const& line : device::DebugLines())
        n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// The screen and window managers on the headless device.
class DisplayTest : public DeviceTest
{
protected:
    void TearDown() override
    {
        StopDisplay();
        DeviceTest::TearDown();
    }

    void StartDisplay(device::Model model)
    {
        StopDisplay();
        device::SetModel(model);
        hv::ScreenManager::Create();
        hv::WindowManager::Create();
        ASSERT_NE(hv::ScreenManager::GetPtr(), nullptr);
    }

    void StopDisplay()
    {
        hv::WindowManager::Destroy();
        hv::ScreenManager::Destroy();
    }
};

#endif
