// The mother bear's quest on a small bedroom: the opening and its stylus tutorial, the
// touch, drop and hint answers by the quest's bits, the area set-up and the whole story.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/AdventureItem.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/adventure/quests/MumsPrideQuest.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"
#include "tests/support/QuestScene.h"

using MP = game::MumsPrideQuest;
using L1 = game::Level1Quest;

namespace {

using game::MumsPrideQuest;
using questscene::H;
using Strings = std::vector<std::string>;

// The bedroom (area 1 of zone 1) and an empty second area.
questscene::ZoneLevel BedroomLevel(bool withMouse = true)
{
    // Two areas; every entry goes into area 0, and the second area is left empty.
    questscene::ZoneLevel level(2);
    // The entry names given here are what Agent() looks up, so "MumBear", "Bed", "Mouse", "Crown",
    // "Stool" and "FirstDoor" in the tables below must match them.
    level.Add(0, questscene::Entry("MumBear", "MumBear", 80, 330, {}, "MumBear"));
    // The bed plays its "Idle" sequence from the "BedArena1" animation, which SetUpTestSuite
    // writes with both "Idle" and "NoBook" sequences.
    level.Add(0, questscene::Entry("AdventureInteractable", "Bed", 230, 280, {{"loop", 0}, {"name", H("Idle")}},
                                   "BedArena1"));
    // Left out when withMouse is false; MumsPrideNoMouseTest builds its level this way.
    if (withMouse)
        level.Add(0, questscene::Entry("AdventureInteractable", "Mouse", 330, 440,
                                       {{"loop", 0}, {"name", H("MouseIdle")}}, "Zone1Quest"));
    // The crown takes its "Crown" sequence from the same "Zone1Quest" animation as the mouse.
    level.Add(0, questscene::Entry("AdventureItem", "Crown", 400, 300, {{"name", H("Crown")}}, "Zone1Quest"));
    // A plain character with no script of its own; the touch and drop tables use it as the target
    // that appends nothing.
    level.Add(0, questscene::Character("Stool", 160, 460));
    level.Add(0, questscene::Door("FirstDoor", 470, 350, 2, "Tamsra_0"));
    return level;
}

// Each test starts the quest scene on the bedroom level written once per suite; the helpers below
// set the quests' bits, read the script the quest appends and put items into the satchel.
class MumsPrideQuestTest : public questscene::QuestScene {
protected:
    // A function-local static, so one flag is shared by this suite and MumsPrideNoMouseTest; it is
    // true unless a set-up turns it off for the length of its call.
    static bool& WithMouse()
    {
        static bool with = true;
        return with;
    }
    // Runs once per suite, before any test: the level and the placeholder animations it names are
    // written here, so every test of the suite sees the same bedroom.
    static void SetUpTestSuite()
    {
        QuestScene::SetUpTestSuite();
        // With an empty Title() nothing is written and the suite runs on whatever the base set-up
        // left.
        if (Title().empty())
            return;
        WriteZoneLevel(0, BedroomLevel(WithMouse()));
        // Every sequence the level and quest ask for by name must be in a placeholder animation;
        // the bed's carries "Idle" and "NoBook" and one walk-to point.
        content::PlaceholderAnimDesc bed{"BedArena1", {{"Idle", 1}, {"NoBook", 3}}, 96, 64, {"Origin"},
                                         {"Hotspot0", "Collision0"}, {}, {{"WalkTo0", -20, 50}}};
        WriteAnim(bed);
        // One animation for both the mouse's sequences and the crown's five, with two walk-to
        // points.
        content::PlaceholderAnimDesc quest{"Zone1Quest",
                                           {{"MouseIdle", 2}, {"MouseOut", 3}, {"MouseClick", 3}, {"Crown_Level", 1},
                                            {"Crown_Highlight", 2}, {"Crown", 1}, {"Crown_Pickup", 1}},
                                           40, 40, {"Origin"}, {"Hotspot0", "Collision0"}, {},
                                           {{"WalkTo0", -20, 30}, {"WalkTo1", 60, 30}}};
        WriteAnim(quest);
    }

