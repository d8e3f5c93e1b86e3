// Badges and achievements: each awarded once, shown, in the profile and the save,
// achievements logged once per player; the every-badge badge; zone visits after the
// story.
#include "src/common/activity/shell/GameBadge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/shell/RewardNotices.h"
#include "tests/framework/curriculum/UsageLogRecords.h"
#include "tests/game/save/SaveGameFixture.h"

namespace {

using game::GameBadge;
// Short names for the two enum types, so that casts from plain loop indices stay readable.
typedef GameBadge::eGameBadge Badge;
typedef GameBadge::eGameAchievement Achievement;

// The notices as they would be shown: "badge 7", "level up".
class NoticeTrail : public game::RewardNotices {
public:
    // Records the badge's enum index, not its profile id, so a list such as {"badge 24", "badge
    // 34"} reads directly as awards of badges 24 and 34.
    void ShowBadge(uint8_t badge) override { shown.push_back("badge " + std::to_string(badge)); }
    void ShowLevelUp() override { shown.push_back("level up"); }
    std::vector<std::string> shown;
};

// Each test starts from a fresh save, with "Award All Badges" registered off under "2.Debug", a
// logger, a badge manager, and the notice trail as the current sink.
class GameBadgeTest : public GameSaveTest {
protected:
    void SetUp() override
    {
        GameSaveTest::SetUp();
        hv::Settings::Create();
        hv::Settings::s_pSettings->RegisterBool("Award All Badges", false, "2.Debug");
        Fresh();
        hvfw::Logger::Create();
        hvfw::BadgeManager::Create();
        // TearDown clears this pointer before the fixture, and m_notices with it, is destroyed.
        game::RewardNotices::s_pCurrent = &m_notices;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, so each object is gone before whatever it was created
        // after.
        game::RewardNotices::s_pCurrent = nullptr;
        hvfw::BadgeManager::Destroy();
        hvfw::Logger::Destroy();
        hv::Settings::Destroy();
        GameSaveTest::TearDown();
    }

    // Hands the badge manager the title's table, as start-up does: earned flags from
    // the save as it stands now.
    void LoadTable()
    {
        // Reads the earned flags at the moment of the call, so tests edit the save first and call
        // this afterwards.
        GameBadge::FillBadgeTable(m_table);
        hvfw::BadgeManager::sm_pInstance->SetBadges(m_table, GameBadge::kBadgeCount);
    }
    // The save with every badge but the listed ones earned.
    void EarnAllBut(std::vector<int> const& missing)
    {
        // For example, {eBadgeGuards, eBadgeEveryBadge} leaves badges 24 and 34 unearned and sets
        // every other index.
        for (int b = 0; b < static_cast<int>(GameBadge::kBadgeCount); ++b)
            if (std::find(missing.begin(), missing.end(), b) == missing.end())
                Save().SetData_Badge(b, true);
    }
    // The achievement ids written to the usage log so far.
    static std::vector<int> Achievements()
    {
        std::vector<int> ids;
        // std::stoi reads the digits after the key and stops at the next non-digit, so a record
        // holding ..."id":40,... yields 40; records without the key are skipped.
        std::string const key = R"("record":"AchievementEarned","id":)";
        for (std::string const& r : UntimedLogRecords()) {
            size_t const at = r.find(key);
            if (at != std::string::npos)
                ids.push_back(std::stoi(r.substr(at + key.size())));
        }
        return ids;
    }

