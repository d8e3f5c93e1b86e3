// The castle's last story: its start and hint, the touches, the arrivals, the drops, the
// cushion, the library's set-up, the activities' returns, the chest at the chair, the
// bookshelf and the story's end.
#include <gtest/gtest.h>

#include "src/common/activity/adventure/interactables/StepUpChair.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone5/Zone5Fixture.h"

namespace zone5test {
namespace {

using TP = game::GetToTheTapestryRoomQuest;
constexpr unsigned long long kTpChairBase = game::Level5Quest::kChairPlaced;
constexpr unsigned long long kTpRedSlot1 = 0x1000000, kTpBlueSlot2 = 0x800000, kTpGreenSlot3 = 0xC000000;

class TapestryRoomQuestTest : public Zone5Test {
protected:
    void EnterTapestry(int area, unsigned long long bits19, unsigned long long bits16 = 0)
    {
        EnterCastle(area, bits16, 0xFFF, false, [&](game::GameSaveData& s) {
            s.SetQuest(18, game::QuestData(false, true));
            s.Set(game::GameSaveData::kQuestConditions, 19, static_cast<int64_t>(bits19));
            s.SetQuest(19, game::QuestData(true, false));
        });
    }
    static TP& Quest() { return *dynamic_cast<TP*>(Manager().GetAdventureQuest(19)); }
    static game::AdventureInventoryItem* Item(char const* name)
    {
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        return dynamic_cast<game::AdventureInventoryItem*>(satchel.at(satchel.FindByName(name)));
    }
    static game::AdventureInventoryItem* Add(char const* name)
    {
        if (!InSatchel(name))
            Base().ManuallyAddItemToInventory(name, "InventoryItems", -1);
        return Item(name);
    }
    template <class Fn>
    Lines Script(Fn&& fn)
    {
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
        Quest().resetConditions();
        Quest().setCondition(bits, true);
    }
    void Drop(char const* item, char const* on)
    {
        game::AdventureInventoryItem* it = Add(item);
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
        {"BookBlue", 0x4000, true},        {"BookBlue", 0x4000 | kTpBlueSlot2, false},
        {"BookRed", 0x1000, true},         {"BookRed", 0x1000 | kTpRedSlot1, false},
        {"BookGreen", 0x200, true},        {"BookGreen", 0x200 | kTpGreenSlot3, false},
        {"ChestKey", 0x2, true},           {"ChestKey", 0x82, false},
        {"Cushion", 0x2000, true},         {"LibraryKey", 0x100, true},
        {"LibraryKey", 0x500, false},      {"TapestryKey", 0x40000, true},
        {"TapestryKey", 0xC0000, false},   {"SewingKit", 0x200000, true},
    };
    // One entry: each row empties the satchel, writes its bits and starts the quest again.
    EnterTapestry(0, 0);
    RunScript();
    char const* const carried[] = {"BookBlue", "BookRed",    "BookGreen",   "ChestKey",
                                   "Cushion",  "LibraryKey", "TapestryKey", "SewingKit"};
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.item) + " " + std::to_string(row.bits));
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        for (char const* name : carried)
            while (satchel.FindByName(name) < satchel.GetListSize())
                satchel.Erase(satchel.FindByName(name));
        Save().Set(game::GameSaveData::kQuestConditions, 19, static_cast<int64_t>(row.bits));
        Quest().OnStart(false);
        EXPECT_EQ(InSatchel(row.item), row.back);
        EXPECT_EQ(Bits(19), row.bits | TP::kStarted);
    }
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheHintFollowsTheFirstOpenStep)
{
    struct Row {
        unsigned long long bits;
        char const* line;
    } const rows[] = {
        {0, "KVNA0972"},        {0x2, "KVNA0973"},      {0x42, "KVNA0977"},     {0xC2, "KVNA0978b"},
        {0x4C2, "KVNA0979"},    {0x84C2, "KVNA0981"},   {0x284C2, "KVNA0981"},  {0x684C2, "KVNA0982"},
        {0xE84C2, "KVNA0983"},
    };
    EnterTapestry(0, 0);
    RunScript();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        Reset(row.bits);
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
        {"tapestry door, key held", 6, "TapestryRoomDoor", 0x40000, 0, {"KVNA0982"}, 0x40000},
        {"library door locked", 1, "LibraryDoor", 0xC2, 0, {"KVNA0978b"}, 0xC2},
        {"chest, no chair", 0, "Chest", 0, 0, {"KVHR0264"}, 0},
        {"shelf first", 2, "Bookshelf", 0, 0, {"KVHR0277"}, 0x800},
        {"shelf later", 2, "Bookshelf", 0x800, 0, {"KVNA0979"}, 0x800},
        {"shelf open", 2, "Bookshelf", 0x8800, 0, {"KVHR0283"}, 0x8800},
        {"shelf open, game launched", 2, "Bookshelf", 0x18800, 0, {}, 0x18800},
        {"tapestry first", 7, "Tapestry", 0x10000000, 0, {"KVHR0292"}, 0x10200000},
        {"tapestry again", 7, "Tapestry", 0x102E84C2, 0, {"KVNA0983"}, 0x102E84C2},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTapestry(row.area, row.bits, row.bits16);
        RunScript();
        Lines const heard = Script([&] { Touch(row.on); });
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(Bits(19), row.after | TP::kStarted);
        Leave();
    }
    // The first tapestry touch hands over the sewing kit; the chest with the chair under it
    // sends the heroine to the chair; the blue book under the cushion is not picked up.
    EnterTapestry(0, 0x2, kTpChairBase);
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
        {"shelf closed", 0, "Triplets", 0x4C2, {"KVHR0253"}, 0x4C2, false},
        {"game won, in the library", 2, "TripletsLibrary", 0x384C2 | 0xD800000, {"KVHR0287"},
         0x784C2 | 0xD800000, true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTapestry(row.area, row.bits);
        RunScript();
        Lines const heard = Script([&] { Manager().OnReachedCharacter(*Agent(row.who), 0xFFFFFFFF); });
        EXPECT_TRUE(Heard(heard, row.heard.front().c_str()));
        EXPECT_EQ(Bits(19), row.after | TP::kStarted);
        EXPECT_EQ(InSatchel("TapestryKey"), row.key);
        Leave();
    }
    EnterTapestry(0, 0x84C2);
    RunScript();
    Save().Set(game::GameSaveData::kA3LevelRequest, 0);
    Manager().OnReachedCharacter(*Agent("Triplets"), 0xFFFFFFFF);
    EXPECT_EQ(Save().Get(game::GameSaveData::kA3LevelRequest), 3);
    EXPECT_EQ(Bits(19) & TP::kPathGameLaunched, TP::kPathGameLaunched);
    Leave();
    // The chair before the library key: the climbing line, then the climb.
    EnterTapestry(0, 0x42, kTpChairBase);
    RunScript();
    // The climb's grab opens the chest when the script reaches it.
    Lines const climb = Script([&] { Manager().OnReachedCharacter(*Agent("ChairSlot"), 0xFFFFFFFF); });
    ASSERT_FALSE(climb.empty());
    EXPECT_EQ(climb.front(), "KVHR0273");
    EXPECT_TRUE(Heard(climb, "KVHR0275"));
    EXPECT_TRUE(Quest().hasCondition(TP::kChestOpen));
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
        {"chest key on the library door", 1, "ChestKey", "LibraryDoor", 0x2, {"KVNA0965", "KVNA0975"}, 0x2, true},
        {"chest key on the tapestry door", 6, "ChestKey", "TapestryRoomDoor", 0x2, {"KVNA0976", "KVNA0975"}, 0x2,
         true},
        {"chest key on the chest, no chair", 0, "ChestKey", "Chest", 0x2, {"KVHR0264"}, 0x2, true},
        {"chest key on the chest on the floor", 0, "ChestKey", "Chest", 0x62, {"SFX_ChestLock", "KVHR0275"},
         0x3E2, false},
        {"library key on the library door", 1, "LibraryKey", "LibraryDoor", 0x1C2, {"SFX_ChestLock", "SFX_DoorOpens"},
         0x5C2, false},
        {"library key on the tapestry door", 6, "LibraryKey", "TapestryRoomDoor", 0x1C2, {"KVNA0976", "KVNA0978"},
         0x1C2, true},
        {"library key elsewhere", 0, "LibraryKey", "Chest", 0x1C2, {}, 0x1C2, true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTapestry(row.area, row.bits);
        RunScript();
        Lines const heard = Script([&] { Drop(row.item, row.on); });
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(Bits(19) & ~0x1ull, row.after);
        EXPECT_EQ(InSatchel(row.item), row.stays);
        Leave();
    }
    // The tapestry key and the sewing kit send the heroine to their targets with the item.
    EnterTapestry(6, 0x40000);
    RunScript();
    Drop("TapestryKey", "TapestryRoomDoor");
    EXPECT_EQ(Scene()->GetWalkTarget(), Agent("TapestryRoomDoor"));
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheCushionLiftedShowsTheBlueBookAndPutBackHidesIt)
{
    EnterTapestry(2, 0x4C2);
    RunScript();
    EXPECT_FALSE(Visible("BookBlue"));
    // A tap on the book under the cushion is nobody's.
    Touch("BookBlue");
    EXPECT_TRUE(Manager().HasHandledBaseCase());
    Lines heard = Script([&] { Add("Cushion"); });
    EXPECT_TRUE(Heard(heard, "KVHR0279"));
    EXPECT_TRUE(Visible("BookBlue"));
    EXPECT_TRUE(Quest().hasCondition(TP::kCarriesCushion));
    // Back on the floor: the book hides again, and lifting it again repeats the line.
    Manager().DroppedItemOnFloor(*Item("Cushion"), Pt(1100, 300));
    RunScript();
    EXPECT_FALSE(Quest().hasCondition(TP::kCarriesCushion));
    EXPECT_FALSE(InSatchel("Cushion"));
    EXPECT_FALSE(Visible("BookBlue"));
    EXPECT_TRUE(Visible("Cushion"));
    heard = Script([&] { Add("Cushion"); });
    EXPECT_TRUE(Heard(heard, "KVHR0279"));
    // After the book is taken the cushion is only a cushion, and putting it back (on a
    // character this time) leaves the book in the satchel.
    Add("BookBlue");
    EXPECT_TRUE(Quest().hasCondition(TP::kHasBlueBook));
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
        {"ChestKey", TP::kChestKeyTaken, "KVHR0267"},
        {"BookGreen", TP::kHasGreenBook, nullptr},
        {"LibraryKey", TP::kHasLibraryKey, nullptr},
    };
    EnterTapestry(0, 0);
    RunScript();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.item);
        Reset(0);
        Lines const heard = Script([&] { Add(row.item); });
        EXPECT_EQ(Bits(19) & ~0x1ull & ~0x1000ull, row.set);
        if (row.line != nullptr)
            EXPECT_TRUE(Heard(heard, row.line));
    }
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheLibraryQueuesTheKeySceneOnceAcrossTwoEntries)
{
    EnterTapestry(0, 0x384C2);
    RunScript();
    Base().SeqDelay(3000);
    Manager().OnTransitionToArena(2);
    Manager().OnTransitionToArena(2);
    Lines const heard = Plot(RunScript(5000));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVHR0286"), 1);
    Leave();
}

