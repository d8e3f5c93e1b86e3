// The castle's first story: its start, its touches by stage, the meat, the drops, the
// knocks, the dog's diagram and the hand-over on entering the triplets' room.
#include <gtest/gtest.h>

#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone5/Zone5Fixture.h"

namespace zone5test {
namespace {

using game::GetToTheTripletsQuest;
using Q = game::GetToTheTripletsQuest;

// The story's word as far as each of its steps.
constexpr unsigned long long kInside = (Q::kBearHidden | Q::kGateCrossed).Mask();
// Each stage ORs one more mask onto the stage before it, so a later constant holds every earlier
// bit, and the exact Bits(17) comparisons below also prove that no stray bit was set.
constexpr unsigned long long kDoorFound = kInside | Q::kDoorTried.Mask();
constexpr unsigned long long kDogDanced = kDoorFound | Q::kDogFact.Mask();
constexpr unsigned long long kMeatHeld = kDogDanced | Q::kMeatTaken.Mask();
constexpr unsigned long long kDogFed = kMeatHeld | Q::kMeatGiven.Mask();
// Winning the diagram sets two bits at once, the reward marker and the held key, so this stage
// adds both masks in one step.
constexpr unsigned long long kKeyWon = kDogFed | (Q::kKeyRewarded | Q::kHasKey).Mask();

class TripletsQuestTest : public Zone5Test {
protected:
    // Keeps only entries whose first two characters are "KV" and drops the SFX_ entries; a string
    // shorter than two characters compares unequal, so it is dropped too.
    static Lines Voices(Lines const& all)
    {
        Lines out;
        for (std::string const& s : all)
            if (s.compare(0, 2, "KV") == 0)
                out.push_back(s);
        return out;
    }
    // Walks every satchel slot up to GetListSize, skips null slots and counts exact name matches,
    // so an item added twice would count 2 rather than 1.
    static int Count(char const* name)
    {
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        int n = 0;
        for (unsigned i = 0; i < satchel.GetListSize(); ++i)
            n += satchel.at(i) != nullptr && satchel.at(i)->GetName() == name ? 1 : 0;
        return n;
    }
    // dynamic_cast gives null if the slot holds another inventory type; callers check Count first
    // so the name is known to be present.
    static game::AdventureInventoryItem* Item(char const* name)
    {
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        return dynamic_cast<game::AdventureInventoryItem*>(satchel.at(satchel.FindByName(name)));
    }
    // A plain lexicographic range check: "KVNA0889" passes, but "KVNA0892" and the longer
    // "KVNA0891b" sort outside it, so any of the four lines counts as the not-yet answer.
    static bool IsNotYet(std::string const& s) { return s >= "KVNA0888" && s <= "KVNA0891"; }
};

TEST_F(TripletsQuestTest, AFreshStartMeetsTheWorriedBearAndTeachesTheHint)
{
    // The zone and area index go into the save before JumpTo, so the adventure scene is built from
    // them.
    Enter();
    Save().Set(game::GameSaveData::kCurrentZone, kZone);
    Save().Set(game::GameSaveData::kZoneAreaIndex, kZone, 4);
    JumpTo(game::SceneIds::eAdventure);
    ASSERT_NE(Scene(), nullptr);
    ASSERT_TRUE(Manager().IsQuestActive(17));
    // Lines started during entry are kept and the drained script is appended, so the first three
    // spoken entries can be checked in order.
    Lines heard = Started();
    Lines const rest = RunScript();
    heard.insert(heard.end(), rest.begin(), rest.end());
    Lines const spoken = Spoken(heard);
    Lines const expected{"KVHR0220", "SFX_MumConcern", "KVHR0221"};
    // Guards the three-entry slice below against a shorter list.
    ASSERT_GE(spoken.size(), expected.size());
    EXPECT_EQ(Lines(spoken.begin(), spoken.begin() + 3), expected);
    // Meeting the bear plays its lines but sets no quest bits.
    EXPECT_EQ(Bits(17), 0u);
    Leave();
}

// One restore case: the saved bits, whether a pending diagram launch is recorded as won, the
// expected meat and key counts, and the bits expected after entry.
struct RestoreRow {
    char const* what;
    unsigned long long bits;
    bool diagramWon;
    int meat;
    int key;
    unsigned long long after;
};

TEST_F(TripletsQuestTest, AResumedStartRebuildsTheSatchelBeforeTheDiagramReturnIsReplayed)
{
    RestoreRow const rows[] = {
        {"meat taken", kMeatHeld, false, 1, 0, kMeatHeld},
        {"meat given", kDogFed, false, 0, 0, kDogFed},
        {"key held", kDogFed | Q::kHasKey.Mask(), false, 0, 1, kDogFed | Q::kHasKey.Mask()},
        {"door unlocked", kDogFed | (Q::kHasKey | Q::kDoorUnlocked).Mask(), false, 0, 0,
         kDogFed | (Q::kHasKey | Q::kDoorUnlocked).Mask()},
        // The return adds the key once, after the restore found bit 8 clear.
        {"diagram won", kDogFed | Q::kDiagramPending.Mask(), true, 0, 1, kKeyWon},
        {"diagram lost", kDogFed | Q::kDiagramPending.Mask(), false, 0, 0, kDogFed},
    };
    for (RestoreRow const& row : rows) {
        SCOPED_TRACE(row.what);
        // The callback edits the save used for this entry; only rows carrying the pending bit get
        // launch fields, so only those rows replay a diagram return during entry.
        EnterCastle(3, 0, row.bits, true, [&](game::GameSaveData& s) {
            if ((row.bits & Q::kDiagramPending.Mask()) == 0)
                return;
            s.Set(game::GameSaveData::kLaunchGame, game::eMiniGameDiagrams);
            s.Set(game::GameSaveData::kLaunchObject, 25);
            // The recorded result is 1 or 0, so a lost diagram is replayed as well and still
            // clears the pending bit, as the "diagram lost" row expects.
            s.Set(game::GameSaveData::kLaunchResult, row.diagramWon ? 1 : 0);
        });
        EXPECT_EQ(Count("Dinner_Meat"), row.meat);
        EXPECT_EQ(Count("TripletsKey"), row.key);
        EXPECT_EQ(Bits(17), row.after);
        Leave();
    }
}

TEST_F(TripletsQuestTest, TheDiagramReturnRewardsOnceAndAlwaysClearsThePendingBit)
{
    struct Row {
        char const* what;
        unsigned long long bits;
        uint32_t object;
        bool success;
        unsigned long long after;
        int keys;
        Lines voices;
    } const rows[] = {
        {"won", kDogFed | Q::kDiagramPending.Mask(), 25, true, kKeyWon, 1, {"KVHR0241"}},
        {"won again, already rewarded",
         kDogFed | (Q::kDiagramPending | Q::kKeyRewarded).Mask(),
         25,
         true,
         kDogFed | Q::kKeyRewarded.Mask(),
         0,
         {}},
        {"lost", kDogFed | Q::kDiagramPending.Mask(), 25, false, kDogFed, 0, {}},
        {"another diagram", kDogFed | Q::kDiagramPending.Mask(), 24, true, kDogFed | Q::kDiagramPending.Mask(), 0, {}},
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.what);
        // The pending bit is stripped before entry so the restore does not replay a return itself,
        // then set after entry and the entry scripts drained, so only the direct call below acts.
        EnterCastle(3, 0, row.bits & ~Q::kDiagramPending.Mask(), true);
        Story()->setCondition(row.bits, true);
        RunScript();
        Story()->OnReturnedFromMinigame(0, game::eMiniGameDiagrams, row.success, row.object, 0, false);
        // Per row: a win on object 25 adds the reward and key bits and clears pending; an earlier
        // reward only clears pending; a loss clears pending; object 24 leaves pending set.
        EXPECT_EQ(Bits(17), row.after);
        EXPECT_EQ(Count("TripletsKey"), row.keys);
        // Only voice lines are kept; a win is checked by its last line alone, since other lines
        // come before it.
        Lines const heard = Voices(RunScript());
        // The key's arrival brings the satchel's own lines first.
        if (row.voices.empty())
            EXPECT_FALSE(Heard(heard, "KVHR0241"));
        else
            EXPECT_EQ(heard.back(), row.voices.back());
        Leave();
    }
}

// One touch case for the triplets' door: the saved bits, the expected spoken entries and bits, and
// whether the heroine is sent walking to the door.
struct DoorRow {
    char const* what;
    unsigned long long bits;
    Lines spoken;
    unsigned long long after;
    bool through;   // the door's own touch (the heroine sent through)
};

TEST_F(TripletsQuestTest, TheTripletsDoorAnswersByStage)
{
    DoorRow const rows[] = {
        {"first try", kInside | Q::kDogFact.Mask(), {"SFX_DoorRattle", "KVHR0237"}, kDogDanced, false},
        {"still locked", kDogDanced, {"SFX_DoorRattle", "KVHR0237"}, kDogDanced, false},
        {"key held", kDogFed | Q::kHasKey.Mask(), {"KVNA0966"}, kDogFed | Q::kHasKey.Mask(), false},
        {"unlocked",
         kDogFed | (Q::kHasKey | Q::kDoorUnlocked).Mask(),
         {"KVHR0245", "KVNA0503"},
         kDogFed | (Q::kHasKey | Q::kDoorUnlocked | Q::kToldToKnock).Mask(),
         false},
        {"told to knock: a tap counts",
         kDogFed | (Q::kHasKey | Q::kDoorUnlocked | Q::kToldToKnock).Mask(),
         {},
         kDogFed | (Q::kHasKey | Q::kDoorUnlocked | Q::kToldToKnock).Mask(),
         false},
        {"open: through",
         kDogFed | (Q::kHasKey | Q::kDoorUnlocked | Q::kToldToKnock | Q::kDoorOpen).Mask(),
         {},
         kDogFed | (Q::kHasKey | Q::kDoorUnlocked | Q::kToldToKnock | Q::kDoorOpen).Mask(),
         true},
    };
    for (DoorRow const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterCastle(1, 0, row.bits, true);
        RunScript();
        // Entry audio is cleared so that only what the touch plays is compared.
        device::ClearAudioRecords();
        Touch("TripletsDoor");
        // Only the open stage makes the door the walk target; the other stages answer in place.
        EXPECT_EQ(Scene()->GetWalkTarget() == Agent("TripletsDoor"), row.through);
        Lines const heard = Spoken(RunScript());
        // The item-use sound is filtered out so the rows list only the story's own sounds and
        // lines.
        Lines filtered;
        for (std::string const& s : heard)
            if (s != "SFX_QuestItemUse")
                filtered.push_back(s);
        EXPECT_EQ(filtered, row.spoken);
        // The first try adds the door bit (kInside plus the fact becomes kDogDanced); the unlocked
        // stage adds the told-to-knock bit.
        EXPECT_EQ(Bits(17), row.after);
        // Held or busy: nothing.
        Touch("TripletsDoor", true);
        // The script has been drained, so an empty sequencer shows the held touch queued nothing.
        EXPECT_TRUE(Base().GetSequencer().IsEmpty());
        Leave();
    }
}

// One dog-touch case: the saved bits, the bits expected right after the touch, whether the dance
// fact fires, and whether the diagram launches.
struct DogTapRow {
    char const* what;
    unsigned long long bits;
    unsigned long long after;
    bool fact;
    bool launches;
};

TEST_F(TripletsQuestTest, TheDogAnswersByStage)
{
    DogTapRow const rows[] = {
        {"before the door", kInside, kInside, false, false},
        {"dances", kDoorFound, kDogDanced, true, false},
        {"hungry: the hint", kMeatHeld, kMeatHeld, false, false},
        {"eating: its diagram", kDogFed, kDogFed | Q::kDiagramPending.Mask(), false, true},
        {"key won", kKeyWon, kKeyWon, false, false},
    };
    for (DogTapRow const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterCastle(5, 0, row.bits, true);
        RunScript();
        // The save value is read before the touch so the dance row can show that it changed; only
        // its low byte is compared.
        uint8_t const factBefore = static_cast<uint8_t>(Save().Get(game::GameSaveData::kFactNotFound, 32));
        Touch("Dog");
        // Checked before the script runs: the dance sets its fact bit and the eating stage sets
        // the pending bit at the moment of the touch.
        EXPECT_EQ(Bits(17), row.after);
        if (row.launches) {
            EXPECT_EQ(Count("TripletsKey"), 0) << "the key comes when the script reaches it";
        }
        Lines const heard = RunScript();
        if (row.fact) {
            EXPECT_EQ(SequenceOf("Dog"), hv::HashString("DogDance_CA"));
            EXPECT_TRUE(Heard(heard, "SFX_DogBark"));
            EXPECT_TRUE(Heard(heard, "KVHR0235"));
            EXPECT_NE(static_cast<uint8_t>(Save().Get(game::GameSaveData::kFactNotFound, 32)), factBefore);
        }
        // The rows share one loop, so the row's label picks its extra checks.
        if (row.what == std::string("before the door")) {
            Lines const v = Voices(heard);
            ASSERT_EQ(v.size(), 1u);
            EXPECT_TRUE(IsNotYet(v[0]));
        }
        if (row.what == std::string("hungry: the hint")) {
            EXPECT_EQ(Voices(heard), Lines{"KVNA0961"});
        }
        if (row.launches) {
            EXPECT_EQ(Count("TripletsKey"), 1);
            // After the script runs, the launch object is in the save and the key is in the
            // satchel.
            EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchObject), 25);
        }
        Leave();
    }
}

