// The witch's-wishes quest: the satchel rebuilt on a start, the witch's answers, the
// final and leaving scenes, and the taps, multi-taps and rubs on the wished-for objects.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone3/Zone3Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;
using W = game::TheWitchesWishesQuest;

namespace zone3test {
namespace {

using game::TheWitchesWishesQuest;
namespace WBS = game::BerryState;

// The wishes quest begun (the kit given, the opening heard) and as far as each wish.
constexpr unsigned long long kBegun = (W::kKitGiven | W::kIntroDone).Mask();
// Each constant adds one wish bit to the one before, so kThirdDone holds kBegun and all three wish
// bits.
constexpr unsigned long long kFirstDone = kBegun | W::kFirstWish.Mask();
constexpr unsigned long long kSecondDone = kFirstDone | W::kSecondWish.Mask();
constexpr unsigned long long kThirdDone = kSecondDone | W::kThirdWish.Mask();

// Helpers for reading the satchel, giving items, resetting the wishes quest between rows and
// keeping only spoken lines from what was heard.
class WishesQuestTest : public Zone3Test {
protected:
    // (name, tag) of the satchel's items in slot order.
    static std::vector<std::pair<std::string, uint32_t>> Items()
    {
        // The satchel's slots are walked from 0 to GetListSize, and empty slots are skipped. The
        // list is therefore in slot order with gaps closed.
        std::vector<std::pair<std::string, uint32_t>> out;
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        for (unsigned short i = 0; i < s.GetListSize(); ++i)
            if (s.at(i) != nullptr)
                out.emplace_back(s.at(i)->GetName(), s.at(i)->GetTag());
        return out;
    }
    static game::AdventureInventoryItem* WishItem(char const* name)
    {
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        // The item is the one in the slot FindByName returns for the name.
        return static_cast<game::AdventureInventoryItem*>(s.at(s.FindByName(name)));
    }
    static void WishReset(uint64_t bits)
    {
        // The reset clears every quest 11 bit and sets the row's, then empties the satchel and the
        // script. It also clears the witch-drop flag and the handled flag, so no row sees what an
        // earlier row left.
        Wishes().setCondition(~0ull, false);
        Wishes().setCondition(bits, true);
        Scene()->GetInventory().Clear();
        ClearScript();
        Wishes().ResetWitchItemDrops();
        Manager().SetHandledBaseCase(false);
    }
    static void Give(char const* name, uint32_t tag)
    {
        // The item goes into the InventoryItems group with the given tag.
        Wishes().ManuallyAddItemToInventoryWithoutGotIt(name, "InventoryItems", tag);
    }
    static std::vector<std::string> Voices(std::vector<std::string> heard)
    {
        // Clips not starting with KV are dropped, and so are those starting with KVNAVS. For
        // example, {SFX_X, KVWI0036, KVNAVS0002} becomes {KVWI0036}.
        heard.erase(std::remove_if(heard.begin(), heard.end(),
                                   [](std::string const& s) {
                                       return s.compare(0, 2, "KV") != 0 || s.compare(0, 6, "KVNAVS") == 0;
                                   }),
                    heard.end());
        return heard;
    }
};

using ItemList = std::vector<std::pair<std::string, uint32_t>>;

// On entry the satchel is rebuilt from quest 11's bits in a fixed order, and the bits are brought
// into line with what fit. Five items fit: with six earned, rock 2's carried bit is cleared, and
// blue bush 2's first flag gives way to its second. After the third wish nothing is given back.
TEST_F(WishesQuestTest, TheStartPutsTheCarriedItemsBackInOrder)
{
    // The all-ones tag is the one the sewing kit is expected with; the same value is passed as the
    // reason for a plain walk.
    uint32_t const plain = 0xFFFFFFFFu;
    struct Row {
        uint64_t bits;
        ItemList items;
        uint64_t after;
    } const rows[] = {
        {0, {{"SewingKit", plain}}, 0},
        {kBegun | (W::kGeode0Taken | W::kGeode2Taken | W::kRock1Carried | W::kRock1Cracked).Mask(),
         {{"Geode", 0}, {"Rock", 1}, {"Geode", 2}},
         kBegun | (W::kGeode0Taken | W::kGeode2Taken | W::kRock1Carried | W::kRock1Cracked).Mask()},
        {kFirstDone | (W::kRed1First | W::kRed1Second | W::kBlue0First | W::kBlue0Second).Mask(),
         {{"BlueBerries", 0}, {"RedBerries", 1}},
         kFirstDone | (W::kRed1First | W::kRed1Second | W::kBlue0First | W::kBlue0Second).Mask()},
        // Six into five: the sixth, a decoy, goes back to its place.
        {kBegun | (W::kAllGeodes | W::kAllRocksCarried | W::kRock0Cracked | W::kRock1Cracked | W::kRock2Cracked).Mask(),
         {{"Geode", 0}, {"Rock", 0}, {"Geode", 1}, {"Rock", 1}, {"Geode", 2}},
         kBegun | (W::kAllGeodes | W::kRock0Carried | W::kRock1Carried | W::kRock0Cracked | W::kRock1Cracked |
             W::kRock2Cracked).Mask()},
        {kFirstDone | (W::kAllRed | W::kBlue0First | W::kBlue1First | W::kBlue2First).Mask(),
         {{"RedBerries", 0}, {"BlueBerries", 0}, {"RedBerries", 1}, {"BlueBerries", 1}, {"RedBerries", 2}},
         kFirstDone | (W::kAllRed | W::kBlue0First | W::kBlue1First | W::kBlue2Second).Mask()},
        {kSecondDone | (W::kAllNests | W::kGrassNestSecond).Mask(),
         {{"BirdsNest", 0}, {"BirdsNest", 1}, {"BirdsNest", 2}},
         kSecondDone | (W::kTreeNestTaken | W::kGroundNestTaken | W::kGrassNestTaken | W::kGrassNestSecond).Mask()},
        {kThirdDone | (W::kAllNests | W::kGrassNestSecond).Mask(),
         {},
         kThirdDone | (W::kTreeNestTaken | W::kGroundNestTaken | W::kGrassNestTaken | W::kGrassNestSecond).Mask()},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.bits);
        // Quest 11's bits are the row's, with quests 9 and 10 entered complete, in area 0.
        EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, r.bits, true, false}}, 0);
        EXPECT_EQ(Items(), r.items);
        // The bitset read after entry shows which bits the rebuild kept, cleared or changed.
        EXPECT_EQ(Wishes().GetBitset(), r.after);
        Leave();
    }
}

