// hv::Camera3D: the perspective matrix, where known points land through it, the
// world-space frustum after moves and turns, the current camera, and what reaches
// GL's matrix stacks.
#include <GLES/gl.h>

#include <array>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/display/DebugOverlay.h"
#include "engine/display/ScreenManager.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/Quaternion.h"
#include "tests/engine/scene3d/Scene3dDisplayTest.h"
#include "tests/engine/scene3d/Scene3dTestSupport.h"

namespace {

using namespace scene3d_test;
using hv::Camera3D;

// Used only to turn degrees into radians for the expected focal lengths and edge tangents.
double const kPi = 3.14159265358979323846;

// Where a world point lands in normalised device coordinates: projection, view,
// then the division by w, in double precision from the camera's own matrices.
std::array<double, 3> Project(Camera3D const& camera, Vector3 const& p)
{
    // Both matrices are column-major, as GL keeps them, so element 4 * k + row is row `row`,
    // column k; projection times view takes a world point straight to clip space.
    Dm const m = Multiply(ToDouble(camera.GetProjectionMatrix()), ToDouble(camera.GetTransformable().GetViewMatrix()));
    double const v[4] = {D(p.x), D(p.y), D(p.z), 1.0};
    double clip[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k)
            clip[row] += m[4 * k + row] * v[k];
    // The projection's w row is (0, 0, -1, 0), as the first test checks, so clip[3] is the point's
    // distance ahead of the camera and this division shrinks far points toward the centre.
    return {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
}

TEST(Camera3DTest, ANewCameraHasTheSymmetricPerspective)
{
    Camera3D camera;
    Matrix4 const& p = camera.GetProjectionMatrix();
    // A vertical field of view of 45 degrees, so half of it is 22.5 and the focal length is about
    // 2.414.
    double const focal = 1.0 / std::tan(22.5 * kPi / 180.0);
    EXPECT_EQ(p[0], p[5]);
    EXPECT_NEAR(D(p[0]), focal, 1e-3);
    EXPECT_NEAR(D(p[10]), -1001.0 / 999.0, 2.0 / 65536);
    EXPECT_NEAR(D(p[14]), -2000.0 / 999.0, 2.0 / 65536);
    EXPECT_EQ(p[11], Fixed(-1));
    // No skew or off-centre shift, and p[15] = 0 keeps w purely the eye-space depth.
    for (uint32_t i : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 12u, 13u, 15u})
        EXPECT_EQ(p[i], Fixed(0)) << "element " << i;
}

TEST(Camera3DTest, KnownPointsProjectWhereThePerspectivePutsThem)
{
    Camera3D camera;
    // The cases bear out the order of the arguments: 90 degrees across, so x = 10 at distance 10
    // reaches the edge; 60 degrees up and down; near 1 and far 100. The camera looks down -z from
    // z = 10.
    camera.SetFrustum(Fixed(90), Fixed(60), Fixed(1), Fixed(100));
    camera.SetPosition(V(0, 0, 10));
    double const tanHalfY = std::tan(30.0 * kPi / 180.0);
    struct Case {
        Vector3 point;
        double x, y;
    } const cases[] = {
        {V(0, 0, 0), 0, 0},                              // straight ahead
        {V(10, 0, 0), 1, 0},                             // 45 degrees right: the right edge
        {V(-5, 0, 5), -1, 0},                            // nearer, the left edge
        {V(0, 10 * tanHalfY, 0), 0, 1},                  // the top edge
        {V(3, -2, -10), 3.0 / 20, -2.0 / 20 / tanHalfY}, // further away, smaller
    };
    // The last case is 20 ahead: x is 3 / 20 with a 45-degree half-angle, and y is -2 / 20 divided
    // by tan 30.
    for (Case const& c : cases) {
        std::array<double, 3> const ndc = Project(camera, c.point);
        EXPECT_NEAR(ndc[0], c.x, 2e-3) << D(c.point.x) << "," << D(c.point.y) << "," << D(c.point.z);
        EXPECT_NEAR(ndc[1], c.y, 2e-3) << D(c.point.x) << "," << D(c.point.y) << "," << D(c.point.z);
    }
    // Depth runs from -1 at the near plane to 1 at the far one.
    EXPECT_NEAR(Project(camera, V(0, 0, 9))[2], -1.0, 1e-3);
    // The near plane is 1 ahead of z = 10, at z = 9, and the far plane is 100 ahead, at z = -90.
    EXPECT_NEAR(Project(camera, V(0, 0, -90))[2], 1.0, 1e-3);
}

TEST(Camera3DTest, TheFrustumFollowsTheCamera)
{
    Camera3D camera;
    struct Case {
        char const* what;
        Vector3 point;
        bool inside;
    };
    // A radius-0 sphere must agree with the point test, so each case checks both classifications.
    auto check = [&camera](std::initializer_list<Case> cases) {
        for (Case const& c : cases) {
            EXPECT_EQ(camera.GetFrustum().ContainsPoint(c.point), c.inside) << c.what;
            EXPECT_EQ(camera.GetFrustum().ContainsSphere(c.point, Fixed(0)), c.inside) << c.what;
        }
    };
    // With a 22.5-degree half-angle and a square aspect, the half-width at distance 10 is 10 * tan
    // 22.5, about 4.14, which puts -3.9 inside and -4.3 outside; the near plane is 1 and the far
    // plane 1000.
    check({{"ahead", V(0, 0, -10), true},
           {"behind", V(0, 0, 10), false},
           {"nearer than near", V(0, 0, -0.5), false},
           {"beyond far", V(0, 0, -1001), false},
           {"inside the left edge", V(-3.9, 0, -10), true},
           {"outside the left edge", V(-4.3, 0, -10), false},
           {"outside the top edge", V(0, 4.3, -10), false}});
    // At z = 100, the point z = 90 is 10 ahead and z = -10 is 110 ahead, still well short of the
    // far plane at 1000.
    camera.SetPosition(V(0, 0, 100));
    check({{"ahead of the moved camera", V(0, 0, 90), true}, {"still ahead", V(0, 0, -10), true}});
    camera.SetPosition(V(0, 0, -2000));
    check({{"now behind", V(0, 0, -10), false}, {"ahead again", V(0, 0, -2010), true}});

    // A quarter turn to the left about y looks along -x.
    camera.SetPosition(V(0, 0, 0));
    // The quaternion takes an axis and an angle in degrees; 90 degrees about +y turns the -z view
    // onto -x, which the accessors report as yaw 90 and pitch 0.
    camera.SetRotation(hv::Quaternion(V(0, 1, 0), Fixed(90)));
    check({{"left of the origin", V(-10, 0, 0), true}, {"the old view", V(0, 0, -10), false}});
    EXPECT_NEAR(D(camera.GetYaw()), 90.0, 0.5);
    EXPECT_NEAR(D(camera.GetPitch()), 0.0, 0.5);
    // MoveLocal moves in the camera's own frame, whose +z axis is now world +x, so the camera ends
    // at (20, 0, 0): (-10, 0, 0) is then 30 ahead and (25, 0, 0) is 5 behind.
    camera.MoveLocal(V(0, 0, 20)); // backwards, along +x in the world
    check({{"left of the origin, further away", V(-10, 0, 0), true}, {"behind the camera", V(25, 0, 0), false}});

    // Only the rotation is reset: the camera stays at (20, 0, 0), so (20, 0, -10) is straight
    // ahead at distance 10.
    camera.ClearRotation();
    EXPECT_EQ(camera.GetYaw(), Fixed(0));
    EXPECT_EQ(camera.GetPitch(), Fixed(0));
    check({{"ahead once more", V(20, 0, -10), true}});
}

TEST(Camera3DTest, PitchAndYawAreThoseOfTheViewDirection)
{
    Camera3D camera;
    // A -30-degree turn about the local x axis tilts the view up to (0, sin 30, -cos 30), which
    // GetPitch reports as +30.
    camera.RotateLocal(hv::Quaternion(V(1, 0, 0), Fixed(-30)));
    Vector3 const view = -camera.GetTransformable().GetAxis(2);
    EXPECT_TRUE(Near(view, 0, 0.5, -0.866, 8)); // looking up
    EXPECT_NEAR(D(camera.GetPitch()), 30.0, 0.01);
    EXPECT_EQ(camera.GetYaw(), Fixed(0)); // the backward axis still points along +z
    // This point lies on the view direction at distance 10; its mirror below the axis is 60
    // degrees off the view, well outside the 22.5-degree half-angle.
    EXPECT_TRUE(camera.GetFrustum().ContainsPoint(V(0, 5, -8.66)));
    EXPECT_FALSE(camera.GetFrustum().ContainsPoint(V(0, -5, -8.66)));
}

TEST(Camera3DTest, OnlyTheFirstCameraOfNoneBecomesCurrent)
{
    // The current camera is a static shared by all tests; the earlier tests' cameras died at the
    // end of their scopes, and destroying the current camera clears it, as shown below.
    ASSERT_EQ(Camera3D::sm_pCurrentCamera, nullptr);
    std::unique_ptr<Camera3D> first(new Camera3D());
    std::unique_ptr<Camera3D> second(new Camera3D());
    // Only a camera created while none is current becomes current, so the second one does not
    // displace the first.
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, first.get());
    second.reset();
    // Destroying a camera that is not current leaves the pointer alone.
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, first.get());
    second.reset(new Camera3D());
    first.reset(); // the other living camera does not take over
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, nullptr);
    // With none current, the next camera created takes the place.
    std::unique_ptr<Camera3D> third(new Camera3D());
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, third.get());
    third.reset();
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, nullptr);
}