TEST_F(TripletsQuestTest, ATableTapOnTheMeatsHotspotIsTheMeatsNotTheTables)
{
    EnterCastle(1, 0, kDogDanced, true);
    RunScript();
    // The meat's Hotspot0 rectangle is read for its current frame and sequence; the assert proves
    // it is not empty before edge points are built from it.
    hv::TileAnimation* meat = Agent("Dinner_Meat")->GetTileAnimation();
    hv::Rectangle const r = meat->GetRect(hv::HashString("Hotspot0"), meat->GetCurrentFrame(),
                                          hv::TileAnimation::CurrentSequence);
    ASSERT_LT(r.left, r.right);
    hv::Fixed const one(1);
    struct Row {
        char const* what;
        hv::Vector2 at;
        bool table;
    } const rows[] = {
        {"inside", hv::Vector2((r.left + r.right) / 2, (r.top + r.bottom) / 2), false},
        {"top-left edge", hv::Vector2(r.left, r.top), false},
        {"bottom-right edge", hv::Vector2(r.right, r.bottom), false},
        {"one pixel left", hv::Vector2(r.left - one, r.top), true},
        {"one pixel below", hv::Vector2(r.right, r.bottom + one), true},
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.what);
        // The touch lands on the table; HasHandledBaseCase reports whether the table's default
        // handling ran instead of the meat's.
        Manager().OnTouch(*Agent("Table"), row.at);
        EXPECT_EQ(Manager().HasHandledBaseCase(), row.table);
    }
    Leave();
}

