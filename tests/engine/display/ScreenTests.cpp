// Coordinate conversions of hv::Screen: whole pixels, device <-> virtual pixels,
// orientations, and the orientation event.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameHost.h"
#include "engine/display/OrientationSensor.h"
#include "engine/display/Screen.h"
#include "tests/support/FixedPointHelpers.h"

namespace {

using hv::Fixed;
using hv::Rectangle;
using hv::Screen;
using hv::Vector2;

using fixedtest::Raw;

// Device and virtual sizes match and the virtual rectangle starts at the origin, so in the upright
// orientation each device pixel is the same virtual pixel.
Screen Tablet()
{
    return Screen(0, 480, 272, 480, 272);
}

// A 320 by 240 device whose virtual rectangle is moved to (80, 16) but keeps the same 320 by 240
// size, so upright device pixel (px, py) should be virtual pixel (px + 80, py + 16).
Screen Handheld()
{
    Screen s(0, 320, 240, 320, 240);
    s.m_rVirtualPixels = Rectangle(80, 16, 400, 256);
    return s;
}

// Non-negative values are floored. Negative values are floored and then taken one lower when the
// 0.5 bit of the raw fraction is set. For example, -1.25 floors to -2 and its fraction .75 has
// that bit, giving -3. -1.75 floors to -2 with fraction .25 and stays -2.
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
    // Raw -0x8000 is exactly -0.5: it floors to -1, carries the 0.5 bit and so drops to -2.
    EXPECT_EQ(Screen::ToWholePixel(Raw(-0x8000)), Fixed(-2));
    // Around -0.5 the bit flips: -0x7FFF still carries it and drops to -2, while -0x8001 clears it
    // and stays at its floor, -1.
    EXPECT_EQ(Screen::ToWholePixel(Raw(-0x7FFF)), Fixed(-2)); // -0.49998
    EXPECT_EQ(Screen::ToWholePixel(Raw(-0x8001)), Fixed(-1)); // -0.50002
}

// A default screen has the id 0xFFFFFFFF and an empty virtual rectangle. Its mask 15 sets the bits
// of all four orientations, 0 to 3, as the event test reads it. The touch list already has room
// for five entries.
TEST(Screen, DefaultAndSizedConstruction)
{
    Screen d;
    EXPECT_EQ(d.m_uId, 0xFFFFFFFFu);
    EXPECT_EQ(d.m_uWidth, 0);
    EXPECT_EQ(d.m_rVirtualPixels, Rectangle(0, 0, 0, 0));
    EXPECT_EQ(d.m_uOrientation, 0u);
    EXPECT_EQ(d.m_uAllowedOrientations, 15u);
    EXPECT_GE(d.m_TouchStates.capacity(), 5u);

    // With these arguments the id is 0, the virtual rectangle starts as the whole 320 by 240
    // device, and auto-orientation starts off.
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
        // wrong counts every mismatch, but only the first four produce a failure message, so a
        // broken mapping cannot flood the output with 130560 lines.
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
    // The handheld cases subtract the (80, 16) offset. 79.75 and 79.25 lie 0.25 and 0.75 left of
    // the mapping's edge and land at -2 and -1, as -0.25 and -0.75 do in the WholePixel table.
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
    // Orientations 1 and 2 swap width and height. The tablet becomes about 272 wide and 480 high.
    // The handheld mapping becomes 240 wide (60 to 300) and 320 high (about 21.33 to 341.33).
    // Orientations 0 and 3 and the out-of-range 7 report the stored rectangle.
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
        // GetVirtualPixelMapping derives r from the current orientation, and the left and top
        // getters must agree with it.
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
    // Normalised coordinates run from -1 to 1 with y pointing up, so (-1, 1) is the top-left
    // corner. For the handheld, the device's right edge at mid height maps to the turned mapping's
    // top (y 21) for orientation 1 and its bottom (y 341) for 2. For orientation 3 it maps to the
    // left edge, x 80, because 3 keeps the upright rectangle yet mirrors points.
    for (Case const& c : cases) {
        Screen s = c.handheld ? Handheld() : Tablet();
        s.m_uOrientation = c.orientation;
        Vector2 v = s.GetVirtualPixelFromDeviceNormalizedPixel(c.nx, c.ny);
        EXPECT_EQ(v, Vector2(c.vx, c.vy)) << "orientation " << c.orientation << " n " << c.nx.ToDouble() << ","
                                          << c.ny.ToDouble() << " gave " << v.x.ToDouble() << ","
                                          << v.y.ToDouble();
        // The result must be whole pixels, not merely close to the expected ones.
        EXPECT_EQ(v.x, v.x.Floor());
        EXPECT_EQ(v.y, v.y.Floor());
    }
}

