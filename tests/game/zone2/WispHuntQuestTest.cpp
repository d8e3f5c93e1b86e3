// The wisp hunt: its opening, the witch's and the bear's scenes, the rubs that collect
// the twenty wisps, the counter's press and the hints.
#include <string>
#include <vector>

#include "src/common/activity/adventure/quests/WispHuntQuest.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "tests/game/zone2/Zone2Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestSet;
using H = game::WispHuntQuest;

namespace zone2test {
namespace {

// Uses the same ordered match as the level test: the expected names must appear in actual in that
// order, with other names allowed between them.
bool HuntInOrder(std::vector<std::string> const& actual, std::vector<std::string> const& expected)
{
    size_t at = 0;
    for (std::string const& name : actual)
        if (at < expected.size() && name == expected[at])
            ++at;
    return at == expected.size();
}
// Counts exact matches, so a line played twice shows up as 2.
int HuntCount(std::vector<std::string> const& actual, std::string const& name)
{
    int n = 0;
    for (std::string const& a : actual)
        n += a == name ? 1 : 0;
    return n;
}

// The hunt on and every wisp but the last collected.
unsigned long long const kAllButLast = HuntDone() & ~H::kWisp19Collected.Mask();

class WispHuntQuestTest : public Zone2Test {};

// Indices -1 to 20 all read as uncollected at the start. Setting -1, 20 or 27 leaves the word
// unchanged, so only 0 to 19 map to bits.
TEST_F(WispHuntQuestTest, CollectedWispsAreCountedOnlyInsideTheTwenty)
{
    EnterZone2(0, {true, false, (H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn).Mask()});
    game::WispHuntQuest& hunt = *Hunt();
    for (int k = -1; k <= 20; ++k)
        EXPECT_FALSE(hunt.GetWispCollected(k)) << k;
    hunt.SetWispCollected(-1);
    hunt.SetWispCollected(20);
    hunt.SetWispCollected(27);
    EXPECT_EQ(hunt.GetBitset(), (H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn).Mask());
    // Nineteen bits give a count of 19 without HasAllWisps, and the twentieth bit turns
    // HasAllWisps true.
    for (int k = 0; k < 19; ++k)
        hunt.SetWispCollected(k);
    EXPECT_EQ(hunt.GetNumWispsCollected(), 19);
    EXPECT_FALSE(hunt.HasAllWisps());
    hunt.SetWispCollected(19);
    EXPECT_EQ(hunt.GetNumWispsCollected(), 20);
    EXPECT_TRUE(hunt.HasAllWisps());
    // Saved at once: the word the save holds.
    EXPECT_EQ(Word(5), HuntDone());
}

TEST_F(WispHuntQuestTest, TheOpeningPlaysItsLinesAndShowsThePathWisps)
{
    // Quest 5 is neither running nor complete, so entering area 0 starts the opening.
    EnterZone2(0, {false, false, 0});
    ASSERT_NE(Hunt(), nullptr);
    // The larger budget of 2000 lets the whole opening play out.
    std::vector<std::string> const clips = RunScript(2000);
    EXPECT_TRUE(HuntInOrder(clips, {"SFX_BearAlarmed", "KVHR0010", "SFX_ReluctantBear", "KVHR0011", "SFX_BearAgrees",
                                    "KVNAVS0067b"}));
    EXPECT_EQ(Agent<game::Wisp>("PathWisp0")->GetState(), game::Wisp::kIdle);
    // When the opening ends, the path wisp is shown, the hunt's own sequencer is empty, and no
    // input lock is left.
    EXPECT_TRUE(Hunt()->GetWispSequencer().IsEmpty());
    EXPECT_EQ(Base()->GetInputLockStackSize(), 0);
}

TEST_F(WispHuntQuestTest, AnAreaChangeEmptiesThePrivateScript)
{
    // The entry's own area set-up has already dropped the opening's step.
    EnterZone2(0, {false, false, 0});
    EXPECT_TRUE(Hunt()->GetWispSequencer().IsEmpty());
    // SeqWispsAppear queues on the hunt's sequencer, and the area change then clears it.
    Hunt()->SeqWispsAppear();
    EXPECT_FALSE(Hunt()->GetWispSequencer().IsEmpty());
    Hunt()->OnTransitionToArena(1);
    EXPECT_TRUE(Hunt()->GetWispSequencer().IsEmpty());
}

TEST_F(WispHuntQuestTest, TheWitchCallsTheWispsAndTheBearStartsTheHunt)
{
    EnterZone2(1, {true, false, H::kEnteredArea1.Mask()});
    RunScript();
    game::AdventureCharacter& witch = Char("Witch");
    // Reaching the witch sets the called bit in the saved word before her script plays.
    Hunt()->OnReachedCharacter(witch, 0);
    EXPECT_EQ(Word(5) & H::kWispsCalled.Mask(), H::kWispsCalled.Mask()); // at once
    std::vector<std::string> clips = RunScript(2000);
    EXPECT_TRUE(HuntInOrder(clips, {"KVHR0013", "SFX_WispsAppear", "KVWI0001", "KVWI0002", "KVHR0014", "KVWI0003"}));
    EXPECT_EQ(QuestWisp(0)->GetState(), game::Wisp::kIdle);
    // A second visit plays nothing more.
    Hunt()->OnReachedCharacter(witch, 0);
    // With the bit already set, a second reach queues nothing.
    EXPECT_FALSE(Base()->IsAnySequencerBusy());
    Leave();

    EnterZone2(0, {true, false, (H::kEnteredArea1 | H::kWispsCalled).Mask()});
    RunScript();
    game::AdventureCharacter& bear = Char("MumBear");
    // Reaching the bear only queues the script, and HuntOn is written when the script gets to that
    // step.
    Hunt()->OnReachedCharacter(bear, 0);
    EXPECT_EQ(Word(5) & H::kHuntOn.Mask(), 0u); // only when the script reaches it
    clips = RunScript(2000);
    EXPECT_TRUE(HuntInOrder(clips, {"KVHR0015b", "SFX_BearRoar", "KVHR0016", "SFX_SmugBear", "KVNA0246"}));
    EXPECT_EQ(Word(5) & H::kHuntOn.Mask(), H::kHuntOn.Mask());
}

TEST_F(WispHuntQuestTest, ARubCollectsOnlyAnUncollectedQuestWispDuringTheHunt)
{
    // Each row enters area 4 with its bits, gives quest wisp 4 the row's index and rubs it. A
    // collect shows up as a change in quest 5's saved word.
    struct Row {
        char const* name;
        unsigned long long bits;
        int index;  // what the wisp says its index is
        bool collects;
    };
    Row const rows[] = {
        {"during the hunt", (H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn).Mask(), 4, true},
        {"before the hunt", (H::kEnteredArea1 | H::kWispsCalled).Mask(), 4, false},
        {"already collected", (H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn | H::kWisp4Collected).Mask(), 4, false},
        {"no index", (H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn).Mask(), -1, false},
        {"index past the twenty", (H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn).Mask(), 20, false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone2(4, {true, false, row.bits});
        RunScript();
        game::Wisp* wisp = QuestWisp(4);
        ASSERT_NE(wisp, nullptr);
        // As a uint32_t, -1 becomes 4294967295, so the no-index row and the index-20 row both test
        // indices outside 0 to 19.
        wisp->SetIndex(static_cast<uint32_t>(row.index));
        unsigned long long const before = Word(5);
        Hunt()->OnInteractableRubbed(*wisp);
        EXPECT_EQ(Word(5) != before, row.collects);
        if (row.collects) {
            // The only change is the bit for the index the wisp reports, 4 here. The wisp also
            // starts vanishing and the counter opens at 1.
            EXPECT_EQ(Word(5), before | H::kWisp4Collected.Mask());
            EXPECT_EQ(wisp->GetState(), game::Wisp::kVanishing);
            ASSERT_TRUE(Scene()->IsWispCounterOpen());
            EXPECT_EQ(Scene()->GetWispCounter()->GetCount(), 1);
        }
        Leave();
    }
}

TEST_F(WispHuntQuestTest, TheTwentiethWispEndsTheHuntAndStartsTheRing)
{
    // The row enters area 5 with nineteen wisps collected, so the counter already shows 19.
    EnterZone2(5, {true, false, kAllButLast});
    RunScript();
    EXPECT_EQ(Scene()->GetWispCounter()->GetCount(), 19);
    game::Wisp* last = QuestWisp(19);
    ASSERT_NE(last, nullptr);
    device::ClearAudioRecords();
    Hunt()->OnInteractableRubbed(*last);
    // Within the one call: quest 5 ended and complete, the counter gone.
    EXPECT_EQ(Word(5), HuntDone());
    EXPECT_FALSE(Save().IsSet(game::GameSaveData::kQuestInProgress, 5));
    EXPECT_TRUE(Save().IsSet(game::GameSaveData::kQuestComplete, 5));
    EXPECT_FALSE(Scene()->IsWispCounterOpen());
    // Waits up to 900 frames for the script before checking the lines it started.
    for (int i = 0; i < 900 && Base()->IsAnySequencerBusy(); ++i)
        Frame();
    EXPECT_TRUE(HuntInOrder(Started(), {"KVHR0018", "KVNA0248c"}));
}

TEST_F(WispHuntQuestTest, TheCounterPressSaysHowManyAreMissing)
{
    EnterZone2(0, {true, false, (H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn).Mask()});
    RunScript();
    game::CounterHUD& counter = *Scene()->GetWispCounter();
    hv::Rectangle const b = counter.GetBounds();
    hv::Screen& screen = *hv::ScreenManager::Get();
    // Replaces all touch states with one touch that is down at the given point, and that counts as
    // pressed now only when pressed is set.
    auto press = [&](bool pressed, hv::Vector2 at) {
        screen.m_TouchStates.clear();
        hv::Screen::MultiTouchState t;
        t.m_bPressed = pressed ? 1 : 0;
        t.m_bDown = 1;
        t.m_vCurrent = at;
        screen.m_TouchStates.push_back(t);
    };
    // Not taken: no touch, a touch not pressed now, a press outside.
    screen.m_TouchStates.clear();
    EXPECT_FALSE(Hunt()->HandleWispInput(counter));
    press(false, b.GetCenter());
    EXPECT_FALSE(Hunt()->HandleWispInput(counter));
    // One unit to the right of the bounds lies outside the counter.
    press(true, hv::Vector2(b.right + hv::Fixed(1), b.top));
    EXPECT_FALSE(Hunt()->HandleWispInput(counter));
    EXPECT_FALSE(Base()->IsAnySequencerBusy());
    struct Row {
        int shown;
        char const* number;
        char const* tail;
    };
    // Each row sets the count shown. Every answer starts with the same line, followed by a line
    // for that count and a closing line.
    Row const rows[] = {{0, "KVNA0798", "KVNA0248"}, {19, "KVNA0779", "KVNA0248b"}, {20, "KVNA0778", "KVNA0248"}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.shown);
        counter.SetCount(row.shown);
        // The bottom-right corner is accepted, so the bounds check includes the edges.
        press(true, hv::Vector2(b.right, b.bottom));  // the edge counts
        EXPECT_TRUE(Hunt()->HandleWispInput(counter));
        screen.m_TouchStates.clear();
        // A second press while the answer plays is not taken.
        press(true, b.GetCenter());
        // The first answer is still queued, so this press is refused.
        EXPECT_FALSE(Hunt()->HandleWispInput(counter));
        screen.m_TouchStates.clear();
        // Draining the answer here lets the next row's press be taken.
        EXPECT_TRUE(HuntInOrder(RunScript(), {"KVNA0247", row.number, row.tail}));
    }
}

TEST_F(WispHuntQuestTest, TheHintFollowsTheBitsAndRubFailuresRepeatItNowAndThen)
{
    struct Row {
        unsigned long long bits;
        char const* line;
    };
    Row const rows[] = {{H::kEnteredArea1.Mask(), "KVNA0914"},
                        {(H::kEnteredArea1 | H::kWispsCalled).Mask(), "KVNA0915"},
                        {(H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn).Mask(), "KVNA0246"}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.line);
        EnterZone2(0, {true, false, row.bits});
        RunScript();
        Hunt()->OnPressedHintButton();
        std::vector<std::string> const clips = RunScript();
        EXPECT_TRUE(HuntInOrder(clips, {row.line}));
        // Each phase counts its own failures: the hint with the 1st, 6th and 11th.
        game::Wisp& wisp = *Agent<game::Wisp>("PathWisp0");
        std::vector<int> hinted;
        // n counts failures from 1 within the phase, and a failure counts as hinted when the
        // script it starts plays the phase's hint line.
        for (int n = 1; n <= 11; ++n) {
            Hunt()->OnInteractableRubFail(wisp);
            if (HuntCount(RunScript(), row.line) > 0)
                hinted.push_back(n);
        }
        EXPECT_EQ(hinted, (std::vector<int>{1, 6, 11}));
        Leave();
    }
}

TEST_F(WispHuntQuestTest, TouchingTheBearWitchAndTree)
{
    struct Row {
        char const* name;
        char const* agent;
        int area;
        unsigned long long bits;
        bool held;
        std::vector<std::string> clips;
    };
    Row const rows[] = {
        {"the bear before the witch", "MumBear", 0, H::kEnteredArea1.Mask(), false, {"KVHR0300"}},
        {"the bear during the hunt",
         "MumBear",
         0,
         (H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn).Mask(),
         false,
         {"KVHR0300"}},
        {"the bear held", "MumBear", 0, H::kEnteredArea1.Mask(), true, {}},
        {"the witch after her scene: the hint", "Witch", 1, (H::kEnteredArea1 | H::kWispsCalled).Mask(), false, {"KVNA0915"}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone2(row.area, {true, false, row.bits});
        RunScript();
        game::AdventureCharacter& c = Char(row.agent);
        Hunt()->OnTouch(c, c.GetPosition().xy(), row.held);
        std::vector<std::string> const clips = RunScript();
        EXPECT_TRUE(HuntInOrder(clips, row.clips));
        // The bear's line must play exactly as often as the row lists it: once when it is
        // expected, never when the bear is held.
        EXPECT_EQ(HuntCount(clips, "KVHR0300"), HuntCount(row.clips, "KVHR0300"));
        Leave();
    }
}

// Without HuntOn a few frames do not open the counter. With HuntOn and wisp 2 collected, the
// counter opens at 1.
TEST_F(WispHuntQuestTest, TheScenesInputOpensTheCounterDuringTheHuntAndOffersItThePress)
{
    EnterZone2(0, {true, false, (H::kEnteredArea1 | H::kWispsCalled).Mask()});
    Frames(3);
    EXPECT_FALSE(Scene()->IsWispCounterOpen());
    Leave();
    EnterZone2(0, {true, false, (H::kEnteredArea1 | H::kWispsCalled | H::kHuntOn | H::kWisp2Collected).Mask()});
    RunScript();
    ASSERT_TRUE(Scene()->IsWispCounterOpen());
    EXPECT_EQ(Scene()->GetWispCounter()->GetCount(), 1);
    hv::Vector2 const c = Scene()->GetWispCounter()->GetBounds().GetCenter();
    device::ClearAudioRecords();
    // Left of the centre: the tablet's Hint button lies under the counter's right half.
    Tap(hv::Vector3(c.x - hv::Fixed(10), c.y + hv::Fixed(8), hv::Fixed()));
    // Clips started by the tap itself are joined with those the script then plays.
    std::vector<std::string> clips = Started();
    for (std::string const& s : RunScript())
        clips.push_back(s);
    std::string all;
    for (std::string const& s : clips)
        all += s + " ";
    // On failure the message lists every clip and the centre that was used.
    EXPECT_TRUE(HuntInOrder(clips, {"KVNA0247", "KVNA0797", "KVNA0248"})) << all << c.x.ToInt() << "," << c.y.ToInt();
}

TEST_F(WispHuntQuestTest, TheTwoPhasesCountTheirRubFailuresApart)
{
    // Before HuntOn, a failure plays the early hint and is added to the early tally.
    EnterZone2(0, {true, false, (H::kEnteredArea1 | H::kWispsCalled).Mask()});
    RunScript();
    game::Wisp& wisp = *Agent<game::Wisp>("PathWisp0");
    Hunt()->OnInteractableRubFail(wisp);
    EXPECT_TRUE(HuntInOrder(RunScript(), {"KVNA0915"}));
    Hunt()->OnInteractableRubFail(wisp);
    EXPECT_EQ(Hunt()->GetEarlyRubFailures(), 2);
    // With HuntOn set, the next failure starts the hunt tally at 1 and plays the hunt hint.
    QuestSet(H::kHuntOn);
    Hunt()->OnInteractableRubFail(wisp);
    EXPECT_TRUE(HuntInOrder(RunScript(), {"KVNA0246"}));
    EXPECT_EQ(Hunt()->GetHuntRubFailures(), 1);
    // Not a wisp: no count.
    Hunt()->OnInteractableRubFail(Char("MumBear"));
    EXPECT_EQ(Hunt()->GetHuntRubFailures(), 1);
}

} // namespace
} // namespace zone2test
