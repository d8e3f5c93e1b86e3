// The zone-2 base quest: the warp, the areas dressed from the story quests' bits, the
// plant spots, the wisps, the scenery's touches and gestures.
#include <iterator>
#include <string>
#include <vector>

#include "framework/sequencer/SequencerItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/quests/FindTheRingQuest.h"
#include "src/common/activity/shell/GameBadge.h"
#include "tests/game/zone2/Zone2Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestSet;
using H = game::WispHuntQuest;
using R = game::FindTheRingQuest;
using G = game::TheMagicGardenQuest;

namespace zone2test {
namespace {

// The names in expected appear in actual in that order (other names may come between).
bool InOrder(std::vector<std::string> const& actual, std::vector<std::string> const& expected)
{
    // The cursor at counts how many expected names have been matched, and it moves only when the
    // current actual name equals the next expected one. With actual {A, X, B} and expected {A, B},
    // at becomes 1 on A, X is skipped, and B brings it to 2, so the result is true. With expected
    // {B, A} it stops at 1 and the result is false.
    size_t at = 0;
    for (std::string const& name : actual)
        if (at < expected.size() && name == expected[at])
            ++at;
    // An empty expected list is always satisfied, and a name listed twice needs two matching
    // entries in actual.
    return at == expected.size();
}
// With one name the order check reduces to presence, so this is true when the name appears at
// least once anywhere in actual.
bool Has(std::vector<std::string> const& actual, std::string const& name) { return InOrder(actual, {name}); }

// True as soon as any of the four listed clip names was played. The touch test compares this with
// each row's notYet flag, so a row must state exactly whether one of these lines is expected.
bool AnyNotYet(std::vector<std::string> const& clips)
{
    for (char const* n : {"KVNA0888", "KVNA0889", "KVNA0890", "KVNA0891"})
        if (Has(clips, n))
            return true;
    return false;
}

// Adds nothing to Zone2Test, so every test below uses that fixture's helpers as they stand.
class Level2QuestTest : public Zone2Test {};

// Keeps the zone's script busy until the test lets it go.
struct Z2Busy : hvfw::SequencerItem {
    // Reports true on every frame, which keeps this item queued. The touch test relies on it to
    // hold the script busy, then checks that exactly this one item is still there before emptying
    // the sequencer itself.
    bool Update(uint32_t) override { return true; }
};

// The rows run in sequence on one visit, so each row's previous area is the area the row before it
// reached. The first queued value picks the area as value plus one, so draw 2 gives area 3, and
// the last value selects the entry. Rows whose first value names the area just left carry extra
// draws, and the expected area is the one a later draw names.
TEST_F(Level2QuestTest, WarpDrawsAreaAndEntryAndNeverRepeatsTheLastArea)
{
    struct Row {
        char const* name;
        std::vector<uint32_t> draws;
        uint32_t area;   // 1-based
        int entry;       // spawn "Tamsra_" + entry
    };
    Row const rows[] = {
        {"the first warp may pick the area she is in", {0, 0}, 1, 0},
        {"the same number again is drawn again", {0, 0, 3, 9}, 4, 0},
        {"area 3, draw 4: entry 1", {2, 4}, 3, 1},
        {"area 2, odd draw: entry 0", {1, 3}, 2, 0},
        {"area 5, even draw: entry 1", {4, 8}, 5, 1},
        {"area 3, draw 3: entry 0", {2, 3}, 3, 0},
        {"area 2, even draw: entry 1", {1, 6}, 2, 1},
        {"area 3, draw 7: entry 2", {2, 7}, 3, 2},
        {"area 3 again is refused, then area 6: entry 0", {2, 2, 5, 7}, 6, 0},
        {"area 3, draw 6: entry 1", {2, 6}, 3, 1},
        {"area 4, draw 2: entry 0", {3, 2}, 4, 0},
        {"area 3, draw 9: entry 2", {2, 9}, 3, 2},
        {"area 1 between", {0, 0}, 1, 0},
        {"area 3, draw 0: entry 0", {2, 0}, 3, 0},
    };
    // The zone is entered once for the whole table, so the never-repeat rule sees the area each
    // earlier row warped to.
    EnterZone2(0);
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // Queues this row's values as the random draws Warp will take.
        ScriptDraws(row.draws);
        Base()->Warp();
        // The destination and the warping flag are checked straight after Warp, before any frame
        // has run.
        EXPECT_EQ(Base()->GetLastWarpDestination(), static_cast<int>(row.area));
        EXPECT_TRUE(Base()->IsWarping());
        // The random source is cleared before frames run, so only Warp itself consumes the row's
        // queued values.
        hv::GameHost::SetRandomSource(nullptr);
        // Steps at most 200 frames and stops once neither the area transition nor any sequencer is
        // busy. A warp that never settles runs out the budget and fails the area check below.
        for (int i = 0; i < 200 && (Scene()->IsTransitionUnderway() || Base()->IsAnySequencerBusy()); ++i)
            Frame();
        EXPECT_EQ(Scene()->GetCurrentArea(), row.area);
        EXPECT_FALSE(Base()->IsWarping());
        // The level's own bounds: its last area does not stand in the row of the others.
        hvfw::Arena const* arena = Scene()->GetArena(static_cast<int32_t>(row.area - 1));
        ASSERT_NE(arena, nullptr);
        // The three entries stand 80 in from the left edge, 80 in from the right edge, and at the
        // midpoint. An arena running from 0 to 1000 would give 80, 920 and 500.
        int const left = arena->GetLeft(), right = arena->GetRight();
        int const x[] = {left + 80, right - 80, (left + right) / 2};
        // The saved heroine X is a raw fixed-point value, so it is rebuilt with FromRaw and
        // converted with ToInt before it is compared with the entry's x.
        EXPECT_EQ(hv::Fixed::FromRaw(static_cast<int32_t>(Save().Get(game::GameSaveData::kHeroineX, 1))).ToInt(),
                  x[row.entry]);
    }
}

// Quest 7 runs in both passes, and only the second also has its stone-circle task bit. That bit
// must put KVHR0005 between the teleport sound and KVHR0004, and it must be the only case in which
// KVHR0005 plays.
TEST_F(Level2QuestTest, AfterAWarpTheHeroineSpeaksAndTheStoneCircleLineComesFirstOnceSent)
{
    for (bool sent : {false, true}) {
        SCOPED_TRACE(sent ? "quest 7 has bit 17" : "without bit 17");
        // Each quest state reads as running, complete and bits, as the weed rows' names show. Here
        // quest 5 runs with no bits, quest 6 keeps its default, and quest 7 runs.
        EnterZone2(0, {true, false, 0}, {}, {true, false, sent ? G::kStoneCircleTask.Mask() : 0});
        // Draw 3 sends the warp to area 4 and draw 0 picks the first entry, as in the warp table.
        ScriptDraws({3, 0});
        // Clears earlier audio so that the clip list holds only what this warp's script plays.
        device::ClearAudioRecords();
        Base()->Warp();
        hv::GameHost::SetRandomSource(nullptr);
        std::vector<std::string> const clips = RunScript();
        std::vector<std::string> want = {"SFX_Teleport"};
        if (sent)
            want.push_back("KVHR0005");
        want.push_back("KVHR0004");
        EXPECT_TRUE(InOrder(clips, want));
        EXPECT_EQ(Has(clips, "KVHR0005"), sent);
        // Leaves the zone so the next pass enters afresh with its own quest bits.
        Leave();
    }
}

// Each row enters one area with its own states for quests 5, 6 and 7, runs its check and then
// leaves, so no row sees another row's changes.
TEST_F(Level2QuestTest, EachAreaIsDressedFromTheStoryQuestsBits)
{
    using Check = std::function<void()>;
    struct Row {
        char const* name;
        int area;
        Z2QuestState q5, q6, q7;
        Check check;
    };
    // The names are hashed once so the checks can compare them with the hashed sequence that
    // SequenceOf returns.
    uint32_t const idle1 = hv::HashString("Spider_Level_Idle1"), idle2 = hv::HashString("Spider_Level_Idle2"),
                   gone = hv::HashString("Ring_Gone_Idle");
    // Every wisp in the current arena must be in the given state. The fatal assertion on an empty
    // list returns only from this lambda, so the row's other checks still run.
    auto crumbs = [](uint32_t state) {
        std::vector<game::Wisp*> wisps;
        Scene()->GetCurrentArena()->GetAgentsByType(wisps);
        ASSERT_FALSE(wisps.empty());
        for (game::Wisp* w : wisps)
            EXPECT_EQ(w->GetState(), state);
    };
    // The two weed rows differ only in quests 6 and 7. Weed2 is solid only while quest 6 is
    // complete and quest 7 runs, and quest 6 still running leaves it passable.
    Row const rows[] = {
        {"area 0 before area 1: crumbs shown, the spider waits, the bear is there",
         0,
         {true, false, 0},
         {},
         {},
         [&] {
             crumbs(game::Wisp::kIdle);
             // Before area 1 has been entered, the tree shows the first idle sequence. The next
             // row switches it to the second once area 1 is entered and the spider diagram is
             // done.
             EXPECT_EQ(SequenceOf("Quest2Tree"), idle1);
             EXPECT_TRUE(Shown("MumBear"));
         }},
        {"area 0 after area 1, spider down",
         0,
         {true, false, H::kEnteredArea1.Mask()},
         {true, false, R::kSpiderDiagramDone.Mask()},
         {},
         [&] {
             crumbs(game::Wisp::kInvisible);
             EXPECT_EQ(SequenceOf("Quest2Tree"), idle2);
         }},
        {"area 0, ring gone, ride won: the bear has gone",
         0,
         {false, true, HuntDone()},
         {false, true, (R::kSpiderDiagramDone | R::kRingFallen).Mask()},
         {true, false, G::kRideWon.Mask()},
         [&] {
             // With the ring fallen the tree shows the gone sequence, and once quest 7's ride is
             // won the bear is hidden.
             EXPECT_EQ(SequenceOf("Quest2Tree"), gone);
             EXPECT_FALSE(Shown("MumBear"));
         }},
        {"area 1 sets quest 5's bit 0 and shows the crumbs until the witch",
         1,
         {true, false, 0},
         {},
         {},
         [&] {
             // Entering area 1 sets quest 5's entry bit by itself, even though the row started
             // with no bits.
             EXPECT_EQ(Word(5) & H::kEnteredArea1.Mask(), H::kEnteredArea1.Mask());
             crumbs(game::Wisp::kIdle);
             EXPECT_TRUE(Shown("Witch"));
         }},
        {"area 1 after the witch; the magic stone given hides her",
         1,
         {true, false, (H::kEnteredArea1 | H::kWispsCalled).Mask()},
         {},
         {true, false, G::kMagicStone.Mask()},
         [&] {
             // Once the wisps are called the path wisps turn invisible, and the magic stone in
             // quest 7 removes the witch.
             crumbs(game::Wisp::kInvisible);
             EXPECT_FALSE(Shown("Witch"));
         }},
        {"area 2: the horsefly gone, the sunbeam not touchable",
         2,
         {},
         {true, false, R::kHorseflyCaught.Mask()},
         {},
         [&] {
             EXPECT_FALSE(Shown("Horsefly"));
             // Both are checked because interaction off and highlighting off are separate states
             // of the character.
             EXPECT_FALSE(Char("Sunlight").IsInteractionEnabled());
             EXPECT_TRUE(Char("Sunlight").IsHighlightingDisabled());
         }},
        {"area 3, quest 6 not begun: no charms", 3, {}, {}, {}, [&] { EXPECT_FALSE(Shown("CursedCharms")); }},
        {"area 3, quest 6 on: charms shown", 3, {}, {true, false, 0}, {}, [&] { EXPECT_TRUE(Shown("CursedCharms")); }},
        {"area 3, quest 6 with the charms broken and the flower owned: both gone",
         3,
         {},
         {true, false, (R::kCharmsBroken | R::kFlowerOwned).Mask()},
         {},
         [&] {
             EXPECT_FALSE(Shown("CursedCharms"));
             // Broken charms are made non-collidable as well as hidden.
             EXPECT_FALSE(Char("CursedCharms").IsCollidable());
             EXPECT_FALSE(Shown("Quest2Flower"));
         }},
        {"area 5 before the ride: no bear, the rocks unlit",
         5,
         {},
         {},
         {},
         [&] {
             // Before the ride is won, area 5 shows no bear and the stone has highlighting off.
             // The closing-scene test shows the bear once the ride is won.
             EXPECT_FALSE(Shown("MumBear"));
             EXPECT_TRUE(Char("Stone04").IsHighlightingDisabled());
         }},
        {"weeds solid while quest 6 is complete and quest 7 runs",
         4,
         {false, true, 0},
         {false, true, 0},
         {true, false, 0},
         [&] { EXPECT_TRUE(Char("Weed2").IsCollidable()); }},
        {"weeds passable otherwise",
         4,
         {false, true, 0},
         {true, false, 0},
         {},
         [&] { EXPECT_FALSE(Char("Weed2").IsCollidable()); }},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone2(row.area, row.q5, row.q6, row.q7);
        // The check runs right after entry, so it sees the area as dressed on arrival, before any
        // script has been run.
        row.check();
        Leave();
    }
}

// One spot is checked across all rows. Each row resets the spot, sets its own garden bits and asks
// CheckPlantSpot(0) to redraw it.
TEST_F(Level2QuestTest, ThePlantSpotShowsItsStateFromQuestSevensBits)
{
    uint32_t const idle = hv::HashString("Idle");
    struct Row {
        char const* name;
        unsigned long long bits;
        char const* sequence;
        int frame;           // -1: the last frame
        bool highlightOff;
    };
    Row const rows[] = {
        {"nothing yet", 0, "Idle", 0, false},
        {"weeded, no seeds yet: the hole, unlit", G::kWeedPulled0.Mask(), "WeedHole", 0, true},
        {"weeded, seeds given: the hole, lit", (G::kWeedPulled0 | G::kSeedsGiven).Mask(), "WeedHole", 0, false},
        {"a seed lies there", G::kSeedSown0.Mask(), "Seed", 0, false},
        {"tapped in: the last frame at once, unlit", (G::kSeedSown0 | G::kSeedTappedIn0).Mask(), "Seed_Planted", -1, true},
        {"tapped in, the watering asked for: lit", (G::kSeedSown0 | G::kSeedTappedIn0 | G::kWateringTask).Mask(), "Seed_Planted",
         -1, false},
        {"blossoming: the last frame of the flower, unlit",
         (G::kSeedSown0 | G::kSeedTappedIn0 | G::kBlossom0 | G::kWateringTask).Mask(), "BlueFlower_Blossom", -1, true},
        {"another spot's bits change nothing", (G::kSeedSown1 | G::kSeedTappedIn1 | G::kBlossom1 | G::kWeedPulled1).Mask(),
         "Idle", 0, false},
    };
    // Spot 0 is looked up in area 1 and reused by every row.
    EnterZone2(1);
    game::AdventureCharacter& spot = Char("PlantSpot0");
    hv::TileAnimation& anim = *spot.GetTileAnimation();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from Idle frame 0 with highlighting on, so a row expecting Idle or lit
        // cannot pass on what the previous row left behind.
        anim.Play(idle, 0);
        spot.EnableHighlighting();
        // The garden bits are cleared and then exactly this row's mask is set, so bits never carry
        // over between rows.
        Garden()->resetConditions();
        Garden()->setCondition(row.bits, true);
        Base()->CheckPlantSpot(0);
        EXPECT_EQ(anim.GetCurrentSequenceHash(), hv::HashString(row.sequence));
        // A frame of -1 is resolved as the total frame count minus one, so a 12-frame sequence
        // must stop on frame 11.
        EXPECT_EQ(anim.GetCurrentFrame(), row.frame < 0 ? anim.GetTotalFrames() - 1 : row.frame);
        EXPECT_EQ(spot.IsHighlightingDisabled(), row.highlightOff);
    }
    // Spots outside 0 to 2 and unblossomed flowers change nothing.
    anim.Play(idle, 0);
    Garden()->resetConditions();
    QuestSet(G::kSeedSown0 | G::kSeedTappedIn0);
    Garden()->LoadFlower(0);
    Garden()->LoadSeed(3);
    Garden()->LoadSeed(-1);
    // Spot 0's animation is the only one watched, and none of these calls on other spots or the
    // unblossomed flower may move it off Idle.
    Base()->CheckPlantSpot(3);
    EXPECT_EQ(anim.GetCurrentSequenceHash(), idle);
}

