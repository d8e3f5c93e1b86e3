// hv::DebugOverlay: points, lines and rectangle outlines drawn over the frame in the
// overlay's pixels or through a camera, checked by pixels; one-frame and persistent
// items; queued text; nothing queued while the developer features are off; the
// physics debug drawing arriving here.
#include <GLES/gl.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/display/Camera.h"
#include "engine/display/CameraTransform2D.h"
#include "engine/display/CameraTransform3D.h"
#include "engine/display/DebugOverlay.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/RectangleHull.h"
#include "tests/engine/display/DisplayFixture.h"

namespace {

using hv::DebugOverlay;
using hv::Fixed;
using hv::Vector3;

// Builds a Vector3 of Fixed from doubles, with z 0 unless given; the tests use it for both
// positions and colours.
Vector3 P(double x, double y, double z = 0)
{
    return Vector3(Fixed(x), Fixed(y), Fixed(z));
}

// Colour components run from 0 to 1; in the read frame they match the fixture's kRed, kGreen and
// kBlue.
Vector3 const kRedColour = P(1, 0, 0);
Vector3 const kGreenColour = P(0, 1, 0);
Vector3 const kBlueColour = P(0, 0, 1);

// A 2D world camera whose view starts at (left, top) of the world.
struct ScrollCamera : hv::CameraTransform2D {
    // The world position of the view's top-left corner. Apply translates by the negatives, so
    // world point (left, top) lands on overlay pixel (0,0).
    Fixed left, top;
    void Apply() override { glTranslatex((-left).GetRaw(), (-top).GetRaw(), 0); }
};

// A "3D" camera with a plain box projection: x and y from -10 to 10 (y up), viewed
// from z = 5 looking along -z.
struct BoxCamera : hv::CameraTransform3D {
    void ApplyProjection() const override
    {
        glLoadIdentity();
        // GLfixed arguments are 16.16, so each whole unit is shifted left by 16. A near plane of 1
        // and a far plane of 100 bound the visible depths.
        glOrthox(-(10 << 16), 10 << 16, -(10 << 16), 10 << 16, 1 << 16, 100 << 16);
    }
    // Pushes the scene 5 units along -z, so points at z 0 sit at depth 5, inside the 1 to 100
    // range.
    void ApplyView() const override { glTranslatex(0, 0, -(5 << 16)); }
};

class DebugOverlayTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        // Cheats must be on, since with them off no item is queued at all.
        device::SetCheats(true);
        // Create sets sm_pInstance, and TearDown's Destroy removes it again, so each test begins
        // with a new overlay.
        DebugOverlay::Create();
        ASSERT_NE(DebugOverlay::sm_pInstance, nullptr);
    }
    void TearDown() override
    {
        DebugOverlay::Destroy();
        DisplayTest::TearDown();
    }

    static DebugOverlay& Overlay() { return *DebugOverlay::sm_pInstance; }

    // Clearing to black first means any other colour in the read frame came from the overlay. Draw
    // also uses up the one-frame items.
    static Frame DrawFrame()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Overlay().Draw();
        return ReadFrame();
    }

    // Sums all five queues, so 0 means nothing at all is waiting to be drawn.
    static size_t Queued()
    {
        DebugOverlay const& o = Overlay();
        return o.GetPoints().size() + o.GetLines().size() + o.GetRects().size() + o.GetScreenStrings().size() +
               o.GetWorldStrings().size();
    }
};

TEST_F(DebugOverlayTest, TheOverlayCoversScreenZero)
{
    // The overlay is a Window on screen 0, sized to the tablet's 480 x 272 with state 0.
    EXPECT_EQ(Overlay().GetScreen(), hv::ScreenManager::Get());
    EXPECT_EQ(Overlay().GetSize(), hv::Vector2(Fixed(480), Fixed(272)));
    EXPECT_EQ(Overlay().GetWindowState(), 0u);
    EXPECT_STREQ(Overlay().GetTypeInfo()->m_pName, "DebugOverlay");
    EXPECT_TRUE(Overlay().IsA<hv::Window>());
    DebugOverlay* first = DebugOverlay::sm_pInstance;
    // A second Create keeps the existing instance.
    DebugOverlay::Create();
    EXPECT_EQ(DebugOverlay::sm_pInstance, first);
}

