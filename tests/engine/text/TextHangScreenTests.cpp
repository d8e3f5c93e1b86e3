// The engine's hang screens on the headless device: the message laid out on its surface
// and drawn over the whole screen, and the assertion wait let go by the real input
// service.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameHost.h"
#include "engine/core/VerboseAssert.h"
#include "engine/input/Input.h"
#include "engine/text/FontManager.h"
#include "engine/text/TextHangScreen.h"
#include "engine/text/TextSurface.h"
#include "tests/engine/text/TextTestSupport.h"

namespace {

using hv::TextHangScreen;

class TextHangScreenTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // Box letters four wide, five apart, eight high: 63 of them fit in 318 pixels.
        Write(TextHangScreen::kFontName, TextHangScreen::kFontSize, texttest::Letters());
        hv::FontManager::Create();
        TextHangScreen::Create();
    }
    void TearDown() override
    {
        TextHangScreen::Destroy();
        hv::FontManager::Destroy();
        TextTest::TearDown();
    }

    static TextHangScreen& Screen() { return *TextHangScreen::sm_pInstance; }
};

TEST_F(TextHangScreenTest, CreateInstallsItForCoreAndDestroyTakesItBack)
{
    EXPECT_EQ(hv::HangScreen::Get(), TextHangScreen::sm_pInstance);
    TextHangScreen::Destroy();
    EXPECT_EQ(hv::HangScreen::Get(), nullptr);
}

TEST_F(TextHangScreenTest, LinesStackByLineHeightAndOnesPastTheCapacityAreLeftOut)
{
    struct Line {
        int top;
        uint32_t characters;
    };
    struct Case {
        char const* name;
        std::string message;
        std::vector<Line> lines;
    } const cases[] = {
        {"one line", "HANG", {{0, 4}}},
        {"wraps at 318 pixels", std::string(70, 'B'), {{0, 63}, {8, 7}}},
        // 63 + 63 + 63 fit the 200 characters, a fourth full line does not, the last
        // two letters do: they show one line lower, with a gap above.
        {"past the capacity", std::string(254, 'C'), {{0, 63}, {8, 63}, {16, 63}, {32, 2}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Screen().BeginMessage(c.message));
        hv::TextSurface const* surface = Screen().GetMessageSurface();
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->GetBlocks().size(), c.lines.size());
        for (size_t k = 0; k < c.lines.size(); ++k) {
            hv::TextBlock const& block = *surface->GetBlocks()[k];
            EXPECT_EQ(block.m_fX.ToInt(), 0) << k;
            EXPECT_EQ(block.m_fY.ToInt(), c.lines[k].top) << k;
            EXPECT_EQ(block.m_uTriangleCount, 2 * c.lines[k].characters) << k;
        }
        Screen().EndMessage();
        EXPECT_EQ(Screen().GetMessageSurface(), nullptr);
    }
    EXPECT_EQ(hv::FontManager::sm_pInstance->GetFontCount(), 0u) << "every line's font is given back";
}

TEST_F(TextHangScreenTest, FrameIsGreenTextOnBlackOverTheWholeScreen)
{
    // Whatever the game clears to is covered by the black backdrop.
    hv::WindowManager::sm_pInstance->m_fClearColour[0] = hv::Fixed(1);
    hv::WindowManager::sm_pInstance->m_fClearColour[3] = hv::Fixed(1);
    ASSERT_TRUE(Screen().BeginMessage("AB"));
    Screen().DrawMessageFrame();
    Frame const f = ReadFrame();
    // The 320 x 240 layout stretched over the tablet's 480 x 272: 'A' covers x 0 to 6.
    EXPECT_TRUE(f.RectIs(0, 0, 5, 8, kGreen));
    EXPECT_TRUE(f.RectIs(6, 0, 7, 8, kBlack)) << "the gap between the letters";
    EXPECT_TRUE(f.RectIs(0, 12, 480, 272, kBlack));
    EXPECT_TRUE(f.RectIs(20, 0, 480, 12, kBlack));
    Screen().EndMessage();
}

TEST_F(TextHangScreenTest, AssertionWaitEndsOnPauseOrATwoSecondTouchThroughTheInputService)
{
    hv::GameHost::Create();
    hv::Input::Create(1);
    struct Case {
        char const* name;
        bool touch;
        uint32_t minMs, maxMs;
    } const cases[] = {
        {"pause", false, 0, 17},
        // The 118th counted pass of 17 ms takes the hold past two seconds: 117 sleeps.
        {"touch held", true, 1989, 1989},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.touch)
            device::PushTouch(100, 100, true);
        else
            device::PushButtons(0x400);
        uint32_t const start = device::NowMs();
        boost::assertion_failed("x > 0", "Spawn", "Arena.cpp", 12);
        uint32_t const waited = device::NowMs() - start;
        EXPECT_GE(waited, c.minMs);
        EXPECT_LE(waited, c.maxMs);
        device::PushTouch(100, 100, false);
        device::PushButtons(0);
        hv::Input::s_pInput->Update(0);
        hv::Input::s_pInput->Update(0);
    }
    EXPECT_EQ(Logged("Expression: x > 0"), 2);
    hv::Input::Destroy();
    hv::GameHost::Destroy();
}

} // namespace
