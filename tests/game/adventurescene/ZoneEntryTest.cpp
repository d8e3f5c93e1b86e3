// Entering a zone: where the heroine stands and faces, her body layers, and what the
// scene does with save fields and levels it cannot use.
#include <gtest/gtest.h>

#include "engine/core/HashString.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"

namespace {

using advtest::AdventureSceneTest;
using game::GameSaveData;

// Adds nothing to AdventureSceneTest; every test drives the scene through its helpers, entering a
// zone with EnterZone and, optionally, an edit of the save made before entry.
class ZoneEntryTest : public AdventureSceneTest {};

TEST_F(ZoneEntryTest, FirstEntryStandsAtTheSpawnPointFacingTheZonesWay)
{
    struct Case {
        uint32_t zone;
        int x, y;
        uint32_t facing;
    };
    // Zone 1 is the placeholder title's level; zone 5 the fixture's.
    Case const cases[] = {{0, 80, 420, 3}, {4, 100, 400, 3}};
    // Zone indices here are 0-based, so index 0 is zone 1 and index 4 is zone 5. Each case gives
    // that zone's spawn point and the idle direction the heroine faces there.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.zone);
        EnterZone(c.zone);
        ASSERT_NE(Scene(), nullptr);
        EXPECT_EQ(Scene()->GetCurrentZone(), c.zone);
        // A first entry with no saved area starts in area 1.
        EXPECT_EQ(Scene()->GetCurrentArea(), 1u);
        EXPECT_EQ(At(), P(c.x, c.y));
        EXPECT_EQ(Walker().GetLastIdleDir(), c.facing);
        // The sequence shown is idleHashes' entry for her facing, so the table and the direction
        // numbers must agree.
        EXPECT_EQ(Shown(), game::idleHashes[c.facing]);
        EXPECT_TRUE(Scene()->IsCameraTracking());
        EXPECT_FALSE(Scene()->GetSensorHull().m_bCollidable);
        // The story has begun.
        EXPECT_FALSE(Save().IsSet(GameSaveData::kStoryNotBegun));
    }
}

TEST_F(ZoneEntryTest, ZoneFourFacesRight)
{
    // Index 3 is zone 4, whose entry facing is 1, shown as the sequence hashed from "Idle1".
    EnterZone(3);
    EXPECT_EQ(Walker().GetLastIdleDir(), 1u);
    EXPECT_EQ(Shown(), hv::HashString("Idle1"));
}

TEST_F(ZoneEntryTest, SavedPositionUnlessThePlaceAtSpawnByteIsSet)
{
    // Positions are saved per zone as raw fixed-point values, so 150 is written as
    // hv::Fixed(150).GetRaw() under zone index 4.
    auto saved = [](GameSaveData& s) {
        s.Set(GameSaveData::kHeroineX, 4, hv::Fixed(150).GetRaw());
        s.Set(GameSaveData::kHeroineY, 4, hv::Fixed(350).GetRaw());
    };
    EnterZone(4, saved);
    EXPECT_EQ(At(), P(150, 350));

    // This is the same saved position plus the place-at-spawn flag. The flag wins, and she stands
    // at zone 5's spawn (100, 400).
    EnterZone(4, [&](GameSaveData& s) {
        saved(s);
        s.Set(GameSaveData::kPlaceAtSpawn, 4, 1);
    });
    EXPECT_EQ(At(), P(100, 400));
    // Entry clears the flag, so a later entry would use the saved position again.
    EXPECT_FALSE(Save().IsSet(GameSaveData::kPlaceAtSpawn, 4));
}

TEST_F(ZoneEntryTest, TheBowShowsOutsideZoneOneOrOnceUnlocked)
{
    struct Case {
        uint32_t zone;
        bool unlocked;
        bool bow;
    };
    // Zone index 0 shows the bow only when kBowUnlocked is set; zone index 4 shows it either way.
    Case const cases[] = {{0, false, false}, {0, true, true}, {4, false, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.unlocked);
        EnterZone(c.zone, [&](GameSaveData& s) { s.Set(GameSaveData::kBowUnlocked, c.unlocked ? 1 : 0); });
        EXPECT_EQ(Scene()->HeroineHasBow(), c.bow);
        hv::TileAnimation* body = Walker().GetTileAnimation();
        // Exactly one body layer is on: Body1 with the bow, Body0 without it.
        EXPECT_EQ(body->GetLayerEnabled(hv::HashString("Body0")), !c.bow);
        EXPECT_EQ(body->GetLayerEnabled(hv::HashString("Body1")), c.bow);
    }
}