TEST_F(Level2QuestTest, AFinishedGardenLeavesTheSpotsAlone)
{
    // Quest 7 is complete yet carries spot 0's sown, tapped-in and blossom bits. None of the four
    // spot sequences may appear for it.
    EnterZone2(1, {false, true, 0}, {false, true, 0}, {false, true, (G::kSeedSown0 | G::kSeedTappedIn0 | G::kBlossom0).Mask()});
    for (char const* shown : {"WeedHole", "Seed", "Seed_Planted", "BlueFlower_Blossom"})
        EXPECT_NE(SequenceOf("PlantSpot0"), hv::HashString(shown)) << shown;
}

TEST_F(Level2QuestTest, TheSpotsTakeTheMultiTapSoundOnceTheSeedsAreGiven)
{
    // Quest 7 runs without the seeds bit, so the spot starts with its multi-tap sound off. The
    // update after setting the bit turns it on.
    EnterZone2(1, {}, {}, {true, false, 0});
    EXPECT_TRUE(Char("PlantSpot0").IsDisabledMultiTapSFX());
    QuestSet(G::kSeedsGiven);
    game::TheMagicGardenQuest::UpdateDirtSpotsToMultitapState(Base());
    EXPECT_FALSE(Char("PlantSpot0").IsDisabledMultiTapSFX());
    game::TheMagicGardenQuest::UpdateDirtSpotsToMultitapState(nullptr);
}