TEST_F(DebugOverlayTest, ItemsAreDrawnInTheOverlaysPixels)
{
    // At y 20.5 the line runs through the centres of row 20, and the frame shows x from 11 up to
    // but not including 100.
    Overlay().AddLine(false, P(10.5, 20.5), P(100.5, 20.5), nullptr, kRedColour, 1);
    // Size 3 gives a 3 x 3 square centred on pixel (50,60): x 49 to 51 and y 59 to 61.
    Overlay().AddPoint(false, P(50.5, 60.5), nullptr, kGreenColour, 3);
    // Stored one pixel right and down of the first corner, at depth 0.
    Overlay().AddRect(false, P(199.5, 99.5, 5), P(220.5, 120.5, 5), nullptr, kBlueColour, 1);
    ASSERT_EQ(Overlay().GetRects().size(), 1u);
    // The first corner is moved by +1,+1 and its z set to 0, while the opposite corner keeps its z
    // of 5.
    EXPECT_EQ(Overlay().GetRects()[0].m_vFirst, P(200.5, 100.5, 0));
    EXPECT_EQ(Overlay().GetRects()[0].m_vOpposite, P(220.5, 120.5, 5));

    // The rectangle comes out as four edges one pixel wide between (200,100) and (220,120), with
    // its inside and outside left black.
    Frame const f = DrawFrame();
    EXPECT_TRUE(f.RectIs(11, 20, 100, 21, kRed));
    EXPECT_EQ(f.At(11, 19), kBlack);
    EXPECT_EQ(f.At(11, 21), kBlack);
    EXPECT_TRUE(f.RectIs(49, 59, 52, 62, kGreen)); // three pixels a side
    EXPECT_EQ(f.At(48, 60), kBlack);
    EXPECT_EQ(f.At(52, 60), kBlack);
    EXPECT_TRUE(f.RectIs(201, 100, 220, 101, kBlue)); // top edge
    EXPECT_TRUE(f.RectIs(201, 120, 220, 121, kBlue)); // bottom edge
    EXPECT_TRUE(f.RectIs(200, 101, 201, 120, kBlue)); // left edge
    EXPECT_TRUE(f.RectIs(220, 101, 221, 120, kBlue)); // right edge
    EXPECT_EQ(f.At(210, 110), kBlack);
    EXPECT_EQ(f.At(199, 110), kBlack);
    // All three items were one-frame, so the draw used them up.
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(DebugOverlayTest, ItemsGoThroughTheirCamera)
{
    ScrollCamera scroll;
    // This camera maps world point (1100.5, 2050.5) to overlay pixel (100,50).
    scroll.left = Fixed(1000);
    scroll.top = Fixed(2000);
    Overlay().AddPoint(false, P(1100.5, 2050.5), &scroll, kRedColour, 1);
    BoxCamera box;
    // The box's centre is the screen's centre; 1 unit is 24 pixels across, 13.6 down.
    Overlay().AddPoint3D(false, P(0, 0, 0), &box, kGreenColour, 4);
    // With y up over 20 units, y = -5 lies 15 units below the top, and 15 x 13.6 = 204 pixels
    // down.
    Overlay().AddLine3D(false, P(-5, -5), P(5, -5), &box, kBlueColour, 1);
    // A pixel item after the camera items draws where it would alone, which shows that each
    // camera's transform is undone after its items.
    Overlay().AddPoint(false, P(300.5, 30.5), nullptr, kRedColour, 1); // after the cameras, pixels again

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Frame const f = DrawFrame();
    EXPECT_EQ(f.At(100, 50), kRed);
    EXPECT_EQ(f.At(300, 30), kRed);
    EXPECT_TRUE(f.RectIs(238, 134, 242, 138, kGreen));
    EXPECT_EQ(f.At(125, 204), kBlue); // x from -5 to 5 is 120 to 360; y = -5 three quarters down
    EXPECT_EQ(f.At(355, 204), kBlue);
    EXPECT_EQ(f.At(115, 204), kBlack);
    EXPECT_EQ(f.At(365, 204), kBlack);
    // The cameras' matrices are gone again.
    GLint depth = 0;
    // Each camera's matrices are popped after use, leaving one matrix on each stack and modelview
    // as the current mode.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(DebugOverlayTest, PersistentItemsStayUntilCleared)
{
    // The persistent line is at y 5.5 and the one-frame line at y 9.5.
    Overlay().AddLine(true, P(0, 5.5), P(50, 5.5), nullptr, kRedColour, 1);
    Overlay().AddLine(false, P(0, 9.5), P(50, 9.5), nullptr, kGreenColour, 1);
    Overlay().AddPoint(true, P(70.5, 5.5), nullptr, kBlueColour, 1);
    Overlay().AddString(true, kRedColour, "kept");
    Overlay().AddString(false, kRedColour, "once");
    // A one-frame world string with no camera; after the draw no world strings remain and only
    // "kept" is left among the screen strings.
    Overlay().AddString(false, P(1, 2, 3), nullptr, kRedColour, "world %d", 1);
    Frame f = DrawFrame();
    EXPECT_EQ(f.At(20, 5), kRed);
    EXPECT_EQ(f.At(20, 9), kGreen);
    EXPECT_EQ(Overlay().GetLines().size(), 1u);
    EXPECT_EQ(Overlay().GetScreenStrings().size(), 1u);
    EXPECT_TRUE(Overlay().GetWorldStrings().empty());

    // A one-frame line added after a draw shows in the next frame only.
    Overlay().AddLine(false, P(0, 9.5), P(50, 9.5), nullptr, kGreenColour, 1);
    // A one-frame line added after a draw shows in exactly the next frame.
    f = DrawFrame();
    EXPECT_EQ(f.At(20, 9), kGreen);
    f = DrawFrame();
    EXPECT_EQ(f.At(20, 9), kBlack);
    EXPECT_EQ(f.At(20, 5), kRed);
    EXPECT_EQ(f.At(70, 5), kBlue);

    Overlay().AddString(false, kRedColour, "once more");
    // Only the persistent strings go; the one-frame "once more" stays queued.
    Overlay().ClearPersistentStrings();
    ASSERT_EQ(Overlay().GetScreenStrings().size(), 1u);
    EXPECT_EQ(Overlay().GetScreenStrings()[0].m_sText, "once more");
    Overlay().ClearPersistentGraphics();
    EXPECT_TRUE(Overlay().GetLines().empty());
    EXPECT_TRUE(Overlay().GetPoints().empty());
    f = DrawFrame();
    // With every queue empty, the whole frame is black.
    EXPECT_EQ(f.Count(kBlack), f.width * f.height);
}

TEST_F(DebugOverlayTest, TextIsFormattedAndCut)
{
    // An empty formatted result is stored as "<null>" at the zero position, in the colour given.
    Overlay().AddString(false, P(0, 1, 0), "%s", "");
    Overlay().AddString(false, kRedColour, "FPS: %u", 30u);
    // Screen text is cut to 511 characters and world text to 127; a world string's z is stored as
    // 0.
    Overlay().AddString(false, kRedColour, "%s", std::string(600, 'x').c_str());
    Overlay().AddString(true, P(10, 20, 30), nullptr, kBlueColour, "%s", std::string(200, 'y').c_str());
    auto const& screen = Overlay().GetScreenStrings();
    ASSERT_EQ(screen.size(), 3u);
    EXPECT_EQ(screen[0].m_sText, "<null>");
    EXPECT_EQ(screen[0].m_vColour, P(0, 1, 0));
    EXPECT_EQ(screen[0].m_vPosition, Vector3());
    EXPECT_EQ(screen[1].m_sText, "FPS: 30");
    EXPECT_EQ(screen[2].m_sText, std::string(511, 'x'));
    auto const& world = Overlay().GetWorldStrings();
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].m_sText, std::string(127, 'y'));
    EXPECT_EQ(world[0].m_vPosition, P(10, 20, 0));
    EXPECT_EQ(world[0].m_bPersistent, 1);
}

