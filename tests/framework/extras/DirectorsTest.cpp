// Camera directors: a free camera turned by drags and moved by the pad, and a chase
// camera that follows a target's heading the short way round.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/GraphicsUtil3D.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/Quaternion.h"
#include "engine/scene3d/Transformable.h"
#include "framework/extras/Directors.h"

namespace {

using hv::Fixed;
using hv::Vector2;
using hv::Vector3;

// y is the up axis for yaw turns.
Vector3 const kUpAxis(Fixed(0), Fixed(1), Fixed(0));

// One touch slot, a camera, a screen and a pad are all wired into the director, with no buttons
// held.
class FlyThroughTest : public ::testing::Test {
protected:
    FlyThroughTest()
    {
        m_Screen.m_TouchStates.resize(1);
        m_Director.SetCamera(&m_Camera);
        m_Director.m_pScreen = &m_Screen;
        m_Director.m_pController = &m_Pad;
        m_Pad.m_uHeld = 0;
    }
    // Sets the single touch as down, pressed or held, then runs one HandleInput.
    void Touch(int x, int y, bool pressed)
    {
        hv::Screen::MultiTouchState& t = m_Screen.m_TouchStates.front();
        t.m_vCurrent = Vector2(Fixed(x), Fixed(y));
        t.m_bDown = 1;
        t.m_bPressed = pressed ? 1 : 0;
        m_Director.HandleInput();
    }
    hv::Camera3D m_Camera;
    hv::Screen m_Screen;
    hv::Controller m_Pad;
    hvfw::FlyThroughDirector m_Director;
};

// With factor 2, the drag from (40, 50) to (45, 47) gives a yaw of 5 x 2 = 10 and a pitch of -3 x
// 2 = -6. A repeat at the same point adds nothing, so each drag is measured from the last
// position.
TEST_F(FlyThroughTest, APressRecordsAndTheDragTurnsByTheDistanceTimesTheFactor)
{
    m_Director.m_rRotationFactor = Fixed(2);
    Vector3 const forward = m_Camera.GetTransformable().GetAxis(2);
    Touch(40, 50, true);
    EXPECT_EQ(m_Director.m_rYaw, Fixed(0));
    EXPECT_EQ(m_Camera.GetTransformable().GetAxis(2), forward) << "a press turns nothing";
    Touch(45, 47, false);
    EXPECT_EQ(m_Director.m_rYaw, Fixed(10));
    EXPECT_EQ(m_Director.m_rPitch, Fixed(-6));
    EXPECT_NE(m_Camera.GetTransformable().GetAxis(2), forward);
    Touch(45, 47, false);
    EXPECT_EQ(m_Director.m_rYaw, Fixed(10)) << "a still stylus turns nothing";
}

// With the default factor, dragging down 120 clamps pitch at 90, and the jump to -200 clamps it at
// -90. Across, x moves 0 to 400 and yaw reaches 400, unwrapped.
TEST_F(FlyThroughTest, PitchStopsAtTheVerticalAndYawRunsOn)
{
    Touch(0, 0, true);
    for (int y : {60, 120})
        Touch(0, y, false);
    EXPECT_EQ(m_Director.m_rPitch, Fixed(90));
    Touch(0, -200, false);
    EXPECT_EQ(m_Director.m_rPitch, Fixed(-90));
    Touch(200, -200, false);
    Touch(400, -200, false);
    EXPECT_EQ(m_Director.m_rYaw, Fixed(400));
}

// In free mode, the drag turns the camera while m_rYaw stays at 0.
TEST_F(FlyThroughTest, FreeRotationTurnsTheCameraNotTheAngles)
{
    m_Director.m_bFreeRotation = true;
    Vector3 const forward = m_Camera.GetTransformable().GetAxis(2);
    Touch(0, 0, true);
    Touch(30, 0, false);
    EXPECT_EQ(m_Director.m_rYaw, Fixed(0));
    EXPECT_NE(m_Camera.GetTransformable().GetAxis(2), forward);
}

TEST_F(FlyThroughTest, HeldButtonsMoveOneStepEachAlongTheCameraOrTheWorld)
{
    // Turned a quarter about the up axis, the camera's own x is not the world's.
    m_Camera.RotateLocal(hv::Quaternion(kUpAxis, Fixed(90)));
    m_Director.m_rTranslationStep = Fixed(2);
    struct Case {
        char const* name;
        uint32_t held;
        bool moves;
        bool world;
    };
    // Opposing buttons cancel. The left shoulder switches moves from camera axes to world axes.
    Case const cases[] = {
        {"up and down cancel", hv::Controller::kUp | hv::Controller::kDown, false, false},
        {"right, own axes", hv::Controller::kRight, true, false},
        {"right under the left shoulder", hv::Controller::kRight | hv::Controller::kLeftShoulder, true, true},
        {"A and B cancel", hv::Controller::kFaceA | hv::Controller::kFaceB, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the origin with no touch down, so only translation acts.
        m_Camera.SetPosition(Vector3());
        m_Pad.m_uHeld = c.held;
        m_Screen.m_TouchStates.front().m_bDown = 0;
        m_Director.HandleInput();
        Vector3 const p = m_Camera.GetPosition();
        if (!c.moves) {
            EXPECT_EQ(p, Vector3());
        } else if (c.world) {
            EXPECT_EQ(p, Vector3(Fixed(2), Fixed(0), Fixed(0)));
        } else {
            EXPECT_NEAR(p.x.ToDouble(), 0.0, 0.01);
            // Only the magnitude is checked, since the sign depends on the turn's handedness.
            EXPECT_NEAR(std::abs(p.z.ToDouble()), 2.0, 0.01) << "along the camera's turned x";
        }
    }
}

// A director with no camera, screen or pad, and then one stripped of screen and pad, must leave
// the camera where it was.
TEST_F(FlyThroughTest, NothingHappensWithoutWhatEachStepNeeds)
{
    hvfw::FlyThroughDirector bare;
    bare.HandleInput();
    bare.HandleRotationInput();
    bare.HandleTranslationInput();
    m_Director.m_pScreen = nullptr;
    m_Director.m_pController = nullptr;
    m_Director.HandleInput();
    EXPECT_EQ(m_Camera.GetPosition(), Vector3());
}

class TargetChaseTest : public ::testing::Test {
protected:
    TargetChaseTest()
    {
        m_Director.SetCamera(&m_Camera);
        m_Director.m_pTarget = &m_Target;
    }
    // Turns the target about the up axis and answers the heading the director reads
    // (a positive turn lowers the heading).
    Fixed Face(double degrees)
    {
        m_Target.ClearRotation();
        // Degrees are converted to 16.16 raw.
        m_Target.RotateLocal(hv::Quaternion(kUpAxis, Fixed::FromRaw(static_cast<int32_t>(degrees * 65536))));
        m_Target.UpdateTransformations();
        return hv::GetVectorYaw(m_Target.GetAxis(2));
    }
    hv::Camera3D m_Camera;
    hv::Transformable m_Target;
    hvfw::TargetDirector m_Director;
};

// Facing 170 reads as heading 190. From a yaw of 0, the short way to 190 is treated as downward
// from 360: d is about -170. At 100 ms, the step is d x 4 x 0.1, about -68, so the yaw is about
// 292. A long frame would pass the heading, so the yaw stops on it instead.
TEST_F(TargetChaseTest, TheYawFollowsTheShortWayAndNeverOvershoots)
{
    Fixed const heading = Face(170);
    ASSERT_NEAR(heading.ToDouble(), 190.0, 0.5);
    Fixed const d = heading - Fixed(360);
    m_Director.Update(0);
    EXPECT_EQ(m_Director.m_rCurrentYaw, Fixed(0));
    m_Director.Update(100);
    Fixed const step = d * Fixed(4) * (Fixed(100) / Fixed(1000));
    EXPECT_EQ(m_Director.m_rCurrentYaw, Fixed(360) + step) << "down through 360, not up through 90";
    m_Director.Update(10000);
    EXPECT_EQ(m_Director.m_rCurrentYaw, heading) << "a long frame lands on the heading";
}

// 360 itself is kept. Only a value above 360 has 360 taken off, so 360 + raw becomes raw.
TEST_F(TargetChaseTest, TheYawWrapsOnlyBeyondAFullTurn)
{
    Fixed const heading = Face(0);
    ASSERT_EQ(heading, Fixed(0));
    m_Director.m_rCurrentYaw = Fixed(360);
    m_Director.Update(0);
    EXPECT_EQ(m_Director.m_rCurrentYaw, Fixed(360));
    m_Director.m_rCurrentYaw = Fixed(360) + Fixed::FromRaw(1);
    m_Director.Update(0);
    EXPECT_EQ(m_Director.m_rCurrentYaw, Fixed::FromRaw(1));
}

// Facing 0 with pitch 0, the offset is added directly to the target position: (5, 0, -7) + (0, 2,
// 10) = (5, 2, 3).
TEST_F(TargetChaseTest, TheCameraSitsAtTheTargetMovedByTheOffset)
{
    m_Target.SetPosition(Vector3(Fixed(5), Fixed(0), Fixed(-7)));
    m_Target.UpdateTransformations();
    Face(0);
    m_Director.m_rPitch = Fixed(0);
    m_Director.m_vOffset = Vector3(Fixed(0), Fixed(2), Fixed(10));
    m_Director.Update(16);
    EXPECT_NEAR(m_Camera.GetPosition().x.ToDouble(), 5.0, 0.01);
    EXPECT_NEAR(m_Camera.GetPosition().y.ToDouble(), 2.0, 0.01);
    EXPECT_NEAR(m_Camera.GetPosition().z.ToDouble(), 3.0, 0.01);
    // A director with no camera or target is run, and it must simply return.
    hvfw::TargetDirector idle;
    idle.Update(16);
    idle.HandleInput();
}

// An offset straight up leaves no horizontal direction, so (0, 0, -1) is the fallback.
TEST_F(TargetChaseTest, CameraDirectionIsHorizontalAndFallsBackStraightAboveTheTarget)
{
    Face(0);
    Vector3 direction, offset;
    m_Director.m_vOffset = Vector3(Fixed(0), Fixed(3), Fixed(0));
    m_Director.GetCameraDir(direction, offset);
    EXPECT_EQ(direction, Vector3(Fixed(0), Fixed(0), Fixed(-1))) << "straight above";
    m_Target.SetPosition(Vector3(Fixed(10), Fixed(4), Fixed(0)));
    m_Target.UpdateTransformations();
    // Once the target is away from the origin, the direction is flattened to y 0. The offset still
    // carries the 3 of height.
    m_Director.GetCameraDir(direction, offset);
    EXPECT_NEAR(direction.x.ToDouble(), 1.0, 0.01);
    EXPECT_EQ(direction.y, Fixed(0));
    EXPECT_NEAR(offset.y.ToDouble(), 3.0, 0.01);
    // With no target, the offset comes back as set.
    hvfw::TargetDirector loose;
    loose.m_vOffset = Vector3(Fixed(0), Fixed(0), Fixed(-4));
    loose.GetCameraDir(direction, offset);
    EXPECT_EQ(offset, loose.m_vOffset);
    EXPECT_NEAR(direction.z.ToDouble(), -1.0, 0.01);
}

} // namespace
