// The store room: its set-up from the bits and the barrel bytes, and the barrels broken
// on the quest's own script.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/interactables/Barrel.h"
#include "src/common/activity/adventure/interactables/MeatPantry.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "tests/game/guards/GuardsFixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;

namespace guardstest {
namespace {

using G = game::GetRidOfTheGuardsQuest;

// Fixture for the store room, area 8 counted from 0, where the level places the barrels, their
// drops and the pantry.
class StoreRoomTest : public GuardsTest {
protected:
    void EnterStoreRoom()
    {
        EnterZoneOne();
        // GoToArea counts from 1, so number 9 is the store room.
        GoToArea(9);
        ASSERT_EQ(Scene()->GetCurrentArea(), 9u);
        ASSERT_NE(Guards(), nullptr);
    }
    // A shown agent is one that exists and is collidable; a missing agent counts as hidden.
    static bool Shown(char const* name)
    {
        hv::Character* c = Agent<hv::Character>(name);
        return c != nullptr && c->IsCollidable();
    }
    // Clears all ten barrel bytes, then marks the listed indexes broken.
    static void SetBarrels(std::vector<int> const& broken)
    {
        for (uint32_t i = 0; i < 10; ++i)
            Save().Set(game::GameSaveData::kGuardsBarrelBroken, i, 0);
        for (int i : broken)
            Save().Set(game::GameSaveData::kGuardsBarrelBroken, static_cast<uint32_t>(i), 1);
    }
};

// Re-runs the store room's set-up for each row's bits, barrel bytes and rune-stone mask. A barrel
// stays whole until its byte is set, and what it held appears once it is broken. The carrot
// appears only while eCarrotTaken is unset, and the stone from barrel 2 only while bit 5 of the
// mask, the stone's index, is clear; with mask 1 << 4 the stone still shows.
TEST_F(StoreRoomTest, TheSetUpShowsWhatTheBrokenBarrelsLeft)
{
    struct Row {
        unsigned long long bits;
        std::vector<int> broken;
        uint32_t runeMask;
        bool b0, b1, carrot, mouse, stone;
    } const rows[] = {
        {0, {}, 0, true, true, false, false, false},
        {0, {0, 1, 2}, 0, false, false, true, true, true},
        {G::eCarrotTaken.Mask(), {0, 1, 2}, 1u << 5, false, false, false, true, false},
        {G::eCarrotTaken.Mask(), {2}, 1u << 4, true, true, false, false, true},
    };
    EnterStoreRoom();
    G* q = Guards();
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << "bits " << row.bits << " mask " << row.runeMask);
        SetBarrels(row.broken);
        // Slot 0 of kRuneStones holds the row's rune-stone mask.
        Save().Set(game::GameSaveData::kRuneStones, 0, row.runeMask);
        // eStoreRoomEntered is added to every row, and the transition to index 8 then re-runs the
        // set-up with these bits.
        SetBits(*q, row.bits | G::eStoreRoomEntered.Mask());
        q->OnTransitionToArena(8);
        EXPECT_EQ(Shown("b0"), row.b0);
        EXPECT_EQ(Shown("b1"), row.b1);
        EXPECT_TRUE(Shown("b10"));  // outside the bytes: whole
        EXPECT_EQ(Shown("Carrot"), row.carrot);
        EXPECT_EQ(Shown("MousePTT"), row.mouse);
        EXPECT_EQ(Shown("rsBarrel0"), row.stone);
        ClearScript();
    }
}

// After set-up the pantry is open only when both ePantryOpen and eMousePredictionDone are set, and
// then it shows the meat until eMeatTaken is set.
TEST_F(StoreRoomTest, ThePantryOpensOnlyOnceTheMouseQuestionWasAsked)
{
    struct Row {
        unsigned long long bits;
        bool open;
        bool meat;
    } const rows[] = {
        {0, false, false},
        {G::ePantryOpen.Mask(), false, false},
        {(G::ePantryOpen | G::eMousePredictionDone).Mask(), true, true},
        {(G::ePantryOpen | G::eMousePredictionDone | G::eMeatTaken).Mask(), true, false},
        {G::eMousePredictionDone.Mask(), false, false},
    };
    EnterStoreRoom();
    G* q = Guards();
    game::MeatPantry* pantry = Agent<game::MeatPantry>("MeatPant");
    ASSERT_NE(pantry, nullptr);
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        SetBits(*q, row.bits | G::eStoreRoomEntered.Mask());
        q->OnTransitionToArena(8);
        EXPECT_EQ(pantry->getPantryOpened(), row.open);
        EXPECT_EQ(pantry->getMeatVisible(), row.meat);
        ClearScript();
    }
}

