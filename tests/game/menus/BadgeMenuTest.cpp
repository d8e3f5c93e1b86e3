/*
 * Drives the badge menu through the scene harness and checks what the menu shows and says. Each
 * test enters the game, may award badges, and jumps to the menu. It then taps layout points or
 * presses keys and checks the page, each slot's sequence and frame, the tally, the background
 * sequence and the voice clips the device started. A parameterised suite runs the paging checks
 * against no badges, a few, all 35, and the award-all setting.
 */
#include <set>
#include <string>
#include <vector>

#include "device/DeviceAudio.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "framework/ui/Button.h"
#include "framework/curriculum/BadgeManager.h"
#include "src/common/activity/menus/BadgeMenu.h"
#include "tests/game/menus/ExtrasMenusFixture.h"

namespace {

class BadgeMenuTest : public ExtrasMenusTest {
protected:
    void Open(std::set<uint32_t> const& earned, device::Model model = device::Model::Tablet)
    {
        // Badges are awarded after entering but before the jump, so the earned set is already
        // recorded when the menu is entered.
        Enter(model);
        for (uint32_t b : earned)
            hvfw::BadgeManager::sm_pInstance->AwardBadge(b);
        JumpTo(game::GameSceneManager::eBadgeMenu);
        ASSERT_NE(Menu(), nullptr);
    }
    static game::BadgeMenu* Menu() { return dynamic_cast<game::BadgeMenu*>(Scenes()->GetCurrentMenu()); }
    static uint32_t BackgroundSequence() { return Menu()->GetBackgroundAnimation()->GetCurrentSequenceHash(); }

    // Layout points of the placeholder background.
    static hv::Vector3 Layout(int x, int y) { return P(x, y); }
    static hv::Vector3 Forward() { return Layout(360, 200); }
    static hv::Vector3 Backward() { return Layout(120, 200); }
    // Slots sit 55 apart along y 110 starting at x 130, so slot 4 is at (350, 110).
    static hv::Vector3 Slot(int k) { return Layout(130 + 55 * k, 110); }
};

// What slot k shows: hidden, or the badge's frame of "Achieved" or "Unachieved".
void ExpectPage(game::BadgeMenu& menu, uint8_t page, std::set<uint32_t> const& earned, bool all)
{
    SCOPED_TRACE("page " + std::to_string(page));
    ASSERT_EQ(menu.GetPage(), page);
    for (uint8_t k = 0; k < game::BadgeMenu::kSlots; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        // Page 0 shows badges from 0 up, and page p from 1 shows (p-1)*5+2+k. So page 3 slot 2 is
        // 2*5+2+2 = 14, page 7 slot 2 is 34, and page 7 slot 3 would be 35 and is hidden.
        uint32_t const badge = page == 0 ? k : (page - 1u) * 5u + 2u + k;
        hv::TileAnimation* slot = menu.GetSlot(k);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->m_bVisible, badge <= 34);
        if (badge > 34)
            continue;
        // Under the award-all setting every shown badge counts as achieved, whatever the set
        // holds.
        bool const achieved = all || earned.count(badge) != 0;
        EXPECT_EQ(slot->GetCurrentSequenceHash(), hv::HashString(achieved ? "Achieved" : "Unachieved"));
        // The frame index is the badge number itself in either sequence.
        EXPECT_EQ(slot->GetCurrentFrame(), badge);
    }
}

struct Earned {
    char const* name;
    std::set<uint32_t> badges;
    bool awardAll; // the developer setting
};

// Badges 0 to 34, the whole range ExpectPage treats as visible.
std::set<uint32_t> AllBadges()
{
    std::set<uint32_t> all;
    for (uint32_t b = 0; b < 35; ++b)
        all.insert(b);
    return all;
}

class BadgePagingTest : public BadgeMenuTest, public ::testing::WithParamInterface<Earned> {};

} // namespace

TEST_P(BadgePagingTest, PagesTurnBothWaysAndWrapAtBothEnds)
{
    Earned const& c = GetParam();
    if (c.awardAll) {
        // Registered by the title; set before it counts its badges.
        Enter();
        hv::Settings::s_pSettings->SetBoolValue("Award All Badges", true);
        JumpTo(game::GameSceneManager::eBadgeMenu);
    } else {
        Open(c.badges);
    }
    game::BadgeMenu& menu = *Menu();
    // Badge 34 or the award-all setting puts the star on page 0's background.
    bool const star = c.awardAll || c.badges.count(34) != 0;
    // The tally frame is the count of earned badges: 3 for the "Some" case, 35 under award-all.
    uint32_t const tally = c.awardAll ? 35 : static_cast<uint32_t>(c.badges.size());
    EXPECT_EQ(menu.GetTally()->GetCurrentSequenceHash(), hv::HashString("Tally"));
    EXPECT_EQ(menu.GetTally()->GetCurrentFrame(), tally);
    ExpectPage(menu, 0, c.badges, c.awardAll);
    EXPECT_EQ(BackgroundSequence(), hv::HashString(star ? "WithStar" : "Page0"));

    // Forward through every page and round to the first.
    for (uint8_t step = 1; step <= 8; ++step) {
        Tap(Forward());
        // There are eight pages, so the eighth tap gives 8 % 8 = 0, back on the first page with
        // its star background when earned.
        uint8_t const page = step % 8;
        ExpectPage(menu, page, c.badges, c.awardAll);
        std::string const sequence = page == 0 && star ? "WithStar" : "Page" + std::to_string(page);
        EXPECT_EQ(BackgroundSequence(), hv::HashString(sequence.c_str()));
    }
    // Backward from the first page goes to the last, then down.
    Tap(Backward());
    ExpectPage(menu, 7, c.badges, c.awardAll);
    Tap(Backward());
    ExpectPage(menu, 6, c.badges, c.awardAll);
    // Paging in either direction keeps the same scene current.
    EXPECT_EQ(Scenes()->GetSceneId(), 30u);
}

