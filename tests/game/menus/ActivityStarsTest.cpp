// The activities' twelve goals: which save values earn which star, what each star says,
// and where it sits.
#include "src/common/activity/menus/ActivityStars.h"

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/support/DeviceFixture.h"

namespace {

using game::ActivityStars;
using Data = game::GameSaveData;
using Clips = std::vector<std::string>;

// A new game's record: every goal still to do.
Data NewGame()
{
    // Zeroes every field, so no goal is met, then sets both best times far above any limit,
    // because a time goal is met by a small enough time.
    Data d;
    std::memset(&d, 0, sizeof d);
    d.Set(Data::kA1BestTime, 1000000);
    d.Set(Data::kA3BestTime, 1000000);
    return d;
}

void CompleteObjects(Data& d, std::vector<uint32_t> const& objects)
{
    // Marks each listed object as completed in the activity.
    for (uint32_t o : objects)
        d.Set(Data::kA4Completed, o, 1);
}

std::vector<uint32_t> FirstObjects(uint32_t count, uint32_t skip = 99)
{
    std::vector<uint32_t> objects;
    // Collects object indices in order, leaving out skip, until count are found or the objects run
    // out; FirstObjects(10, 26) gives 0 to 9.
    for (uint32_t o = 0; objects.size() < count && o < Data::kA4Objects; ++o) {
        if (o != skip)
            objects.push_back(o);
    }
    return objects;
}

TEST(ActivityStarsRules, EachGoalEarnsItsStarAtItsThresholdAndNoOther)
{
    struct Case {
        char const* what;
        // Applied to a fresh NewGame record in each case.
        std::function<void(Data&)> set;
        std::vector<int> earned; // the stars gold afterwards
    };
    using S = ActivityStars;
    // Each threshold is probed on both sides. A1 score 499 earns nothing and 500 earns
    // eA1Score500, while a best time earns when at or under its limit, so 90000 ms earns and 90001
    // does not. Ten puzzles plus object 26 still count as ten, so they earn no star, whereas
    // eleven plus object 26 earn the first one.
    Case const cases[] = {
        {"new game", [](Data&) {}, {}},
        {"A1 score 499", [](Data& d) { d.Set(Data::kA1BestScore, 499); }, {}},
        {"A1 score 500", [](Data& d) { d.Set(Data::kA1BestScore, 500); }, {S::eA1Score500}},
        {"A1 score 1000", [](Data& d) { d.Set(Data::kA1BestScore, 1000); }, {S::eA1Score500, S::eA1Score1000}},
        // Scores compare as signed words: a wrapped one earns nothing.
        {"A1 score 0xFFFFFFFF", [](Data& d) { d.Set(Data::kA1BestScore, 0xFFFFFFFFll); }, {}},
        {"A1 time 90000 ms", [](Data& d) { d.Set(Data::kA1BestTime, 90000); }, {S::eA1Time90s}},
        {"A1 time 90001 ms", [](Data& d) { d.Set(Data::kA1BestTime, 90001); }, {}},
        {"A1 time 0x80000000 ms", [](Data& d) { d.Set(Data::kA1BestTime, 0x80000000ll); }, {}},
        {"A2 score 199", [](Data& d) { d.Set(Data::kA2BestScore, 199); }, {}},
        {"A2 score 200", [](Data& d) { d.Set(Data::kA2BestScore, 200); }, {S::eA2Score200}},
        {"A2 hits 9", [](Data& d) { d.Set(Data::kA2MostHits, 9); }, {}},
        {"A2 hits 10", [](Data& d) { d.Set(Data::kA2MostHits, 10); }, {S::eA2Hits10}},
        {"A2 bullseyes 1", [](Data& d) { d.Set(Data::kA2MostBullseyes, 1); }, {S::eA2Bullseye}},
        {"A2 bullseyes 0x80000000", [](Data& d) { d.Set(Data::kA2MostBullseyes, 0x80000000ll); }, {}},
        {"A3 score 9", [](Data& d) { d.Set(Data::kA3BestScore, 9); }, {}},
        {"A3 score 10", [](Data& d) { d.Set(Data::kA3BestScore, 10); }, {S::eA3Score10}},
        {"A3 time 181 s", [](Data& d) { d.Set(Data::kA3BestTime, 181); }, {}},
        {"A3 time 180 s", [](Data& d) { d.Set(Data::kA3BestTime, 180); }, {S::eA3Time3Min}},
        {"A3 time 61 s", [](Data& d) { d.Set(Data::kA3BestTime, 61); }, {S::eA3Time3Min}},
        {"A3 time 60 s", [](Data& d) { d.Set(Data::kA3BestTime, 60); }, {S::eA3Time3Min, S::eA3Time1Min}},
        // 4294968 s is 4294968000 ms, which wraps to 704 in 32 bits.
        {"A3 time 4294968 s", [](Data& d) { d.Set(Data::kA3BestTime, 4294968); }, {}},
        {"A3 time 0xFFFFFFFF s", [](Data& d) { d.Set(Data::kA3BestTime, 0xFFFFFFFFll); }, {}},
        {"10 puzzles", [](Data& d) { CompleteObjects(d, FirstObjects(10)); }, {}},
        {"11 puzzles", [](Data& d) { CompleteObjects(d, FirstObjects(11)); }, {S::eA4Puzzles11}},
        // The extras' diagram (object 26) is not a puzzle of the activity.
        {"11 objects with 26", [](Data& d) { CompleteObjects(d, FirstObjects(10, 26)); d.Set(Data::kA4Completed, 26, 1); }, {}},
        {"12 objects with 26", [](Data& d) { CompleteObjects(d, FirstObjects(11, 26)); d.Set(Data::kA4Completed, 26, 1); },
         {S::eA4Puzzles11}},
        {"21 puzzles", [](Data& d) { CompleteObjects(d, FirstObjects(21)); }, {S::eA4Puzzles11}},
        {"22 puzzles", [](Data& d) { CompleteObjects(d, FirstObjects(22)); }, {S::eA4Puzzles11, S::eA4Puzzles22}},
        {"34 puzzles", [](Data& d) { CompleteObjects(d, FirstObjects(34, 26)); }, {S::eA4Puzzles11, S::eA4Puzzles22}},
        {"all 36 objects", [](Data& d) { CompleteObjects(d, FirstObjects(36)); },
         {S::eA4Puzzles11, S::eA4Puzzles22, S::eA4Puzzles35}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case, so cases never add up.
        Data d = NewGame();
        c.set(d);
        std::vector<int> earned;
        // The loop runs from -1 to kStarCount inclusive, so one index below the range and one
        // above it must earn nothing. The earned list must match exactly, in index order.
        for (int star = -1; star <= ActivityStars::kStarCount; ++star) {
            if (ActivityStars::IsEarned(star, d))
                earned.push_back(star);
        }
        EXPECT_EQ(earned, c.earned);
    }
}

TEST(ActivityStarsRules, PuzzlesPlayedCountsCompletedObjectsButTheExtrasDiagram)
{
    Data d = NewGame();
    // A new game has played no puzzles.
    EXPECT_EQ(ActivityStars::GetNumPuzzlesPlayed(d), 0);
    CompleteObjects(d, FirstObjects(36));
    // All thirty-six objects completed give thirty-five puzzles, because object 26 is not counted.
    EXPECT_EQ(ActivityStars::GetNumPuzzlesPlayed(d), 35);
    d.Set(Data::kA4Completed, 26, 0);
    // So clearing object 26 changes nothing, while clearing object 0 takes one off.
    EXPECT_EQ(ActivityStars::GetNumPuzzlesPlayed(d), 35);
    d.Set(Data::kA4Completed, 0, 0);
    EXPECT_EQ(ActivityStars::GetNumPuzzlesPlayed(d), 34);
}

TEST(ActivityStarsRules, EachStarSaysItsGoalWithTheThresholdSpoken)
{
    struct Case {
        int star;
        Clips earned;
        Clips unearned;
    };
    // Earned and unearned descriptions differ only in the opening clip, and the clips after it,
    // which speak the threshold, are the same. The out-of-range indices -1 and 12 give empty
    // lists.
    Case const cases[] = {
        {0, {"KVNA0027", "KVNA0773"}, {"KVNA0026", "KVNA0773"}},                    // 500 points
        {1, {"KVNA0027", "KVNA0777b"}, {"KVNA0026", "KVNA0777b"}},                  // 1000 points
        {2, {"KVNA0020", "KVNA0670", "KVNAVS0103", "KVNA0699", "KVNAVS0106"},       // one minute thirty
         {"KVNA0019", "KVNA0670", "KVNAVS0103", "KVNA0699", "KVNAVS0106"}},
        {3, {"KVNA0027", "KVNA0770"}, {"KVNA0026", "KVNA0770"}},                    // 200 points
        {4, {"KVNA0029"}, {"KVNA0028"}},
        {5, {"KVNA0031"}, {"KVNA0030"}},
        {6, {"KVNA0018"}, {"KVNA0017"}},
        {7, {"KVNA0020", "KVNA0672", "KVNAVS0104b"}, {"KVNA0019", "KVNA0672", "KVNAVS0104b"}}, // three minutes
        {8, {"KVNA0020", "KVNA0670", "KVNAVS0103b"}, {"KVNA0019", "KVNA0670", "KVNAVS0103b"}}, // one minute
        {9, {"KVNA0023", "KVNA0789", "KVNA0022"}, {"KVNA0021", "KVNA0789", "KVNA0022"}},       // 11, mid-phrase
        {10, {"KVNA0023", "KVNA0800", "KVNA0022"}, {"KVNA0021", "KVNA0800", "KVNA0022"}},      // 22, mid-phrase
        {11, {"KVNA0025"}, {"KVNA0024"}},
        {-1, {}, {}},
        {12, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.star);
        EXPECT_EQ(ActivityStars::GetEarnedDescription(c.star), c.earned);
        EXPECT_EQ(ActivityStars::GetUnearnedDescription(c.star), c.unearned);
    }
}

TEST(ActivityStarsRules, StarsSitOnTheirActivitysPoints)
{
    // The activity comes from index / 3 and the point from index % 3, so 4 gives A2_1 and 11 gives
    // A4_2; 12 is past the last star and gives an empty name.
    EXPECT_EQ(ActivityStars::GetPointName(0), "A1_0");
    EXPECT_EQ(ActivityStars::GetPointName(4), "A2_1");
    EXPECT_EQ(ActivityStars::GetPointName(11), "A4_2");
    EXPECT_EQ(ActivityStars::GetPointName(12), "");
    // The hash for an index equals the hash of its point name; index 5 gives A2_2.
    EXPECT_EQ(ActivityStars::GetHashForIndex(5), hv::HashString("A2_2"));
}

// The stars as the activities see them: the current player's save and the developer unlock.
class ActivityStarsUnlockTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Player 1's save is the one the test reads later.
        device::SetPlayer(1);
        hv::PathRegistry::Create();
        hv::Settings::Create();
        // Registered as off, so the test can switch it on later.
        hv::Settings::s_pSettings->RegisterBool("Unlock All Unlockables", false, "1.Global");
    }
    void TearDown() override
    {
        // Torn down in reverse order of creation; the save game is the one the test itself
        // creates.
        game::GameSaveGame::Destroy();
        hv::Settings::Destroy();
        hv::PathRegistry::Destroy();
        DeviceTest::TearDown();
    }
};

