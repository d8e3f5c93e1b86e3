// End-to-end: every area of every zone, in the real host on both models, as a child who
// has reached the castle goes back through them all. A first, empty run makes the save;
// the test opens all five zones with their tapestries seen and the first four zones'
// quests done. The walk (tests/host/zone-walk-<model>.txt, --cheats) enters each zone
// through the main menu, the zone picker and its tapestry, takes a screenshot in the area
// she starts in, then crosses to each next area with the developer chord, a screenshot in
// each, and back to the first; Home and "Yes" to the main menu. The log must show every
// area reached in turn and no other change of area; no screenshot may be mostly one flat
// colour or show the blank red of a missing background, and each must show its zone's
// background, a view unlike the area's before it and, in most, the area's name plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/HostRun.h"
#include "tests/support/SaveFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/BitmapFont.h"

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

// The zones as the placeholder level lays them out; picking a zone starts it afresh, the
// castle in its fifth area.
struct WalkedZone {
    int zone;
    int areas;
    int first;
};
constexpr WalkedZone kWalkedZones[] = {{1, 10, 1}, {2, 6, 1}, {3, 8, 1}, {4, 10, 1}, {5, 8, 5}};
// The tapestry of zone 1; the others follow.
constexpr int kFirstTapestry = 39;
// The colour the background shows where it has no picture.
constexpr uint32_t kBlankRed = 0xFF0000;

struct Visit {
    int zone;
    int area;
};

// The areas in the order the walk shows them, one screenshot each.
std::vector<Visit> WalkOrder()
{
    std::vector<Visit> order;
    for (WalkedZone const& z : kWalkedZones)
        for (int k = 0; k < z.areas; ++k)
            order.push_back({z.zone, (z.first - 1 + k) % z.areas + 1});
    return order;
}

// The frames of a script's screenshots, in order, and its last event's frame.
struct ScriptShots {
    std::vector<int> frames;
    int last = 0;
};

ScriptShots ReadScriptShots(std::string const& path)
{
    ScriptShots s;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        int frame = 0;
        std::string command;
        if (!(words >> frame >> command))
            continue;
        s.last = std::max(s.last, frame);
        if (command == "screenshot")
            s.frames.push_back(frame);
    }
    return s;
}

// The end of the area's name plate ("ADV_ZONE_2 AREA 6"): things in front of it may
// cover its start.
std::string AreaLabelEnd(int zone, int area)
{
    return "_" + std::to_string(zone) + " AREA " + std::to_string(area);
}

class ZoneWalkHostTest : public TitleRunTest {
protected:
    ZoneWalkHostTest() : TitleRunTest("zone-walk-e2e") {}

