// Zone 4's regalia quest: the saved combination, the drops on the pillows and their check,
// the completion, the taps, the returns, the mother bear, the hint and the start's satchel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/RandomExhaustiveList.h"
#include "src/common/activity/adventure/quests/PlaceTheRegaliaQuest.h"
#include "tests/game/zone4/Zone4Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;
using R = game::PlaceTheRegaliaQuest;

namespace zone4test {

namespace {

// Keeps only the clips whose names begin with "KV", in the order they were started. Sound effects
// such as the SFX_ clips drop out, so line comparisons see nothing else.
std::vector<std::string> RgVoices(std::vector<std::string> const& clips)
{
    std::vector<std::string> out;
    for (std::string const& c : clips)
        if (c.compare(0, 2, "KV") == 0)
            out.push_back(c);
    return out;
}

// Returns the index of the first match, or clips.size() when the clip never started. A missing
// clip therefore ranks after every present one, so EXPECT_LT(a, b) would pass with b absent. That
// is why the order checks are paired with ASSERT_LT presence checks against the size.
long RgAt(std::vector<std::string> const& clips, char const* clip)
{
    return std::find(clips.begin(), clips.end(), clip) - clips.begin();
}

// This guard turns shuffling off for every exhaustive random list while a test runs, so
// Shuffled(seed) gives 0..5 and the combination at position p is simply p. The destructor turns it
// back on on any exit, including an ASSERT that returns early.
struct ShufflingOff {
    ShufflingOff() { hv::RandomExhaustiveBase::SetAllShufflingEnabled(false); }
    ~ShufflingOff() { hv::RandomExhaustiveBase::SetAllShufflingEnabled(true); }
};

// The quest up to the three regalia picked up.
constexpr unsigned long long kUpToAllTaken = (R::eRegaliaPlateSunk | R::eRegaliaArcheryLaunched |
                                             R::eRegaliaCharmsBeaten | R::eRegaliaAltarSeen | R::eRegaliaRodTaken |
                                             R::eRegaliaCrownTaken | R::eRegaliaOrbTaken | R::eRegaliaAllTaken).Mask();

} // namespace

// Adds helpers that write the quest-14 save state before the adventure scene is built. It also
// reads back the satchel and the regalia list's saved position and seed.
class PlaceTheRegaliaQuestTest : public Zone4Test {
protected:
    PlaceTheRegaliaQuestTest() { m_bOwnLaterQuests = true; }

    // Zone 4 with quest 13 done and quest 14 resumed on those bits, the combination at
    // (seed, position).
    void EnterRegalia(unsigned long long bits, uint32_t position = 0, uint32_t seed = 1,
                      std::function<void()> const& beforeScene = nullptr)
    {
        // Enter comes first; every save write then lands before JumpTo, so the scene starts from
        // exactly these bits, this list position and this seed.
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, kZone);
        Save().Set(game::GameSaveData::kQuestComplete, 13, 1);
        Save().Set(game::GameSaveData::kQuestInProgress, 14, 1);
        Save().Set(game::GameSaveData::kQuestConditions, 14, static_cast<int64_t>(bits));
        Save().Set(game::GameSaveData::kListPosition, game::RegaliaItems::kSaveList, position);
        Save().Set(game::GameSaveData::kListSeed, game::RegaliaItems::kSaveList, seed);
        Save().Set(game::GameSaveData::kZoneAreaIndex, kZone, 0);  // in from area 0, whatever the last test left
        // The hook runs after the quest fields are written and just before the jump, so a test can
        // add launch records that the scene's start then reads.
        if (beforeScene)
            beforeScene();
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
        ASSERT_NE(Q14(), nullptr);
    }
    static game::PlaceTheRegaliaQuest* Q14()
    {
        // The result is null if quest 14 is missing or of another type; EnterRegalia asserts
        // against that.
        return dynamic_cast<game::PlaceTheRegaliaQuest*>(Manager().GetAdventureQuest(14));
    }
    static game::AdventureInventoryItem* Carried(char const* name)
    {
        game::AbstractAdventureInventory* satchel = game::AdventureQuest::GetInventory();
        // A slot at or past the list size means the name was not found, and null is returned.
        unsigned short const slot = satchel->FindByName(name);
        return slot < satchel->GetListSize() ? dynamic_cast<game::AdventureInventoryItem*>(satchel->at(slot))
                                             : nullptr;
    }
    static std::vector<std::string> Regalia()
    {
        std::vector<std::string> mine;
        // Keeps satchel order, because the expected lists below are compared element by element.
        // For example, a rebuild giving crown, orb, rod must match {"CrownGrumvald", "Orb", "Rod"}
        // exactly.
        for (std::string const& n : Satchel())
            if (n == "CrownGrumvald" || n == "Rod" || n == "Orb")
                mine.push_back(n);
        return mine;
    }
    static uint32_t Position()
    {
        // Reads the saved position; it is never clamped here, so a value past 5 shows up as
        // stored.
        return static_cast<uint32_t>(Save().Get(game::GameSaveData::kListPosition, game::RegaliaItems::kSaveList));
    }
    static uint32_t Seed()
    {
        return static_cast<uint32_t>(Save().Get(game::GameSaveData::kListSeed, game::RegaliaItems::kSaveList));
    }
};