// The allowed mask holds one bit per orientation: 0x0B lacks the bit for 2 (value 4), while 0x02
// has the bit for 1. Of the ids tried, only 1 changes the orientation. Orientations 4 and
// 0xFFFFFFFF are out of range. Every ignored case leaves the tablet at 0.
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
    // A null event pointer is ignored as well.
    Screen s = Tablet();
    s.OnEventOccurred(nullptr, nullptr);
    EXPECT_EQ(s.m_uOrientation, 0u);
}

TEST(Screen, TouchStatesAndDoubleTap)
{
    // WasTouchDoubleTap reads the tap count of the front entry: 2 reports a double tap, 1 does
    // not, and an empty list reports none.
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

// A touch record at a device pixel of a screen, as the input service makes it.
hv::TouchStateData Record(Screen const& s, int px, int py, bool pressed, uint16_t taps = 1)
{
    hv::TouchStateData r;
    Fixed const w2(s.m_uWidth / 2);
    Fixed const h2(s.m_uHeight / 2);
    // Raw 0x8000 is one half; adding it moves the point from the pixel's corner to its centre.
    Fixed const half = Raw(0x8000);
    // x = (px + 0.5 - w/2) / (w/2) and y = (h/2 - py - 0.5) / (h/2), so y grows upward. On the
    // tablet, pixel (10, 20) gives x = (10.5 - 240) / 240 = -0.95625 and y = (136 - 20.5) / 136,
    // about 0.849.
    r.m_fX = (Fixed(px) + half - w2) / w2;
    r.m_fY = (h2 - Fixed(py) - half) / h2;
    r.m_bPressed = pressed ? 1 : 0;
    r.m_uTapCount = taps;
    r.m_fPressure = pressed ? Fixed(1) : Fixed(0);
    return r;
}

TEST(ScreenTouch, PressHoldReleaseAndTheFreshEntryAfter)
{
    // Each step: the record, then the flags and the four positions of the one entry.
    struct Step {
        int px, py;
        bool pressed;
        uint8_t down, justPressed, released;
        Vector2 press, hold, release, current;
    };
    // A press sets down and just-pressed and puts press, hold and current at the point. Holding
    // moves hold and current but keeps press. An up record after a press sets released, stores
    // release and current, and keeps press and hold.
    struct Model {
        Screen screen;
        std::vector<Step> steps;
    } const models[] = {
        {Tablet(),
         {
             {10, 20, true, 1, 1, 0, Vector2(10, 20), Vector2(10, 20), Vector2(), Vector2(10, 20)},
             {30, 40, true, 1, 0, 0, Vector2(10, 20), Vector2(30, 40), Vector2(), Vector2(30, 40)},
             {50, 60, false, 0, 0, 1, Vector2(10, 20), Vector2(30, 40), Vector2(50, 60), Vector2(50, 60)},
             // The released entry goes; an up record makes a fresh entry at (0, 0).
             {70, 80, false, 0, 0, 0, Vector2(), Vector2(), Vector2(), Vector2()},
             {70, 80, false, 0, 0, 0, Vector2(), Vector2(), Vector2(), Vector2()},
             {5, 6, true, 1, 1, 0, Vector2(5, 6), Vector2(5, 6), Vector2(), Vector2(5, 6)},
         }},
        {Handheld(),
         {
             {0, 0, true, 1, 1, 0, Vector2(80, 16), Vector2(80, 16), Vector2(), Vector2(80, 16)},
             {319, 239, true, 1, 0, 0, Vector2(80, 16), Vector2(399, 255), Vector2(), Vector2(399, 255)},
             {160, 120, false, 0, 0, 1, Vector2(80, 16), Vector2(399, 255), Vector2(240, 136), Vector2(240, 136)},
             // Straight from release to a new press: the new entry starts pressed.
             {1, 2, true, 1, 1, 0, Vector2(81, 18), Vector2(81, 18), Vector2(), Vector2(81, 18)},
         }},
    };
    // The host must exist because touch updates stamp entries with its current time, which the
    // next test compares. Destroy leaves no host for later tests.
    hv::GameHost::Create();
    for (Model const& m : models) {
        // Each model works on its own copy of the screen, so every step sees only the entries its
        // own records made.
        Screen s = m.screen;
        for (size_t i = 0; i < m.steps.size(); ++i) {
            Step const& st = m.steps[i];
            SCOPED_TRACE(::testing::Message() << s.m_uWidth << " model, step " << i);
            // After every record exactly one entry must remain, because a released entry is
            // dropped on the next update before the new record is applied.
            s.UpdateTouchState(Record(s, st.px, st.py, st.pressed));
            ASSERT_EQ(s.m_TouchStates.size(), 1u);
            Screen::MultiTouchState const& t = s.m_TouchStates.front();
            EXPECT_EQ(t.m_bDown, st.down);
            EXPECT_EQ(t.m_bPressed, st.justPressed);
            EXPECT_EQ(t.m_bReleased, st.released);
            // IsTouchReleased must agree with the raw released flag.
            EXPECT_EQ(t.IsTouchReleased(), st.released != 0);
            EXPECT_EQ(t.m_vPress, st.press);
            EXPECT_EQ(t.m_vHold, st.hold);
            EXPECT_EQ(t.m_vRelease, st.release);
            EXPECT_EQ(t.m_vCurrent, st.current);
        }
    }
    hv::GameHost::Destroy();
}

TEST(ScreenTouch, TimeTapsPressureAndOtherIds)
{
    hv::GameHost::Create();
    Screen s = Tablet();
    // An up record on an empty list still makes an entry, which the front() call relies on.
    hv::TouchStateData up = Record(s, 1, 1, false);
    s.UpdateTouchState(up);
    EXPECT_EQ(s.m_TouchStates.front().m_uTime, 0u) << "an up record that is no release moves nothing";

    hv::TouchStateData press = Record(s, 1, 1, true);
    press.m_fPressure = Fixed(0.5);
    s.UpdateTouchState(press);
    // The press stamps the host's current time and copies the record's pressure.
    EXPECT_EQ(s.m_TouchStates.front().m_uTime, hv::GameHost::s_pGameHost->currentTime);
    EXPECT_EQ(s.m_TouchStates.front().m_fPressure, Fixed(0.5));

    // A release whose record carries two taps makes the front entry a double tap.
    hv::TouchStateData release = Record(s, 1, 1, false, 2);
    s.UpdateTouchState(release);
    EXPECT_TRUE(s.WasTouchDoubleTap());

    // A record of another touch gets an entry of its own, behind the first.
    hv::TouchStateData other = Record(s, 9, 9, true);
    other.m_uTouchId = 7;
    s.UpdateTouchState(other);
    ASSERT_EQ(s.m_TouchStates.size(), 1u) << "the released entry went first";
    EXPECT_EQ(s.m_TouchStates.front().m_uId, 7u);
    // press keeps the record's default touch id, 0, which differs from the front entry's 7, so it
    // gets a second entry at the back.
    s.UpdateTouchState(press);
    ASSERT_EQ(s.m_TouchStates.size(), 2u);
    EXPECT_EQ(s.m_TouchStates.back().m_uId, 0u);
    hv::GameHost::Destroy();
}

// Records what a screen asks of the accelerometer.
class FakeSensor : public hv::OrientationSensor {
public:
    Fixed GetUpdateInterval() const override { return interval; }
    void SetUpdateInterval(Fixed seconds) override
    {
        // sets keeps every interval the screen asked for, in order, while interval answers the
        // next GetUpdateInterval.
        interval = seconds;
        sets.push_back(seconds);
    }
    void AddOrientationListener(hv::EventListener<hv::Accelerometer>* p) override { listeners.push_back(p); }
    void RemoveOrientationListener(hv::EventListener<hv::Accelerometer>* p) override
    {
        // Only the first matching pointer is erased, so a listener registered twice would stay
        // once in the list.
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (*it == p) {
                listeners.erase(it);
                return;
            }
        }
    }
    // Attaching screens does nothing here; these tests look only at intervals and listeners.
    void AttachScreen(Screen*) override {}
    void DetachScreen(Screen*) override {}

    Fixed interval;
    std::vector<Fixed> sets;
    std::vector<hv::EventListener<hv::Accelerometer>*> listeners;
};

