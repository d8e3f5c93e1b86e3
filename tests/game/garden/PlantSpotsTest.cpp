// The garden's three plant spots: weeds pulled and counted with restored ones, the
// thistle diagram's launch and loss, the weeds-for-seeds exchange, sowing, tapping in
// and watering.
#include <string>
#include <vector>

#include "tests/game/garden/GardenFixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;
using testsupport::QuestSet;

namespace gardentest {
namespace {

using SpotClips = std::vector<std::string>;
using G7 = game::TheMagicGardenQuest;

// The seeds stage: three weeds, the won diagram and the seeds handed out. kSpotsSown adds a sown
// seed on each of the three spots.
constexpr uint64_t kSpotSeedsGiven = (G7::kThreeWeeds | G7::kWeedDiagramWon | G7::kSeedsGiven).Mask();
constexpr uint64_t kSpotsSown = kSpotSeedsGiven | (G7::kSeedSown0 | G7::kSeedSown1 | G7::kSeedSown2).Mask();

class PlantSpotsTest : public GardenTest {
protected:
    // The agent name is built from the index, so k = 2 looks up "PlantSpot2". Only 0 to 2 name a
    // spot.
    static game::AdventureCharacter* Spot(int k) { return Agent(("PlantSpot" + std::to_string(k)).c_str()); }
    // SpotBit gives the k-th per-spot bit counting from kWeedPulled0. Its mask is the form that
    // EnterWith and hasCondition take.
    static uint64_t Pulled(int k) { return G7::SpotBit(G7::kWeedPulled0, k).Mask(); }
    // Keeps only names starting with "KV", dropping sound effects, so checks compare spoken lines
    // only.
    static SpotClips Lines(SpotClips const& all)
    {
        SpotClips out;
        for (std::string const& s : all)
            if (s.rfind("KV", 0) == 0)
                out.push_back(s);
        return out;
    }
};

TEST_F(PlantSpotsTest, WeedsPulledAfterARestartStillCountToThree)
{
    // r weeds pulled before the restart (the diagram already won), then the next spot.
    for (int r = 0; r <= 3; ++r) {
        SCOPED_TRACE(r);
        // The diagram is already won in every row, so reaching a spot pulls its weed instead of
        // launching the diagram.
        uint64_t bits = G7::kWeedDiagramWon.Mask();
        for (int k = 0; k < r; ++k)
            bits |= Pulled(k);
        EnterWith(7, bits);
        // Entry restores one wilted weed per pulled bit, so r = 2 gives two weeds, counted before
        // any script runs.
        EXPECT_EQ(CountItems("WiltedWeed"), r);
        RunScript();
        // After the entry script, the collected count must equal r with nothing left to restore.
        EXPECT_EQ(Garden()->GetWeedsCollected(), r);
        EXPECT_EQ(Garden()->GetWeedsToRestore(), 0);
        // Three restored with bit 6 clear: nothing is left to pull, so they count.
        EXPECT_EQ(QuestHas(G7::kThreeWeeds), r == 3);
        if (r < 3) {
            game::AdventureCharacter* spot = Spot(r);
            // This pulls the next weed. For r = 2 it is the third weed, which must set kThreeWeeds
            // and play KVHR0045. For r = 0 or 1 neither happens.
            Garden()->OnReachedCharacter(*spot, 0xFFFFFFFFu);
            EXPECT_TRUE(Garden()->hasCondition(Pulled(r)));
            // The pulled spot stops highlighting at once, before its script runs.
            EXPECT_TRUE(spot->IsHighlightingDisabled());
            SpotClips const heard = Voices(RunScript());
            EXPECT_TRUE(Has(heard, "SFX_WeedPull"));
            EXPECT_EQ(CountItems("WiltedWeed"), r + 1);
            EXPECT_EQ(QuestHas(G7::kThreeWeeds), r == 2);
            EXPECT_EQ(Has(heard, "KVHR0045"), r == 2);
        }
        Leave();
    }
}

TEST_F(PlantSpotsTest, ATouchSendsTheHeroineToAWeedyspotAndHintsAtAPulledOne)
{
    // Every weed is pulled and the seeds are given, but no spot is sown.
    EnterWith(7, kSpotSeedsGiven | Pulled(0) | Pulled(1) | Pulled(2));
    RunScript();
    // Held touches do nothing.
    Manager().SetHandledBaseCase(true);
    Garden()->OnTouch(*Spot(0), At(Spot(0)), true);
    EXPECT_TRUE(Idle());
    // The released tap on this pulled, unsown spot must yield exactly one spoken line.
    Garden()->OnTouch(*Spot(0), At(Spot(0)), false);
    Manager().SetHandledBaseCase(false);
    SpotClips const heard = Lines(Voices(RunScript()));
    EXPECT_EQ(heard, (SpotClips{"KVNA1022"}));
    // Reaching it says the same while it holds no seed.
    Garden()->OnReachedCharacter(*Spot(1), 0xFFFFFFFFu);
    EXPECT_EQ(Lines(Voices(RunScript())), (SpotClips{"KVNA1022"}));
}

TEST_F(PlantSpotsTest, TheFirstWeedLaunchesTheThistleDiagramUntilItIsWon)
{
    EnterWith(7, 0);
    RunScript();
    // With no bits set, the first reach of a spot must launch the thistle diagram rather than pull
    // a weed.
    Garden()->OnReachedCharacter(*Spot(0), 0xFFFFFFFFu);
    // Runs until a transition starts or the script ends, at most 600 frames.
    for (int i = 0; i < 600 && !Scene()->IsTransitionUnderway() && !Script().IsEmpty(); ++i)
        Frame();
    EXPECT_TRUE(QuestHas(G7::kWeedDiagramPending));
    // The launch record must carry the hash of "Weed", the diagrams game, 13 and 15. The return
    // test below writes these same values back.
    EXPECT_EQ(static_cast<uint32_t>(Save().Get(game::GameSaveData::kLaunchHash)), hv::HashString("Weed"));
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchGame), game::eMiniGameDiagrams);
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchObject), 13);
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchExtra), 15);
}