    // Quest 1 resumed with these bits (no opening), quest 0's bits as given.
    void Resume(uint64_t bits, uint64_t baseBits = 0, device::Model model = device::Model::Tablet)
    {
        // Quest 0's bits are set before quest 1's and both before Start, so the start reads them
        // as saved state.
        SetCondition(0, baseBits);
        SetCondition(1, bits);
        // Quest 1 is marked in progress before the start, which is what lets it resume without the
        // opening script.
        SetProgress(1, true, false);
        Start(0, model);
        // An ASSERT in this helper returns only from Resume, not from the calling test, which then
        // goes on with a null quest.
        ASSERT_NE(Mums(), nullptr);
        // Drains whatever the start appended, so each test begins with an empty script.
        ASSERT_TRUE(RunScript());
    }
    static MumsPrideQuest* Mums() { return QuestOf<MumsPrideQuest>(1); }
    static game::SatchelInventory& Satchel() { return Scene()->GetSatchel(); }
    template <class T = game::AdventureCharacter>
    static T* Agent(char const* name)
    {
        // Finds a scene agent by its level entry name and hands it back as T; Agent<game::MumBear>
        // is used where the bear's own state is read.
        return Mums()->GetAgentFromScene<T>(name);
    }
    // Quest 1 and quest 0 set to these bits, the scripts emptied.
    void SetBits(uint64_t bits, uint64_t baseBits = 0)
    {
        // Resetting before setting makes the bitset exactly these bits, with nothing left over
        // from the row before.
        Mums()->resetConditions();
        Mums()->setCondition(bits, true);
        Quest(0)->resetConditions();
        Quest(0)->setCondition(baseBits, true);
        // Emptying the script and the walker's sequencer means ScriptLength() counts only what the
        // next call appends, and the quest does not see itself as busy.
        Script().Empty();
        Walker().GetSequencer().Empty();
    }
    // A 60-second wait keeps the script from emptying, so the quest sees a script running; the
    // tables' "busy" rows rely on this.
    void MakeBusy() { Script().AppendItem(new hvfw::WaitSeqItem(60000, 4242)); }
    // Only the clips of steps from index from onward, that is, what one call appended after
    // ScriptLength() was read.
    Strings AppendedClips(size_t from) { return questscene::Clips(ScriptStepsFrom(from)); }
    static bool Contains(Strings const& all, Strings const& part)
    {
        // True when part appears in all as an unbroken run in the same order; an empty part is
        // always found.
        return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
    }
    // The crown in the satchel without its pick-up script; null when it does not go in.
    game::AdventureInventoryItem* CrownInSatchel()
    {
        // The returned slot indexes the satchel; when the crown did not go in, the slot holds no
        // AdventureInventoryItem and the dynamic_cast yields null.
        unsigned short const slot = Mums()->ManuallyAddItemToInventory("Crown", "InventoryItems", -1);
        return dynamic_cast<game::AdventureInventoryItem*>(Satchel().at(slot));
    }
};

// The opening's clips in exact order; OpeningTeaches compares the whole list, not a run within it.
Strings const kOpeningClips = {"KVHRVS0033b", "SFX_BearDistressed", "KVNAVS0061",
                                                   "KVNAVS0062",  "SFX_MumNoise1",      "KVHRVS0034",
                                                   "SFX_MumNoise2", "KVHRVS0035",       "KVNAVS0067b"};

// The same query gives opposite answers for the two device models entered here.
TEST_F(MumsPrideQuestTest, IsPirlOnlyOnA320WideScreen)
{
    Enter(device::Model::Tablet);
    EXPECT_FALSE(MumsPrideQuest::IsPirl());
    Enter(device::Model::Handheld);
    EXPECT_TRUE(MumsPrideQuest::IsPirl());
}

// The opening, started fresh: its script's clips and its step shape, then the stylus held on one
// frame while the heroine walks, then the script run to its end.
TEST_F(MumsPrideQuestTest, OpeningTeachesTapAndHoldThenPointsOutTheHintButton)
{
    Start(0);
    ASSERT_NE(Mums(), nullptr);
    // Taken before any frame runs, so it is the whole opening script as appended.
    std::vector<questscene::Step> const steps = ScriptSteps();
    EXPECT_EQ(questscene::Clips(steps), kOpeningClips);
    Strings shape;
    for (questscene::Step const& s : steps) {
        // Only these five step types are kept, so the shape below checks their order without
        // depending on the other steps between them.
        if (s.type == "HideInventorySeqItem" || s.type == "PlayStylusUntilHeldOrReleased" ||
            s.type == "TwiceWalkToSeqItem" || s.type == "ConditionalFunctionSeqItem" || s.type == "WaitSeqItem")
            shape.push_back(s.type);
    }
    EXPECT_EQ(shape, (Strings{"HideInventorySeqItem", "PlayStylusUntilHeldOrReleased", "TwiceWalkToSeqItem",
                              "PlayStylusUntilHeldOrReleased", "ConditionalFunctionSeqItem", "WaitSeqItem",
                              "ConditionalFunctionSeqItem"}));

    // The stylus presses and stays on the middle frame of "TapHold" while she walks.
    hv::TileAnimation* stylus = Mums()->GetStylus();
    ASSERT_NE(stylus, nullptr);
    // The guard caps the loop at 3000 frames; a script that stalls fails the ASSERT below instead
    // of hanging the test.
    int guard = 0;
    while (ScriptSteps().front().type != "TwiceWalkToSeqItem" && guard++ < 3000)
        Frame();
    ASSERT_EQ(ScriptSteps().front().type, "TwiceWalkToSeqItem");
    // Integer halving: an animation of 7 frames gives 3, one of 8 gives 4.
    uint16_t const half = stylus->GetTotalFrames() / 2;
    EXPECT_EQ(stylus->GetCurrentSequenceHash(), hv::HashString("TapHold"));
    EXPECT_EQ(stylus->GetCurrentFrame(), half);
    EXPECT_TRUE(stylus->m_bVisible);
    EXPECT_TRUE(Satchel().IsInputLocked()) << "during the tutorial";
    // On the screen, between the heroine and the mouse.
    hv::Vector3 const at = stylus->GetPosition();
    EXPECT_GT(at.x, hv::Fixed(0));
    EXPECT_LT(at.x, hv::Fixed(480));
    EXPECT_GT(at.y, hv::Fixed(0));
    EXPECT_LT(at.y, hv::Fixed(272)) << at.x.ToInt() << "," << at.y.ToInt();
    // Five more frames with the frame unchanged shows the animation is held, not merely passing
    // through the middle.
    Frames(5);
    EXPECT_EQ(stylus->GetCurrentFrame(), half) << "held, not played on";

    // The rest of the opening runs through; the stylus is hidden by its end.
    ASSERT_TRUE(RunScript());
    EXPECT_FALSE(stylus->m_bVisible);
    Strings const played = Played();
    EXPECT_TRUE(Contains(played, {"KVHRVS0033b", "SFX_BearDistressed"})) << ::testing::PrintToString(played);
    EXPECT_TRUE(Contains(played, {"KVNAVS0061", "KVNAVS0062"}));
    EXPECT_TRUE(Contains(played, {"KVHRVS0035", "KVNAVS0067b"}));
    // On the tablet the quest makes no picture of the button, so the getter stays null.
    EXPECT_EQ(Mums()->GetHintButtonAnimation(), nullptr) << "the tablet highlights its own button";
    EXPECT_TRUE(Satchel().IsInputLocked()) << "until the crown is in it";
}

// On the handheld the opening's wait step shows a picture of the hint button in the HUD animation
// engine and takes it away again.
TEST_F(MumsPrideQuestTest, HandheldShowsItsHintButtonPictureForTwoSecondsAtTheCentre)
{
    Start(0, device::Model::Handheld);
    int guard = 0;
    // Stops at the first WaitSeqItem or when the script empties, with the same kind of frame guard
    // as above.
    while (!Script().IsEmpty() && ScriptSteps().front().type != "WaitSeqItem" && guard++ < 5000)
        Frame();
    // One more frame lets the wait step begin, which is when the picture exists.
    Frame();
    hv::TileAnimation* picture = Mums()->GetHintButtonAnimation();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Scene()->GetHUDAnimationEngine().HasAnimation(picture));
    hv::Screen* screen = hv::ScreenManager::Get();
    // The picture sits at 160,120 from the virtual screen's top-left corner, so it moves with the
    // screen's virtual origin.
    EXPECT_EQ(picture->GetPosition().x, screen->GetVirtualPixelLeft() + hv::Fixed(160));
    EXPECT_EQ(picture->GetPosition().y, screen->GetVirtualPixelTop() + hv::Fixed(120));
    // Still there at 1800 ms, gone by 2200 ms: the show ends between the two.
    Advance(1800);
    EXPECT_NE(Mums()->GetHintButtonAnimation(), nullptr);
    Advance(400);
    EXPECT_EQ(Mums()->GetHintButtonAnimation(), nullptr);
    EXPECT_FALSE(Scene()->GetHUDAnimationEngine().HasAnimation(picture));
}

