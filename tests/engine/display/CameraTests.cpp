// The 2D camera: the view taken from screen 0, eased pans and tracking with their
// notifications, shake, shift, clamping at each bound, zoom, the view translation put
// on GL, and conversions between screen and world on both models.
#include <GLES/gl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Camera.h"
#include "engine/display/CameraNotifier.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/FixedPointHelpers.h"

namespace {

using fixedtest::F;
using fixedtest::V3;
using hv::Camera;
using hv::CameraNotifier;
using hv::Fixed;
using hv::Rectangle;
using hv::Vector3;

struct Recorder {
    std::vector<uint32_t> events;
    static void Record(void* pObject, uint32_t* pEvent) { static_cast<Recorder*>(pObject)->events.push_back(*pEvent); }
};

class CameraTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
    }
    // The handheld, its virtual pixels shown in the middle of the tablet's.
    void StartHandheld()
    {
        StartDisplay(device::Model::Handheld);
        hv::ScreenManager::Get()->m_rVirtualPixels = Rectangle(80, 16, 400, 256);
    }
    static void Updates(Camera& c, int n)
    {
        for (int i = 0; i < n; ++i)
            c.Update(16);
    }
};

TEST_F(CameraTest, ViewComesFromScreenZero)
{
    {
        Camera tablet;
        EXPECT_EQ(tablet.GetViewWidth(), F(480));
        EXPECT_EQ(tablet.GetViewHeight(), F(272));
        EXPECT_EQ(tablet.GetViewTranslation(), V3(-240, -136));
        EXPECT_EQ(tablet.GetZoom(), F(1));
        EXPECT_EQ(tablet.GetPosition(), V3(0, 0));
    }
    StartHandheld();
    Camera handheld;
    EXPECT_EQ(handheld.GetViewWidth(), F(320));
    EXPECT_EQ(handheld.GetViewHeight(), F(240));
    EXPECT_EQ(handheld.GetViewTranslation(), V3(-160, -120));
    handheld.SnapToPosition(V3(1000, 500, 3));
    handheld.Update(16);
    EXPECT_EQ(handheld.GetViewTranslation(), V3(-840, -380, 3));
    EXPECT_EQ(handheld.GetViewBoundaries(), Rectangle(840, 380, 1160, 620));
}

TEST_F(CameraTest, PansEaseInStepsAndReportTheUpdateAfterLanding)
{
    struct Case {
        double distance;
        std::vector<double> xs; // the position after each update
        int reportedIn;         // the update that sends event 0
    } const cases[] = {
        // 100/24 is below the minimum step of 16; within 16 the pan lands.
        {100, {16, 32, 48, 64, 80, 96, 100, 100}, 8},
        {10, {10, 10}, 2},
        {-40, {-16, -32, -40, -40}, 4},
        // 1000/24 is above the maximum of 32.
        {1000, {32, 64, 96}, 0},
    };
    for (Case const& c : cases) {
        Camera cam;
        Recorder rec;
        CameraNotifier notifier{&rec, &Recorder::Record};
        cam.SetCallback(&notifier);
        cam.PanToPosition(V3(c.distance, 0));
        EXPECT_TRUE(rec.events.empty()) << "starting a pan sends nothing";
        for (size_t i = 0; i < c.xs.size(); ++i) {
            cam.Update(16);
            EXPECT_EQ(cam.GetPosition(), V3(c.xs[i], 0)) << c.distance << " update " << i + 1;
            bool const reported = c.reportedIn != 0 && int(i) + 1 >= c.reportedIn;
            EXPECT_EQ(rec.events, reported ? std::vector<uint32_t>{0} : std::vector<uint32_t>{})
                << c.distance << " update " << i + 1;
            EXPECT_EQ(cam.IsPanning(), !reported);
        }
    }

    // A long pan gets there exactly, with one report.
    Camera cam;
    Recorder rec;
    CameraNotifier notifier{&rec, &Recorder::Record};
    cam.SetCallback(&notifier);
    cam.PanToPosition(V3(1000, -300));
    Updates(cam, 100);
    EXPECT_EQ(cam.GetPosition(), V3(1000, -300));
    EXPECT_EQ(rec.events, std::vector<uint32_t>{0});
    EXPECT_TRUE(cam.IsDonePanning());
}

