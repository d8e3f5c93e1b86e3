// What a character's gestures report to the quests through the scene: a multi-tap short
// of its count fails once, in the frame its one-second window would close, with the
// taps made; a release without a completed rub fails the rub.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimDataMap.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "tests/game/quests/QuestFixture.h"

namespace {

using questtest::QuestTest;

// A function-local static, so the list outlives each test; every case clears it before acting, and
// GestureReportQuest appends one line per callback it receives.
std::vector<std::string>& GestureReports()
{
    static std::vector<std::string> lines;
    return lines;
}

// Each overridden callback appends one line to GestureReports(): "multitap", "multitapfail " plus
// the tap count, or "rubfail".
class GestureReportQuest : public game::AdventureQuest {
public:
    GestureReportQuest(uint32_t id, game::AdventureQuestManager* manager) : game::AdventureQuest(4, id, manager) {}
    void OnMultiTap(game::AdventureCharacter&) override { GestureReports().push_back("multitap"); }
    void OnMultiTapFail(game::AdventureCharacter&, int taps) override
    {
        GestureReports().push_back("multitapfail " + std::to_string(taps));
    }
    void OnInteractableRubFail(game::AdventureCharacter&) override { GestureReports().push_back("rubfail"); }
};

class GestureReportTest : public QuestTest {
protected:
    void SetUp() override
    {
        QuestTest::SetUp();
        GestureReports().clear();
        // Set before EnterQuestZone, so the zone builds its quest 4 from GestureReportQuest and
        // the callbacks below land in the shared list.
        game::AdventureQuestManager::SetConstructor(4, &game::AdventureQuestManager::Construct<GestureReportQuest>);
        EnterQuestZone();
    }
    // The tap count and the rub value are handed in through HandleAction; the character stands at
    // x 200, and At() and the rub touches below are placed relative to that.
    std::unique_ptr<game::AdventureCharacter> Make(uint32_t taps, uint32_t rub)
    {
        std::unique_ptr<game::AdventureCharacter> c(
            new game::AdventureCharacter(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData("null")));
        c->HandleAction(game::AdventureCharacter::kKeyTaps, taps);
        c->HandleAction(game::AdventureCharacter::kKeyRub, rub);
        c->SetPosition(hv::Vector3(hv::Fixed(200), hv::Fixed(300), hv::Fixed()));
        return c;
    }
    static hv::Vector2 At() { return hv::Vector2(hv::Fixed(200), hv::Fixed(290)); }
};

TEST_F(GestureReportTest, AShortMultiTapFailsOnceWhenItsWindowWouldClose)
{
    struct Case {
        char const* what;
        std::vector<uint32_t> tapTimes;  // on a 100 ms update step, 2,000 ms in all
        std::vector<std::string> reports;
        uint32_t reportedAt;  // the update (ms) in which the first report came, or 0
    };
    // Traced: taps at 0 and 300 open a window at 0 that closes in the update at 1000 with 2 taps
    // made. A lone tap at 400 fails at 1400. With a third tap at 600 the multitap fires then, and
    // no failure follows. A tap at 1200 after a failed window opens a new window, which fails at
    // 2200 with 1 tap.
    Case const cases[] = {
        {"two of three", {0, 300}, {"multitapfail 2"}, 1000},
        {"one of three, late in its window", {400}, {"multitapfail 1"}, 1400},
        {"three in time: no failure", {0, 300, 600}, {"multitap"}, 600},
        {"a fourth in the window fires again, still no failure", {0, 300, 600, 800}, {"multitap", "multitap"}, 600},
        {"two, then a new window of one", {0, 300, 1200}, {"multitapfail 2", "multitapfail 1"}, 1000},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        GestureReports().clear();
        std::unique_ptr<game::AdventureCharacter> c = Make(3, 0);
        size_t next = 0;
        uint32_t firstAt = 0;
        // Twenty-three updates, t from 0 to 2200, so a window opened at 1200 still closes inside
        // the loop.
        for (uint32_t t = 0; t < 2300; t += 100) {
            // A tap is made before that frame's Update, so the report it causes carries the same
            // t.
            if (next < k.tapTimes.size() && k.tapTimes[next] == t) {
                c->OnTouch(At());
                c->OnRelease(At());
                ++next;
            }
            c->Update(100);
            // Only the first report is timed; later ones change only the list compared below.
            if (firstAt == 0 && !GestureReports().empty())
                firstAt = t;
        }
        EXPECT_EQ(GestureReports(), k.reports);
        EXPECT_EQ(firstAt, k.reportedAt);
    }
}

TEST_F(GestureReportTest, AReleaseWithoutACompletedRubFailsTheRub)
{
    // The settings object is global: the case's rub mode is in force only while Make builds the
    // character, then the value is put back to true for later cases and tests.
    hv::Settings& settings = *hv::Settings::s_pSettings;
    struct Case {
        char const* what;
        uint32_t rub;
        bool bothModesOff;
        int crossings;  // hold steps across the character's middle
        int fails;
    };
    // Touches start at x 150 and each hold alternates between 250 and 150, crossing the
    // character's middle at 200 once per hold. Four crossings complete a rub and three do not.
    // With the setting off at construction, even 12 crossings never complete a rub.
    Case const cases[] = {
        {"a plain tap on a rubbable character", 1, false, 0, 1},
        {"three crossings of four", 1, false, 3, 1},
        {"a completed rub", 1, false, 4, 0},
        {"not rubbable", 0, false, 0, 0},
        {"no rub mode at all never completes", 1, true, 12, 1},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        GestureReports().clear();
        settings.SetBoolValue("Use Axis To Determine Rub", !k.bothModesOff);
        std::unique_ptr<game::AdventureCharacter> c = Make(0, k.rub);
        settings.SetBoolValue("Use Axis To Determine Rub", true);
        c->OnTouch(hv::Vector2(hv::Fixed(150), hv::Fixed(290)));
        for (int i = 0; i < k.crossings; ++i)
            c->OnHeld(hv::Vector2(hv::Fixed(i % 2 == 0 ? 250 : 150), hv::Fixed(290)));
        c->OnRelease(At());
        // Only "rubfail" lines are counted, so other reports made during the touch do not change
        // the result.
        EXPECT_EQ(static_cast<int>(std::count(GestureReports().begin(), GestureReports().end(), "rubfail")), k.fails);
    }
}

} // namespace