// Both shuffling modes and three seeds are covered. Shuffled must be a permutation of 0..5, the
// same for the same seed, and the identity with shuffling off. CombinationFor(seed, p) must equal
// order[p] for p below 6 and order[0] for 6 or 9.
TEST(RegaliaItemsTest, TheCombinationIsTheShufflesItemAtThePositionAndPastTheEndItsFirst)
{
    for (bool shuffling : {true, false}) {
        hv::RandomExhaustiveBase::SetAllShufflingEnabled(shuffling);
        for (uint32_t seed : {1u, 77u, 123456u}) {
            std::vector<int> const order = game::RegaliaItems::Shuffled(seed);
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5})) << seed;
            EXPECT_EQ(game::RegaliaItems::Shuffled(seed), order) << "the same seed, the same order";
            if (!shuffling) {
                EXPECT_EQ(order, sorted);
            }
            for (uint32_t p = 0; p < 6; ++p)
                EXPECT_EQ(game::RegaliaItems::CombinationFor(seed, p), order[p]) << seed << " at " << p;
            for (uint32_t p : {6u, 9u})
                EXPECT_EQ(game::RegaliaItems::CombinationFor(seed, p), order[0]) << seed << " at " << p;
        }
    }
    // The loop's last pass left shuffling off, because false is second in the list, so it is
    // turned back on here.
    hv::RandomExhaustiveBase::SetAllShufflingEnabled(true);
    // Not every seed gives the order of adding.
    int unshuffled = 0;
    // With shuffling on, at least one of seeds 1 to 8 must give a different order. A single seed
    // could legitimately come out unshuffled, so all eight are tried.
    for (uint32_t seed = 1; seed <= 8; ++seed)
        unshuffled += game::RegaliaItems::Shuffled(seed) == std::vector<int>{0, 1, 2, 3, 4, 5} ? 1 : 0;
    EXPECT_LT(unshuffled, 8);
}

TEST(RegaliaItemsTest, EachCombinationAsksItsPillows)
{
    // Each row is a combination index, and the columns are the required pillows for crown, rod and
    // orb. For example, combination 2 wants crown on 0, rod on 2, orb on 1, which is the
    // arrangement the check test treats as right.
    int const want[6][3] = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 2, 0}, {2, 0, 1}, {1, 0, 2}};
    for (int c = 0; c < 6; ++c) {
        int crown = -1, rod = -1, orb = -1;
        game::RegaliaItems::RequiredPillows(c, crown, rod, orb);
        EXPECT_EQ(crown, want[c][0]) << c;
        EXPECT_EQ(rod, want[c][1]) << c;
        EXPECT_EQ(orb, want[c][2]) << c;
    }
}

// From position 0 with seed 1, six advances reach positions 1 to 6 on the same seed. At 6 the
// current combination wraps to Shuffled(1)[0]. The seventh advance lands on position 1, not 0,
// with a newly drawn seed.
TEST_F(PlaceTheRegaliaQuestTest, TheCombinationMovesOnByOneAndASeventhUseDrawsANewSeed)
{
    EnterRegalia(0, 0, 1);
    for (uint32_t p = 1; p <= 6; ++p) {
        game::RegaliaItems::SetItemCombinationToNext();
        EXPECT_EQ(Position(), p);
        EXPECT_EQ(Seed(), 1u) << "one shuffle for six uses";
    }
    EXPECT_EQ(game::RegaliaItems::GetCurrentCombination(), game::RegaliaItems::Shuffled(1)[0]);
    game::RegaliaItems::SetItemCombinationToNext();
    EXPECT_EQ(Position(), 1u);
    EXPECT_NE(Seed(), 1u) << "a new shuffle after the sixth";

    // A damaged position counts as the end: the first of the shuffle, then a new seed.
    Save().Set(game::GameSaveData::kListPosition, game::RegaliaItems::kSaveList, 9);
    Save().Set(game::GameSaveData::kListSeed, game::RegaliaItems::kSaveList, 5);
    EXPECT_EQ(game::RegaliaItems::GetCurrentCombination(), game::RegaliaItems::Shuffled(5)[0]);
    EXPECT_EQ(Position(), 9u) << "reading changes nothing";
    game::RegaliaItems::SetItemCombinationToNext();
    EXPECT_EQ(Position(), 1u);
    EXPECT_NE(Seed(), 5u);
}