// Each case's name becomes the test name suffix, so names must be unique.
INSTANTIATE_TEST_SUITE_P(Earned, BadgePagingTest,
                         ::testing::Values(Earned{"None", {}, false}, Earned{"Some", {0, 14, 33}, false},
                                           Earned{"AllEarned", AllBadges(), false},
                                           Earned{"AwardAllSetting", {}, true}),
                         [](::testing::TestParamInfo<Earned> const& info) { return std::string(info.param.name); });

TEST_F(BadgeMenuTest, EachBadgeSaysItsClipAndATapCutsTheOneBefore)
{
    // Badges 5 and 34 are earned. The forward taps accumulate across cases, so the pages visited
    // are 0, 1, 3 and 7, and the last three cases stay on page 7.
    Open({5, 34});
    struct Case {
        int forwardTaps;
        int slot;
        char const* clip;
    } const cases[] = {
        {0, 0, "KVNA0064"}, // badge 0, not earned
        {1, 3, "KVNA0105"}, // badge 5, earned
        {2, 2, "KVNA0080"}, // badge 14 on page 3 (two more taps)
        {4, 0, "KVNA0101"}, // badge 32 on page 7
        {0, 2, "KVNA0105"}, // badge 34, earned
        {0, 1, "KVNA0103"}, // badge 33
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.clip);
        for (int i = 0; i < c.forwardTaps; ++i)
            Tap(Forward());
        // Clearing before each tap makes Said hold only the clip this tap started.
        device::ClearAudioRecords();
        Tap(Slot(c.slot));
        Frames(2);
        EXPECT_EQ(Said(), std::vector<std::string>{c.clip});
    }
    // The second clip stops the first before it starts.
    Tap(Slot(0));
    Frames(2);
    EXPECT_EQ(Count(device::AudioRecord::Kind::Stop, "KVNA0103"), 1);
    EXPECT_EQ(Said().back(), "KVNA0101");
    // Hidden slots and the background take the tap and say nothing.
    device::ClearAudioRecords();
    // Slot 4 on page 7 would be badge 36, past the last badge, so it is hidden.
    Tap(Slot(4));
    Tap(Layout(240, 250));
    Frames(2);
    EXPECT_TRUE(Said().empty());
}

TEST_F(BadgeMenuTest, TheIntroductionPlaysOnTheFirstVisitOfASaveOnly)
{
    Enter();
    // A fresh save has not yet heard the introduction.
    ASSERT_FALSE(Save().IsSet(game::GameSaveData::kBadgeMenuIntroPlayed));
    JumpTo(game::GameSceneManager::eBadgeMenu);
    Frames(2);
    EXPECT_EQ(Said(), std::vector<std::string>{"KVNA0063"});
    EXPECT_TRUE(Save().IsSet(game::GameSaveData::kBadgeMenuIntroPlayed));
    // A tap on a badge stops the introduction.
    Tap(Slot(1));
    Frames(2);
    EXPECT_EQ(Said().back(), "KVNA0065");
    JumpTo(game::GameSceneManager::eMainMenu);
    JumpTo(game::GameSceneManager::eBadgeMenu);
    // With the save flag set, the second visit stays silent even after 30 frames.
    Frames(30);
    EXPECT_TRUE(Said().empty());
}

TEST_F(BadgeMenuTest, KeysClickHintHintsAndBackOrHomeLeave)
{
    // Each leave key gets its own fresh entry, since the previous pass left the menu.
    for (uint32_t leave : {kB, kHome}) {
        SCOPED_TRACE(leave);
        Leave();
        Open({});
        Frames(60); // past the introduction
        for (uint32_t key : {kUp, kDown, kLeft, kRight, kA, kLeftShoulder, kRightShoulder}) {
            device::ClearAudioRecords();
            Press(key);
            EXPECT_EQ(Started(), std::vector<std::string>{"h_QUIL_DefaultClickSfx_6"}) << key;
            // None of these keys turns the page.
            EXPECT_EQ(Menu()->GetPage(), 0);
        }
        device::ClearAudioRecords();
        Press(kHint);
        EXPECT_EQ(Started(), std::vector<std::string>{"h_QUIL_HintButtonSfx_6"});
        device::ClearAudioRecords();
        Press(leave);
        Settle();
        EXPECT_EQ(Started().front(), leave == kB ? "h_QUIL_BackSfx_6" : "h_QUIL_HomeSfx_6");
        // Both leave keys land on the same scene once the harness settles.
        EXPECT_EQ(Scenes()->GetSceneId(), 28u);
    }
}

TEST_F(BadgeMenuTest, OnlyTheHandheldHasABackButtonAndItLeaves)
{
    Open({});
    EXPECT_EQ(Menu()->GetBackButton(), nullptr);
    Leave();
    Open({}, device::Model::Handheld);
    ASSERT_NE(Menu()->GetBackButton(), nullptr);
    // The tablet has no back button; on the handheld it has id 1, and the tap at (110, 45) reaches
    // it.
    EXPECT_EQ(Menu()->GetBackButton()->m_uId, 1u);
    Tap(Layout(110, 45));
    Settle();
    EXPECT_EQ(Scenes()->GetSceneId(), 28u);
}
