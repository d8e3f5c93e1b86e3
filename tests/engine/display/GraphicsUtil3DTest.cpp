// Pitch and yaw of directions, in degrees.
#include <gtest/gtest.h>

#include "engine/display/GraphicsUtil3D.h"

namespace {

using hv::Fixed;
using hv::Vector3;

TEST(GraphicsUtil3DTest, PitchAndYawOfDirections)
{
    struct Case {
        double x, y, z;
        double pitch, yaw;
    } const cases[] = {
        {0, 0, 1, 0, 0},      // along +z: both exactly 0
        {1, 0, 0, 0, 90},
        {-1, 0, 0, 0, 270},   // negative angles come back positive
        {0, 0, -1, 0, 180},
        {0, 1, 0, 90, 0},     // straight up keeps z on the tie
        {0, -1, 0, -90, 0},
        {0, 1, 1, 45, 0},
        {3, -3, 1, -45, 71.57}, // pitch against the larger horizontal component alone
    };
    for (Case const& c : cases) {
        Vector3 const v(Fixed(c.x), Fixed(c.y), Fixed(c.z));
        EXPECT_NEAR(hv::GetVectorPitch(v).ToDouble(), c.pitch, 0.05) << c.x << "," << c.y << "," << c.z;
        EXPECT_NEAR(hv::GetVectorYaw(v).ToDouble(), c.yaw, 0.05) << c.x << "," << c.y << "," << c.z;
    }
    EXPECT_EQ(hv::GetVectorYaw(Vector3(Fixed(0), Fixed(5), Fixed(2))), Fixed(0));
}

} // namespace