TEST_F(PlaceTheRegaliaQuestTest, DropsOnThePillowsPlaceOrSnapBackAndCountTheLines)
{
    ShufflingOff off;  // combination 0: crown 0, rod 1, orb 2
    // All three regalia are carried and the altar is seen, at position 0, which with shuffling off
    // is combination 0.
    EnterRegalia((R::eRegaliaAltarSeen | R::eRegaliaRodTaken | R::eRegaliaCrownTaken | R::eRegaliaOrbTaken |
                     R::eRegaliaAllTaken).Mask(),
                 0);
    GoToArea(7);
    RunScript();
    // The fields are the bits set beforehand, the item dropped and its target, and whether the
    // drop is taken. Then come the expected bits and the single expected KV line, where "" means
    // none.
    struct Row {
        unsigned long long before;
        char const* item;
        char const* onto;
        bool accepted;
        unsigned long long after;
        char const* line;
    };
    unsigned long long const carried =
        (R::eRegaliaAltarSeen | R::eRegaliaRodTaken | R::eRegaliaCrownTaken | R::eRegaliaOrbTaken | R::eRegaliaAllTaken).Mask();
    // Rows are independent because each one sets its own bits. The crown on Pillow0 is right and
    // sets its two bits. The rod on the crown's Pillow0 is refused. The rod on Pillow1 and the orb
    // on Pillow2 each start from the crown-only state, so neither is the third placement, and both
    // give KVHR0188. The orb on the altar and the grain on a pillow are refused.
    std::vector<Row> const rows = {
        {carried, "CrownGrumvald", "Pillow0", true, carried | (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0).Mask(),
         "KVHR0187"},
        {carried | (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0).Mask(), "Rod", "Pillow0", false,
         carried | (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0).Mask(), ""},
        {carried | (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0).Mask(), "Rod", "Pillow1", true,
         carried | (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0 | R::eRegaliaRodPlaced | R::eRegaliaRodOnPillow1).Mask(),
         "KVHR0188"},
        {carried | (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0).Mask(), "Orb", "Pillow2", true,
         carried | (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0 | R::eRegaliaOrbPlaced | R::eRegaliaOrbOnPillow2).Mask(),
         "KVHR0188"},
        {carried, "Orb", "Altar", false, carried, ""},
        {carried, "Grain", "Pillow1", false, carried, ""},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.item) + " on " + row.onto);
        SetBits(14, row.before);
        // A laid item leaves the satchel, so it is added back when a later row needs it again, for
        // example the orb after its Pillow2 row.
        if (Carried(row.item) == nullptr)
            Q14()->ManuallyAddItemToInventory(row.item, "InventoryItems", -1);
        RunScript();
        game::AdventureInventoryItem* item = Carried(row.item);
        ASSERT_NE(item, nullptr);
        // The sound flag and the audio records are cleared so only this drop's effects are
        // checked.
        L4()->ResetFlagForItemCASFX();
        device::ClearAudioRecords();
        std::unique_ptr<game::AdventureCharacter> onto = Named(row.onto);
        Q14()->DroppedItemOnCharacter(*item, *onto);
        // The item sound plays exactly when the drop is accepted.
        EXPECT_EQ(L4()->PlayedItemCASFX(), row.accepted);
        EXPECT_EQ(Carried(row.item) == nullptr, row.accepted) << "taken from the satchel only when laid";
        EXPECT_EQ(Q14()->GetBitset(), row.after);
        RunScript();
        std::vector<std::string> const lines = RgVoices(Started());
        // An empty expected line means no KV clip may start at all.
        if (std::string(row.line).empty())
            EXPECT_TRUE(lines.empty());
        else
            EXPECT_EQ(lines, std::vector<std::string>{row.line});
    }
}