// The scene goes while the picture shows: the quest takes it out of the overlay first.
TEST_F(MumsPrideQuestTest, SceneDestroyedWhileTheHintPictureShows)
{
    // The picture is found the same way as above, then the scene is left half a second into its
    // show.
    Start(0, device::Model::Handheld);
    int guard = 0;
    while (Mums()->GetHintButtonAnimation() == nullptr && guard++ < 5000)
        Frame();
    ASSERT_NE(Mums()->GetHintButtonAnimation(), nullptr);
    Advance(500);
    // The test passes by getting through Leave() without a crash; SUCCEED only records that.
    Leave();
    SUCCEED();
}

// Each row resumes quest 1 with its bits; the crown is in the satchel only for the row with
// eGotCrown and without eCrownGivenToMum.
TEST_F(MumsPrideQuestTest, StartPutsTheTakenCrownBackOnlyBeforeItIsGiven)
{
    struct Row {
        uint64_t bits;
        bool crown;
    } const rows[] = {{MP::eGotCrown.Mask(), true},
                      {(MP::eGotCrown | MP::eCrownGivenToMum).Mask(), false},
                      {0, false},
                      {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut).Mask(), false}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        Resume(row.bits);
        // FindByName returns an index at or past GetListSize() when the name is absent, so "below
        // the size" means present.
        EXPECT_EQ(Satchel().FindByName("Crown") < Satchel().GetListSize(), row.crown);
        // Putting the crown back leaves the bits as resumed.
        EXPECT_EQ(Mums()->GetBitset(), row.bits) << "the restore sets nothing";
        EXPECT_EQ(Satchel().GetState(), game::AbstractAdventureInventory::kHidden);
    }
}

