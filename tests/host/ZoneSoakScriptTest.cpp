// The zone soak's input and verdict: the random rounds stay on their rails (inside the
// screen, off the on-screen Home, Home always followed by its answer, nothing random while
// the prompt is open), a seed repeats its script, and the verdict tells a floor that rises
// from passing allocations.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/InputScript.h"
#include "tests/support/Keys.h"
#include "tests/support/ZoneSoak.h"

namespace {

using testsupport::SoakLayout;
using testsupport::ZoneSoakPlan;

std::vector<host::InputEvent> ParsedSoak(ZoneSoakPlan const& plan, SoakLayout const& layout)
{
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(testsupport::ZoneSoakScript(plan, layout), events, error)) << error;
    return events;
}

TEST(ZoneSoakScript, ASeedRepeatsItsScriptAndAnotherSeedChangesIt)
{
    SoakLayout layout;
    ASSERT_TRUE(testsupport::SoakLayoutOf("tablet", &layout));
    ZoneSoakPlan plan;
    plan.zone = 2, plan.seed = 77, plan.rounds = 6;
    std::string const once = testsupport::ZoneSoakScript(plan, layout);
    EXPECT_EQ(once, testsupport::ZoneSoakScript(plan, layout));
    plan.seed = 78;
    EXPECT_NE(once, testsupport::ZoneSoakScript(plan, layout));
    EXPECT_FALSE(testsupport::SoakLayoutOf("desktop", &layout));
}

struct RailsCase {
    char const* model;
    int zone;
    uint64_t seed;
};

class ZoneSoakRails : public ::testing::TestWithParam<RailsCase> {};

// Walks the parsed script round by round.
TEST_P(ZoneSoakRails, EveryRoundKeepsToItsRails)
{
    RailsCase const c = GetParam();
    SoakLayout l;
    ASSERT_TRUE(testsupport::SoakLayoutOf(c.model, &l));
    ZoneSoakPlan plan;
    plan.zone = c.zone, plan.seed = c.seed, plan.rounds = 17; // two return rounds
    std::vector<host::InputEvent> const events = ParsedSoak(plan, l);
    ASSERT_FALSE(events.empty());
    uint32_t const frames = testsupport::ZoneSoakFrames(plan);
    int const zoneX = l.zoneX + l.zoneStepX * (plan.zone - 1);
    ASSERT_GE(zoneX, 0);
    ASSERT_LT(zoneX, l.width);

    using E = host::InputEvent;
    std::set<uint32_t> shots;
    bool touching = false;
    uint32_t held = 0;
    for (E const& e : events) {
        ASSERT_LT(e.frame, frames);
        if (e.kind == E::Screenshot) {
            shots.insert(e.frame);
            continue;
        }
        bool const wasTouching = touching;
        uint32_t const wasHeld = held;
        if (e.kind == E::Touch || e.kind == E::Release) {
            EXPECT_TRUE(e.a >= 0 && e.a < l.width && e.b >= 0 && e.b < l.height) << e.frame;
            EXPECT_FALSE(e.a < l.homeRight && e.b < l.homeBottom) << "the on-screen Home pressed at " << e.frame;
            touching = e.kind == E::Touch;
        }
        if (e.kind == E::Button)
            held = e.mask;
        if (e.frame < testsupport::kSoakFirstRound)
            continue;
        uint32_t const round = (e.frame - testsupport::kSoakFirstRound) / testsupport::kSoakRound;
        uint32_t const at = (e.frame - testsupport::kSoakFirstRound) % testsupport::kSoakRound;
        if (testsupport::IsSoakReturnRound(static_cast<int>(round))) {
            // Only the return's own steps: Home, A, then taps on the menus' spots.
            bool const keys = e.kind == E::Button && (at == testsupport::kSoakReturnHome ||
                                                      at == testsupport::kSoakReturnYes);
            bool const taps = (e.kind == E::Touch || e.kind == E::Release) &&
                              ((at == testsupport::kSoakReturnStory && e.a == l.storyX) ||
                               (at == testsupport::kSoakReturnZone && e.a == zoneX) ||
                               (at == testsupport::kSoakReturnSkip && e.a == l.skipX));
            bool const releases = at == testsupport::kSoakReturnHome + 2 || at == testsupport::kSoakReturnYes + 2 ||
                                  at == testsupport::kSoakReturnStory + 2 || at == testsupport::kSoakReturnZone + 2 ||
                                  at == testsupport::kSoakReturnSkip + 2;
            EXPECT_TRUE(keys || taps || releases) << "round " << round << " frame " << e.frame;
            if (at == testsupport::kSoakReturnHome && e.kind == E::Button) {
                EXPECT_EQ(e.mask, testkeys::kHome);
            }
            if (at == testsupport::kSoakReturnYes && e.kind == E::Button) {
                EXPECT_EQ(e.mask, testkeys::kA);
            }
            continue;
        }
        if (at >= 1 && at < testsupport::kSoakQuiet) {
            // Random input: no Home of its own.
            if (e.kind == E::Button) {
                EXPECT_EQ(e.mask & testkeys::kHome, 0u) << e.frame;
            }
            continue;
        }
        // From Home on, only the scripted answer; the random input has let go.
        if (at == testsupport::kSoakHome) {
            EXPECT_FALSE(wasTouching) << "a touch still down at Home, round " << round;
            EXPECT_EQ(wasHeld, 0u) << "a button still held at Home, round " << round;
            ASSERT_EQ(e.kind, E::Button) << e.frame;
            EXPECT_EQ(e.mask, testkeys::kHome);
        } else if (at == testsupport::kSoakNo) {
            bool const tapNo = e.kind == E::Touch && e.a == l.noX && e.b == l.noY;
            bool const pressB = e.kind == E::Button && e.mask == testkeys::kB;
            EXPECT_TRUE(tapNo || pressB) << "\"No\" answered at " << e.frame;
        } else if (at == testsupport::kSoakSecondB) {
            EXPECT_TRUE(e.kind == E::Button && e.mask == testkeys::kB) << e.frame;
        } else {
            bool const letGo = (e.kind == E::Button && e.mask == 0) || e.kind == E::Release;
            EXPECT_TRUE(letGo && (at == testsupport::kSoakHome + 2 || at == testsupport::kSoakNo + 2 ||
                                  at == testsupport::kSoakSecondB + 2))
                << "unexpected input at " << e.frame << " (round " << round << ", frame " << at << " of it)";
        }
    }
    EXPECT_EQ(held, 0u);
    EXPECT_FALSE(touching);
    // Two samples a round, each on a frame the heap is read, the last on the run's last frame.
    ASSERT_EQ(shots.size(), 2u * static_cast<size_t>(plan.rounds));
    for (uint32_t f : shots)
        EXPECT_EQ(f % testsupport::kSoakHeapEvery, 0u) << f;
    EXPECT_EQ(*shots.rbegin(), frames - 1);
}

