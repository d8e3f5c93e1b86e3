// The garden quest: the witch by stage and reminder, her twelve tasks, the drops on the
// witch, the sunlight and the stone circle, the magic stone's ending, the ride, the
// hints, the quest's three animations and the opening's two unlocks.
#include <string>
#include <vector>

#include "engine/animation/AnimationEngine.h"
#include "engine/core/Settings.h"
#include "engine/physics/CollisionInfo.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "tests/game/garden/GardenFixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;

namespace gardentest {
namespace {

using GardenClips = std::vector<std::string>;
using Q7 = game::TheMagicGardenQuest;

// The stages as cumulative bits.
constexpr uint64_t kAtWeeds = 0;
// kAtSeeds is the weeds stage plus the three weeds and the won diagram. Every later constant ORs
// the one before it with the bits its own step adds. So each stage contains all earlier ones, and
// kDone holds them all.
constexpr uint64_t kAtSeeds = (Q7::kThreeWeeds | Q7::kWeedDiagramWon).Mask();
constexpr uint64_t kAtSowing = kAtSeeds | Q7::kSeedsGiven.Mask();
// This stage is reached only when all three spots are both sown and tapped in and
// kAllSeedsTappedIn is set. Dropping any of these bits gives a state that lies between kAtSowing
// and kAtSnow.
constexpr uint64_t kAtSnow = kAtSowing | (Q7::kSeedSown0 | Q7::kSeedSown1 | Q7::kSeedSown2 | Q7::kSeedTappedIn0 |
                             Q7::kSeedTappedIn1 | Q7::kSeedTappedIn2 | Q7::kAllSeedsTappedIn).Mask();
constexpr uint64_t kAtMelting = kAtSnow | Q7::kSnowGiven.Mask();
constexpr uint64_t kAtCircleTask = kAtMelting | Q7::kSnowMelted.Mask();
constexpr uint64_t kAtMagicWater = kAtCircleTask | Q7::kStoneCircleTask.Mask();
constexpr uint64_t kAtWateringTask = kAtMagicWater | Q7::kMagicWater.Mask();
constexpr uint64_t kAtWatering = kAtWateringTask | Q7::kWateringTask.Mask();
// The watering stage ends only with a blossom on each of the three spots plus the kAllBlossoming
// bit.
constexpr uint64_t kAtStone = kAtWatering | (Q7::kBlossom0 | Q7::kBlossom1 | Q7::kBlossom2 | Q7::kAllBlossoming).Mask();
constexpr uint64_t kAtRide = kAtStone | Q7::kMagicStone.Mask();
constexpr uint64_t kDone = kAtRide | Q7::kRideWon.Mask();

class MagicGardenTest : public GardenTest {
protected:
    // Reaches the witch and plays out her answer; the clips heard.
    GardenClips ReachWitch()
    {
        // 0xFFFFFFFFu is passed as the second argument, as every reach in these tests does. The
        // result is the clip list that Voices reads from what RunScript ran, so it is empty when
        // the witch answers with nothing.
        Garden()->OnReachedCharacter(*Agent("Witch"), 0xFFFFFFFFu);
        return Voices(RunScript());
    }
};

// One row of the tap table: the bits to enter with, whether the witch is reached once before the
// tap, and what the tap must bring.
struct WitchTouchRow {
    uint64_t stage;
    bool reminded;   // the witch was reached once at this stage first
    char expect;     // 'W' walk to her, 'C' the clips below, '-' nothing
    // These clips are compared only when expect is 'C'. For 'W' and '-' the test requires that
    // nothing is heard.
    GardenClips clips;
};

TEST_F(MagicGardenTest, ATapOnTheWitchWalksOrHintsByStageAndReminder)
{
    // Each reminded row follows a plain row of the same stage. For example, at kAtMelting a plain
    // tap walks to her, but after one reach the same tap plays the two hint clips instead. At
    // kAtRide she answers with a clip even without a reminder. At kDone she neither walks nor
    // speaks.
    WitchTouchRow const rows[] = {
        {kAtWeeds, false, 'W', {}},
        {kAtWeeds, true, 'C', {"KVNA0923"}},
        {kAtSeeds, false, 'W', {}},
        {kAtSowing, true, 'W', {}},
        {kAtSnow, false, 'W', {}},
        {kAtMelting, false, 'W', {}},
        {kAtMelting, true, 'C', {"KVNA0925", "KVNA0926"}},
        {kAtCircleTask, false, 'W', {}},
        {kAtMagicWater, false, 'W', {}},
        {kAtMagicWater, true, 'C', {"KVNA0927"}},
        {kAtWateringTask, false, 'W', {}},
        {kAtWatering, false, 'W', {}},
        {kAtWatering, true, 'C', {"KVNA0928"}},
        {kAtStone, false, 'W', {}},
        {kAtRide, false, 'C', {"KVNA0929"}},
        {kDone, false, '-', {}},
    };
    // Each row enters the scene afresh and leaves at the end. This keeps the reminder, the walk
    // target and any script from carrying over into the next row.
    for (WitchTouchRow const& row : rows) {
        SCOPED_TRACE(std::to_string(row.stage) + (row.reminded ? " reminded" : ""));
        EnterWith(7, row.stage);
        RunScript();
        game::AdventureCharacter* witch = Agent("Witch");
        if (row.reminded) {
            // The extra reach must set the reminder flag. The ASSERT ends the test there, since
            // the row's expectations mean nothing without the flag.
            ReachWitch();
            ASSERT_TRUE(Garden()->IsWitchReminderGiven());
        }
        // The walk target is cleared first, so after the tap the witch can be the target only
        // because of the tap.
        Scene()->SetWalkTarget(nullptr, 0);
        // The base case is marked handled only around the two touches and is reset before the
        // checks, so the marking cannot reach later rows.
        Manager().SetHandledBaseCase(true);
        // Held touches never act; a running script does not stop a tap.
        Garden()->OnTouch(*witch, At(witch), true);
        EXPECT_TRUE(Idle());
        // A one-frame wait is queued before the released tap, so the tap arrives while a script is
        // running. The row still expects its walk or hint.
        Script().AppendItem(new hvfw::WaitSeqItem(1));
        Garden()->OnTouch(*witch, At(witch), false);
        Manager().SetHandledBaseCase(false);
        // Only 'W' rows may make the witch the walk target. 'C' and '-' rows require that she is
        // not the target.
        EXPECT_EQ(Scene()->GetWalkTarget() == witch, row.expect == 'W');
        GardenClips const heard = Voices(RunScript());
        if (row.expect == 'C')
            EXPECT_EQ(heard, row.clips);
        else
            EXPECT_TRUE(heard.empty());
        Leave();
    }
}

// One row of the reach table: the scene's stage, an optional earlier reach, the clips expected,
// the bits the reach must add, and the item it must hand over, if any.
struct ReachRow {
    char const* name;
    uint64_t stage;
    bool reminded;
    GardenClips clips;
    uint64_t bitsAdded;
    char const* itemAdded;
};

TEST_F(MagicGardenTest, ReachingTheWitchHandsOutTheNextTask)
{
    // In the ", reminded" rows the witch is reached twice. The first reach gives the reminder, and
    // the second, which is the one checked here, must say nothing. Rows whose bitsAdded is 0 must
    // leave the quest bits unchanged.
    ReachRow const rows[] = {
        {"first talk", kAtWeeds, false, {"KVWI0012", "KVHR0043", "KVWI0013"}, 0, nullptr},
        {"weeds reminder", kAtWeeds, true, {"KVWI0016", "KVHR0043", "KVWI0017"}, 0, nullptr},
        {"seeds", kAtSeeds, false, {"KVWI0014", "KVHR0047", "KVWI0015"}, Q7::kSeedsGiven.Mask(), "Seed"},
        {"sowing reminder", kAtSowing, false, {"KVWI0016", "KVHR0043", "KVWI0017"}, 0, nullptr},
        {"snow", kAtSnow, false, {"KVWI0018", "KVHR0051", "KVWI0019", "KVNA0925"}, Q7::kSnowGiven.Mask(), "CupOfSnow"},
        {"melting reminder", kAtMelting, false, {"KVWI0020", "KVHR0043", "KVWI0021"}, 0, nullptr},
        {"melting, reminded", kAtMelting, true, {}, 0, nullptr},
        {"stone circle", kAtCircleTask, false, {"KVWI0022", "KVHR0056", "KVWI0023"}, Q7::kStoneCircleTask.Mask(), nullptr},
        {"circle reminder", kAtMagicWater, false, {"KVWI0024", "KVHR0043", "KVWI0025"}, 0, nullptr},
        {"circle, reminded", kAtMagicWater, true, {}, 0, nullptr},
        {"watering", kAtWateringTask, false, {"KVWI0026", "KVHR0060", "KVWI0027"}, Q7::kWateringTask.Mask(), nullptr},
        {"watering reminder", kAtWatering, false, {"KVWI0028", "KVHR0043", "KVWI0029", "KVNA0928"}, 0, nullptr},
        {"watering, reminded", kAtWatering, true, {}, 0, nullptr},
        {"magic stone", kAtStone, false,
         {"KVHR0064", "KVWI0030", "KVHR0065", "KVWI0031", "KVHR0066", "KVWI0032", "KVWI0033", "KVHR0067",
          "KVNA0971d", "KVNA0248e"},
         Q7::kMagicStone.Mask(), "MagicStone"},
        {"after the stone", kAtRide, false, {}, 0, nullptr},
    };
    for (ReachRow const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterWith(7, row.stage);
        RunScript();
        if (row.reminded)
            ReachWitch();
        // The item is counted before the reach, so the later check needs only a rise, not an exact
        // total. Rows without an item skip the count.
        int const before = row.itemAdded != nullptr ? CountItems(row.itemAdded) : 0;
        GardenClips heard = ReachWitch();
        // The satchel's own answer to a new item is not the witch's.
        heard.erase(std::remove_if(heard.begin(), heard.end(),
                                   [](std::string const& s) { return s.rfind("SFX_", 0) == 0; }),
                    heard.end());
        EXPECT_EQ(heard, row.clips);
        // After the reach, the bits must be exactly the stage plus the row's bits. For example,
        // the "seeds" row expects kAtSeeds | kSeedsGiven, which equals kAtSowing.
        EXPECT_EQ(Bits(7), row.stage | row.bitsAdded);
        if (row.itemAdded != nullptr) {
            EXPECT_GT(CountItems(row.itemAdded), before);
        }
        // Handing out the seeds or the watering task must leave the first plant spot
        // highlightable.
        if (row.bitsAdded == Q7::kSeedsGiven.Mask() || row.bitsAdded == Q7::kWateringTask.Mask()) {
            EXPECT_FALSE(Agent("PlantSpot0")->IsHighlightingDisabled());
        }
        if (row.bitsAdded == Q7::kSeedsGiven.Mask()) {
            // The seeds step must leave exactly three seeds, not merely more than before.
            EXPECT_EQ(CountItems("Seed"), 3);
        }
        Leave();
    }
}

TEST_F(MagicGardenTest, ReachingTheWitchWhileAScriptRunsDoesNothing)
{
    EnterWith(7, kAtSnow);
    RunScript();
    // The long wait keeps the script busy for the rest of the test, so the reach below arrives
    // while it runs.
    Script().AppendItem(new hvfw::WaitSeqItem(100000));
    Garden()->OnReachedCharacter(*Agent("Witch"), 0xFFFFFFFFu);
    // At kAtSnow an idle reach adds kSnowGiven and a cup of snow, as the "snow" row shows. Here
    // neither may happen.
    EXPECT_EQ(Bits(7), kAtSnow);
    EXPECT_EQ(CountItems("CupOfSnow"), 0);
}

TEST_F(MagicGardenTest, AnItemDroppedOnTheWitchCountsAsATapAndGoesBack)
{
    EnterWith(7, kAtSnow);
    RunScript();
    // The ring is added through Quest(4), as every inventory change in these tests is. The script
    // this starts is run before the drop.
    Quest(4)->ManuallyAddItemToInventory("Ring", "InventoryItems", -1);
    RunScript();
    game::AdventureCharacter* witch = Agent("Witch");
    Scene()->SetWalkTarget(nullptr, 0);
    // The item sound flag is cleared so that the check below sees only this drop.
    Quest(4)->ResetFlagForItemCASFX();
    Garden()->DroppedItemOnCharacter(*Item("Ring"), *witch);
    // No item sound means the witch did not take the ring. It stays in the inventory, and the drop
    // acts like a tap by making her the walk target.
    EXPECT_FALSE(Quest(4)->PlayedItemCASFX());
    EXPECT_EQ(Scene()->GetWalkTarget(), witch);
    EXPECT_NE(Item("Ring"), nullptr);
}

TEST_F(MagicGardenTest, TheSnowMeltsOnlyInTheSunlight)
{
    struct Row {
        uint64_t stage;
        char const* item;
        char const* on;
        bool melts;
    };
    // Only the first row melts the snow. Each other row changes one thing: the target (MumBear),
    // the item (CupOfWater), or the stage (kAtSnow, before the snow is given).
    Row const rows[] = {
        {kAtMelting, "CupOfSnow", "Sunlight", true},
        {kAtMelting, "CupOfSnow", "MumBear", false},
        {kAtMelting, "CupOfWater", "Sunlight", false},
        {kAtSnow, "CupOfSnow", "Sunlight", false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.item) + " on " + row.on);
        EnterWith(7, row.stage);
        RunScript();
        // The item is added only when the stage did not already put it in the inventory, so no row
        // ends up holding two.
        if (Item(row.item) == nullptr)
            Quest(4)->ManuallyAddItemToInventory(row.item, "InventoryItems", -1);
        RunScript();
        Quest(4)->ResetFlagForItemCASFX();
        {
            // The Delivery lives only for the drop inside this block and is destroyed at the
            // brace, before any check below.
            game::Inventory::Delivery delivery(Satchel());
            Garden()->DroppedItemOnCharacter(*Item(row.item), *Agent(row.on));
        }
        // The item sound plays exactly when the snow melts, which tells a taken drop from a
        // refused one.
        EXPECT_EQ(Quest(4)->PlayedItemCASFX(), row.melts);
        if (row.melts) {
            // The cup of snow is gone at once, but the cup of water arrives only after the script
            // runs. By then its animation is hidden again.
            EXPECT_EQ(Item("CupOfSnow"), nullptr);
            EXPECT_TRUE(QuestHas(Q7::kSnowMelted));
            EXPECT_TRUE(Agent("Sunlight")->IsHighlightingDisabled());
            GardenClips const heard = Voices(RunScript());
            EXPECT_TRUE(Has(heard, "SFX_SnowMelt"));
            EXPECT_TRUE(Has(heard, "KVHR0054"));
            EXPECT_EQ(CountItems("CupOfWater"), 1);
            EXPECT_FALSE(Garden()->GetCupOfWaterAnim()->m_bVisible);
        } else {
            // A refused drop leaves the quest bits exactly as they were entered.
            EXPECT_EQ(Bits(7), row.stage);
        }
        Leave();
    }
}

TEST_F(MagicGardenTest, TheWaterTurnsMagicStrictlyInsideTheStoneCircle)
{
    // The box stands at (300, 400), 100 wide and 60 high.
    struct Row {
        uint64_t stage;
        int x, y;
        bool magic;
    };
    // The box spans 50 each side of x 300 and 30 each side of y 400. So (349, 429) is just inside
    // and turns the water magic, while (350, 400), (300, 370) and (250, 400) lie on an edge and do
    // not. The last two rows check stages before and after the circle step.
    Row const rows[] = {
        {kAtMagicWater, 300, 400, true},  {kAtMagicWater, 349, 429, true}, {kAtMagicWater, 350, 400, false},
        {kAtMagicWater, 300, 370, false}, {kAtMagicWater, 250, 400, false}, {kAtMagicWater, 420, 400, false},
        {kAtCircleTask, 300, 400, false}, {kAtStone, 300, 400, false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::to_string(row.stage) + " at " + std::to_string(row.x) + "," + std::to_string(row.y));
        EnterWith(7, row.stage);
        RunScript();
        if (Item("CupOfWater") == nullptr)
            Quest(4)->ManuallyAddItemToInventory("CupOfWater", "InventoryItems", -1);
        RunScript();
        {
            game::Inventory::Delivery delivery(Satchel());
            Garden()->DroppedItemOnFloor(*Item("CupOfWater"), hv::Vector2(hv::Fixed(row.x), hv::Fixed(row.y)));
        }
        // Magic water must be set either when this drop made it or when the stage already held it.
        // That is why the kAtStone row passes with the bit set while its cup stays unchanged.
        EXPECT_EQ(QuestHas(Q7::kMagicWater), row.magic || (row.stage & Q7::kMagicWater.Mask()) != 0);
        if (row.magic) {
            EXPECT_EQ(Item("CupOfWater"), nullptr);
            // The stone animation must be hidden both right after the drop and again after the
            // script has run.
            EXPECT_TRUE(Garden()->GetMagicStoneAnim()->m_bVisible == false);
            GardenClips const heard = Voices(RunScript());
            EXPECT_TRUE(Has(heard, "SFX_MagicalElectrical"));
            EXPECT_TRUE(Has(heard, "KVHR0058"));
            EXPECT_EQ(CountItems("CupOfMagicWater"), 1);
            EXPECT_FALSE(Garden()->GetMagicStoneAnim()->m_bVisible);
            EXPECT_FALSE(Garden()->GetCupOfMagicWaterAnim()->m_bVisible);
        } else {
            EXPECT_NE(Item("CupOfWater"), nullptr);
        }
        Leave();
    }
}

TEST_F(MagicGardenTest, TheStoneCircleIsGreetedOncePerSave)
{
    EnterWith(7, kAtWeeds);
    RunScript();
    auto* box = Quest(4)->GetAgentFromScene<game::SensorBox>(std::string("sensorboxStoneCircle"));
    ASSERT_NE(box, nullptr);
    // The same empty collision info is passed for both walks into the box.
    hv::CollisionInfo const info{};
    // The first collision sets kStoneCircleEntered and queues the greeting, even at kAtWeeds. The
    // second finds the bit already set and leaves the script idle.
    Garden()->OnWalkerCollision(*box, info);
    EXPECT_TRUE(QuestHas(Q7::kStoneCircleEntered));
    EXPECT_TRUE(Has(Voices(RunScript()), "KVHR0042"));
    Garden()->OnWalkerCollision(*box, info);
    EXPECT_TRUE(Idle());
}

TEST_F(MagicGardenTest, TheMagicStonePutBackByAStartEntersSilently)
{
    // Entering with kMagicStone already set must put the stone back in the inventory. It must do
    // so without the two closing clips that the reach row plays.
    EnterWith(7, kAtRide);
    // The stone is counted before RunScript, so it must be restored during entry, not by a script.
    EXPECT_EQ(CountItems("MagicStone"), 1);
    GardenClips const heard = Voices(RunScript());
    EXPECT_FALSE(Has(heard, "KVWI0033"));
    EXPECT_FALSE(Has(heard, "KVNA0248e"));
}

TEST_F(MagicGardenTest, TheBearLaunchesTheRideAndItsWinIsKept)
{
    EnterWith(7, kAtRide);
    RunScript();
    game::AdventureCharacter* bear = Agent("MumBear");
    Scene()->SetWalkTarget(nullptr, 0);
    Manager().SetHandledBaseCase(true);
    Garden()->OnTouch(*bear, At(bear), false);
    Manager().SetHandledBaseCase(false);
    EXPECT_EQ(Scene()->GetWalkTarget(), bear);
    // Reaching the bear must mark the ride as launched in the save and start the script that leads
    // toward a scene transition.
    Garden()->OnReachedCharacter(*bear, 0xFFFFFFFFu);
    EXPECT_TRUE(Save().IsSet(game::GameSaveData::kClosingRideLaunched));
    device::ClearAudioRecords();
    // Runs at most 3000 frames and stops once the script empties or a transition starts, so a
    // stuck script cannot hang the test.
    for (int i = 0; i < 3000 && !Script().IsEmpty() && !Scene()->IsTransitionUnderway(); ++i)
        Frame();
    GardenClips const heard = Voices(Started());
    EXPECT_EQ(heard, (GardenClips{"KVHR0070", "SFX_MumLaughs", "KVHR0071"}));
    // The launch record must hold the hash of "MumBear" in its low 32 bits and the riding
    // mini-game.
    EXPECT_EQ(static_cast<uint32_t>(Save().Get(game::GameSaveData::kLaunchHash)), hv::HashString("MumBear"));
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchGame), game::eMiniGameRiding);
    Leave();

    // Each pass enters with a filled launch record. A result of 1 must set kRideWon and 0 must
    // leave it clear, and either way the launch game is reset to 0.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        EnterWith(7, kAtRide, [&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kLaunchHash, static_cast<int64_t>(hv::HashString("MumBear")));
            s.Set(game::GameSaveData::kLaunchGame, game::eMiniGameRiding);
            s.Set(game::GameSaveData::kLaunchObject, 36);
            s.Set(game::GameSaveData::kLaunchResult, won ? 1 : 0);
        });
        EXPECT_EQ(QuestHas(Q7::kRideWon), won);
        EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchGame), 0);
        Leave();
    }
}

