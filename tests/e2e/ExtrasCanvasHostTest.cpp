// End-to-end: the extras sandbox's paint page under the real host on both models,
// driven by tests/host/extras-canvas.txt under the manual clock: a pen box filled on a
// double tap, the other tools, an undo, a save into the player's folder with its
// thumbnail, a clear, and the picture reloaded after turning to the room and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"

namespace {

bool IsWhite(uint32_t rgb)
{
    return rgb == 0xFFFFFF;
}

// The page's blue in 4-bit channels: (1, 3, 13) of 15.
bool IsPageBlue(uint32_t rgb)
{
    return (rgb >> 16) < 40 && ((rgb >> 8) & 0xFF) < 80 && (rgb & 0xFF) > 200;
}

uintmax_t SizeOfSaved(std::filesystem::path const& root, std::string const& name)
{
    std::error_code ec;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(root, ec))
        if (entry.path().filename() == name)
            return entry.file_size();
    return 0;
}

class ExtrasCanvasHostTest : public TitleRunTest {
protected:
    ExtrasCanvasHostTest() : TitleRunTest("canvas-e2e") {}
};

TEST_F(ExtrasCanvasHostTest, PaintFillUndoSaveAndReloadOnBothModels)
{
    struct Model {
        char const* name;
        int width, height; // the canvas: the screen's width, at most 256 rows
        int screenHeight;
    } const models[] = {{"tablet", 480, 256, 272}, {"handheld", 320, 240, 240}};
    for (Model const& m : models) {
        SCOPED_TRACE(m.name);
        std::string const input = HostScript("extras-canvas.txt");
        std::string const shots = (m_dir / (std::string("shots-") + m.name)).string();
        std::filesystem::path const root = m_dir / (std::string("root-") + m.name);
        testsupport::HostRun r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --module " +
            testsupport::BuiltPath("tests/ExtrasSandboxApp.so") + " --model " + m.name +
            " --clock manual --frames 460 --input " + input + " --screenshots " + shots + " --data " + root.string());
        ASSERT_EQ(r.status, 0) << r.output;

        std::string const canvas = std::to_string(m.width) + " x " + std::to_string(m.height);
        std::vector<std::string> const lines = {
            "CanvasPage: a " + canvas + " canvas",
            "CanvasPage: slot 0 is empty",
            "CanvasPage: colour blue",
            "CanvasPage: fill at 120," + std::to_string(m.screenHeight - 140),
            "CanvasPage: tool pattern",
            "CanvasPage: tool points",
            "CanvasPage: tool triangle",
            "CanvasPage: tool stamp",
            "CanvasPage: stamp at",
            "CanvasPage: undo",
            "CanvasPage: saved slot 0 (" + std::to_string(m.width * m.height * 4) + " bytes)",
            "CanvasPage: clear",
            "CanvasPage: a " + canvas + " canvas",
            "CanvasPage: loaded slot 0",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        EXPECT_EQ(r.output.find("CanvasPage: fill at", at[3] + 1), std::string::npos) << "one fill only";

        EXPECT_EQ(SizeOfSaved(root, "SandboxCanvas0.pic"), uintmax_t(m.width * m.height * 4));
        EXPECT_EQ(SizeOfSaved(root, "SandboxCanvas0.pic.thumb"), uintmax_t((m.width / 4) * (m.height / 4) * 2));

        auto shot = [&](int frame) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            testsupport::Screenshot s = testsupport::ReadScreenshot(shots + name);
            EXPECT_FALSE(s.Empty()) << name;
            return s;
        };
        // The filled box: blue inside, red edge, white outside.
        testsupport::Screenshot const filled = shot(100);
        ASSERT_FALSE(filled.Empty());
        EXPECT_TRUE(IsPageBlue(filled.Rgb(120, 140))) << std::hex << filled.Rgb(120, 140);
        EXPECT_TRUE((filled.Rgb(40, 140) >> 16) > 200 && (filled.Rgb(40, 140) & 0xFFFF) < 0x3030)
            << std::hex << filled.Rgb(40, 140);
        EXPECT_TRUE(IsWhite(filled.Rgb(230, 140)));
        // The stamp, then undone; the triangle it covered nothing of stays.
        testsupport::Screenshot const stamped = shot(330), undone = shot(350);
        ASSERT_FALSE(stamped.Empty() || undone.Empty());
        EXPECT_FALSE(IsWhite(stamped.Rgb(250, 175)));
        EXPECT_TRUE(IsWhite(undone.Rgb(250, 175)));
        EXPECT_FALSE(IsWhite(undone.Rgb(295, 112))) << "the triangle";
        // After the save the box shows in slot 0's thumbnail at the top right.
        int const tw = m.width / 4, th = m.height / 4;
        int const thumbX = m.width - 3 * (tw + 4) + 120 / 4;
        int const thumbY = 2 + th - (m.screenHeight - 140) / 4;
        testsupport::Screenshot const saved = shot(370);
        ASSERT_FALSE(saved.Empty());
        EXPECT_FALSE(IsPageBlue(stamped.Rgb(thumbX, thumbY)));
        EXPECT_TRUE(IsPageBlue(saved.Rgb(thumbX, thumbY))) << std::hex << saved.Rgb(thumbX, thumbY);
        // Cleared, then reloaded after the page turns.
        testsupport::Screenshot const cleared = shot(390), reloaded = shot(440);
        ASSERT_FALSE(cleared.Empty() || reloaded.Empty());
        EXPECT_TRUE(IsWhite(cleared.Rgb(120, 140)));
        EXPECT_TRUE(IsPageBlue(reloaded.Rgb(120, 140)));
        EXPECT_TRUE(IsWhite(reloaded.Rgb(250, 175)));
        EXPECT_FALSE(IsWhite(reloaded.Rgb(295, 112)));
    }
}

} // namespace
