// Drawing for real on the device's headless GL surface: the screen manager's set-up,
// whole frames through the window manager (clear colour, projections, per-window depth
// clear, orientation) checked by reading pixels back.
#include <GLES/gl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/display/OpenGLWrapper.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "tests/engine/display/DisplayFixture.h"

namespace {

using hv::Fixed;
using hv::Rectangle;
using hv::ScreenManager;
using hv::Vector2;
using hv::Window;
using hv::WindowManager;

// A window that draws coloured quads, through its own projection or the frame's.
class QuadWindow : public Window
{
public:
    struct Quad {
        Fixed x0, y0, x1, y1, z;
        Rgba colour;
    };

    void Draw() override
    {
        ++m_iDraws;
        if (m_bOwnProjection)
            hv::ApplyOrthographicProjection(this, Fixed(0), Fixed(-1000));
        for (Quad const& q : m_Quads)
            DrawQuad(q.x0, q.y0, q.x1, q.y1, q.z, q.colour);
    }

    std::vector<Quad> m_Quads;
    bool m_bOwnProjection = false;
    int m_iDraws = 0;
};

class FrameTest : public DisplayTest
{
};

TEST_F(FrameTest, ScreenManagerSetsUpScreenZeroForEachModel)
{
    struct Case {
        device::Model model;
        uint16_t w, h;
    } const cases[] = {{device::Model::Tablet, 480, 272}, {device::Model::Handheld, 320, 240}};
    for (Case const& c : cases) {
        StartDisplay(c.model);
        ScreenManager* m = ScreenManager::GetPtr();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(static_cast<void*>(ScreenManager::Get()), static_cast<void*>(m));
        EXPECT_EQ(m->GetScreenCount(), 1u);
        hv::Screen* s = ScreenManager::Get();
        EXPECT_EQ(s->GetId(), 0u);
        EXPECT_EQ(s->GetWidth(), c.w);
        EXPECT_EQ(s->GetHeight(), c.h);
        EXPECT_EQ(s->m_rVirtualPixels, Rectangle(0, 0, c.w, c.h));
        EXPECT_NE(hv::OpenGLWrapper::sm_pInstance, nullptr);

        // Every screen id gives the whole device.
        for (uint32_t id : {0u, 1u, 0xFFFFFFFFu}) {
            glViewport(1, 2, 3, 4);
            m->SetActiveScreen(id);
            GLint vp[4] = {};
            glGetIntegerv(GL_VIEWPORT, vp);
            EXPECT_EQ(vp[0], 0);
            EXPECT_EQ(vp[1], 0);
            EXPECT_EQ(vp[2], c.w);
            EXPECT_EQ(vp[3], c.h);
        }
        m->SwapBuffers(7);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        Vector2 local;
        hv::Screen* on = nullptr;
        EXPECT_TRUE(m->GlobalToScreen(Vector2(Fixed(12.5), -3), on, local));
        EXPECT_EQ(on, s);
        EXPECT_EQ(local, Vector2(Fixed(12.5), -3));
        StopDisplay();
    }
}

TEST_F(FrameTest, CreateTwiceKeepsTheFirstAndDestroyAlwaysEndsTheWrapper)
{
    StartDisplay(device::Model::Tablet);
    ScreenManager* first = ScreenManager::GetPtr();
    ScreenManager::Create();
    EXPECT_EQ(ScreenManager::GetPtr(), first);
    ScreenManager::Destroy();
    EXPECT_EQ(ScreenManager::GetPtr(), nullptr);
    EXPECT_EQ(ScreenManager::Get(), nullptr);
    EXPECT_EQ(hv::OpenGLWrapper::sm_pInstance, nullptr);

    hv::OpenGLWrapper::Create();
    ScreenManager::Destroy();
    EXPECT_EQ(hv::OpenGLWrapper::sm_pInstance, nullptr);
}

// One whole frame on each model: cleared to the clear colour, then a window drawing
// through the frame's screen projection (virtual pixels) and one through its own
// window projection, each checked pixel by pixel.
TEST_F(FrameTest, FullFrameOnBothModels)
{
    struct Case {
        device::Model model;
        Rectangle rect; // the title sets 80,16-400,256 on the handheld
    } const cases[] = {
        {device::Model::Tablet, Rectangle(0, 0, 480, 272)},
        {device::Model::Handheld, Rectangle(80, 16, 400, 256)},
    };
    for (Case const& c : cases) {
        StartDisplay(c.model);
        hv::Screen* s = ScreenManager::Get();
        s->m_rVirtualPixels = c.rect;
        WindowManager* wm = WindowManager::sm_pInstance;

        // Clear colour alone; alpha 255.0 clamps to opaque.
        wm->m_fClearColour[0] = Fixed(0);
        wm->m_fClearColour[1] = Fixed(0);
        wm->m_fClearColour[2] = Fixed(1);
        wm->Clear();
        wm->Draw();
        Frame f = ReadFrame();
        ASSERT_EQ(f.width, s->GetWidth());
        ASSERT_EQ(f.height, s->GetHeight());
        EXPECT_EQ(f.Count(kBlue), f.width * f.height);

        // The frame projection works in virtual pixels: the quad's device position is
        // its virtual position less the rectangle's corner.
        QuadWindow screenQuad;
        Fixed ox = c.rect.left;
        Fixed oy = c.rect.top;
        screenQuad.m_Quads.push_back({ox + 10, oy + 20, ox + 30, oy + 40, 0, kRed});
        QuadWindow ownQuad;
        ownQuad.SetScreen(s);
        EXPECT_EQ(ownQuad.GetSize(), Vector2(s->GetWidth(), s->GetHeight()));
        ownQuad.m_bOwnProjection = true;
        ownQuad.m_Quads.push_back({100, 50, 140, 60, 0, kGreen});
        // Opaque black corners of the window, one pixel each.
        ownQuad.m_Quads.push_back({0, 0, 1, 1, 0, kWhite});
        ownQuad.m_Quads.push_back({Fixed(s->GetWidth() - 1), Fixed(s->GetHeight() - 1), s->GetWidth(),
                                   s->GetHeight(), 0, kWhite});
        wm->OpenWindow(&screenQuad, false);
        wm->OpenWindow(&ownQuad, true);

        wm->m_fClearColour[2] = Fixed(0);
        wm->Clear();
        wm->Draw();
        f = ReadFrame();
        EXPECT_TRUE(f.RectIs(10, 20, 30, 40, kRed));
        EXPECT_EQ(f.Count(kRed), 20 * 20);
        EXPECT_TRUE(f.RectIs(100, 50, 140, 60, kGreen));
        EXPECT_EQ(f.Count(kGreen), 40 * 10);
        EXPECT_EQ(f.At(0, 0), kWhite);
        EXPECT_EQ(f.At(f.width - 1, f.height - 1), kWhite);
        EXPECT_EQ(f.Count(kWhite), 2);
        EXPECT_EQ(f.Count(kBlack), f.width * f.height - 400 - 400 - 2);
        ScreenManager::GetPtr()->SwapBuffers(0);

        wm->CloseWindow(&screenQuad);
        wm->CloseWindow(&ownQuad);
        StopDisplay();
    }
}

// The depth buffer is cleared before each window: a later window covers an earlier one
// even where it draws further away, while inside one window depth still orders.
TEST_F(FrameTest, EachWindowDrawsOverTheOnesBefore)
{
    StartDisplay(device::Model::Tablet);
    WindowManager* wm = WindowManager::sm_pInstance;
    QuadWindow nearWindow;
    nearWindow.m_Quads.push_back({0, 0, 50, 50, 10, kRed});
    QuadWindow farWindow;
    farWindow.m_Quads.push_back({0, 0, 50, 50, 500, kGreen});
    // Inside one window the nearer quad, drawn first, stays in front.
    farWindow.m_Quads.push_back({100, 0, 150, 50, 10, kBlue});
    farWindow.m_Quads.push_back({100, 0, 150, 50, 900, kWhite});
    wm->OpenWindow(&nearWindow, false);
    wm->OpenWindow(&farWindow, false);
    wm->Clear();
    wm->Draw();
    Frame f = ReadFrame();
    EXPECT_TRUE(f.RectIs(0, 0, 50, 50, kGreen));
    EXPECT_TRUE(f.RectIs(100, 0, 150, 50, kBlue));
    wm->CloseWindow(&nearWindow);
    wm->CloseWindow(&farWindow);
}

TEST_F(FrameTest, InvisibleWindowIsSkippedAndTheRestDrawn)
{
    StartDisplay(device::Model::Handheld);
    WindowManager* wm = WindowManager::sm_pInstance;
    QuadWindow a, hidden, c, top;
    a.m_Quads.push_back({0, 0, 10, 10, 0, kRed});
    hidden.m_Quads.push_back({0, 0, 300, 200, 0, kWhite});
    hidden.SetVisible(false);
    c.m_Quads.push_back({20, 0, 30, 10, 0, kGreen});
    top.m_Quads.push_back({40, 0, 50, 10, 0, kBlue});
    wm->OpenWindow(&top, true);
    wm->OpenWindow(&a, false);
    wm->OpenWindow(&hidden, false);
    wm->OpenWindow(&c, false);
    wm->Clear();
    wm->Draw();
    Frame f = ReadFrame();
    EXPECT_EQ(hidden.m_iDraws, 0);
    EXPECT_EQ(a.m_iDraws + c.m_iDraws + top.m_iDraws, 3);
    EXPECT_EQ(f.Count(kWhite), 0);
    EXPECT_EQ(f.Count(kRed), 100);
    EXPECT_EQ(f.Count(kGreen), 100);
    EXPECT_EQ(f.Count(kBlue), 100);
    for (Window* w : std::vector<Window*>{&top, &a, &hidden, &c})
        wm->CloseWindow(w);
}

// Each visible window gets the whole device as its viewport, whatever the state before;
// an invisible window gets none.
TEST_F(FrameTest, VisibleWindowsGetTheWholeDeviceAsViewport)
{
    StartDisplay(device::Model::Handheld);
    WindowManager* wm = WindowManager::sm_pInstance;
    auto viewport = [] {
        GLint vp[4] = {};
        glGetIntegerv(GL_VIEWPORT, vp);
        return std::vector<GLint>(vp, vp + 4);
    };
    QuadWindow hidden;
    hidden.SetVisible(false);
    wm->OpenWindow(&hidden, false);
    glViewport(1, 2, 3, 4);
    wm->Clear();
    wm->Draw();
    EXPECT_EQ(viewport(), (std::vector<GLint>{1, 2, 3, 4}));

    // A window left a small viewport; the next window still draws on the whole device.
    struct SmallViewport : QuadWindow {
        void Draw() override
        {
            QuadWindow::Draw();
            glViewport(0, 0, 8, 8);
        }
    } first;
    first.m_Quads.push_back({0, 0, 10, 10, 0, kRed});
    QuadWindow second;
    second.m_Quads.push_back({200, 100, 210, 110, 0, kGreen});
    wm->OpenWindow(&first, false);
    wm->OpenWindow(&second, true);
    wm->Clear();
    wm->Draw();
    Frame f = ReadFrame();
    EXPECT_TRUE(f.RectIs(0, 0, 10, 10, kRed));
    EXPECT_TRUE(f.RectIs(200, 100, 210, 110, kGreen));
    EXPECT_EQ(f.Count(kGreen), 100);
    for (Window* w : std::vector<Window*>{&hidden, &first, &second})
        wm->CloseWindow(w);
}

TEST_F(FrameTest, DrawOffsetMovesTheWholeFrame)
{
    StartDisplay(device::Model::Tablet);
    WindowManager* wm = WindowManager::sm_pInstance;
    QuadWindow a;
    a.m_Quads.push_back({0, 0, 10, 10, 0, kRed});
    wm->OpenWindow(&a, false);
    wm->m_vDrawOffset = hv::Vector3(5, 7, 0);
    wm->Clear();
    wm->Draw();
    Frame f = ReadFrame();
    EXPECT_TRUE(f.RectIs(5, 7, 15, 17, kRed));
    EXPECT_EQ(f.Count(kRed), 100);
    wm->CloseWindow(&a);
}

// The turned projections: the canvas's top-left corner shows in the device corner that
// the touch conversion maps back to virtual (0, 0).
TEST_F(FrameTest, OrientationTurnsTheScreenProjection)
{
    struct Case {
        uint32_t orientation;
        int x0, y0; // device rectangle of the virtual 20 x 20 corner quad
        int x1, y1;
    } const cases[] = {
        {0, 0, 0, 20, 20},
        {1, 460, 0, 480, 20},
        {2, 0, 252, 20, 272},
        {3, 460, 252, 480, 272},
        {9, 0, 0, 20, 20},
    };
    StartDisplay(device::Model::Tablet);
    hv::Screen* s = ScreenManager::Get();
    WindowManager* wm = WindowManager::sm_pInstance;
    QuadWindow corner;
    corner.m_Quads.push_back({0, 0, 20, 20, 0, kRed});
    wm->OpenWindow(&corner, false);
    for (Case const& c : cases) {
        s->m_uOrientation = c.orientation;
        wm->Clear();
        wm->Draw();
        Frame f = ReadFrame();
        EXPECT_TRUE(f.RectIs(c.x0, c.y0, c.x1, c.y1, kRed)) << "orientation " << c.orientation;
        EXPECT_EQ(f.Count(kRed), 400) << "orientation " << c.orientation;
        // The touch conversion agrees: the device corner pixel maps to virtual (0, 0).
        int px = c.x0 == 0 ? 0 : 479;
        int py = c.y0 == 0 ? 0 : 271;
        EXPECT_EQ(s->GetVirtualPixelFromDevicePixel(px, py), Vector2(0, 0)) << "orientation " << c.orientation;
    }
    wm->CloseWindow(&corner);
}

// The window projection trades width and height when turned sideways (never in the
// centred form), so a window sized for the upright screen fills the turned one.
TEST_F(FrameTest, WindowProjectionForms)
{
    struct Case {
        uint32_t orientation;
        bool centred;
        Fixed qx0, qy0, qx1, qy1; // the quad in window coordinates
        int x0, y0, x1, y1;       // where it shows on the device
    } const cases[] = {
        {0, false, 0, 0, 20, 20, 0, 0, 20, 20},
        {0, true, -10, -10, 10, 10, 230, 126, 250, 146},
        {2, false, 0, 0, 20, 20, 0, 252, 20, 272},
        {1, false, 0, 0, 20, 20, 460, 0, 480, 20},
        {3, false, 0, 0, 20, 20, 460, 252, 480, 272},
    };
    StartDisplay(device::Model::Tablet);
    hv::Screen* s = ScreenManager::Get();
    WindowManager* wm = WindowManager::sm_pInstance;
    for (Case const& c : cases) {
        s->m_uOrientation = c.orientation;
        QuadWindow w;
        w.SetScreen(s);
        w.SetCentreOrigin(c.centred);
        w.m_bOwnProjection = true;
        w.m_Quads.push_back({c.qx0, c.qy0, c.qx1, c.qy1, 0, kGreen});
        wm->OpenWindow(&w, false);
        wm->Clear();
        wm->Draw();
        Frame f = ReadFrame();
        EXPECT_TRUE(f.RectIs(c.x0, c.y0, c.x1, c.y1, kGreen)) << c.orientation << " " << c.centred;
        EXPECT_EQ(f.Count(kGreen), 400) << c.orientation << " " << c.centred;
        wm->CloseWindow(&w);
    }
}

// Sideways the window form passes the height as the right edge and the width as the
// bottom; the centred form keeps half the width and half the height.
TEST_F(FrameTest, WindowProjectionMatrices)
{
    StartDisplay(device::Model::Tablet);
    hv::Screen* s = ScreenManager::Get();
    QuadWindow w;
    w.SetScreen(s);
    w.SetSize(Vector2(200, 100));

    auto projection = [] {
        GLfloat m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        return std::vector<float>(m, m + 16);
    };
    // glOrtho(l, r, b, t): m[0] = 2/(r-l), m[5] = 2/(t-b), m[12] = -(r+l)/(r-l), m[13] = -(t+b)/(t-b).
    s->m_uOrientation = 0;
    hv::ApplyOrthographicProjection(&w, Fixed(0), Fixed(-1000));
    std::vector<float> m = projection();
    EXPECT_NEAR(m[0], 2.0f / 200, 1e-5);
    EXPECT_NEAR(m[5], -2.0f / 100, 1e-5);
    EXPECT_NEAR(m[12], -1.0f, 1e-5);
    EXPECT_NEAR(m[13], 1.0f, 1e-5);
    EXPECT_NEAR(m[10], 2.0f / 1000, 1e-6);

    // Orientation 2: rotation by +90 after glOrtho(0, 100, 200, 0).
    s->m_uOrientation = 2;
    hv::ApplyOrthographicProjection(&w, Fixed(0), Fixed(-1000));
    m = projection();
    EXPECT_NEAR(m[1], 2.0f / 100, 1e-5);  // x of the window runs up the device
    EXPECT_NEAR(m[4], 2.0f / 200, 1e-5);  // y of the window runs to the device's right
    EXPECT_NEAR(m[0], 0.0f, 1e-5);
    EXPECT_NEAR(m[5], 0.0f, 1e-5);

    // Centred: glOrtho(-100, 100, 50, -50), never traded.
    w.SetCentreOrigin(true);
    hv::ApplyOrthographicProjection(&w, Fixed(0), Fixed(-1000));
    m = projection();
    EXPECT_NEAR(m[1], 2.0f / 200, 1e-5);
    EXPECT_NEAR(m[4], 2.0f / 100, 1e-5);
    EXPECT_NEAR(m[12], 0.0f, 1e-5);
    EXPECT_NEAR(m[13], 0.0f, 1e-5);
}

} // namespace