// A full satchel takes no crown back: reported once, nothing tagged or lit.
TEST_F(MumsPrideQuestTest, FullSatchelTakesNoCrownBack)
{
    // Resumed with the crown given, so the start puts nothing back while the five items go in.
    Resume((MP::eGotCrown | MP::eCrownGivenToMum).Mask());
    for (char const* item : {"Acorn", "Stick", "Rock", "Fish", "Clover"})
        Mums()->ManuallyAddItemToInventory(item, "InventoryItems", 7);
    // Every slot is checked taken, whatever the list size, so the crown has no free slot to go
    // into.
    for (unsigned short k = 0; k < Satchel().GetListSize(); ++k)
        ASSERT_NE(Satchel().at(k), nullptr) << "slot " << k << " taken";
    // Now the bits ask for the crown back, and OnStart is called on the full satchel.
    SetBits(MP::eGotCrown.Mask());
    device::ClearDebugLines();
    Mums()->OnStart(false);
    // The diagnostic is counted once, so a second report would fail here too.
    EXPECT_EQ(Diagnostics("the satchel is full; the crown is not put back"), 1u);
    EXPECT_GE(Satchel().FindByName("Crown"), Satchel().GetListSize());
    // No slot is lit, including the ones holding the five fill-up items.
    for (unsigned short k = 0; k < Satchel().GetListSize(); ++k)
        EXPECT_FALSE(Satchel().GetHighlightFlag(k)) << k;
}

