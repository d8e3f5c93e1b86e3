// End-to-end: zone 2 played to its end on the tablet, under the manual clock, on a
// developer device. A first run from a fresh save writes the save; the test opens zone 2
// in it (story begun, journal and bow unlocked, zone 2 open and current, its tapestry
// seen) with the hunt on and eighteen wisps rubbed. The second run sets the debug setting
// that counts every activity won, goes to the zone through the main menu and the zone
// picker, and the child presses the wisp counter and rubs the last two wisps (the counter
// counts, the heroine speaks, the quest-complete pop-up shows); then the ring quest: the
// witch, the tree, the horsefly, the cursed charms and archery, the flower and its diagram,
// the catch, the spider's diagram, the tree rubbed, the ring handed over; the garden
// quest's opening; and the zone's closing scene with zone 3's tapestry. The zone's opening
// segment runs before it, from a save with zone 1 complete and zone 2 untouched, and ends on
// the save the hunt's end starts from.
#include <gtest/gtest.h>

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
#include "tests/support/content/PlaceholderAnim.h"

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

class WispHuntHostTest : public TitleRunTest {
protected:
    WispHuntHostTest() : TitleRunTest("wisp-hunt-e2e") {}
};

// The story begun with the journal and the bow; zone 2 open and current.
void PutZoneTwoOpen(std::fstream& f)
{
    testsupport::PutFields(f, {{GameSaveData::kStoryNotBegun, 0, 0},
                               {GameSaveData::kJournalUnlocked, 0, 1},
                               {GameSaveData::kBowUnlocked, 0, 1},
                               {GameSaveData::kZoneUnlocked, 1, 1},
                               {GameSaveData::kCurrentZone, 0, 1}});
}

// The ring and garden quests (6, 7) complete, the closing ride's flag clear, zone 3 open
// and current, to be entered at its spawn point.
void ExpectRingAndGardenDoneZoneThreeNext(std::vector<uint8_t> const& save)
{
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 6), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 6), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 7), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 7), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kClosingRideLaunched), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kZoneUnlocked, 2), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kCurrentZone), 2u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kPlaceAtSpawn, 2), 1u);
}

// The audio lines of a run's output from position `from`, in order.
std::vector<std::string> WispHuntClips(std::string const& output, size_t from)
{
    std::vector<std::string> clips;
    std::string const lead = "Playing audio file: ";
    for (size_t at = output.find(lead, from); at != std::string::npos; at = output.find(lead, at + 1)) {
        size_t const end = output.find('\n', at);
        clips.push_back(output.substr(at + lead.size(), end == std::string::npos ? std::string::npos
                                                                                  : end - at - lead.size()));
    }
    return clips;
}

} // namespace