// Each row loads the global wisps from quest 5's bits. Quest wisp 0 is never collected, quest wisp
// 3 is collected only in the second row, and PathWisp1 stands for the path wisps.
TEST_F(Level2QuestTest, TheGlobalWispsFollowTheHuntsBits)
{
    struct Row {
        char const* name;
        unsigned long long bits;
        uint32_t uncollected, collected, crumbs;
    };
    Row const rows[] = {
        {"before the witch: quest wisps hidden, path wisps shown", H::kEnteredArea1.Mask(), game::Wisp::kInvisible,
         game::Wisp::kInvisible, game::Wisp::kIdle},
        {"after the witch: the uncollected shown, the rest hidden",
         (H::kEnteredArea1 | H::kWispsCalled | H::kWisp3Collected).Mask(), game::Wisp::kIdle, game::Wisp::kInvisible,
         game::Wisp::kInvisible},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone2(0, {true, false, row.bits});
        Base()->LoadQuest1Wisps();
        EXPECT_EQ(QuestWisp(0)->GetState(), row.uncollected);
        EXPECT_EQ(QuestWisp(3)->GetState(), row.collected);
        EXPECT_EQ(Agent<game::Wisp>("PathWisp1")->GetState(), row.crumbs);
        // A quest wisp of no hunt index counts as not collected.
        QuestWisp(19)->SetIndex(20);
        Base()->LoadQuest1Wisps();
        std::vector<game::Wisp*> wisps;
        Scene()->GetGlobalArena()->GetAgentsByType(wisps);
        // The match requires both index 20 and IsForQuest, so a path wisp that happens to carry
        // that index is not checked.
        for (game::Wisp* w : wisps)
            if (static_cast<int32_t>(w->GetIndex()) == 20 && w->IsForQuest()) {
                EXPECT_EQ(w->GetState(), row.uncollected);
            }
        Leave();
    }
}