// Touches by the quest's bits: the clips they append and the bits after.
TEST_F(MumsPrideQuestTest, TouchTable)
{
    // Each row sets the bits afresh, touches one agent and compares only the clips that touch
    // appended; held and busy rows must append nothing.
    struct Row {
        uint64_t bits, baseBits;
        char const* who;
        bool held, busy;
        Strings clips;
    } const rows[] = {
        {0, 0, "Bed", false, false, {"KVHRVS0036"}},
        {0, 0, "Bed", true, false, {}},
        {MP::eGotCrown.Mask(), 0, "Bed", false, false, {"KVNAVS0066"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum).Mask(),
         0,
         "Bed",
         false,
         false,
         {"SFX_Placement", "KVNA0893", "KVHRVS0039b", "KVNAVS0070a", "SFX_MouseSqueak", "KVNAVS0069"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum).Mask(), 0, "Bed", false, true, {}},
        {(MP::eGotCrown | MP::eCrownGivenToMum).Mask(), 0, "Bed", true, false, {}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut).Mask(), 0, "Bed", false, false, {"KVNAVS0069"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut | MP::eQuestDone).Mask(),
         L1::eMumsPrideFinished.Mask(),
         "Bed",
         false,
         false,
         {"KVNA0894"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut | MP::eQuestDone).Mask(),
         0,
         "Bed",
         false,
         false,
         {}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut).Mask(), 0, "Mouse", true, false, {}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut).Mask(), 0, "Mouse", false, true, {}},
        {(MP::eGotCrown | MP::eCrownGivenToMum).Mask(), 0, "Mouse", false, false, {}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut | MP::eQuestDone).Mask(),
         L1::eMumsPrideFinished.Mask(),
         "Mouse",
         false,
         false,
         {}},
        {MP::eGotCrown.Mask(), 0, "MumBear", true, false, {}},
        {MP::eGotCrown.Mask(), 0, "MumBear", false, true, {}},
        {MP::eGotCrown.Mask(), 0, "FirstDoor", false, false, {"KVNAVS0066"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum).Mask(), 0, "FirstDoor", false, false, {"KVNAVS0068"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum).Mask(), 0, "FirstDoor", true, false, {}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut | MP::eQuestDone).Mask(),
         L1::eMumsPrideFinished.Mask(),
         "FirstDoor",
         false,
         false,
         {}},
        {0, 0, "Crown", false, true, {}},
        {0, 0, "Stool", false, false, {}},
    };
    // Resumed once for the whole table; SetBits gives each row its own bits and an empty script.
    Resume(MP::eGotCrown.Mask());
    for (Row const& row : rows) {
        // The trace names the agent, held, busy and the bits, so a failing row can be told apart.
        SCOPED_TRACE(std::string(row.who) + (row.held ? " held" : "") + (row.busy ? " busy" : "") + " bits " +
                     std::to_string(row.bits));
        SetBits(row.bits, row.baseBits);
        if (row.busy)
            MakeBusy();
        game::AdventureCharacter* c = Agent(row.who);
        ASSERT_NE(c, nullptr);
        // Read after SetBits and MakeBusy, so the busy wait step is not among the appended clips.
        size_t const before = ScriptLength();
        Mums()->OnTouch(*c, hv::Vector2(), row.held);
        EXPECT_EQ(AppendedClips(before), row.clips);
        // OnTouch only appends script; the bits move when that script runs, which these rows never
        // do.
        EXPECT_EQ(Mums()->GetBitset(), row.bits) << "bits change only when the scripts run";
    }
    // The mouse tapped while out: the mouse script, and the journal lines.
    SetBits((MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut).Mask());
    size_t const before = ScriptLength();
    Mums()->OnTouch(*Agent("Mouse"), hv::Vector2(), false);
    Strings const mouse = AppendedClips(before);
    EXPECT_TRUE(Contains(mouse, {"SFX_MouseSqueak"}));
    EXPECT_TRUE(Contains(mouse, {"KVNAVS0070b", "KVNAVS0071", "KVNAVS0072", "KVHRVS0042", "SFX_BearContent",
                                 "KVHRVS0043", "KVNAVS0072b"}))
        << ::testing::PrintToString(mouse);
    // The bear: the heroine's line, then one of her answers.
    SetBits(MP::eGotCrown.Mask());
    size_t const at = ScriptLength();
    Mums()->OnTouch(*Agent("MumBear"), hv::Vector2(), false);
    Strings const bear = AppendedClips(at);
    // Exactly two clips: the heroine's line, then one of several answers sharing a prefix.
    ASSERT_EQ(bear.size(), 2u);
    EXPECT_EQ(bear[0], "KVHR0299");
    // 15 is the length of "SFX_MumResponse", so any answer clip starting with it passes.
    EXPECT_EQ(bear[1].compare(0, 15, "SFX_MumResponse"), 0) << bear[1];
}

// Each row presses the hint once on an idle script and once on a busy one; the idle press appends
// the row's clips, the busy press nothing.
TEST_F(MumsPrideQuestTest, HintTable)
{
    struct Row {
        uint64_t bits, baseBits;
        Strings clips;
    } const rows[] = {
        {0, 0, {"KVNAVS0063"}},
        {MP::eGotCrown.Mask(), 0, {"KVNAVS0066"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum).Mask(), 0, {"KVNAVS0068"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound).Mask(), 0, {"KVNAVS0068"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut).Mask(), 0, {"KVNAVS0069"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut | MP::eQuestDone).Mask(), 0, {"KVHRVS0043"}},
        {(MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut | MP::eQuestDone).Mask(),
         L1::eMumsPrideFinished.Mask(),
         {"KVNA0894"}},
    };
    Resume(0);
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        SetBits(row.bits, row.baseBits);
        size_t const before = ScriptLength();
        Mums()->OnPressedHintButton();
        EXPECT_EQ(AppendedClips(before), row.clips);
        // The busy wait stays only until the next row's SetBits empties the script.
        MakeBusy();
        size_t const busy = ScriptLength();
        Mums()->OnPressedHintButton();
        EXPECT_EQ(ScriptLength(), busy) << "nothing while a script runs";
    }
    // Before the crown is found, the crown itself lights up around the line.
    SetBits(0);
    Mums()->OnPressedHintButton();
    Strings types;
    for (questscene::Step const& s : ScriptSteps())
        types.push_back(s.type);
    EXPECT_EQ(std::count(types.begin(), types.end(), "PlayAnimSequenceSeqItem"), 2);
}