TEST_F(MagicGardenTest, WithMinigamesCompletedForTheDeveloperEvenAnEmptyRecordWinsTheRide)
{
    // The setting is turned on inside the save callback, so it is in force while the zone is
    // entered, and turned off right after so later tests run without it. No launch record is
    // written, yet the ride must count as won.
    EnterQuestZone([](game::GameSaveData& s) {
        s.Set(game::GameSaveData::kQuestConditions, 7, static_cast<int64_t>(kAtRide));
        s.SetQuest(7, game::QuestData(true, false));
        hv::Settings::s_pSettings->SetBoolValue("Automatically Complete Minigames", true);
    });
    hv::Settings::s_pSettings->SetBoolValue("Automatically Complete Minigames", false);
    EXPECT_TRUE(QuestHas(Q7::kRideWon));
}

TEST_F(MagicGardenTest, HintRows)
{
    struct Row {
        uint64_t bits;
        GardenClips lines;
    };
    // Each stage at which the witch has a task or item to give shares KVNA0916. During sowing, a
    // spot that is sown but not tapped in changes the hint to KVNA0252, and tapping it in brings
    // the sowing hint back. kDone repeats the ride stage's hint.
    Row const rows[] = {
        {kAtWeeds, {"KVNA0923"}},
        {kAtSeeds, {"KVNA0916"}},
        {kAtSowing, {"KVNA0924"}},
        {kAtSowing | Q7::kSeedSown1.Mask(), {"KVNA0252"}},
        {kAtSowing | (Q7::kSeedSown1 | Q7::kSeedTappedIn1).Mask(), {"KVNA0924"}},
        {kAtSnow, {"KVNA0916"}},
        {kAtMelting, {"KVNA0925", "KVNA0926"}},
        {kAtCircleTask, {"KVNA0916"}},
        {kAtMagicWater, {"KVNA0927"}},
        {kAtWateringTask, {"KVNA0916"}},
        {kAtWatering, {"KVNA0928"}},
        {kAtStone, {"KVNA0916"}},
        {kAtRide, {"KVNA0929"}},
        {kDone, {"KVNA0929"}},
    };
    // The scene is entered only once. Each row then sets its bits directly instead of entering
    // again.
    EnterWith(7, kAtWeeds);
    RunScript();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        // Clearing the conditions first keeps one row's bits from adding to the next, so each hint
        // sees only the bits just set.
        Garden()->resetConditions();
        Garden()->setCondition(row.bits, true);
        Garden()->OnPressedHintButton();
        EXPECT_EQ(Voices(RunScript()), row.lines);
    }
}

