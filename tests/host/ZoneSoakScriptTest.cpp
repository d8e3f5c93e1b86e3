// The zone soak's input and verdict: the random rounds stay on their rails (inside the
// screen, off the on-screen Home, Home always followed by its answer, nothing random while
// the prompt is open, the return rounds only their own steps), a seed repeats its script,
// each round's floors are the lowest readings of the states it stayed in, and the fixed
// point's rising floor fails a run that the zone's wandering one does not.
#include <gtest/gtest.h>

#include <algorithm>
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
    int returnEvery;
};

class ZoneSoakRails : public ::testing::TestWithParam<RailsCase> {};

// Walks the parsed script round by round.
TEST_P(ZoneSoakRails, EveryRoundKeepsToItsRails)
{
    RailsCase const c = GetParam();
    SoakLayout l;
    ASSERT_TRUE(testsupport::SoakLayoutOf(c.model, &l));
    ZoneSoakPlan plan;
    plan.zone = c.zone, plan.seed = c.seed, plan.rounds = 17, plan.returnEvery = c.returnEvery;
    std::vector<host::InputEvent> const events = ParsedSoak(plan, l);
    ASSERT_FALSE(events.empty());
    uint32_t const frames = testsupport::ZoneSoakFrames(plan);
    int const zoneX = l.zoneX + l.zoneStepX * (plan.zone - 1);
    ASSERT_GE(zoneX, 0);
    ASSERT_LT(zoneX, l.width);

    using E = host::InputEvent;
    std::set<uint32_t> shots;
    int returnSteps = 0; // zones tapped in return rounds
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
        if (testsupport::IsSoakReturnRound(static_cast<int>(round), plan.returnEvery)) {
            // Only the return's own steps: Home, A, taps on the menus' spots, B.
            bool const keys =
                e.kind == E::Button && (at == testsupport::kSoakReturnHome || at == testsupport::kSoakReturnYes ||
                                        at == testsupport::kSoakReturnSkip);
            bool const taps = (e.kind == E::Touch || e.kind == E::Release) &&
                              ((at == testsupport::kSoakReturnStory && e.a == l.storyX) ||
                               (at == testsupport::kSoakReturnZone && e.a == zoneX));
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
            if (at == testsupport::kSoakReturnSkip && e.kind == E::Button) {
                EXPECT_EQ(e.mask, testkeys::kB);
            }
            returnSteps += at == testsupport::kSoakReturnZone && e.kind == E::Touch;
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
    int returns = 0;
    for (int r = 0; r < plan.rounds; ++r)
        returns += testsupport::IsSoakReturnRound(r, plan.returnEvery);
    EXPECT_EQ(returnSteps, returns);
    EXPECT_EQ(returns, 2 * (plan.rounds / plan.returnEvery)) << "the last two of every " << plan.returnEvery;
    // Two samples a round, each on a frame the heap is read, the last on the run's last frame.
    ASSERT_EQ(shots.size(), 2u * static_cast<size_t>(plan.rounds));
    for (uint32_t f : shots)
        EXPECT_EQ(f % testsupport::kSoakHeapEvery, 0u) << f;
    EXPECT_EQ(*shots.rbegin(), frames - 1);
}

INSTANTIATE_TEST_SUITE_P(Models, ZoneSoakRails,
                         ::testing::Values(RailsCase{"tablet", 1, 1, 8}, RailsCase{"tablet", 5, 9001, 4},
                                           RailsCase{"handheld", 1, 2, 8},
                                           RailsCase{"handheld", 4, 12345678901ull, 5}));

// A run ends with its last two rounds returning, or an activity a quest launched late is
// never left: the rounds asked for are rounded up to the next multiple, never down.
TEST(ZoneSoakRounds, ARunEndsWithAPairOfReturnRounds)
{
    struct Case {
        int asked, returnEvery, run;
    } const cases[] = {
        {44, 8, 48}, {48, 8, 48}, {41, 8, 48}, {3, 8, 8}, {64, 8, 64}, {65, 8, 72},
        {17, 5, 20}, {9, 3, 9},   {10, 3, 12}, {5, 0, 5},  {5, 2, 5},
    };
    for (Case const& c : cases) {
        int const run = testsupport::ZoneSoakRoundsEndingInZone(c.asked, c.returnEvery);
        EXPECT_EQ(run, c.run) << c.asked << " rounds, return every " << c.returnEvery;
        if (c.returnEvery >= 3) {
            EXPECT_TRUE(testsupport::IsSoakReturnRound(run - 1, c.returnEvery)) << c.asked;
            EXPECT_TRUE(testsupport::IsSoakReturnRound(run - 2, c.returnEvery)) << c.asked;
        }
    }
    EXPECT_EQ(testsupport::ZoneSoakRoundsEndingInZone(44), 48);
}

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
        if (at == testsupport::kSoakHome || at == testsupport::kSoakPromptShot)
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
        {0, "zone 2 area 1", true, false, 11, 999, 130},
        {1, "journal", false, false, 7, 3030, 50},
        {1, "activity", false, false, 6, 3240, 50},
        {7, "main menu", false, true, 15, 7030, 70},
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

// A run in groups of four rounds, the last two of each return rounds: the zone picker's
// floors in those (bytes, one a return round), the zone's area at a floor of its own in the
// others; the resident set rises by residentStep a round.
testsupport::SoakReadings ReturningRun(std::vector<uint64_t> const& picker, std::vector<uint64_t> const& area,
                                       uint64_t residentStep = 0)
{
    testsupport::SoakReadings run;
    int const rounds = static_cast<int>(2 * picker.size());
    size_t returns = 0, others = 0;
    for (int r = 0; r < rounds; ++r) {
        bool const returning = testsupport::IsSoakReturnRound(r, 4);
        auto add = [&](char const* state, bool inAdventure, uint64_t heap) {
            testsupport::SoakFloor f;
            f.round = r;
            f.state = state;
            f.inAdventure = inAdventure;
            f.returning = returning;
            f.readings = 6;
            f.heap = heap;
            f.residentKb = 100000 + residentStep * static_cast<uint64_t>(r);
            run.floors.push_back(f);
        };
        if (returning) {
            add("main menu", false, 9000000);
            add("zone picker", false, picker.at(returns++));
        } else {
            add("zone 1 area 2", true, area.at(others++));
        }
    }
    run.readings = run.inAdventure = 15 * static_cast<size_t>(rounds);
    run.lastFrame = FrameOf(rounds - 1, testsupport::kSoakRound);
    run.lastState = "zone 1 area 2";
    run.endedInAdventure = true;
    return run;
}

TEST(ZoneSoakVerdict, TheFixedPointBoundsTheRunAndTheZoneIsListed)
{
    const uint64_t base = 10000000, kb = 1024;
    std::vector<uint64_t> const flat(16, base);
    std::vector<uint64_t> wandering(16, 2 * base), leak(16, base), spike(flat);
    // The zone's floor follows the heroine: high in the second half of the run.
    for (size_t i = 8; i < wandering.size(); ++i)
        wandering[i] += 700 * kb;
    // Left behind by each stay in the zone: 8 KB, 120 KB over the run.
    for (size_t i = 0; i < leak.size(); ++i)
        leak[i] += 8 * kb * i;
    // One late floor high: the median of the quarter stands.
    spike[14] += 500 * kb;
    testsupport::SoakReadings cut = ReturningRun(flat, wandering), left = ReturningRun(flat, wandering),
                              few = ReturningRun(std::vector<uint64_t>(4, base), wandering);
    // Four return rounds, in one of which she came back from an activity: no zone picker.
    few.floors.erase(std::find_if(few.floors.begin(), few.floors.end(), [](testsupport::SoakFloor const& f) {
        return f.state == testsupport::kSoakFixedState;
    }));
    cut.lastFrame -= testsupport::kSoakRound;
    left.lastState = "main menu";
    left.endedInAdventure = false;

    testsupport::SoakBounds bounds;
    bounds.warmRounds = 2;
    struct Case {
        char const* what;
        testsupport::SoakReadings run;
        int rounds;
        bool passed;
        char const* says;
    } const cases[] = {
        {"flat, the zone wandering", ReturningRun(flat, wandering), 32, true, "(listed)"},
        {"one high floor", ReturningRun(spike, wandering), 32, true, "+0.0K"},
        {"a leak", ReturningRun(leak, wandering), 32, false, "grew past its bound"},
        {"the resident set climbing", ReturningRun(flat, wandering, 200), 32, false, "grew past its bound"},
        {"cut short", cut, 32, false, "ended early"},
        {"the zone picker seen thrice", few, 8, false, "nothing to compare"},
        {"left the adventure", left, 32, false, "ended outside the adventure"},
    };
    for (Case const& c : cases) {
        testsupport::SoakVerdict const v = testsupport::JudgeZoneSoak(c.run, c.rounds, bounds);
        EXPECT_EQ(v.passed, c.passed) << c.what << "\n" << v.report;
        EXPECT_NE(v.report.find(c.says), std::string::npos) << c.what << "\n" << v.report;
    }

    // The zone's area listed with its growth (rounds 0 and 1 warm); the main menu of the
    // return rounds left out; 16 return rounds, none of them warm.
    testsupport::SoakVerdict const v = testsupport::JudgeZoneSoak(ReturningRun(flat, wandering), 32, bounds);
    ASSERT_EQ(v.states.size(), 2u) << v.report;
    testsupport::SoakStateResult const& picker = v.states[0];
    testsupport::SoakStateResult const& zone = v.states[1];
    EXPECT_EQ(picker.state, testsupport::kSoakFixedState);
    EXPECT_TRUE(picker.bounded);
    EXPECT_EQ(picker.rounds, 16u);
    EXPECT_EQ(zone.state, "zone 1 area 2");
    EXPECT_FALSE(zone.bounded);
    EXPECT_TRUE(zone.over) << v.report;
    EXPECT_EQ(zone.rounds, 14u);
}

} // namespace