TEST_F(DebugOverlayTest, NothingIsQueuedWhileDeveloperFeaturesAreOff)
{
    // With cheats off, every add is dropped over 50 frames of calls, including the ones through
    // PhysicsDebugDraw.
    device::SetCheats(false);
    ScrollCamera scroll;
    BoxCamera box;
    for (int frame = 0; frame < 50; ++frame) {
        Overlay().AddPoint(true, P(1, 1), nullptr, kRedColour, 1);
        Overlay().AddPoint3D(false, P(1, 1), &box, kRedColour, 1);
        Overlay().AddLine(true, P(1, 1), P(2, 2), &scroll, kRedColour, 1);
        Overlay().AddLine3D(false, P(1, 1), P(2, 2), &box, kRedColour, 1);
        Overlay().AddRect(true, P(1, 1), P(2, 2), nullptr, kRedColour, 1);
        Overlay().AddRect3D(false, P(1, 1), P(2, 2), &box, kRedColour, 1);
        Overlay().AddString(true, kRedColour, "frame %d", frame);
        Overlay().AddString(false, P(1, 1), &scroll, kRedColour, "frame %d", frame);
        hv::PhysicsDebugDraw::AddLine(P(1, 1), P(2, 2), kRedColour, 1);
    }
    EXPECT_EQ(Queued(), 0u);
    device::SetCheats(true);
    // Once cheats are back on, each add queues one item.
    Overlay().AddRect3D(false, P(1, 1), P(2, 2), &box, kRedColour, 1);
    Overlay().AddString(true, kRedColour, "on");
    EXPECT_EQ(Queued(), 2u);
}