TEST_F(PlantSpotsTest, TheThistleDiagramsReturnKeepsOrForgetsThePulledWeeds)
{
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        // The save holds two pulled spots, the pending bit, and a launch record matching the one
        // the launch test wrote.
        EnterWith(7, Pulled(0) | Pulled(2) | G7::kWeedDiagramPending.Mask(), [&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kLaunchHash, static_cast<int64_t>(hv::HashString("Weed")));
            s.Set(game::GameSaveData::kLaunchGame, game::eMiniGameDiagrams);
            s.Set(game::GameSaveData::kLaunchObject, 13);
            s.Set(game::GameSaveData::kLaunchExtra, 15);
            s.Set(game::GameSaveData::kLaunchResult, won ? 1 : 0);
        });
        // A win drops the pending bit, sets kWeedDiagramWon and keeps both pulled spots. A loss
        // clears every quest bit.
        EXPECT_EQ(Bits(7), won ? (Pulled(0) | Pulled(2) | G7::kWeedDiagramWon.Mask()) : 0u);
        // A lost diagram puts no weed back.
        EXPECT_EQ(CountItems("WiltedWeed"), won ? 2 : 0);
        Leave();
    }
}

TEST_F(PlantSpotsTest, TheExchangeTakesTheWeedsThereAreAndGivesThreeSeeds)
{
    EnterWith(7, G7::kWeedDiagramWon.Mask() | Pulled(0) | Pulled(1));
    RunScript();
    // The ring lets the test check that the exchange removes only weeds.
    Quest(4)->ManuallyAddItemToInventory("Ring", "InventoryItems", -1);
    RunScript();
    ASSERT_EQ(CountItems("WiltedWeed"), 2);
    // The exchange is called directly. It takes the two weeds held, not three, and still gives
    // three seeds.
    Garden()->AddSeedsToInventory();
    EXPECT_EQ(CountItems("WiltedWeed"), 0);
    EXPECT_EQ(CountItems("Seed"), 3);
    EXPECT_EQ(CountItems("Ring"), 1);
    EXPECT_EQ(Garden()->GetSeedsToPlant(), 3);
    // Seeds bring no satchel answer of their own.
    EXPECT_TRUE(Idle() || Lines(Voices(RunScript())).empty());
}