// A multi-tap breaks a barrel only when the zone script and the quest's own sequencer are both
// empty and the barrel shows its idle animation. The break sound then goes on the zone script at
// once and the barrel's byte is set. An empty barrel also raises the empty count, and the own
// sequencer later hides the barrel and shows its drop.
TEST_F(StoreRoomTest, ABarrelBreaksOnTheQuestsOwnScriptOnlyWhenAllIsIdle)
{
    struct Row {
        char const* barrel;
        bool busy;
        bool ownBusy;
        bool idleLook;
        bool breaks;
        int byte;  // -1: none
        bool drop;
    } const rows[] = {
        {"b0", false, false, true, true, 0, true},
        {"b0", true, false, true, false, 0, true},
        {"b0", false, true, true, false, 0, true},
        {"b0", false, false, false, false, 0, true},
        {"b3", false, false, true, true, 3, false},
        {"b10", false, false, true, true, -1, false},
    };
    EnterStoreRoom();
    G* q = Guards();
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << row.barrel << " busy " << row.busy << " own " << row.ownBusy << " idle "
                                        << row.idleLook);
        SetBarrels({});
        ClearScript();
        // Emptied per row so that only the row's own busy item can block the break.
        q->GetOwnSequencer().Empty();
        game::Barrel* barrel = Agent<game::Barrel>(row.barrel);
        ASSERT_NE(barrel, nullptr);
        hv::TileAnimation* anim = barrel->GetTileAnimation();
        ASSERT_NE(anim, nullptr);
        // Playing the break animation instead of the idle one makes the barrel look mid-break.
        anim->Play(hv::HashString(row.idleLook ? "Barrel0_Idle" : "Barrel0_Break_CA"), 0);
        if (row.busy)
            Script().AppendItem(new hvfw::SequencerItem());
        if (row.ownBusy)
            q->GetOwnSequencer().AppendItem(new hvfw::SequencerItem());
        uint32_t const emptyBefore = q->GetEmptyBarrelCount();
        q->OnMultiTap(*barrel);
        // b10's index 10 lies outside the ten bytes, so its row has no byte to check.
        if (row.byte >= 0) {
            EXPECT_EQ(Save().Get(game::GameSaveData::kGuardsBarrelBroken, static_cast<uint32_t>(row.byte)),
                      row.breaks ? 1 : 0);
        }
        Clips const clips = ScriptClips();
        if (!row.breaks) {
            EXPECT_TRUE(clips.empty());
            EXPECT_EQ(q->GetEmptyBarrelCount(), emptyBefore);
            continue;
        }
        // The break sound on the zone script too; an empty barrel's line every other time.
        ASSERT_FALSE(clips.empty());
        EXPECT_EQ(clips.front(), "SFX_BarrelBreaks");
        EXPECT_EQ(q->GetEmptyBarrelCount(), emptyBefore + (row.drop ? 0 : 1));
        // An empty barrel adds a second line when the empty count before the break is even. A
        // count of 0 gives two clips and leaves the count at 1, so the next empty break gives one
        // clip.
        EXPECT_EQ(clips.size(), row.drop || emptyBefore % 2 != 0 ? 1u : 2u);
        // Its own script breaks it: the barrel goes, and what it held comes.
        for (int i = 0; i < 200 && !q->GetOwnSequencer().IsEmpty(); ++i) {
            Frame();
            q->OnUpdate(testsupport::kFrameMs);
        }
        EXPECT_TRUE(q->GetOwnSequencer().IsEmpty());
        EXPECT_FALSE(Agent<hv::Character>(row.barrel)->IsCollidable());
        if (row.drop) {
            EXPECT_TRUE(Agent<hv::Character>("Carrot")->IsCollidable());
        }
        // Back for the next row.
        game::AdventureQuest* any = q;
        any->EnableAgentFromScene(row.barrel, true);
        any->EnableAgentFromScene("Carrot", false);
        barrel->EnableInteraction();
    }
    ClearScript();
}

} // namespace
} // namespace guardstest