TEST_F(TapestryRoomQuestTest, ActivityReturnsWinLoseAndWinAgain)
{
    EnterTapestry(0, 0x184C2);
    RunScript();
    // Path game lost: the launch bit goes so the triplets can be asked again.
    Manager().OnReturnedFromMinigame(hv::HashString("Triplets"), game::eMiniGamePathBuilding, false, 36, 0);
    EXPECT_EQ(Bits(19) & TP::kPathGameLaunched, 0u);
    Reset(0x184C2);
    Manager().OnReturnedFromMinigame(hv::HashString("Triplets"), game::eMiniGamePathBuilding, true, 36, 0);
    EXPECT_TRUE(Quest().hasCondition(TP::kPathGameWon));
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
    Reset(0x784C2);
    for (Row const& row : rows) {
        Lines const heard = Script([&] {
            Manager().OnReturnedFromMinigame(hv::HashString("TapestryKey"), game::eMiniGameArchery, row.won, 36, 0);
        });
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(Quest().hasCondition(TP::kTapestryDoorFree), row.free);
    }
    EXPECT_TRUE(Quest().hasCondition(TP::kTapestryDoorFree));
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheChestOpensAtTheChairsGrab)
{
    EnterTapestry(0, 0x42, kTpChairBase);
    RunScript();
    Add("ChestKey");
    auto* chair = Base().GetAgentFromScene<game::StepUpChair>("ChairSlot");
    ASSERT_NE(chair, nullptr);
    device::ClearAudioRecords();
    Manager().OnTamsraChairReach(*chair);
    EXPECT_FALSE(InSatchel("ChestKey"));
    EXPECT_TRUE(InSatchel("LibraryKey"));
    EXPECT_TRUE(InSatchel("BookGreen"));
    EXPECT_EQ(Bits(19) & 0x380, 0x380u);
    EXPECT_EQ(SequenceOf("Chest"), hv::HashString("ChestOnShelfOpening"));
    EXPECT_FALSE(chair->IsInteractionEnabled());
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
        unsigned long long bits;
    } const rows[] = {{"Red", 1, 0x1000000}, {"Red", 2, 0x2000000}, {"Blue", 3, 0xC00000}, {"Green", 2, 0x8000000}};
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.colour) + std::to_string(row.state));
        Reset(0);
        Quest().SetBookState(row.colour, row.state);
        EXPECT_EQ(Bits(19), row.bits);
        EXPECT_EQ(Quest().GetBookState(row.colour), row.state);
    }
    Reset(0x1000000);
    EXPECT_EQ(Quest().GetBookState("red"), 0u);
    Quest().SetBookState("red", 2);
    EXPECT_EQ(Bits(19), 0x1000000u);
    Leave();
}