INSTANTIATE_TEST_SUITE_P(Models, ZoneSoakRails,
                         ::testing::Values(RailsCase{"tablet", 1, 1}, RailsCase{"tablet", 5, 9001},
                                           RailsCase{"handheld", 1, 2}, RailsCase{"handheld", 4, 12345678901ull}));

// A log as apphost prints it: the scene lines and the heap readings among them.
std::string Reading(uint32_t frame, uint64_t heap, uint64_t resident)
{
    return "apphost heap: frame " + std::to_string(frame) + " in-use " + std::to_string(heap) + " resident-kb " +
           std::to_string(resident) + "\n";
}

// The frame `at` frames into a round (1 to a round's length; the last is its end).
uint32_t FrameOf(int round, uint32_t at)
{
    return testsupport::kSoakFirstRound + static_cast<uint32_t>(round) * testsupport::kSoakRound + at;
}

TEST(ZoneSoakReadings, EachRoundGivesTheLowestReadingOfEachStateItStayedIn)
{
    uint32_t const every = testsupport::kSoakHeapEvery;
    std::string log = Reading(30, 1, 1) + "AdventureScene: zone 2, area 1, heroine at (80, 420)\n" +
                      Reading(testsupport::kSoakFirstRound, 2, 2); // before the first round: left out
    // Round 0: area 1 for its first half (the floor 1000 at 90), area 3 for two readings
    // (a passing visit), area 1 again; the prompt's readings (Home to "No") are low but
    // left out, and one reading comes glued to the title's unfinished line.
    for (uint32_t at = every; at <= testsupport::kSoakRound; at += every) {
        if (at == 150)
            log += "AdventureScene: area 3, heroine at (4, 5)\n";
        if (at == 210)
            log += "AdventureScene: area 1, heroine at (4, 5)\n";
        uint64_t heap = at == 90 ? 1000 : 5000 + at;
        if (at == testsupport::kSoakHome || at == testsupport::kSoakPromptSample)
            heap = 10;
        if (at == 240)
            log += "\n-Listener removed";
        log += Reading(FrameOf(0, at), at == 240 ? 999 : heap, 100 + at);
    }
    // Round 1: the journal, then an activity; round 7 (a return round): the main menu.
    log += "Load animation: JournalHUD\n";
    for (uint32_t at = every; at <= testsupport::kSoakRound; at += every) {
        if (at == 240)
            log += "Load animation: A4_Background\n";
        log += Reading(FrameOf(1, at), 3000 + at, 50);
    }
    log += "Load animation: M1_Background\n";
    for (uint32_t at = every; at <= testsupport::kSoakRound; at += every)
        log += Reading(FrameOf(7, at), 7000 + at, 70);

    testsupport::SoakReadings const run = testsupport::ReadZoneSoak(log);
    struct Want {
        int round;
        char const* state;
        bool inAdventure, returning;
        size_t readings;
        uint64_t heap, resident;
    } const want[] = {
        {0, "zone 2 area 1", true, false, 11, 999, 130},    {1, "journal", false, false, 7, 3030, 50},
        {1, "activity", false, false, 6, 3240, 50},         {7, "main menu", false, true, 15, 7030, 70},
    };
    ASSERT_EQ(run.floors.size(), sizeof want / sizeof want[0]);
    for (size_t i = 0; i < run.floors.size(); ++i) {
        testsupport::SoakFloor const& f = run.floors[i];
        EXPECT_EQ(f.round, want[i].round) << i;
        EXPECT_EQ(f.state, want[i].state) << i;
        EXPECT_EQ(f.inAdventure, want[i].inAdventure) << i;
        EXPECT_EQ(f.returning, want[i].returning) << i;
        EXPECT_EQ(f.readings, want[i].readings) << i;
        EXPECT_EQ(f.heap, want[i].heap) << i;
        EXPECT_EQ(f.residentKb, want[i].resident) << i;
    }
    EXPECT_EQ(run.readings, 45u);
    EXPECT_EQ(run.inAdventure, 15u);
    EXPECT_EQ(run.lastFrame, FrameOf(7, testsupport::kSoakRound));
    EXPECT_EQ(run.lastState, "main menu");
    EXPECT_FALSE(run.endedInAdventure);
}

