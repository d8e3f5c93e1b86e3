// The developer settings menu and its scene: moving through categories and settings,
// stepping flags and numbers within their ranges, leaving on the controls the menu does
// not take, the touch corners on both screens, and what it draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Input.h"
#include "engine/text/FontManager.h"
#include "framework/debug/DebugSettingsOverlay.h"
#include "framework/app/DebugSettingsScene.h"
#include "framework/debug/DebugSettingsView.h"
#include "framework/app/SceneManager.h"
#include "engine/core/PathRegistry.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/content/FontWriter.h"
#include "tests/framework/app/DoneRecorder.h"
#include "tests/support/Keys.h"

namespace {

using hv::Fixed;
using hvfw::DebugSettingsOverlay;
using Controls = DebugSettingsOverlay::Controls;

// The test font's line height; the drawing test expects the second menu row to start this many
// pixels below the first.
constexpr uint16_t kLineHeight = 8;
using namespace testkeys;

struct Notified {
    // The notifier's object pointer is the Notified instance, so each call records the changed
    // setting's name in order.
    static void Callback(void* object, char const* name)
    {
        static_cast<Notified*>(object)->names.push_back(name);
    }
    std::vector<std::string> names;
};

// Pressed marks buttons as both newly triggered and held, while Held marks them held only. This
// distinction lets the repeat test tell a fresh press from a held button.
Controls Pressed(uint32_t buttons) { Controls c; c.m_uTriggered = buttons; c.m_uHeld = buttons; return c; }
Controls Held(uint32_t buttons) { Controls c; c.m_uHeld = buttons; return c; }
Controls Touched(int x, int y)
{
    Controls c;
    c.m_bTouchPressed = true;
    c.m_vTouch = hv::Vector2(Fixed(x), Fixed(y));
    return c;
}

class DebugSettingsTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        hv::PathRegistry::Create();
        device::ClearDebugLines();
        hv::Settings::Create();
        hv::FontManager::Create();
        hv::Input::Create(1);
        m_pManager.reset(new DoneRecorder());
        hvfw::SceneManager::sm_pInstance = m_pManager.get();
        hv::Settings* s = hv::Settings::s_pSettings;
        // Only FLAG is registered with this notifier, so m_notified counts FLAG changes alone.
        m_notifier = {&m_notified, &Notified::Callback, false};
        // Two categories; "1.GLOBAL" holds a flag with a notifier and a number.
        s->RegisterBool("FLAG", false, "1.GLOBAL", &m_notifier);
        // LEVEL starts at 20 with range 0..100 and step 30, so presses go 20, 50, 80 and then
        // clamp at 100.
        s->RegisterU32("LEVEL", 20, 0, 100, 30, "1.GLOBAL");
        s->RegisterBool("PRINT", false, "2.DEBUG");
    }
    void TearDown() override
    {
        // The scene goes first, while the scene manager, input, font and settings services it uses
        // still exist.
        m_pScene.reset();
        hvfw::SceneManager::sm_pInstance = nullptr;
        m_pManager.reset();
        hv::Input::Destroy();
        hv::FontManager::Destroy();
        hv::Settings::Destroy();
        hv::PathRegistry::Destroy();
        DisplayTest::TearDown();
    }

    void WriteDebugFont(uint16_t lineHeight = kLineHeight)
    {
        // Every glyph a solid box the full line high, so rows read back pixel by pixel.
        content::FontDesc d;
        // Each letter and digit is a solid 4-pixel box advancing 5, and space advances 3. Row
        // pixels are therefore predictable.
        d.lineHeight = lineHeight;
        d.textureWidth = 32;
        d.textureHeight = lineHeight;
        d.alpha.assign(size_t(d.textureWidth) * d.textureHeight, 255);
        std::string const boxes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (char c : boxes)
            content::FontWriter::AddGlyph(d, static_cast<uint8_t>(c), 0, 0, 4, lineHeight, 5, 0);
        content::FontWriter::AddGlyph(d, ' ', 0, 0, 0, lineHeight, 3, 0);
        // Written as font "Debug" at size 9 into the title's font folder, from which the overlay
        // loads it when opened.
        ASSERT_TRUE(content::FontWriter::Write(TitleFolder() + "/Fonts", "Debug", 9, d));
    }

    // The scene as the scene manager shows it: built, its view opened.
    DebugSettingsOverlay& OpenScene()
    {
        m_pScene.reset(new hvfw::DebugSettingsScene());
        // Opening the view is what opens the overlay and loads its font.
        m_pScene->GetView(0)->Open();
        return m_pScene->GetOverlay();
    }

    hv::Setting& Get(char const* name) { return *hv::Settings::s_pSettings->Find(name); }

    std::unique_ptr<DoneRecorder> m_pManager;
    std::unique_ptr<hvfw::DebugSettingsScene> m_pScene;
    Notified m_notified;
    hv::SettingChangedNotifier m_notifier{};
};