TEST_F(PlaceTheRegaliaQuestTest, TheCheckKeepsTheRightOnesAndSendsTheWrongOnesBackInOrder)
{
    ShufflingOff off;
    // Combination 2 requires crown 0, rod 2 and orb 1. The first row is that arrangement and is
    // skipped, because placing it would end the quest.
    EnterRegalia(kUpToAllTaken, 2); // combination 2: crown 0, rod 2, orb 1
    GoToArea(7);
    RunScript();
    struct Row {
        int crown, rod, orb;
        std::vector<std::string> back;  // in the order they come back
    };
    std::vector<Row> const rows = {
        {0, 2, 1, {}},
        {0, 1, 2, {"Rod", "Orb"}},
        {1, 2, 0, {"CrownGrumvald", "Orb"}},
        {2, 0, 1, {"CrownGrumvald", "Rod"}},
        {1, 0, 2, {"CrownGrumvald", "Rod", "Orb"}},
        {2, 1, 0, {"CrownGrumvald", "Rod", "Orb"}},
    };
    // The wrong ones first (the right one ends the quest).
    for (size_t i = 1; i < rows.size(); ++i) {
        Row const& row = rows[i];
        SCOPED_TRACE(std::to_string(row.crown) + std::to_string(row.rod) + std::to_string(row.orb));
        // PillowBit picks the pillow bit for the given index from each item's Pillow0 bit. Each
        // row thus encodes any of the six arrangements.
        unsigned long long const placed = (R::PillowBit(R::eRegaliaCrownOnPillow0, row.crown) | R::eRegaliaCrownPlaced |
                                          R::PillowBit(R::eRegaliaRodOnPillow0, row.rod) | R::eRegaliaRodPlaced |
                                          R::PillowBit(R::eRegaliaOrbOnPillow0, row.orb) | R::eRegaliaOrbPlaced).Mask();
        SetBits(14, kUpToAllTaken | placed);
        for (std::string const& n : Regalia())
            Q14()->ManuallyAddItemToInventory(n, "InventoryItems", -1);
        // Every regalia entry is erased one at a time, so after the check the satchel holds only
        // what it sent back.
        while (!Regalia().empty()) {
            game::AbstractAdventureInventory* satchel = game::AdventureQuest::GetInventory();
            satchel->Erase(satchel->FindByName(Regalia().front()));
        }
        device::ClearAudioRecords();
        uint32_t const before = Position();
        // The check runs directly, without a drop, on the bits set above.
        Q14()->CheckIfPlacedAllRegalia();
        RunScript();
        EXPECT_EQ(Regalia(), row.back);
        // Only an item on its required pillow keeps its placed bits. For example, {0, 1, 2} keeps
        // the crown's bits and returns rod then orb, always in crown, rod, orb order.
        unsigned long long kept = kUpToAllTaken;
        if (row.crown == 0)
            kept |= (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0).Mask();
        if (row.rod == 2)
            kept |= (R::eRegaliaRodPlaced | R::eRegaliaRodOnPillow2).Mask();
        if (row.orb == 1)
            kept |= (R::eRegaliaOrbPlaced | R::eRegaliaOrbOnPillow1).Mask();
        EXPECT_EQ(Q14()->GetBitset(), kept);
        std::vector<std::string> const clips = Started();
        // The wrong-arrangement line must start, and the grind sound must come before it.
        ASSERT_LT(RgAt(clips, "KVHR0190"), static_cast<long>(clips.size()));
        EXPECT_LT(RgAt(clips, "SFX_LongGrind"), RgAt(clips, "KVHR0190"));
        // A wrong arrangement leaves the combination where it was.
        EXPECT_EQ(Position(), before);
        // The emptied pillows show no item again.
        for (int k = 0; k < 3; ++k) {
            // A pillow still holding a kept item may show that item. Only pillows with none of the
            // three item bits for index k set are checked for the plain Pillow look.
            bool const full = (kept >> (16 + k) & 1) || (kept >> (12 + k) & 1) || (kept >> (20 + k) & 1);
            game::AdventureCharacter* pillow = InArea(("Pillow" + std::to_string(k)).c_str());
            ASSERT_NE(pillow, nullptr);
            if (!full) {
                EXPECT_EQ(Shows(pillow), hv::HashString("Pillow")) << k;
            }
        }
    }
}

TEST_F(PlaceTheRegaliaQuestTest, TheRightArrangementLiftsTheWallEndsTheQuestAndMovesTheCombinationOn)
{
    ShufflingOff off;
    // Crown and rod are already on their combination-0 pillows, so the orb on Pillow2 is the last
    // right placement.
    EnterRegalia(kUpToAllTaken | (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0 | R::eRegaliaRodPlaced |
                     R::eRegaliaRodOnPillow1).Mask(),
                 0);
    GoToArea(7);
    RunScript();
    if (Carried("Orb") == nullptr)
        Q14()->ManuallyAddItemToInventory("Orb", "InventoryItems", -1);
    device::ClearAudioRecords();
    std::unique_ptr<game::AdventureCharacter> pillow = Named("Pillow2");
    Q14()->DroppedItemOnCharacter(*Carried("Orb"), *pillow);
    // The position advances inside the drop itself, before any script frame runs.
    EXPECT_EQ(Position(), 1u) << "moved on at once";
    EXPECT_TRUE(QuestHas(R::eRegaliaSolved));
    game::AdventureCharacter* wall = InArea("FakeWall");
    ASSERT_NE(wall, nullptr);
    RunScript();
    std::vector<std::string> const clips = Started();
    std::vector<char const*> const order = {"KVHR0189", "SFX_LongGrind", "SFX_LoudClick", "SFX_StonewallLifts",
                                            "KVHR0191", "KVNA0953b"};
    // Each adjacent pair is checked for order, and the later clip of each pair is asserted present
    // first.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        ASSERT_LT(RgAt(clips, order[i + 1]), static_cast<long>(clips.size())) << order[i + 1];
        EXPECT_LT(RgAt(clips, order[i]), RgAt(clips, order[i + 1])) << order[i] << " before " << order[i + 1];
    }
    EXPECT_EQ(RgAt(clips, "KVHR0190"), static_cast<long>(clips.size())) << "no wrong-arrangement line";
    EXPECT_EQ(Shows(wall), hv::HashString("StoneWall_Lifts"));
    EXPECT_TRUE(Manager().IsQuestComplete(14));
    EXPECT_TRUE(Manager().IsQuestActive(15));
    EXPECT_EQ(Save().Get(game::GameSaveData::kQuestComplete, 14), 1);

    // An ending cut short: entering the altar room with all three laid runs it again and
    // moves the combination on again.
    EnterRegalia(kUpToAllTaken | (R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0 | R::eRegaliaRodPlaced |
                     R::eRegaliaRodOnPillow1 | R::eRegaliaOrbPlaced | R::eRegaliaOrbOnPillow2 |
                     R::eRegaliaArcheryLaunched).Mask(),
                 1);
    GoToArea(7);
    EXPECT_EQ(Position(), 2u);
    RunScript();

    EXPECT_TRUE(Manager().IsQuestComplete(14));
}

