// Badges: the earned count, the table's flags, and the awards reaching the player profile.
#include "framework/curriculum/BadgeManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "tests/support/DeviceFixture.h"

namespace {

using hvfw::BadgeManager;

// Every test starts with player 1 signed in and one manager made; the teardown also destroys the
// settings service, which only AwardAllBadges creates, so that flag cannot reach the next test.
class BadgeManagerTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Awards are reported to player 1's profile, and device::Badges(1) reads them back.
        device::SetPlayer(1);
        BadgeManager::Create();
        // The pointer is kept so a test can check that a later Create hands back the same
        // instance.
        m_pManager = BadgeManager::sm_pInstance;
    }
    void TearDown() override
    {
        BadgeManager::Destroy();
        hv::Settings::Destroy();
        DeviceTest::TearDown();
    }

    // Rows numbered from 0 with platform ids from 1000; earned as listed.
    static std::vector<BadgeManager::Badge> Table(std::vector<uint8_t> const& earned)
    {
        std::vector<BadgeManager::Badge> rows;
        // Row i gets id i, platform id 1000 + i and its earned flag, so Table({0, 1}) gives {0,
        // 1000, 0} and {1, 1001, 1}.
        for (size_t i = 0; i < earned.size(); ++i)
            rows.push_back(BadgeManager::Badge{static_cast<uint32_t>(i), static_cast<uint32_t>(1000 + i), earned[i]});
        return rows;
    }
    static void AwardAllBadges(bool on)
    {
        // The settings service is made only here, so the other tests run without an "Award All
        // Badges" setting at all.
        hv::Settings::Create();
        hv::Settings::s_pSettings->RegisterBool("Award All Badges", on, "2.Debug");
    }

    BadgeManager* m_pManager = nullptr;
};

TEST_F(BadgeManagerTest, IsOneServiceMadeAndUnmadeOnRequest)
{
    BadgeManager::Create();
    EXPECT_EQ(BadgeManager::sm_pInstance, m_pManager);
    EXPECT_EQ(m_pManager->GetEarnedCount(), 0u);
    // No table has been given yet, so there are no rows to return.
    EXPECT_EQ(m_pManager->GetBadges(), nullptr);
    BadgeManager::Destroy();
    EXPECT_EQ(BadgeManager::sm_pInstance, nullptr);
    // The second Destroy runs with no instance, and the test expects it to return quietly.
    BadgeManager::Destroy();
}

TEST_F(BadgeManagerTest, SetBadgesAddsTheEarnedRowsToTheCount)
{
    std::vector<BadgeManager::Badge> rows = Table({0, 1, 0});
    m_pManager->SetBadges(rows.data(), 3);
    EXPECT_EQ(m_pManager->GetEarnedCount(), 1u);
    EXPECT_EQ(m_pManager->GetBadges(), rows.data());
    EXPECT_EQ(m_pManager->GetBadgeCount(), 3u);
    // The count is added to, not reset: the same table with one earned row takes it from 1 to 2.
    m_pManager->SetBadges(rows.data(), 3);
    EXPECT_EQ(m_pManager->GetEarnedCount(), 2u);
}

TEST_F(BadgeManagerTest, AnAwardReachesTheProfileEveryTimeAndCountsOnce)
{
    std::vector<BadgeManager::Badge> rows = Table({0, 0, 0});
    m_pManager->SetBadges(rows.data(), 3);
    // Row 2 is looked up in the table, and its platform id 1002 goes to the profile while its flag
    // is set.
    m_pManager->AwardBadge(2);
    EXPECT_EQ(device::Badges(1), std::vector<uint32_t>{1002});
    EXPECT_EQ(rows[2].m_uEarned, 1);
    EXPECT_EQ(m_pManager->GetEarnedCount(), 1u);

    // Earned already: reported again (the profile lost it meanwhile), not counted again.
    ASSERT_EQ(std::remove((Root() + "/Players/1/Profile.txt").c_str()), 0);
    m_pManager->AwardBadge(2);
    EXPECT_EQ(device::Badges(1), std::vector<uint32_t>{1002});
    EXPECT_EQ(m_pManager->GetEarnedCount(), 1u);

    // Row 0's platform id 1000 is appended after 1002, and the count rises to 2.
    m_pManager->AwardBadge(0);
    EXPECT_EQ(device::Badges(1), (std::vector<uint32_t>{1002, 1000}));
    EXPECT_EQ(m_pManager->GetEarnedCount(), 2u);

    // An achievement goes to the profile under its own id and leaves the table alone.
    m_pManager->AwardAchievement(77);
    EXPECT_EQ(device::Badges(1), (std::vector<uint32_t>{1002, 1000, 77}));
    EXPECT_EQ(m_pManager->GetEarnedCount(), 2u);
    EXPECT_EQ(m_pManager->GetBadgeAchievementId(1), 99u);
}

TEST_F(BadgeManagerTest, WithAwardAllBadgesEveryRowCountsAndAwardsLeaveTheTable)
{
    // The flag is set before the table, so SetBadges already sees it.
    AwardAllBadges(true);
    std::vector<BadgeManager::Badge> rows = Table(std::vector<uint8_t>(35, 0));
    rows[3].m_uEarned = 1;
    m_pManager->SetBadges(rows.data(), 35);
    // All 35 rows count, although only row 3 is flagged.
    EXPECT_EQ(m_pManager->GetEarnedCount(), 35u);
    m_pManager->AwardBadge(4);
    // With the flag on, an award reports 1004 but leaves the row's flag at 0 and the count at 35.
    EXPECT_EQ(rows[4].m_uEarned, 0);
    EXPECT_EQ(m_pManager->GetEarnedCount(), 35u);
    EXPECT_EQ(device::Badges(1), std::vector<uint32_t>{1004});
}

TEST_F(BadgeManagerTest, AwardsOutsideTheTableOrWithoutAPlayerAreHarmless)
{
    // Before any table, and past its end: refused, nothing reported.
    m_pManager->AwardBadge(0);
    std::vector<BadgeManager::Badge> rows = Table({0, 0});
    m_pManager->SetBadges(rows.data(), 2);
    // Index 2 equals the row count, so it is one past the end.
    m_pManager->AwardBadge(2);
    EXPECT_TRUE(device::Badges(1).empty());
    EXPECT_EQ(m_pManager->GetEarnedCount(), 0u);
    // The refusal leaves a debug line that names BadgeManager.
    bool told = false;
    for (std::string const& line : device::DebugLines())
        told = told || line.find("BadgeManager") != std::string::npos;
    EXPECT_TRUE(told);

    // No player signed in: the badge is still earned in the table.
    device::SetPlayer(-1);
    // Player -1 gets no report, yet row 1 is flagged and counted.
    m_pManager->AwardBadge(1);
    EXPECT_EQ(rows[1].m_uEarned, 1);
    EXPECT_EQ(m_pManager->GetEarnedCount(), 1u);
    EXPECT_TRUE(device::Badges(1).empty());
}

} // namespace