TEST_F(DebugOverlayTest, PhysicsDebugDrawingArrivesForOneFrame)
{
    // The packed colour draws as the fixture's green.
    hv::PhysicsDebugDraw::AddLine(P(10.5, 40.5), P(60.5, 40.5), hv::PhysicsDebugDraw::ColourFromRGBA(0x00FF00C8u), 1);
    hv::PhysicsDebugDraw::AddPoint(P(80.5, 40.5), kRedColour, 1);
    ASSERT_EQ(Overlay().GetLines().size(), 1u);
    // Lines from the physics drawing are one-frame.
    EXPECT_EQ(Overlay().GetLines()[0].m_bPersistent, 0);
    Frame f = DrawFrame();
    EXPECT_EQ(f.At(30, 40), kGreen);
    EXPECT_EQ(f.At(80, 40), kRed);
    EXPECT_EQ(Queued(), 0u);

    DebugOverlay::Destroy();
    // After Destroy the physics sink is null, so the next line has nowhere to go.
    EXPECT_EQ(hv::PhysicsDebugDraw::GetSink(), nullptr);
    hv::PhysicsDebugDraw::AddLine(P(1, 1), P(2, 2), kRedColour, 1); // dropped
}

TEST_F(DebugOverlayTest, PhysicsOutlinesAreSeenThroughTheCurrentCamera)
{
    hv::Camera camera;
    // Half the tablet view, 240 by 136.
    Fixed const halfW = camera.GetViewWidth() / Fixed(2), halfH = camera.GetViewHeight() / Fixed(2);
    camera.SnapToPosition(Vector3(Fixed(1000) + halfW, Fixed(2000) + halfH, Fixed(0)));
    camera.Update(0); // the view's top-left corner is (1000, 2000) of the world
    hv::Particle particle(P(1100.5, 2050.5));
    hv::RectangleHull box(&particle, Fixed(40), Fixed(20), Fixed(0), Fixed(0), nullptr, nullptr, Fixed(1));
    // Draw queues the hull outline as four lines, each tied to the camera built above, the newest
    // one alive.
    box.Draw(hv::Vector2(), 0xFF0000C8u);
    ASSERT_EQ(Overlay().GetLines().size(), 4u);
    EXPECT_EQ(Overlay().GetLines()[0].m_pCamera, &camera);

    Frame const f = DrawFrame();
    // The box from (1080.5, 2040.5) to (1120.5, 2060.5) of the world.
    EXPECT_TRUE(f.RectIs(82, 40, 119, 41, kRed));
    EXPECT_TRUE(f.RectIs(82, 60, 119, 61, kRed));
    EXPECT_TRUE(f.RectIs(80, 42, 81, 59, kRed));
    EXPECT_TRUE(f.RectIs(120, 42, 121, 59, kRed));
    EXPECT_EQ(f.At(100, 50), kBlack);
    // Every pixel that is not black is red, and there are fewer than 140 of them, so only the
    // outline was drawn.
    EXPECT_EQ(f.Count(kRed), f.width * f.height - f.Count(kBlack));
    EXPECT_LT(f.Count(kRed), 140);
}

TEST_F(DebugOverlayTest, ItemsThroughACameraGoWithTheCamera)
{
    // Kept in unique_ptrs so each camera can be destroyed in the middle of the test.
    auto scroll = std::make_unique<ScrollCamera>();
    auto box = std::make_unique<BoxCamera>();
    Overlay().AddLine(true, P(0, 5.5), P(50, 5.5), scroll.get(), kRedColour, 1);
    Overlay().AddPoint3D(true, P(0, 0), box.get(), kGreenColour, 4);
    Overlay().AddString(true, P(1, 1), scroll.get(), kRedColour, "kept");
    Overlay().AddRect(true, P(-0.5, -0.5), P(9.5, 9.5), nullptr, kBlueColour, 1);
    {
        hv::Camera camera;
        Overlay().AddPoint(true, P(1, 1), &camera, kRedColour, 1);
        Overlay().AddRect3D(true, P(0, 0), P(1, 1), box.get(), kRedColour, 1);
    }
    // Destroying the hv::Camera removed only its own point; box's point and rectangle remain.
    EXPECT_EQ(Overlay().GetPoints().size(), 1u);
    // Destroying a camera removes every item tied to it, persistent or not, whether a line or a
    // world string.
    scroll.reset();
    EXPECT_TRUE(Overlay().GetLines().empty());
    EXPECT_TRUE(Overlay().GetWorldStrings().empty());
    box.reset();
    EXPECT_TRUE(Overlay().GetPoints().empty());
    ASSERT_EQ(Overlay().GetRects().size(), 1u);
    // The rectangle without a camera survives. Its first corner was moved to (0.5, 0.5), so pixel
    // (5,0) lies on its top edge.
    EXPECT_EQ(Overlay().GetRects()[0].m_vColour, kBlueColour);
    Frame const f = DrawFrame();
    EXPECT_EQ(f.At(5, 0), kBlue);
}

} // namespace