class ScreenAutoOrientation : public ::testing::Test {
protected:
    // The fake becomes the sensor singleton for each test. TearDown clears it so no later test
    // reaches this member after the fixture is destroyed.
    void SetUp() override { hv::OrientationSensor::sm_pInstance = &m_Sensor; }
    void TearDown() override { hv::OrientationSensor::sm_pInstance = nullptr; }
    FakeSensor m_Sensor;
};

TEST_F(ScreenAutoOrientation, IntervalIsSavedRaisedAndGivenBack)
{
    // Switching on keeps an interval of a second or less and sets 1 second when it is longer or 0.
    // Switching off sets back the interval seen before, except that 0 is never set back.
    struct Case {
        Fixed before;
        std::vector<Fixed> setWhenOn; // what switching on sets
        std::vector<Fixed> setWhenOff;
    } const cases[] = {
        {Fixed(0.5), {}, {Fixed(0.5)}},
        {Fixed(1), {}, {Fixed(1)}},
        {Fixed(2), {Fixed(1)}, {Fixed(2)}},
        // No rate known: raised to a second, and nothing of 0 is given back.
        {Fixed(0), {Fixed(1)}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.before.ToDouble());
        m_Sensor.interval = c.before;
        m_Sensor.sets.clear();
        Screen s = Tablet();
        s.EnableAutoOrientation(true);
        EXPECT_EQ(s.m_bAutoOrientation, 1);
        EXPECT_EQ(m_Sensor.sets, c.setWhenOn);
        // The screen itself is the listener: it is registered on enable and removed on disable.
        ASSERT_EQ(m_Sensor.listeners.size(), 1u);
        EXPECT_EQ(m_Sensor.listeners[0], &s);
        m_Sensor.sets.clear();
        s.EnableAutoOrientation(false);
        EXPECT_EQ(s.m_bAutoOrientation, 0);
        EXPECT_EQ(m_Sensor.sets, c.setWhenOff);
        EXPECT_TRUE(m_Sensor.listeners.empty());
    }
}

