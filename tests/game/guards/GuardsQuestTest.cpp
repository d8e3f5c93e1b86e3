// The guards quest: the missing-ingredient list, the start, the triplets' walk and
// dialogue, the crown-off fade and the back gate's line.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Settings.h"
#include "engine/physics/CollisionInfo.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "tests/game/guards/GuardsFixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;

namespace guardstest {
namespace {

using game::GetRidOfTheGuardsQuest;
using G = GetRidOfTheGuardsQuest;

// Each missing ingredient has its own line, in a fixed order: meat KVNA0907, carrot KVNA0908,
// garlic KVNA0909. The list always opens with KVNA0906 and closes with KVNA0910, and KVNA0668 goes
// before the last name once two or more are missing. With only the carrot held, for example, meat
// and garlic are missing: 0906, 0907, 0668, 0909, 0910.
TEST_F(GuardsTest, RemainingIngredientsNameWhatIsMissingWithAnAndBeforeTheLast)
{
    struct Row {
        unsigned long long held;
        Clips clips;
    } const rows[] = {
        {(G::eMeatTaken | G::eGarlicTaken | G::eCarrotTaken).Mask(), {"KVNA0906", "KVNA0910"}},
        {(G::eGarlicTaken | G::eCarrotTaken).Mask(), {"KVNA0906", "KVNA0907", "KVNA0910"}},
        {(G::eMeatTaken | G::eGarlicTaken).Mask(), {"KVNA0906", "KVNA0908", "KVNA0910"}},
        {(G::eMeatTaken | G::eCarrotTaken).Mask(), {"KVNA0906", "KVNA0909", "KVNA0910"}},
        {G::eCarrotTaken.Mask(), {"KVNA0906", "KVNA0907", "KVNA0668", "KVNA0909", "KVNA0910"}},
        {G::eGarlicTaken.Mask(), {"KVNA0906", "KVNA0907", "KVNA0668", "KVNA0908", "KVNA0910"}},
        {G::eMeatTaken.Mask(), {"KVNA0906", "KVNA0908", "KVNA0668", "KVNA0909", "KVNA0910"}},
        {0, {"KVNA0906", "KVNA0907", "KVNA0908", "KVNA0668", "KVNA0909", "KVNA0910"}},
    };
    EnterZoneOne();
    G* q = Guards();
    ASSERT_NE(q, nullptr);
    for (Row const& row : rows) {
        SCOPED_TRACE(row.held);
        ClearScript();
        SetBits(*q, row.held);
        q->SequenceRemainingIngredients();
        EXPECT_EQ(ScriptClips(), row.clips);
        // HasAllIngredients holds only when all three taken bits are set.
        EXPECT_EQ(q->HasAllIngredients(), row.held == ((G::eMeatTaken | G::eGarlicTaken | G::eCarrotTaken).Mask()));
    }
    // With most lines silenced the first still plays.
    hv::Settings::s_pSettings->SetBoolValue("Disable Most VOs", true);
    ClearScript();
    SetBits(*q, 0);
    q->SequenceRemainingIngredients();
    EXPECT_EQ(ScriptClips(), Clips({"KVNA0906"}));
    // Restores the shared setting so later tests hear every line.
    hv::Settings::s_pSettings->SetBoolValue("Disable Most VOs", false);
    ClearScript();
}

// Runs OnStart on quest 3 with each row's saved bits. The opening runs only when eGuardsQuestBegun
// is unset. The satchel gets back each ingredient taken but not yet in the cauldron, and the stew
// once it is cooked and not yet on the table. With meat and carrot taken and the meat in the
// cauldron, for example, only the carrot comes back.
TEST_F(GuardsTest, TheStartRunsTheOpeningOnceAndPutsBackWhatIsHeld)
{
    struct Row {
        unsigned long long bits;
        Clips opening;
        std::vector<char const*> held;
    } const rows[] = {
        {0, {"KVHRVS0066", "KVNAVS0081", "KVNAVS0082", "KVNAVS0083", "KVNAVS0084"}, {}},
        {(G::eGuardsQuestBegun | G::eMeatTaken | G::eGarlicTaken | G::eCarrotTaken).Mask(), {}, {"Meat", "Garlic", "Carrot"}},
        {(G::eGuardsQuestBegun | G::eMeatTaken | G::eMeatInCauldron | G::eCarrotTaken).Mask(), {}, {"Carrot"}},
        {(G::eGuardsQuestBegun | G::eGarlicTaken | G::eGarlicInCauldron).Mask(), {}, {}},
        {(G::eGuardsQuestBegun | G::eAllIngredientsTaken | G::eAllInCauldron | G::eCauldronFull | G::eStewCooked).Mask(),
         {},
         {"Stew"}},
        {(G::eGuardsQuestBegun | G::eAllIngredientsTaken | G::eCauldronFull | G::eStewCooked | G::eStewOnTable).Mask(), {}, {}},
    };
    EnterZoneOne();
    G* q = Guards();
    ASSERT_NE(q, nullptr);
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        ClearScript();
        Scene()->GetInventory().Clear();
        // All ten barrel bytes are set to 1 first, so a zero in byte 9 afterwards shows that the
        // opening cleared them.
        for (uint32_t i = 0; i < 10; ++i)
            Save().Set(game::GameSaveData::kGuardsBarrelBroken, i, 1);
        Save().Set(game::GameSaveData::kQuestConditions, 3, static_cast<int64_t>(row.bits));
        q->OnStart(false);
        Clips const clips = ScriptClips();
        // Only as many leading clips as the expected opening has are compared; clips queued after
        // the opening are not checked here.
        Clips const opening(clips.begin(), clips.begin() + std::min(clips.size(), row.opening.size()));
        EXPECT_EQ(opening, row.opening);
        // The opening's first line appears exactly once when the opening runs, and not at all when
        // it does not.
        EXPECT_EQ(std::count(clips.begin(), clips.end(), "KVHRVS0066"), row.opening.empty() ? 0 : 1);
        EXPECT_TRUE(QuestHas(G::eGuardsQuestBegun));
        // The opening clears the barrels; a later start keeps them.
        EXPECT_EQ(Save().Get(game::GameSaveData::kGuardsBarrelBroken, 9), row.opening.empty() ? 1 : 0);
        size_t count = 0;
        // Counting all four items catches anything put back that the row does not expect.
        for (char const* item : {"Meat", "Garlic", "Carrot", "Stew"})
            count += Holds(item) ? 1 : 0;
        EXPECT_EQ(count, row.held.size());
        for (char const* item : row.held)
            EXPECT_TRUE(Holds(item)) << item;
    }
    // Without "GuardTall" the opening's wait ends at once.
    ClearScript();
    // The fixture's level places no agent named "GuardTall".
    EXPECT_TRUE(q->DoAllSortsOfGuardHacksVersion2());
}

// Twenty-five steps of 40 ms make one second of walking. x grows by exactly 655 raw units per ms
// and y falls by 328, so the step size adds no rounding. Moving to the store room stops the walk,
// and a later move leaves the triplets where they were.
TEST_F(GuardsTest, TheTripletsDriftRightAndUpOnlyUntilTheNextArea)
{
    EnterZoneOne();
    G* q = Guards();
    ASSERT_NE(q, nullptr);
    game::AdventureInteractable* triplets = Agent<game::AdventureInteractable>("Triplets");
    ASSERT_NE(triplets, nullptr);
    hv::Vector3 const start = static_cast<hv::Entity const*>(triplets)->GetPosition();
    q->SetTripletsWalking(true);
    for (int ms = 0; ms < 1000; ms += 40)
        q->MoveTriplets(40);
    hv::Vector3 const end = static_cast<hv::Entity const*>(triplets)->GetPosition();
    // 1000 ms at 655 raw per ms gives 655000 raw, which ToInt below truncates to 9.
    EXPECT_EQ(end.x.GetRaw() - start.x.GetRaw(), 655 * 1000);
    EXPECT_EQ(end.y.GetRaw() - start.y.GetRaw(), -328 * 1000);
    EXPECT_EQ((end.x - start.x).ToInt(), 9);  // 9.99 pixels
    EXPECT_EQ((start.y - end.y).ToInt(), 5);
    // Index 8 counts from 0, so this is the store room.
    q->OnTransitionToArena(8);
    EXPECT_FALSE(q->IsTripletsWalking());
    q->MoveTriplets(1000);
    EXPECT_EQ(static_cast<hv::Entity const*>(triplets)->GetPosition().x, end.x);
    ClearScript();
}

// Reaches the triplets with a step set per row. The first talk at step 1 says KVHRVS0074 with the
// agreeable sound, marks them asked and moves to 2; after that, steps 2 and 3 alternate with 0075
// and 0076. Step 7 says nothing. With the recipe read, step 1 adds 0080, stays at 1 and sets
// eTripletsHelping instead of eTripletsAsked.
TEST_F(GuardsTest, TheTripletsTalkInTurnsBeforeTheRecipe)
{
    struct Row {
        unsigned long long bits;
        uint32_t stepIn;
        Clips clips;
        uint32_t stepOut;
        bool asked;
    } const rows[] = {
        {0, 1, {"KVHRVS0074", "SFX_TripletsAgreeable"}, 2, true},
        {G::eTripletsAsked.Mask(), 1, {"KVHRVS0075"}, 3, true},
        {0, 2, {"KVHRVS0075"}, 3, false},
        {0, 3, {"KVHRVS0076"}, 2, false},
        {0, 7, {}, 7, false},
        {G::eRecipeRead.Mask(), 1, {"KVHRVS0074", "SFX_TripletsAgreeable", "KVHRVS0080"}, 1, false},
        {G::eTripletsPathDone.Mask(), 1, {"KVHRVS0075"}, 3, false},
    };
    EnterZoneOne();
    G* q = Guards();
    ASSERT_NE(q, nullptr);
    game::AdventureCharacter* triplets = Agent("Triplets");
    ASSERT_NE(triplets, nullptr);
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << "bits " << row.bits << " step " << row.stepIn);
        ClearScript();
        SetBits(*q, row.bits);
        q->SetTripletsStep(row.stepIn);
        q->OnReachedCharacter(*triplets, 0xFFFFFFFFu);
        EXPECT_EQ(ScriptClips(), row.clips);
        EXPECT_EQ(q->GetTripletsStep(), row.stepOut);
        EXPECT_EQ(QuestHas(G::eTripletsAsked), row.asked || (row.bits & G::eTripletsAsked.Mask()) != 0);
        // Only the row with eRecipeRead alone expects eTripletsHelping.
        EXPECT_EQ(QuestHas(G::eTripletsHelping), row.bits == G::eRecipeRead.Mask());
    }
    ClearScript();
}