TEST_F(TapestryRoomQuestTest, BooksOnTheShelfFillFreeSlotsAndTheArrangementIsChecked)
{
    EnterTapestry(2, 0x54C2);
    RunScript();
    // HideBook of a book off the shelf touches no slot.
    Agent("BookSlot1")->GetTileAnimation()->Hold(hv::HashString("BookSlot_Red"));
    Quest().HideBook("Green");
    EXPECT_EQ(SequenceOf("BookSlot1"), hv::HashString("BookSlot_Red"));
    Agent("BookSlot1")->GetTileAnimation()->Hold(hv::HashString("BookSlot_Empty"));

    // A free slot takes the book; an occupied one answers and the book stays; a drop
    // elsewhere changes nothing.
    Lines heard = Script([&] { Drop("BookBlue", "BookSlot2"); });
    EXPECT_EQ(Quest().GetBookState("Blue"), 2u);
    EXPECT_FALSE(InSatchel("BookBlue"));
    EXPECT_EQ(SequenceOf("BookSlot2"), hv::HashString("BookSlot_Blue"));
    heard = Script([&] { Drop("BookGreen", "BookSlot2"); });
    EXPECT_EQ(heard, Lines{"KVNA0980"});
    EXPECT_EQ(Quest().GetBookState("Green"), 0u);
    EXPECT_EQ(SequenceOf("BookSlot2"), hv::HashString("BookSlot_Blue"));
    heard = Script([&] { Drop("BookGreen", "Bookshelf"); });
    EXPECT_EQ(Quest().GetBookState("Green"), 0u);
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
        {"right order", kTpRedSlot1 | kTpBlueSlot2, "BookGreen", "BookSlot3",
         {"SFX_SecretClick", "SFX_BookcaseGrind", "KVHR0282"}, true, {}, kTpRedSlot1 | kTpBlueSlot2 | kTpGreenSlot3},
        // Green 1, blue 2, red 3: blue stays.
        {"green blue red", 0x4000000ull | kTpBlueSlot2, "BookRed", "BookSlot3", {"KVHR0281"}, false,
         {"BookRed", "BookGreen"}, kTpBlueSlot2},
        // Blue 1, green 2, red 3: all three come back.
        {"all wrong", 0x400000ull | 0x8000000ull, "BookRed", "BookSlot3", {"KVHR0281"}, false,
         {"BookRed", "BookBlue", "BookGreen"}, 0},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTapestry(2, 0x56C2 | row.placed);
        RunScript();
        device::ClearAudioRecords();
        Drop(row.last, row.slot);
        EXPECT_EQ(Quest().hasCondition(TP::kShelfOpen), row.open);
        Lines const all = Plot(RunScript());
        Lines heardNow;
        for (std::string const& s : all)
            if (s == "SFX_SecretClick" || s == "SFX_BookcaseGrind" || s.compare(0, 2, "KV") == 0)
                heardNow.push_back(s);
        EXPECT_EQ(heardNow, row.heard);
        for (std::string const& b : row.back)
            EXPECT_TRUE(InSatchel(b.c_str())) << b;
        EXPECT_EQ(Bits(19) & 0xFC00000ull, row.states);
        if (row.open)
            EXPECT_EQ(SequenceOf("Bookshelf"), hv::HashString("BookShelfOpening"));
        Leave();
    }
}