// Every row enters its area with quest 5 complete, drains the entry script, then touches one
// agent. The touch is held or not, optionally with the script kept busy. The test then checks
// whether the base claimed the touch, which clips played, and that no warp started.
TEST_F(Level2QuestTest, ScenerysTouchesWithHeldAndBusy)
{
    struct Row {
        char const* name;
        char const* agent;
        int area;
        Z2QuestState q6, q7;
        bool held, busy;
        std::vector<std::string> clips;  // in order
        bool notYet;
        bool claimed;
    };
    Row const rows[] = {
        {"warp with the witch gone: a line, no warp",
         "Warp",
         5,
         {},
         {true, false, G::kMagicStone.Mask()},
         false,
         false,
         {"KVHR0069"},
         false,
         false},
        {"warp after the ride: nothing",
         "Warp",
         5,
         {},
         {true, false, (G::kMagicStone | G::kRideWon).Mask()},
         false,
         false,
         {},
         false,
         false},
        {"warp held: nothing", "Warp", 5, {}, {}, true, false, {}, false, false},
        {"flower before its time: claimed, touch and a not-yet line",
         "Quest2Flower",
         3,
         {},
         {},
         false,
         false,
         {},
         true,
         true},
        {"flower while busy: claimed, silent", "Quest2Flower", 3, {}, {}, false, true, {}, false, true},
        {"flower left to quest 6",
         "Quest2Flower",
         3,
         {true, false, (R::kTreeReached | R::kHorseflyInspected).Mask()},
         {},
         false,
         false,
         {},
         false,
         false},
        {"plant spot while the horsefly is inspected",
         "PlantSpot1",
         2,
         {true, false, R::kHorseflyInspected.Mask()},
         {},
         false,
         false,
         {"KVNA0919b"},
         false,
         false},
        {"plant spot before quest 7: not yet", "PlantSpot1", 2, {}, {}, false, false, {}, true, false},
        {"plant spot during quest 7, quest 6 running: silent",
         "PlantSpot1",
         2,
         {true, false, 0},
         {true, false, 0},
         false,
         false,
         {},
         false,
         false},
        {"plant spot weeded before the seeds: claimed",
         "PlantSpot1",
         2,
         {false, true, 0},
         {true, false, G::kWeedPulled1.Mask()},
         false,
         false,
         {},
         false,
         true},
        {"plant spot tapped in before the magic water: claimed",
         "PlantSpot1",
         2,
         {false, true, 0},
         {true, false, G::kSeedTappedIn1.Mask()},
         false,
         false,
         {},
         false,
         true},
        {"horsefly before its time: not yet", "Horsefly", 2, {}, {}, false, false, {}, true, false},
        {"horsefly held: nothing", "Horsefly", 2, {}, {}, true, false, {}, false, false},
        {"horsefly once the tree is reached",
         "Horsefly",
         2,
         {true, false, R::kTreeReached.Mask()},
         {},
         false,
         false,
         {},
         false,
         false},
        {"a stone of the circle is claimed", "Stone03", 5, {}, {}, false, false, {}, false, true},
        {"a stone while held is still claimed", "Stone06", 5, {}, {}, true, false, {}, false, true},
    };
    PlainGarden();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone2(row.area, {false, true, 0}, row.q6, row.q7);
        RunScript();
        game::AdventureCharacter& c = Char(row.agent);
        // The handled flag is cleared before each touch, so HasHandledBaseCase reports this touch
        // alone.
        Manager().SetHandledBaseCase(false);
        // A Z2Busy item makes the script busy before the touch arrives.
        if (row.busy)
            Base()->GetSequencer().AppendItem(new Z2Busy());
        Base()->OnTouch(c, c.GetPosition().xy(), row.held);
        EXPECT_EQ(Manager().HasHandledBaseCase(), row.claimed);
        if (row.busy) {
            // Exactly one item must remain, meaning the busy row's touch queued nothing behind
            // Z2Busy even though the flower row still counts as claimed.
            EXPECT_EQ(std::distance(Base()->GetSequencer().begin(), Base()->GetSequencer().end()), 1);
            // Empty drops the item that would otherwise keep the script busy into the next row.
            Base()->GetSequencer().Empty();
        }
        if (!row.busy) {
            // Non-busy rows run the touch's script and check three things. The row's clips must
            // appear in order, the not-yet result must match, and each of the two lines named
            // below must play exactly when the row lists it.
            std::vector<std::string> const clips = RunScript();
            EXPECT_TRUE(InOrder(clips, row.clips));
            EXPECT_EQ(AnyNotYet(clips), row.notYet);
            for (char const* line : {"KVHR0069", "KVNA0919b"})
                EXPECT_EQ(Has(clips, line), Has(row.clips, line)) << line;
        }
        // No touch in the table may start a warp, including the warp rows, so the last destination
        // stays -1.
        EXPECT_EQ(Base()->GetLastWarpDestination(), -1);
        Leave();
    }
}