TEST_F(DebugSettingsTest, MovingThroughTheListAndItsCategories)
{
    WriteDebugFont();
    DebugSettingsOverlay& o = OpenScene();
    EXPECT_EQ(o.GetWindowState(), uint32_t(hv::Window::eOpen));
    EXPECT_EQ(m_pScene->GetView(0)->GetWindowState(), uint32_t(hv::Window::eOpen)) << "the view reports the menu's";
    struct Step {
        Controls in;
        bool acted;
        char const* category;
        uint32_t selected, rows;
    } const steps[] = {
        {Pressed(kUp), true, "Root", 0, 2},          // up on the first row: taken, nothing moves
        {Pressed(kDown), true, "Root", 1, 2},
        {Pressed(kDown), true, "Root", 1, 2},        // down on the last row
        {Pressed(kLeft), true, "Root", 1, 2},        // left at the top does nothing but is taken
        {Pressed(kB), false, "Root", 1, 2},          // back at the top is left to the scene
        {Pressed(kRight), true, "2.DEBUG", 0, 1},    // right opens the selected category
        {Pressed(kA), false, "2.DEBUG", 0, 1},       // confirm inside is left to the scene
        {Pressed(kB), true, "Root", 0, 2},           // back returns with the first selected
        {Pressed(kA), true, "1.GLOBAL", 0, 2},       // confirm at the top opens too
        {Controls(), false, "1.GLOBAL", 0, 2},
    };
    int i = 0;
    for (Step const& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        EXPECT_EQ(o.HandleControls(s.in), s.acted);
        EXPECT_EQ(o.GetCategory(), s.category);
        EXPECT_EQ(o.GetSelectedRow(), s.selected);
        EXPECT_EQ(o.GetRowCount(), s.rows);
    }
    // Closing the view closes the overlay as well and releases the font it loaded.
    m_pScene->GetView(0)->Close();
    EXPECT_EQ(o.GetWindowState(), uint32_t(hv::Window::eClosed));
    EXPECT_EQ(hv::FontManager::sm_pInstance->GetFontCount(), 0u) << "closing releases the font";
}

TEST_F(DebugSettingsTest, FlagsAndNumbersStepWithinTheirRange)
{
    WriteDebugFont();
    DebugSettingsOverlay& o = OpenScene();
    // A at the top opens the first category, 1.GLOBAL, whose rows are FLAG and LEVEL.
    o.HandleControls(Pressed(kA)); // 1.GLOBAL: FLAG, LEVEL
    struct Step {
        uint32_t button;
        char const* name;
        int32_t value; // whole numbers (a flag 0 or 1)
        size_t notified;
    } const steps[] = {
        {kRight, "FLAG", 1, 1},  // FALSE -> TRUE, notified
        {kRight, "FLAG", 1, 1},  // already TRUE: no change, no notifier
        {kLeft, "FLAG", 0, 2},
        {kDown, "LEVEL", 20, 2},
        {kRight, "LEVEL", 50, 2},
        {kRight, "LEVEL", 80, 2},
        {kRight, "LEVEL", 100, 2}, // 110 stops at the maximum
        {kRight, "LEVEL", 100, 2},
        {kLeft, "LEVEL", 70, 2},
        {kLeft, "LEVEL", 40, 2},
        {kLeft, "LEVEL", 10, 2},
        {kLeft, "LEVEL", 0, 2},    // -20 stops at the minimum
        {kLeft, "LEVEL", 0, 2},
    };
    for (Step const& s : steps) {
        SCOPED_TRACE(std::string(s.name) + " -> " + std::to_string(s.value));
        // Every press is taken, but the notifier fires only for FLAG and only when its value
        // actually changes.
        EXPECT_TRUE(o.HandleControls(Pressed(s.button)));
        EXPECT_EQ(Get(s.name).m_rValue, Fixed(s.value));
        EXPECT_EQ(m_notified.names.size(), s.notified);
    }
    // The displayed value of LEVEL, printed after a frame, matches the stored 0.
    o.Update(16);
    char value[20];
    Get("LEVEL").PrintValue(value, sizeof(value));
    EXPECT_STREQ(value, "0");
}

