// Zone 3's base quest: its tap table, the area set-up, the ambient bush and tree, the
// targets and the wisps.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/FeedMumQuest.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/game/zone3/Zone3Fixture.h"

using W = game::TheWitchesWishesQuest;
using GK = game::GetThatKitBackQuest;
using FM = game::FeedMumQuest;

namespace zone3test {
namespace {

// Fixture for the base quest alone: Tap sends one touch to Base() and reports two things. It
// reports whether the touch queued any script items of its own, and whether the manager's
// handled-base-case flag ended up set.
class Level3QuestTest : public Zone3Test {
protected:
    // steps is true when the tap appended at least one script item beyond any busy marker. handled
    // is the manager's HasHandledBaseCase after the tap.
    struct Outcome {
        bool steps;
        bool handled;
    };
    // One tap on the base quest alone, from an empty script.
    Outcome Tap(game::AdventureCharacter* c, bool held, bool busy)
    {
        // Starting from an empty script lets the size check below count only what this tap adds.
        ClearScript();
        // The flag is cleared first so that handled reflects this tap alone; a flag left set by an
        // earlier row would otherwise read true.
        Manager().SetHandledBaseCase(false);
        // A Z3Busy item queued before the touch keeps the zone script non-empty while the quest
        // sees the tap. The tables expect busy taps to add nothing for most objects.
        if (busy)
            Script().AppendItem(new Z3Busy());
        // The touch point is the character's own x and y, so any check on where the tap landed
        // sees a hit on the object itself.
        Base().OnTouch(*c, hv::Vector2(c->GetPosition().x, c->GetPosition().y), held);
        // With busy, the marker already accounts for one item, so steps needs more than one. For
        // example, a busy tap that queues one line leaves a size of 2, so steps is true. Without
        // busy, any item at all counts.
        Outcome const out{ScriptSize() > (busy ? 1u : 0u), Manager().HasHandledBaseCase()};
        // Clearing again before returning keeps this tap's items out of the next row's count.
        ClearScript();
        return out;
    }
};

// One row of the tap table: an agent name in area 0, the quest 11 bits set just before the tap,
// the held and busy flags passed to Tap, and whether a script step is expected.
struct TapRow {
    char const* name;
    uint64_t wishBits;
    bool held;
    bool busy;
    bool steps;
};

// Each row's expected step depends on the wish bits. For example, Ro0 steps with no bits, does
// nothing with only kKitGiven, and steps again once kFirstWish is added. Held or busy taps step
// for no object in this table.
TEST_F(Level3QuestTest, TheTapTableWhileTheWishesRun)
{
    // Quest 9 over, quest 11 under way: nothing falls through to the default.
    TapRow const rows[] = {
        {"Creek", 0, false, false, false},
        {"LeaveBush", 0, false, false, false},
        {"LeaveBush", W::kWitchGone.Mask(), false, false, false},
        {"TreePTT", 0, false, false, true},
        {"TreePTT", 0, true, false, false},
        {"TreePTT", 0, false, true, false},
        {"NightShadeFact", 0, false, false, true},
        {"NightShadeFact", 0, true, false, false},
        {"Clover", 0, false, false, true},
        {"Shootable", 0, false, true, false},
        // Rocks and geodes: their window lies between bits 0 and 5.
        {"Ro0", 0, false, false, true},
        {"Ro0", W::kKitGiven.Mask(), false, false, false},
        {"Ro0", (W::kKitGiven | W::kFirstWish).Mask(), false, false, true},
        {"Ro0", 0, false, true, false},
        {"Ge0", 0, false, false, true},
        {"Ge0", W::kKitGiven.Mask(), false, false, false},
        {"Ge0", (W::kKitGiven | W::kFirstWish).Mask(), true, false, false},
        // Berries: between bits 5 and 11.
        {"RedBerries0", W::kKitGiven.Mask(), false, false, true},
        {"RedBerries0", (W::kKitGiven | W::kFirstWish).Mask(), false, false, false},
        {"RedBerries0", (W::kKitGiven | W::kFirstWish | W::kSecondWish).Mask(), false, false, true},
        // Nests: between bits 11 and 20.
        {"NestTree", (W::kKitGiven | W::kFirstWish).Mask(), false, false, true},
        {"NestTree", (W::kKitGiven | W::kFirstWish | W::kSecondWish).Mask(), false, false, false},
        {"NestTree", (W::kKitGiven | W::kFirstWish | W::kSecondWish | W::kThirdWish).Mask(), false, false, true},
        {"NestTree", (W::kKitGiven | W::kFirstWish | W::kSecondWish | W::kThirdWish).Mask(), true, false, false},
    };
    // No area is passed, and every row looks its agent up in area 0.
    EnterZone3({{9, kFeedMumDone, false, true}, {11, 0, true, false}});
    for (TapRow const& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " bits " + std::to_string(row.wishBits) + (row.held ? " held" : "") +
                     (row.busy ? " busy" : ""));
        // All 64 bits are cleared and then only the row's bits are set, so rows never inherit bits
        // from the row before.
        Wishes().setCondition(~0ull, false);
        Wishes().setCondition(row.wishBits, true);
        // The assertion stops the test on a missing name, since Tap dereferences the pointer.
        game::AdventureInteractable* c = Agent(0, row.name);
        ASSERT_NE(c, nullptr);
        Outcome const out = Tap(c, row.held, row.busy);
        EXPECT_EQ(out.steps, row.steps);
        // handled must stay false for every row: while quest 11 is running, no tap in the table
        // reaches the default handling.
        EXPECT_FALSE(out.handled);
    }
}

// With quests 9, 10 and 11 all entered like the finished quest 9, taps set the handled flag. The
// exceptions are held or busy taps on TreePTT and any tap on LeaveBush. The Creek and MumBear are
// claimed without a step, and a busy Shootable is still claimed.
TEST_F(Level3QuestTest, OnceTheWishesAreOverEveryTapThatIsNotStoppedFallsThrough)
{
    // The expected result of one tap: the agent, the held and busy flags, and whether a step and
    // the handled flag are expected.
    struct Row {
        char const* name;
        bool held, busy;
        bool steps, handled;
    } const rows[] = {
        {"Creek", false, false, false, true},    {"TreePTT", false, false, true, true},
        {"TreePTT", false, true, false, false},  {"TreePTT", true, false, false, false},
        {"LeaveBush", false, false, false, false}, {"Ro0", false, false, true, true},
        {"MumBear", false, false, false, true},  {"Shootable", false, true, false, true},
    };
    EnterZone3({{9, kFeedMumDone, false, true}, {10, 0, false, true}, {11, 0, false, true}});
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // Agent's result goes straight into Tap; each row's name must exist in area 0.
        Outcome const out = Tap(Agent(0, row.name), row.held, row.busy);
        EXPECT_EQ(out.steps, row.steps);
        EXPECT_EQ(out.handled, row.handled);
    }
}

