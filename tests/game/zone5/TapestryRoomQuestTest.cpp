// The castle's last story: its start and hint, the touches, the arrivals, the drops, the
// cushion, the library's set-up, the activities' returns, the chest at the chair, the
// bookshelf and the story's end.
#include <gtest/gtest.h>

#include "src/common/activity/adventure/interactables/StepUpChair.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone5/Zone5Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;

namespace zone5test {
namespace {

using TP = game::GetToTheTapestryRoomQuest;
using L5 = game::Level5Quest;
// These are two-bit book states per colour: red 1, blue 2, green 3. The state equals the slot
// number, so together they encode the right order.
constexpr unsigned long long kTpRedSlot1 = TP::kRedSlotLow.Mask(), kTpBlueSlot2 = TP::kBlueSlotHigh.Mask(),
                             kTpGreenSlot3 = (TP::kGreenSlotLow | TP::kGreenSlotHigh).Mask();

class TapestryRoomQuestTest : public Zone5Test {
protected:
    // Entry with quest 17 done, quest 18 and quest 19 data written, and quest 19 conditions preset
    // to bits19. Quest 16 takes bits16, which is 0 unless given.
    void EnterTapestry(int area, unsigned long long bits19, unsigned long long bits16 = 0)
    {
        EnterCastle(area, bits16, kTripletsDone, false, [&](game::GameSaveData& s) {
            s.SetQuest(18, game::QuestData(false, true));
            s.Set(game::GameSaveData::kQuestConditions, 19, static_cast<int64_t>(bits19));
            s.SetQuest(19, game::QuestData(true, false));
        });
    }
    // Quest 19 is cast to the tapestry quest and dereferenced, so it must be loaded by
    // EnterTapestry first.
    static TP& Quest() { return *dynamic_cast<TP*>(Manager().GetAdventureQuest(19)); }
    static game::AdventureInventoryItem* Item(char const* name)
    {
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        // dynamic_cast yields null when the satchel entry is not an AdventureInventoryItem.
        return dynamic_cast<game::AdventureInventoryItem*>(satchel.at(satchel.FindByName(name)));
    }
    static game::AdventureInventoryItem* Add(char const* name)
    {
        // The item is added only when absent, so repeated Adds never duplicate it. The manual add
        // runs the quest's satchel-entry handling, which later tests rely on.
        if (!InSatchel(name))
            Base().ManuallyAddItemToInventory(name, "InventoryItems", -1);
        return Item(name);
    }
    template <class Fn>
    Lines Script(Fn&& fn)
    {
        // Audio records are cleared first, so sounds from earlier steps stay out. Clips started by
        // fn itself are then joined with the rest of the script before filtering.
        device::ClearAudioRecords();
        fn();
        Lines heard = Started();
        Lines const rest = RunScript();
        heard.insert(heard.end(), rest.begin(), rest.end());
        return Plot(heard);
    }
    // The story's own clips and sounds: no touch, item-use or placement sound, no
    // pick-up or tutorial line.
    static Lines Plot(Lines const& all)
    {
        Lines out;
        for (std::string const& s : Spoken(all))
            if (s != "SFX_TouchPositive" && s != "SFX_QuestItemUse" && s != "SFX_Placement" &&
                s.compare(0, 6, "KVNAVS") != 0 && s.compare(0, 6, "KVHRVS") != 0)
                out.push_back(s);
        return out;
    }
    static void Reset(unsigned long long bits)
    {
        // The conditions are cleared before setting, kStarted included. That is why tests that use
        // Reset(0) compare Bits(19) without kStarted.
        Quest().resetConditions();
        Quest().setCondition(bits, true);
    }
    void Drop(char const* item, char const* on)
    {
        game::AdventureInventoryItem* it = Add(item);
        // ASSERT in a void helper returns from Drop at once when the item could not be added.
        ASSERT_NE(it, nullptr) << item;
        Manager().DroppedItemOnCharacter(*it, *Agent(on));
    }
};

TEST_F(TapestryRoomQuestTest, TheStartPutsBackEveryCarriedItemByItsBits)
{
    struct Row {
        char const* item;
        unsigned long long bits;
        bool back;
    } const rows[] = {
        {"BookBlue", TP::kHasBlueBook.Mask(), true},
        {"BookBlue", TP::kHasBlueBook.Mask() | kTpBlueSlot2, false},
        {"BookRed", TP::kHasRedBook.Mask(), true},
        {"BookRed", TP::kHasRedBook.Mask() | kTpRedSlot1, false},
        {"BookGreen", TP::kHasGreenBook.Mask(), true},
        {"BookGreen", TP::kHasGreenBook.Mask() | kTpGreenSlot3, false},
        {"ChestKey", TP::kChestKeyTaken.Mask(), true},
        {"ChestKey", (TP::kChestKeyTaken | TP::kChestOpen).Mask(), false},
        {"Cushion", TP::kCarriesCushion.Mask(), true},
        {"LibraryKey", TP::kHasLibraryKey.Mask(), true},
        {"LibraryKey", (TP::kHasLibraryKey | TP::kLibraryOpen).Mask(), false},
        {"TapestryKey", TP::kHasTapestryKey.Mask(), true},
        {"TapestryKey", (TP::kHasTapestryKey | TP::kTapestryDoorFree).Mask(), false},
        {"SewingKit", TP::kHasSewingKit.Mask(), true},
    };
    // One entry: each row empties the satchel, writes its bits and starts the quest again.
    EnterTapestry(0, 0);
    // Entry scripts are run out once; every row then reuses this same scene.
    RunScript();
    char const* const carried[] = {"BookBlue", "BookRed",    "BookGreen",   "ChestKey",
                                   "Cushion",  "LibraryKey", "TapestryKey", "SewingKit"};
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.item) + " " + std::to_string(row.bits));
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        // Every copy of each carried item is erased. FindByName returns an index at or past
        // GetListSize when the name is absent, which ends the loop.
        for (char const* name : carried)
            while (satchel.FindByName(name) < satchel.GetListSize())
                satchel.Erase(satchel.FindByName(name));
        // The bits are written straight into the save, and OnStart(false) rebuilds the satchel
        // from them.
        Save().Set(game::GameSaveData::kQuestConditions, 19, static_cast<int64_t>(row.bits));
        Quest().OnStart(false);
        // An item comes back only while its "has" bit is set and the step that uses it is not. For
        // example, BookBlue with blue in slot 2 is on the shelf, so it stays out.
        EXPECT_EQ(InSatchel(row.item), row.back);
        // OnStart adds kStarted and leaves the row's bits otherwise untouched.
        EXPECT_EQ(Bits(19), row.bits | TP::kStarted.Mask());
    }
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheHintFollowsTheFirstOpenStep)
{
    struct Row {
        unsigned long long bits;
        char const* line;
    } const rows[] = {
        {0, "KVNA0972"},
        {TP::kChestKeyTaken.Mask(), "KVNA0973"},
        {(TP::kChestKeyTaken | TP::kChairPlaced).Mask(), "KVNA0977"},
        {(TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen).Mask(), "KVNA0978b"},
        {(TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen).Mask(), "KVNA0979"},
        {(TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen).Mask(), "KVNA0981"},
        {(TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen | TP::kPathGameWon).Mask(),
         "KVNA0981"},
        {(TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen | TP::kPathGameWon |
             TP::kHasTapestryKey).Mask(),
         "KVNA0982"},
        {(TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen | TP::kPathGameWon |
             TP::kHasTapestryKey | TP::kTapestryDoorFree).Mask(),
         "KVNA0983"},
    };
    EnterTapestry(0, 0);
    RunScript();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        // Each row resets the live quest instead of re-entering the castle.
        Reset(row.bits);
        // Each hint is the line for the first step still open. With kPathGameWon but no tapestry
        // key, the hint is still KVNA0981, the same as with the shelf only open.
        EXPECT_EQ(Script([&] { Quest().OnPressedHintButton(); }), Lines{row.line});
    }
    Leave();
}

