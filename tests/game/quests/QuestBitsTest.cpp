// A quest's condition bits read and set by its names: the accessor finds the quest of the
// names' class by its id, a name of one quest is no name of another, and the families
// the quests form at run time are the members their headers name.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "device/Device.h"
#include "src/common/activity/adventure/QuestBits.h"
#include "src/common/activity/adventure/quests/FeedMumQuest.h"
#include "src/common/activity/adventure/quests/FindTheRingQuest.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/quests/GetTheGate1KeyQuest.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/adventure/quests/PlaceTheRegaliaQuest.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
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

// A name is a mask only when asked for one, so a bit of one quest cannot be handed to a
// step or a word of another as a plain number.
using Feed = game::FeedMumQuest;
static_assert(!std::is_convertible<game::QuestBit<Feed>, uint64_t>::value, "a name is no mask by itself");
static_assert(!std::is_convertible<game::QuestBit<Feed>, unsigned long long>::value, "a name is no mask by itself");
static_assert(Feed::kFrogDone.Mask() == uint64_t{1} << 6, "its mask on request");
// The mask step takes masks, never a name, and a story quest's step only its own names.
static_assert(std::is_constructible<game::SetConditionSeqItem, game::AdventureQuest*, unsigned long long, bool>::value,
              "the mask step stays for the generic mechanism");
static_assert(!std::is_constructible<game::SetConditionSeqItem, Kit*, game::QuestBit<Feed>, bool>::value,
              "a bit of the bears' quest is no mask for the kit's quest");
static_assert(!std::is_constructible<game::SetConditionSeqItem, Feed*, game::QuestBit<Feed>, bool>::value,
              "names go to the typed step");
static_assert(std::is_constructible<game::SetQuestBitSeqItem<Feed>, Feed*, game::QuestBit<Feed>, bool>::value,
              "a quest's step takes its own names");
static_assert(!std::is_constructible<game::SetQuestBitSeqItem<Kit>, Kit*, game::QuestBit<Feed>, bool>::value,
              "and no other quest's");
static_assert(!std::is_constructible<game::SetQuestBitSeqItem<Feed>, Feed*, unsigned long long, bool>::value,
              "nor a mask formed by hand");

// The step deduced from the quest it is given (new SetQuestBitSeqItem(this, kName, true)).
template <class Quest, class Bit, class = void>
struct DeducesSetStep : std::false_type {};
template <class Quest, class Bit>
struct DeducesSetStep<Quest, Bit,
                      std::void_t<decltype(game::SetQuestBitSeqItem(std::declval<Quest*>(), std::declval<Bit>(), true))>>
    : std::true_type {};
static_assert(DeducesSetStep<Feed, Feed::Bit>::value, "its own names deduce the step");
static_assert(!DeducesSetStep<Kit, Feed::Bit>::value, "another quest's names deduce none");

// A word seen through a const quest or manager is read only; one quest's word reads only
// its own names.
template <class Bits, class Bit, class = void>
struct CanSet : std::false_type {};
template <class Bits, class Bit>
struct CanSet<Bits, Bit, std::void_t<decltype(std::declval<Bits const&>().Set(std::declval<Bit>()))>>
    : std::true_type {};
static_assert(CanSet<game::QuestBits<Feed>, Feed::Bit>::value, "a mutable word is set");
static_assert(!CanSet<game::QuestBitsView<Feed>, Feed::Bit>::value, "a view is not");
static_assert(!CanSet<game::QuestBits<Kit>, Feed::Bit>::value, "nor a word by another quest's names");
static_assert(!std::is_constructible<game::QuestBits<Feed>, game::AdventureQuestManager const*>::value,
              "a const manager gives no mutable word");
static_assert(!std::is_constructible<game::QuestBits<Feed>, Feed const&>::value, "nor a const quest");
static_assert(std::is_constructible<game::QuestBitsView<Feed>, game::AdventureQuestManager const&>::value,
              "but a view");