TEST_F(ZoneEntryTest, RuneCounterShowsTheStonesFoundAndTheLaunchRecordIsCleared)
{
    EnterZone(4, [](GameSaveData& s) {
        // The counter must show 5 for 0x8000F, a value with five bits set.
        s.Set(GameSaveData::kRuneStones, 4, 0x8000F);
        s.Set(GameSaveData::kLaunchHash, 1234);
        s.Set(GameSaveData::kLaunchExtra, 9);
    });
    ASSERT_NE(Scene()->GetRuneCounter(), nullptr);
    EXPECT_EQ(Scene()->GetRuneCounter()->GetCount(), 5);
    // Entry resets both launch fields to 0, whatever they held.
    EXPECT_EQ(Save().Get(GameSaveData::kLaunchHash), 0);
    EXPECT_EQ(Save().Get(GameSaveData::kLaunchExtra), 0);
}

// What an entry gives for save fields out of range and levels with gaps.
TEST_F(ZoneEntryTest, OutOfRangeFieldsAndLevelGaps)
{
    struct Case {
        char const* what;
        uint32_t zone;
        uint32_t area; // saved area index
        bool plays;    // false: back to the main menu
        uint32_t playedZone, playedArea;
        int x, y;
        char const* diagnostic;
    };
    // Saved area indices are 0-based while diagnostics count from 1, so index 5 is reported as
    // "area 6" and falls back to area 1 at the spawn point. Zone index 3's area 0 lacks Tamsra_0
    // and uses its first spawn point (250, 350). Its index 1 plays as area 2, which has neither a
    // spawn point nor two scale lines; two cases check those two diagnostics, and in both she
    // stands at the centre (750, 300).
    Case const cases[] = {
        {"area past the level's", 4, 5, true, 4, 1, 100, 400, "has no area 6; the heroine starts in area 1"},
        {"no Tamsra_0: the first spawn point", 3, 0, true, 3, 1, 250, 350, "no spawn point Tamsra_0; its first"},
        {"no spawn point: the centre", 3, 1, true, 3, 2, 750, 300, "the heroine stands at its centre"},
        {"no scale lines: scale 1", 3, 1, true, 3, 2, 750, 300, "no two scale lines"},
        {"no area", 2, 0, false, 0, 0, 0, 0, "Adv_Zone_3.fun has no area; back to the main menu"},
        {"no level file", 1, 0, false, 0, 0, 0, 0, "no level Adv_Zone_2.fun; back to the main menu"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EnterZone(c.zone, [&](GameSaveData& s) { s.Set(GameSaveData::kZoneAreaIndex, c.zone, c.area); });
        // Each case must raise its diagnostic exactly once, whether or not the zone plays.
        EXPECT_EQ(Diagnostics(c.diagnostic), 1u);
        if (!c.plays) {
            // Settle lets the switch to the main menu finish before the scene id is read.
            Settle();
            EXPECT_EQ(Scenes()->GetSceneId(), game::SceneIds::eMainMenu);
            continue;
        }
        ASSERT_NE(Scene(), nullptr);
        EXPECT_EQ(Scene()->GetCurrentZone(), c.playedZone);
        EXPECT_EQ(Scene()->GetCurrentArea(), c.playedArea);
        EXPECT_EQ(At(), P(c.x, c.y));
    }
}

// A zone index outside 0..4 can only be written in memory: it plays zone 1.
TEST_F(ZoneEntryTest, AZoneOutsideTheFiveIsZoneOne)
{
    // The zone is written into the save in memory after Enter, and the jump starts the adventure
    // scene from it, so index 7 reaches the scene.
    Enter();
    Save().Set(GameSaveData::kCurrentZone, 7);
    JumpTo(game::SceneIds::eAdventure);
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->GetCurrentZone(), 0u);
    EXPECT_EQ(Diagnostics("zone 7 is not a zone; zone 1 is played"), 1u);
}

TEST_F(ZoneEntryTest, SaveAllStoresWhereSheStands)
{
    // PlaceAt moves her after entry; SaveAll must store that spot as raw fixed-point values under
    // zone index 4.
    EnterZone(4);
    PlaceAt(160, 380);
    Scene()->SaveAll();
    EXPECT_EQ(Save().Get(GameSaveData::kHeroineX, 4), hv::Fixed(160).GetRaw());
    EXPECT_EQ(Save().Get(GameSaveData::kHeroineY, 4), hv::Fixed(380).GetRaw());
}

} // namespace
