// Zone 1's scenery the base quest answers: the facts, the "Arrow" prediction, the onion
// diagram, the first door and the bed after the bear's quest, and the hint between the
// first two story quests.
#include <algorithm>
#include <string>
#include <vector>

#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/PredictionActivitySeqItem.h"
#include "tests/game/zone1base/Zone1Fixture.h"

namespace zone1base {
namespace {

// A sequencer step whose Update returns true on every frame. Tests append it to stand for a
// running script and then remove it with Empty.
struct SceneryBusyStep : hvfw::SequencerItem {
    bool Update(uint32_t) override { return true; }
};

class Zone1SceneryTest : public Zone1Test {
protected:
    // Builds an area-0 save. Quest 1 is complete unless `mumsPrideDone` is false, quest 2 is in
    // progress if `q2Running` is true, and quest 0 holds only eMumsPrideFinished if `q0Finished`
    // is true. For example, Bedroom(false, false, false) leaves everything empty, so the first
    // story quest starts on entry.
    static Zone1Save Bedroom(bool mumsPrideDone, bool q2Running, bool q0Finished)
    {
        Zone1Save s;
        s.complete = {1};
        if (!mumsPrideDone)
            s.complete = {};
        if (q2Running)
            s.inProgress = {2};
        s.bits[0] = q0Finished ? game::Level1Quest::eMumsPrideFinished.Mask() : 0;
        return s;
    }
};

// The Arrow queues its prediction only when no script runs, while the onion's diagram launches in
// both cases. Each row enters a fresh scene.
TEST_F(Zone1SceneryTest, ThePredictionAndTheDiagramsAreAppended)
{
    struct Row {
        char const* name;
        bool busy;
        size_t predictions;
        size_t launches;
    } const rows[] = {
        {"Arrow", false, 1, 0},
        {"Arrow", true, 0, 0},
        // The onion's diagram has no idle test.
        {"OnionPTT", false, 0, 1},
        {"OnionPTT", true, 0, 1},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.busy ? " busy" : " idle"));
        EnterZone1(Bedroom(true, false, true));
        if (row.busy)
            Base()->GetSequencer().AppendItem(new SceneryBusyStep());
        Manager().OnTouch(*Agent(row.name), hv::Vector2());
        EXPECT_EQ(StepsOf<game::PredictionActivitySeqItem>(), row.predictions);
        EXPECT_EQ(StepsOf<game::TransitionToMiniGameSeqItem>(), row.launches);
        // A hold appends nothing more.
        Manager().OnHeld(*Agent(row.name), hv::Vector2());
        // The totals are unchanged after the hold, so OnHeld queued neither a prediction nor a
        // launch.
        EXPECT_EQ(StepsOf<game::PredictionActivitySeqItem>() + StepsOf<game::TransitionToMiniGameSeqItem>(),
                  row.predictions + row.launches);
        // Removes the busy step and every step queued in this row before leaving.
        Base()->GetSequencer().Empty();
        Leave();
    }
}

// Touching a fact object queues script steps, and running them starts at least one non-music clip.
TEST_F(Zone1SceneryTest, AFactObjectRecordsItsFind)
{
    EnterZone1(Bedroom(true, false, true));
    Manager().OnTouch(*Agent("Windowsill"), hv::Vector2());
    EXPECT_GT(ScriptSteps(), 0u);
    RunScript();
    EXPECT_FALSE(Clips().empty());
}

// The door sets itself as the walk target only when quest 1 is complete, quest 0 has
// eMumsPrideFinished, and quest 2 is not running.
TEST_F(Zone1SceneryTest, TheFirstDoorAnswersOnlyAfterTheBearsQuest)
{
    struct Row {
        char const* name;
        Zone1Save save;
        bool walks;
    } const rows[] = {
        {"quest 1 finished, nothing running", Bedroom(true, false, true), true},
        {"quest 1 not finished", Bedroom(false, false, false), false},
        {"quest 2 running", Bedroom(true, true, true), false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone1(row.save);
        game::AdventureCharacter* door = Base()->GetAgentFromScene<game::AdventureCharacter>("FirstDoor");
        ASSERT_NE(door, nullptr);
        // Quest 0 alone: no story quest's default touch in the way.
        Base()->OnTouch(*door, hv::Vector2(), false);
        // The walk target is compared by pointer with the door agent itself.
        EXPECT_EQ(Scene()->GetWalkTarget() == door, row.walks);
        Leave();
    }
}

// Line "KVNA0894" must play exactly once, through either the bed or the hint button, only between
// quests 1 and 2 and only while no script runs.
TEST_F(Zone1SceneryTest, TheBedAndTheHintBetweenTheFirstTwoQuests)
{
    struct Row {
        char const* name;
        Zone1Save save;
        bool busy;
        bool line;
    } const rows[] = {
        {"between quests 1 and 2", Bedroom(true, false, true), false, true},
        {"a script runs", Bedroom(true, false, true), true, false},
        {"quest 1 still running", Bedroom(false, false, false), false, false},
        {"quest 2 running", Bedroom(true, true, true), false, false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // Each save is run twice: once touching the bed and once pressing the hint button.
        for (bool bed : {false, true}) {
            SCOPED_TRACE(bed ? "bed" : "hint");
            EnterZone1(row.save);
            // The entry's own script runs out first and its clips are cleared, so only the touch's
            // clips are counted.
            RunScript();
            device::ClearAudioRecords();
            if (row.busy)
                Base()->GetSequencer().AppendItem(new SceneryBusyStep());
            if (bed)
                Base()->OnTouch(*Agent("Bed"), hv::Vector2(), false);
            else
                Base()->OnPressedHintButton();
            // Empty removes the busy step together with anything queued behind it before the
            // script runs.
            if (row.busy)
                Base()->GetSequencer().Empty();
            RunScript();
            std::vector<std::string> const clips = Clips();
            EXPECT_EQ(std::count(clips.begin(), clips.end(), "KVNA0894"), row.line ? 1 : 0);
            Leave();
        }
    }
    // After quest 2, the hint is the story quests' again.
    Zone1Save after = Bedroom(true, false, true);
    // With both story quests complete, the hint button queues nothing on quest 0's sequencer.
    after.complete = {1, 2};
    EnterZone1(after);
    Base()->OnPressedHintButton();
    EXPECT_EQ(ScriptSteps(), 0u);
}

} // namespace
} // namespace zone1base