TEST_F(TripletsQuestTest, TheMeatWaitsForTheDogsFactAndItsBitIsSetByAnyAddition)
{
    // kDoorFound lacks the dog's fact bit, so touching the meat is answered by the quest with a
    // not-yet line.
    EnterCastle(1, 0, kDoorFound, true);
    RunScript();
    Touch("Dinner_Meat");
    EXPECT_FALSE(Manager().HasHandledBaseCase());
    Lines const v = Voices(RunScript());
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(IsNotYet(v[0]));
    // Adding the meat by hand sets the taken bit even without the dog's fact; a second add leaves
    // the bits as they were.
    Base().ManuallyAddItemToInventory("Dinner_Meat", "InventoryItems", -1);
    EXPECT_EQ(Bits(17), kDoorFound | Q::kMeatTaken.Mask());
    Base().ManuallyAddItemToInventory("Dinner_Meat", "InventoryItems", -1);
    EXPECT_EQ(Bits(17), kDoorFound | Q::kMeatTaken.Mask());
    Leave();
}

TEST_F(TripletsQuestTest, ReachingTheMeatTakesItIntoTheSatchel)
{
    EnterCastle(1, 0, kDogDanced, true);
    RunScript();
    // Reaching the meat only queues its script; the bit, the hiding and the satchel entry all wait
    // for RunScript.
    Manager().OnReachedCharacter(*Agent("Dinner_Meat"), 0);
    EXPECT_EQ(Bits(17) & Q::kMeatTaken.Mask(), 0u) << "set when the script reaches it";
    RunScript();
    EXPECT_FALSE(Visible("Dinner_Meat"));
    EXPECT_EQ(Count("Dinner_Meat"), 1);
    EXPECT_EQ(Bits(17), kMeatHeld);
    Leave();
}