TEST_F(TapestryRoomQuestTest, TheLibraryShowsPlacedBooksOrTheOpenShelf)
{
    EnterTapestry(2, 0x54C2 | kTpRedSlot1 | kTpBlueSlot2);
    EXPECT_EQ(SequenceOf("BookSlot1"), hv::HashString("BookSlot_Red"));
    EXPECT_EQ(SequenceOf("BookSlot2"), hv::HashString("BookSlot_Blue"));
    EXPECT_NE(SequenceOf("BookSlot3"), hv::HashString("BookSlot_Green"));
    Leave();
    EnterTapestry(2, 0x2D4C2 | kTpRedSlot1 | kTpBlueSlot2 | kTpGreenSlot3);
    EXPECT_EQ(SequenceOf("Bookshelf"), hv::HashString("BookShelfOpen"));
    EXPECT_FALSE(Agent("Bookshelf")->IsInteractionEnabled());
    EXPECT_FALSE(Agent("BookSlot1")->IsInteractionEnabled());
    EXPECT_NE(SequenceOf("BookSlot1"), hv::HashString("BookSlot_Red"));
    Leave();
}

TEST_F(TapestryRoomQuestTest, TheTapestryRoomPopsUpOnceAndTheSewingKitEndsTheStory)
{
    EnterTapestry(7, 0x2E84C2 | 0xD800000);
    Lines heard = Plot(RunScript());
    EXPECT_TRUE(Heard(heard, "KVNA0971c"));
    EXPECT_TRUE(Quest().hasCondition(TP::kTapestryRoomSeen));
    Manager().OnTransitionToArena(7);
    EXPECT_FALSE(Heard(Plot(RunScript()), "KVNA0971c"));
    device::ClearAudioRecords();
    Drop("SewingKit", "Tapestry");
    EXPECT_EQ(Scene()->GetWalkTarget(), Agent("Tapestry"));
    Scene()->SetWalkTarget(nullptr, 0xFFFFFFFF);
    Manager().OnReachedCharacter(*Agent("Tapestry"), hv::HashString("SewingKit"));
    heard.clear();
    for (int i = 0; i < 3000 && Scene() != nullptr && Manager().IsQuestActive(19); ++i) {
        Frame();
        Lines const now = Started();
        heard.insert(heard.end(), now.begin(), now.end());
        device::ClearAudioRecords();
    }
    Lines const spoken = Plot(heard);
    ASSERT_GE(spoken.size(), 2u);
    EXPECT_EQ(Lines(spoken.begin(), spoken.begin() + 2), (Lines{"SFX_BearFight", "KVHR0293"}));
    EXPECT_EQ(Save().GetQuest(19).complete, 1);
    EXPECT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_Badge(30));
    Leave();
}

} // namespace
} // namespace zone5test
