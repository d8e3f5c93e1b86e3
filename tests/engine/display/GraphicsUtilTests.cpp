// The look-at matrix and the perspective projection of the graphics utilities, the
// projection read back from GL.
#include <gtest/gtest.h>

#include "engine/display/GraphicsUtil3D.h"
#include "engine/display/Window.h"
#include "tests/engine/display/DisplayFixture.h"

namespace {

using hv::Fixed;
using hv::Vector3;

class BareWindow : public hv::Window {
public:
    void Draw() override {}
};

TEST(LookAtMatrixTest, RowsAreTheViewAxesAndTheEyeIsNegated)
{
    Fixed m[16];
    hv::CreateLookAtMatrix(m, Vector3(Fixed(1), Fixed(2), Fixed(3)), Vector3(Fixed(1), Fixed(2), Fixed(0)),
                           Vector3(Fixed(0), Fixed(1), Fixed(0)));
    // Looking down -z with y up: side +x, up +y, backward +z.
    double const want[16] = {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i].ToDouble(), want[i], 0.001) << "element " << i;

    // Looking along +x: the side axis (f x up) is +z.
    hv::CreateLookAtMatrix(m, Vector3(Fixed(0), Fixed(0), Fixed(0)), Vector3(Fixed(4), Fixed(0), Fixed(0)),
                           Vector3(Fixed(0), Fixed(1), Fixed(0)));
    EXPECT_NEAR(m[8].ToDouble(), 1, 0.001);  // s.z
    EXPECT_NEAR(m[5].ToDouble(), 1, 0.001);  // u.y
    EXPECT_NEAR(m[2].ToDouble(), -1, 0.001); // -f.x
}

class PerspectiveTest : public DisplayTest {};

TEST_F(PerspectiveTest, FrustumFollowsTheWindowsSizeAndLeavesModelView)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        StartDisplay(model);
        BareWindow window;
        window.SetScreen(hv::ScreenManager::Get());
        window.SetSize(hv::Vector2(Fixed(200), Fixed(100)));
        glMatrixMode(GL_TEXTURE);
        hv::ApplyPerspectiveProjection(&window, Fixed(90), Fixed(1), Fixed(100));
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        GLfixed p[16];
        glGetFixedv(GL_PROJECTION_MATRIX, p);
        // top = near x tan 45 = 1, right = aspect x top = 2: 2n / (r - l) = 0.5, 2n / (t - b) = 1.
        EXPECT_NEAR(Fixed::FromRaw(p[0]).ToDouble(), 0.5, 0.01);
        EXPECT_NEAR(Fixed::FromRaw(p[5]).ToDouble(), 1.0, 0.01);
        EXPECT_NEAR(Fixed::FromRaw(p[11]).ToDouble(), -1.0, 0.01);
        EXPECT_NEAR(Fixed::FromRaw(p[10]).ToDouble(), -101.0 / 99.0, 0.01);
    }
}

} // namespace