// The opening dialogue plays on entry while only kKitGiven is set, and kIntroDone is set once it
// has run.
TEST_F(WishesQuestTest, TheDialogueRunsAgainUntilItEnds)
{
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, W::kKitGiven.Mask(), true, false}}, 1);
    // RunScript plays the queued script to its end and returns the clips heard; Voices keeps only
    // the spoken lines.
    std::vector<std::string> const heard = Voices(RunScript());
    std::vector<std::string> const intro = {"KVWI0036", "KVHR0120", "KVWI0037", "KVHR0121", "KVWI0038"};
    EXPECT_EQ(heard, intro);
    EXPECT_TRUE(QuestHas(W::kIntroDone));
}

// The witch's answer depends on the reason she was reached with and on what is carried. A complete
// set is taken and grants the next wish. An incomplete set, or a plain walk, gets a reminder and
// takes nothing. Cracked rocks and shaken berries are taken back while other items stay. After the
// third wish she says nothing.
TEST_F(WishesQuestTest, TheWitchAnswersByReason)
{
    uint32_t const plain = 0xFFFFFFFFu;
    struct Row {
        // The reason's hash is what OnReachedCharacter receives; the plain tag stands in for no
        // reason.
        char const* reason;  // nullptr: a plain walk
        uint64_t bits;
        ItemList carried;
        std::vector<std::string> lines;
        size_t left;  // items left in the satchel
        uint64_t after;
    } const rows[] = {
        {"SewingKit",
         0,
         {{"SewingKit", plain}},
         {"KVWI0036", "KVHR0120", "KVWI0037", "KVHR0121", "KVWI0038"},
         0,
         W::kKitGiven.Mask()},
        {"Rock",
         kBegun | (W::kRock0Carried | W::kRock1Carried | W::kRock0Cracked | W::kRock1Cracked).Mask(),
         {{"Rock", 0}, {"Rock", 1}, {"Geode", 0}},
         {"KVWI0041"},
         1,
         kBegun | (W::kRock0Cracked | W::kRock1Cracked).Mask()},
        {"Geode",
         kBegun | (W::kAllGeodes | W::kRock2Carried | W::kRock2Cracked).Mask(),
         {{"Geode", 0}, {"Geode", 1}, {"Geode", 2}, {"Rock", 2}},
         {"KVWI0042", "KVHR0127"},
         0,
         kFirstDone | (W::kAllGeodes | W::kRock2Cracked).Mask()},
        {"Geode",
         kBegun | (W::kGeode0Taken | W::kGeode1Taken).Mask(),
         {{"Geode", 0}, {"Geode", 1}},
         {"KVWI0039", "KVHR0043", "KVWI0040"},
         2,
         kBegun | (W::kGeode0Taken | W::kGeode1Taken).Mask()},
        {"RedBerries",
         kFirstDone | W::kAllRed.Mask(),
         {{"RedBerries", 0}, {"RedBerries", 1}, {"RedBerries", 2}},
         {"KVWI0046", "KVHR0132"},
         0,
         kSecondDone | W::kAllRed.Mask()},
        {"RedBerries",
         kFirstDone | W::kRed0First.Mask(),
         {{"RedBerries", 0}},
         {"KVWI0043", "KVHR0043", "KVWI0044"},
         1,
         kFirstDone | W::kRed0First.Mask()},
        {"BlueBerries",
         kFirstDone | (W::kBlue0First | W::kBlue0Second | W::kBlue2First | W::kBlue2Second).Mask(),
         {{"BlueBerries", 0}, {"BlueBerries", 2}, {"RedBerries", 0}},
         {"KVWI0045"},
         1,
         kFirstDone | (W::kBlue0Second | W::kBlue2Second).Mask()},
        {"BirdsNest",
         kSecondDone | (W::kTreeNestTaken | W::kGroundNestTaken).Mask(),
         {{"BirdsNest", 0}},
         {"KVWI0047", "KVHR0043", "KVWI0048"},
         1,
         kSecondDone | (W::kTreeNestTaken | W::kGroundNestTaken).Mask()},
        {nullptr, kBegun, {}, {"KVWI0039", "KVHR0043", "KVWI0040"}, 0, kBegun},
        {nullptr, 0, {}, {"KVWI0039", "KVHR0043", "KVWI0040"}, 0, 0},
        {nullptr, kFirstDone, {}, {"KVWI0043", "KVHR0043", "KVWI0044"}, 0, kFirstDone},
        {nullptr, kSecondDone | W::kAllNests.Mask(), {}, {"KVWI0047", "KVHR0043", "KVWI0048"}, 0, kSecondDone | W::kAllNests.Mask()},
        {nullptr, kThirdDone, {}, {}, 0, kThirdDone},
        {"Clover", kThirdDone, {}, {}, 0, kThirdDone},
    };
    // One entry serves every row; the script run afterwards plays the entry dialogue out so it
    // does not mix with the rows' lines.
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kBegun, true, false}}, 1);
    RunScript();
    game::AdventureInteractable* witch = Agent(1, "Witch");
    ASSERT_NE(witch, nullptr);
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.reason != nullptr ? r.reason : "plain") + " " + std::to_string(r.bits));
        // Each row resets the bits, satchel and script before giving its own items.
        WishReset(r.bits);
        for (auto const& item : r.carried)
            Give(item.first.c_str(), item.second);
        Wishes().OnReachedCharacter(*witch, r.reason != nullptr ? hv::HashString(r.reason) : plain);
        // left counts the items still in the satchel after the answer, such as the geode when
        // rocks are the reason.
        EXPECT_EQ(Items().size(), r.left);
        EXPECT_EQ(Wishes().GetBitset(), r.after);
        EXPECT_EQ(Voices(RunScript()), r.lines);
    }
}