// One drop case: the area, the saved bits, the item and target, whether the sequencer is busied
// first, the expected voices and bits, and whether the item is used up.
struct DropRow {
    char const* what;
    int area;
    unsigned long long bits;
    char const* item;
    char const* on;
    bool busy;
    Lines voices;
    unsigned long long after;
    bool used;
};

TEST_F(TripletsQuestTest, DropsFeedTheDogUnlockTheDoorAndRefuseTheWrongDoors)
{
    DropRow const rows[] = {
        {"meat on the dog", 5, kMeatHeld, "Dinner_Meat", "Dog", false, {"KVHR0240"}, kDogFed, true},
        {"meat on the dog, busy", 5, kMeatHeld, "Dinner_Meat", "Dog", true, {}, kMeatHeld, false},
        {"key on the triplets' door",
         1,
         kKeyWon,
         "TripletsKey",
         "TripletsDoor",
         false,
         {},
         kKeyWon | Q::kDoorUnlocked.Mask(),
         true},
        {"key on the library door",
         1,
         kKeyWon,
         "TripletsKey",
         "LibraryDoor",
         false,
         {"KVNA0965", "KVNA0964"},
         kKeyWon,
         false},
        {"key on the trophy door",
         5,
         kKeyWon,
         "TripletsKey",
         "TrophyDoor",
         false,
         {"KVNA0963", "KVNA0964"},
         kKeyWon,
         false},
    };
    for (DropRow const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterCastle(row.area, 0, row.bits, true);
        RunScript();
        // The restore must have put exactly one of the item in the satchel, or the count checks
        // below mean nothing.
        ASSERT_EQ(Count(row.item), 1);
        if (row.busy)
            Base().SeqDelay(500);
        Manager().DroppedItemOnCharacter(*Item(row.item), *Agent(row.on));
        EXPECT_EQ(Base().PlayedItemCASFX(), row.used);
        EXPECT_EQ(Bits(17), row.after);
        // A used item leaves the satchel; a refused one stays at one.
        EXPECT_EQ(Count(row.item), row.used ? 0 : 1);
        EXPECT_EQ(Voices(RunScript()), row.voices);
        Leave();
    }
}