TEST_F(TapestryRoomQuestTest, TouchesAnswerByStage)
{
    struct Row {
        char const* what;
        int area;
        char const* on;
        unsigned long long bits, bits16;
        Lines heard;
        unsigned long long after;
    } const rows[] = {
        {"tapestry door locked", 6, "TapestryRoomDoor", 0, 0, {"SFX_DoorRattle", "KVHR0266"}, 0},
        {"tapestry door, key held", 6, "TapestryRoomDoor", TP::kHasTapestryKey.Mask(), 0, {"KVNA0982"}, TP::kHasTapestryKey.Mask()},
        {"library door locked",
         1,
         "LibraryDoor",
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen).Mask(),
         0,
         {"KVNA0978b"},
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen).Mask()},
        {"chest, no chair", 0, "Chest", 0, 0, {"KVHR0264"}, 0},
        {"shelf first", 2, "Bookshelf", 0, 0, {"KVHR0277"}, TP::kShelfLooked.Mask()},
        {"shelf later", 2, "Bookshelf", TP::kShelfLooked.Mask(), 0, {"KVNA0979"}, TP::kShelfLooked.Mask()},
        {"shelf open",
         2,
         "Bookshelf",
         (TP::kShelfLooked | TP::kShelfOpen).Mask(),
         0,
         {"KVHR0283"},
         (TP::kShelfLooked | TP::kShelfOpen).Mask()},
        {"shelf open, game launched",
         2,
         "Bookshelf",
         (TP::kShelfLooked | TP::kShelfOpen | TP::kPathGameLaunched).Mask(),
         0,
         {},
         (TP::kShelfLooked | TP::kShelfOpen | TP::kPathGameLaunched).Mask()},
        {"tapestry first",
         7,
         "Tapestry",
         TP::kTapestryRoomSeen.Mask(),
         0,
         {"KVHR0292"},
         (TP::kHasSewingKit | TP::kTapestryRoomSeen).Mask()},
        {"tapestry again",
         7,
         "Tapestry",
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen | TP::kPathGameWon |
             TP::kHasTapestryKey | TP::kTapestryDoorFree | TP::kHasSewingKit | TP::kTapestryRoomSeen).Mask(),
         0,
         {"KVNA0983"},
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen | TP::kPathGameWon |
             TP::kHasTapestryKey | TP::kTapestryDoorFree | TP::kHasSewingKit | TP::kTapestryRoomSeen).Mask()},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTapestry(row.area, row.bits, row.bits16);
        // Entry scripts are drained, so Script hears only the touch's clips.
        RunScript();
        Lines const heard = Script([&] { Touch(row.on); });
        EXPECT_EQ(heard, row.heard);
        // kStarted is ORed in because entry starts the quest; the "tapestry first" row also gains
        // kHasSewingKit from the touch.
        EXPECT_EQ(Bits(19), row.after | TP::kStarted.Mask());
        Leave();
    }
    // The first tapestry touch hands over the sewing kit; the chest with the chair under it
    // sends the heroine to the chair; the blue book under the cushion is not picked up.
    EnterTapestry(0, TP::kChestKeyTaken.Mask(), L5::kChairPlaced.Mask());
    RunScript();
    Touch("Chest");
    EXPECT_EQ(Scene()->GetWalkTarget(), Agent("ChairSlot"));
    Leave();
}