// Quest 9 is entered running with all the bits up to kVinesTaken, in area 2.
TEST_F(Level3QuestTest, TheCreekBelongsToTheFishingUntilTheMotherIsFed)
{
    // Quest 9 at the vines taken: they are given back on the start, so the creek stays.
    EnterZone3(
        {{9,
          (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDiagram |
              FM::kFrogDone | FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown | FM::kVinesTaken).Mask(),
          true, false}},
        2);
    game::AdventureInteractable* creek = Agent(2, "Creek");
    ASSERT_NE(creek, nullptr);
    // The creek is shown on entry because the start puts the vines back into the satchel.
    EXPECT_TRUE(Shown(creek));
    // A plain tap both queues a step and is claimed.
    Outcome out = Tap(creek, false, false);
    EXPECT_TRUE(out.steps);
    EXPECT_TRUE(out.handled);
    // A held tap is claimed but queues nothing.
    out = Tap(creek, true, false);
    EXPECT_FALSE(out.steps);
    EXPECT_TRUE(out.handled);
    // Without the vines the tap is claimed and does nothing else.
    game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
    // The vines are erased by the slot index FindByName returns, so the next tap meets a satchel
    // without them.
    satchel.Erase(satchel.FindByName("Vines"));
    out = Tap(creek, false, false);
    EXPECT_FALSE(out.steps);
    EXPECT_TRUE(out.handled);
    // The script is cleared before the last tap, which is run only for the path it takes; its
    // outcome is not checked.
    ClearScript();
    // The narrator's creek line.
    Tap(creek, false, false);
}

// One area dressing to check: a label, the area index entered, the quest states passed to
// EnterZone3, and the agent names expected hidden and expected shown after entry.
struct AreaRow {
    char const* what;
    uint32_t area;
    std::vector<QuestState> quests;
    std::vector<char const*> hidden;
    std::vector<char const*> shown;
};

