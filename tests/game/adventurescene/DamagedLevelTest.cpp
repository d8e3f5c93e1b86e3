// A zone level damaged on the way: the scene plays what was read, and its lines say
// which file, from which line on it went unread and why.
#include <gtest/gtest.h>

#include "engine/core/HashString.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"

#include <algorithm>
#include <string>

namespace {

using advtest::AdventureSceneTest;
using advtest::Area;
using advtest::Rect;
using advtest::Spawn;

class DamagedLevelTest : public AdventureSceneTest {
protected:
    // Zone 2's level: the wall element, the global arena and three areas.
    static content::LevelWriter ZoneTwo()
    {
        content::LevelArena global;
        global.name = "Global";
        global.right = 1500;
        global.bottom = 600;
        content::LevelWall walls;
        walls.shapes = {Rect(0, 500, 1500, 600), Rect(400, 0, 420, 500), Rect(900, 0, 920, 500)};
        content::LevelWriter w;
        w.AddElement(content::LevelElements::kWallId, content::LevelElements::WallText(walls));
        w.AddArena(global, true);
        w.AddArena(Area(0, 500, {Spawn("Tamsra_0", 100, 400)}));
        w.AddArena(Area(500, 1000, {Spawn("Tamsra_0", 600, 400)}));
        w.AddArena(Area(1000, 1500, {Spawn("Tamsra_0", 1100, 400)}));
        return w;
    }
    static void WriteZoneTwo(std::string const& text)
    {
        ASSERT_TRUE(content::WriteText(Title() + "/Levels/Adv_Zone_2.fun", text));
    }
    // The line (from 1) on which the text's first match of what starts.
    static std::string LineOf(std::string const& text, std::string const& what)
    {
        size_t const at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1);
    }
};

std::string const kArenaWord = std::to_string(content::LevelWriter::kArenaId);
std::string const kGlobalWord = std::to_string(content::LevelWriter::kGlobalId);
std::string const kWallWord = std::to_string(content::LevelElements::kWallId);

// The third area's id damaged: areas 1 and 2 play; the way to area 3 is refused
// naming the level and the line from which it was lost.
TEST_F(DamagedLevelTest, ABadAreaIdLosesTheAreasAfterItAndSaysSo)
{
    std::string text = ZoneTwo().Text();
    size_t at = 0;
    for (int i = 0; i < 3; ++i)
        at = text.find("\n" + kArenaWord + " ", at) + 1;
    ASSERT_EQ(kArenaWord, "215447628");
    text.replace(at, kArenaWord.size(), "21544x628");
    std::string const line = LineOf(text, "21544x628");
    WriteZoneTwo(text);

    EnterZone(1);
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->GetNumArenas(), 2u);
    std::string const where = "Adv_Zone_2.fun:" + line + ": Level: ";
    EXPECT_EQ(Diagnostics(where + "\"21544x628\" is no element id; read as id 21544"), 1u);
    EXPECT_EQ(Diagnostics(where + "unknown element id 21544; its word \"x628\" is dropped"), 1u);
    EXPECT_EQ(Diagnostics(where + "\"Arena\" is no element id; reading stops, the rest of the file from line " + line +
                          " on is not read"),
              1u);

    Scene()->TransitionToArena(3, hv::HashString("Tamsra_0"), P(0, 0), 1);
    EXPECT_FALSE(Scene()->IsTransitionUnderway());
    EXPECT_EQ(Diagnostics("AdventureScene: Adv_Zone_2.fun has no area 3 to go to; it was not read from line " + line +
                          " on (\"21544x628\" is no element id); the heroine stays"),
              1u);
    Scene()->TransitionToArena(2, hv::HashString("Tamsra_0"), P(0, 0), 1);
    EXPECT_TRUE(Scene()->IsTransitionUnderway());
}