namespace guardstest {
namespace {

// Multi-taps a closed pantry. It queues two condition steps, or one once eMousePredictionDone is
// set, and with both ePantryOpen and eMousePredictionDone set it does nothing at all. After it
// acts, the meat shows unless eMeatTaken is set.
TEST_F(StoreRoomTest, MultiTappingThePantryOpensItAndAsksAboutTheMouseOnce)
{
    struct Row {
        unsigned long long bits;
        bool acts;
        size_t conditionSteps;
        bool meat;
    } const rows[] = {
        {0, true, 2, true},
        {G::eMousePredictionDone.Mask(), true, 1, true},
        {(G::eMousePredictionDone | G::eMeatTaken).Mask(), true, 1, false},
        {G::ePantryOpen.Mask(), true, 2, true},
        {(G::ePantryOpen | G::eMousePredictionDone).Mask(), false, 0, false},
    };
    // The steps of the zone script that set a condition.
    auto ConditionSteps = [] {
        size_t n = 0;
        for (hvfw::SequencerItem* item : Script())
            n += dynamic_cast<game::SetConditionSeqItem*>(item) != nullptr ? 1 : 0;
        return n;
    };
    EnterStoreRoom();
    G* q = Guards();
    game::MeatPantry* pantry = Agent<game::MeatPantry>("MeatPant");
    ASSERT_NE(pantry, nullptr);
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        ClearScript();
        SetBits(*q, row.bits | G::eStoreRoomEntered.Mask());
        // Each row starts from a closed pantry with the meat hidden.
        pantry->snapMeatVisible(false);
        pantry->snapClosed();
        q->OnMultiTap(*pantry);
        EXPECT_EQ(ConditionSteps(), row.conditionSteps);
        // The bits come with the script, not at the tap.
        EXPECT_EQ(q->GetBitset() & ((G::eMousePredictionDone | G::ePantryOpen).Mask()),
                  (row.bits & ((G::eMousePredictionDone | G::ePantryOpen).Mask())));
        // The pantry opens on its own script.
        ClearScript();
        // The ClearScript above dropped the queued condition steps, so only the pantry's own
        // sequencer runs here; up to 300 frames let it finish.
        for (int i = 0; i < 300 && !pantry->GetSequencer().IsEmpty(); ++i)
            Frame();
        EXPECT_EQ(pantry->getPantryOpened(), row.acts);
        EXPECT_EQ(pantry->getMeatVisible(), row.meat);
    }
    ClearScript();
}

// Ringing the bell with the stew on the table, the bell not yet rung and the zone script idle
// queues the bell, the guards' run and two lines. A busy script, an earlier ring or stew that is
// only cooked queues nothing.
TEST_F(GuardsTest, RingingTheBellSendsTheGuardsToEatOnce)
{
    struct Row {
        unsigned long long bits;
        bool busy;
        Clips clips;
    } const rows[] = {
        {G::eStewOnTable.Mask(), false, {"SFX_DinnerBell", "SFX_GuardsRun", "KVHRVS0095", "KVNA0912b"}},
        {G::eStewOnTable.Mask(), true, {}},
        {(G::eStewOnTable | G::eDinnerBellRung).Mask(), false, {}},
        {G::eStewCooked.Mask(), false, {}},
    };
    EnterZoneOne();
    G* q = Guards();
    ASSERT_NE(q, nullptr);
    game::AdventureCharacter* bell = Agent("DinnerBell");
    ASSERT_NE(bell, nullptr);
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << "bits " << row.bits << " busy " << row.busy);
        ClearScript();
        SetBits(*q, row.bits);
        if (row.busy)
            Script().AppendItem(new hvfw::SequencerItem());
        q->OnMultiTap(*bell);
        EXPECT_EQ(ScriptClips(), row.clips);
        EXPECT_EQ(QuestHas(G::eDinnerBellRung), !row.clips.empty() || (row.bits & G::eDinnerBellRung.Mask()) != 0);
    }
    ClearScript();
}

} // namespace
} // namespace guardstest