// A drop on the witch starts a walk to her while no earlier drop is pending. A second drop before
// the script has run starts none, and running the script clears the flag.
TEST_F(WishesQuestTest, DropsOnTheWitchCountOncePerScript)
{
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kBegun, true, false}}, 1);
    RunScript();
    game::AdventureInteractable* witch = Agent(1, "Witch");
    WishReset(kBegun | (W::kGeode0Taken | W::kGeode1Taken).Mask());
    Give("Geode", 0);
    Give("Geode", 1);
    // The walk target is cleared before each drop so that the check after it sees only what that
    // drop set.
    Scene()->SetWalkTarget(nullptr, 0);
    // The walk is aimed with the dropped item's name hash, and WitchItemDropped stays set until
    // the script ends.
    Wishes().DroppedItemOnCharacter(*WishItem("Geode"), *witch);
    EXPECT_EQ(Scene()->GetWalkTargetID(), hv::HashString("Geode"));
    EXPECT_TRUE(Wishes().WitchItemDropped());
    Scene()->SetWalkTarget(nullptr, 0);
    Wishes().DroppedItemOnCharacter(*WishItem("Geode"), *witch);
    EXPECT_EQ(Scene()->GetWalkTarget(), nullptr);
    // Running the script to its end clears the drop flag, so the next drop starts a walk again.
    RunScript();
    EXPECT_FALSE(Wishes().WitchItemDropped());
    Wishes().DroppedItemOnCharacter(*WishItem("Geode"), *witch);
    EXPECT_EQ(Scene()->GetWalkTargetID(), hv::HashString("Geode"));
}