class Camera3DDisplayTest : public Scene3dDisplayTest
{
};

// GL hands back the matrix in 16.16 fixed point and column-major order; dividing by 65536 gives
// the double layout that Dm uses elsewhere.
Dm ReadMatrix(GLenum which)
{
    GLfixed m[16];
    glGetFixedv(which, m);
    Dm d;
    for (int i = 0; i < 16; ++i)
        d[i] = m[i] / 65536.0;
    return d;
}

TEST_F(Camera3DDisplayTest, TheProjectionIsTurnedWithTheScreen)
{
    Camera3D camera;
    Dm const p = ToDouble(camera.GetProjectionMatrix());
    // These turn matrices are column-major: the first column (0, 1) sends x to y, which is +90
    // degrees about z.
    Dm const quarter = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // +90 degrees about z
    Dm const half = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Dm const back = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    struct Case {
        uint32_t orientation;
        Dm turn;
    } const cases[] = {{0, Dm{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}, {1, back}, {2, quarter}, {3, half}};
    hv::Screen* screen = hv::ScreenManager::Get();
    for (Case const& c : cases) {
        screen->SetOrientation(c.orientation);
        glMatrixMode(GL_PROJECTION);
        camera.ApplyProjection();
        EXPECT_TRUE(Near(FromDouble(ReadMatrix(GL_PROJECTION_MATRIX)), Multiply(p, c.turn), 4))
            << "orientation " << c.orientation;
    }
    // The screen orientation is global, so it is put back to 0 for the tests that follow.
    screen->SetOrientation(0);
}

TEST_F(Camera3DDisplayTest, TheViewAndTheDebugMarkerLeaveThePlaceAlone)
{
    Camera3D camera;
    camera.SetPosition(V(1, 2, 3));
    camera.RotateWorld(hv::Quaternion(V(0, 1, 0), Fixed(30)));
    glMatrixMode(GL_MODELVIEW);
    // The identity is loaded first so that the stack holds exactly what ApplyView leaves there,
    // compared with a tolerance of 0.
    glLoadIdentity();
    camera.ApplyView();
    Dm const view = ToDouble(camera.GetTransformable().GetViewMatrix());
    EXPECT_TRUE(Near(FromDouble(ReadMatrix(GL_MODELVIEW_MATRIX)), view, 0));
    Matrix4 const before = camera.GetTransformable().GetObjectToWorldMatrix();
    Vector3 const place = camera.GetPosition();
    // Draw only draws a marker for the camera; its position and object-to-world matrix must come
    // out unchanged.
    camera.Draw();
    EXPECT_EQ(camera.GetPosition(), place);
    EXPECT_EQ(camera.GetTransformable().GetObjectToWorldMatrix(), before);
}

TEST_F(Camera3DDisplayTest, TheDebugOverlayDrawsThroughTheCamera)
{
    device::SetCheats(true);
    hv::DebugOverlay::Create();
    hv::DebugOverlay& overlay = *hv::DebugOverlay::sm_pInstance;
    Camera3D camera;
    // A 90-by-90 frustum at distance 10 spans -10 to 10 on both axes, so the 480 by 272 pixel view
    // gives 24 pixels per unit across and 13.6 down, centred at (240, 136).
    camera.SetFrustum(Fixed(90), Fixed(90), Fixed(1), Fixed(100));
    camera.SetPosition(V(0, 0, 10));
    // Ten units ahead, the view is 20 units across: a unit is 24 pixels across and
    // 13.6 down on the tablet.
    overlay.AddPoint3D(false, V(0, 0, 0), &camera, V(0, 1, 0), 4);
    // 5.2 * 24 = 124.8 puts the red line at column 364, and y from -5 to 5 covers rows 136 - 68 to
    // 136 + 68, that is 68 to 204. Row 30 therefore stays black, and so does column 362 beside the
    // line.
    overlay.AddLine3D(false, V(5.2, -5, 0), V(5.2, 5, 0), &camera, V(1, 0, 0), 1);
    ClearPixelView();
    overlay.Draw();
    Frame const f = ReadFrame();
    EXPECT_TRUE(f.RectIs(238, 134, 242, 138, kGreen));
    EXPECT_EQ(f.At(364, 100), kRed); // x = 5.2: 124.8 pixels right of the centre
    EXPECT_EQ(f.At(364, 170), kRed);
    EXPECT_EQ(f.At(364, 30), kBlack);
    EXPECT_EQ(f.At(362, 136), kBlack);
    // The overlay is a singleton, so it is destroyed here to leave none for later tests.
    hv::DebugOverlay::Destroy();
}

} // namespace