// Zone 2 from the zone picker: the tapestry, the hunt's opening, a target shot, the witch's
// scene, the walnut tree, the warp, the bear's scene, the counter, and eighteen wisps rubbed,
// which leaves the save exactly where TheLastTwoWispsEndTheHunt begins.
TEST_F(WispHuntHostTest, TheZoneOpensFromItsTapestryIntoTheHunt)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root) + " --cheats";
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        PutZoneTwoOpen(f);
        testsupport::PutField(f, GameSaveData::kZoneAreaIndex, 1, 0); // its first area
        testsupport::PutField(f, GameSaveData::kPlaceAtSpawn, 1, 1);  // at the area's spawn point
        // Zone 1: its tapestry seen, quests 0 to 3 complete; nothing of zone 2 begun, its
        // tapestry not yet seen.
        testsupport::PutField(f, GameSaveData::kTapestrySeen, 0, 1);
        testsupport::PutQuestsComplete(f, 4);
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("zone2-opening-tablet.txt");
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 5800 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        // the tapestry, then the hunt's opening: the bear's alarm, her lines, the tutorial
        "TapestryScene 40", "AdventureScene: zone 2, area 1", "Playing audio file: SFX_BearAlarmed",
        "Playing audio file: KVHR0010", "Playing audio file: SFX_ReluctantBear", "Playing audio file: KVHR0011",
        "Playing audio file: SFX_BearAgrees", "Playing audio file: KVNAVS0067b",
        // the target shot
        "Playing audio file: SFX_ArrowReleased", "Playing audio file: SFX_ArrowHit",
        // the witch's scene, the quest wisps called up
        "AdventureScene: area 2", "Playing audio file: KVHR0013", "Playing audio file: SFX_WispsAppear",
        "Playing audio file: KVWI0001", "Playing audio file: KVWI0002", "Playing audio file: KVHR0014",
        "Playing audio file: KVWI0003",
        // the walnut tree; the warp stone and her line on arrival
        "AdventureScene: area 5", "Playing audio file: SFX_WalnutsDrop", "AdventureScene: area 6",
        "Playing audio file: SFX_Teleport", "AdventureScene: area 3", "Playing audio file: KVHR0004",
        // the bear's scene, the hunt's hint; the counter: twenty missing
        "AdventureScene: area 1", "Playing audio file: KVHR0015b", "Playing audio file: SFX_BearRoar",
        "Playing audio file: KVHR0016", "Playing audio file: SFX_SmugBear", "Playing audio file: KVNA0246",
        "Playing audio file: KVNA0247", "Playing audio file: KVNA0798", "Playing audio file: KVNA0248"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
    EXPECT_EQ(r.output.find("cannot be opened yet"), std::string::npos);

    // After the counter: eighteen rubs, each a touch and the wisp's vanishing (the walk-through
    // sound for a wisp she had stood on), and not the hunt's end.
    if (at.back() != std::string::npos) {
        std::vector<std::string> const clips = WispHuntClips(r.output, at.back() + 1);
        int rubs = 0;
        for (size_t i = 0; i + 1 < clips.size(); ++i)
            if (clips[i] == "SFX_TouchPositive" && (clips[i + 1] == "SFX_WispRub" || clips[i + 1] == "SFX_WispThrough"))
                ++rubs;
        EXPECT_EQ(rubs, 18) << testsupport::JoinLines(clips);
    }
    EXPECT_EQ(r.output.find("KVHR0018"), std::string::npos);
    EXPECT_EQ(r.output.find("KVNA0248c"), std::string::npos);

    // The save: the story bits and eighteen wisps (all but 0 and 6), the word the hunt's end
    // starts from; the hunt in progress, the ring quest not begun; the first area's target hit.
    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    ASSERT_GT(save.size(), 1580u);
    uint64_t word = testsupport::ReadField(save, GameSaveData::kQuestConditions, 5);
    EXPECT_EQ(word, 0x7 | (0xFFFFFull << 4 & ~(0x10ull << 0) & ~(0x10ull << 6)));
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 5), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 5), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 6), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 6), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 1), 0xE1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTapestrySeen, 1), 1u) << "zone 2's tapestry seen";

    auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
    testsupport::Screenshot const tapestry = shot(1100), opening = shot(1400), beforeWitch = shot(2090),
                                  afterWitch = shot(2450), none = shot(3955), two = shot(4100), last = shot(5780);
    ASSERT_FALSE(tapestry.Empty());
    ASSERT_FALSE(opening.Empty());
    ASSERT_FALSE(beforeWitch.Empty());
    ASSERT_FALSE(afterWitch.Empty());
    ASSERT_FALSE(none.Empty());
    ASSERT_FALSE(two.Empty());
    ASSERT_FALSE(last.Empty());
    // The tapestry is not the zone (its picture, with the wisps woven in, is gone at the
    // opening); the opening shows the path wisps; the witch calls up more.
    EXPECT_TRUE(testsupport::RegionDiffers(tapestry, opening, 0, 0, 480, 272));
    EXPECT_GT(testsupport::FillCount(tapestry, "NIS_Zone_2_Intro"), tapestry.width * tapestry.height / 10);
    EXPECT_EQ(testsupport::FillCount(opening, "NIS_Zone_2_Intro"), 0);
    EXPECT_GT(testsupport::FillCount(opening, "Wisps"), 0);
    EXPECT_GT(testsupport::FillCount(afterWitch, "Wisps"), testsupport::FillCount(beforeWitch, "Wisps"));
    // The counter left of the Hint button shows 0, then 2, then 18: three different frames.
    EXPECT_TRUE(testsupport::RegionDiffers(none, two, 400, 0, 432, 32));
    EXPECT_TRUE(testsupport::RegionDiffers(two, last, 400, 0, 432, 32));
    EXPECT_TRUE(testsupport::RegionDiffers(none, last, 400, 0, 432, 32));
}