// Dropped on another character, a cracked rock or a picked blue bush's berries leave the satchel,
// and their carried or first bit is cleared. An uncracked rock, a geode, or an item whose tag is
// out of range stays, and its bits are unchanged.
TEST_F(WishesQuestTest, DecoysDroppedElsewhereGoBack)
{
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kBegun, true, false}}, 3);
    RunScript();
    // Ge0 serves as the character that is not the witch.
    game::AdventureInteractable* other = Agent(3, "Ge0");
    struct Row {
        char const* item;
        uint32_t tag;
        uint64_t bits, after;
        size_t left;
    } const rows[] = {
        {"Rock", 1, kBegun | (W::kRock1Carried | W::kRock1Cracked).Mask(), kBegun | W::kRock1Cracked.Mask(), 0},
        {"Rock", 1, kBegun | W::kRock1Carried.Mask(), kBegun | W::kRock1Carried.Mask(), 1}, // not cracked: stays
        {"Rock", 7, kBegun | (W::kRock1Carried | W::kRock1Cracked).Mask(), kBegun | (W::kRock1Carried | W::kRock1Cracked).Mask(),
         1}, // a tag out of range
        {"BlueBerries", 1, kFirstDone | (W::kBlue1First | W::kBlue1Second).Mask(), kFirstDone | W::kBlue1Second.Mask(), 0},
        {"BlueBerries", 3, kFirstDone | (W::kBlue1First | W::kBlue1Second).Mask(), kFirstDone | (W::kBlue1First | W::kBlue1Second).Mask(),
         1},
        {"Geode", 0, kBegun | W::kGeode0Taken.Mask(), kBegun | W::kGeode0Taken.Mask(), 1},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.item) + " " + std::to_string(r.tag));
        WishReset(r.bits);
        Give(r.item, r.tag);
        // The CASFX flag is reset before each drop so that PlayedItemCASFX reports this drop
        // alone.
        Wishes().ResetFlagForItemCASFX();
        Wishes().DroppedItemOnCharacter(*WishItem(r.item), *other);
        // An item that left the satchel is marked used, so the scene never snaps it back.
        EXPECT_EQ(Wishes().PlayedItemCASFX(), r.left == 0);
        // One frame lets the scene finish the drop before the satchel is counted.
        Frame();
        EXPECT_EQ(Items().size(), r.left);
        EXPECT_EQ(Wishes().GetBitset(), r.after);
    }
}

// Granting the first wish with rock 2 carried clears kRock2Carried and leaves red bush 0 on the
// bush.
TEST_F(WishesQuestTest, FirstWishClearsTheRocksSharedBit)
{
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kBegun, true, false}}, 1);
    RunScript();
    WishReset(kBegun | (W::kAllGeodes | W::kRock2Carried | W::kRock2Cracked).Mask());
    Give("Geode", 0);
    Give("Geode", 1);
    Give("Geode", 2);
    Give("Rock", 2);
    // Arriving with the geodes as the reason grants the first wish here, as in the answer table.
    Wishes().OnReachedCharacter(*Agent(1, "Witch"), hv::HashString("Geode"));
    EXPECT_FALSE(QuestHas(W::kRock2Carried));
    EXPECT_EQ(Wishes().GetRedBerryState(0), WBS::eOnBush);
}