// Drops of the crown by the quest's bits: the clips appended, whether the crown stays in the
// satchel and that the bits do not move.
TEST_F(MumsPrideQuestTest, DropTable)
{
    struct Row {
        uint64_t bits;
        char const* on;
        bool busy;
        Strings clips;
        bool crownStays;
    } const rows[] = {
        {MP::eGotCrown.Mask(), "Bed", false, {"KVNAVS0066"}, true},
        {MP::eGotCrown.Mask(), "Mouse", false, {"KVNAVS0066"}, true},
        {MP::eGotCrown.Mask(), "FirstDoor", false, {"KVNAVS0066"}, true},
        {MP::eGotCrown.Mask(), "Stool", false, {}, true},
        {MP::eGotCrown.Mask(), "Bed", true, {}, true},
        {MP::eGotCrown.Mask(), "MumBear", true, {}, true},
        {(MP::eGotCrown | MP::eCrownGivenToMum).Mask(), "Bed", false, {}, true},
    };
    Resume(MP::eGotCrown.Mask());
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.on) + (row.busy ? " busy" : ""));
        SetBits(row.bits);
        // If an earlier row took the crown out, it is put back before the drop so every row drops
        // a crown.
        if (Satchel().FindByName("Crown") >= Satchel().GetListSize()) {
            ASSERT_NE(CrownInSatchel(), nullptr);
        }
        auto* crown = dynamic_cast<game::AdventureInventoryItem*>(Satchel().at(Satchel().FindByName("Crown")));
        ASSERT_NE(crown, nullptr);
        if (row.busy)
            MakeBusy();
        size_t const before = ScriptLength();
        // The target is looked up by entry name for each row.
        Mums()->DroppedItemOnCharacter(*crown, *Agent(row.on));
        EXPECT_EQ(AppendedClips(before), row.clips);
        EXPECT_EQ(Satchel().FindByName("Crown") < Satchel().GetListSize(), row.crownStays);
        EXPECT_EQ(Mums()->GetBitset(), row.bits);
    }
    // On the floor: the same reminder, only when no script runs.
    SetBits(MP::eGotCrown.Mask());
    auto* crown = dynamic_cast<game::AdventureInventoryItem*>(Satchel().at(Satchel().FindByName("Crown")));
    Mums()->DroppedItemOnFloor(*crown, hv::Vector2());
    EXPECT_EQ(AppendedClips(0), Strings{"KVNAVS0066"});
    Mums()->DroppedItemOnFloor(*crown, hv::Vector2());
    EXPECT_EQ(AppendedClips(0), Strings{"KVNAVS0066"});

    // On the bear: given at once, then her script and the satchel lesson.
    SetBits(MP::eGotCrown.Mask());
    Mums()->DroppedItemOnCharacter(*crown, *Agent("MumBear"));
    // The crown leaves the satchel and the bits change inside the drop call, before any script
    // step runs.
    EXPECT_GE(Satchel().FindByName("Crown"), Satchel().GetListSize()) << "out of the satchel at once";
    EXPECT_EQ(Mums()->GetBitset(), (MP::eGotCrown | MP::eCrownGivenToMum).Mask());
    // The saved condition of quest 1 already holds the new bits.
    EXPECT_EQ(Condition(1), (MP::eGotCrown | MP::eCrownGivenToMum).Mask());
    Strings const giving = AppendedClips(0);
    EXPECT_EQ(giving, (Strings{"KVHRVS0038", "SFX_BearContent", "KVNAVS0067", "SFX_BearGrowl", "KVHRVS0039", "SFX_BearGrowl"}))
        << ::testing::PrintToString(giving);
    Strings types;
    for (questscene::Step const& s : ScriptSteps())
        types.push_back(s.type);
    Strings lesson;
    // Only these four types are kept, so the check reads their order without the clip steps
    // between them.
    for (std::string const& t : types) {
        if (t == "HideInventorySeqItem" || t == "TweenVectorFunctionSeqItem<hv::Vector2>" || t == "ShowInventorySeqItem" ||
            t == "MumBearRelaxSeqItem")
            lesson.push_back(t);
    }
    EXPECT_EQ(lesson, (Strings{"MumBearRelaxSeqItem", "HideInventorySeqItem", "TweenVectorFunctionSeqItem<hv::Vector2>",
                               "ShowInventorySeqItem"}));
    // After the script: the bear wears the crown and is calm, and the satchel is open and shown.
    ASSERT_TRUE(RunScript());
    auto* bear = Agent<game::MumBear>("MumBear");
    EXPECT_TRUE(bear->IsCrownEnabled());
    EXPECT_FALSE(bear->IsAnxious());
    EXPECT_FALSE(Satchel().IsInputLocked());
    EXPECT_EQ(Satchel().GetState(), game::AbstractAdventureInventory::kVisible);
    EXPECT_FALSE(Mums()->GetStylus()->m_bVisible);
}