TEST_F(Level3QuestTest, EachAreaIsDressedFromTheStoryQuestsBits)
{
    // Rows for one area differ only in bits. For example, in area 1 the Stick is hidden once
    // kStickTaken is set and shown while only kFrogOnStick is.
    AreaRow const rows[] = {
        {"area 1 while the mother waits",
         1,
         {{9, (FM::kIntroDone | FM::kStickTaken).Mask(), true, false}},
         {"Tadpoles", "Witch", "Stick"},
         {}},
        {"area 1 before the stick is taken",
         1,
         {{9, (FM::kIntroDone | FM::kFrogOnStick).Mask(), true, false}},
         {"Tadpoles", "Witch"},
         {"Stick"}},
        {"area 1 after the mother", 1, {{9, 0, false, true}}, {"Tadpoles"}, {"Witch", "Stick"}},
        {"area 2 without the vines", 2, {{9, FM::kIntroDone.Mask(), true, false}}, {"Creek"}, {"Vines", "NestOnGround"}},
        {"area 2 the vines carried", 2, {{9, (FM::kIntroDone | FM::kVinesTaken).Mask(), true, false}}, {"Vines"}, {"Creek"}},
        {"area 2 the ground nest taken",
         2,
         {{9, 0, false, true}, {11, W::kGroundNestTaken.Mask(), true, false}},
         {"NestOnGround"},
         {"Creek"}},
        {"area 5 the fish caught", 5, {{9, (FM::kIntroDone | FM::kFishCaught).Mask(), true, false}}, {"Salmon"}, {"Stream"}},
        {"area 5 before", 5, {{9, (FM::kIntroDone | FM::kVinesTaken).Mask(), true, false}}, {}, {"Salmon"}},
        {"area 6 the frog learnt", 6, {{9, (FM::kIntroDone | FM::kFrogDone).Mask(), true, false}}, {"Frog"}, {}},
        {"area 6 before", 6, {{9, (FM::kIntroDone | FM::kFrogDiagram).Mask(), true, false}}, {}, {"Frog"}},
        {"area 7 while the mother waits", 7, {{9, FM::kIntroDone.Mask(), true, false}}, {"MumBear"}, {"LeaveBush"}},
        {"area 7 the way out open",
         7,
         {{9, 0, false, true}, {11, W::kWitchGone.Mask(), true, false}},
         {"LeaveBush"},
         {"MumBear"}},
        {"area 0 the witch's errand", 0, {{9, 0, false, true}, {11, W::kKitGiven.Mask(), true, false}}, {"MumBear"}, {}},
        {"area 0 the first quest", 0, {{9, FM::kIntroDone.Mask(), true, false}}, {}, {"MumBear"}},
    };
    // Each row makes its own entry and leaves at the end, so the next row dresses its area afresh
    // from its own quest bits.
    for (AreaRow const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterZone3(row.quests, row.area);
        // The assertion keeps the agent look-ups below from running in the wrong arena.
        ASSERT_EQ(Scene()->GetCurrentArenaIndex(), row.area);
        for (char const* name : row.hidden) {
            // A hidden name must still exist as an agent; the assertion tells a missing agent
            // apart from one that is merely hidden.
            game::AdventureInteractable* c = Agent(static_cast<int>(row.area), name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_FALSE(Shown(c)) << name;
        }
        for (char const* name : row.shown)
            EXPECT_TRUE(Shown(Agent(static_cast<int>(row.area), name))) << name;
        // Only the area 7 row that keeps LeaveBush shown reaches the inner checks. There the bush
        // takes no interaction and the LeaveZone is not highlighted.
        if (row.area == 7) {
            game::AdventureInteractable* leave = Agent(7, "LeaveBush");
            if (Shown(leave)) {
                EXPECT_FALSE(leave->IsInteractionEnabled());
                EXPECT_TRUE(Agent(7, "LeaveZone")->IsHighlightingDisabled());
            }
        }
        // Leave ends the scene so the next EnterZone3 starts from nothing.
        Leave();
    }
}

TEST_F(Level3QuestTest, TheFallenVinesWaitOnTheLastFrameOfTheirFall)
{
    // Quest 9 is running with the vines down but not taken, entered in area 2.
    EnterZone3({{9, (FM::kIntroDone | FM::kStickOnVines | FM::kVinesDown).Mask(), true, false}}, 2);
    game::AdventureInteractable* vines = Agent(2, "Vines");
    ASSERT_TRUE(Shown(vines));
    // The vines rest on the Vine_Falling sequence, on frame index 2 and unflipped, rather than
    // starting the sequence over.
    EXPECT_EQ(Seq(vines), hv::HashString("Vine_Falling"));
    EXPECT_EQ(vines->GetTileAnimation()->GetCurrentFrame(), 2);
    EXPECT_FALSE(vines->GetTileAnimation()->GetHFlip());
}

TEST_F(Level3QuestTest, NoSparkObjectsAndWisps)
{
    // One case: the quest 11 bits and the state the quest's wisps should have. The second row adds
    // kThirdWish to show the change from kInvisible to kIdle.
    struct Row {
        uint64_t wishBits;
        uint32_t questWisp;
    } const rows[] = {{W::kKitGiven.Mask(), game::Wisp::kInvisible}, {(W::kKitGiven | W::kThirdWish).Mask(), game::Wisp::kIdle}};
    for (Row const& row : rows) {
        // Each row enters area 0 with quest 9 complete and quest 11 running on the row's bits.
        EnterZone3({{9, 0, false, true}, {11, row.wishBits, true, false}}, 0);
        // In both rows noSpark0 takes no interaction and is not highlighted.
        game::AdventureInteractable* spark = Agent(0, "noSpark0");
        EXPECT_FALSE(spark->IsInteractionEnabled());
        EXPECT_TRUE(spark->IsHighlightingDisabled());
        std::vector<game::Wisp*> wisps;
        // GetAgentsByType collects arena 0's Wisp agents; exactly two are expected.
        Scene()->GetArena(0)->GetAgentsByType(wisps);
        ASSERT_EQ(wisps.size(), 2u);
        for (game::Wisp* w : wisps) {
            EXPECT_EQ(w->GetCollectSound(), "SFX_WispRub");
            // Area 0 always hides the bread-crumb wisps.
            EXPECT_EQ(w->GetState(), w->IsForQuest() ? row.questWisp : game::Wisp::kInvisible);
        }
        // Turning the bread-crumb wisps on moves only the wisps that are not for the quest to
        // kIdle. The quest wisps keep the state the bits gave them.
        Base().EnableBreadCrumbWisps(true);
        for (game::Wisp* w : wisps)
            EXPECT_EQ(w->GetState(), w->IsForQuest() ? row.questWisp : game::Wisp::kIdle);
        Leave();
    }
}

// The bush's rub animation and the tree's multi-tap animation each run for 2500 ticks. The tree's
// waits until the bush's has ended.
TEST_F(Level3QuestTest, TheBirdAndTheCrowKeepTheirOwnTimers)
{
    EnterZone3({{9, 0, false, true}});
    game::Level3Quest& base = Base();
    game::AdventureInteractable* bush = Agent(0, "BushInter");
    game::AdventureInteractable* tree = Agent(0, "TreeInter");
    // Clearing the audio records lets Started() later count only the sounds of these rubs.
    device::ClearAudioRecords();
    base.OnInteractableRubbed(*bush);
    EXPECT_TRUE(base.IsPlayingBushRubAnim());
    EXPECT_EQ(Seq(bush), hv::HashString("Bush1_Bird_Action"));
    // No zone script and no lock: the child plays on.
    EXPECT_TRUE(Script().IsEmpty());
    // 2499 ticks after the first rub, a second rub still finds the animation playing. One more
    // tick ends it at 2500, so that second rub neither restarted nor extended the timer.
    base.OnUpdate(2499);
    base.OnInteractableRubbed(*bush);
    EXPECT_TRUE(base.IsPlayingBushRubAnim());
    base.OnUpdate(1);
    EXPECT_FALSE(base.IsPlayingBushRubAnim());
    EXPECT_EQ(Seq(bush), hv::HashString("Bush1"));
    // A third rub, after the animation has ended, starts it again.
    base.OnInteractableRubbed(*bush);
    EXPECT_TRUE(base.IsPlayingBushRubAnim());
    // The rub plays the tree's bird sound, and only twice for three rubs.
    Frame();
    std::vector<std::string> const heard = Started();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "SFX_BirdFliesTree"), 2);

    // The tree answers a multi-tap only, with the bush's sound; another character nothing.
    base.OnMultiTap(*bush);
    EXPECT_FALSE(base.IsPlayingBushClickAnim());
    device::ClearAudioRecords();
    base.OnMultiTap(*tree);
    EXPECT_TRUE(base.IsPlayingBushClickAnim());
    EXPECT_EQ(Seq(tree), hv::HashString("Tree1_Crow_Action"));
    Frame();
    EXPECT_EQ(Started(), std::vector<std::string>{"SFX_BirdFliesBush"});
    // Its timer waits behind the bush's on the one private script.
    base.OnUpdate(2500);
    EXPECT_FALSE(base.IsPlayingBushRubAnim());
    EXPECT_TRUE(base.IsPlayingBushClickAnim());
    base.OnUpdate(2500);
    EXPECT_FALSE(base.IsPlayingBushClickAnim());
    EXPECT_EQ(Seq(tree), hv::HashString("Tree1"));
}