// One floor a round in one state of the adventure, from heaps (bytes) and a resident set
// (kB) rising by residentStep a round; the run reached its end in the adventure.
testsupport::SoakReadings OneState(std::vector<uint64_t> const& heap, uint64_t resident, uint64_t residentStep = 0)
{
    testsupport::SoakReadings run;
    for (size_t i = 0; i < heap.size(); ++i) {
        testsupport::SoakFloor f;
        f.round = static_cast<int>(i);
        f.state = "zone 1 area 1";
        f.inAdventure = true;
        f.returning = testsupport::IsSoakReturnRound(f.round);
        f.readings = 13;
        f.heap = heap[i];
        f.residentKb = resident + residentStep * i;
        run.floors.push_back(f);
    }
    run.readings = run.inAdventure = 15 * heap.size();
    run.lastFrame = FrameOf(static_cast<int>(heap.size()) - 1, testsupport::kSoakRound);
    run.lastState = "zone 1 area 1";
    run.endedInAdventure = true;
    return run;
}

TEST(ZoneSoakVerdict, AStateWhoseFloorRisesFailsTheRun)
{
    const uint64_t base = 20000000, kb = 1024;
    std::vector<uint64_t> flat(18, base), passing(18, base), rising(18, base), held(18, base);
    // A line spoken all through a round now and then: a high floor that round only.
    for (size_t i = 3; i < passing.size(); i += 4)
        passing[i] = base + 700 * kb;
    // A leak: 8 KB a round, 136 KB over the run.
    for (size_t i = 0; i < rising.size(); ++i)
        rising[i] = base + 8 * kb * i;
    // Something held from the middle of the run on.
    for (size_t i = 9; i < held.size(); ++i)
        held[i] = base + 200 * kb;
    testsupport::SoakReadings left = OneState(flat, 100000);
    left.lastState = "main menu";
    left.endedInAdventure = false;

    testsupport::SoakBounds bounds;
    bounds.warmRounds = 2;
    bounds.minRounds = 8;
    struct Case {
        char const* what;
        testsupport::SoakReadings run;
        int rounds;
        bool passed;
        char const* says;
    } const cases[] = {
        {"flat", OneState(flat, 100000), 18, true, "the last: zone 1 area 1"},
        {"a high floor now and then", OneState(passing, 100000), 18, true, "+0.0K"},
        {"a leak", OneState(rising, 100000), 18, false, "grew past its bound"},
        {"held from the middle on", OneState(held, 100000), 18, false, "grew past its bound"},
        {"the resident set climbing", OneState(flat, 100000, 400), 18, false, "grew past its bound"},
        {"cut short", OneState(flat, 100000), 19, false, "ended early"},
        {"too few rounds", OneState(std::vector<uint64_t>(6, base), 100000), 6, false, "no state had enough"},
        {"left the adventure", left, 18, false, "ended outside the adventure"},
    };
    for (Case const& c : cases) {
        testsupport::SoakVerdict const v = testsupport::JudgeZoneSoak(c.run, c.rounds, bounds);
        EXPECT_EQ(v.passed, c.passed) << c.what << "\n" << v.report;
        EXPECT_NE(v.report.find(c.says), std::string::npos) << c.what << "\n" << v.report;
    }

    // 18 rounds, 2 warm and 2 return rounds left out: 14 compared.
    testsupport::SoakVerdict const v = testsupport::JudgeZoneSoak(OneState(flat, 100000), 18, bounds);
    ASSERT_EQ(v.states.size(), 1u);
    EXPECT_TRUE(v.states[0].compared);
    EXPECT_EQ(v.states[0].rounds, 14u);
}

} // namespace