TEST_F(PlaceTheRegaliaQuestTest, AreaSixSinksThePlateOnceAndAreaSevenWakesTheCharmsForArchery)
{
    // With no bits set, area 6 is entered for the first time.
    EnterRegalia(0);
    GoToArea(6);
    EXPECT_TRUE(QuestHas(R::eRegaliaPlateSunk));
    RunScript();
    std::vector<std::string> clips = Started();
    // The grind sound must start before KVHR0170, and the line must have started at all.
    EXPECT_LT(RgAt(clips, "SFX_ShortGrind"), RgAt(clips, "KVHR0170"));
    ASSERT_LT(RgAt(clips, "KVHR0170"), static_cast<long>(clips.size()));
    device::ClearAudioRecords();
    // Leaving to area 5 and coming back must replay nothing, because PlateSunk is already set.
    GoToArea(5);
    GoToArea(6);
    RunScript();
    EXPECT_TRUE(RgVoices(Started()).empty()) << "the plate sinks once";

    GoToArea(7);
    // The hover loop plays as soon as area 7 is entered.
    EXPECT_TRUE(Q14()->GetHoverLoop().IsPlaying());
    hvfw::Sequencer& script = L4()->GetGlobalSeq();
    // Up to 600 frames are run until the launch bit appears, so a slow script still finishes
    // within the bound.
    for (int i = 0; i < 600 && !QuestHas(R::eRegaliaArcheryLaunched); ++i)
        Frame();
    EXPECT_TRUE(QuestHas(R::eRegaliaArcheryLaunched)) << "set right before the launch";
    EXPECT_GT(L4()->GetInputLockStackSize(), 0) << "held until the scene leaves for the archery";
    (void)script;
}

TEST_F(PlaceTheRegaliaQuestTest, TheReturnsFromArcheryAndTheBatDiagram)
{
    // These bits are kept in the fixture's first entry; each row then overwrites them.
    EnterRegalia((R::eRegaliaPlateSunk | R::eRegaliaArcheryLaunched | R::eRegaliaAltarSeen).Mask());
    RunScript();
    struct Row {
        game::MiniGameID game;
        bool success;
        unsigned long long before, after;
        char const* line;
    };
    // Archery won adds CharmsBeaten. A diagram won while launched adds Passed, and lost drops
    // Launched. A diagram won when already passed drops Launched with no line. A diagram won
    // without Launched changes nothing. Archery lost drops ArcheryLaunched.
    std::vector<Row> const rows = {
        {game::eMiniGameArchery, true, (R::eRegaliaPlateSunk | R::eRegaliaArcheryLaunched | R::eRegaliaAltarSeen).Mask(),
         (R::eRegaliaPlateSunk | R::eRegaliaArcheryLaunched | R::eRegaliaCharmsBeaten | R::eRegaliaAltarSeen).Mask(),
         "KVHR0172"},
        {game::eMiniGameDiagrams, true, (R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched).Mask(),
         (R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched | R::eRegaliaBatDiagramPassed).Mask(), "KVHR0176"},
        {game::eMiniGameDiagrams, false, (R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched).Mask(), R::eRegaliaAltarSeen.Mask(),
         ""},
        {game::eMiniGameDiagrams, true,
         (R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched | R::eRegaliaBatDiagramPassed).Mask(),
         (R::eRegaliaAltarSeen | R::eRegaliaBatDiagramPassed).Mask(), ""},
        {game::eMiniGameDiagrams, true, R::eRegaliaAltarSeen.Mask(), R::eRegaliaAltarSeen.Mask(), ""},
        {game::eMiniGameArchery, false, (R::eRegaliaPlateSunk | R::eRegaliaArcheryLaunched | R::eRegaliaAltarSeen).Mask(),
         (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen).Mask(), ""},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::to_string(row.game) + (row.success ? " won " : " lost ") + std::to_string(row.before));
        SetBits(14, row.before);
        device::ClearAudioRecords();
        // A reply can be fed directly without leaving the scene.
        Q14()->OnReturnedFromMinigame(0, row.game, row.success, 36, 0, false);
        EXPECT_EQ(Q14()->GetBitset(), row.after);
        RunScript();
        // Her lines: a passed diagram also brings the scene's narrator line.
        std::vector<std::string> lines;
        for (std::string const& c : RgVoices(Started()))
            if (c.compare(0, 4, "KVHR") == 0)
                lines.push_back(c);
        // As with drops, "" means none of her lines may start.
        if (std::string(row.line).empty())
            EXPECT_TRUE(lines.empty());
        else
            EXPECT_EQ(lines, std::vector<std::string>{row.line});
    }
    // The lost archery sends her out to area 4 (index 4) at "Tamsra_3".
    for (int i = 0; i < 200 && Scene()->GetCurrentArena() != Scene()->GetArena(4); ++i)
        Frame();
    EXPECT_EQ(Scene()->GetCurrentArena(), Scene()->GetArena(4));
}