// A held touch on the birch sets fact-not-found slot 8 to 1, and a plain press clears it back to
// 0.
TEST_F(Level2QuestTest, FactsAndDiagramsOpenOnAPressOnly)
{
    EnterZone2(0, {false, true, 0});
    game::AdventureCharacter& birch = Char("BirchTree");
    Base()->OnTouch(birch, birch.GetPosition().xy(), true);
    EXPECT_EQ(Save().Get(game::GameSaveData::kFactNotFound, 8), 1);
    Base()->OnTouch(birch, birch.GetPosition().xy(), false);
    EXPECT_EQ(Save().Get(game::GameSaveData::kFactNotFound, 8), 0);
    Leave();
    // A diagram leaves for the labelled-diagram activity with its object and journal id.
    EnterZone2(3, {false, true, 0});
    game::AdventureCharacter& potato = Char("Potato");
    Base()->OnTouch(potato, potato.GetPosition().xy(), false);
    // Steps at most 300 frames until a scene change has begun, then reads the launch values
    // written to the save.
    for (int i = 0; i < 300 && !Scenes()->IsChangingScene(); ++i)
        Frame();
    EXPECT_EQ(static_cast<uint32_t>(Save().Get(game::GameSaveData::kLaunchHash)), hv::HashString("Potato"));
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchObject), 3);
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchExtra), 7);
}