// With the second wish done and every nest in, arriving with a nest grants the third wish and
// empties the satchel. The final scene shows the kit picture during exactly two of its lines and
// then hides it. The witch leaves, but quest 11 stays active.
TEST_F(WishesQuestTest, TheFinalSceneShowsTheKitForTwoLines)
{
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kSecondDone | W::kAllNests.Mask(), true, false}}, 1);
    RunScript();
    ASSERT_NE(Wishes().GetOverlay(), nullptr);
    // The item list is built before the walk, but its result is not checked.
    Items();
    Wishes().OnReachedCharacter(*Agent(1, "Witch"), hv::HashString("BirdsNest"));
    EXPECT_TRUE(QuestHas(W::kThirdWish));
    EXPECT_TRUE(Items().empty());
    std::vector<std::string> heard;
    std::vector<std::string> shownDuring;
    device::ClearAudioRecords();
    // At most 4000 frames are stepped, stopping once the script is empty.
    for (int i = 0; i < 4000 && !Script().IsEmpty(); ++i) {
        Frame();
        // Started holds every clip since the last clear. Entries past the previous size are the
        // ones that began this frame, and they are kept when the overlay is visible on that frame.
        std::vector<std::string> const now = Started();
        for (size_t k = heard.size(); k < now.size(); ++k)
            if (Wishes().GetOverlay()->m_bVisible)
                shownDuring.push_back(now[k]);
        heard = now;
    }
    std::vector<std::string> const voices = Voices(heard);
    std::vector<std::string> const expected = {"KVWI0049", "KVHR0135", "KVWI0050", "KVHR0137",
                                               "KVWI0051", "KVNA0248e", "KVHR0138"};
    EXPECT_EQ(voices, expected);
    EXPECT_EQ(Voices(shownDuring), (std::vector<std::string>{"KVHR0137", "KVWI0051"}));
    EXPECT_FALSE(Wishes().GetOverlay()->m_bVisible);
    EXPECT_TRUE(QuestHas(W::kWitchGone));
    EXPECT_FALSE(Shown(Agent(1, "Witch")));
    // The witch leaving does not end quest 11.
    EXPECT_TRUE(Manager().IsQuestActive(11));
}

// Touching MumBear or LeaveZone in area 7 ends quest 11 only after the third wish and once the
// witch has gone. Before that, MumBear only speaks and LeaveZone queues nothing.
TEST_F(WishesQuestTest, LeavingEndsTheQuestAfterTheThirdWishOnly)
{
    struct Row {
        char const* name;
        uint64_t bits;
        bool ends;
        std::vector<std::string> first;  // the first clips heard
    } const rows[] = {
        {"MumBear", kFirstDone, false, {"KVHR0305"}},
        {"LeaveZone", kFirstDone, false, {}},
        {"MumBear", kThirdDone | W::kWitchGone.Mask(), true, {"SFX_Wolves", "KVHR0140", "SFX_MumQuick"}},
        {"LeaveZone", kThirdDone | W::kWitchGone.Mask(), true, {"SFX_Wolves", "KVHR0140", "SFX_MumQuick"}},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits));
        EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, r.bits, true, false}}, 7);
        // The entry script is played out and cleared, so only the touch's own script is heard.
        RunScript();
        ClearScript();
        Manager().SetHandledBaseCase(false);
        // The touch is made far off-screen, so nothing about where it landed decides the outcome.
        Wishes().OnTouch(*Agent(7, r.name), hv::Vector2(-1000, -1000), false);
        if (std::string(r.name) == "LeaveZone" && !r.ends) {
            EXPECT_TRUE(Script().IsEmpty());
        }
        std::vector<std::string> heard = RunScript();
        // The assertion keeps the slice below from reading past the clips heard.
        ASSERT_GE(heard.size(), r.first.size());
        EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + r.first.size()), r.first);
        EXPECT_EQ(Manager().IsQuestComplete(11), r.ends);
        if (r.ends) {
            // Completion is also written to the save's quest-complete entry for quest 11, and the
            // final scene's KVNA0248e is not replayed.
            EXPECT_EQ(Save().Get(game::GameSaveData::kQuestComplete, 11), 1);
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVNA0248e"), 0);
        }
        Leave();
    }
}

