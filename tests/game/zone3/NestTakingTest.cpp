// The third wish's nests taken with real taps on the placeholder title's own zone 3: each
// tap's script runs to its end, the heroine's walk to the nest included, and hands the
// input back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/TileAnimation.h"
#include "engine/display/Camera.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/adventure/quests/FeedMumQuest.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone3/Zone3Fixture.h"

using W = game::TheWitchesWishesQuest;
using GK = game::GetThatKitBackQuest;
using FM = game::FeedMumQuest;

namespace zone3test {
namespace {

class NestTakingTest : public Zone3Test {
protected:
    // The title's own level, not the small one of the other zone-3 tests.
    static void SetUpTestSuite() { SceneHarness::SetUpTestSuite(); }

    // A stylus tap on the agent's position as the camera shows it.
    void TapAgent(game::AdventureCharacter& c) { Tap(Scene()->GetCamera().WorldToScreen(c.GetPosition())); }
    // Frames until the zone's script is empty and the input is the child's again, at most
    // limit; the frames it took, or limit when it never was. A question is closed as an
    // answer would close it: which answer does not matter to the nests.
    int RunToFreeInput(int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (Scene()->GetPredictionWindow().IsOpen()) {
                Script().PopItem();
                Scene()->GetPredictionWindow().SetState(game::PredictionWindow::kClosed);
            }
            Frame();
            if (Script().IsEmpty() && !Scene()->IsQuestInputLocked() && !Scene()->IsInputLocked())
                return i;
        }
        return limit;
    }
    // The stylus held on the floor at a world point until she stands there; the camera
    // follows her.
    void HoldWalkTo(hv::Vector3 const& at)
    {
        for (int i = 0; i < 300; ++i) {
            hv::Vector3 const p = Scene()->GetWalker().GetPosition();
            if ((hv::Vector2(p.x, p.y) - hv::Vector2(at.x, at.y)).magnitude() < hv::Fixed(4))
                break;
            hv::Vector3 const s = Scene()->GetCamera().WorldToScreen(at);
            Draw();
            device::PushTouch(s.x.ToInt(), s.y.ToInt(), true);
            Frame();
        }
        hv::Vector3 const s = Scene()->GetCamera().WorldToScreen(at);
        device::PushTouch(s.x.ToInt(), s.y.ToInt(), false);
        Frames(30);
    }
    static bool Carries(char const* name, uint32_t tag)
    {
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        return s.FindByNameAndTag(name, tag) < s.GetListSize();
    }
};

// Quests 9 and 10 complete, quest 11 with its second wish granted (the kit run's end).
const uint64_t kAfterSecondWish = (W::kKitGiven | W::kIntroDone | W::kGeode0Taken | W::kGeode1Taken | W::kGeode2Taken |
                                  W::kFirstWish | W::kRed0First | W::kRed1First | W::kRed2First | W::kSecondWish |
                                  W::kRockAsked | W::kRock0Cracked | W::kRed0Second | W::kRed1Second | W::kRed2Second |
                                  W::kBlue0Second).Mask();

// The heroine walks to the nest's own place, inside its body: she is stopped by it there, a
// little off a whole pixel each frame, and the walk must end as blocked all the same.
TEST_F(NestTakingTest, EachNestTappedIsTakenAndTheInputComesBack)
{
    struct Row {
        int area;
        char const* nest;
        int taps;      // the tree nest: shot down, then taken
        int standY;    // she first stands this high in the area (0: where she comes in)
        uint64_t bits; // set once it is taken
        uint32_t tag;
        std::vector<std::string> fact; // the journal fact's lines: one of them is heard
    } const rows[] = {
        {2, "NestOnGround", 1, 0, W::kGroundNestTaken.Mask(), 1, {"KVNA0265", "KVNA0267", "KVNA0269", "KVNA0271"}},
        {2,
         "NestTree",
         2,
         330,
         (W::kTreeNestDown | W::kTreeNestTaken | W::kBlue2First).Mask(),
         0,
         {"KVNA0273", "KVNA0274", "KVNA0277", "KVNA0282"}},
        {5, "NestInGrass", 1, 0, (W::kGrassNestTaken | W::kGrassNestSecond).Mask(), 2, {}},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.nest);
        // Quests 9 and 10 as their ends leave them: no result pending.
        EnterZone3({{9, kFeedMumDone & ~FM::kFrogDiagram.Mask(), false, true},
                    {10, kKitDone & ~((GK::kArcheryPending | GK::kCloverDiagramPending | GK::kRabbitDiagramPending).Mask()),
                     false, true},
                    {11, kAfterSecondWish, true, false}},
                   static_cast<uint32_t>(r.area));
        ASSERT_LT(RunToFreeInput(600), 600) << "the area's entry";
        game::AdventureCharacter* nest = Agent(r.area, r.nest);
        ASSERT_NE(nest, nullptr);
        ASSERT_TRUE(Shown(nest));
        if (r.standY != 0) {
            HoldWalkTo(hv::Vector3(nest->GetPosition().x, hv::Fixed(r.standY), hv::Fixed()));
        }
        std::vector<std::string> heard;
        for (int t = 0; t < r.taps; ++t) {
            device::ClearAudioRecords();
            TapAgent(*nest);
            EXPECT_LT(RunToFreeInput(3000), 3000) << "tap " << t << ": the script never ended";
            for (std::string const& s : Started())
                heard.push_back(s);
        }
        EXPECT_EQ(Wishes().GetBitset() & r.bits, r.bits);
        EXPECT_FALSE(Shown(nest)) << "the nest is hidden once taken";
        EXPECT_TRUE(Carries("BirdsNest", r.tag));
        EXPECT_FALSE(Scene()->GetWalker().IsWalking()) << "her walk ended";
        size_t facts = 0;
        for (std::string const& line : r.fact)
            facts += static_cast<size_t>(std::count(heard.begin(), heard.end(), line));
        EXPECT_EQ(facts, r.fact.empty() ? 0u : 1u) << ::testing::PrintToString(heard);
        Leave();
    }
}

} // namespace
} // namespace zone3test
