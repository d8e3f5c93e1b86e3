// End-to-end: zone 4's story on the tablet, under the manual clock, in two segments.
//
// The opening: a first run from a fresh save writes the save; the test marks zones 1 to 3
// done and opens zone 4, nothing of it started. The second run goes through the zone
// picker and the tapestry into quest 13's opening, then gathers: gate 1 looked at, the
// grate and the pillar noticed, a failed rub's shot, the pillar rubbed, the world rocks and
// the chair, the chair placed under the alcove and climbed; on the way the first sensor
// box's line, a target, the eyes and a crumbling rock. It ends where the next segment starts.
//
// The rest: a first run from a fresh save writes the save; the test opens zone 4 in it with quest 13 under way in area 2
// (its bits as the gathering left them); the second run, on a developer device with the
// activities set to complete themselves, goes there through the main menu and the zone
// picker, puts the five rocks on the scale, takes the key from under the risen grate, walks
// east to area 6 and opens gate 1 with the key; then plays the regalia quest: the plate, the
// charms and archery, the altar, the bats and their diagram, the mother bear's roar, the
// three regalia taken and laid first wrongly, then rightly, and the wall lifting; then the
// gate-2 key quest: the sand tile broken by the snake's chase, its key, gate 2, the charms
// and archery, the tablet's scene, the mother bear's closing lines, the zone's end, the
// ride and zone 5's tapestry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/SaveFile.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

class Zone4KeyQuestHostTest : public TitleRunTest {
protected:
    Zone4KeyQuestHostTest() : TitleRunTest("zone4-key-e2e") {}
};

} // namespace

TEST_F(Zone4KeyQuestHostTest, TheOpeningFromTheTapestryGathersTheFiveRocksAndTheChair)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        testsupport::PutField(f, GameSaveData::kStoryNotBegun, 0); // story begun
        testsupport::PutField(f, GameSaveData::kBowUnlocked, 1);
        for (uint32_t z = 1; z <= 3; ++z)
            testsupport::PutField(f, GameSaveData::kZoneUnlocked, z, 1); // zones 2 to 4 open
        testsupport::PutField(f, GameSaveData::kCurrentZone, 3);         // zone 4 current
        testsupport::PutField(f, GameSaveData::kZoneAreaIndex, 3, 0);    // its first area
        testsupport::PutField(f, GameSaveData::kPlaceAtSpawn, 3, 1);     // at the area's spawn point
        // Zones 1 to 3: quests 0 to 11 complete, none in progress; zone 4's untouched.
        testsupport::PutQuestsComplete(f, 12);
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("zone4-opening-tablet.txt");
    testsupport::HostRun r =
        testsupport::RunHost(host + " --cheats --frames 6660 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "TapestryScene 42",
        "AdventureScene: zone 4, area 1",
        // The opening by the mother bear, the hint button's tutorial; the first sensor box.
        "Playing audio file: KVHR0145", "Playing audio file: SFX_MumWorry", "Playing audio file: KVHR0146",
        "Playing audio file: SFX_MumCareful", "Playing audio file: KVNAVS0067b", "Playing audio file: KVHR0144",
        "AdventureScene: area 2", "Playing audio file: KVHR0151",
        // Gate 1 looked at.
        "AdventureScene: area 6", "Playing audio file: KVHR0152",
        // Round to area 2: the grate, the pillar's hint, a failed rub's shot, the rub, rock 4.
        "AdventureScene: area 1", "AdventureScene: area 2", "Playing audio file: KVHR0154",
        "Playing audio file: KVHR0156", "Playing audio file: SFX_ArrowReleased", "Playing audio file: SFX_ArrowStone",
        "Playing audio file: KVHR0157", "Playing audio file: KVNA0251b", "Playing audio file: SFX_PillarRumbleLoop",
        "Playing audio file: SFX_RockClatters", "Playing audio file: SFX_Placement",
        // The target hit.
        "Playing audio file: SFX_ArrowReleased", "Playing audio file: SFX_ArrowHit",
        // The eyes (area 3); the chair and rock 2 (area 4); the broken rock (area 5).
        "AdventureScene: area 3", "AdventureScene: area 4", "Playing audio file: SFX_Placement",
        "Playing audio file: SFX_Placement", "AdventureScene: area 5", "Playing audio file: SFX_StoneCrumble",
        "Playing audio file: KVHR0143",
        // Rock 3; the chair under the alcove, climbed: rock 5.
        "AdventureScene: area 6", "Playing audio file: SFX_Placement", "Item Chair dropped on",
        "Playing audio file: SFX_QuestItemUse", "Playing audio file: SFX_RockClatters",
        "Playing audio file: SFX_Placement",
        // Round to area 1: rock 1; on to area 2.
        "AdventureScene: area 1", "Playing audio file: SFX_Placement", "AdventureScene: area 2"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
    // The first sensor box speaks once in a module load.
    size_t const sensor = r.output.find("Playing audio file: KVHR0144");
    EXPECT_EQ(r.output.find("Playing audio file: KVHR0144", sensor + 1), std::string::npos);

    auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
    // The pillar before and after the rub (its rock lies below it); the eyes before and
    // after the tap (they join and blink).
    testsupport::Screenshot const pillar = shot(3150), rubbed = shot(3310), eyes = shot(4060), joined = shot(4140);
    ASSERT_FALSE(pillar.Empty());
    ASSERT_FALSE(rubbed.Empty());
    ASSERT_FALSE(eyes.Empty());
    ASSERT_FALSE(joined.Empty());
    EXPECT_TRUE(testsupport::RegionDiffers(pillar, rubbed, 308, 72, 372, 152)) << "the pillar dropped its rock";
    EXPECT_TRUE(testsupport::RegionDiffers(pillar, rubbed, 320, 160, 360, 200)) << "the rock lies below it";
    EXPECT_FALSE(testsupport::RegionDiffers(pillar, rubbed, 100, 150, 220, 230)) << "the scale and grate did not move";
    EXPECT_TRUE(testsupport::RegionDiffers(eyes, joined, 235, 85, 299, 165)) << "the eyes joined";

    // The save: quest 13 under way with everything the next segment starts from, the pillar
    // rubbed (bit 6) included; quest 12's broken rock crumbled (bit 1), the propped one
    // not; zone 4's target 1 hit; she stands in area 2.
    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    ASSERT_GT(save.size(), 1880u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 13), 0x7FFu);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 13), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 13), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 12), 0x2u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 3), 0xE2u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kZoneAreaIndex, 3), 1u);
    // Quest 14 not begun.
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 14), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 14), 0u);
}