TEST_F(ScreenAutoOrientation, NoScreenIsLeftInTheListenerList)
{
    m_Sensor.interval = Fixed(0.5);
    {
        Screen s = Tablet();
        s.EnableAutoOrientation(true);
        s.EnableAutoOrientation(true); // again: removed and added once more
        EXPECT_EQ(m_Sensor.listeners.size(), 1u);
        // The copy reports the flag off, so only s is in the list, and s leaves it when its
        // destructor runs at the end of this block.
        Screen copy(s);
        EXPECT_EQ(copy.m_bAutoOrientation, 0) << "a copy is not in the list";
    }
    EXPECT_TRUE(m_Sensor.listeners.empty()) << "the destructor switched it off";

    // Assignment over a listening screen removes it from the list and leaves its flag off.
    Screen target = Tablet();
    target.EnableAutoOrientation(true);
    target = Handheld();
    EXPECT_TRUE(m_Sensor.listeners.empty()) << "a screen assigned to leaves the list";
    EXPECT_EQ(target.m_bAutoOrientation, 0);

    // With no sensor instance, EnableAutoOrientation(true) has nothing to register with.
    hv::OrientationSensor::sm_pInstance = nullptr;
    Screen alone = Tablet();
    alone.EnableAutoOrientation(true);
    EXPECT_EQ(alone.m_bAutoOrientation, 0) << "nothing to follow without an input service";
}

} // namespace