// After the kit, and before the first wish, a multi-tap cracks a whole rock or takes an untaken
// geode. The bits change at once; once the script runs, the item is in the satchel and the object
// is hidden. A cracked rock, a taken geode, or a tap outside that stage does nothing.
TEST_F(WishesQuestTest, MultiTapsCrackRocksAndGeodes)
{
    struct Row {
        char const* name;
        uint64_t bits;
        uint64_t after;
        ItemList items;  // after the script ran
        char const* line;
    } const rows[] = {
        {"Ro1", kBegun, kBegun | (W::kRock1Carried | W::kRock1Cracked).Mask(), {{"Rock", 1}}, "KVHR0124"},
        {"Ro1", kBegun | W::kRock1Cracked.Mask(), kBegun | W::kRock1Cracked.Mask(), {}, ""}, // cracked already
        {"Ge2", kBegun, kBegun | W::kGeode2Taken.Mask(), {{"Geode", 2}}, "KVHR0125"},
        {"Ge2", kBegun | W::kGeode2Taken.Mask(), kBegun | W::kGeode2Taken.Mask(), {}, ""},
        {"Ge2", kFirstDone, kFirstDone, {}, ""}, // after the first wish
        {"Ge2", 0, 0, {}, ""},                   // before the kit
    };
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kBegun, true, false}}, 3);
    RunScript();
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits));
        WishReset(r.bits);
        game::AdventureInteractable* c = Agent(3, r.name);
        // Earlier rows hide the cracked object, so each row first makes its animation visible
        // again.
        c->GetTileAnimation()->SetVisible(true);
        Wishes().OnMultiTap(*c);
        // The bits are checked before the script runs: OnMultiTap sets them itself.
        EXPECT_EQ(Wishes().GetBitset(), r.after);
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(Items(), r.items);
        if (*r.line != '\0') {
            EXPECT_EQ(std::count(heard.begin(), heard.end(), r.line), 1);
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "SFX_StoneCracks"), 1);
            EXPECT_FALSE(Shown(c));
            // The object is turned back on in the scene so that the next row finds it as the entry
            // left it.
            Wishes().EnableAgentFromScene(c->GetName(), true);
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
    // Failures: "KVNA0346" only on a geode or a whole rock while the geodes are not all in.
    struct Fail {
        char const* name;
        uint64_t bits;
        bool line;
    } const fails[] = {{"Ge0", kBegun, true},
                       {"Ro0", kBegun, true},
                       {"Ro0", kBegun | W::kRock0Cracked.Mask(), false},
                       {"Ge0", kBegun | W::kAllGeodes.Mask(), false},
                       {"Ge0", 0, false},
                       {"RedBerries0", kBegun, false}};
    for (Fail const& f : fails) {
        SCOPED_TRACE(std::string(f.name) + " fail " + std::to_string(f.bits));
        WishReset(f.bits);
        // Each failure is reported with a count of 1; the expected line depends only on the object
        // and the bits.
        Wishes().OnMultiTapFail(*Agent(3, f.name), 1);
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVNA0346"), f.line ? 1 : 0);
    }
}

// A tap takes a cracked rock back into the satchel or picks a shaken bush. It takes effect only
// while the zone is not busy, and an untouched rock or full bush gets nothing from a tap.
TEST_F(WishesQuestTest, TapsOnRocksAndBushes)
{
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kBegun, true, false}}, 3);
    RunScript();
    struct Row {
        char const* name;
        uint64_t bits;
        bool busy;
        uint64_t after;
        ItemList items;
    } const rows[] = {
        // A cracked rock in its place is taken again at once, without a line.
        {"Ro2", kBegun | W::kRock2Cracked.Mask(), false, kBegun | (W::kRock2Carried | W::kRock2Cracked).Mask(), {{"Rock", 2}}},
        {"Ro2", kBegun | W::kRock2Cracked.Mask(), true, kBegun | W::kRock2Cracked.Mask(), {}},
        {"Ro2", kBegun, false, kBegun, {}},
        // Berries shaken down are picked.
        {"BlueBerries1",
         kFirstDone | W::kBlue1Second.Mask(),
         false,
         kFirstDone | (W::kBlue1First | W::kBlue1Second).Mask(),
         {{"BlueBerries", 1}}},
        {"RedBerries0",
         kFirstDone | W::kRed0Second.Mask(),
         false,
         kFirstDone | (W::kRed0First | W::kRed0Second).Mask(),
         {{"RedBerries", 0}}},
        {"RedBerries0", kFirstDone, false, kFirstDone, {}},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits) + (r.busy ? " busy" : ""));
        WishReset(r.bits);
        if (r.busy)
            Script().AppendItem(new Z3Busy());
        // Like OnMultiTap, the touch sets the bits itself, before any script runs.
        Wishes().OnTouch(*Agent(3, r.name), hv::Vector2(-1000, -1000), false);
        EXPECT_EQ(Wishes().GetBitset(), r.after);
        // The busy marker is cleared so that RunScript does not play it.
        if (r.busy)
            ClearScript();
        RunScript();
        EXPECT_EQ(Items(), r.items);
    }
    // The first tap on a geode asks "Rock" once.
    WishReset(kBegun);
    // The first tap on a geode, before kRockAsked, queues the question; once kRockAsked is set,
    // the same tap queues nothing.
    Wishes().OnTouch(*Agent(3, "Ge1"), hv::Vector2(-1000, -1000), false);
    EXPECT_FALSE(Script().IsEmpty());
    WishReset(kBegun | W::kRockAsked.Mask());
    Wishes().OnTouch(*Agent(3, "Ge1"), hv::Vector2(-1000, -1000), false);
    EXPECT_TRUE(Script().IsEmpty());
}