    void WalkEveryArea(std::string const& model)
    {
        std::string const root = (m_dir / model).string();
        std::string const host = HostCommand(model, root);
        fs::path savePath;
        ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
        {
            std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
            // Zones 1 to 5 open, the castle current; the first four zones' quests done and
            // what they give.
            testsupport::PutZoneCurrent(f, 4, 0, true);
            testsupport::PutQuestsComplete(f, 16);
            testsupport::PutField(f, GameSaveData::kJournalUnlocked, 1);
            testsupport::PutField(f, GameSaveData::kBowUnlocked, 1);
            for (uint32_t z = 0; z < 4; ++z)
                testsupport::PutField(f, GameSaveData::kTapestrySeen, z, 1);
        }
        std::string const input = HostScript(std::string("zone-walk-") + model + ".txt");
        ScriptShots const script = ReadScriptShots(input);
        std::vector<Visit> const order = WalkOrder();
        ASSERT_EQ(script.frames.size(), order.size()) << input << ": one screenshot an area";

        std::string const shots = (m_dir / (model + "-shots")).string();
        // Past the last event the main menu has come back.
        int const frames = script.last + 120;
        testsupport::HostRun const r = testsupport::RunHost(host + " --cheats --frames " + std::to_string(frames) +
                                                            " --input " + input + " --screenshots " + shots);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

        // Each zone through its tapestry, every area once in turn, back to the first, and
        // out to the main menu. The comma keeps area 1 from matching area 10.
        std::vector<std::string> lines;
        int changes = 0;
        for (WalkedZone const& z : kWalkedZones) {
            lines.push_back("TapestryScene " + std::to_string(kFirstTapestry + z.zone - 1));
            lines.push_back("AdventureScene: zone " + std::to_string(z.zone) + ", area " + std::to_string(z.first) +
                            ",");
            for (int k = 1; k <= z.areas; ++k)
                lines.push_back("AdventureScene: area " + std::to_string((z.first - 1 + k) % z.areas + 1) + ",");
            lines.push_back("Load animation: M1_Background");
            changes += z.areas;
        }
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            if (at[i] == std::string::npos) {
                ADD_FAILURE() << model << ": after \"" << (i > 0 ? lines[i - 1] : std::string("the start"))
                              << "\" the log lacks \"" << lines[i] << "\" (or what came between)\n"
                              << r.output;
                break;
            }
        // No change of area but the chords'.
        size_t count = 0;
        for (size_t p = r.output.find("AdventureScene: area "); p != std::string::npos;
             p = r.output.find("AdventureScene: area ", p + 1))
            ++count;
        EXPECT_EQ(count, static_cast<size_t>(changes)) << model;

        // Each shot: not mostly one colour, nothing of the blank red, the zone's own
        // background in view and not dimmed by a fade (its colour exact), and a view of its
        // own, unlike the area's before it (the same view again differs by under 1%).
        std::vector<int> plates(std::size(kWalkedZones), 0), shown(std::size(kWalkedZones), 0);
        testsupport::Screenshot before;
        for (size_t i = 0; i < order.size(); ++i) {
            Visit const v = order[i];
            std::string const where = model + " zone " + std::to_string(v.zone) + " area " + std::to_string(v.area) +
                                      " (frame " + std::to_string(script.frames[i]) + ")";
            testsupport::Screenshot shot = testsupport::ReadFrame(shots, script.frames[i]);
            ASSERT_FALSE(shot.Empty()) << where;
            double const pixels = static_cast<double>(shot.width) * shot.height;
            EXPECT_LT(testsupport::FlatShare(shot), 0.5) << where << ": mostly one flat colour";
            EXPECT_EQ(testsupport::ColourCount(shot, kBlankRed), 0) << where << ": the background has no picture there";
            std::string const background = "Adv_Zone_" + std::to_string(v.zone);
            EXPECT_GE(testsupport::FillOf(shot, background.c_str()).n / pixels, 0.05)
                << where << ": its zone's background not in view, or dimmed";
            if (i > 0 && order[i - 1].zone == v.zone) {
                EXPECT_GE(testsupport::DiffCount(before, shot, 0, 0, shot.width, shot.height) / pixels, 0.03)
                    << where << ": the view of the area before";
            }
            size_t const z = static_cast<size_t>(v.zone - 1);
            ++shown[z];
            plates[z] += testsupport::LabelEndings(shot, AreaLabelEnd(v.zone, v.area)) > 0 ? 1 : 0;
            before = std::move(shot);
        }
        // Things standing in front may hide every copy of an area's name plate in a view;
        // a background out of place would hide them in all.
        for (size_t z = 0; z < shown.size(); ++z)
            EXPECT_GE(2 * plates[z], shown[z]) << model << " zone " << z + 1 << ": its areas' name plates read in "
                                               << plates[z] << " of " << shown[z] << " views";
    }
};

} // namespace

TEST_F(ZoneWalkHostTest, EveryAreaOfEveryZoneOnTheTablet)
{
    WalkEveryArea("tablet");
}

TEST_F(ZoneWalkHostTest, EveryAreaOfEveryZoneOnTheHandheld)
{
    WalkEveryArea("handheld");
}

namespace {

// A shot of a bluish grey with labels drawn on it as the backgrounds draw them, at x and
// 10 down; offset: seen as a view standing half a pixel right and down of the picture's
// grid shows it, each pixel the mean of four.
testsupport::Screenshot LabelledShot(int width, int height, std::vector<std::pair<int, std::string>> const& labels,
                                     bool offset = false)
{
    content::Image image(width + 1, height + 1);
    image.Fill(content::Colour{96, 96, 160, 255});
    for (auto const& [x, text] : labels) {
        int const w = content::BitmapFont::TextWidth(text, 2), h = content::BitmapFont::TextHeight(2);
        image.FillRect(x - 2, 8, x + w + 2, 10 + h + 2, content::Colour{24, 24, 24, 255});
        content::BitmapFont::Draw(image, x, 10, text, content::Colour{248, 248, 248, 255}, 2);
    }
    testsupport::Screenshot shot;
    shot.width = width;
    shot.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            content::Colour const a = image.At(x, y), b = image.At(x + 1, y), c = image.At(x, y + 1),
                                  d = image.At(x + 1, y + 1);
            if (!offset)
                shot.rgba.insert(shot.rgba.end(), {a.r, a.g, a.b, 255});
            else
                shot.rgba.insert(shot.rgba.end(),
                                 {uint8_t((a.r + b.r + c.r + d.r) / 4), uint8_t((a.g + b.g + c.g + d.g) / 4),
                                  uint8_t((a.b + b.b + c.b + d.b) / 4), 255});
        }
    }
    return shot;
}

} // namespace