TEST_F(MumsPrideQuestTest, TheCrownEnteringTheSatchelTeachesIt)
{
    // The satchel is locked as the opening leaves it; adding the crown sets eGotCrown at once and
    // appends its lesson.
    Resume(0);
    Satchel().LockInput(true);
    ASSERT_NE(CrownInSatchel(), nullptr);
    EXPECT_EQ(Mums()->GetBitset(), MP::eGotCrown.Mask()) << "at once";
    Strings const clips = AppendedClips(0);
    EXPECT_TRUE(Contains(clips, {"KVHRVS0037", "KVNAVS0064", "KVNAVS0065", "KVNAVS0066"}))
        << ::testing::PrintToString(clips);
    ASSERT_TRUE(RunScript());
    // The lesson's script unlocks the satchel and lights the crown's slot.
    EXPECT_FALSE(Satchel().IsInputLocked());
    EXPECT_TRUE(Satchel().GetHighlightFlag(Satchel().FindByName("Crown")));
    // Another item adds no lesson of this quest.
    size_t const before = ScriptLength();
    // Any other item leaves both the script and the bits alone.
    Mums()->ManuallyAddItemToInventory("Acorn", "InventoryItems", -1);
    EXPECT_FALSE(Contains(AppendedClips(before), {"KVHRVS0037"}));
    EXPECT_EQ(Mums()->GetBitset(), MP::eGotCrown.Mask());
}

TEST_F(MumsPrideQuestTest, BedroomSetUpByBits)
{
    // The mouse's animation is read once and reused below, since each transition acts on the same
    // agent.
    Resume((MP::eGotCrown | MP::eCrownGivenToMum).Mask());
    game::AdventureCharacter* mouse = Agent("Mouse");
    hv::TileAnimation* anim = mouse->GetTileAnimation();
    // Shown before the transition, so the hidden state after it comes from the quest, not the
    // default.
    Satchel().SetAdventureLogVisibility(true);
    Mums()->OnTransitionToArena(0);
    EXPECT_FALSE(Satchel().GetAdventureLogVisibility()) << "no journal before the book";
    // Area 1 is entered with the same bits and nothing is checked after it.
    Mums()->OnTransitionToArena(1);

    SetBits((MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut).Mask());
    // Hidden first, so the quest's transition must show it and set it to "MouseIdle" again.
    anim->SetVisible(false);
    Mums()->OnTransitionToArena(0);
    EXPECT_TRUE(anim->m_bVisible);
    EXPECT_EQ(anim->GetCurrentSequenceHash(), hv::HashString("MouseIdle"));
    EXPECT_FALSE(mouse->IsHighlightingDisabled());

    // With the quest done, entering area 0 hides the mouse.
    SetBits((MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut | MP::eQuestDone).Mask());
    Mums()->OnTransitionToArena(0);
    EXPECT_FALSE(anim->m_bVisible);
}

// The bed, the mouse, the quest's end: what the save keeps.
TEST_F(MumsPrideQuestTest, BedThenMouseEndTheQuest)
{
    // The whole ending on the saved bits: the bed's script, then the mouse's, each run to its end.
    Resume((MP::eGotCrown | MP::eCrownGivenToMum).Mask());
    ASSERT_EQ(SaveByte(701), 0);
    Mums()->OnTouch(*Agent("Bed"), hv::Vector2(), false);
    // A longer limit than the default, for the bed's long script.
    ASSERT_TRUE(RunScript(120000));
    EXPECT_EQ(Mums()->GetBitset(), (MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut).Mask());
    EXPECT_EQ(SaveByte(701), 1) << "the journal unlocked";
    EXPECT_TRUE(Satchel().GetAdventureLogVisibility());
    hv::TileAnimation* mouse = Agent("Mouse")->GetTileAnimation();
    EXPECT_TRUE(mouse->m_bVisible);
    EXPECT_EQ(mouse->GetCurrentSequenceHash(), hv::HashString("MouseIdle"));

    ClearClips();
    Mums()->OnTouch(*Agent("Mouse"), hv::Vector2(), false);
    ASSERT_TRUE(RunScript(120000));
    EXPECT_EQ(Condition(1), (MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut | MP::eQuestDone).Mask());
    // Only quest 0's finished bit is checked; its other bits are not compared.
    EXPECT_EQ(Condition(0) & L1::eMumsPrideFinished.Mask(), L1::eMumsPrideFinished.Mask());
    EXPECT_EQ(SaveByte(1570), 0);
    EXPECT_EQ(SaveByte(1571), 1);
    EXPECT_EQ(SaveByte(756), 0) << "fact 2 found";
    EXPECT_FALSE(mouse->m_bVisible);
    // At the end the bear takes no more touches.
    EXPECT_FALSE(Agent("MumBear")->IsInteractionEnabled());
    Strings const played = Played();
    EXPECT_TRUE(Contains(played, {"KVNAVS0070b", "KVNAVS0071", "KVNAVS0072"}));
    EXPECT_TRUE(Contains(played, {"KVNAVS0072b", "KVNA0894b"})) << ::testing::PrintToString(played);
}