TEST_F(PlantSpotsTest, SeedsSowOnEmptySpotsAndOnlyTheFirstDropWaitsForItsLine)
{
    EnterWith(7, kSpotSeedsGiven | Pulled(0) | Pulled(1) | Pulled(2));
    RunScript();
    ASSERT_EQ(CountItems("Seed"), 3);
    // Only spots 0 and 1 are sown here. The last seed is kept for the refused drop on spot 0 at
    // the end.
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        Quest(4)->ResetFlagForItemCASFX();
        device::ClearAudioRecords();
        {
            game::Inventory::Delivery delivery(Satchel());
            Garden()->DroppedItemOnCharacter(*Item("Seed"), *Spot(k));
        }
        EXPECT_TRUE(Quest(4)->PlayedItemCASFX());
        EXPECT_TRUE(QuestHas(G7::SpotBit(G7::kSeedSown0, k)));
        // After drop k, 2 - k seeds remain: 2 after the first drop, then 1.
        EXPECT_EQ(CountItems("Seed"), 2 - k);
        EXPECT_EQ(CurrentSequence(Spot(k)), hv::HashString("Seed"));
        Frame();
        // One frame after the drop, the input lock shows which drop waits for its line: only the
        // drop at k = 0 locks.
        EXPECT_EQ(Scene()->IsQuestInputLocked(), k == 0) << "only the first drop locks input for its line";
        // Frames until idle, at most 300, and KVNA0252 must then be among the clips started.
        for (int i = 0; i < 300 && !Idle(); ++i)
            Frame();
        EXPECT_TRUE(Has(Started(), "KVNA0252"));
    }
    // A second seed on a sown spot is not taken.
    Quest(4)->ResetFlagForItemCASFX();
    Garden()->DroppedItemOnCharacter(*Item("Seed"), *Spot(0));
    EXPECT_FALSE(Quest(4)->PlayedItemCASFX());
    EXPECT_EQ(CountItems("Seed"), 1);
}

TEST_F(PlantSpotsTest, TappingInPlaysTheFirstAndTheLastLines)
{
    struct Row {
        char const* name;
        uint64_t tappedBefore;       // spots tapped in before the restart
        std::vector<int> taps;        // spots tapped in now, in order
        std::vector<SpotClips> lines; // the lines of each
    };
    // With two spots tapped in before the restart, the single tap now plays both the first and the
    // last line. Three taps in a row play the first line, nothing, then the last.
    Row const rows[] = {
        {"first only", 0, {0}, {{"KVHR0049"}}},
        {"first and last", (G7::kSeedTappedIn0 | G7::kSeedTappedIn1).Mask(), {2}, {{"KVHR0049", "KVHR0050"}}},
        {"first, middle, last", 0, {1, 0, 2}, {{"KVHR0049"}, {}, {"KVHR0050"}}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterWith(7, kSpotsSown | row.tappedBefore);
        RunScript();
        for (size_t i = 0; i < row.taps.size(); ++i) {
            int const k = row.taps[i];
            Garden()->OnMultiTap(*Spot(k));
            EXPECT_TRUE(QuestHas(G7::SpotBit(G7::kSeedTappedIn0, k)));
            SpotClips const heard = Voices(RunScript());
            EXPECT_EQ(Lines(heard), row.lines[i]);
            EXPECT_TRUE(Has(heard, "SFX_DirtTaps"));
            EXPECT_EQ(CurrentSequence(Spot(k)), hv::HashString("Seed_Planted"));
        }
        // kAllSeedsTappedIn is expected exactly when the taps now plus the two restored ones make
        // three. The rows give 1 + 0, 1 + 2 and 3 + 0, so false, true, true.
        EXPECT_TRUE(QuestHas(G7::kAllSeedsTappedIn) == (row.taps.size() + (row.tappedBefore != 0 ? 2 : 0) == 3));
        Leave();
    }
}

TEST_F(PlantSpotsTest, AMultiTapActsOnlyOnASownSpotNotYetTappedIn)
{
    // Spot 0 has no seed, spot 1 is sown but not tapped in, and spot 2 is sown and already tapped
    // in.
    EnterWith(7, kSpotSeedsGiven | (G7::kSeedSown1 | G7::kSeedTappedIn2 | G7::kSeedSown2).Mask());
    RunScript();
    uint64_t const before = Bits(7);
    // Neither a multi-tap nor a failed series on spots 0 and 2 may change the bits or start a
    // script.
    for (int k : {0, 2}) {
        Garden()->OnMultiTap(*Spot(k));
        Garden()->OnMultiTapFail(*Spot(k), 2);
    }
    EXPECT_EQ(Bits(7), before);
    EXPECT_TRUE(Idle());
    // The sown spot's failed series asks again.
    Garden()->OnMultiTapFail(*Spot(1), 1);
    EXPECT_EQ(Lines(Voices(RunScript())), (SpotClips{"KVNA0252"}));
}

TEST_F(PlantSpotsTest, WateringCountsTheSpotsWateredBeforeARestart)
{
    // Everything up to the watering task is set, and spot 0 is entered already blossoming.
    uint64_t const watering = kSpotsSown | (G7::kSeedTappedIn0 | G7::kSeedTappedIn1 | G7::kSeedTappedIn2 |
                              G7::kAllSeedsTappedIn | G7::kSnowGiven | G7::kSnowMelted | G7::kStoneCircleTask |
                              G7::kMagicWater | G7::kWateringTask).Mask();
    EnterWith(7, watering | G7::kBlossom0.Mask());
    RunScript();
    ASSERT_EQ(CountItems("CupOfMagicWater"), 1);
    // With one blossom restored, two spots remain to be watered.
    EXPECT_EQ(Garden()->GetFlowersToWater(), 2);
    // A blossoming spot does not take the cup.
    Quest(4)->ResetFlagForItemCASFX();
    // Without a Delivery, this drop on the blossoming spot is refused and the cup stays.
    Garden()->DroppedItemOnCharacter(*Item("CupOfMagicWater"), *Spot(0));
    EXPECT_FALSE(Quest(4)->PlayedItemCASFX());
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        Quest(4)->ResetFlagForItemCASFX();
        {
            game::Inventory::Delivery delivery(Satchel());
            Garden()->DroppedItemOnCharacter(*Item("CupOfMagicWater"), *Spot(k));
        }
        EXPECT_TRUE(Quest(4)->PlayedItemCASFX());
        EXPECT_TRUE(QuestHas(G7::SpotBit(G7::kBlossom0, k)));
        // Spot 1 keeps the cup and spot 2, the last unwatered spot, uses it up. Only spot 2 plays
        // KVHR0062.
        EXPECT_EQ(CountItems("CupOfMagicWater"), k == 2 ? 0 : 1) << "the cup goes at the third spot";
        SpotClips const heard = Voices(RunScript());
        EXPECT_TRUE(Has(heard, "SFX_MagicBloom"));
        EXPECT_EQ(Has(heard, "KVHR0062"), k == 2);
        EXPECT_EQ(CurrentSequence(Spot(k)), hv::HashString("BlueFlower_Blossom"));
    }
    EXPECT_TRUE(QuestHas(G7::kAllBlossoming));
}

