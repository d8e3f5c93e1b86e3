/*
 * Builds the zone soak's input script from a plan, then reads the run's log back into per-round
 * memory floors and judges them. ZoneSoakScript seeds one SoakRandom from the plan and walks the
 * rounds: each ordinary round gets RandomRound's input and then Home answered "No", and each
 * return round gets a fixed Home, "Yes", story, zone and B sequence, all written as frame-stamped
 * lines through ScriptWriter. ReadZoneSoak follows the log line by line, tracking the current
 * state from scene and animation lines and folding each heap reading into its round's floor for
 * that state. JudgeZoneSoak groups those floors by state and compares the medians of the first and
 * last quarters, bounding only the fixed point.
 */
#include "tests/support/ZoneSoak.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "tests/support/Keys.h"
#include "tests/support/SaveFile.h"

namespace testsupport {

namespace {

// splitmix64: the same numbers on every machine and library, unlike the standard
// distributions, so a seed repeats a run anywhere.
class SoakRandom {
public:
    explicit SoakRandom(uint64_t seed) : m_state(seed) {}
    uint64_t Next()
    {
        // The state advances by a fixed constant on each call, and the two multiply-xorshift steps
        // mix it, so each output depends only on the seed and the number of calls made so far.
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo to hi, both included.
    int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }

private:
    // The only state: two generators built from one seed give the same Next and Between results in
    // the same order.
    uint64_t m_state;
};

// Lines come out in the order of the calls, not sorted by frame.
class ScriptWriter {
public:
    void Touch(uint32_t frame, int x, int y) { Line(frame) << "touch " << x << ' ' << y << '\n'; }
    void Release(uint32_t frame, int x, int y) { Line(frame) << "release " << x << ' ' << y << '\n'; }
    void Button(uint32_t frame, uint32_t mask)
    {
        // std::hex is sticky on the stream, so std::dec right after it keeps later frame numbers
        // decimal; a mask of 0x10 writes "button 0x10".
        if (mask == 0)
            Line(frame) << "button 0\n";
        else
            Line(frame) << "button 0x" << std::hex << mask << std::dec << '\n';
    }
    void Screenshot(uint32_t frame) { Line(frame) << "screenshot\n"; }
    void Comment(std::string const& text) { m_out << "# " << text << '\n'; }
    std::string Text() const { return m_out.str(); }

private:
    // Writes the frame and a space and hands back the stream, so each caller only appends its verb
    // and arguments.
    std::ostringstream& Line(uint32_t frame)
    {
        m_out << frame << ' ';
        return m_out;
    }
    std::ostringstream m_out;
};

struct Point {
    int x, y;
};

// The next point of a drag from p to `to` with `left` steps to go.
Point DragStep(Point p, Point to, int left)
{
    // Each call covers 1/left of the remaining distance with integer division, and left 1 lands
    // exactly on `to`: from x 10 to 40 over three steps gives 20, then 30, then 40.
    return Point{p.x + (to.x - p.x) / left, p.y + (to.y - p.y) / left};
}

bool InHome(Point p, SoakLayout const& l)
{
    // With homeRight and homeBottom at 0, as on the handheld, no point on the screen has a
    // negative coordinate, so nothing counts as Home.
    return p.x < l.homeRight && p.y < l.homeBottom;
}

bool CrossesHome(Point p, Point to, int steps, SoakLayout const& l)
{
    // Replays the same DragStep sequence RandomRound writes, so every point the drag will touch is
    // checked; the start is not checked, as RandomPoint already keeps it out of Home.
    for (int left = steps; left > 0; --left) {
        p = DragStep(p, to, left);
        if (InHome(p, l))
            return true;
    }
    return false;
}

// A point anywhere on the screen but the on-screen Home: a press there opens the exit
// prompt outside the round's own Home, and a random A would then answer "Yes".
Point RandomPoint(SoakRandom& rng, SoakLayout const& l)
{
    // Rejection sampling: draws whole points until one falls outside the Home rectangle.
    for (;;) {
        Point const p{rng.Between(0, l.width - 1), rng.Between(0, l.height - 1)};
        if (!InHome(p, l))
            return p;
    }
}

// The pad's buttons a child presses; Home is the round's own.
uint32_t RandomButtons(SoakRandom& rng)
{
    using namespace testkeys;
    static const uint32_t kSingles[] = {kUp, kDown, kLeft, kRight, kA, kB, kLS, kRS, kHint, kPause};
    static const uint32_t kPairs[] = {kUp | kLeft, kDown | kRight, kA | kB, kShoulders, kLS | kLeft, kRS | kRight};
    // One draw in six, when Between(0, 5) gives 0, takes a pair.
    if (rng.Between(0, 5) == 0)
        return kPairs[rng.Between(0, static_cast<int>(sizeof kPairs / sizeof kPairs[0]) - 1)];
    return kSingles[rng.Between(0, static_cast<int>(sizeof kSingles / sizeof kSingles[0]) - 1)];
}

// One round's random input, from just after the round's start (the frame that ends the
// round before) until kSoakQuiet; every touch released and every button let go by then.
void RandomRound(ScriptWriter& w, SoakRandom& rng, SoakLayout const& l, uint32_t start)
{
    // The first input comes 1 to 21 frames after the round's start.
    uint32_t t = start + 1 + static_cast<uint32_t>(rng.Between(0, 20));
    uint32_t const end = start + kSoakQuiet;
    // Every kind breaks instead of ending past `end`, so no touch or button is still down at
    // kSoakHome.
    while (t < end) {
        int const kind = rng.Between(0, 99);
        Point p = RandomPoint(rng, l);
        if (kind < 40) { // a tap
            uint32_t const up = t + static_cast<uint32_t>(rng.Between(1, 4));
            if (up >= end)
                break;
            w.Touch(t, p.x, p.y);
            w.Release(up, p.x, p.y);
            t = up;
        } else if (kind < 60) { // a drag along a line, clear of the on-screen Home
            Point to = RandomPoint(rng, l);
            int const steps = rng.Between(3, 10);
            // Draws new targets until no step of the drag enters Home; the start point and the
            // step count stay fixed.
            while (CrossesHome(p, to, steps, l))
                to = RandomPoint(rng, l);
            uint32_t const pace = static_cast<uint32_t>(rng.Between(2, 4));
            // A drag takes pace * steps frames: pace 3 and 10 steps need 30 frames before `end`.
            if (t + pace * static_cast<uint32_t>(steps) >= end)
                break;
            w.Touch(t, p.x, p.y);
            for (int s = 1; s <= steps; ++s) {
                t += pace;
                p = DragStep(p, to, steps - s + 1);
                // The final step is not touched; the release at 437 is written at that step's
                // point and frame instead.
                if (s < steps)
                    w.Touch(t, p.x, p.y);
            }
            w.Release(t, p.x, p.y);
        } else if (kind < 75) { // a hold, the stylus still
            uint32_t const up = t + static_cast<uint32_t>(rng.Between(15, 90));
            if (up >= end)
                break;
            w.Touch(t, p.x, p.y);
            w.Release(up, p.x, p.y);
            t = up;
        } else { // buttons: mostly pressed, the pad's arrows sometimes held
            uint32_t const mask = RandomButtons(rng);
            // Only a mask that includes an arrow can be held, and then in one draw of three; a
            // held press lasts 20 to 60 frames, any other press 2 to 6.
            bool const held = (mask & (testkeys::kUp | testkeys::kDown | testkeys::kLeft | testkeys::kRight)) != 0 &&
                              rng.Between(0, 2) == 0;
            uint32_t const up = t + static_cast<uint32_t>(held ? rng.Between(20, 60) : rng.Between(2, 6));
            if (up >= end)
                break;
            w.Button(t, mask);
            w.Button(up, 0);
            t = up;
        }
        // A gap of 3 to 30 frames follows each input, the last one included.
        t += static_cast<uint32_t>(rng.Between(3, 30));
    }
}

// Searched for anywhere in a line, not only at its start.
char const kReading[] = "apphost heap: frame ";

bool StartsWith(std::string const& s, char const* prefix)
{
    // With a line shorter than the prefix, compare sees fewer characters and does not return 0, so
    // the result is false.
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// Takes the vector by value, so sorting leaves the caller's order alone; an even count averages
// the two middle values: {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t const m = v.size() / 2;
    return v.size() % 2 != 0 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace

bool SoakLayoutOf(std::string const& model, SoakLayout* out)
{
    // The handheld shows the middle 320 x 240 of the tablet's layouts.
    SoakLayout l;
    l.model = model;
    // The handheld's coordinates are the tablet's shifted by 80 in x and 16 in y, half of the 160
    // x 32 that the smaller screen drops: story x 240 becomes 160 and story y 110 becomes 94.
    if (model == "tablet") {
        l.width = 480, l.height = 272;
        l.storyX = 240, l.storyY = 110;
        l.zoneX = 112, l.zoneStepX = 64, l.zoneY = 118;
        l.noX = 300, l.noY = 200;
        // The Home button is 48 x 40; a margin keeps presses off its edge.
        l.homeRight = 56, l.homeBottom = 48;
    } else if (model == "handheld") {
        l.width = 320, l.height = 240;
        l.storyX = 160, l.storyY = 94;
        l.zoneX = 32, l.zoneStepX = 64, l.zoneY = 102;
        l.noX = 220, l.noY = 184;
    } else {
        // *out is left untouched for an unknown model.
        return false;
    }
    *out = l;
    return true;
}

bool IsSoakReturnRound(int round, int returnEvery)
{
    // The last two rounds of each group: with returnEvery 8 those are rounds 6, 7, 14, 15 and so
    // on; below 3, no round is a return round.
    return returnEvery >= 3 && round % returnEvery >= returnEvery - 2;
}

int ZoneSoakRoundsEndingInZone(int rounds, int returnEvery)
{
    if (returnEvery < 3 || rounds <= 0)
        return rounds;
    // Rounds up to a multiple of returnEvery: 10 rounds with 8 give (10 + 7) / 8 * 8 = 16.
    return (rounds + returnEvery - 1) / returnEvery * returnEvery;
}

uint32_t ZoneSoakFrames(ZoneSoakPlan const& plan)
{
    // The extra frame is the last round's end screenshot: 64 rounds need 1200 + 64 * 450 + 1 =
    // 30001 frames.
    return kSoakFirstRound + static_cast<uint32_t>(plan.rounds) * kSoakRound + 1;
}

std::string ZoneSoakScript(ZoneSoakPlan const& plan, SoakLayout const& l)
{
    ScriptWriter w;
    w.Comment("Zone " + std::to_string(plan.zone) + " soak on the " + l.model + ", seed " + std::to_string(plan.seed) +
              ", " + std::to_string(plan.rounds) + " rounds of " + std::to_string(kSoakRound) + " frames from frame " +
              std::to_string(kSoakFirstRound) + ": random input, Home, \"No\"; the last two of every " +
              std::to_string(plan.returnEvery) + " rounds Home, \"Yes\" and back.");
    // The story button once the menu's tour is over, the zone, the tapestry skipped (B).
    w.Touch(800, l.storyX, l.storyY);
    w.Release(802, l.storyX, l.storyY);
    // Zone 3 on the tablet: 112 + 64 * 2 = 240.
    int const zoneX = l.zoneX + l.zoneStepX * (plan.zone - 1);
    w.Touch(960, zoneX, l.zoneY);
    w.Release(962, zoneX, l.zoneY);
    w.Button(1030, testkeys::kB);
    w.Button(1032, 0);

    // The generator is seeded only here and drawn from in a fixed order, by RandomRound and then
    // by the "No" choice, so the same plan always writes the same script.
    SoakRandom rng(plan.seed);
    for (int r = 0; r < plan.rounds; ++r) {
        uint32_t const start = kSoakFirstRound + static_cast<uint32_t>(r) * kSoakRound;
        // A return round takes no random input and draws nothing from rng.
        if (IsSoakReturnRound(r, plan.returnEvery)) {
            w.Button(start + kSoakReturnHome, testkeys::kHome);
            w.Button(start + kSoakReturnHome + 2, 0);
            w.Button(start + kSoakReturnYes, testkeys::kA);
            w.Button(start + kSoakReturnYes + 2, 0);
            w.Touch(start + kSoakReturnStory, l.storyX, l.storyY);
            w.Release(start + kSoakReturnStory + 2, l.storyX, l.storyY);
            w.Touch(start + kSoakReturnZone, zoneX, l.zoneY);
            w.Release(start + kSoakReturnZone + 2, zoneX, l.zoneY);
            // B, not a tap: in the adventure a tap may start the very activity just left.
            w.Button(start + kSoakReturnSkip, testkeys::kB);
            w.Button(start + kSoakReturnSkip + 2, 0);
            w.Screenshot(start + kSoakPromptShot);
            w.Screenshot(start + kSoakRound);
            continue;
        }
        RandomRound(w, rng, l, start);
        w.Button(start + kSoakHome, testkeys::kHome);
        w.Button(start + kSoakHome + 2, 0);
        w.Screenshot(start + kSoakPromptShot);
        // Half the rounds answer "No" with a tap on the prompt, the others with B.
        if (rng.Between(0, 1) == 0) {
            w.Touch(start + kSoakNo, l.noX, l.noY);
            w.Release(start + kSoakNo + 2, l.noX, l.noY);
        } else {
            w.Button(start + kSoakNo, testkeys::kB);
            w.Button(start + kSoakNo + 2, 0);
        }
        w.Button(start + kSoakSecondB, testkeys::kB);
        w.Button(start + kSoakSecondB + 2, 0);
        w.Screenshot(start + kSoakRound);
    }
    return w.Text();
}

void PutZoneSoakSave(std::fstream& f, int zone)
{
    PutZoneCurrent(f, zone - 1, 0, true);
    PutQuestsComplete(f, 4 * (zone - 1));
    if (zone > 1) {
        PutField(f, game::GameSaveData::kJournalUnlocked, 1);
        PutField(f, game::GameSaveData::kBowUnlocked, 1);
    }
}

SoakReadings ReadZoneSoak(std::string const& log, int returnEvery)
{
    SoakReadings run;
    std::istringstream in(log);
    std::string line;
    // The state until the first recognised line; readings before kSoakFirstRound are skipped
    // anyway.
    std::string state = "entering";
    bool inAdventure = false;
    // Kept across lines, because the "area" form of the scene line gives no zone.
    unsigned zone = 0;
    size_t roundBegins = 0; // the current round's first floor
    int round = -1;
    while (std::getline(in, line)) {
        unsigned a = 0, b = 0;
        if (std::sscanf(line.c_str(), "AdventureScene: zone %u, area %u", &a, &b) == 2) {
            zone = a;
            state = "zone " + std::to_string(zone) + " area " + std::to_string(b);
            inAdventure = true;
        } else if (std::sscanf(line.c_str(), "AdventureScene: area %u", &b) == 1) {
            state = "zone " + std::to_string(zone) + " area " + std::to_string(b);
            inAdventure = true;
        } else if (line == "Load animation: M1_Background") {
            state = "main menu", inAdventure = false;
        } else if (line == "Load animation: M6_Background") {
            state = "zone picker", inAdventure = false;
        } else if (line == "Load animation: JournalHUD") {
            state = "journal", inAdventure = false;
        } else if (line == "Load animation: M5_Background") {
            state = "play-again prompt", inAdventure = false;
        } else if (StartsWith(line, "Load animation: A") && line.size() > 18 && line[17] >= '1' && line[17] <= '4' &&
                   line[18] == '_') {
            state = "activity", inAdventure = false;
        } else if (StartsWith(line, "TapestryScene ")) {
            state = "cut-scene", inAdventure = false;
        } else {
            // The title's own output may end without a newline, before the host's line.
            size_t const reading = line.find(kReading);
            unsigned frame = 0;
            unsigned long long heap = 0, resident = 0;
            // Lines without a full reading, and readings up to kSoakFirstRound while the zone is
            // being entered, are skipped.
            if (reading == std::string::npos ||
                std::sscanf(line.c_str() + reading, "apphost heap: frame %u in-use %llu resident-kb %llu", &frame,
                            &heap, &resident) != 3 ||
                frame <= kSoakFirstRound)
                continue;
            ++run.readings;
            if (inAdventure)
                ++run.inAdventure;
            run.lastFrame = frame;
            run.lastState = state;
            run.endedInAdventure = inAdventure;
            // Round and frame within it are counted from kSoakFirstRound + 1: frame 1201 is round
            // 0 at 1, frame 1650 round 0 at 450 (the round's end), frame 1651 round 1 at 1.
            int const r = static_cast<int>((frame - kSoakFirstRound - 1) / kSoakRound);
            uint32_t const at = (frame - kSoakFirstRound - 1) % kSoakRound + 1;
            bool const returning = IsSoakReturnRound(r, returnEvery);
            // From Home to "No" the prompt may be open over the scene.
            if (!returning && at >= kSoakHome && at <= kSoakNo)
                continue;
            // On a new round, the round just ended is pruned of states with fewer than
            // kSoakFloorReadings readings; roundBegins then marks where the new round's floors
            // start, so earlier rounds are never searched or pruned again.
            if (r != round) {
                // A state's passing visit leaves no floor.
                auto const kept = std::remove_if(run.floors.begin() + static_cast<long>(roundBegins), run.floors.end(),
                                                 [](SoakFloor const& f) { return f.readings < kSoakFloorReadings; });
                run.floors.erase(kept, run.floors.end());
                round = r;
                roundBegins = run.floors.size();
            }
            // Only the current round's floors are searched, so a state gets one floor per round.
            auto it = std::find_if(run.floors.begin() + static_cast<long>(roundBegins), run.floors.end(),
                                   [&](SoakFloor const& f) { return f.state == state; });
            if (it == run.floors.end()) {
                SoakFloor f;
                f.round = r;
                f.state = state;
                f.inAdventure = inAdventure;
                f.returning = returning;
                f.heap = heap;
                f.residentKb = resident;
                run.floors.push_back(f);
                it = run.floors.end() - 1;
            }
            ++it->readings;
            // The first reading sets heap and resident, so taking the minimum leaves each floor at
            // the lowest of its round.
            it->heap = std::min<uint64_t>(it->heap, heap);
            it->residentKb = std::min<uint64_t>(it->residentKb, resident);
        }
    }
    // The last round is never followed by a new one, so it is pruned here.
    auto const kept = std::remove_if(run.floors.begin() + static_cast<long>(roundBegins), run.floors.end(),
                                     [](SoakFloor const& f) { return f.readings < kSoakFloorReadings; });
    run.floors.erase(kept, run.floors.end());
    return run;
}

SoakVerdict JudgeZoneSoak(SoakReadings const& run, int expectedRounds, SoakBounds const& bounds)
{
    SoakVerdict v;
    auto judged = [&](SoakFloor const& f) {
        // Floors of the warm rounds are skipped, and of the return rounds only the fixed point's
        // floors count.
        return f.round >= bounds.warmRounds && (!f.returning || f.state == kSoakFixedState);
    };
    for (SoakFloor const& f : run.floors) {
        if (!judged(f))
            continue;
        auto it = std::find_if(v.states.begin(), v.states.end(),
                               [&](SoakStateResult const& r) { return r.state == f.state; });
        // States are added in the order of their first judged floor, and only the fixed point is
        // marked bounded.
        if (it == v.states.end()) {
            v.states.push_back(SoakStateResult());
            v.states.back().state = f.state;
            v.states.back().bounded = f.state == kSoakFixedState;
            it = v.states.end() - 1;
        }
        ++it->rounds;
    }

    std::ostringstream out;
    char row[200];
    std::snprintf(row, sizeof row, "%-20s %6s %14s %14s %10s %11s %11s %9s\n", "state", "rounds", "heap first",
                  "heap last", "growth", "rss first", "rss last", "growth");
    out << row;
    bool fixedCompared = false, over = false;
    for (SoakStateResult& r : v.states) {
        std::vector<double> heap, resident;
        for (SoakFloor const& f : run.floors) {
            if (judged(f) && f.state == r.state) {
                heap.push_back(static_cast<double>(f.heap));
                resident.push_back(static_cast<double>(f.residentKb));
            }
        }
        // A minRounds of 0 still needs one floor, since the quarters below index into the floors.
        if (r.rounds < std::max<size_t>(bounds.minRounds, 1)) {
            std::snprintf(row, sizeof row, "%-20s %6zu   (too few rounds to compare)\n", r.state.c_str(), r.rounds);
            out << row;
            continue;
        }
        // A quarter of the floors, at least one: 10 floors give q = 2, the medians of the first
        // two and of the last two.
        long const q = static_cast<long>(std::max<size_t>(r.rounds / 4, 1));
        r.compared = true;
        r.heapFirst = Median(std::vector<double>(heap.begin(), heap.begin() + q));
        r.heapLast = Median(std::vector<double>(heap.end() - q, heap.end()));
        r.residentFirst = Median(std::vector<double>(resident.begin(), resident.begin() + q));
        r.residentLast = Median(std::vector<double>(resident.end() - q, resident.end()));
        // Heap floors are bytes, so the bound in KB is multiplied by 1024; resident floors and
        // their bound are both kB.
        r.over = r.heapLast - r.heapFirst > static_cast<double>(bounds.heapKb) * 1024 ||
                 r.residentLast - r.residentFirst > static_cast<double>(bounds.residentKb);
        // Only the bounded state can fail the run; the others appear in the table alone.
        if (r.bounded) {
            fixedCompared = true;
            over = over || r.over;
        }
        std::snprintf(row, sizeof row, "%-20s %6zu %14.0f %14.0f %+9.1fK %8.0f kB %8.0f kB %+8.0fK%s\n",
                      r.state.c_str(), r.rounds, r.heapFirst, r.heapLast, (r.heapLast - r.heapFirst) / 1024,
                      r.residentFirst, r.residentLast, r.residentLast - r.residentFirst,
                      !r.bounded ? "  (listed)"
                      : r.over   ? "  over"
                                 : "  (bounded)");
        out << row;
    }
    out << "(each round's lowest reading in a state; medians of each state's first and last quarter of rounds, "
        << "from round " << bounds.warmRounds << " on; the " << kSoakFixedState
        << " of the return rounds is bounded: heap " << bounds.heapKb << " KB, resident " << bounds.residentKb
        << " kB)\n";
    out << "in the adventure: " << run.inAdventure << " of " << run.readings
        << " readings; the last: " << (run.lastState.empty() ? std::string("none") : run.lastState) << '\n';

    // The frame of the last round's end; the run counts as complete only when the last reading is
    // exactly that frame.
    uint32_t const lastFrame =
        kSoakFirstRound + static_cast<uint32_t>(expectedRounds > 0 ? expectedRounds : 0) * kSoakRound;
    bool const complete = run.lastFrame == lastFrame;
    if (!complete)
        out << "soak: the last reading is of frame " << run.lastFrame << ", not " << lastFrame
            << ": the run ended early\n";
    if (!fixedCompared)
        out << "soak: the " << kSoakFixedState << " was reached in fewer than " << bounds.minRounds
            << " return rounds: nothing to compare\n";
    if (!run.endedInAdventure)
        out << "soak: the run ended outside the adventure\n";
    if (over)
        out << "soak: the " << kSoakFixedState << "'s heap or resident set grew past its bound\n";
    // All four checks must hold; each failing one has already written its line to the report.
    v.passed = complete && fixedCompared && run.endedInAdventure && !over;
    v.report = out.str();
    return v;
}

} // namespace testsupport