// In the first wish's stage, a rub shakes a full bush: its second flag is set, and the bush's line
// and the rustling sound play once. A bush already shaken, or any rub outside that stage, does
// nothing. A failed rub speaks KVNA0347 only on a full bush in that stage.
TEST_F(WishesQuestTest, RubsShakeFullBushesInTheSecondWish)
{
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kFirstDone, true, false}}, 3);
    RunScript();
    struct Row {
        char const* name;
        uint64_t bits;
        uint64_t after;
        char const* line;
    } const rows[] = {
        {"BlueBerries2", kFirstDone, kFirstDone | W::kBlue2Second.Mask(), "KVHR0129"},
        {"RedBerries1", kFirstDone, kFirstDone | W::kRed1Second.Mask(), "KVHR0130"},
        {"RedBerries1", kFirstDone | W::kRed1Second.Mask(), kFirstDone | W::kRed1Second.Mask(), ""},
        {"RedBerries1", kBegun, kBegun, ""},
        {"RedBerries1", kSecondDone, kSecondDone, ""},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits));
        WishReset(r.bits);
        Wishes().OnInteractableRubbed(*Agent(3, r.name));
        EXPECT_EQ(Wishes().GetBitset(), r.after);
        std::vector<std::string> const heard = RunScript();
        if (*r.line != '\0') {
            EXPECT_EQ(std::count(heard.begin(), heard.end(), r.line), 1);
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "SFX_BushRustling"), 1);
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
    struct Fail {
        char const* name;
        uint64_t bits;
        bool line;
    } const fails[] = {{"RedBerries0", kFirstDone, true},
                       {"BlueBerries0", kFirstDone, true},
                       {"BlueBerries0", kFirstDone | W::kBlue0Second.Mask(), false},
                       {"RedBerries0", kBegun, false},
                       {"Ge0", kFirstDone, false}};
    for (Fail const& f : fails) {
        SCOPED_TRACE(std::string(f.name) + " fail " + std::to_string(f.bits));
        WishReset(f.bits);
        Wishes().OnInteractableRubFail(*Agent(3, f.name));
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVNA0347"), f.line ? 1 : 0);
    }
}

// The tree nest appears twice in each order, as it needs two taps. Whatever the order, KVHR0134 is
// heard once, and all three nests end up carried.
TEST_F(WishesQuestTest, TheNestsInEachOrderSayTheLastLineOnce)
{
    std::vector<std::vector<char const*>> const orders = {
        {"NestTree", "NestTree", "NestOnGround", "NestInGrass"},
        {"NestInGrass", "NestOnGround", "NestTree", "NestTree"},
        {"NestOnGround", "NestTree", "NestTree", "NestInGrass"},
    };
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kSecondDone, true, false}}, 2);
    RunScript();
    for (auto const& order : orders) {
        SCOPED_TRACE(order.front());
        WishReset(kSecondDone);
        // Each order starts by turning every nest back on in the scene, with its interaction
        // enabled, since the order before took and hid them.
        for (char const* n : {"NestTree", "NestOnGround", "NestInGrass"}) {
            Wishes().EnableAgentFromScene(hv::HashString(n), true);
            Agent(2, n)->EnableInteraction();
        }
        std::vector<std::string> heard;
        for (char const* n : order) {
            Manager().SetHandledBaseCase(false);
            Wishes().OnTouch(*Agent(2, n), hv::Vector2(-1000, -1000), false);
            // The grass nest's question is answered by closing it once it opened.
            for (int i = 0; i < 200 && std::string(n) == "NestInGrass" && !Scene()->GetPredictionWindow().IsOpen(); ++i)
                Frame();
            // The question is closed by popping its script item and setting the window closed, as
            // an answer would.
            if (Scene()->GetPredictionWindow().IsOpen()) {
                Script().PopItem();
                Scene()->GetPredictionWindow().SetState(game::PredictionWindow::kClosed);
            }
            // Each tap's script is given up to 6000 frames to run out.
            std::vector<std::string> const part = RunScript(6000);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVHR0134"), 1);
        EXPECT_TRUE(QuestHas(W::kTreeNestDown | W::kAllNests | W::kGrassNestSecond));
        ItemList items = Items();
        // The items are sorted because the order in which the nests are taken differs between
        // orders.
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, (ItemList{{"BirdsNest", 0}, {"BirdsNest", 1}, {"BirdsNest", 2}}));
    }
}