TEST_F(TapestryRoomQuestTest, ArrivalsActByNameAndItem)
{
    // The triplets: the shelf open launches their game on level 3; once won they hand
    // over the key; otherwise the greeting.
    struct Row {
        char const* what;
        int area;
        char const* who;
        unsigned long long bits;
        Lines heard;
        unsigned long long after;
        bool key;
    } const rows[] = {
        {"shelf closed",
         0,
         "Triplets",
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen).Mask(),
         {"KVHR0253"},
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen).Mask(),
         false},
        {"game won, in the library",
         2,
         "TripletsLibrary",
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen |
             TP::kPathGameLaunched | TP::kPathGameWon | TP::kBlueSlotHigh | TP::kRedSlotLow | TP::kGreenSlotLow |
             TP::kGreenSlotHigh).Mask(),
         {"KVHR0287"},
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen |
             TP::kPathGameLaunched | TP::kPathGameWon | TP::kHasTapestryKey | TP::kBlueSlotHigh | TP::kRedSlotLow |
             TP::kGreenSlotLow | TP::kGreenSlotHigh).Mask(),
         true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTapestry(row.area, row.bits);
        RunScript();
        // Only the row's first expected line is checked, with Heard, so other clips may surround
        // it.
        Lines const heard = Script([&] { Manager().OnReachedCharacter(*Agent(row.who), 0xFFFFFFFF); });
        EXPECT_TRUE(Heard(heard, row.heard.front().c_str()));
        EXPECT_EQ(Bits(19), row.after | TP::kStarted.Mask());
        // The tapestry key reaches the satchel only from the triplets after the path game is won.
        EXPECT_EQ(InSatchel("TapestryKey"), row.key);
        Leave();
    }
    EnterTapestry(0, (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen).Mask());
    RunScript();
    // The request is zeroed first, so a 3 afterwards can only come from this arrival.
    Save().Set(game::GameSaveData::kA3LevelRequest, 0);
    Manager().OnReachedCharacter(*Agent("Triplets"), 0xFFFFFFFF);
    EXPECT_EQ(Save().Get(game::GameSaveData::kA3LevelRequest), 3);
    // The launch bit is set at once, before any script runs.
    EXPECT_EQ(Bits(19) & TP::kPathGameLaunched.Mask(), TP::kPathGameLaunched.Mask());
    Leave();
    // The chair before the library key: the climbing line, then the climb.
    EnterTapestry(0, (TP::kChestKeyTaken | TP::kChairPlaced).Mask(), L5::kChairPlaced.Mask());
    RunScript();
    // The climb's grab opens the chest when the script reaches it.
    Lines const climb = Script([&] { Manager().OnReachedCharacter(*Agent("ChairSlot"), 0xFFFFFFFF); });
    // Asserted non-empty so that front() below never reads an empty list.
    ASSERT_FALSE(climb.empty());
    EXPECT_EQ(climb.front(), "KVHR0273");
    EXPECT_TRUE(Heard(climb, "KVHR0275"));
    EXPECT_TRUE(QuestHas(TP::kChestOpen));
    Leave();
}