TEST_F(DebugSettingsTest, AHeldButtonRepeatsAfterItsDelay)
{
    WriteDebugFont();
    // Six registrations under the same name in 3.LONG still give six separate rows.
    for (int i = 0; i < 6; ++i)
        hv::Settings::s_pSettings->RegisterBool("MORE", false, "3.LONG");
    DebugSettingsOverlay& o = OpenScene();
    o.HandleControls(Pressed(kDown));
    o.HandleControls(Pressed(kDown));
    // Root now has three categories, and two downs select 3.LONG.
    o.HandleControls(Pressed(kRight)); // 3.LONG, six rows
    ASSERT_EQ(o.GetRowCount(), 6u);
    struct Step {
        uint32_t ms;  // clock advance before the frame
        Controls in;
        uint32_t selected;
    } const steps[] = {
        {0, Pressed(kDown), 1}, {60, Held(kDown), 1}, {60, Held(kDown), 1}, // 120 ms: not yet
        {1, Held(kDown), 2},                                               // 121 ms: steps
        {121, Held(kDown), 3}, {50, Held(kDown), 3},  {0, Pressed(kDown), 4},
    };
    for (Step const& s : steps) {
        o.Update(s.ms);
        o.HandleControls(s.in);
        EXPECT_EQ(o.GetSelectedRow(), s.selected);
    }
}

TEST_F(DebugSettingsTest, ALongListScrollsToTheSelection)
{
    WriteDebugFont(12);
    for (int i = 0; i < 25; ++i)
        hv::Settings::s_pSettings->RegisterBool("ROW", false, "0.MANY");
    DebugSettingsOverlay& o = OpenScene();
    // With 12-pixel rows, (272 - 20) / 12 gives 21 rows per page.
    EXPECT_EQ(o.GetRowsPerPage(), 21u) << "(272 - 20) / 12";
    o.HandleControls(Pressed(kRight)); // 0.MANY
    // Twenty downs select row 20, the last of rows 0..20, so no scrolling is needed yet.
    for (int i = 0; i < 20; ++i)
        o.HandleControls(Pressed(kDown));
    EXPECT_EQ(o.GetFirstVisibleRow(), 0u);
    // Selecting row 21 scrolls by one so the selection stays on the page.
    o.HandleControls(Pressed(kDown));
    EXPECT_EQ(o.GetSelectedRow(), 21u);
    EXPECT_EQ(o.GetFirstVisibleRow(), 1u);
    o.Update(16);
    // The blocks are counted from the first visible row onward: rows 1..24 of the 25 give 24.
    EXPECT_EQ(o.GetTextSurface().GetBlocks().size(), 24u) << "rows from the first visible one";
    for (int i = 0; i < 21; ++i)
        o.HandleControls(Pressed(kUp));
    EXPECT_EQ(o.GetFirstVisibleRow(), 0u);
}