// The bedroom without its mouse.
class MumsPrideNoMouseTest : public MumsPrideQuestTest {
protected:
    // Turns the mouse off only while the base set-up writes the level, then back on so later
    // suites get the mouse again.
    static void SetUpTestSuite()
    {
        WithMouse() = false;
        MumsPrideQuestTest::SetUpTestSuite();
        WithMouse() = true;
    }
};

// Without a mouse in the level the steps that need it are left out, once reported.
TEST_F(MumsPrideNoMouseTest, MissingMouseSkipsItsSteps)
{
    // Resumed with the crown given, so touching the bed starts the script that would need the
    // mouse.
    Resume((MP::eGotCrown | MP::eCrownGivenToMum).Mask());
    device::ClearDebugLines();
    Mums()->OnTouch(*Agent("Bed"), hv::Vector2(), false);
    // Reported once for the bed's whole script, not once per step left out.
    EXPECT_EQ(Diagnostics("MumsPrideQuest: no \"Mouse\""), 1u);
    Strings types;
    for (questscene::Step const& s : ScriptSteps())
        types.push_back(s.type);
    // Of the animation steps only the bed's remains.
    EXPECT_EQ(std::count(types.begin(), types.end(), "PlayAnimSequenceSeqItem"), 1) << "the bed's only";
    ASSERT_TRUE(RunScript(120000));
    // The bits still reach eBookFound and eMouseOut, so the missing mouse does not stop the
    // quest's progress.
    EXPECT_EQ(Mums()->GetBitset(), (MP::eGotCrown | MP::eCrownGivenToMum | MP::eBookFound | MP::eMouseOut).Mask());
}

// A story quest after quest 1 that also takes the crown out of the satchel on the drop.
class CrownTakingQuest : public game::AdventureQuest {
public:
    // Forwards 0 and the id to the base quest.
    CrownTakingQuest(uint32_t id, game::AdventureQuestManager* manager) : game::AdventureQuest(0, id, manager) {}
    // Reads the item's name, then erases it from the satchel in the same call.
    void DroppedItemOnCharacter(game::AdventureInventoryItem& item, game::AdventureCharacter&) override
    {
        // The name is recorded before the erase, so the test can check the item was still
        // readable.
        names.push_back(item.GetName());
        game::AbstractAdventureInventory* satchel = GetInventory();
        satchel->Erase(satchel->Find(&item));
    }
    // Static and shared by every instance; the test clears it before use.
    static Strings names;
};
Strings CrownTakingQuest::names;

TEST_F(MumsPrideQuestTest, CrownDroppedOnTheBearWhileAnotherQuestHandlesTheSameDrop)
{
    // A second quest takes part in the same drop event.
    UseQuest<CrownTakingQuest>(2);
    SetProgress(2, true, false);
    CrownTakingQuest::names.clear();
    Resume(MP::eGotCrown.Mask());
    auto* crown = dynamic_cast<game::AdventureInventoryItem*>(Satchel().at(Satchel().FindByName("Crown")));
    ASSERT_NE(crown, nullptr);
    game::AdventureCharacter* bear = Agent("MumBear");
    // The bear's world position mapped to the screen; the drop lands 20 pixels above that point.
    hv::Vector3 const screen = Scene()->GetCamera().WorldToScreen(static_cast<hv::Entity const*>(bear)->GetPosition());
    // Sent through the satchel, so every quest that handles the drop gets it.
    Satchel().EmitItemDropped(*crown, hv::Vector2(screen.x, screen.y - hv::Fixed(20)), 0);
    EXPECT_EQ(Mums()->GetBitset(), (MP::eGotCrown | MP::eCrownGivenToMum).Mask());
    // Quest 1 gave the crown and the later quest still saw it by name.
    EXPECT_EQ(CrownTakingQuest::names, Strings{"Crown"}) << "the later quest still reads the item";
    // After both handlers the crown is out of the satchel.
    EXPECT_GE(Satchel().FindByName("Crown"), Satchel().GetListSize());
    ASSERT_TRUE(RunScript());
}

} // namespace
