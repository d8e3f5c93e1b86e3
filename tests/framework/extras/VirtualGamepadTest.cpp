// The virtual gamepad: which touches press which buttons, how they reach the
// controllers beside the real buttons, and what it draws.
#include <gtest/gtest.h>

#include <vector>

#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Input.h"
#include "framework/extras/VirtualGamepadOverlay.h"
#include "tests/engine/display/DisplayFixture.h"

namespace {

using hv::Fixed;
using hv::Vector2;
using hvfw::VirtualGamepadOverlay;

// Builds a rectangle from whole-number edges.
hv::Rectangle PadRect(int l, int t, int r, int b)
{
    hv::Rectangle rect;
    rect.left = Fixed(l);
    rect.top = Fixed(t);
    rect.right = Fixed(r);
    rect.bottom = Fixed(b);
    return rect;
}

TEST(VirtualGamepadAreasTest, EdgesHitOverlapsTakeTheEarlierAndCirclesHoldTheirRim)
{
    VirtualGamepadOverlay pad;
    pad.AddRectButtonArea(0x10, PadRect(10, 10, 20, 20));
    pad.AddRectButtonArea(0x20, PadRect(15, 15, 30, 30));
    pad.AddCirculaturButtonArea(0x40, Vector2(Fixed(100), Fixed(100)), Fixed(10));
    struct Case {
        int x, y;
        bool found;
        uint32_t id;
    };
    // Rectangle edges count as inside. (17, 17) lies in both rectangles and goes to the one added
    // first. The circle of radius 10 at (100, 100) holds (110, 100) on its rim, but not (108,
    // 107), whose squared distance 64 + 49 = 113 exceeds 100, nor (100, 89) at distance 11.
    Case const cases[] = {
        {10, 10, true, 0x10}, {20, 20, true, 0x10}, {17, 17, true, 0x10}, {25, 25, true, 0x20},
        {21, 9, false, 0},    {110, 100, true, 0x40}, {108, 107, false, 0}, {100, 89, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Seeded with a value no area uses, to show that a miss leaves the id untouched.
        uint32_t id = 0xABCD;
        EXPECT_EQ(pad.GetButtonForPoint(Vector2(Fixed(c.x), Fixed(c.y)), id), c.found);
        EXPECT_EQ(id, c.found ? c.id : 0xABCDu) << "unchanged when nothing is there";
    }
    pad.InitializeWithDefaultLayout();
    ASSERT_EQ(pad.GetAreas().size(), 8u) << "the layout replaces what was there";
    // The default layout's button ids in area order; index 3 is 0x1, the area the touch tests
    // press.
    uint32_t const order[] = {0x8, 0x2, 0x4, 0x1, 0x10, 0x20, 0x40, 0x80};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(pad.GetAreas()[i]->GetButtonId(), order[i]);
}

TEST(VirtualGamepadAreasTest, DirectionsTurnWithTheScreen)
{
    struct Case {
        uint32_t id;
        uint32_t reported[4];
    };
    // In orientation 0 every id reports as itself. In the other orientations each single direction
    // bit becomes another single bit, while the combination 0x5 and the non-direction 0x10 pass
    // through unchanged in all four.
    Case const cases[] = {
        {0x1, {0x1, 0x4, 0x8, 0x2}}, {0x2, {0x2, 0x8, 0x4, 0x1}}, {0x4, {0x4, 0x2, 0x1, 0x8}},
        {0x8, {0x8, 0x1, 0x2, 0x4}}, {0x5, {0x5, 0x5, 0x5, 0x5}}, {0x10, {0x10, 0x10, 0x10, 0x10}},
    };
    for (Case const& c : cases)
        for (uint32_t o = 0; o < 4; ++o)
            EXPECT_EQ(VirtualGamepadOverlay::TurnWithScreen(c.id, o), c.reported[o]) << c.id << " in " << o;
}

class VirtualGamepadTest : public DisplayTest {
protected:
    // Display first, then host, input and the pad's default layout; TearDown releases input and
    // host before the display.
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        hv::GameHost::Create();
        hv::Input::Create(1);
        m_Pad.InitializeWithDefaultLayout();
    }
    void TearDown() override
    {
        hv::Input::Destroy();
        hv::GameHost::Destroy();
        DisplayTest::TearDown();
    }
    // One frame as the title runs it: the input service, then the windows' input pass.
    void Step()
    {
        // The host and the input service update before the pad handles touches, so the pad's
        // buttons reach the controller one frame later.
        device::AdvanceClock(16);
        hv::GameHost::s_pGameHost->Update();
        hv::Input::s_pInput->Update(16);
        m_Pad.HandleInput();
    }
    // Controller 0 of the input service, where real and virtual buttons meet.
    static hv::Controller& Controller() { return *hv::Input::s_pInput->GetController(0); }
    VirtualGamepadOverlay m_Pad;
};

TEST_F(VirtualGamepadTest, ATouchOnAnAreaReachesTheControllerBesideTheRealButtons)
{
    device::PushButtons(0x10); // A held on the device
    device::PushTouch(120, 70, true); // over the up area
    Step();
    EXPECT_EQ(m_Pad.GetPressedState().m_uButtons, 0x1u);
    // The up area is at index 3 of the default layout.
    EXPECT_TRUE(m_Pad.GetAreas()[3]->IsDown());
    EXPECT_EQ(Controller().m_uHeld & 0x1u, 0u) << "the gamepad's buttons arrive on the next frame";
    Step();
    // On the second frame the up press shows as triggered; on the third it is held beside the real
    // A (0x10 | 0x1 = 0x11).
    EXPECT_EQ(Controller().GetTriggeredButtons(0xFFu), 0x1u) << "the touched up arrives as a press";
    Step();
    EXPECT_EQ(Controller().GetHeldButtons(0xFFu), 0x11u) << "both held: the real A and the touched up";
    device::PushTouch(120, 70, false);
    // After the first step the pad presses nothing; by the second the controller holds only the
    // real A again.
    Step();
    Step();
    EXPECT_EQ(m_Pad.GetPressedState().m_uButtons, 0u) << "a released touch presses nothing";
    EXPECT_FALSE(m_Pad.GetAreas()[3]->IsDown());
    EXPECT_EQ(Controller().GetHeldButtons(0xFFu), 0x10u);
}

TEST_F(VirtualGamepadTest, ATurnedScreenReportsTheTurnedDirection)
{
    struct Case {
        uint32_t orientation;
        uint32_t reported;
    };
    // The reported ids match TurnWithScreen for 0x1 in orientations 0, 1 and 3.
    Case const cases[] = {{0, 0x1}, {1, 0x4}, {3, 0x2}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.orientation);
        hv::ScreenManager::Get()->SetOrientation(c.orientation);
        hv::Screen::MultiTouchState touch;
        touch.m_vHold = Vector2(Fixed(120), Fixed(70));
        touch.m_bDown = 1;
        // The touch is written straight into the screen manager, so HandleInput alone is enough
        // and no frame is stepped. The input service's virtual buttons take the turned value at
        // once.
        hv::ScreenManager::Get()->m_TouchStates.assign(1, touch);
        m_Pad.HandleInput();
        EXPECT_EQ(m_Pad.GetPressedState().m_uButtons, c.reported);
        EXPECT_EQ(hv::Input::s_pInput->GetVirtualButtons(), c.reported);
    }
    // Restores orientation 0 for later tests.
    hv::ScreenManager::Get()->SetOrientation(0);
}

TEST_F(VirtualGamepadTest, AreasDrawWhiteUpAndRedDownAtHalfAlpha)
{
    m_Pad.SetScreen(hv::ScreenManager::Get());
    m_Pad.SetPosition(Vector2());
    device::PushTouch(320, 120, true); // over B
    Step();
    // Black background with standard alpha blending. At half alpha over black each lit channel is
    // halved, so white gives about 128 in red and green, and red gives about 128 red and 0 green.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_Pad.Draw();
    Frame const f = ReadFrame();
    Rgba const up = f.At(70, 120);   // the left area, up
    Rgba const down = f.At(320, 120); // B, pressed
    EXPECT_NEAR(up.r, 128, 2);
    EXPECT_NEAR(up.g, 128, 2);
    EXPECT_NEAR(down.r, 128, 2);
    EXPECT_EQ(down.g, 0);
    Rgba const outside = f.At(200, 170);
    EXPECT_EQ(outside.r, 0) << "nothing between the areas";
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending is left as it was";
}

} // namespace
