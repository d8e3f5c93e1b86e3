// A quest's condition bits read and set by its names: the accessor finds the quest of the
// names' class by its id, a name of one quest is no name of another, and the families
// the quests form at run time are the members their headers name.
#include <type_traits>

#include "device/Device.h"
#include "src/common/activity/adventure/QuestBits.h"
#include "src/common/activity/adventure/quests/FindTheRingQuest.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/quests/GetTheGate1KeyQuest.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/adventure/quests/PlaceTheRegaliaQuest.h"
#include "src/common/activity/adventure/quests/TheMagicGardenQuest.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/adventure/quests/WispHuntQuest.h"
#include "tests/game/quests/QuestFixture.h"

namespace questtest {
namespace {

using Hunt = game::WispHuntQuest;
using Ring = game::FindTheRingQuest;
using Kit = game::GetThatKitBackQuest;

// The two quests that once read each other's bits under other names: their names do not mix.
static_assert(!std::is_convertible<Ring::Bit, Kit::Bit>::value, "a ring name is no kit name");
static_assert(!std::is_convertible<unsigned long long, Ring::Bit>::value, "a raw mask is no name");
static_assert(Ring::kRingFallen.Mask() == Kit::kCloverGiven.Mask(), "same mask, other quests");

class QuestBitsTest : public QuestTest {};

TEST_F(QuestBitsTest, TheAccessorReadsAndSetsTheQuestOfTheNamesClassByItsId)
{
    // The fixture's zone has quest 5 as a plain quest here: the bits are read by id, not by class.
    UsePlainQuest(5);
    EnterQuestZone([](game::GameSaveData& s) {
        s.Set(game::GameSaveData::kQuestConditions, 5, static_cast<int64_t>(Hunt::kWispsCalled.Mask()));
    });
    game::QuestBits<Hunt> const hunt(Manager());
    EXPECT_TRUE(hunt.Has(Hunt::kWispsCalled));
    EXPECT_FALSE(hunt.Has(Hunt::kHuntOn));
    EXPECT_FALSE(hunt.Has(Hunt::kWispsCalled | Hunt::kHuntOn)) << "every bit of the names";
    hunt.Set(Hunt::kHuntOn | Hunt::kWisp7Collected);
    EXPECT_EQ(hunt.Word(), Hunt::kWispsCalled | Hunt::kHuntOn | Hunt::kWisp7Collected);
    EXPECT_EQ(static_cast<uint64_t>(Save().Get(game::GameSaveData::kQuestConditions, 5)), hunt.Word())
        << "saved at once";
    hunt.Clear(Hunt::kWispsCalled);
    EXPECT_EQ(Quest(5)->GetBitset(), Hunt::kHuntOn | Hunt::kWisp7Collected);
    EXPECT_TRUE(game::QuestBits<Hunt>(&Manager()).Has(Hunt::kWisp7Collected));
}

TEST_F(QuestBitsTest, AQuestTheTableLacksHasNoBitsAndTakesNone)
{
    // Quest 6 has no class in the fixture's table.
    EnterQuestZone();
    ASSERT_EQ(Quest(6), nullptr);
    device::ClearDebugLines();
    game::QuestBits<Ring> const ring(Manager());
    EXPECT_FALSE(ring.Has(Ring::kWitchTask));
    ring.Set(Ring::kWitchTask);
    EXPECT_EQ(ring.Word(), 0u);
    EXPECT_EQ(Save().Get(game::GameSaveData::kQuestConditions, 6), 0);
    EXPECT_EQ(Diagnostics("which does not exist"), 2u) << "the read and the change, each told";
    // Without a manager nothing reads as set.
    game::QuestBits<Ring> const none(static_cast<game::AdventureQuestManager const*>(nullptr));
    EXPECT_FALSE(none.Has(Ring::kWitchTask));
    none.Set(Ring::kWitchTask);
    EXPECT_EQ(none.Word(), 0u);
}

TEST_F(QuestBitsTest, TheFamiliesTheQuestsFormAreTheMembersTheirHeadersName)
{
    using W = game::TheWitchesWishesQuest;
    using G = game::TheMagicGardenQuest;
    using G1 = game::GetTheGate1KeyQuest;
    using R = game::PlaceTheRegaliaQuest;
    using L1 = game::Level1Quest;
    struct Row {
        char const* what;
        uint64_t formed, named;
    } const rows[] = {
        {"wisp 0", Hunt::WispBit(0), Hunt::kWisp0Collected},
        {"wisp 13", Hunt::WispBit(13), Hunt::kWisp13Collected},
        {"wisp 19", Hunt::WispBit(19), Hunt::kWisp19Collected},
        {"weed of spot 2", G::SpotBit(G::kWeedPulled0, 2), G::kWeedPulled2},
        {"seed of spot 1", G::SpotBit(G::kSeedSown0, 1), G::kSeedSown1},
        {"tapped-in seed of spot 2", G::SpotBit(G::kSeedTappedIn0, 2), G::kSeedTappedIn2},
        {"blossom of spot 1", G::SpotBit(G::kBlossom0, 1), G::kBlossom1},
        {"geode 2", W::ObjectBit(W::kGeode0Taken, 2), W::kGeode2Taken},
        {"rock 2 carried", W::ObjectBit(W::kRock0Carried, 2), W::kRock2Carried},
        {"rock 1 cracked", W::ObjectBit(W::kRock0Cracked, 1), W::kRock1Cracked},
        {"red bush 2, first flag", W::ObjectBit(W::kRed0First, 2), W::kRed2First},
        {"blue bush 1, second flag", W::ObjectBit(W::kBlue0Second, 1), W::kBlue1Second},
        // The one member that reaches bit 31 covers bits 31 to 63.
        {"blue bush 2, second flag", W::ObjectBit(W::kBlue0Second, 2), W::kBlue2Second},
        {"rock 3 taken", G1::RockTakenBit(3), G1::kRock3Taken},
        {"rock 5 taken", G1::RockTakenBit(5), G1::kRock5Taken},
        {"rock 4 on the scale", G1::RockOnScaleBit(4), G1::kRock4OnScale},
        {"the rod on pillow 2", R::PillowBit(R::eRegaliaRodOnPillow0, 2), R::eRegaliaRodOnPillow2},
        {"the orb on pillow 1", R::PillowBit(R::eRegaliaOrbOnPillow0, 1), R::eRegaliaOrbOnPillow1},
        {"wardrobe 4", L1::WardrobeBit(4), L1::eWardrobe4Open},
    };
    for (Row const& row : rows)
        EXPECT_EQ(row.formed, row.named) << row.what;
    EXPECT_EQ(W::kBlue2Second.Mask(), 0xFFFFFFFF80000000ull);
    // A member outside its family is none, never a stray bit.
    EXPECT_EQ(G1::RockOnScaleBit(6), 0u);
    EXPECT_EQ(G::SpotBit(G::kSeedSown0, 3), 0u);
    EXPECT_EQ(R::PillowBit(R::eRegaliaCrownOnPillow0, -1), 0u);
}

} // namespace
} // namespace questtest