TEST_F(MagicGardenTest, TheQuestsAnimationsLiveInTheWorldEngineAndLeaveItOnASecondStart)
{
    EnterWith(7, kAtWeeds);
    RunScript();
    hv::AnimationEngine* engine = Scene()->GetWorldAnimationEngine();
    hv::TileAnimation* const first[] = {Garden()->GetMagicStoneAnim(), Garden()->GetCupOfWaterAnim(),
                                        Garden()->GetCupOfMagicWaterAnim()};
    // This count is compared after a second OnStart. The three old animations must leave the
    // engine while their replacements join it, so the size stays the same.
    size_t const count = engine->GetAnimations().size();
    for (hv::TileAnimation* anim : first) {
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(engine->HasAnimation(anim));
        EXPECT_FALSE(anim->m_bVisible);
    }
    // The stone and the cup of magic water already carry their sequences while they are still
    // hidden.
    EXPECT_EQ(first[0]->GetCurrentSequenceHash(), hv::HashString("Stone_Magic"));
    EXPECT_EQ(first[2]->GetCurrentSequenceHash(), hv::HashString("Cup_MagicWater"));
    // After this second start, the getters may return new animations, and each of them must be in
    // the engine.
    Garden()->OnStart(false);
    RunScript();
    EXPECT_EQ(engine->GetAnimations().size(), count) << "the first three left the engine";
    for (hv::TileAnimation* anim :
         {Garden()->GetMagicStoneAnim(), Garden()->GetCupOfWaterAnim(), Garden()->GetCupOfMagicWaterAnim()})
        EXPECT_TRUE(engine->HasAnimation(anim));
}