    NoticeTrail m_notices;
    hvfw::BadgeManager::Badge m_table[GameBadge::kBadgeCount];
};

// Badge index and profile id differ. The table skips 7 and 16, for example, so badge 24 maps to 27
// and badge 34 to 49.
TEST_F(GameBadgeTest, EachBadgeIsAwardedOnceUnderItsProfileId)
{
    // The ids the player profile knows, in badge order.
    uint32_t const ids[GameBadge::kBadgeCount] = {1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13,
                                                  14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                                  27, 28, 29, 30, 31, 32, 33, 34, 37, 39, 49};
    for (uint32_t b = 0; b < GameBadge::kBadgeCount; ++b) {
        SCOPED_TRACE("badge " + std::to_string(b));
        // A new game each time, so no award completes the set.
        Fresh();
        hvfw::BadgeManager::Destroy();
        hvfw::BadgeManager::Create();
        LoadTable();
        m_notices.shown.clear();
        // A snapshot of player 1's profile before the award; the award must append exactly ids[b].
        std::vector<uint32_t> profile = device::Badges(1);

        EXPECT_TRUE(GameBadge::AwardBadge(static_cast<Badge>(b)));
        // A repeat award of the same badge returns false and adds no second profile entry or
        // notice.
        EXPECT_FALSE(GameBadge::AwardBadge(static_cast<Badge>(b)));
        profile.push_back(ids[b]);
        EXPECT_EQ(device::Badges(1), profile);
        EXPECT_EQ(m_notices.shown, std::vector<std::string>{"badge " + std::to_string(b)});
        EXPECT_TRUE(GameBadge::IsEarned(static_cast<Badge>(b)));
        // Only the awarded badge's flag is set in the save.
        for (uint32_t other = 0; other < GameBadge::kBadgeCount; ++other)
            EXPECT_EQ(Save().GetData_Badge(static_cast<int>(other)), other == b) << other;
    }
    // No single badge, awarded alone, logs an achievement.
    EXPECT_TRUE(Achievements().empty());
}

TEST_F(GameBadgeTest, BadgesEarnedInTheSaveAreNotAwardedAgain)
{
    // Index 12 is eBadgeDiagramsRound2. Because the flag is already set when the table loads, the
    // earned count is 1 and the award is refused.
    Save().SetData_Badge(12, true);
    LoadTable();
    EXPECT_EQ(hvfw::BadgeManager::sm_pInstance->GetEarnedCount(), 1u);
    EXPECT_FALSE(GameBadge::AwardBadge(GameBadge::eBadgeDiagramsRound2));
    EXPECT_TRUE(device::Badges(1).empty());
    EXPECT_TRUE(m_notices.shown.empty());
}

TEST_F(GameBadgeTest, TheBadgeThatCompletesTheSetEarnsTheEveryBadgeBadgeAndAchievement)
{
    EarnAllBut({GameBadge::eBadgeGuards, GameBadge::eBadgeEveryBadge});
    LoadTable();
    EXPECT_TRUE(GameBadge::AwardBadge(GameBadge::eBadgeGuards));
    // The last missing badge shows first, then the every-badge badge. The profile gets ids[24] =
    // 27, then ids[34] = 49.
    EXPECT_EQ(m_notices.shown, (std::vector<std::string>{"badge 24", "badge 34"}));
    EXPECT_EQ(device::Badges(1), (std::vector<uint32_t>{27, 49}));
    EXPECT_TRUE(Save().GetData_Badge(GameBadge::eBadgeGuards));
    EXPECT_TRUE(Save().GetData_Badge(GameBadge::eBadgeEveryBadge));
    EXPECT_EQ(Achievements(), std::vector<int>{40});

    // Nothing more, however often asked.
    EXPECT_FALSE(GameBadge::AwardBadge(GameBadge::eBadgeGuards));
    // Already earned, the every-badge badge is refused when asked for directly.
    EXPECT_FALSE(GameBadge::AwardBadge(GameBadge::eBadgeEveryBadge));
    EXPECT_EQ(m_notices.shown.size(), 2u);
    EXPECT_EQ(Achievements(), std::vector<int>{40});
}

TEST_F(GameBadgeTest, ASetCompletedByHandStillEarnsTheEveryBadgeBadgeOnTheNextAward)
{
    EarnAllBut({GameBadge::eBadgeEveryBadge});
    LoadTable();
    // FactFound is already earned here, yet the call returns true because it brings the
    // every-badge badge: only badge 34 is shown and only id 49 is added.
    EXPECT_TRUE(GameBadge::AwardBadge(GameBadge::eBadgeFactFound));
    EXPECT_EQ(m_notices.shown, std::vector<std::string>{"badge 34"});
    EXPECT_EQ(device::Badges(1), std::vector<uint32_t>{49});
    EXPECT_EQ(Achievements(), std::vector<int>{40});
}

TEST_F(GameBadgeTest, AwardAllBadgesShowsSavesAndReportsNothing)
{
    // With the debug setting on, awards return false, and nothing is shown, written to the save or
    // profile, or logged.
    hv::Settings::s_pSettings->SetBoolValue("Award All Badges", true);
    LoadTable();
    for (Badge b : {GameBadge::eBadgeFactFound, GameBadge::eBadgeEveryBadge})
        EXPECT_FALSE(GameBadge::AwardBadge(b));
    EXPECT_TRUE(m_notices.shown.empty());
    EXPECT_TRUE(device::Badges(1).empty());
    EXPECT_FALSE(Save().GetData_Badge(0));
    EXPECT_TRUE(Achievements().empty());
}

TEST_F(GameBadgeTest, BadBadgeNumbersAndAMissingTableAwardNothing)
{
    // A snapshot of the save record's bytes, compared at the end, so no refused call may write to
    // the record.
    std::string const before = RecordBytes();
    // No table yet.
    EXPECT_FALSE(GameBadge::AwardBadge(GameBadge::eBadgeFactFound));
    LoadTable();
    // 35 equals kBadgeCount, one past the last badge, and 255 is far beyond it.
    for (int b : {-1, 35, 255})
        EXPECT_FALSE(GameBadge::AwardBadge(static_cast<Badge>(b))) << b;
    // 8 equals kAchievementCount, one past the last achievement.
    for (int k : {-1, 8})
        EXPECT_FALSE(GameBadge::AwardAchievement(static_cast<Achievement>(k))) << k;
    EXPECT_TRUE(device::Badges(1).empty());
    EXPECT_TRUE(m_notices.shown.empty());
    EXPECT_TRUE(Achievements().empty());
    EXPECT_EQ(RecordBytes(), before);
}

TEST_F(GameBadgeTest, EachAchievementIsLoggedOncePerPlayerUnderItsId)
{
    // The log ids run from 40 to 48 and skip 44.
    int const ids[GameBadge::kAchievementCount] = {40, 41, 42, 43, 45, 46, 47, 48};
    for (uint32_t k = 0; k < GameBadge::kAchievementCount; ++k) {
        device::ClearLogRecords();
        EXPECT_TRUE(GameBadge::AwardAchievement(static_cast<Achievement>(k)));
        EXPECT_FALSE(GameBadge::AwardAchievement(static_cast<Achievement>(k)));
        EXPECT_EQ(Achievements(), std::vector<int>{ids[k]}) << k;
        // Bit k of kAchievementReported is the per-player record that stops a second log entry.
        EXPECT_TRUE(Record().IsSet(Data::kAchievementReported, k));
    }

    // The save remembers: the next visit of the title logs none of them again.
    ASSERT_TRUE(Save().WriteAllData());
    Fresh();
    device::ClearLogRecords();
    for (uint32_t k = 0; k < GameBadge::kAchievementCount; ++k)
        EXPECT_FALSE(GameBadge::AwardAchievement(static_cast<Achievement>(k)));
    EXPECT_TRUE(Achievements().empty());
}

TEST_F(GameBadgeTest, AnAchievementThatCouldNotBeLoggedIsLoggedLater)
{
    hvfw::Logger::Destroy();
    // Without a logger the award fails and leaves bit 3 clear, so a later call tries again and
    // logs id 43.
    EXPECT_FALSE(GameBadge::AwardAchievement(GameBadge::eAchievementHints));
    EXPECT_FALSE(Record().IsSet(Data::kAchievementReported, 3));
    hvfw::Logger::Create();
    EXPECT_TRUE(GameBadge::AwardAchievement(GameBadge::eAchievementHints));
    EXPECT_EQ(Achievements(), std::vector<int>{43});
}

class ZoneVisitTest : public GameBadgeTest {
protected:
    // The zone picker chose the zone.
    void Visit(uint32_t zone)
    {
        // Sets the current zone in the record first, because the logging call reads the zone from
        // there.
        Record().Set(Data::kCurrentZone, zone);
        GameBadge::LogZoneAccessesAfterStoryComplete();
    }
    std::vector<int> Visited()
    {
        std::vector<int> zones;
        // Returns one 0 or 1 per zone; the expected lists show five zones.
        for (uint32_t z = 0; z < Data::kZones; ++z)
            zones.push_back(Record().IsSet(Data::kZoneVisitedAfterStory, z) ? 1 : 0);
        return zones;
    }
};

TEST_F(ZoneVisitTest, BeforeTheEndOfTheStoryNoVisitCounts)
{
    LoadTable();
    Visit(2);
    // Before the story-complete badge is earned, a visit marks no zone and logs nothing.
    EXPECT_EQ(Visited(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(Achievements().empty());

    // All five marked already (an older save): the every-zone achievement still comes.
    for (uint32_t z = 0; z < Data::kZones; ++z)
        Record().Set(Data::kZoneVisitedAfterStory, z, 1);
    // Every zone is already marked, so id 48 is logged even before the story ends, and no 47 is
    // logged.
    Visit(2);
    EXPECT_EQ(Achievements(), std::vector<int>{48});
}

TEST_F(ZoneVisitTest, AfterTheStoryTheFirstVisitAndTheFifthDistinctZoneAreAchievements)
{
    Save().SetData_Badge(GameBadge::eBadgeStoryComplete, true);
    LoadTable();
    // Achievements() accumulates across visits. Zone 3 logs 47, the repeat of 3 and zones 0, 4 and
    // 1 add nothing, and zone 2, the fifth distinct zone, adds 48.
    std::vector<int> const after[] = {{47}, {47}, {47}, {47}, {47}, {47, 48}};
    uint32_t const zones[] = {3, 3, 0, 4, 1, 2};
    for (size_t i = 0; i < std::size(zones); ++i) {
        Visit(zones[i]);
        EXPECT_EQ(Achievements(), after[i]) << "visit " << i;
    }
    EXPECT_EQ(Visited(), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(ZoneVisitTest, ACurrentZoneOutsideTheZonesMarksNothing)
{
    Save().SetData_Badge(GameBadge::eBadgeStoryComplete, true);
    LoadTable();
    std::string const before = RecordBytes();
    // 5 is one past the last zone, and 0xFFFFFFFF is the largest value the zone can hold.
    for (uint32_t zone : {5u, 200u, 0xFFFFFFFFu}) {
        Visit(zone);
        EXPECT_EQ(Visited(), (std::vector<int>{0, 0, 0, 0, 0})) << zone;
    }
    // Only the zone and the one achievement's byte changed.
    Record().Set(Data::kCurrentZone, 0);
    Record().Set(Data::kAchievementReported, GameBadge::eAchievementZoneAfterStory, 0);
    EXPECT_EQ(RecordBytes(), before);
    // The first-visit achievement 47 is logged once over the three out-of-range visits, although
    // no zone bit is set.
    EXPECT_EQ(Achievements(), std::vector<int>{47});
}

} // namespace
