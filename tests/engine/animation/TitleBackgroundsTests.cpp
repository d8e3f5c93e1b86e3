// The title's tiled backgrounds as mktitle writes them: each one the code names loads
// whole and draws with no blank cell inside the picture.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/ScrollableQuad.h"
#include "engine/core/PathRegistry.h"
#include "tests/engine/animation/AnimTestSupport.h"
#include "tests/support/PlaceholderTitle.h"

namespace {

using hv::Fixed;

class TitleBackgroundsTest : public AnimTest {};

TEST_F(TitleBackgroundsTest, EveryBackgroundTheTitleNamesLoadsAndDraws)
{
    std::string const title = Root() + "/Built";
    ASSERT_TRUE(testsupport::CopyPlaceholderTitle(title));
    device::SetTitleFolder(title);
    hv::PathRegistry::Destroy();
    hv::PathRegistry::Create();
    char const* const names[] = {"Adv_Zone_1",       "Adv_Zone_2",       "Adv_Zone_3",       "Adv_Zone_4",
                                 "Adv_Zone_5",       "NIS_Zone_1_Intro", "NIS_Zone_2_Intro", "NIS_Zone_3_Intro",
                                 "NIS_Zone_4_Intro", "NIS_Zone_5_Intro", "NIS_Zone_5_Outro"};
    for (char const* name : names) {
        SCOPED_TRACE(name);
        device::ClearDebugLines();
        hv::ScrollableQuad quad(32, 0);
        quad.m_Depth = Fixed(500);
        quad.Initialize(name);
        ASSERT_GE(quad.GetPictureColumns(), 17) << "wider than the screen";
        ASSERT_GE(quad.GetPictureRows(), 9);
        // A view well inside the picture shows no blank (red) cell.
        quad.m_Position = hv::Vector2(Fixed(100), Fixed(20));
        quad.Update();
        ClearScreen();
        quad.Draw();
        Frame const f = ReadFrame();
        EXPECT_EQ(f.Count(kRed), 0);
        EXPECT_EQ(Logged("TileResourceFile"), 0);
    }
}

} // namespace