TEST_F(TapestryRoomQuestTest, DropsAnswerPerItemAndCharacter)
{
    struct Row {
        char const* what;
        int area;
        char const* item;
        char const* on;
        unsigned long long bits;
        Lines heard;
        unsigned long long after;
        bool stays;
    } const rows[] = {
        {"chest key on the library door",
         1,
         "ChestKey",
         "LibraryDoor",
         TP::kChestKeyTaken.Mask(),
         {"KVNA0965", "KVNA0975"},
         TP::kChestKeyTaken.Mask(),
         true},
        {"chest key on the tapestry door",
         6,
         "ChestKey",
         "TapestryRoomDoor",
         TP::kChestKeyTaken.Mask(),
         {"KVNA0976", "KVNA0975"},
         TP::kChestKeyTaken.Mask(),
         true},
        {"chest key on the chest, no chair",
         0,
         "ChestKey",
         "Chest",
         TP::kChestKeyTaken.Mask(),
         {"KVHR0264"},
         TP::kChestKeyTaken.Mask(),
         true},
        {"chest key on the chest on the floor",
         0,
         "ChestKey",
         "Chest",
         (TP::kChestKeyTaken | TP::kChestOnFloor | TP::kChairPlaced).Mask(),
         {"SFX_ChestLock", "KVHR0275"},
         (TP::kChestKeyTaken | TP::kChestOnFloor | TP::kChairPlaced | TP::kChestOpen | TP::kHasLibraryKey |
             TP::kHasGreenBook).Mask(),
         false},
        {"library key on the library door",
         1,
         "LibraryKey",
         "LibraryDoor",
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kHasLibraryKey).Mask(),
         {"SFX_ChestLock", "SFX_DoorOpens"},
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kHasLibraryKey | TP::kLibraryOpen).Mask(),
         false},
        {"library key on the tapestry door",
         6,
         "LibraryKey",
         "TapestryRoomDoor",
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kHasLibraryKey).Mask(),
         {"KVNA0976", "KVNA0978"},
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kHasLibraryKey).Mask(),
         true},
        {"library key elsewhere",
         0,
         "LibraryKey",
         "Chest",
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kHasLibraryKey).Mask(),
         {},
         (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kHasLibraryKey).Mask(),
         true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTapestry(row.area, row.bits);
        RunScript();
        // Drop adds the item first, so each row starts with the item in the satchel.
        Lines const heard = Script([&] { Drop(row.item, row.on); });
        EXPECT_EQ(heard, row.heard);
        // kStarted is masked out so each row's after bits can be written without it.
        EXPECT_EQ(Bits(19) & ~TP::kStarted.Mask(), row.after);
        // A key stays unless its drop used it. The chest key opening the chest also adds the
        // library key and the green book, and the library key leaves at the library door.
        EXPECT_EQ(InSatchel(row.item), row.stays);
        Leave();
    }
    // The tapestry key and the sewing kit send the heroine to their targets with the item.
    EnterTapestry(6, TP::kHasTapestryKey.Mask());
    RunScript();
    // The tapestry key is not used at once: the drop only sets the heroine's walk target to the
    // door.
    Drop("TapestryKey", "TapestryRoomDoor");
    EXPECT_EQ(Scene()->GetWalkTarget(), Agent("TapestryRoomDoor"));
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheCushionLiftedShowsTheBlueBookAndPutBackHidesIt)
{
    EnterTapestry(2, (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen).Mask());
    RunScript();
    // The blue book starts hidden under the cushion.
    EXPECT_FALSE(Visible("BookBlue"));
    // A tap on the book under the cushion is nobody's.
    Touch("BookBlue");
    // The base quest claims the tap on the hidden book.
    EXPECT_TRUE(Manager().HasHandledBaseCase());
    // Adding the cushion to the satchel stands for lifting it: KVHR0279 plays, the book shows and
    // kCarriesCushion is set.
    Lines heard = Script([&] { Add("Cushion"); });
    EXPECT_TRUE(Heard(heard, "KVHR0279"));
    EXPECT_TRUE(Visible("BookBlue"));
    EXPECT_TRUE(QuestHas(TP::kCarriesCushion));
    // Back on the floor: the book hides again, and lifting it again repeats the line.
    Manager().DroppedItemOnFloor(*Item("Cushion"), Pt(1100, 300));
    RunScript();
    EXPECT_FALSE(QuestHas(TP::kCarriesCushion));
    EXPECT_FALSE(InSatchel("Cushion"));
    EXPECT_FALSE(Visible("BookBlue"));
    EXPECT_TRUE(Visible("Cushion"));
    // Each lift while the book is still there repeats KVHR0279.
    heard = Script([&] { Add("Cushion"); });
    EXPECT_TRUE(Heard(heard, "KVHR0279"));
    // After the book is taken the cushion is only a cushion, and putting it back (on a
    // character this time) leaves the book in the satchel.
    Add("BookBlue");
    EXPECT_TRUE(QuestHas(TP::kHasBlueBook));
    // After the book is taken, dropping the cushion on the bookshelf leaves the book in the
    // satchel, and lifting it again is silent.
    Script([&] { Manager().DroppedItemOnCharacter(*Item("Cushion"), *Agent("Bookshelf")); });
    EXPECT_TRUE(InSatchel("BookBlue"));
    heard = Script([&] { Add("Cushion"); });
    EXPECT_FALSE(Heard(heard, "KVHR0279"));
    Leave();
}