TEST_F(ActivityStarsUnlockTest, TheCurrentSaveDecidesUnlessEverythingIsUnlocked)
{
    // No save: nothing is earned.
    EXPECT_FALSE(ActivityStars::IsUnlocked(ActivityStars::eA2Score200));
    // The save is created and read only after the no-save check above.
    game::GameSaveGame::Create();
    game::GameSaveGame::s_pSaveGame->ReadAllData();
    // A reference into the current save, so changes made to it are seen by IsUnlocked at once.
    Data& d = game::GameSaveGame::s_pSaveGame->GetData();
    for (int star = 0; star < ActivityStars::kStarCount; ++star)
        EXPECT_FALSE(ActivityStars::IsUnlocked(star)) << star;
    d.Set(Data::kA2BestScore, 250);
    EXPECT_TRUE(ActivityStars::IsUnlocked(ActivityStars::eA2Score200));
    // Meeting one goal does not earn the others.
    EXPECT_FALSE(ActivityStars::IsUnlocked(ActivityStars::eA2Hits10));

    // The developer setting earns every star, whatever the save holds.
    hv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", true);
    for (int star = 0; star < ActivityStars::kStarCount; ++star)
        EXPECT_TRUE(ActivityStars::IsUnlocked(star)) << star;
}

} // namespace