// The hint line depends on the area and on how far the current wish has got. The area 1 row also
// checks that the satchel is shown. While the zone is busy, a hint adds nothing.
TEST_F(WishesQuestTest, TheHintByAreaAndWish)
{
    struct Row {
        uint32_t area;
        uint64_t bits;
        char const* line;
        bool satchelShown;
    } const rows[] = {
        {1, 0, "KVNA0346b", true},
        {3, 0, "KVNA0916", false},
        {3, kBegun | W::kGeode0Taken.Mask(), "KVNA0943", false},
        {3, kBegun | W::kAllGeodes.Mask(), "KVNA0916", false},
        {3, kFirstDone | (W::kRed0First | W::kRed1First).Mask(), "KVNA0944", false},
        {3, kFirstDone | W::kAllRed.Mask(), "KVNA0916", false},
        {3, kSecondDone | (W::kTreeNestTaken | W::kGroundNestTaken).Mask(), "KVNA0945", false},
        {3, kSecondDone | W::kAllNests.Mask(), "KVNA0916", false},
        {3, kThirdDone, "KVNA0929", false},
    };
    // Each area is entered once, and only its own rows run inside that entry.
    for (uint32_t area : {1u, 3u}) {
        EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kBegun, true, false}}, area);
        RunScript();
        for (Row const& r : rows) {
            if (r.area != area)
                continue;
            SCOPED_TRACE(std::to_string(r.area) + " " + std::to_string(r.bits));
            WishReset(r.bits);
            Wishes().OnPressedHintButton();
            std::vector<std::string> const heard = Voices(RunScript());
            EXPECT_EQ(heard, std::vector<std::string>{r.line});
            if (r.satchelShown) {
                EXPECT_EQ(Scene()->GetInventory().GetState(), game::AbstractAdventureInventory::kVisible);
            }
        }
        // Busy: nothing.
        WishReset(kBegun);
        Script().AppendItem(new Z3Busy());
        Wishes().OnPressedHintButton();
        // Only the busy marker remains: the hint queued nothing behind it.
        EXPECT_EQ(ScriptSize(), 1u);
        ClearScript();
        Leave();
    }
}

// The kit picture is put into the HUD's animation engine on entry, hidden and on SewingKit_Pickup.
// Ending quest 11 takes it out of that engine.
TEST_F(WishesQuestTest, TheKitPictureLeavesTheHudOnExit)
{
    EnterZone3({{9, 0, false, true}, {10, kKitDone, false, true}, {11, kBegun, true, false}}, 1);
    hv::TileAnimation* overlay = Wishes().GetOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->m_bVisible);
    EXPECT_EQ(overlay->GetCurrentSequenceHash(), hv::HashString("SewingKit_Pickup"));
    // The picture counts as in the HUD only if the HUD engine's list holds that very pointer.
    auto inHud = [&] {
        for (hv::Animation* a : Scene()->GetHUDAnimationEngine().GetAnimations())
            if (a == overlay)
                return true;
        return false;
    };
    EXPECT_TRUE(inHud());
    // EndQuest on quest 11 removes the picture from the HUD engine, and the check after it
    // confirms this.
    Manager().EndQuest(11, true, false);
    EXPECT_FALSE(inHud());
    // The scene ends with the picture still owned by the quest, outside any engine.
    Leave();
}

} // namespace
} // namespace zone3test