TEST_F(PlaceTheRegaliaQuestTest, TheMotherBearChasesTheBatsOnlyBetweenTheDiagramAndTheirFlight)
{
    EnterRegalia(R::eRegaliaAltarSeen.Mask()); // in area 0, where she waits
    RunScript();
    // This character is found in area 0, where EnterRegalia always starts.
    game::AdventureCharacter* mum = InArea("MumBear");
    ASSERT_NE(mum, nullptr);
    struct Row {
        unsigned long long before, after;
        char const* first;
        bool flee;
    };
    // Only with the diagram passed and the bats not yet chased does reaching her set BatsChased
    // and play the flight. Before the diagram, and after the chase, she gives KVHR0307 and the
    // bits stay as they were.
    std::vector<Row> const rows = {
        {R::eRegaliaAltarSeen.Mask(), R::eRegaliaAltarSeen.Mask(), "KVHR0307", false},
        {(R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched | R::eRegaliaBatDiagramPassed).Mask(),
         (R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched | R::eRegaliaBatDiagramPassed | R::eRegaliaBatsChased).Mask(),
         "KVHR0178", true},
        {(R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched | R::eRegaliaBatDiagramPassed | R::eRegaliaBatsChased).Mask(),
         (R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched | R::eRegaliaBatDiagramPassed | R::eRegaliaBatsChased).Mask(),
         "KVHR0307", false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.before);
        SetBits(14, row.before);
        device::ClearAudioRecords();
        Q14()->OnReachedCharacter(*mum, 0xFFFFFFFFu);
        EXPECT_EQ(Q14()->GetBitset(), row.after);
        RunScript();
        std::vector<std::string> const clips = Started();
        std::vector<std::string> const lines = RgVoices(clips);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), row.first);
        if (row.flee) {
            // The order is: bear agrees, roar, bat flaps, then KVHR0180, with the fleeing bats
            // showing their panic animation.
            EXPECT_LT(RgAt(clips, "SFX_BearAgrees"), RgAt(clips, "SFX_BearRoar"));
            EXPECT_LT(RgAt(clips, "SFX_BearRoar"), RgAt(clips, "SFX_BatFlaps"));
            EXPECT_LT(RgAt(clips, "SFX_BatFlaps"), RgAt(clips, "KVHR0180"));
            EXPECT_EQ(Shows(InArea("BatsFleeing")), hv::HashString("Bats_Fly_Panic"));
        }
    }
    // Busy: nothing at all.
    SetBits(14, (R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched | R::eRegaliaBatDiagramPassed).Mask());
    // A long delay keeps the global sequencer busy, and reaching her must then do nothing.
    L4()->SeqDelay(60000);
    Q14()->OnReachedCharacter(*mum, 0xFFFFFFFFu);
    EXPECT_FALSE(QuestHas(R::eRegaliaBatsChased));
    // The pending delay is dropped so it does not hold up later frames.
    L4()->GetGlobalSeq().Empty();
}

