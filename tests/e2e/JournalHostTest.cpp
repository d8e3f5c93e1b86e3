// End-to-end: the journal in the real host under the manual clock, on both models. From
// a fresh save: the main menu's journal button, the tutorial, the fact and diagram
// pages, back to the menu, then the diagram picker through the activity picker and back
// to the menu (tests/host/journal-<model>.txt). Then, on that save with the candle
// found, a second start: the fact pages and the candle's three clips, B to the menu
// (journal-facts-<model>.txt). What was heard, the saves, the mix and the pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/SaveFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

std::vector<std::string> HeardLines(std::string const& output)
{
    std::vector<std::string> heard;
    std::istringstream in(output);
    std::string line;
    std::string const prefix = "Playing audio file: ";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            heard.push_back(line.substr(prefix.size()));
    return heard;
}

std::string SaveOf(std::string const& root)
{
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(root)) {
        if (e.path().filename() == "SaveGame.bin") {
            std::ifstream in(e.path(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return std::string();
}

void PatchSave(std::string const& root, hvfw::SaveField const& field, uint32_t index, uint64_t value)
{
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(root)) {
        if (e.path().filename() == "SaveGame.bin") {
            std::fstream f(e.path(), std::ios::binary | std::ios::in | std::ios::out);
            testsupport::PutField(f, field, index, value);
        }
    }
}

// The mix's 16-bit samples: whether it holds sound and how many samples sit at full scale.
struct Mix {
    int peak = 0;
    size_t clipped = 0;
    size_t samples = 0;
};

Mix ReadMix(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Mix mix;
    size_t const data = bytes.find("data");
    if (data == std::string::npos)
        return mix;
    for (size_t at = data + 8; at + 1 < bytes.size(); at += 2) {
        int16_t const s = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
        int const a = s < 0 ? -s : s;
        mix.peak = a > mix.peak ? a : mix.peak;
        mix.clipped += a >= 32767 ? 1 : 0;
        ++mix.samples;
    }
    return mix;
}

class JournalHostTest : public TitleRunTest {
protected:
    JournalHostTest() : TitleRunTest("journal-e2e") {}

    testsupport::HostRun Run(std::string const& model, std::string const& script, int frames, std::string const& tag)
    {
        std::string const shots = (m_dir / ("shots-" + tag)).string();
        std::string const root = (m_dir / ("root-" + model)).string();
        return testsupport::RunHost(HostProgram() + " --title " + m_title + " --model " +
                                    model + " --clock manual --frames " + std::to_string(frames) + " --input " +
                                    SOURCE_DIR + "/tests/host/" + script + "-" + model + ".txt --screenshots " + shots +
                                    " --screenshot-every 150 --audio-out " + (m_dir / (tag + ".wav")).string() +
                                    " --data " + root);
    }
    testsupport::Screenshot Shot(std::string const& tag, int frame)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
        return testsupport::ReadScreenshot((m_dir / ("shots-" + tag)).string() + name);
    }
};

} // namespace