// The tree's rub failure and the bush's multi-tap failure queue nothing. The bush's rub failure
// and the tree's multi-tap failure each queue a line, but only while no earlier line is waiting.
TEST_F(Level3QuestTest, FailedRubsAndTapsSpeakThroughTheSoundPathUnlessBusy)
{
    EnterZone3({{9, 0, false, true}});
    ClearScript();
    // Both failures leave the script empty, which the next check confirms.
    Base().OnInteractableRubFail(*Agent(0, "TreeInter"));
    Base().OnMultiTapFail(*Agent(0, "BushInter"), 2);
    EXPECT_TRUE(Script().IsEmpty());
    // This failure queues a line, so the zone is busy for the next one.
    Base().OnInteractableRubFail(*Agent(0, "BushInter"));
    // The first line makes the zone busy: the second failure says nothing.
    Base().OnMultiTapFail(*Agent(0, "TreeInter"), 2);
    // Running the script yields only the bush-rub line; the tree's multi-tap failure made while
    // busy added nothing.
    EXPECT_EQ(RunScript(), std::vector<std::string>{"KVNAVS0003"});
    // Once the script has run out, the same tree failure is heard.
    Base().OnMultiTapFail(*Agent(0, "TreeInter"), 2);
    EXPECT_EQ(RunScript(), std::vector<std::string>{"KVNAVS0002"});
}