TEST_F(TapestryRoomQuestTest, ItemsEnteringTheSatchelSetTheirBits)
{
    struct Row {
        char const* item;
        unsigned long long set;
        char const* line;
    } const rows[] = {
        {"ChestKey", TP::kChestKeyTaken.Mask(), "KVHR0267"},
        {"BookGreen", TP::kHasGreenBook.Mask(), nullptr},
        {"LibraryKey", TP::kHasLibraryKey.Mask(), nullptr},
    };
    EnterTapestry(0, 0);
    RunScript();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.item);
        // Each row starts from all-clear conditions and adds one item.
        Reset(0);
        Lines const heard = Script([&] { Add(row.item); });
        // kStarted and kHasRedBook are ignored, so only the bit each item sets is compared.
        EXPECT_EQ(Bits(19) & ~TP::kStarted.Mask() & ~TP::kHasRedBook.Mask(), row.set);
        if (row.line != nullptr) {
            // Only the chest key has a pick-up line to check.
            EXPECT_TRUE(Heard(heard, row.line));
        }
    }
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheLibraryQueuesTheKeySceneOnceAcrossTwoEntries)
{
    EnterTapestry(0, (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen |
                         TP::kPathGameLaunched | TP::kPathGameWon).Mask());
    RunScript();
    // The 3000 delay keeps the sequencer busy, so both transitions to area 2 arrive while the key
    // scene cannot yet play.
    Base().SeqDelay(3000);
    Manager().OnTransitionToArena(2);
    Manager().OnTransitionToArena(2);
    // RunScript(5000) runs past the delay, and the count proves that the two entries queued
    // KVHR0286 only once.
    Lines const heard = Plot(RunScript(5000));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVHR0286"), 1);
    Leave();
}