TEST_F(WispHuntHostTest, TheLastTwoWispsEndTheHunt)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root) + " --cheats";
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    // Wisps 0 and 6 (both in the first area) still to rub.
    uint64_t const bits = 0x7 | (0xFFFFFull << 4 & ~(0x10ull << 0) & ~(0x10ull << 6));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        PutZoneTwoOpen(f);
        testsupport::PutFields(f, {{GameSaveData::kTapestrySeen, 1, 1},
                                   {GameSaveData::kQuestInProgress, 5, 1},
                                   {GameSaveData::kQuestComplete, 5, 0},
                                   {GameSaveData::kQuestConditions, 5, bits}});
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("wisp-hunt-tablet.txt");
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 7250 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    // The counter's answer (two missing), the two rubs, the last line and the pop-up's.
    std::vector<std::string> const lines = {
        "AdventureScene: zone 2, area 1",   "Playing audio file: KVNA0247", "Playing audio file: KVNA0780",
        "Playing audio file: KVNA0248",     "Playing audio file: SFX_WispRub", "Playing audio file: SFX_WispRub",
        "Playing audio file: KVHR0018",     "Playing audio file: KVNA0248c"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // The ring quest and the zone's end, each scene's clips in order after the hunt's.
    std::vector<std::string> const ring = {
        // the witch's task; the tree reached; the horsefly's scene with its fact
        "Playing audio file: KVNA0248c", "Playing audio file: KVHR0020", "Playing audio file: KVWI0004",
        "Playing audio file: KVHR0021", "Playing audio file: KVWI0005", "AdventureScene: area 1",
        "Playing audio file: KVHR0023", "AdventureScene: area 3", "Playing audio file: SFX_HorseflyLoop",
        "Playing audio file: KVHR0026",
        // the cursed charms, archery left with Home and Yes, back in area 4
        "AdventureScene: area 4", "Playing audio file: SFX_CreepyHoverLoop", "Playing audio file: KVHR0028",
        "Playing audio file: KVNA0919c", "Load animation: A2_Charms", "Playing audio file: h_QUIL_HomeSfx_6",
        "AdventureScene: zone 2, area 4",
        // the flower taken, its diagram left, back where she took it
        "Playing audio file: SFX_Placement", "Playing audio file: MUS_MiniGame_PinTheTail",
        "Playing audio file: h_QUIL_HomeSfx_6", "AdventureScene: zone 2, area 4",
        // the catch; the horsefly on the tree, the spider's diagram, its line on return
        "AdventureScene: area 3", "Playing audio file: SFX_QuestItemUse", "AdventureScene: area 1",
        "Playing audio file: SFX_SpiderScoot", "Playing audio file: MUS_MiniGame_PinTheTail",
        "AdventureScene: zone 2, area 1", "Playing audio file: KVHR0034",
        // the tree rubbed, the ring taken and handed over, the garden quest's opening
        "Playing audio file: SFX_RingFalls", "Playing audio file: SFX_Placement", "AdventureScene: area 2",
        "Playing audio file: SFX_QuestItemUse", "Playing audio file: KVWI0007", "Playing audio file: KVNA0248d",
        "Playing audio file: KVHR0038", "Playing audio file: KVWI0008", "Playing audio file: KVWI0011",
        // the closing scene and zone 3's tapestry
        "AdventureScene: area 6", "Playing audio file: KVHR0072", "Playing audio file: SFX_MumSpirit",
        "Playing audio file: KVHR0073", "TapestryScene 41"};
    std::vector<size_t> const ringAt = testsupport::FindInOrder(r.output.substr(at.back() == std::string::npos ? 0 : at.back()), ring);
    for (size_t i = 0; i < ring.size(); ++i)
        EXPECT_NE(ringAt[i], std::string::npos) << ring[i] << "\n" << r.output;
    // No activity was refused, and the zone's end came before zone 3's adventure.
    EXPECT_EQ(r.output.find("cannot be opened yet"), std::string::npos);
    EXPECT_EQ(r.output.find("AdventureScene: zone 3"), std::string::npos);

    // The save at exit: every wisp and the three story bits (never bit 3), the hunt complete.
    std::vector<uint8_t> const save = testsupport::ReadBytes(testsupport::FindSave(root));
    ASSERT_GT(save.size(), 1580u);
    uint64_t word = testsupport::ReadField(save, GameSaveData::kQuestConditions, 5);
    EXPECT_EQ(word, 0xFFFFF7u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 5), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 5), 1u);
    ExpectRingAndGardenDoneZoneThreeNext(save);

    auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
    testsupport::Screenshot const before = shot(1190), one = shot(1460), none = shot(1560), popup = shot(1600);
    ASSERT_FALSE(before.Empty());
    ASSERT_FALSE(popup.Empty());
    // Two wisps in view, then one, then none; the pop-up over the zone.
    int const two = testsupport::FillCount(before, "Wisps");
    EXPECT_GT(two, 0);
    EXPECT_LT(testsupport::FillCount(one, "Wisps") * 3, two * 2);
    EXPECT_GT(testsupport::FillCount(one, "Wisps"), 0);
    EXPECT_EQ(testsupport::FillCount(none, "Wisps"), 0);
    EXPECT_GT(testsupport::FillCount(popup, "QuestComplete"), 10000);
    EXPECT_EQ(testsupport::FillCount(before, "QuestComplete"), 0);

    // The ring falling out of the rubbed tree onto the ground; the closing scene; the tapestry.
    testsupport::Screenshot const rubbed = shot(5400), falling = shot(5520), closing = shot(7100), tapestry = shot(7200);
    ASSERT_FALSE(falling.Empty());
    EXPECT_EQ(testsupport::FillCount(rubbed, "InventoryItems"), 0);
    EXPECT_GT(testsupport::FillCount(falling, "InventoryItems"), 400);
    EXPECT_FALSE(closing.Empty());
    EXPECT_FALSE(tapestry.Empty());
}