// The corners are taken from the mapped rectangle: the handheld shows the 480 x 272
// layout's middle, (80,16)-(400,256).
TEST_F(DebugSettingsTest, TouchCornersSitAtTheMappedRectanglesCorners)
{
    struct Case {
        device::Model model;
        hv::Rectangle mapped;
        int x, y;
        bool topLeft, topRight;
    } const cases[] = {
        {device::Model::Tablet, {Fixed(0), Fixed(0), Fixed(480), Fixed(272)}, 60, 60, true, false},
        {device::Model::Tablet, {Fixed(0), Fixed(0), Fixed(480), Fixed(272)}, 61, 10, false, false},
        {device::Model::Tablet, {Fixed(0), Fixed(0), Fixed(480), Fixed(272)}, 10, 61, false, false},
        {device::Model::Tablet, {Fixed(0), Fixed(0), Fixed(480), Fixed(272)}, 420, 60, false, true},
        {device::Model::Tablet, {Fixed(0), Fixed(0), Fixed(480), Fixed(272)}, 419, 10, false, false},
        {device::Model::Handheld, {Fixed(80), Fixed(16), Fixed(400), Fixed(256)}, 140, 76, true, false},
        {device::Model::Handheld, {Fixed(80), Fixed(16), Fixed(400), Fixed(256)}, 141, 20, false, false},
        {device::Model::Handheld, {Fixed(80), Fixed(16), Fixed(400), Fixed(256)}, 100, 77, false, false},
        {device::Model::Handheld, {Fixed(80), Fixed(16), Fixed(400), Fixed(256)}, 340, 76, false, true},
        {device::Model::Handheld, {Fixed(80), Fixed(16), Fixed(400), Fixed(256)}, 339, 20, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE((c.model == device::Model::Tablet ? "tablet " : "handheld ") + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        StartDisplay(c.model);
        hv::Screen* screen = hv::ScreenManager::Get();
        // The mapped rectangle is overwritten after the display starts, so each case controls
        // exactly where the corners fall.
        screen->m_rVirtualPixels = c.mapped;
        hv::Vector2 const p(Fixed(c.x), Fixed(c.y));
        EXPECT_EQ(DebugSettingsOverlay::InTopLeftCorner(screen, p), c.topLeft);
        EXPECT_EQ(DebugSettingsOverlay::InTopRightCorner(screen, p), c.topRight);
    }
}

TEST_F(DebugSettingsTest, CornerTouchesActLikeBackAndConfirm)
{
    WriteDebugFont();
    StartDisplay(device::Model::Handheld);
    hv::ScreenManager::Get()->m_rVirtualPixels = hv::Rectangle(Fixed(80), Fixed(16), Fixed(400), Fixed(256));
    DebugSettingsOverlay& o = OpenScene();
    // On the handheld layout, (390,20) lies in the top-right corner, which acts as confirm and
    // opens the selected category.
    EXPECT_TRUE(o.HandleControls(Touched(390, 20))) << "top-right opens";
    EXPECT_EQ(o.GetCategory(), "1.GLOBAL");
    EXPECT_TRUE(o.HandleControls(Touched(90, 20))) << "top-left goes back";
    EXPECT_EQ(o.GetCategory(), "Root");
    EXPECT_FALSE(o.HandleControls(Touched(240, 20))) << "the middle of the top is no corner";
}

// Through the input service, as the window manager hands it to the view.
TEST_F(DebugSettingsTest, TheSceneEndsOnTheControlsTheMenuDoesNotTake)
{
    WriteDebugFont();
    DebugSettingsOverlay& o = OpenScene();
    hv::Window* view = m_pScene->GetView(7);
    // One frame through the real input path: push the buttons, update input, let the view handle
    // it, then update the scene. The frames with no buttons release the button, so the next press
    // counts as new.
    auto frame = [&](uint32_t buttons) {
        device::PushButtons(buttons);
        hv::Input::s_pInput->Update(16);
        EXPECT_TRUE(view->HandleInput());
        m_pScene->Update(16);
    };
    frame(kA); // opens 1.GLOBAL
    frame(0);
    EXPECT_EQ(o.GetCategory(), "1.GLOBAL");
    EXPECT_TRUE(m_pManager->reasons.empty());
    frame(kRight);
    frame(0);
    EXPECT_EQ(Get("FLAG").m_rValue, Fixed(1)) << "changed through the view";
    frame(kA);
    frame(0);
    // The overlay does not take confirm inside a category, so the scene ends and reports reason 2
    // to the recorder.
    EXPECT_EQ(m_pManager->reasons, std::vector<int>{2}) << "confirm inside a category leaves, finished";
    frame(kB);
    frame(0);
    EXPECT_EQ(o.GetCategory(), "Root");
    EXPECT_EQ(m_pManager->reasons.size(), 1u) << "back inside a category stays";
    frame(kB);
    EXPECT_EQ(m_pManager->reasons, (std::vector<int>{2, 2})) << "back at the top leaves";
}

// Without a usable font the menu lists nothing and says why; back still leaves.
TEST_F(DebugSettingsTest, NoFontOrAFlatFontLeavesTheMenuEmpty)
{
    // With -1 no font is written, and with 0 the font has a line height of zero; either way the
    // overlay reports the font once.
    for (int lineHeight : {-1, 0}) {
        SCOPED_TRACE(lineHeight);
        if (lineHeight >= 0)
            WriteDebugFont(static_cast<uint16_t>(lineHeight));
        device::ClearDebugLines();
        DebugSettingsOverlay& o = OpenScene();
        EXPECT_EQ(CountDebugLines("DebugSettingsOverlay: font \"Debug\""), 1);
        EXPECT_EQ(o.GetRowCount(), 0u);
        EXPECT_EQ(o.GetRowsPerPage(), 0u);
        // With no rows, none of these buttons moves the selection, opens a category or changes
        // FLAG.
        for (uint32_t b : {kDown, kRight, kA, kLeft, kUp})
            o.HandleControls(Pressed(b));
        o.Update(16);
        EXPECT_EQ(o.GetCategory(), "Root");
        EXPECT_EQ(o.GetSelectedRow(), 0u);
        EXPECT_TRUE(o.GetTextSurface().GetBlocks().empty());
        EXPECT_EQ(Get("FLAG").m_rValue, Fixed(0));
        // Back is not taken at the top, so it stays with the scene to leave on.
        EXPECT_FALSE(o.HandleControls(Pressed(kB)));
        m_pScene->GetView(0)->Close();
    }
}

TEST_F(DebugSettingsTest, TheMenuDrawsABlackPageWithTheSelectionInWhite)
{
    WriteDebugFont();
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        StartDisplay(model);
        DebugSettingsOverlay& o = OpenScene();
        // The screen starts red, so any pixel the page fails to cover stays red.
        ClearScreenTo(1, 0, 0);
        m_pScene->GetView(0)->Draw();
        Frame const f = ReadFrame();
        EXPECT_EQ(f.Count(kRed), 0) << "the page covers the screen";
        // "1.GLOBAL -->": '1' is drawn at x = 10 on the first row, selected.
        EXPECT_EQ(f.At(10, 2), kWhite);
        EXPECT_EQ(f.At(9, 2), kBlack);
        // "2.DEBUG -->" on the second row, in green.
        EXPECT_EQ(f.At(10, kLineHeight + 2), kGreen);
        (void)o;
    }
}

TEST_F(DebugSettingsTest, TheFrameworkBuildsTheSettingsSceneForItsId)
{
    WriteDebugFont();
    // A scene manager created directly, not the test's recorder, to show which ids it can build.
    hvfw::SceneManager plain;
    // Id 4 builds no scene here, while the debug settings id builds a DebugSettingsScene whose
    // type info carries that name.
    EXPECT_FALSE(plain.CreateScene(4));
    ASSERT_TRUE(plain.CreateScene(hvfw::SceneManager::kDebugSettingsSceneId));
    ASSERT_NE(plain.GetScene(), nullptr);
    EXPECT_TRUE(plain.GetScene()->IsA<hvfw::DebugSettingsScene>());
    EXPECT_STREQ(plain.GetScene()->GetTypeInfo()->m_pName, "DebugSettingsScene");
}

} // namespace