TEST_F(JournalHostTest, TheJournalFromTheMainMenuItsPagesThePickerAndAFactsClipsOnBothModels)
{
    struct Model {
        char const* name;
        int dx, dy; // the handheld shows the middle of the layout
    } const models[] = {{"tablet", 0, 0}, {"handheld", 80, 16}};
    std::vector<std::string> const journal = {
        "KVNA0034b", // the main menu's journal line
        "KVNA0647", "KVNA0648", "KVNA0649", // the tutorial
        "h_QUIL_MenuSelectSfx_6", "KVNA0032", // facts and their introduction
        "h_QUIL_DefaultClickSfx_6", "KVNA0652", "KVNA0653", // a zone-1 fact not found yet
        "SFX_PageTurn.ogg", "SFX_PageTurn.ogg", "h_QUIL_BackSfx_6",
        "h_QUIL_MenuSelectSfx_6", "KVNA0032", // diagrams
        "h_QUIL_HintButtonSfx_6", "KVNA0660", "KVNA0659", // the hint
        "h_QUIL_BackSfx_6", "h_QUIL_BackSfx_6", // the cover, the menu
        "h_QUIL_MenuSelectSfx_6", "KVNA0012", "KVNA0028b", "KVNA0028c", // the activity picker
        "h_QUIL_MenuSelectSfx_6", "KVNA0014", "MUS_NIS", "KVHR0314", // the diagrams' intro
        "KVNA0032b", "MUS_Menu", "KVNA0032", // the picker, a diagram not done yet
        "SFX_PageTurn.ogg", "SFX_PageTurn.ogg", "h_QUIL_BackSfx_6", "KVNA0028b", "KVNA0028c",
    };
    for (Model const& m : models) {
        SCOPED_TRACE(m.name);
        std::string const tag1 = std::string("journal-") + m.name;
        testsupport::HostRun const first = Run(m.name, "journal", 2300, tag1);
        ASSERT_EQ(first.status, 0) << first.output;
        EXPECT_TRUE(testsupport::MissingNameLines(first.output).empty())
            << testsupport::JoinLines(testsupport::MissingNameLines(first.output));
        std::vector<std::string> const heard = HeardLines(first.output);
        std::vector<std::string> const ours(std::find(heard.begin(), heard.end(), "KVNA0034b"), heard.end());
        ASSERT_GE(ours.size(), journal.size()) << testsupport::JoinLines(heard);
        EXPECT_EQ(std::vector<std::string>(ours.begin(), ours.begin() + static_cast<long>(journal.size())), journal)
            << testsupport::JoinLines(heard);

        std::string const root = (m_dir / (std::string("root-") + m.name)).string();
        std::string save = SaveOf(root);
        ASSERT_EQ(save.size(), 1888u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kJournalTutorialDone), 1u) << "the tutorial was heard out";
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kJournalOpenings), 2u)
            << "the journal and the picker each count an opening";
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kFactNotFound, 1), 1u) << "the candle is not found yet";

        Mix const mix = ReadMix((m_dir / (tag1 + ".wav")).string());
        EXPECT_GT(mix.samples, 0u);
        EXPECT_GT(mix.peak, 2000);
        EXPECT_EQ(mix.clipped, 0u);

        // Pictures, in layout pixels: the cover (its two mode buttons), the fact pages
        // (an icon with its lock), the picker (a diagram's icon), the menu at the end.
        testsupport::Screenshot const cover = Shot(tag1, 900), facts = Shot(tag1, 1050), picker = Shot(tag1, 1800),
                                          end = Shot(tag1, 2250);
        ASSERT_FALSE(cover.Empty() || facts.Empty() || picker.Empty() || end.Empty());
        EXPECT_EQ(cover.Rgb(200 - m.dx, 165 - m.dy), testsupport::FillRgb("JournalHUDModes"));
        EXPECT_EQ(cover.Rgb(240 - m.dx, 180 - m.dy), testsupport::FillRgb("JournalHUD"));
        EXPECT_EQ(facts.Rgb(166 - m.dx, 77 - m.dy), testsupport::FillRgb("JournalIcons")) << "the candle's icon";
        EXPECT_EQ(facts.Rgb(222 - m.dx, 77 - m.dy), testsupport::FillRgb("JournalLock")) << "its lock";
        EXPECT_EQ(facts.Rgb(240 - m.dx, 180 - m.dy), testsupport::FillRgb("JournalHUD"));
        EXPECT_EQ(picker.Rgb(96 - m.dx, 77 - m.dy), testsupport::FillRgb("JournalIcons"));
        EXPECT_EQ(end.Rgb(240 - m.dx, 60 - m.dy), testsupport::FillRgb("M1_Background"));

        // A second start on that save, with the candle found.
        PatchSave(root, GameSaveData::kFactNotFound, 1, 0);
        std::string const tag2 = std::string("facts-") + m.name;
        testsupport::HostRun const second = Run(m.name, "journal-facts", 1400, tag2);
        ASSERT_EQ(second.status, 0) << second.output;
        std::vector<std::string> const again = HeardLines(second.output);
        auto from = std::find(again.begin(), again.end(), "KVNA0034b");
        ASSERT_GE(again.end() - from, 7) << testsupport::JoinLines(again);
        EXPECT_EQ(std::vector<std::string>(from + 1, from + 3),
                  (std::vector<std::string>{"h_QUIL_MenuSelectSfx_6", "KVNA0032"}))
            << "no tutorial the second time";
        std::set<std::string> const candle(from + 3, from + 6);
        EXPECT_EQ(candle, (std::set<std::string>{"KVNA0117", "KVNAVS0016", "KVNA0121"})) << "each clip once";
        EXPECT_EQ(*(from + 6), "h_QUIL_BackSfx_6");
        save = SaveOf(root);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kFactAllHeard, 1), 0u) << "one order, not yet run through";
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kFactPosition, 1), 3u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kJournalOpenings), 3u);
        testsupport::Screenshot const found = Shot(tag2, 1050), menu = Shot(tag2, 1350);
        ASSERT_FALSE(found.Empty() || menu.Empty());
        EXPECT_EQ(found.Rgb(222 - m.dx, 77 - m.dy), testsupport::FillRgb("JournalCheckmark")) << "the candle's check mark";
        EXPECT_EQ(found.Rgb(152 - m.dx, 77 - m.dy), testsupport::FillRgb("JournalLock")) << "the brick's lock";
        EXPECT_EQ(menu.Rgb(240 - m.dx, 60 - m.dy), testsupport::FillRgb("M1_Background"));
    }
}