// The wall's last shape cut in half: its reader runs on into the global arena and fails
// there; the lines say the shape was dropped, that the rest of the file from the
// global arena's line on went unread, and why the zone cannot be played.
TEST_F(DamagedLevelTest, AWallShapeCutInHalfLosesTheRestOfTheFileAndSaysSo)
{
    std::string text = ZoneTwo().Text();
    std::string const shape = "\n4 900 0 920 0";
    size_t const at = text.find(shape);
    ASSERT_NE(at, std::string::npos);
    size_t const end = text.find('\n', at + 1);
    text.erase(at + shape.size(), end - at - shape.size());
    std::string const line = LineOf(text, "\n" + kGlobalWord + " ");
    std::string const global = std::to_string(std::stoi(line) + 1);
    WriteZoneTwo(text);

    EnterZone(1);
    // The reader runs out where it meets the global arena's id.
    EXPECT_EQ(Diagnostics("Adv_Zone_2.fun:" + global + ": Geometry: wall \"Walls\" ends inside shape"), 1u);
    std::string const unread = "not read from line " + global + " on (line 1: element " + kWallWord +
                               " could not be read)";
    EXPECT_EQ(Diagnostics("Adv_Zone_2.fun:" + global + ": Level: element " + kWallWord +
                          " of line 1 could not be read; reading stops, the rest of the file from line " + global +
                          " on is not read"),
              1u);
    EXPECT_EQ(Diagnostics("AdventureScene: Adv_Zone_2.fun has no area; it was " + unread + "; back to the main menu"),
              1u);
    Settle();
    EXPECT_EQ(Scenes()->GetSceneId(), game::SceneIds::eMainMenu);
}

// A whole level lacking an area says only that, whether or not its last line ends.
TEST_F(DamagedLevelTest, AWholeLevelLackingAnAreaSaysNoMore)
{
    for (bool const newline : {true, false}) {
        SCOPED_TRACE(newline ? "last line ended" : "no line end after the last line");
        WriteZoneTwo(ZoneTwo().Text(newline));
        EnterZone(1);
        ASSERT_NE(Scene(), nullptr);
        EXPECT_EQ(Scene()->GetNumArenas(), 3u);
        EXPECT_EQ(Scene()->GetLevelUnread(), "");
        Scene()->TransitionToArena(4, hv::HashString("Tamsra_0"), P(0, 0), 1);
        EXPECT_EQ(Diagnostics("AdventureScene: Adv_Zone_2.fun has no area 4 to go to; the heroine stays"), 1u);
        EXPECT_EQ(Diagnostics("Level: "), 0u);
        Leave();
    }
}

// The level cut inside its third area while the save has her there: she starts in area
// 1, and the line says why the area is missing.
TEST_F(DamagedLevelTest, AZoneCutShortStartsInAreaOneAndSaysWhy)
{
    std::string text = ZoneTwo().Text(false);
    std::string const begun = LineOf(text, " - 0 1 1100 400 ");
    text = text.substr(0, text.rfind(' '));
    std::string const area = std::to_string(std::stoi(begun) - 1);
    WriteZoneTwo(text);

    EnterZone(1, [](game::GameSaveData& s) {
        s.Set(game::GameSaveData::kQuestComplete, 1, 1);
        s.Set(game::GameSaveData::kZoneAreaIndex, 1, 2);
    });
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->GetNumArenas(), 2u);
    EXPECT_EQ(Scene()->GetCurrentArea(), 1u);
    EXPECT_EQ(Diagnostics("Adv_Zone_2.fun:" + area + ": Level: Arena element of area 3 dropped"), 1u);
    EXPECT_EQ(Diagnostics("Adv_Zone_2.fun:" + begun + ": Level: the file ends inside element " + kArenaWord +
                          " begun on line " + area + "; it is cut short"),
              1u);
    EXPECT_EQ(Diagnostics("AdventureScene: Adv_Zone_2.fun has no area 3; it was not read from line " + area +
                          " on (the file ends inside element " + kArenaWord + "); the heroine starts in area 1"),
              1u);
}

} // namespace