TEST_F(Level2QuestTest, AShotSetsItsTargetBitAndTheFifthAwardsTheBadge)
{
    EnterZone2(0, {false, true, 0});
    // 0xE0 is binary 11100000: the top three bits start set and the low five are clear.
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 1), 0xE0);
    std::vector<game::AdventureCharacter*> targets;
    std::vector<int64_t> bytes;
    // Area 0 is shot where the zone was entered. Each later pass moves on and waits up to 200
    // frames for the transition, so the five shots hit five different areas' targets.
    for (int area = 0; area < 5; ++area) {
        if (area > 0) {
            Base()->TransitionToArena(static_cast<uint32_t>(area + 1), 0);
            for (int i = 0; i < 200 && Scene()->IsTransitionUnderway(); ++i)
                Frame();
        }
        RunScript();
        game::AdventureCharacter& target = Char("Shootable");
        Base()->OnTouch(target, target.GetPosition().xy(), false);
        // The byte is read right after each touch, before the script runs.
        bytes.push_back(Save().Get(game::GameSaveData::kTargetsHit, 1));
        RunScript();
    }
    // Each shot sets the next low bit. The first gives 0xE0 | 1 = 0xE1, the next ones give 0xE3,
    // 0xE7 and 0xEF, and the fifth fills the byte at 0xFF.
    EXPECT_EQ(bytes, (std::vector<int64_t>{0xE1, 0xE3, 0xE7, 0xEF, 0xFF}));
    EXPECT_TRUE(game::GameBadge::IsEarned(static_cast<game::GameBadge::eGameBadge>(26)));
    // A target already hit changes nothing.
    game::AdventureCharacter& target = Char("Shootable");
    Base()->OnTouch(target, target.GetPosition().xy(), false);
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 1), 0xFF);
}