// The garden quest's tasks, from a save where the ring has been handed over and the quest
// opened: its start must find the setting off, or the ride counts won and the witch stays
// silent; the script sets it inside the thistle diagram, so the diagram comes back won.
// Then the mother bear's ride (cut to five seconds in the debug settings, so it ends on its
// own), its play-again prompt declined, which brings the heroine back to the last area at
// the ride's return point, the closing scene there and zone 3's tapestry.
TEST_F(WispHuntHostTest, TheGardenTasksRunFromTheWeedsToZoneThreesTapestry)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root) + " --cheats";
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        PutZoneTwoOpen(f);
        testsupport::PutFields(f, {{GameSaveData::kTapestrySeen, 1, 1},
                                   {GameSaveData::kZoneAreaIndex, 1, 1},
                                   {GameSaveData::kPlaceAtSpawn, 1, 1},
                                   // the ride's lesson already seen: the round starts at once
                                   {GameSaveData::kA1ShowHowToPlay, 0, 0}});
        // The hunt and the ring quest complete, the garden quest in progress.
        for (int q = 5; q <= 7; ++q)
            testsupport::PutQuest(f, q, q == 7, q != 7);
        // Every wisp but the hunt's story bit 3; the ring quest's fourteen bits; none of the garden's.
        uint64_t const words[] = {0xFFFFF7u, 0x3FFFu, 0};
        for (uint32_t q = 5; q <= 7; ++q)
            testsupport::PutField(f, GameSaveData::kQuestConditions, q, words[q - 5]);
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("garden-tasks-tablet.txt");
    std::string const wav = (m_dir / "run.wav").string();
    std::string const outputs = " --screenshots " + shots + " --audio-out " + wav;
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 11250 --input " + input + outputs);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        // the first weed and the thistle diagram, left won; the other two weeds
        "AdventureScene: zone 2, area 2", "Playing audio file: SFX_WeedPull",
        "Playing audio file: MUS_MiniGame_PinTheTail", "Playing audio file: h_QUIL_HomeSfx_6",
        "AdventureScene: zone 2, area 2", "AdventureScene: area 3", "Playing audio file: SFX_WeedPull",
        "AdventureScene: area 6", "Playing audio file: SFX_WeedPull", "Playing audio file: KVHR0045",
        // the seeds given, sown and tapped in
        "Playing audio file: KVWI0014", "Item Seed dropped on AdventureCharacter", "Playing audio file: SFX_DirtTaps",
        "Playing audio file: KVHR0049", "Item Seed dropped on AdventureCharacter", "Playing audio file: SFX_DirtTaps",
        "Item Seed dropped on AdventureCharacter", "Playing audio file: SFX_DirtTaps", "Playing audio file: KVHR0050",
        // the snow melted in the sunlight; the stone circle's magic water
        "Playing audio file: KVWI0018", "Item CupOfSnow dropped on AdventureCharacter",
        "Playing audio file: SFX_SnowMelt", "Playing audio file: KVHR0054", "Playing audio file: KVWI0022",
        "Dropped item: CupOfWater", "Playing audio file: SFX_MagicalElectrical", "Playing audio file: KVHR0058",
        // the three spots watered; the magic stone
        "Playing audio file: KVWI0026", "Playing audio file: SFX_MagicBloom", "Playing audio file: SFX_MagicBloom",
        "Playing audio file: SFX_MagicBloom", "Playing audio file: KVHR0062", "Playing audio file: KVWI0033",
        "Playing audio file: KVNA0971d", "Playing audio file: KVNA0248e",
        // area 1's mother bear: her lines, the ride, its end and the play-again prompt
        "AdventureScene: area 1", "Playing audio file: KVHR0070", "Playing audio file: SFX_MumLaughs",
        "Playing audio file: KVHR0071", "Playing audio file: MUS_MiniGame_Riding", "Playing audio file: KVNA0667",
        // No: back in the last area at the ride's return point; the closing scene, zone 3's tapestry
        "Playing audio file: h_QUIL_MenuSelectSfx_6", "AdventureScene: zone 2, area 6, heroine at (2030, 870)",
        "Playing audio file: KVHR0072", "Playing audio file: SFX_MumSpirit", "Playing audio file: KVHR0073",
        "TapestryScene 41"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
    // The ride ran to its end (not left through Home), and the run ends in zone 3's tapestry.
    size_t const rideAt = at[lines.size() - 10];
    ASSERT_NE(rideAt, std::string::npos);
    EXPECT_EQ(r.output.find("h_QUIL_HomeSfx_6", rideAt), std::string::npos);
    EXPECT_EQ(r.output.find("cannot be opened yet"), std::string::npos);
    EXPECT_EQ(r.output.find("AdventureScene: zone 3"), std::string::npos);

    // Every garden bit, the ride won among them (bit 4 is never set); the ring and garden
    // quests complete; the ride's flag cleared by the declined prompt; zone 2's complete
    // byte taken by the unlock of zone 3, now open and current, to be entered at its spawn.
    std::vector<uint8_t> const save = testsupport::ReadBytes(testsupport::FindSave(root));
    ASSERT_GT(save.size(), 1881u);
    uint64_t word = testsupport::ReadField(save, GameSaveData::kQuestConditions, 7);
    EXPECT_EQ(word, 0x3FFFFFFu & ~0x10u);
    ExpectRingAndGardenDoneZoneThreeNext(save);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kZoneComplete, 1), 0u);

    auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
    EXPECT_FALSE(shot(9400).Empty());
    // The ride, then its prompt with both answers.
    testsupport::Screenshot const ride = shot(10700), prompt = shot(10920);
    ASSERT_FALSE(ride.Empty());
    ASSERT_FALSE(prompt.Empty());
    EXPECT_GT(testsupport::FillCount(ride, "A1_Bear"), 1000);
    EXPECT_GT(testsupport::FillCount(prompt, "YesButton"), 1000);
    EXPECT_GT(testsupport::FillCount(prompt, "NoButton"), 1000);
    // The closing scene: the heroine on screen beside the mother bear (a return point
    // outside the area would leave the camera on empty ground); then the tapestry.
    testsupport::Screenshot const closing = shot(11030), tapestry = shot(11240);
    ASSERT_FALSE(closing.Empty());
    EXPECT_GT(testsupport::FillCount(closing, "TamsraWalk"), 1000);
    EXPECT_GT(testsupport::FillCount(closing, "Quest2_Zone2"), 4000);
    ASSERT_FALSE(tapestry.Empty());
    // The tapestry's picture (the heroine it shows is woven in), the closing scene gone.
    EXPECT_GT(testsupport::FillCount(tapestry, "NIS_Zone_3_Intro"), tapestry.width * tapestry.height / 10);
    EXPECT_EQ(testsupport::FillCount(tapestry, "Quest2_Zone2"), 0);

    // The mix (16-bit stereo): never at full scale, and heard from the ride to the end (the
    // last 700 frames, 23 s of device time).
    std::ifstream wavIn(wav, std::ios::binary);
    std::string const bytes((std::istreambuf_iterator<char>(wavIn)), std::istreambuf_iterator<char>());
    size_t const data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    size_t const tail = bytes.size() > data + 8 + 23u * 32000 * 4 ? bytes.size() - 23u * 32000 * 4 : data + 8;
    int peak = 0, tailPeak = 0;
    size_t clipped = 0;
    for (size_t at = data + 8; at + 1 < bytes.size(); at += 2) {
        int16_t const v =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
        int const a = v < 0 ? -v : v;
        peak = a > peak ? a : peak;
        tailPeak = at >= tail && a > tailPeak ? a : tailPeak;
        clipped += a >= 32767 ? 1 : 0;
    }
    EXPECT_GT(peak, 2000);
    EXPECT_GT(tailPeak, 2000);
    EXPECT_EQ(clipped, 0u);
}