TEST_F(TapestryRoomQuestTest, ActivityReturnsWinLoseAndWinAgain)
{
    EnterTapestry(0, (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen |
                         TP::kPathGameLaunched).Mask());
    RunScript();
    // Path game lost: the launch bit goes so the triplets can be asked again.
    Manager().OnReturnedFromMinigame(hv::HashString("Triplets"), game::eMiniGamePathBuilding, false, 36, 0);
    EXPECT_EQ(Bits(19) & TP::kPathGameLaunched.Mask(), 0u);
    // The launch bit is restored before the win, so the win is tested from the launched state.
    Reset((TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen |
          TP::kPathGameLaunched).Mask());
    Manager().OnReturnedFromMinigame(hv::HashString("Triplets"), game::eMiniGamePathBuilding, true, 36, 0);
    EXPECT_TRUE(QuestHas(TP::kPathGameWon));
    // Up to 400 frames are waited for the area change to area 3 that the win queues; the area is
    // 1-based.
    for (int i = 0; i < 400 && Scene()->GetCurrentArea() != 3u; ++i)
        Frame();
    EXPECT_EQ(Scene()->GetCurrentArea(), 3u);
    RunScript();
    // Archery: won once with its line, lost clears the door, won again frees it silently.
    struct Row {
        bool won;
        bool free;
        Lines heard;
    } const rows[] = {{true, true, {"KVHR0290"}}, {false, false, {}}, {true, true, {}}};
    Reset((TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen |
          TP::kPathGameLaunched | TP::kPathGameWon | TP::kHasTapestryKey).Mask());
    for (Row const& row : rows) {
        Lines const heard = Script([&] {
            Manager().OnReturnedFromMinigame(hv::HashString("TapestryKey"), game::eMiniGameArchery, row.won, 36, 0);
        });
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(QuestHas(TP::kTapestryDoorFree), row.free);
    }
    EXPECT_TRUE(QuestHas(TP::kTapestryDoorFree));
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheChestOpensAtTheChairsGrab)
{
    EnterTapestry(0, (TP::kChestKeyTaken | TP::kChairPlaced).Mask(), L5::kChairPlaced.Mask());
    RunScript();
    // The chest key must be carried for the grab to use it up.
    Add("ChestKey");
    auto* chair = Base().GetAgentFromScene<game::StepUpChair>("ChairSlot");
    ASSERT_NE(chair, nullptr);
    device::ClearAudioRecords();
    // All the effects below are immediate, before any script runs: the key is swapped for the
    // library key and green book, the chest opens and the chair is disabled.
    Manager().OnTamsraChairReach(*chair);
    EXPECT_FALSE(InSatchel("ChestKey"));
    EXPECT_TRUE(InSatchel("LibraryKey"));
    EXPECT_TRUE(InSatchel("BookGreen"));
    EXPECT_EQ(Bits(19) & ((TP::kChestOpen | TP::kHasLibraryKey | TP::kHasGreenBook).Mask()),
              (TP::kChestOpen | TP::kHasLibraryKey | TP::kHasGreenBook).Mask());
    EXPECT_EQ(SequenceOf("Chest"), hv::HashString("ChestOnShelfOpening"));
    EXPECT_FALSE(chair->IsInteractionEnabled());
    // KVHR0275 comes later, from the script that the grab queued.
    Lines const heard = Plot(RunScript());
    EXPECT_TRUE(Heard(heard, "KVHR0275"));
    Leave();
}

TEST_F(TapestryRoomQuestTest, BookStatesAreTwoBitsPerColour)
{
    EnterTapestry(0, 0);
    RunScript();
    struct Row {
        char const* colour;
        game::BookState state;
        // State 1 sets only the colour's low bit, 2 only its high bit, and 3 both.
        unsigned long long bits;
    } const rows[] = {{"Red", 1, TP::kRedSlotLow.Mask()},
                      {"Red", 2, TP::kRedSlotHigh.Mask()},
                      {"Blue", 3, (TP::kBlueSlotLow | TP::kBlueSlotHigh).Mask()},
                      {"Green", 2, TP::kGreenSlotHigh.Mask()}};
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.colour) + std::to_string(row.state));
        Reset(0);
        Quest().SetBookState(row.colour, row.state);
        // An exact compare: after Reset(0), SetBookState is the only thing that wrote bits.
        EXPECT_EQ(Bits(19), row.bits);
        EXPECT_EQ(Quest().GetBookState(row.colour), row.state);
    }
    Reset(TP::kRedSlotLow.Mask());
    // With red's low bit set, "red" reads 0 and setting it changes nothing, so colour names match
    // only in the capitalised form.
    EXPECT_EQ(Quest().GetBookState("red"), 0u);
    Quest().SetBookState("red", 2);
    EXPECT_EQ(Bits(19), TP::kRedSlotLow.Mask());
    Leave();
}