TEST_F(MagicGardenTest, TheSceneMayGoWhileTheMagicWaterPlays)
{
    EnterWith(7, kAtMagicWater);
    RunScript();
    {
        game::Inventory::Delivery delivery(Satchel());
        // A drop at the box's centre turns the water magic and starts its script.
        Garden()->DroppedItemOnFloor(*Item("CupOfWater"), hv::Vector2(hv::Fixed(300), hv::Fixed(400)));
    }
    // Five frames do not finish that script. The assertion makes sure the Leave below happens with
    // the script still running.
    Frames(5);
    ASSERT_FALSE(Idle());
    Leave();  // the scene and its quests go with the script half run
}

TEST_F(MagicGardenTest, AFreshStartWithoutTheRingQuestLeavesTheCountAtZero)
{
    // The zone is entered without changing the save, so quest 7 is inactive until StartQuest
    // below.
    EnterQuestZone();
    ASSERT_FALSE(Manager().IsQuestActive(7));
    Manager().StartQuest(7, true);
    GardenClips const heard = Voices(RunScript());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "KVHR0038");
    // After the opening script, the lock stack must be empty and input free, so the opening leaves
    // no lock behind.
    EXPECT_EQ(Quest(4)->GetInputLockStackSize(), 0);
    EXPECT_FALSE(Scene()->IsQuestInputLocked());
    // The next script's lock locks input again.
    Garden()->PushInputLock(true);
    // The lock takes effect one frame after the push, and input is freed one frame after the pop.
    Frame();
    EXPECT_TRUE(Scene()->IsQuestInputLocked());
    Garden()->PopInputLock();
    Frame();
    EXPECT_FALSE(Scene()->IsQuestInputLocked());
}

} // namespace
} // namespace gardentest