// Rubbing the bush plays its rustle and leaves the Bush sequence showing, and a rub while Bush_CA
// plays queues nothing. A failed rub and a failed multi-tap each play their own line.
TEST_F(Level2QuestTest, TheBushRustlesOnARubAndTheWalnutTreeDropsOnAMultiTap)
{
    EnterZone2(0, {false, true, 0});
    RunScript();
    game::AdventureCharacter& bush = Char("RubbyBush");
    Base()->OnInteractableRubbed(bush);
    EXPECT_TRUE(InOrder(RunScript(), {"SFX_BushRustling"}));
    EXPECT_EQ(bush.GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Bush"));
    // A rub while the rustle plays adds nothing.
    bush.GetTileAnimation()->Play(hv::HashString("Bush_CA"), 0);
    // Bush_CA was set by hand, so this second rub meets the rustle as if it were already playing.
    Base()->OnInteractableRubbed(bush);
    EXPECT_FALSE(Base()->IsAnySequencerBusy());
    Base()->OnInteractableRubFail(bush);
    EXPECT_TRUE(InOrder(RunScript(), {"KVNAVS0003"}));

    // The walnut tree is looked up only after the move to area 5 has settled and its entry script
    // has run.
    Base()->TransitionToArena(5, 0);
    for (int i = 0; i < 200 && Scene()->IsTransitionUnderway(); ++i)
        Frame();
    RunScript();
    game::AdventureCharacter& tree = Char("TreeWalnut");
    Base()->OnMultiTap(tree);
    EXPECT_TRUE(InOrder(RunScript(), {"SFX_WalnutsDrop"}));
    // After the drop the tree is back on its idle sequence.
    EXPECT_EQ(tree.GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("TreeIdle"));
    Base()->OnMultiTapFail(tree, 1);
    EXPECT_TRUE(InOrder(RunScript(), {"KVNAVS0002"}));
}

TEST_F(Level2QuestTest, TheClosingSceneEndsQuestSevenAndKeepsInputLocked)
{
    // Quest 7 runs with the ride won, and with that the bear is shown in area 5.
    EnterZone2(5, {false, true, 0}, {false, true, 0}, {true, false, G::kRideWon.Mask()});
    EXPECT_TRUE(Shown("MumBear"));
    device::ClearAudioRecords();
    // After 90 frames the scene still holds at least one input lock.
    Frames(90);
    EXPECT_GT(Base()->GetInputLockStackSize(), 0);
    // Runs up to 900 frames until quest 7 is no longer in progress. Started lists the clips begun
    // since the audio records were cleared.
    for (int i = 0; i < 900 && Save().IsSet(game::GameSaveData::kQuestInProgress, 7); ++i)
        Frame();
    EXPECT_TRUE(InOrder(Started(), {"KVHR0072", "SFX_MumSpirit", "KVHR0073"}));
    EXPECT_TRUE(Save().IsSet(game::GameSaveData::kQuestComplete, 7));
}

} // namespace
} // namespace zone2test
