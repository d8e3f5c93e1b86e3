// A world scene drawn on the device's display: the background under the camera, and a
// foreground blended over it only when both of its files are found.
#include "tests/framework/world/WorldFixture.h"

#include "engine/core/PathRegistry.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/content/TiledBackgroundWriter.h"

#include <cstdlib>

namespace {

using content::Colour;
using content::TiledBackgroundWriter;

// 640 by 320 pictures split into 20 by 10 tiles of 32 pixels.
constexpr int kTile = 32;
// Written at 248 but checked against 255 with a tolerance of 8, so the check passes with either
// value.
Colour const kBlueish{ 0, 0, 248, 255 };
Colour const kGreenish{ 0, 248, 0, 255 };

class WorldSceneDrawTest : public DisplayTest {
protected:
    // The path registry starts after the display and TearDown stops it before the display, in
    // reverse order.
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        hv::PathRegistry::Create();
    }
    void TearDown() override
    {
        hv::PathRegistry::Destroy();
        DisplayTest::TearDown();
    }

    // 640 x 320 pictures: the background one colour, the foreground opaque on its right
    // half only.
    void WriteBackground(bool foregroundIndex, bool foregroundData)
    {
        // The background is written whole. The foreground is built in memory and written file by
        // file, so a case can leave out either its index or its data.
        std::string const levels = TitleFolder() + "/Levels";
        content::Image bg(640, 320);
        bg.Fill(kBlueish);
        ASSERT_TRUE(TiledBackgroundWriter::Write(levels, "Bg", bg, kTile, TiledBackgroundWriter::kFormat5551));
        content::Image fg(640, 320);
        fg.Fill(Colour{ 0, 0, 0, 0 });
        // Green from x 240 to the right edge; the rest stays fully transparent.
        fg.FillRect(240, 0, 640, 320, kGreenish);
        content::TiledBackgroundFiles const files =
            TiledBackgroundWriter::Build(fg, kTile, TiledBackgroundWriter::kFormat5551);
        if (foregroundIndex) {
            ASSERT_TRUE(content::WriteFile(levels + "/Bg_FG.til", files.index));
        }
        if (foregroundData) {
            ASSERT_TRUE(content::WriteFile(levels + "/Bg_FG-tiled.tex", files.data));
        }
    }
};

TEST_F(WorldSceneDrawTest, TheForegroundNeedsBothFilesAndDropsItsClearTexels)
{
    struct Case {
        bool index, data, foreground;
    };
    for (Case const c : { Case{ false, false, false }, Case{ true, false, false }, Case{ false, true, false },
                          Case{ true, true, true } }) {
        SCOPED_TRACE(std::to_string(c.index) + std::to_string(c.data));
        // The previous case's files are removed, so a missing foreground file really is missing.
        RemoveTree(TitleFolder() + "/Levels");
        WriteBackground(c.index, c.data);
        world_test::TestScene scene;
        scene.Enter();
        scene.LoadBackgrounds("Bg");
        EXPECT_EQ(scene.HasForeground(), c.foreground);

        world_test::TestView view(scene);
        view.SetScreen(hv::ScreenManager::Get());
        // The view's corner at the world's origin.
        view.GetCamera().SnapToPosition(hv::Vector3(hv::Fixed(240), hv::Fixed(136), hv::Fixed(0)));
        view.Update(0);
        scene.UpdateBackgrounds(view);
        ClearScreenTo(1, 1, 1);
        scene.Draw(view);
        Frame const frame = ReadFrame();
        // Away from tile edges, where filtering mixes neighbours.
        for (int y : { 16, 136, 250 }) {
            for (int x : { 16, 100, 200, 300, 400, 460 }) {
                // Only pixels right of 240 can show green, and only when the foreground loaded.
                // For example, x 200 must stay blue in every case.
                Rgba const want = x > 240 && c.foreground ? Rgba{ 0, 255, 0, 255 } : Rgba{ 0, 0, 255, 255 };
                Rgba const got = frame.At(x, y);
                EXPECT_TRUE(std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 &&
                            std::abs(got.b - want.b) <= 8)
                    << x << "," << y << " shows " << got << ", not " << want;
            }
        }
        // After drawing, alpha testing must be off, so the foreground's clear texels leave no
        // alpha-test state behind.
        GLboolean alphaTest = GL_TRUE;
        glGetBooleanv(GL_ALPHA_TEST, &alphaTest);
        EXPECT_EQ(alphaTest, GL_FALSE);
    }
}

} // namespace