TEST_F(TapestryRoomQuestTest, BooksOnTheShelfFillFreeSlotsAndTheArrangementIsChecked)
{
    EnterTapestry(2, (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kHasRedBook |
                         TP::kHasBlueBook).Mask());
    RunScript();
    // HideBook of a book off the shelf touches no slot.
    Agent("BookSlot1")->GetTileAnimation()->Hold(hv::HashString("BookSlot_Red"));
    Quest().HideBook("Green");
    EXPECT_EQ(SequenceOf("BookSlot1"), hv::HashString("BookSlot_Red"));
    Agent("BookSlot1")->GetTileAnimation()->Hold(hv::HashString("BookSlot_Empty"));

    // A free slot takes the book; an occupied one answers and the book stays; a drop
    // elsewhere changes nothing.
    Lines heard = Script([&] { Drop("BookBlue", "BookSlot2"); });
    // The blue book's state becomes 2, the number of the slot it filled.
    EXPECT_EQ(Quest().GetBookState("Blue"), 2u);
    EXPECT_FALSE(InSatchel("BookBlue"));
    EXPECT_EQ(SequenceOf("BookSlot2"), hv::HashString("BookSlot_Blue"));
    // Slot 2 is occupied, so the green book gets KVNA0980 and keeps state 0.
    heard = Script([&] { Drop("BookGreen", "BookSlot2"); });
    EXPECT_EQ(heard, Lines{"KVNA0980"});
    EXPECT_EQ(Quest().GetBookState("Green"), 0u);
    EXPECT_EQ(SequenceOf("BookSlot2"), hv::HashString("BookSlot_Blue"));
    // A book dropped on the shelf itself, rather than on a slot, stays unplaced.
    heard = Script([&] { Drop("BookGreen", "Bookshelf"); });
    EXPECT_EQ(Quest().GetBookState("Green"), 0u);
    // The checks below each enter afresh, holding all three books and with two already placed by
    // row.placed.
    Leave();

    struct Row {
        char const* what;
        unsigned long long placed;   // the first two books' states
        char const* last;
        char const* slot;
        Lines heard;
        bool open;
        std::vector<std::string> back;
        unsigned long long states;
    } const rows[] = {
        {"right order",
         kTpRedSlot1 | kTpBlueSlot2,
         "BookGreen",
         "BookSlot3",
         {"SFX_SecretClick", "SFX_BookcaseGrind", "KVHR0282"},
         true,
         {},
         kTpRedSlot1 | kTpBlueSlot2 | kTpGreenSlot3},
        // Green 1, blue 2, red 3: blue stays.
        {"green blue red",
         TP::kGreenSlotLow.Mask() | kTpBlueSlot2,
         "BookRed",
         "BookSlot3",
         {"KVHR0281"},
         false,
         {"BookRed", "BookGreen"},
         kTpBlueSlot2},
        // Blue 1, green 2, red 3: all three come back.
        {"all wrong",
         (TP::kBlueSlotLow | TP::kGreenSlotHigh).Mask(),
         "BookRed",
         "BookSlot3",
         {"KVHR0281"},
         false,
         {"BookRed", "BookBlue", "BookGreen"},
         0},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTapestry(2, (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kHasGreenBook | TP::kLibraryOpen |
                             TP::kHasRedBook | TP::kHasBlueBook).Mask() | row.placed);
        RunScript();
        // Audio is cleared after entry, so only the last drop's clips are collected.
        device::ClearAudioRecords();
        Drop(row.last, row.slot);
        EXPECT_EQ(QuestHas(TP::kShelfOpen), row.open);
        Lines const all = Plot(RunScript());
        Lines heardNow;
        // Only the shelf's click and grind and the voice lines are kept for the comparison.
        for (std::string const& s : all)
            if (s == "SFX_SecretClick" || s == "SFX_BookcaseGrind" || s.compare(0, 2, "KV") == 0)
                heardNow.push_back(s);
        EXPECT_EQ(heardNow, row.heard);
        for (std::string const& b : row.back)
            EXPECT_TRUE(InSatchel(b.c_str())) << b;
        // Only correctly placed books keep their state bits. In "green blue red", blue is right in
        // slot 2 and keeps kTpBlueSlot2, while red and green go back to the satchel.
        EXPECT_EQ(Bits(19) & ((TP::kBlueSlotLow | TP::kBlueSlotHigh | TP::kRedSlotLow | TP::kRedSlotHigh |
                              TP::kGreenSlotLow | TP::kGreenSlotHigh).Mask()),
                  row.states);
        if (row.open) {
            EXPECT_EQ(SequenceOf("Bookshelf"), hv::HashString("BookShelfOpening"));
        }
        Leave();
    }
}