TEST_F(PlaceTheRegaliaQuestTest, TapsAnswerByRowHeldAndBusy)
{
    EnterRegalia(R::eRegaliaPlateSunk.Mask());
    RunScript();
    struct Row {
        char const* name;
        unsigned long long bits;
        bool held, busy;
        unsigned long long after;
        char const* line;  // "" none, "*" one random line
    };
    // Each row gives a tap target, the bits before, and whether the tap is held or a script is
    // busy. The tap must leave the bits as listed. Held or busy taps answer with nothing. Tapping
    // the altar alone adds AltarSeen. The bats speak only after the diagram and before the chase.
    // "*" accepts any single line.
    std::vector<Row> const rows = {
        {"FakeWall", R::eRegaliaPlateSunk.Mask(), false, false, R::eRegaliaPlateSunk.Mask(), "KVHR0173"},
        {"FakeWall", R::eRegaliaPlateSunk.Mask(), true, false, R::eRegaliaPlateSunk.Mask(), ""},
        {"FakeWall", R::eRegaliaPlateSunk.Mask(), false, true, R::eRegaliaPlateSunk.Mask(), ""},
        {"Altar", R::eRegaliaPlateSunk.Mask(), false, false, (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen).Mask(), "KVHR0174"},
        {"Pillow1", (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen).Mask(), false, false,
         (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen).Mask(), "KVNA0951"},
        {"Pillow2", (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen | R::eRegaliaAllTaken).Mask(), false, false,
         (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen | R::eRegaliaAllTaken).Mask(), "KVHR0186"},
        {"Altar", R::eRegaliaPlateSunk.Mask(), true, false, R::eRegaliaPlateSunk.Mask(), ""},
        {"Pillow0", R::eRegaliaPlateSunk.Mask(), false, true, R::eRegaliaPlateSunk.Mask(), ""},
        {"Bats", (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen | R::eRegaliaBatDiagramPassed).Mask(), false, false,
         (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen | R::eRegaliaBatDiagramPassed).Mask(), "KVNA0952"},
        {"Bats", (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen | R::eRegaliaBatDiagramPassed | R::eRegaliaBatsChased).Mask(),
         false, false,
         (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen | R::eRegaliaBatDiagramPassed | R::eRegaliaBatsChased).Mask(), ""},
        {"Bats", (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen | R::eRegaliaBatDiagramPassed).Mask(), true, false,
         (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen | R::eRegaliaBatDiagramPassed).Mask(), ""},
        {"Rod", R::eRegaliaPlateSunk.Mask(), false, false, R::eRegaliaPlateSunk.Mask(), "*"},
        {"Orb", R::eRegaliaPlateSunk.Mask(), false, true, R::eRegaliaPlateSunk.Mask(), ""},
        {"CrownGrumvald", (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen).Mask(), false, false,
         (R::eRegaliaPlateSunk | R::eRegaliaAltarSeen).Mask(), ""},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.bits) + (row.held ? " held" : "") +
                     (row.busy ? " busy" : ""));
        SetBits(14, row.bits);
        // The sequencer is emptied so a previous row's script does not count as busy.
        L4()->GetGlobalSeq().Empty();
        if (row.busy)
            L4()->SeqDelay(60000);
        std::unique_ptr<game::AdventureCharacter> c = Named(row.name);
        Q14()->OnTouch(*c, hv::Vector2(), row.held);
        EXPECT_EQ(Q14()->GetBitset(), row.after);
        // The busy delay is cleared before running the script, so the check does not wait out
        // 60000.
        if (row.busy)
            L4()->GetGlobalSeq().Empty();
        device::ClearAudioRecords();
        RunScript();
        std::vector<std::string> const lines = RgVoices(Started());
        if (std::string(row.line) == "*")
            EXPECT_EQ(lines.size(), 1u);
        else if (std::string(row.line).empty())
            EXPECT_TRUE(lines.empty());
        else
            EXPECT_EQ(lines, std::vector<std::string>{row.line});
    }
}

TEST_F(PlaceTheRegaliaQuestTest, TheSnakeRoomDoorwayBlocksLaunchesTheBatDiagramThenBlocksAgain)
{
    EnterRegalia((R::eRegaliaPlateSunk | R::eRegaliaAltarSeen).Mask());
    GoToArea(3);
    RunScript();
    game::AdventureCharacter* doorway = InArea("SnakeRoomEntrance");
    ASSERT_NE(doorway, nullptr);
    // The handled flag is reset so the check below sees only this touch.
    Manager().SetHandledBaseCase(false);
    Q14()->OnTouch(*doorway, hv::Vector2(), false);
    EXPECT_TRUE(Manager().HasHandledBaseCase()) << "the doorway does not take her through";
    // Up to 600 frames are run until the diagram is launched.
    for (int i = 0; i < 600 && !QuestHas(R::eRegaliaBatDiagramLaunched); ++i)
        Frame();
    EXPECT_TRUE(QuestHas(R::eRegaliaBatDiagramLaunched));

    // Back from the diagram unanswered (no record to replay): the bats block again.
    EnterRegalia((R::eRegaliaPlateSunk | R::eRegaliaAltarSeen | R::eRegaliaBatDiagramLaunched).Mask(), 0, 1, [] {
        Save().Set(game::GameSaveData::kLaunchHash, 0, 0);
        Save().Set(game::GameSaveData::kLaunchGame, 0, game::eMiniGameRiding);
    });
    EXPECT_TRUE(QuestHas(R::eRegaliaBatDiagramLaunched));
    GoToArea(3);
    RunScript();
    doorway = InArea("SnakeRoomEntrance");
    device::ClearAudioRecords();
    Manager().SetHandledBaseCase(false);
    Q14()->OnTouch(*doorway, hv::Vector2(), false);
    EXPECT_TRUE(Manager().HasHandledBaseCase());
    RunScript();
    std::vector<std::string> const clips = Started();
    // The bat flaps come before KVNA0952, and that line must have started.
    EXPECT_LT(RgAt(clips, "SFX_MultiBatsFlaps"), RgAt(clips, "KVNA0952"));
    ASSERT_LT(RgAt(clips, "KVNA0952"), static_cast<long>(clips.size()));
}