TEST_F(CameraTest, SnapsAndTrackingReportCancellation)
{
    Camera cam;
    Recorder rec;
    CameraNotifier notifier{&rec, &Recorder::Record};
    cam.SetCallback(&notifier);

    cam.SnapToPosition(V3(50, 60)); // idle: nothing
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(cam.GetPosition(), V3(50, 60));

    cam.PanToPosition(V3(500, 60));
    cam.Update(16);
    cam.PanToPosition(V3(600, 60)); // a pan over a pan: nothing
    EXPECT_TRUE(rec.events.empty());
    cam.SnapToPosition(V3(10, 10));
    EXPECT_EQ(rec.events, std::vector<uint32_t>{1});
    Updates(cam, 3);
    EXPECT_EQ(rec.events, std::vector<uint32_t>{1}) << "a snapped pan is over";
    EXPECT_EQ(cam.GetPosition(), V3(10, 10));

    // Tracking reports 1 even from idle, follows the point as it moves, lands on it
    // within the snap distance and never reports 0.
    rec.events.clear();
    Vector3 hero = V3(200, 10);
    cam.TrackToPosition(&hero);
    EXPECT_EQ(rec.events, std::vector<uint32_t>{1});
    Updates(cam, 11);
    EXPECT_EQ(cam.GetPosition(), V3(186, 10)) << "16 a step";
    cam.Update(16);
    EXPECT_EQ(cam.GetPosition(), V3(200, 10));
    hero = V3(205, 12);
    cam.Update(16);
    EXPECT_EQ(cam.GetPosition(), V3(205, 12));
    Updates(cam, 5);
    EXPECT_EQ(rec.events, std::vector<uint32_t>{1});
    EXPECT_FALSE(cam.IsDonePanning()) << "an outside point is never done";

    // Stop lands on the tracked point and ends the tracking.
    hero = V3(300, 12);
    cam.Stop();
    EXPECT_EQ(cam.GetPosition(), V3(300, 12));
    EXPECT_EQ(rec.events, (std::vector<uint32_t>{1, 1}));
    hero = V3(900, 12);
    Updates(cam, 3);
    EXPECT_EQ(cam.GetPosition(), V3(300, 12));

    // A notifier without an object is never called.
    CameraNotifier silent{nullptr, [](void*, uint32_t*) { std::abort(); }};
    cam.SetCallback(&silent);
    cam.TrackToPosition(&hero);
    cam.SnapToPosition(V3(0, 0));
    cam.PanToPosition(V3(5, 0));
    Updates(cam, 3);
    cam.SetCallback(nullptr);
    cam.TrackToPosition(&hero);
    cam.Stop();
}

// The x offsets of a shake, as written out for its documented counts.
std::vector<int> ShakeOffsets(int start)
{
    std::vector<int> out;
    struct Band {
        int from, to, amount; // counts from..to shake by amount
    } const bands[] = {{1000, 24, 6}, {23, 20, 5}, {19, 16, 4}, {15, 12, 3}, {11, 8, 2}, {7, 4, 1}, {3, 1, 0}};
    for (int n = start; n >= 1; --n)
        for (Band const& b : bands)
            if (n <= b.from && n >= b.to)
                out.push_back(n % 2 == 0 ? b.amount : -b.amount);
    return out;
}

TEST_F(CameraTest, ShakeRunsDownItsCount)
{
    EXPECT_EQ(ShakeOffsets(5), (std::vector<int>{-1, 1, 0, 0, 0}));
    EXPECT_EQ(ShakeOffsets(24), (std::vector<int>{6, -5, 5, -5, 5, -4, 4, -4, 4, -3, 3, -3, 3, -2, 2, -2, 2, -1, 1,
                                                  -1, 1, 0, 0, 0}));
    for (int start : {5, 24, 60}) {
        Camera cam;
        cam.SnapToPosition(V3(300, 200));
        cam.StartCameraShake(start);
        std::vector<int> seen;
        for (int i = 0; i < start + 3; ++i) {
            cam.Update(16);
            Fixed const x = cam.GetShakeOffset().x;
            EXPECT_EQ(x.GetRaw() & 0xFFFF, 0) << "whole pixels";
            EXPECT_EQ(cam.GetViewBoundaries().left, F(300 - 240) + x);
            seen.push_back(x.ToInt());
        }
        std::vector<int> expected = ShakeOffsets(start);
        expected.insert(expected.end(), 3, 0);
        EXPECT_EQ(seen, expected) << start;
        EXPECT_EQ(cam.GetPosition(), V3(300, 200)) << "the shake never moves the camera";
    }
    // 60 shakes by 6 for 37 updates.
    std::vector<int> const sixty = ShakeOffsets(60);
    EXPECT_EQ(std::count(sixty.begin(), sixty.end(), 6) + std::count(sixty.begin(), sixty.end(), -6), 37);
}

