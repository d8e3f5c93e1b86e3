#pragma once
// A long run inside one zone of the adventure: random taps, drags, holds and buttons in
// rounds, each round ending with Home answered "No", the heap and the resident set read
// all along. scripts/soak (through soakzone) and the zone soak's host test share it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// Where a model's screens put what the soak taps, in screen pixels.
struct SoakLayout {
    std::string model;
    int width = 0, height = 0;
    int storyX = 0, storyY = 0;              // the main menu's story button
    int zoneX = 0, zoneStepX = 0, zoneY = 0; // the zone picker's zone 1, the step to the next
    int noX = 0, noY = 0;                    // the exit prompt's "No"
    int homeRight = 0, homeBottom = 0;       // the on-screen Home in the top-left corner; 0: none
};

// False for a model the soak does not know.
bool SoakLayoutOf(std::string const& model, SoakLayout* out);

constexpr int kSoakReturnEvery = 8; // see below

struct ZoneSoakPlan {
    int zone = 1; // 1 to 5
    uint64_t seed = 1;
    int rounds = 64;
    int returnEvery = kSoakReturnEvery;
};

// A round's frames, counted from its start: random input until kSoakQuiet, Home at
// kSoakHome, a screenshot of the prompt at kSoakPromptShot, "No" (a tap or B) at
// kSoakNo, B again at kSoakSecondB (it answers a prompt that opened late, and leaves the
// journal), a screenshot back in the scene at the round's end, which is the next round's
// frame 0. The screenshots are for a person looking at a run.
constexpr uint32_t kSoakFirstRound = 1200; // the zone entered and its first scene begun
constexpr uint32_t kSoakRound = 450;
constexpr uint32_t kSoakQuiet = 300;
constexpr uint32_t kSoakHome = 300;
constexpr uint32_t kSoakPromptShot = 330;
constexpr uint32_t kSoakNo = 345;
constexpr uint32_t kSoakSecondB = 375;
// An activity a quest launched takes no "No" for an answer: it ends when won or left with
// "Yes". So the last two of every returnEvery rounds are return rounds: Home answered "Yes"
// (A) at once, which leaves the adventure for the main menu, or an activity or the journal
// for the adventure; then the story button and the zone picker's zone bring the heroine
// back, and B skips the tapestry (in the adventure already, that is two taps and B). Two,
// as the first may only have brought her back from an activity. Between the story button
// and the zone the zone picker stands for 200 frames: reached the same way each time, once
// the adventure is gone, it is the soak's fixed point.
constexpr uint32_t kSoakReturnHome = 10, kSoakReturnYes = 55, kSoakReturnStory = 160, kSoakReturnZone = 380,
                   kSoakReturnSkip = 440;
char const kSoakFixedState[] = "zone picker";

// True for the rounds that bring the heroine back (returnEvery is 3 or more).
bool IsSoakReturnRound(int round, int returnEvery);

// A run must end with a pair of return rounds, or an activity a quest launched in its last
// rounds is never left: rounds rounded up to a multiple of returnEvery (as they are with no
// return rounds, returnEvery below 3).
int ZoneSoakRoundsEndingInZone(int rounds, int returnEvery = kSoakReturnEvery);

// apphost --heap-every: fifteen readings a round, the screenshots' frames among them.
constexpr uint32_t kSoakHeapEvery = 30;

// The frames a run needs (apphost --frames): the last round's end sample included.
uint32_t ZoneSoakFrames(ZoneSoakPlan const& plan);

// The whole input script: the main menu's story button, the zone picker's zone, B past the
// tapestry, then the rounds. The same plan gives the same script.
std::string ZoneSoakScript(ZoneSoakPlan const& plan, SoakLayout const& layout);

// Patches a fresh save so that the story button leads to the plan's zone: the story begun,
// zones 1 to zone open, zone current with its tapestry seen and the heroine at its first
// area's spawn point, the quests of the zones before it complete, the journal and the bow
// as those zones give them.
void PutZoneSoakSave(std::fstream& f, int zone);

// The heap is read every kSoakHeapEvery frames. A round's readings are grouped by the
// state the log shows at each (the zone's area, the journal, an activity, the menus), and
// each group's lowest is the floor the state came back to in that round, whatever passing
// allocations (a line being spoken, a walk under way) it also held. The readings taken
// while the exit prompt may be open (Home to "No") are left out.
struct SoakFloor {
    int round = 0;
    std::string state;
    bool inAdventure = false;
    bool returning = false; // a return round's
    size_t readings = 0;
    uint64_t heap = 0;       // the lowest heap in use, bytes
    uint64_t residentKb = 0; // the lowest resident set, kB
};

// A state must hold this many readings of a round (150 frames) for a floor: a passing one
// (a scene being left) has no floor to speak of.
constexpr size_t kSoakFloorReadings = 5;

struct SoakReadings {
    std::vector<SoakFloor> floors; // by round, then by the state's first reading in it
    size_t readings = 0, inAdventure = 0;
    uint32_t lastFrame = 0;
    std::string lastState;
    bool endedInAdventure = false;
};

// The floors of a run's log (apphost output) made from a plan with this returnEvery.
SoakReadings ReadZoneSoak(std::string const& log, int returnEvery = kSoakReturnEvery);

struct SoakBounds {
    int warmRounds = 2;   // rounds left out at the start
    uint64_t heapKb = 64; // growth allowed between the first and the last quarter
    uint64_t residentKb = 4096;
    size_t minRounds = 4; // the fixed point's floors needed for a verdict
};

struct SoakStateResult {
    std::string state;
    size_t rounds = 0;
    bool bounded = false;                       // the fixed point; the others are listed
    bool compared = false;                      // it had rounds enough
    double heapFirst = 0, heapLast = 0;         // medians of the quarters' floors, bytes
    double residentFirst = 0, residentLast = 0; // kB
    bool over = false;
};

struct SoakVerdict {
    std::vector<SoakStateResult> states; // in the order first seen
    bool passed = false;
    std::string report; // the table and what failed, for a person
};

// Each state's floors from the warm rounds on, in order (of the return rounds, only the
// fixed point's): the median of the first quarter against the median of the last. The
// fixed point is bounded: what the adventure left behind shows there. The states of the
// zone are listed, not bounded: their floors follow where the heroine stands and what is
// open around her (a prediction, the satchel, a scene playing), by far more than the
// bounds. Passes when the fixed point had minRounds floors and stayed within the bounds,
// the run reached the last frame of expectedRounds rounds and its last reading is inside
// the adventure.
SoakVerdict JudgeZoneSoak(SoakReadings const& run, int expectedRounds, SoakBounds const& bounds);

} // namespace testsupport