TEST(AreaLabelReaderTest, ReadsTheEndOfAPlateWhereTheTextEnds)
{
    for (bool const offset : {false, true}) {
        SCOPED_TRACE(offset ? "half a pixel off the grid" : "on the grid");
        testsupport::Screenshot const both = LabelledShot(200, 32, {{4, "AREA 10"}, {100, "AREA 1"}}, offset);
        EXPECT_EQ(testsupport::LabelEndings(both, "AREA 10"), 1);
        EXPECT_EQ(testsupport::LabelEndings(both, "AREA 1"), 1) << "not inside AREA 10";
        EXPECT_EQ(testsupport::LabelEndings(both, "AREA 2"), 0);
        EXPECT_EQ(testsupport::LabelEndings(LabelledShot(200, 32, {{4, "AREA 1"}, {100, "AREA 1"}}, offset), "AREA 1"),
                  2);

        // The start of a plate may be covered; the text read must be whole.
        testsupport::Screenshot const named = LabelledShot(200, 32, {{4, "ADV_ZONE_1 AREA 2"}}, offset);
        EXPECT_EQ(testsupport::LabelEndings(named, "_1 AREA 2"), 1);
        EXPECT_EQ(testsupport::LabelEndings(named, "ADV_ZONE_1 AREA 2"), 1);
        EXPECT_EQ(testsupport::LabelEndings(named, "_2 AREA 2"), 0);
        EXPECT_EQ(testsupport::LabelEndings(named, "_1 AREA 1"), 0);
        testsupport::Screenshot hidden = named;
        for (int y = 6; y < 24; ++y) {
            for (int x = 0; x < 28; ++x) {
                uint8_t* p = hidden.rgba.data() + (static_cast<size_t>(y) * hidden.width + x) * 4;
                p[0] = 200, p[1] = p[2] = 60;
            }
        }
        EXPECT_EQ(testsupport::LabelEndings(hidden, "_1 AREA 2"), 1) << "its start under something";
        EXPECT_EQ(testsupport::LabelEndings(hidden, "ADV_ZONE_1 AREA 2"), 0);

        // Something over the first glyph's two top rows: not that label.
        testsupport::Screenshot covered = both;
        for (int y = 10; y < 14; ++y) {
            for (int x = 100; x < 106; ++x) {
                uint8_t* p = covered.rgba.data() + (static_cast<size_t>(y) * covered.width + x) * 4;
                p[0] = p[1] = 96, p[2] = 160;
            }
        }
        EXPECT_EQ(testsupport::LabelEndings(covered, "AREA 1"), 0);

        // A plate cut by the shot's edge may go on past it.
        int const w = content::BitmapFont::TextWidth("AREA 1", 2) + 4;
        EXPECT_EQ(testsupport::LabelEndings(LabelledShot(100 + w - 2, 32, {{100, "AREA 1"}}, offset), "AREA 1"), 0);
    }
    EXPECT_EQ(testsupport::LabelEndings(testsupport::Screenshot{}, "AREA 1"), 0);
}

TEST(AreaLabelReaderTest, FlatShareIsTheColourOverHalfTheShot)
{
    // 2 x 2 shots: three of four one colour is flat; two of four is not over half.
    auto shot = [](std::vector<uint32_t> const& rgb) {
        testsupport::Screenshot s;
        s.width = s.height = 2;
        for (uint32_t c : rgb)
            s.rgba.insert(s.rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
        return s;
    };
    testsupport::Screenshot const flat = shot({kBlankRed, kBlankRed, 0x0000FF, kBlankRed});
    EXPECT_DOUBLE_EQ(testsupport::FlatShare(flat), 0.75);
    EXPECT_EQ(testsupport::ColourCount(flat, kBlankRed), 3);
    EXPECT_EQ(testsupport::FlatShare(shot({kBlankRed, 0x00FF00, 0x0000FF, kBlankRed})), 0.0);
    EXPECT_EQ(testsupport::FlatShare(testsupport::Screenshot{}), 0.0);
}