TEST_F(CameraTest, ShiftEasesAtThreePixelsAndLands)
{
    Camera cam;
    cam.SnapToPosition(V3(500, 500));
    cam.ShiftTo(V3(100, 0));
    Updates(cam, 33);
    EXPECT_EQ(cam.GetShiftOffset(), V3(99, 0));
    cam.Update(16);
    EXPECT_EQ(cam.GetShiftOffset(), V3(100, 0));
    EXPECT_TRUE(cam.IsDoneShifting());
    EXPECT_EQ(cam.GetAbsolutePosition(), V3(600, 500));
    EXPECT_EQ(cam.GetViewBoundaries().left, F(600 - 240));
    EXPECT_EQ(cam.GetPosition(), V3(500, 500));
}

TEST_F(CameraTest, ClampKeepsTheViewInsideEachBound)
{
    // Half the tablet's view is 240 x 136; the bounds are pixels 0..999 x 0..599.
    struct Case {
        Rectangle bounds;
        Vector3 in, out;
    } const cases[] = {
        {Rectangle(0, 0, 999, 599), V3(500, 300, 7), V3(500, 300, 7)},   // inside: unchanged
        {Rectangle(0, 0, 999, 599), V3(100, 300), V3(240, 300)},         // left
        {Rectangle(0, 0, 999, 599), V3(500, 20), V3(500, 136)},          // top
        {Rectangle(0, 0, 999, 599), V3(900, 300), V3(760, 300)},         // right: 999 + 1 - 240
        {Rectangle(0, 0, 999, 599), V3(500, 590), V3(500, 464)},         // bottom
        {Rectangle(0, 0, 999, 599), V3(-50, 2000), V3(240, 464)},        // two at once
        {Rectangle(0, 0, 999, 599), V3(240, 136), V3(240, 136)},         // exactly on the edges
        {Rectangle(0, 0, 999, 599), V3(760, 464), V3(760, 464)},
        {Rectangle(-100, 50, 899, 649), V3(-90, 60), V3(140, 186)},      // bounds away from the origin
        {Rectangle(0, 0, 299, 599), V3(150, 300), V3(60, 300)},          // narrower than the view: right wins
    };
    for (Case const& c : cases) {
        Camera cam;
        EXPECT_EQ(cam.ClampPosition(c.in), c.in) << "off until enabled";
        cam.SetClampRectangle(c.bounds);
        cam.SetClampEnabled(true);
        EXPECT_EQ(cam.ClampPosition(c.in), c.out) << c.in;
        cam.SnapToPosition(c.in);
        cam.Update(16);
        EXPECT_EQ(cam.GetAbsolutePosition(), c.out) << c.in;
        Rectangle const view = cam.GetViewBoundaries();
        EXPECT_EQ(view, Rectangle(c.out.x - F(240), c.out.y - F(136), c.out.x + F(240), c.out.y + F(136))) << c.in;
        EXPECT_EQ(cam.GetPosition(), c.in) << "the clamp does not move the camera itself";
    }
    // The narrow case: the view's right edge one pixel past the bounds' last pixel.
    Camera cam;
    cam.SetClampRectangle(Rectangle(0, 0, 299, 599));
    cam.SetClampEnabled(true);
    cam.SnapToPosition(V3(150, 300));
    cam.Update(16);
    EXPECT_EQ(cam.GetViewBoundaries().right, F(300));
}