TEST_F(PlantSpotsTest, TheCupOfMagicWaterWaitsForTheWitchsWord)
{
    // Magic water is made but kWateringTask is not set, so a drop on a spot is refused and the
    // bits stay as entered.
    uint64_t const early = kSpotsSown | (G7::kSeedTappedIn0 | G7::kSeedTappedIn1 | G7::kSeedTappedIn2 |
                           G7::kAllSeedsTappedIn | G7::kSnowGiven | G7::kSnowMelted | G7::kStoneCircleTask |
                           G7::kMagicWater).Mask();
    EnterWith(7, early);
    RunScript();
    Quest(4)->ResetFlagForItemCASFX();
    Garden()->DroppedItemOnCharacter(*Item("CupOfMagicWater"), *Spot(0));
    EXPECT_FALSE(Quest(4)->PlayedItemCASFX());
    EXPECT_EQ(Bits(7), early);
}

TEST_F(PlantSpotsTest, DisplayOperationsShowEachSpotsState)
{
    EnterWith(7, kSpotSeedsGiven | (G7::kSeedSown0 | G7::kSeedSown1 | G7::kSeedTappedIn1 | G7::kBlossom2).Mask());
    RunScript();
    // Each spot is first set to "Idle", so the sequences checked below can only come from the
    // loads.
    for (int k = 0; k < 3; ++k)
        Spot(k)->GetTileAnimation()->Play(hv::HashString("Idle"), 0);
    // The loop also passes -1 and 3, which lie outside the three spots. Spots 0 to 2 must still
    // end in the sequence their bits call for.
    for (int k = -1; k <= 3; ++k) {
        Garden()->LoadSeed(k);
        Garden()->LoadFlower(k);
    }
    // Spot 0, sown only, shows Seed. Spot 1, tapped in, shows Seed_Planted. Spot 2 shows the
    // blossom although no sown bit is set for it.
    EXPECT_EQ(CurrentSequence(Spot(0)), hv::HashString("Seed"));
    hv::TileAnimation* planted = Spot(1)->GetTileAnimation();
    EXPECT_EQ(planted->GetCurrentSequenceHash(), hv::HashString("Seed_Planted"));
    EXPECT_EQ(planted->GetCurrentFrame(), planted->GetTotalFrames() - 1) << "rests on its last frame at once";
    EXPECT_EQ(CurrentSequence(Spot(2)), hv::HashString("BlueFlower_Blossom"));
    // While kSeedsGiven is set, every spot's multi-tap sound is enabled. Clearing that bit and
    // updating again disables it on all three.
    game::TheMagicGardenQuest::UpdateDirtSpotsToMultitapState(Quest(4));
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(Spot(k)->IsDisabledMultiTapSFX());
    QuestSet(G7::kSeedsGiven, false);
    game::TheMagicGardenQuest::UpdateDirtSpotsToMultitapState(Quest(4));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(Spot(k)->IsDisabledMultiTapSFX());
}

} // namespace
} // namespace gardentest