// The fade lasts frames times 1000 divided by the frame rate, truncated, where fpsRaw holds frames
// per second shifted left by 16; 10 frames at 12 give 833. Both rows with a rate of zero or below
// expect 500 ms. Every row whose result passes 65535 expects exactly 65535, as do 65535 frames at
// 1 and one frame at the smallest raw rate.
TEST_F(GuardsTest, TheCrownFadeLastsTheWalkBoundedTo16Bits)
{
    struct Row {
        uint32_t frames;
        int32_t fpsRaw;
        uint32_t ms;
    } const rows[] = {
        {12, 12 << 16, 1000}, {10, 12 << 16, 833}, {1, 24 << 16, 41}, {0, 12 << 16, 0},
        {10, 0, 500},         {10, -5, 500},       {70000, 1 << 16, 65535}, {65535, 1 << 16, 65535},
        {1, 1, 65535},
    };
    for (Row const& row : rows)
        EXPECT_EQ(G::CrownFadeMs(row.frames, row.fpsRaw), row.ms) << row.frames << " at " << row.fpsRaw;
}

// Before eGuardsSpotted is set, the gate is silent; the right box queues KVNAVS0085b and
// KVHRVS0067 once and sets the bit. After that, staying inside the gate box across 100 updates
// says KVHRVS0068 only once. An update without a collision counts as leaving, so the next
// collision is a new crossing.
TEST_F(GuardsTest, TheBackGateLinePlaysOncePerCrossing)
{
    EnterZoneOne();
    G* q = Guards();
    ASSERT_NE(q, nullptr);
    game::SensorBox* gate = Agent<game::SensorBox>("sensorboxBackGate");
    game::SensorBox* right = Agent<game::SensorBox>("sensorboxRight");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(right, nullptr);
    hv::CollisionInfo info{};
    ClearScript();
    SetBits(*q, 0);
    // Before the guards are seen the gate says nothing; the right box sees them once.
    q->OnWalkerCollision(*gate, info);
    EXPECT_EQ(ScriptClips(), Clips());
    q->OnUpdate(0);
    q->OnUpdate(0);
    q->OnWalkerCollision(*right, info);
    EXPECT_EQ(ScriptClips(), Clips({"KVNAVS0085b", "KVHRVS0067"}));
    EXPECT_TRUE(QuestHas(G::eGuardsSpotted));
    ClearScript();
    q->OnWalkerCollision(*right, info);
    EXPECT_EQ(ScriptClips(), Clips());
    int lines = 0;
    // Clearing the script after each frame means the line can repeat only if the crossing rule
    // allows it, not merely because the script was still busy.
    auto count = [&] {
        for (std::string const& c : ScriptClips())
            lines += c == "KVHRVS0068" ? 1 : 0;
        ClearScript();  // the line has ended
    };
    for (int frame = 0; frame < 100; ++frame) {
        q->OnWalkerCollision(*gate, info);
        count();
        q->OnUpdate(16);
    }
    EXPECT_EQ(lines, 1);
    // Out of the box for a frame, then in again: a new crossing.
    q->OnUpdate(16);
    q->OnWalkerCollision(*gate, info);
    count();
    EXPECT_EQ(lines, 2);
}

} // namespace
} // namespace guardstest