TEST_F(TripletsQuestTest, AFullKnockOpensTheDoorAndAShortOneGetsTheDefaultLine)
{
    EnterCastle(1, 0, kDogFed | (Q::kHasKey | Q::kDoorUnlocked | Q::kToldToKnock).Mask(), true);
    RunScript();
    game::AdventureCharacter& door = *Agent("TripletsDoor");
    // A short knock gives only the default line and changes no bits.
    Manager().OnMultiTapFail(door, 1);
    EXPECT_EQ(Voices(RunScript()), Lines{"KVNAVS0002"});
    // A full knock sets the open bit at once and turns off the door's own multi-tap sound, so the
    // four knocks heard come from the story's script.
    Manager().OnMultiTap(door);
    EXPECT_EQ(Bits(17), kDogFed | (Q::kHasKey | Q::kDoorUnlocked | Q::kToldToKnock | Q::kDoorOpen).Mask());
    EXPECT_TRUE(door.IsDisabledMultiTapSFX());
    Lines const heard = Spoken(RunScript());
    Lines const expected{"SFX_DoorKnock", "SFX_DoorKnock", "SFX_DoorKnock", "SFX_DoorKnock",
                         "KVHR0246",      "SFX_DoorOpens", "KVHR0247"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(SequenceOf("TripletsDoor"), hv::HashString("TripletsDoor_CA"));
    // Open: neither handler acts again.
    Manager().OnMultiTap(door);
    Manager().OnMultiTapFail(door, 1);
    EXPECT_TRUE(Base().GetSequencer().IsEmpty());
    Leave();
}

TEST_F(TripletsQuestTest, TheHintFollowsTheStory)
{
    // Only the unlocked stage changes bits, adding told-to-knock; the open stage says nothing.
    struct Row {
        unsigned long long bits;
        Lines voices;
        unsigned long long after;
    } const rows[] = {
        {0, {"KVNA0958"}, 0},
        {Q::kBearHidden.Mask(), {"KVHR0228"}, Q::kBearHidden.Mask()},
        {kInside, {"KVNA0959"}, kInside},
        {kDoorFound, {"KVNA0959c"}, kDoorFound},
        {kDogDanced, {"KVNA0960"}, kDogDanced},
        {kMeatHeld, {"KVNA0961"}, kMeatHeld},
        {kDogFed, {"KVHR0240"}, kDogFed},
        {kKeyWon, {"KVNA0962"}, kKeyWon},
        {kKeyWon | Q::kDoorUnlocked.Mask(), {"KVNA0503"}, kKeyWon | (Q::kDoorUnlocked | Q::kToldToKnock).Mask()},
        {kKeyWon | (Q::kDoorUnlocked | Q::kToldToKnock | Q::kDoorOpen).Mask(),
         {},
         kKeyWon | (Q::kDoorUnlocked | Q::kToldToKnock | Q::kDoorOpen).Mask()},
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.bits);
        EnterCastle(3, 0, row.bits, true);
        RunScript();
        Story()->OnPressedHintButton();
        EXPECT_EQ(Bits(17), row.after);
        EXPECT_EQ(Voices(RunScript()), row.voices);
        Leave();
    }
}

TEST_F(TripletsQuestTest, EnteringTheTripletsRoomEndsTheStoryWithItsPopUp)
{
    EnterCastle(1, 0, kKeyWon | (Q::kDoorUnlocked | Q::kToldToKnock | Q::kDoorOpen).Mask(), true);
    RunScript();
    // The transition starts here; the loop below runs frames until the area changes or the quest
    // ends.
    Scene()->TransitionToArena(1, hv::HashString("Tamsra_0"), hv::Vector2(), 0);
    Lines heard;
    // The 200-frame bound keeps a stuck transition from hanging the test.
    for (int i = 0; i < 200 && Scene()->GetCurrentArea() == 1 && Manager().IsQuestActive(17); ++i)
        Frame();
    EXPECT_FALSE(Manager().IsQuestActive(17));
    EXPECT_TRUE(Save().IsSet(game::GameSaveData::kQuestComplete, 17));
    EXPECT_FALSE(Save().IsSet(game::GameSaveData::kQuestInProgress, 17));
    // The pop-up's line comes from the script that is still queued after the quest ends.
    heard = Voices(RunScript());
    EXPECT_TRUE(Heard(heard, "KVNA0503b"));
    Leave();
}

} // namespace
} // namespace zone5test