static_assert(std::is_constructible<game::QuestBitsView<Feed>, Feed const&>::value, "of either");
static_assert(!std::is_invocable<decltype(&game::QuestBitsView<Kit>::Has), game::QuestBitsView<Kit> const&,
                                 game::QuestBit<Feed>>::value,
              "the kit's word reads no name of the bears' quest");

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
    EXPECT_EQ(hunt.Word(), (Hunt::kWispsCalled | Hunt::kHuntOn | Hunt::kWisp7Collected).Mask());
    EXPECT_EQ(static_cast<uint64_t>(Save().Get(game::GameSaveData::kQuestConditions, 5)), hunt.Word())
        << "saved at once";
    hunt.Clear(Hunt::kWispsCalled);
    EXPECT_EQ(Quest(5)->GetBitset(), (Hunt::kHuntOn | Hunt::kWisp7Collected).Mask());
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
    // Without a manager nothing reads as set and nothing is set.
    game::QuestBits<Ring> const none(static_cast<game::AdventureQuestManager*>(nullptr));
    EXPECT_FALSE(none.Has(Ring::kWitchTask));
    none.Set(Ring::kWitchTask);
    EXPECT_EQ(none.Word(), 0u);
    game::QuestBitsView<Ring> const noneRead(static_cast<game::AdventureQuestManager const*>(nullptr));
    EXPECT_FALSE(noneRead.Has(Ring::kWitchTask));
    EXPECT_EQ(noneRead.Word(), 0u);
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
        {"wisp 0", Hunt::WispBit(0).Mask(), Hunt::kWisp0Collected.Mask()},
        {"wisp 13", Hunt::WispBit(13).Mask(), Hunt::kWisp13Collected.Mask()},
        {"wisp 19", Hunt::WispBit(19).Mask(), Hunt::kWisp19Collected.Mask()},
        {"weed of spot 2", G::SpotBit(G::kWeedPulled0, 2).Mask(), G::kWeedPulled2.Mask()},
        {"seed of spot 1", G::SpotBit(G::kSeedSown0, 1).Mask(), G::kSeedSown1.Mask()},
        {"tapped-in seed of spot 2", G::SpotBit(G::kSeedTappedIn0, 2).Mask(), G::kSeedTappedIn2.Mask()},
        {"blossom of spot 1", G::SpotBit(G::kBlossom0, 1).Mask(), G::kBlossom1.Mask()},
        {"geode 2", W::ObjectBit(W::kGeode0Taken, 2).Mask(), W::kGeode2Taken.Mask()},
        {"rock 2 carried", W::ObjectBit(W::kRock0Carried, 2).Mask(), W::kRock2Carried.Mask()},
        {"rock 1 cracked", W::ObjectBit(W::kRock0Cracked, 1).Mask(), W::kRock1Cracked.Mask()},
        {"red bush 2, first flag", W::ObjectBit(W::kRed0First, 2).Mask(), W::kRed2First.Mask()},
        {"blue bush 1, second flag", W::ObjectBit(W::kBlue0Second, 1).Mask(), W::kBlue1Second.Mask()},
        // The one member that reaches bit 31 covers bits 31 to 63.
        {"blue bush 2, second flag", W::ObjectBit(W::kBlue0Second, 2).Mask(), W::kBlue2Second.Mask()},
        {"rock 3 taken", G1::RockTakenBit(3).Mask(), G1::kRock3Taken.Mask()},
        {"rock 5 taken", G1::RockTakenBit(5).Mask(), G1::kRock5Taken.Mask()},
        {"rock 4 on the scale", G1::RockOnScaleBit(4).Mask(), G1::kRock4OnScale.Mask()},
        {"the rod on pillow 2", R::PillowBit(R::eRegaliaRodOnPillow0, 2).Mask(), R::eRegaliaRodOnPillow2.Mask()},
        {"the orb on pillow 1", R::PillowBit(R::eRegaliaOrbOnPillow0, 1).Mask(), R::eRegaliaOrbOnPillow1.Mask()},
        {"wardrobe 4", L1::WardrobeBit(4).Mask(), L1::eWardrobe4Open.Mask()},
    };
    for (Row const& row : rows)
        EXPECT_EQ(row.formed, row.named) << row.what;
    EXPECT_EQ(W::kBlue2Second.Mask(), 0xFFFFFFFF80000000ull);
    // A member outside its family is none, never a stray bit.
    EXPECT_EQ(G1::RockOnScaleBit(6).Mask(), 0u);
    EXPECT_EQ(G::SpotBit(G::kSeedSown0, 3).Mask(), 0u);
    EXPECT_EQ(R::PillowBit(R::eRegaliaCrownOnPillow0, -1).Mask(), 0u);
}

} // namespace
} // namespace questtest