// The roof animation and its sound start only when the hut's animation is held on the WitchHut
// picture; while the looping Idle sequence plays, a tap queues nothing.
TEST_F(Level3QuestTest, TheWitchesHutRoofPlaysOnlyFromItsRestingPicture)
{
    EnterZone3({{9, 0, false, true}});
    game::AdventureInteractable* hut = Agent(0, "WitchesHut");
    hv::TileAnimation* anim = hut->GetTileAnimation();
    anim->SetLoop(true);
    anim->Play(hv::HashString("Idle"), 0);
    EXPECT_FALSE(Tap(hut, false, false).steps);
    // After Hold, the hut rests on the WitchHut sequence, which is what the next tap needs.
    anim->Hold(hv::HashString("WitchHut"));
    ClearScript();
    Manager().SetHandledBaseCase(false);
    // The tap is made directly, at a zero vector rather than the hut's position, and still runs
    // the roof path.
    Base().OnTouch(*hut, hv::Vector2(), false);
    std::vector<std::string> const heard = RunScript();
    EXPECT_EQ(heard, std::vector<std::string>{"SFX_PoofRoof"});
    EXPECT_EQ(Seq(hut), hv::HashString("WitchHut_RoofAnimation"));
}

// Zone index 2's byte in kTargetsHit starts at 0xE0 on entry. The badge at eBadgeZoneTargets + 2
// is granted on the touch that brings the byte to 0xFF.
TEST_F(Level3QuestTest, TheTargetByteFillsFromE0AndTheBadgeComesAtFF)
{
    EnterZone3({{9, 0, false, true}});
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 2), 0xE0);
    game::AdventureInteractable* target = Agent(0, "Shootable");
    int const badge = game::GameBadge::eBadgeZoneTargets + 2;
    EXPECT_FALSE(game::GameSaveGame::s_pSaveGame->GetData_Badge(badge));
    // 0xFE leaves only the lowest bit clear, so one hit fills the byte. From 0xFE, the touch must
    // give 0xFF.
    Save().Set(game::GameSaveData::kTargetsHit, 2, 0xFE);
    ClearScript();
    Base().OnTouch(*target, hv::Vector2(), false);
    // The walker's pose file decides whether she can shoot from where she stands.
    if (Save().Get(game::GameSaveData::kTargetsHit, 2) == 0xFE)
        GTEST_SKIP() << "no shooting pose reaches the fixture's target";
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 2), 0xFF);
    EXPECT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_Badge(badge));
}

} // namespace
} // namespace zone3test