TEST_F(PlaceTheRegaliaQuestTest, TheHintFollowsTheBitsEvenWhileAScriptRuns)
{
    EnterRegalia(0);
    RunScript();
    struct Row {
        unsigned long long bits;
        char const* line;
    };
    // Rows are chosen by bits alone. Passed without BatsChased gives KVNA0952, adding BatsChased
    // falls back to KVNA0951, and AllTaken gives KVNA0953.
    std::vector<Row> const rows = {
        {0, "KVNA0946"},
        {(R::eRegaliaAltarSeen | R::eRegaliaBatDiagramPassed).Mask(), "KVNA0952"},
        {R::eRegaliaAltarSeen.Mask(), "KVNA0951"},
        {(R::eRegaliaAltarSeen | R::eRegaliaBatDiagramPassed | R::eRegaliaBatsChased).Mask(), "KVNA0951"},
        {(R::eRegaliaAltarSeen | R::eRegaliaAllTaken).Mask(), "KVNA0953"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        SetBits(14, row.bits);
        // A short delay keeps a script running, so the hint must still be chosen from the bits.
        L4()->SeqDelay(10);
        device::ClearAudioRecords();
        Q14()->OnPressedHintButton();
        RunScript();
        EXPECT_EQ(RgVoices(Started()), std::vector<std::string>{row.line});
    }
}

TEST_F(PlaceTheRegaliaQuestTest, TheStartPutsBackWhatWasCarriedAndNotLaid)
{
    struct Row {
        unsigned long long bits;
        std::vector<std::string> items;
    };
    // Taken but not placed items are put back in crown, orb, rod order. A placed crown comes back
    // as nothing. A rod on Pillow0 leaves only the orb. Nothing taken gives nothing.
    std::vector<Row> const rows = {
        {(R::eRegaliaAltarSeen | R::eRegaliaRodTaken | R::eRegaliaCrownTaken | R::eRegaliaOrbTaken).Mask(),
         {"CrownGrumvald", "Orb", "Rod"}},
        {(R::eRegaliaAltarSeen | R::eRegaliaCrownTaken | R::eRegaliaCrownPlaced | R::eRegaliaCrownOnPillow0).Mask(), {}},
        {(R::eRegaliaAltarSeen | R::eRegaliaRodTaken | R::eRegaliaOrbTaken | R::eRegaliaRodPlaced |
             R::eRegaliaRodOnPillow0).Mask(),
         {"Orb"}},
        {R::eRegaliaAltarSeen.Mask(), {}},
    };
    for (Row const& row : rows) {
        EnterRegalia(row.bits);
        EXPECT_EQ(Regalia(), row.items) << row.bits;
    }
    // A pending bat-diagram result is replayed before the satchel is rebuilt, and its
    // record cleared.
    EnterRegalia((R::eRegaliaAltarSeen | R::eRegaliaCrownTaken | R::eRegaliaBatDiagramLaunched).Mask(), 0, 1, [] {
        Save().Set(game::GameSaveData::kLaunchHash, 0, hv::HashString("BatsBlocking"));
        Save().Set(game::GameSaveData::kLaunchGame, 0, game::eMiniGameDiagrams);
        Save().Set(game::GameSaveData::kLaunchObject, 0, 16);
        Save().Set(game::GameSaveData::kLaunchResult, 0, 1);
    });
    // The replay must set Passed, rebuild the satchel with only the taken crown, and clear the
    // launch hash to 0.
    EXPECT_TRUE(QuestHas(R::eRegaliaBatDiagramPassed)) << "the diagram counts as passed";
    EXPECT_EQ(Regalia(), std::vector<std::string>{"CrownGrumvald"});
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchHash), 0);
    RunScript();
}

} // namespace zone4test
