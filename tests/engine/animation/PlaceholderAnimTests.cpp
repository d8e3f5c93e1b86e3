// Placeholder art written for the title loads through the engine and shows, on the
// headless surface, the animation's colour, its border and the frame number.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "tests/engine/animation/AnimTestSupport.h"
#include "tests/support/content/BitmapFont.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/PlaceholderTitle.h"

namespace {

using content::PlaceholderAnim;

// 5-5-5-1 texels widen to eight bits by the driver's rounding.
::testing::AssertionResult Near(Rgba got, content::Colour want)
{
    if (std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 && std::abs(got.b - want.b) <= 8 &&
        got.a == want.a)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not near " << animtest::ToRgba(want);
}

class PlaceholderAnimTest : public AnimTest {
protected:
    // Loads (sequence, frame) of the named animation and draws it at the top left.
    Frame Show(hv::TileAnimData& data, uint16_t sequence, uint16_t frame)
    {
        std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
        EXPECT_TRUE(holder->LoadFrame(sequence, frame));
        hv::RenderBuffer2D buffer;
        ClearScreen();
        DrawFrame(*holder, data, buffer, 0, 0);
        return ReadFrame();
    }
};

TEST_F(PlaceholderAnimTest, FramesShowColourBorderAndNumber)
{
    content::PlaceholderAnimDesc const art{"Hero", {{"Idle", 3}, {"Run", 2}}, 64, 48, {"Feet"}, {"Hit"}, {"Step"}, {}};
    ASSERT_TRUE(PlaceholderAnim::Write(AnimFolder(), art));
    hv::TileAnimData data("Hero", false, false);
    ASSERT_TRUE(data.IsLoaded());
    ASSERT_EQ(data.GetNumSequences(), 2u);
    EXPECT_EQ(data.GetHeader().m_uStorageMode, 2);
    uint16_t const run = data.GetSequenceIndexByName(hv::HashString("Run"));
    EXPECT_EQ(run, 1);
    EXPECT_EQ(data.GetSequenceFrameCount(run), 2);

    // The series the code looks up are there, at plausible places.
    ASSERT_NE(data.GetRectSeries(run, hv::AnimFile::DEFAULT_BOUNDS_RECT), nullptr);
    EXPECT_EQ(data.GetRectSeries(run, hv::HashString("Hit"))->GetEntry(1).right, 64);
    EXPECT_EQ(data.GetPointSeries(run, hv::HashString("Feet"))->GetEntry(0).y, 47);
    EXPECT_EQ(data.GetCallbackName(run, 0), hv::HashString("Step"));
    EXPECT_EQ(data.GetCallbackValue(run, 0, 1), 1u);
    EXPECT_EQ(data.GetCallbackValue(run, 0, 0), 0u);

    content::Colour const fill = PlaceholderAnim::NameColour("Hero");
    content::Colour const ink = PlaceholderAnim::InkColour(fill);
    EXPECT_NE(fill, PlaceholderAnim::NameColour("Villain"));
    Frame const f = Show(data, run, 1);
    // Border on all four edges, fill inside, nothing past the frame.
    struct {
        int x, y;
    } const edges[] = {{0, 0}, {63, 0}, {0, 47}, {63, 47}, {30, 47}};
    for (auto const& p : edges)
        EXPECT_TRUE(Near(f.At(p.x, p.y), ink)) << p.x << "," << p.y;
    EXPECT_TRUE(Near(f.At(40, 30), fill));
    EXPECT_TRUE(f.RectIs(64, 0, 70, 48, kBlack));
    // "1" drawn three times the font's size at (3, 3): its top row is the middle column only.
    EXPECT_TRUE(Near(f.At(3, 3), fill));
    EXPECT_TRUE(Near(f.At(6, 3), ink));
    EXPECT_TRUE(Near(f.At(8, 5), ink));
    EXPECT_TRUE(Near(f.At(10, 3), fill));
    // Frame 0 differs where the digits do: "0" has its top-left pixel set.
    EXPECT_TRUE(Near(Show(data, run, 0).At(3, 3), ink));
}

TEST_F(PlaceholderAnimTest, TooManyFramesForOneTextureGetATextureEach)
{
    content::PlaceholderAnimDesc const art{"Big", {{"Loop", 40}}, 256, 256, {}, {}, {}, {}};
    ASSERT_TRUE(PlaceholderAnim::Write(AnimFolder(), art));
    hv::TileAnimData data("Big", false, false);
    ASSERT_TRUE(data.IsLoaded());
    EXPECT_EQ(data.GetHeader().m_uStorageMode, 0);
    Frame const f = Show(data, 0, 37);
    content::Colour const fill = PlaceholderAnim::NameColour("Big");
    content::Colour const ink = PlaceholderAnim::InkColour(fill);
    EXPECT_TRUE(Near(f.At(255, 255), ink));
    EXPECT_TRUE(Near(f.At(128, 200), fill));
    // "3" and "7", four times the font's size: both start with a full top row.
    EXPECT_TRUE(Near(f.At(3, 3), ink));
    EXPECT_TRUE(Near(f.At(3 + 16, 3), ink));
    EXPECT_TRUE(Near(f.At(3 + 14, 3), fill)) << "the gap between the digits";
}

TEST_F(PlaceholderAnimTest, WritingIsDeterministic)
{
    content::PlaceholderAnimDesc const art{"Same", {{"A", 5}}, 48, 48, {"P"}, {}, {}, {}};
    content::TileAnimFiles const a = content::TileAnimWriter::Build(PlaceholderAnim::Describe(art));
    content::TileAnimFiles const b = content::TileAnimWriter::Build(PlaceholderAnim::Describe(art));
    EXPECT_EQ(a.anim, b.anim);
    EXPECT_EQ(a.tex, b.tex);
}

// Whether the art shows text (capitals of the placeholder font) in ink anywhere.
bool ShowsText(content::Image const& art, std::string const& text, int scale, content::Colour ink)
{
    int const w = content::BitmapFont::TextWidth(text, scale), h = content::BitmapFont::TextHeight(scale);
    content::Image glyphs(w, h);
    content::BitmapFont::Draw(glyphs, 0, 0, text, content::Colour{255, 255, 255, 255}, scale);
    for (int y = 0; y + h <= art.Height(); ++y) {
        for (int x = 0; x + w <= art.Width(); ++x) {
            bool all = true;
            for (int gy = 0; gy < h && all; ++gy)
                for (int gx = 0; gx < w && all; ++gx)
                    all = (glyphs.At(gx, gy).a != 0) == (art.At(x + gx, y + gy) == ink);
            if (all)
                return true;
        }
    }
    return false;
}

// A person following a run tells the animations, their states and frames apart.
TEST(PlaceholderArtTest, FramesNameTheirAnimationSequenceAndFrame)
{
    struct Case {
        content::PlaceholderAnimDesc desc;
        std::string sequence;
        std::vector<std::string> texts; // all shown, at the scale the frame's size gives
        int scale;
    } const cases[] = {
        {{"M1_ActivityButton", {{"Active", 2}}, 80, 56, {}, {}, {}, {}}, "Active", {"1", "ACTIVE", "M1_ACTIVITYBUTTON"}, 1},
        // Too long for one line: the name wraps.
        {{"M3_BackButton", {{"Select", 2}}, 40, 40, {}, {}, {}, {}}, "Select", {"SELECT", "M3_BACKB", "UTTON"}, 1},
        // A small marker says its state, the name giving way.
        {{"M4_CheckCrossLock", {{"Locked", 1}}, 32, 20, {}, {}, {}, {}}, "Locked", {"LOCKED"}, 1},
        // A full-layout frame: one line, twice the size, inside what the handheld shows.
        {{"GameTitleCard", {{"Idle", 24}}, 480, 272, {}, {}, {}, {}}, "Idle", {"GAMETITLECARD IDLE 1"}, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.desc.name);
        content::Image const art = PlaceholderAnim::DrawFrame(c.desc, c.sequence, 1);
        content::Colour const ink = PlaceholderAnim::InkColour(PlaceholderAnim::NameColour(c.desc.name));
        for (std::string const& text : c.texts)
            EXPECT_TRUE(ShowsText(art, text, text == "1" ? 4 : c.scale, ink)) << text;
    }
}

TEST(PlaceholderArtTest, FullLayoutLabelsStayWhereTheHandheldLooks)
{
    content::PlaceholderAnimDesc const logo{"OrbelleLogo", {{"Idle", 24}}, 480, 272, {}, {}, {}, {}};
    content::Image const art = PlaceholderAnim::DrawFrame(logo, "Idle", 23);
    content::Colour const ink = PlaceholderAnim::InkColour(PlaceholderAnim::NameColour(logo.name));
    int inside = 0, outside = 0;
    for (int y = 1; y < 271; ++y) {
        for (int x = 1; x < 479; ++x) {
            if (art.At(x, y) != ink)
                continue;
            bool const shown = x >= 80 && x < 400 && y >= 16 && y < 256;
            ++(shown ? inside : outside);
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 100);
    // A frame smaller than the layout keeps its labels at its own corner.
    content::PlaceholderAnimDesc const card{"Card", {{"Idle", 1}}, 96, 64, {}, {}, {}, {}};
    EXPECT_EQ(PlaceholderAnim::DrawFrame(card, "Idle", 0).At(3, 3), PlaceholderAnim::InkColour(PlaceholderAnim::NameColour("Card")));
}

// The title's menus tell states apart by the sequence held: each state of their art
// draws differently (a locked extra reads "LOCKED", not the same square as a lit check).
TEST_F(PlaceholderAnimTest, TheTitlesStatesLookDifferent)
{
    std::string const title = Root() + "/Built";
    ASSERT_TRUE(testsupport::CopyPlaceholderTitle(title));
    device::SetTitleFolder(title);
    hv::PathRegistry::Destroy();
    hv::PathRegistry::Create();
    struct Art {
        char const* name;
        std::vector<char const*> states;
    } const arts[] = {
        {"M4_CheckCrossLock", {"LitY", "UnlitY", "Locked", "LitX", "UnlitX"}},
        {"M3_Badge", {"Achieved", "Unachieved"}},
        {"M7_Icons", {"Zone1", "Zone2", "Zone3", "Zone4", "Zone5", "Riding", "Archery", "Triplets", "PinTheTail", "Menu"}},
        {"M1_ActivityButton", {"Active", "Inactive", "Select", "Trigger", "Activate", "Prompt"}},
    };
    for (Art const& art : arts) {
        SCOPED_TRACE(art.name);
        hv::TileAnimData data(art.name, false, false);
        ASSERT_TRUE(data.IsLoaded());
        std::vector<std::vector<uint8_t>> seen;
        for (char const* state : art.states) {
            uint16_t const sequence = data.GetSequenceIndexByName(hv::HashString(state));
            ASSERT_LT(sequence, data.GetNumSequences()) << state;
            Frame const f = Show(data, sequence, 0);
            for (std::vector<uint8_t> const& other : seen)
                EXPECT_NE(f.rgba, other) << state;
            seen.push_back(f.rgba);
        }
    }
}

} // namespace
