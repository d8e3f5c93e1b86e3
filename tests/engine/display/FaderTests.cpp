// The fader: its level over a fade on the frame clock (start, in between, the end by
// level, after), fades started at once or over one another, the rectangle over each
// model and orientation, and what it leaves on the screen.
#include <GLES/gl.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameHost.h"
#include "engine/display/Fader.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/FixedPointHelpers.h"

namespace {

using fixedtest::Raw;
using hv::Fader;
using hv::Fixed;

class FaderTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        hv::GameHost::Create();
        Tick(0);
    }
    void TearDown() override
    {
        hv::GameHost::Destroy();
        DisplayTest::TearDown();
    }

    // One frame of ms milliseconds: the host's clock, then the fader.
    void Tick(uint32_t ms, Fader* pFader = nullptr)
    {
        device::AdvanceClock(ms);
        hv::GameHost::s_pGameHost->Update();
        if (pFader != nullptr)
            pFader->Update(ms);
    }
    uint32_t Now() const { return hv::GameHost::s_pGameHost->currentTime; }
};

TEST_F(FaderTest, FadesFollowTheFrameClockAndEndByLevel)
{
    struct Step {
        uint32_t at; // ms after the fade began
        int32_t level;
        bool complete;
    };
    struct Case {
        bool out;
        Fixed from;
        int32_t rate;
        std::vector<Step> steps;
    } const cases[] = {
        // 131/65536 a millisecond: 1.0 is passed only at 501 ms.
        {true, Fixed(0), 131, {{0, 0, false}, {1, 131, false}, {250, 32750, false}, {500, 65500, false},
                               {501, 0x10000, true}, {900, 0x10000, true}}},
        // -132/65536 (the quotient rounds down): 0 is reached at 497 ms.
        {false, Fixed(1), -132, {{0, 0x10000, false}, {33, 65536 - 4356, false}, {496, 64, false},
                                 {497, 0, true}, {2000, 0, true}}},
        // Half-way to 1.0 at the same speed per millisecond as from 0.
        {true, Fixed(0.5), 65, {{100, 32768 + 6500, false}, {504, 32768 + 32760, false}, {505, 0x10000, true}}},
    };
    for (Case const& c : cases) {
        Fader fader;
        fader.SetLevel(c.from);
        uint32_t const start = Now();
        if (c.out)
            fader.FadeOut(500);
        else
            fader.FadeIn(500);
        EXPECT_EQ(fader.GetRate(), Raw(c.rate));
        EXPECT_FALSE(fader.IsFadeComplete());
        for (Step const& s : c.steps) {
            Tick(start + s.at - Now(), &fader);
            EXPECT_EQ(fader.GetLevel(), Raw(s.level)) << (c.out ? "out" : "in") << " at " << s.at;
            EXPECT_EQ(fader.IsFadeComplete(), s.complete) << (c.out ? "out" : "in") << " at " << s.at;
        }
    }
}

TEST_F(FaderTest, ImmediateAndOverlappingFades)
{
    Fader fader;
    EXPECT_EQ(fader.GetLevel(), Fixed(0));
    EXPECT_TRUE(fader.IsFadeComplete());

    fader.FadeIn(500); // already there
    EXPECT_TRUE(fader.IsFadeComplete());
    EXPECT_EQ(fader.GetRate(), Fixed(0));

    fader.FadeOut(0);
    EXPECT_EQ(fader.GetLevel(), Fixed(1));
    EXPECT_TRUE(fader.IsFadeComplete());
    fader.FadeIn(0);
    EXPECT_EQ(fader.GetLevel(), Fixed(0));

    // A fade in started half-way through a fade out goes back down from where it was.
    fader.FadeOut(500);
    Tick(250, &fader);
    Fixed const mid = fader.GetLevel();
    EXPECT_EQ(mid, Raw(32750));
    fader.FadeIn(250);
    EXPECT_LT(fader.GetRate(), Fixed(0));
    Tick(0, &fader);
    EXPECT_EQ(fader.GetLevel(), mid);
    Tick(125, &fader);
    EXPECT_LT(fader.GetLevel(), mid);
    EXPECT_GT(fader.GetLevel(), Fixed(0));
    Tick(125, &fader);
    EXPECT_EQ(fader.GetLevel(), Fixed(0));
    EXPECT_TRUE(fader.IsFadeComplete());

    // A first update long after the start (a suspended title) still ends the fade.
    fader.FadeOut(500);
    Tick(40000, &fader);
    EXPECT_EQ(fader.GetLevel(), Fixed(1));
    EXPECT_TRUE(fader.IsFadeComplete());
}

TEST_F(FaderTest, RectangleCoversTheVirtualPixelsFromTheOrigin)
{
    auto corner = [](Fader const& f) { return std::make_pair(f.GetVertices()[15], f.GetVertices()[16]); };
    {
        Fader fader;
        int16_t const expected[18] = {0, 0, 0, 480, 0, 0, 0, 272, 0, 0, 272, 0, 480, 0, 0, 480, 272, 0};
        EXPECT_TRUE(std::equal(expected, expected + 18, fader.GetVertices()));

        // The screen turns: the next update builds it with width and height exchanged.
        hv::ScreenManager::Get()->SetOrientation(1);
        EXPECT_EQ(corner(fader), std::make_pair(int16_t(480), int16_t(272)));
        fader.Update(0);
        EXPECT_EQ(corner(fader), std::make_pair(int16_t(272), int16_t(480)));
        hv::ScreenManager::Get()->SetOrientation(3);
        fader.Update(0);
        EXPECT_EQ(corner(fader), std::make_pair(int16_t(480), int16_t(272)));
    }
    StartDisplay(device::Model::Handheld);
    hv::ScreenManager::Get()->m_rVirtualPixels = hv::Rectangle(80, 16, 400, 256);
    Fader fader;
    EXPECT_EQ(corner(fader), std::make_pair(int16_t(320), int16_t(240)));
    EXPECT_EQ(fader.GetVertices()[0], 0);
    EXPECT_EQ(fader.GetVertices()[1], 0);
}

TEST_F(FaderTest, ScreenIsCoveredAsTheLevelSays)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        StartDisplay(model);
        hv::Screen* pScreen = hv::ScreenManager::Get();
        if (model == device::Model::Handheld)
            pScreen->m_rVirtualPixels = hv::Rectangle(80, 16, 400, 256);
        int const w = pScreen->GetWidth(), h = pScreen->GetHeight();
        Fader fader;
        fader.SetScreen(pScreen);

        // Red under the fader, then the fader under its window's projection.
        auto draw = [&] {
            ClearScreenTo(1, 0, 0);
            hv::ApplyOrthographicProjection(&fader, Fixed(0), Fixed(-1000));
            glLoadIdentity();
            fader.Draw();
            return ReadFrame();
        };

        // Start: nothing drawn, and no GL state touched.
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        Frame const start = draw();
        EXPECT_EQ(start.Count(kRed), w * h);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

        // Middle: half the red shows through everywhere.
        fader.SetLevel(Fixed(0.5));
        Frame const middle = draw();
        Rgba const half = middle.At(0, 0);
        EXPECT_NEAR(half.r, 128, 1);
        EXPECT_EQ(half.g, 0);
        EXPECT_EQ(middle.Count(half), w * h);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

        // End of a fade out, and the frames after it: black corner to corner.
        fader.FadeOut(0);
        Frame const end = draw();
        EXPECT_TRUE(end.RectIs(0, 0, w, h, kBlack));
        fader.Update(16);
        EXPECT_TRUE(draw().RectIs(0, 0, w, h, kBlack));
    }
}

} // namespace