TEST_F(TapestryRoomQuestTest, TheLibraryShowsPlacedBooksOrTheOpenShelf)
{
    EnterTapestry(2, (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kHasRedBook |
                         TP::kHasBlueBook).Mask() | kTpRedSlot1 | kTpBlueSlot2);
    // Entry alone sets each slot's sequence from its saved state. Green has no state, so slot 3
    // does not show it.
    EXPECT_EQ(SequenceOf("BookSlot1"), hv::HashString("BookSlot_Red"));
    EXPECT_EQ(SequenceOf("BookSlot2"), hv::HashString("BookSlot_Blue"));
    EXPECT_NE(SequenceOf("BookSlot3"), hv::HashString("BookSlot_Green"));
    Leave();
    // Once the shelf is open, entry shows it open, turns off the shelf's and slot 1's interaction,
    // and slot 1 no longer shows the red book.
    EnterTapestry(2, (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kHasRedBook |
                         TP::kHasBlueBook | TP::kShelfOpen | TP::kPathGameWon).Mask() | kTpRedSlot1 | kTpBlueSlot2 |
                         kTpGreenSlot3);
    EXPECT_EQ(SequenceOf("Bookshelf"), hv::HashString("BookShelfOpen"));
    EXPECT_FALSE(Agent("Bookshelf")->IsInteractionEnabled());
    EXPECT_FALSE(Agent("BookSlot1")->IsInteractionEnabled());
    EXPECT_NE(SequenceOf("BookSlot1"), hv::HashString("BookSlot_Red"));
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheTapestryRoomPopsUpOnceAndTheSewingKitEndsTheStory)
{
    EnterTapestry(7, (TP::kChestKeyTaken | TP::kChairPlaced | TP::kChestOpen | TP::kLibraryOpen | TP::kShelfOpen |
                         TP::kPathGameWon | TP::kHasTapestryKey | TP::kTapestryDoorFree | TP::kHasSewingKit |
                         TP::kBlueSlotHigh | TP::kRedSlotLow | TP::kGreenSlotLow | TP::kGreenSlotHigh).Mask());
    // The first entry to area 7 plays KVNA0971c and sets kTapestryRoomSeen; the second transition
    // below does not repeat it.
    Lines heard = Plot(RunScript());
    EXPECT_TRUE(Heard(heard, "KVNA0971c"));
    EXPECT_TRUE(QuestHas(TP::kTapestryRoomSeen));
    Manager().OnTransitionToArena(7);
    EXPECT_FALSE(Heard(Plot(RunScript()), "KVNA0971c"));
    device::ClearAudioRecords();
    // The sewing kit drop only sets the walk target. The test then clears it and reports the
    // arrival with the kit's hash itself.
    Drop("SewingKit", "Tapestry");
    EXPECT_EQ(Scene()->GetWalkTarget(), Agent("Tapestry"));
    Scene()->SetWalkTarget(nullptr, 0xFFFFFFFF);
    Manager().OnReachedCharacter(*Agent("Tapestry"), hv::HashString("SewingKit"));
    heard.clear();
    // The loop runs until the scene goes or quest 19 ends, for at most 3000 frames. Clips started
    // each frame are collected, then cleared, so each is counted once.
    for (int i = 0; i < 3000 && Scene() != nullptr && Manager().IsQuestActive(19); ++i) {
        Frame();
        Lines const now = Started();
        heard.insert(heard.end(), now.begin(), now.end());
        device::ClearAudioRecords();
    }
    Lines const spoken = Plot(heard);
    ASSERT_GE(spoken.size(), 2u);
    // The ending must begin with the bear fight sound and then KVHR0293.
    EXPECT_EQ(Lines(spoken.begin(), spoken.begin() + 2), (Lines{"SFX_BearFight", "KVHR0293"}));
    EXPECT_EQ(Save().GetQuest(19).complete, 1);
    // Ending the story also awards badge 30 in the saved game.
    EXPECT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_Badge(30));
    Leave();
}

} // namespace
} // namespace zone5test
