// The castle's trophy-room story: its start, the triplets and their game, the flagstone
// and the dirt pile by stage, the drops, the yard's set-up and the hand-over in the
// trophy room.
#include <gtest/gtest.h>

#include "src/common/activity/adventure/AdventureItem.h"
#include "src/common/activity/adventure/WorldItemManager.h"
#include "src/common/activity/adventure/quests/OpenTheTrophyRoomQuest.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone5/Zone5Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;
using testsupport::QuestSet;

namespace zone5test {
namespace {

using TR = game::OpenTheTrophyRoomQuest;
using L5 = game::Level5Quest;

class TrophyRoomQuestTest : public Zone5Test {
protected:
    // Quest 17 done, quest 18 in progress with these bits, quest 16's bits.
    void EnterTrophy(int area, unsigned long long bits18, unsigned long long bits16 = L5::kTrophyTried.Mask())
    {
        // Writes quest 18's bits into the save as int64 and marks that quest in progress before
        // entry; quest 17 is entered as done, and quest 16 gets bits16 (default: trophy tried).
        EnterCastle(area, bits16, kTripletsDone, false, [&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kQuestConditions, 18, static_cast<int64_t>(bits18));
            s.SetQuest(18, game::QuestData(true, false));
        });
    }
    // Dereferences the cast at once, so quest 18 must be active when this is called.
    static TR& Quest() { return *dynamic_cast<TR*>(Manager().GetAdventureQuest(18)); }
    static game::AdventureInventoryItem* Item(char const* name)
    {
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        return dynamic_cast<game::AdventureInventoryItem*>(satchel.at(satchel.FindByName(name)));
    }
    // Adds the item only when it is missing, so repeated calls leave one copy, then returns that
    // slot's item.
    static game::AdventureInventoryItem* Add(char const* name)
    {
        if (!InSatchel(name))
            Base().ManuallyAddItemToInventory(name, "InventoryItems", -1);
        return Item(name);
    }
    // Returns the free-floating world item of that name; the tests treat null as "not lying in the
    // world".
    static game::AdventureItem* Lying(char const* name)
    {
        return Scene()->GetWorldItemManager().GetFreeFloatingItem(name);
    }
    static void PlayOn(char const* agent, char const* sequence)
    {
        // Lets a test set the agent's picture, such as the flagstone's glint, before a drop that
        // depends on it.
        Agent(agent)->GetTileAnimation()->Play(hv::HashString(sequence), 0);
    }
    // The handler's whole script, from a clean record.
    template <class Fn>
    Lines Script(Fn&& fn)
    {
        // The record is cleared, the handler runs, and the lines it started are joined with the
        // drained script's lines, then filtered to the story's own.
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
        // Drops the three listed sounds and any line whose first six characters are "KVNAVS" or
        // "KVHRVS".
        Lines out;
        for (std::string const& s : Spoken(all))
            if (s != "SFX_TouchPositive" && s != "SFX_QuestItemUse" && s != "SFX_Placement" &&
                s.compare(0, 6, "KVNAVS") != 0 && s.compare(0, 6, "KVHRVS") != 0)
                out.push_back(s);
        return out;
    }
};

TEST_F(TrophyRoomQuestTest, AResumedStartPutsTheLeverTheKeyAndTheBoneBackByTheirBits)
{
    // The lever comes back only with the game won and the stone unflipped, the key only while
    // taken with the door shut, and the bone only once taken.
    struct Row {
        unsigned long long bits;
        bool lever, key, bone;
    } const rows[] = {
        {0, false, false, false},
        {TR::kGameWon.Mask(), true, false, false},
        {(TR::kGameWon | TR::kFlagstoneFlipped).Mask(), false, false, false},
        {(TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut | TR::kKeyTaken).Mask(), false, true, false},
        {(TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut | TR::kKeyTaken | TR::kTrophyDoorOpen).Mask(), false, false,
         false},
        {TR::kBoneDugUp.Mask(), false, false, false},
        {(TR::kBoneDugUp | TR::kBoneTaken).Mask(), false, false, true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        EnterTrophy(0, row.bits);
        ASSERT_TRUE(Manager().IsQuestActive(18));
        EXPECT_EQ(InSatchel("Lever"), row.lever);
        EXPECT_EQ(InSatchel("TrophyKey"), row.key);
        EXPECT_EQ(InSatchel("Bone"), row.bone);
        Leave();
    }
}

TEST_F(TrophyRoomQuestTest, TheFlagstoneAnswersByStage)
{
    EnterTrophy(5, TR::kGameWon.Mask());
    RunScript();
    // Unflipped: the heroine's line once, the narrator's after, held touches nothing.
    EXPECT_EQ(Script([&] { Touch("Flagstone"); }), Lines{"KVHR0257"});
    EXPECT_EQ(Script([&] { Touch("Flagstone"); }), Lines{"KVNA0968"});
    EXPECT_EQ(Script([&] { Touch("Flagstone", true); }), Lines{});
    // After two plain touches and one held touch, the counter reads 1.
    EXPECT_EQ(Quest().GetFlagstoneTaps(), 1u);
    // Flipped and not dug, or the key taken: only the default touch.
    for (unsigned long long bits : {(TR::kGameWon | TR::kFlagstoneFlipped).Mask(),
                                    (TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut | TR::kKeyTaken).Mask()}) {
        // Resetting and setting the conditions replaces the quest bits in place, with no new
        // entry.
        Quest().resetConditions();
        Quest().setCondition(bits, true);
        EXPECT_EQ(Script([&] { Touch("Flagstone"); }), Lines{}) << bits;
    }
    Leave();
    // The key lies on the stone: a tap off the key, or with the key gone or hidden,
    // points at it.
    EnterTrophy(5, (TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut).Mask());
    RunScript();
    // The restore must lay the key on the stone for the pointer cases to mean anything.
    ASSERT_NE(Lying("TrophyKey"), nullptr);
    hv::Vector3 const stone = Agent("Flagstone")->GetPosition();
    // Touches 400 units right of and below the stone's position, off the key.
    auto tapFar = [&] { Manager().OnTouch(*Agent("Flagstone"), Pt(stone.x.ToInt() + 400, stone.y.ToInt() + 400)); };
    EXPECT_EQ(Script(tapFar), Lines{"KVNA0949b"});
    // Neither a hidden key nor a removed one changes the answer, so the pointer line does not
    // depend on the key being visible.
    Lying("TrophyKey")->GetTileAnimation()->SetVisible(false);
    EXPECT_EQ(Script([&] { Touch("Flagstone"); }), Lines{"KVNA0949b"});
    Scene()->GetWorldItemManager().RemoveFreeFloatingItem(*Lying("TrophyKey"));
    EXPECT_EQ(Script([&] { Touch("Flagstone"); }), Lines{"KVNA0949b"});
    Leave();
}

TEST_F(TrophyRoomQuestTest, ReachingTheTripletsAgreesOrLaunchesTheirGame)
{
    struct Row {
        char const* what;
        unsigned long long bits18, bits16;
        bool busy;
        Lines heard;
    } const rows[] = {
        {"game won", TR::kGameWon.Mask(), L5::kTrophyTried.Mask(), false, {"KVHR0253"}},
        {"door not tried", 0, 0, false, {"KVHR0248", "SFX_TripletsAgreeable"}},
        {"busy", 0, L5::kTrophyTried.Mask(), true, {}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTrophy(0, row.bits18, row.bits16);
        RunScript();
        // A 200 delay keeps the sequencer busy, so reaching the triplets plays nothing.
        if (row.busy)
            Base().SeqDelay(200);
        Lines const heard = Script([&] { Manager().OnReachedCharacter(*Agent("Triplets"), 0xFFFFFFFF); });
        EXPECT_EQ(heard, row.heard);
        // None of these reaches changes quest 18's bits.
        EXPECT_EQ(Bits(18), row.bits18);
        Leave();
    }
    // The door tried: the game's level is asked for at once, the pending bit comes as a
    // step of the script just before the launch.
    EnterTrophy(0, 0);
    RunScript();
    // Zeroing the request first shows that the value 2 below is written by this reach.
    Save().Set(game::GameSaveData::kA3LevelRequest, 0);
    Manager().OnReachedCharacter(*Agent("Triplets"), 0xFFFFFFFF);
    EXPECT_EQ(Save().Get(game::GameSaveData::kA3LevelRequest), 2);
    // The pending bit is not yet set right after the reach; it comes later as a script step.
    EXPECT_EQ(Bits(18) & TR::kGamePending.Mask(), 0u);
    Lines heard;
    // Frames run until the pending bit appears, up to 2000; each frame's started clips are
    // collected and the record cleared, so no clip is counted twice.
    for (int i = 0; i < 2000 && (Bits(18) & TR::kGamePending.Mask()) == 0; ++i) {
        Frame();
        Lines const now = Started();
        heard.insert(heard.end(), now.begin(), now.end());
        device::ClearAudioRecords();
    }
    EXPECT_EQ(Bits(18) & TR::kGamePending.Mask(), TR::kGamePending.Mask());
    EXPECT_EQ(Spoken(heard), (Lines{"KVHR0250", "SFX_TripletsEnthused"}));
    Leave();
}

TEST_F(TrophyRoomQuestTest, TheGamesReturnWinsTheLeverOnceAndALossCanBeReplayed)
{
    struct Row {
        char const* what;
        unsigned long long before;
        bool won;
        unsigned long long after;
        Lines heard;
    } const rows[] = {
        {"won", TR::kGamePending.Mask(), true, (TR::kGamePending | TR::kGameWon).Mask(), {"KVHR0251", "SFX_TripletsAmused", "KVHR0252"}},
        {"lost", TR::kGamePending.Mask(), false, 0, {}},
        {"replayed after the win", (TR::kGamePending | TR::kGameWon).Mask(), true, (TR::kGamePending | TR::kGameWon).Mask(), {}},
    };
    // One entry serves all rows, since each row resets the bits first.
    EnterTrophy(0, 0);
    RunScript();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        Quest().resetConditions();
        Quest().setCondition(row.before, true);
        Lines const heard = Script([&] {
            Manager().OnReturnedFromMinigame(hv::HashString("Triplets"), game::eMiniGamePathBuilding, row.won, 36, 0);
        });
        EXPECT_EQ(Bits(18), row.after);
        EXPECT_EQ(heard, row.heard);
    }
    Leave();
}

TEST_F(TrophyRoomQuestTest, TheLeverFlipsOnlyTheGlintingStoneAndTheKeyOpensOnlyTheTrophyDoor)
{
    struct Row {
        char const* what;
        int area;
        char const* item;
        char const* on;
        char const* sequence;   // played on the flagstone first, or null
        unsigned long long bits16;
        Lines heard;
        unsigned long long setBits;
        bool stays;
    } const rows[] = {
        {"lever on the glint",
         5,
         "Lever",
         "Flagstone",
         "scnd_Flagstone_Glint",
         L5::kTrophyTried.Mask(),
         {"SFX_FlagstoneCrash", "KVNA0504"},
         TR::kFlagstoneFlipped.Mask(),
         false},
        {"lever on another picture", 5, "Lever", "Flagstone", "Idle", L5::kTrophyTried.Mask(), {}, 0, true},
        {"key on the library door",
         1,
         "TrophyKey",
         "LibraryDoor",
         nullptr,
         L5::kTrophyTried.Mask(),
         {"KVNA0965", "KVNA0970"},
         0,
         true},
        {"key on the chest, chair placed",
         0,
         "TrophyKey",
         "Chest",
         nullptr,
         (L5::kTrophyTried | L5::kChairPlaced).Mask(),
         {"KVNA0971", "KVNA0970"},
         0,
         true},
        {"key on the chest, no chair", 0, "TrophyKey", "Chest", nullptr, L5::kTrophyTried.Mask(), {"KVHR0264"}, 0, true},
        {"key on the trophy door",
         5,
         "TrophyKey",
         "TrophyDoor",
         nullptr,
         L5::kTrophyTried.Mask(),
         {"SFX_LockClickDoor"},
         TR::kTrophyDoorOpen.Mask(),
         false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        // Every row starts with the game won and the key taken, so the restore puts the key in the
        // satchel and leaves the flagstone as loaded.
        unsigned long long const start = (TR::kGameWon | TR::kKeyTaken).Mask();
        EnterTrophy(row.area, start, row.bits16);
        RunScript();
        // The flagstone's picture is set before the drop; the lever flips it only on the glint
        // sequence.
        if (row.sequence != nullptr)
            PlayOn(row.on, row.sequence);
        game::AdventureInventoryItem* item = Add(row.item);
        ASSERT_NE(item, nullptr);
        Lines const heard = Script([&] { Manager().DroppedItemOnCharacter(*item, *Agent(row.on)); });
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(Bits(18), start | row.setBits);
        // Used items leave the satchel, and refused ones stay.
        EXPECT_EQ(InSatchel(row.item), row.stays);
        if (row.setBits == TR::kFlagstoneFlipped.Mask()) {
            EXPECT_EQ(SequenceOf("Flagstone"), hv::HashString("FlagStone_Flipped_Glinting"));
        }
        Leave();
    }
}

TEST_F(TrophyRoomQuestTest, HoldsDigRubsFindTheBoneAndTheKeyAndFailedRubsHint)
{
    EnterTrophy(5, (TR::kGameWon | TR::kFlagstoneFlipped).Mask());
    RunScript();
    // Held touches start the dig sequences on both the pile and the stone.
    Touch("Dirtpile", true);
    EXPECT_EQ(SequenceOf("Dirtpile"), hv::HashString("Dirtpile_Dig"));
    Touch("Flagstone", true);
    EXPECT_EQ(SequenceOf("Flagstone"), hv::HashString("FlagStone_Flipped_Dig"));
    // A failed rub on the pile adds the heroine's line before the narrator's hint; a failed rub on
    // the stone gives the hint alone.
    EXPECT_EQ(Script([&] { Manager().OnInteractableRubFail(*Agent("Dirtpile")); }), (Lines{"KVHR0255", "KVNA0504"}));
    EXPECT_EQ(Script([&] { Manager().OnInteractableRubFail(*Agent("Flagstone")); }), Lines{"KVNA0504"});

    EXPECT_EQ(Script([&] { Manager().OnInteractableRubbed(*Agent("Dirtpile")); }),
              (Lines{"SFX_DiggingLoop", "KVHR0256"}));
    EXPECT_TRUE(QuestHas(TR::kBoneDugUp));
    EXPECT_NE(Lying("Bone"), nullptr);
    // After the bone is found, the pile takes no further touches.
    EXPECT_FALSE(Agent("Dirtpile")->IsInteractionEnabled());

    // The key bit is set by the rub itself, before the script runs.
    Manager().OnInteractableRubbed(*Agent("Flagstone"));
    EXPECT_TRUE(QuestHas(TR::kKeyDugOut));
    EXPECT_EQ(Plot(RunScript()), Lines{"SFX_DiggingLoop"});
    EXPECT_NE(Lying("TrophyKey"), nullptr);
    // A second rub finds nothing more.
    EXPECT_EQ(Script([&] { Manager().OnInteractableRubbed(*Agent("Flagstone")); }), Lines{});
    Leave();
}

TEST_F(TrophyRoomQuestTest, TheDirtPilesIdleAdvancesInsteadOfRestartingEveryFrame)
{
    EnterTrophy(5, TR::kGameWon.Mask());
    RunScript();
    hv::TileAnimation* pile = Agent("Dirtpile")->GetTileAnimation();
    // The frame is read after the idle has had two frames to start; an idle restarted every frame
    // would keep frame 0 through the loop below.
    Frames(2);
    ASSERT_EQ(pile->GetCurrentSequenceHash(), hv::HashString("Dirtpile_Idle"));
    bool moved = false;
    // Up to 20 frames are given for the idle's frame index to move past 0.
    for (int i = 0; i < 20 && !moved; ++i) {
        Frame();
        moved = pile->GetCurrentFrame() > 0;
    }
    EXPECT_TRUE(moved);
    Leave();
}

TEST_F(TrophyRoomQuestTest, TheYardShowsTheDirtPileAndTheFlagstoneAndLaysTheBoneAndTheKeyAgain)
{
    struct Row {
        char const* what;
        unsigned long long bits;
        bool shown;
        bool bone, key;
        char const* stone;   // the flagstone's sequence, or null: the level's
    } const rows[] = {
        {"game not won", 0, false, false, false, nullptr},
        {"game won", TR::kGameWon.Mask(), true, false, false, nullptr},
        {"bone dug up", (TR::kGameWon | TR::kBoneDugUp).Mask(), true, true, false, nullptr},
        {"bone taken", (TR::kGameWon | TR::kBoneDugUp | TR::kBoneTaken).Mask(), true, false, false, nullptr},
        {"flipped", (TR::kGameWon | TR::kFlagstoneFlipped).Mask(), true, false, false, "FlagStone_Flipped_Glinting"},
        {"key lies", (TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut).Mask(), true, false, true, "Flagstone_Key_Gone"},
        {"key taken", (TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut | TR::kKeyTaken).Mask(), true, false, false,
         "Flagstone_Key_Gone"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterTrophy(5, row.bits);
        RunScript();
        EXPECT_EQ(Visible("Dirtpile"), row.shown);
        EXPECT_EQ(Visible("Flagstone"), row.shown);
        // The bone lies only while dug and not yet taken, and the key only while dug and not yet
        // taken.
        EXPECT_EQ(Lying("Bone") != nullptr, row.bone);
        EXPECT_EQ(Lying("TrophyKey") != nullptr, row.key);
        if (row.stone != nullptr) {
            EXPECT_EQ(SequenceOf("Flagstone"), hv::HashString(row.stone));
        }
        Leave();
    }
}

TEST_F(TrophyRoomQuestTest, TheHintFollowsTheStages)
{
    struct Row {
        unsigned long long bits18, bits16;
        char const* line;
    } const rows[] = {
        {0, 0, "KVNA0967b"},
        {0, L5::kTrophyTried.Mask(), "KVNA0967"},
        {TR::kGameWon.Mask(), L5::kTrophyTried.Mask(), "KVNA0968"},
        {(TR::kGameWon | TR::kFlagstoneFlipped).Mask(), L5::kTrophyTried.Mask(), "KVNA0504"},
        {(TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut).Mask(), L5::kTrophyTried.Mask(), "KVNA0949b"},
        {(TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut | TR::kKeyTaken).Mask(), L5::kTrophyTried.Mask(), "KVNA0969"},
        {(TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut | TR::kKeyTaken | TR::kTrophyDoorOpen).Mask(), L5::kTrophyTried.Mask(),
         "KVNA0972"},
    };
    // One entry with no bits, even on quest 16, serves all rows; each row rewrites quest 18's bits
    // and sets or clears quest 16's trophy-tried bit.
    EnterTrophy(0, 0, 0);
    RunScript();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.line);
        Quest().resetConditions();
        Quest().setCondition(row.bits18, true);
        // The trophy-tried bit is the only quest 16 bit these rows use, so it is switched on or
        // off to match the row.
        QuestSet(L5::kTrophyTried, (row.bits16 & L5::kTrophyTried.Mask()) != 0);
        Lines const heard = Script([&] { Quest().OnPressedHintButton(); });
        EXPECT_EQ(heard, Lines{row.line});
    }
    Leave();
}

TEST_F(TrophyRoomQuestTest, TheTrophyRoomEndsTheStoryAndStartsTheLastOne)
{
    EnterTrophy(5, (TR::kGameWon | TR::kFlagstoneFlipped | TR::kKeyDugOut | TR::kKeyTaken | TR::kTrophyDoorOpen).Mask());
    RunScript();
    // Entering arena 6 ends quest 18, starts quest 19 and plays the hand-over line in the same
    // script.
    Lines const heard = Script([&] { Manager().OnTransitionToArena(6); });
    EXPECT_FALSE(Manager().IsQuestActive(18));
    EXPECT_TRUE(Manager().IsQuestActive(19));
    // Completion is read back from the save's record for quest 18.
    EXPECT_EQ(Save().GetQuest(18).complete, 1);
    EXPECT_TRUE(Heard(heard, "KVNA0971b"));
    Leave();
}

} // namespace
} // namespace zone5test
