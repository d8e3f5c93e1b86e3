// Coordinate conversions of hv::Screen: whole pixels, device <-> virtual pixels,
// orientations, and the orientation event.
#include <gtest/gtest.h>

#include "engine/display/Screen.h"
#include "tests/support/FixedPointHelpers.h"

namespace {

using hv::Fixed;
using hv::Rectangle;
using hv::Screen;
using hv::Vector2;

using fixedtest::Raw;

Screen Tablet()
{
    return Screen(0, 480, 272, 480, 272);
}

Screen Handheld()
{
    Screen s(0, 320, 240, 320, 240);
    s.m_rVirtualPixels = Rectangle(80, 16, 400, 256);
    return s;
}

TEST(WholePixel, Table)
{
    struct Case {
        double in;
        int out;
    } const cases[] = {
        {0.0, 0},    {0.25, 0},   {0.5, 0},    {2.75, 2},   {1.0, 1},    {-0.25, -2},
        {-0.75, -1}, {-1.5, -3},  {-2.5, -4},  {-2.75, -3}, {-1.0, -1},  {-0.5, -2},
        {-2.0, -2},  {-1.25, -3}, {-1.75, -2}, {399.999, 399},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(Screen::ToWholePixel(Fixed(c.in)), Fixed(c.out)) << c.in;
    }
    // The smallest negative step has the 0.5 bit set.
    EXPECT_EQ(Screen::ToWholePixel(Raw(-1)), Fixed(-2));
    EXPECT_EQ(Screen::ToWholePixel(Raw(-0x8000)), Fixed(-2));
    EXPECT_EQ(Screen::ToWholePixel(Raw(-0x7FFF)), Fixed(-2)); // -0.49998
    EXPECT_EQ(Screen::ToWholePixel(Raw(-0x8001)), Fixed(-1)); // -0.50002
}

TEST(Screen, DefaultAndSizedConstruction)
{
    Screen d;
    EXPECT_EQ(d.m_uId, 0xFFFFFFFFu);
    EXPECT_EQ(d.m_uWidth, 0);
    EXPECT_EQ(d.m_rVirtualPixels, Rectangle(0, 0, 0, 0));
    EXPECT_EQ(d.m_uOrientation, 0u);
    EXPECT_EQ(d.m_uAllowedOrientations, 15u);
    EXPECT_GE(d.m_TouchStates.capacity(), 5u);

    Screen s(0, 320, 240, 320, 240);
    EXPECT_EQ(s.m_uId, 0u);
    EXPECT_EQ(s.m_uHeight, 240);
    EXPECT_EQ(s.m_rVirtualPixels, Rectangle(0, 0, 320, 240));
    EXPECT_EQ(s.m_bAutoOrientation, 0);
}

// Every device pixel of both models, upright, lands on its own virtual pixel.
TEST(Screen, EveryDevicePixelMapsToItsVirtualPixel)
{
    struct Model {
        Screen screen;
        int dx;
        int dy;
    } const models[] = {{Tablet(), 0, 0}, {Handheld(), 80, 16}};
    for (Model const& m : models) {
        int wrong = 0;
        for (int py = 0; py < m.screen.m_uHeight; ++py) {
            for (int px = 0; px < m.screen.m_uWidth; ++px) {
                Vector2 v = m.screen.GetVirtualPixelFromDevicePixel(Fixed(px), Fixed(py));
                if (v != Vector2(Fixed(px + m.dx), Fixed(py + m.dy)) && ++wrong < 5) {
                    ADD_FAILURE() << m.screen.m_uWidth << " model, pixel " << px << "," << py << " gave "
                                  << v.x.ToDouble() << "," << v.y.ToDouble();
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Screen, DevicePixelFromVirtualPixel)
{
    struct Case {
        bool handheld;
        Fixed vx, vy;
        int px, py;
    } const cases[] = {
        {true, 80, 16, 0, 0},          {true, 240, 136, 160, 120},     {true, 81, 17, 0, 0},
        {true, 399, 255, 318, 238},    {true, Fixed(79.75), 16, -2, 0}, {true, Fixed(79.25), 16, -1, 0},
        {false, 1, 1, 0, 0},           {false, 240, 136, 240, 136},    {false, 0, 0, 0, 0},
    };
    for (Case const& c : cases) {
        Screen s = c.handheld ? Handheld() : Tablet();
        s.m_uOrientation = 1; // the orientation is not applied
        Vector2 d = s.GetDevicePixelFromVirtualPixel(c.vx, c.vy);
        EXPECT_EQ(d, Vector2(c.px, c.py)) << c.vx.ToDouble() << "," << c.vy.ToDouble() << " gave "
                                         << d.x.ToDouble() << "," << d.y.ToDouble();
    }
}

TEST(Screen, VirtualPixelMappingPerOrientation)
{
    Rectangle const tabletTurned(0, 0, Raw(17825760), Raw(31457072)); // 271.9995..., 479.9968...
    Rectangle const handheldTurned(60, Raw(1398096), 300, Raw(22369536)); // 21.33325..., 341.33203125
    struct Case {
        bool handheld;
        uint32_t orientation;
        Rectangle expected;
    } const cases[] = {
        {false, 0, Rectangle(0, 0, 480, 272)}, {false, 1, tabletTurned},
        {false, 2, tabletTurned},              {false, 3, Rectangle(0, 0, 480, 272)},
        {true, 0, Rectangle(80, 16, 400, 256)}, {true, 1, handheldTurned},
        {true, 2, handheldTurned},             {true, 3, Rectangle(80, 16, 400, 256)},
        {true, 7, Rectangle(80, 16, 400, 256)},
    };
    for (Case const& c : cases) {
        Screen s = c.handheld ? Handheld() : Tablet();
        s.m_uOrientation = c.orientation;
        Rectangle r;
        s.GetVirtualPixelMapping(r);
        EXPECT_EQ(r, c.expected) << "orientation " << c.orientation << " handheld " << c.handheld;
        EXPECT_EQ(s.GetVirtualPixelLeft(), c.expected.left);
        EXPECT_EQ(s.GetVirtualPixelTop(), c.expected.top);
        // The stored rectangle never changes.
        EXPECT_EQ(s.m_rVirtualPixels, c.handheld ? Rectangle(80, 16, 400, 256) : Rectangle(0, 0, 480, 272));
    }
}

TEST(Screen, NormalisedPointsInEveryOrientation)
{
    struct Case {
        bool handheld;
        uint32_t orientation;
        Fixed nx, ny;
        int vx, vy;
    } const cases[] = {
        // Upright: centre, top-left and bottom-right corners of the mapping.
        {true, 0, 0, 0, 240, 136},   {true, 0, -1, 1, 80, 16},   {true, 0, 1, -1, 400, 256},
        {false, 0, 0, 0, 240, 136},  {false, 0, -1, 1, 0, 0},    {false, 0, 1, -1, 480, 272},
        // Device right edge, middle height, seen through each turn.
        {true, 0, 1, 0, 400, 136},   {true, 1, 1, 0, 180, 21},   {true, 2, 1, 0, 180, 341},
        {true, 3, 1, 0, 80, 136},
        // The device's bottom-left corner is the canvas's top-left when turned by +90.
        {false, 2, -1, -1, 0, 0},    {false, 1, 1, 1, 0, 0},     {false, 3, 1, -1, 0, 0},
    };
    for (Case const& c : cases) {
        Screen s = c.handheld ? Handheld() : Tablet();
        s.m_uOrientation = c.orientation;
        Vector2 v = s.GetVirtualPixelFromDeviceNormalizedPixel(c.nx, c.ny);
        EXPECT_EQ(v, Vector2(c.vx, c.vy)) << "orientation " << c.orientation << " n " << c.nx.ToDouble() << ","
                                          << c.ny.ToDouble() << " gave " << v.x.ToDouble() << ","
                                          << v.y.ToDouble();
        EXPECT_EQ(v.x, v.x.Floor());
        EXPECT_EQ(v.y, v.y.Floor());
    }
}

TEST(Screen, OrientationEvents)
{
    struct Case {
        uint32_t id;
        uint32_t orientation;
        uint32_t allowed;
        uint32_t expected; // starting from 0
    } const cases[] = {
        {1, 2, 15, 2}, {1, 3, 15, 3}, {1, 4, 15, 0}, {1, 0xFFFFFFFFu, 15, 0},
        {1, 2, 0x0B, 0}, {1, 1, 0x02, 1}, {0, 2, 15, 0}, {2, 1, 15, 0},
    };
    for (Case const& c : cases) {
        Screen s = Tablet();
        s.m_uAllowedOrientations = c.allowed;
        hv::OrientationEventData e;
        e.m_uEventId = c.id;
        e.m_uValue = 0;
        e.m_uOrientation = c.orientation;
        s.OnEventOccurred(nullptr, &e);
        EXPECT_EQ(s.m_uOrientation, c.expected) << c.id << " " << c.orientation << " " << c.allowed;
    }
    Screen s = Tablet();
    s.OnEventOccurred(nullptr, nullptr);
    EXPECT_EQ(s.m_uOrientation, 0u);
}

TEST(Screen, TouchStatesAndDoubleTap)
{
    Screen s = Tablet();
    EXPECT_FALSE(s.WasTouchDoubleTap());
    Screen::MultiTouchState t;
    t.m_iTapCount = 2;
    s.m_TouchStates.push_back(t);
    EXPECT_TRUE(s.WasTouchDoubleTap());
    s.m_TouchStates.front().m_iTapCount = 1;
    EXPECT_FALSE(s.WasTouchDoubleTap());
    s.ResetTouchState();
    EXPECT_TRUE(s.m_TouchStates.empty());
}

} // namespace