TEST_F(Zone4KeyQuestHostTest, GateOneOpensAndTheZoneRunsOnToZoneFivesTapestry)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    // Quest 13's bits as the opening segment leaves them: gate 1 looked at, area 2 entered,
    // the pillar noticed (0-2), rocks 1 to 4 picked up (3-5, 7), the pillar rubbed (6), the
    // chair picked up, placed and climbed with rock 5 taken (8-10).
    uint64_t const gathered = 0x7FF;
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        // Story begun, zone 4 open and current, its tapestry seen, area 2 (the area index
        // counts from 0), quest 13 in progress.
        testsupport::PutFields(f, {{GameSaveData::kStoryNotBegun, 0, 0},
                                   {GameSaveData::kZoneUnlocked, 3, 1},
                                   {GameSaveData::kCurrentZone, 0, 3},
                                   {GameSaveData::kTapestrySeen, 3, 1},
                                   {GameSaveData::kZoneAreaIndex, 3, 1},
                                   {GameSaveData::kQuestInProgress, 13, 1},
                                   {GameSaveData::kQuestConditions, 13, gathered}});
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("zone4-key-tablet.txt");
    testsupport::HostRun r = testsupport::RunHost(host + " --cheats --frames 20300 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 4, area 2",   "Playing audio file: SFX_RockClang",
        "Playing audio file: KVHR0161",     "Playing audio file: KVHR0162",
        "Playing audio file: SFX_ShortGrind", "Playing audio file: KVHR0163",
        "Playing audio file: SFX_LongGrind", "Playing audio file: KVHR0164",
        "Playing audio file: SFX_GrateRises", "Playing audio file: KVHR0165",
        "Playing audio file: SFX_Placement", "AdventureScene: area 6",
        "Item Gate1Key dropped on",         "Playing audio file: SFX_GateSwingsOpen",
        "Playing audio file: KVNA0949c",
        // Quest 14: the plate, the charms and archery (left at once: won), the altar.
        "AdventureScene: area 7",           "Playing audio file: SFX_ShortGrind",
        "Playing audio file: KVHR0170",     "AdventureScene: area 8",
        "Playing audio file: KVHR0171",     "Name=A2",
        "Playing audio file: KVHR0172",     "Playing audio file: KVHR0174",
        // The bats at the snake-room doorway, their diagram passed, the mother bear's roar.
        "AdventureScene: area 4",           "Playing audio file: SFX_MultiBatsFlaps",
        "Name=A4",                          "Playing audio file: KVHR0176",
        "AdventureScene: area 1",           "Playing audio file: KVHR0178",
        "Playing audio file: SFX_BearAgrees", "Playing audio file: SFX_BearRoar",
        "Playing audio file: SFX_BatFlaps", "Playing audio file: KVHR0180",
        // The orb, the rod, the crown; laid wrongly, then rightly; the wall lifts.
        "Playing audio file: KVHR0184",     "Playing audio file: KVHR0182",
        "Playing audio file: KVHR0183",     "Playing audio file: KVHR0185",
        "Item CrownGrumvald dropped on",    "Playing audio file: KVHR0187",
        "Item Rod dropped on",              "Playing audio file: KVHR0188",
        "Item Orb dropped on",              "Playing audio file: KVHR0189",
        "Playing audio file: SFX_LongGrind", "Playing audio file: KVHR0190",
        "Item Rod dropped on",              "Item CrownGrumvald dropped on",
        "Playing audio file: KVHR0189",     "Playing audio file: SFX_LoudClick",
        "Playing audio file: SFX_StonewallLifts", "Playing audio file: KVHR0191",
        "Playing audio file: KVNA0953b",
        // Quest 15: the sand tile and its fact, the mouse hole, the barrel's grain and its
        // diagram, the mouse fed and laid on the tile, the snake predicted, the tile broken.
        "AdventureScene: area 3",           "Playing audio file: KVHR0193",
        "AdventureScene: area 1",           "Playing audio file: KVHR0196",
        "AdventureScene: area 4",           "Playing audio file: SFX_BarrelGrain",
        "Name=A4",                          "Item Grain dropped on",
        "Playing audio file: SFX_MouseEats", "Playing audio file: KVHR0202",
        "Item Mouse dropped on",            "Playing audio file: h_QUIL_CorrectAnswerSfx_6",
        "Playing audio file: SFX_SnakeHiss", "Playing audio file: KVHR0204",
        "Playing audio file: SFX_SandTileBreaks",
        // The key, gate 2, the charms and archery (won) in area 9.
        "Playing audio file: SFX_Placement",  "AdventureScene: area 8",
        "Item Gate2Key dropped on",         "Playing audio file: SFX_GateSwingsOpen",
        "AdventureScene: area 9",           "Playing audio file: KVHR0209",
        "Name=A2",                          "AdventureScene: zone 4, area 9",
        "Playing audio file: KVHR0210",
        // The tablet's scene.
        "Playing audio file: SFX_BadBearBreathLoop", "Playing audio file: KVHR0211",
        "Playing audio file: KVHR0212",     "Playing audio file: SFX_GrumvaldLoud",
        "Playing audio file: KVHR0213",     "Playing audio file: KVHR0213b",
        // The mother bear's closing lines, the ride (left: won), zone 5's tapestry.
        "Playing audio file: SFX_GrumvaldLouder", "Playing audio file: KVHR0215",
        "Playing audio file: SFX_MumGrumvald", "Playing audio file: KVHR0216",
        "Playing audio file: KVNA0953c",    "Name=A1",
        "TapestryScene 43",                 "Playing audio file: KVHR0217"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // The scale before any rock, with one and with five (the grate risen beside it).
    auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
    testsupport::Screenshot const none = shot(1150), one = shot(1295), five = shot(1815), open = shot(3400);
    ASSERT_FALSE(none.Empty());
    ASSERT_FALSE(five.Empty());
    ASSERT_FALSE(open.Empty());
    EXPECT_TRUE(testsupport::RegionDiffers(none, one, 90, 70, 150, 146)) << "the scale took a rock";
    EXPECT_TRUE(testsupport::RegionDiffers(one, five, 90, 70, 150, 146)) << "the scale took five";
    EXPECT_TRUE(testsupport::RegionDiffers(none, five, 170, 110, 230, 186)) << "the grate rose";

    // The pillows: all three laid wrongly, then rightly (the rod and crown swapped places
    // with what was there); the wall at the top right, lifted after the right order.
    testsupport::Screenshot const wrong = shot(9330), right = shot(10030), lifted = shot(10780);
    ASSERT_FALSE(wrong.Empty());
    ASSERT_FALSE(right.Empty());
    ASSERT_FALSE(lifted.Empty());
    EXPECT_TRUE(testsupport::RegionDiffers(wrong, right, 140, 50, 280, 128)) << "the crown and rod moved";
    EXPECT_FALSE(testsupport::RegionDiffers(wrong, right, 300, 50, 360, 128)) << "the orb stayed";
    EXPECT_TRUE(testsupport::RegionDiffers(right, lifted, 400, 0, 430, 40)) << "the wall lifted";

    // Gate 2 before and after the key (top left of area 8); the bad bear's eyes over the
    // tablet room once its scene has run; zone 5's tapestry at the end.
    testsupport::Screenshot const gate = shot(17420), swung = shot(17600), room = shot(18300),
                                  eyes = shot(18500), tapestry = shot(20290);
    ASSERT_FALSE(gate.Empty());
    ASSERT_FALSE(swung.Empty());
    ASSERT_FALSE(room.Empty());
    ASSERT_FALSE(eyes.Empty());
    ASSERT_FALSE(tapestry.Empty());
    EXPECT_TRUE(testsupport::RegionDiffers(gate, swung, 48, 0, 92, 58)) << "gate 2 swung open";
    EXPECT_TRUE(testsupport::RegionDiffers(room, eyes, 268, 10, 332, 88)) << "the eyes show";
    // The camera shakes: four frames apart the background (clear of the heroine and the
    // bear) has moved by whole rows, up or down; once the shakes are over it stands still
    // (but for the odd sparkle).
    testsupport::Screenshot const shake1 = shot(18334), shake2 = shot(18338), still1 = shot(18390),
                                  still2 = shot(18394);
    ASSERT_FALSE(shake1.Empty());
    ASSERT_FALSE(still2.Empty());
    int const area = (340 - 150) * (200 - 110);
    int bestShift = area;
    for (int dy = -8; dy <= 8; dy += 2)
        if (dy != 0)
            bestShift = std::min(bestShift, testsupport::ShiftMisses(shake1, shake2, 150, 110, 340, 200, dy));
    EXPECT_GT(testsupport::ShiftMisses(shake1, shake2, 150, 110, 340, 200, 0), area / 4) << "the view moved";
    EXPECT_LT(bestShift, area / 20) << "by whole rows, as a shake moves it";
    EXPECT_LT(testsupport::ShiftMisses(still1, still2, 150, 110, 340, 200, 0), area / 20) << "then it stands still";

    // The save: quest 13's word with the rocks on the scale (12-16), the key (17) and gate 1
    // (18); the quest complete and no longer in progress.
    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    ASSERT_GT(save.size(), 1884u);
    uint64_t word = testsupport::ReadField(save, GameSaveData::kQuestConditions, 13);
    EXPECT_EQ(word, gathered | 0x1F000 | 0x20000 | 0x40000);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 13), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 13), 1u);
    // Quest 14 complete, quest 15 under way; the altar's combination moved on by one.
    // Quests 14 and 15 complete; the altar's combination moved on by one; no target shot.
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 14), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 14), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 15), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 15), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kListPosition, 6), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 3), 0xE0u);
    // After the ride: zone 4's complete byte read and cleared, zone 5 open and current.
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kZoneComplete, 3), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kZoneUnlocked, 4), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kCurrentZone), 4u);
}