TEST_F(CameraTest, ZoomStepsTowardItsTargetAndStopsThere)
{
    Camera cam;
    cam.Zoom(F(1.2), F(0.125));
    std::vector<Fixed> seen;
    for (int i = 0; i < 3; ++i) {
        glLoadIdentity();
        cam.Apply();
        seen.push_back(cam.GetZoom());
    }
    EXPECT_EQ(seen, (std::vector<Fixed>{F(1.125), F(1.2), F(1.2)}));
    cam.Zoom(F(0.9), F(0.125));
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        cam.Apply();
        seen.push_back(cam.GetZoom());
    }
    EXPECT_EQ(seen, (std::vector<Fixed>{F(1.2) - F(0.125), F(1.2) - F(0.25), F(0.9)}));
    cam.ResetOffsets();
    EXPECT_EQ(cam.GetZoom(), F(1));
    cam.Apply();
    EXPECT_EQ(cam.GetZoom(), F(1));
}

TEST_F(CameraTest, ApplyTranslatesByWholePixels)
{
    // The view's left and top (position less half the view) go to whole pixels; a
    // negative value with the half bit goes one further down.
    struct Case {
        Vector3 position;
        double tx, ty, tz;
    } const cases[] = {
        {V3(240, 136), 0, 0, 0},
        {V3(340.75, 146.25, 2), -100, -10, 2},
        {V3(239.75, 135.25), 2, 1, 0},  // left -0.25 -> -2, top -0.75 -> -1
        {V3(140, 36), 100, 100, 0},
    };
    for (Case const& c : cases) {
        Camera cam;
        cam.SnapToPosition(c.position);
        cam.Update(16);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        cam.Apply();
        GLfixed m[16];
        glGetFixedv(GL_MODELVIEW_MATRIX, m);
        EXPECT_EQ(m[12], F(c.tx).GetRaw()) << c.position;
        EXPECT_EQ(m[13], F(c.ty).GetRaw()) << c.position;
        EXPECT_EQ(m[14], F(c.tz).GetRaw()) << c.position;
    }
}

TEST_F(CameraTest, ConversionsBetweenScreenAndWorld)
{
    struct Model {
        bool handheld;
        Vector3 r;          // the mapping's left and top
        double left, top;   // of the view, after snapping to (1000, 500, 4)
    } const models[] = {{false, V3(0, 0), 760, 364}, {true, V3(80, 16), 840, 380}};
    Vector3 const points[] = {V3(0, 0), V3(100, 50, 1), V3(479, 271), V3(-3.5, 12.25, -2)};
    for (Model const& m : models) {
        if (m.handheld)
            StartHandheld();
        Camera cam;
        // Before any update the view's corner is where construction put it.
        EXPECT_EQ(cam.ScreenToWorld(V3(10, 20)),
                  V3(10, 20) + Vector3(cam.GetViewWidth() / F(2), cam.GetViewHeight() / F(2), F(0)) - m.r);

        cam.SnapToPosition(V3(1000, 500, 4));
        cam.Update(16);
        for (Vector3 const& s : points) {
            Vector3 const w = cam.ScreenToWorld(s);
            EXPECT_EQ(w, V3(0, 0) + s + V3(m.left, m.top, -4) - m.r) << s;
            EXPECT_EQ(cam.WorldToScreen(w), s - m.r - m.r) << "both subtract the mapping's corner: " << s;
            EXPECT_EQ(cam.WorldToScreen(V3(m.left, m.top)), V3(0, 0, 4) - m.r);
        }
    }
}

TEST_F(CameraTest, CurrentCameraIsTheNewestAlive)
{
    std::unique_ptr<Camera> older(new Camera());
    EXPECT_EQ(Camera::s_pCurrentCamera, older.get());
    std::unique_ptr<Camera> newer(new Camera());
    EXPECT_EQ(Camera::s_pCurrentCamera, newer.get());
    older.reset();
    EXPECT_EQ(Camera::s_pCurrentCamera, newer.get());
    newer.reset();
    EXPECT_EQ(Camera::s_pCurrentCamera, nullptr);

    // Boundaries: the view grown by its own size on every side, around the position.
    Camera cam;
    cam.SnapToPosition(V3(100, 50));
    EXPECT_EQ(cam.GetScreenBoundaries(), Rectangle(-140, -86, 820, 458));
}

} // namespace
