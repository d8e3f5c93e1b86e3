// The feed-the-mother quest: its start, taps, arrivals, drops, returns, rubs, the pond,
// the hints and the end.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "framework/app/AnimationListener.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone3/Zone3Fixture.h"

namespace zone3test {
namespace {

using game::FeedMumQuest;
uint32_t const kNoWalk = 0x12345u;

class FeedMumQuestTest : public Zone3Test {
protected:
    static bool Carried(char const* name)
    {
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        return s.FindByName(name) < s.GetListSize();
    }
    static game::AdventureInventoryItem* Item(char const* name)
    {
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        return static_cast<game::AdventureInventoryItem*>(s.at(s.FindByName(name)));
    }
    // The quest's bits replaced, the zone's script and walk target cleared.
    static void Reset(uint64_t bits)
    {
        Feed().setCondition(~0ull, false);
        Feed().setCondition(bits, true);
        ClearScript();
        Scene()->SetWalkTarget(nullptr, kNoWalk);
        Manager().SetHandledBaseCase(false);
    }
    static uint32_t WalkTag() { return Scene()->GetWalkTarget() != nullptr ? Scene()->GetWalkTargetID() : kNoWalk; }
};

TEST_F(FeedMumQuestTest, AFreshStartPlaysTheIntroInOrder)
{
    EnterZone3({}, 0);
    ASSERT_TRUE(Manager().IsQuestActive(9));
    EXPECT_FALSE(Script().IsEmpty());
    device::ClearAudioRecords();
    for (int i = 0; i < 400; ++i)
        Frame();
    std::vector<std::string> heard = Started();
    std::vector<std::string> const intro = {"KVHR0076", "SFX_MumSad",      "KVHR0077", "SFX_MumHungry",
                                            "SFX_MumTumGrowl", "KVHR0078", "SFX_MumProtest", "KVHR0079"};
    heard.erase(std::remove_if(heard.begin(), heard.end(),
                               [&](std::string const& s) {
                                   return std::find(intro.begin(), intro.end(), s) == intro.end();
                               }),
                heard.end());
    EXPECT_EQ(heard, intro);
}

TEST_F(FeedMumQuestTest, AResumedStartGivesBackTheOneCarriedItem)
{
    struct Row {
        uint64_t bits;
        char const* item;  // "" none
    } const rows[] = {{0x1, ""},          {0x41, "Frog"},   {0x1C1, "Stick"}, {0x7C1, ""},
                      {0xFC1, "Vines"},   {0x1FC1, "Fish"}, {0x141, "Frog"},  {0x3FC1, ""}};
    for (Row const& r : rows) {
        SCOPED_TRACE(r.bits);
        EnterZone3({{9, r.bits, true, false}}, 0);
        int carried = 0;
        for (char const* name : {"Frog", "Stick", "Vines", "Fish"}) {
            bool const has = Carried(name);
            carried += has ? 1 : 0;
            EXPECT_EQ(has, std::string(name) == r.item) << name;
        }
        EXPECT_LE(carried, 1);
        Leave();
    }
}

TEST_F(FeedMumQuestTest, BitThirteenReplaysTheEndAndTheFishIsNotGivenBack)
{
    EnterZone3({{9, 0x3FFF, true, false}}, 0);
    EXPECT_FALSE(Carried("Fish"));
    std::vector<std::string> const heard = RunScript();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "SFX_MumEats");
    EXPECT_TRUE(Manager().IsQuestComplete(9));
}

struct TouchRow {
    char const* name;
    uint64_t bits;
    bool held, busy;
    bool atLily;  // the tap point over the lily-pad fact
    bool steps;
    uint32_t walk;
    uint64_t after;
};

TEST_F(FeedMumQuestTest, TheTouchTableStageByStage)
{
    uint32_t const plain = 0xFFFFFFFFu;
    struct Area {
        uint32_t area;
        std::vector<TouchRow> rows;
    } const areas[] = {
        {5,
         {{"Salmon", 0x1, false, false, false, false, plain, 0x1},
          {"Stream", 0x1, false, false, false, false, plain, 0x1},
          {"Salmon", 0x1, true, false, false, false, kNoWalk, 0x1},
          {"Salmon", 0x1, false, true, false, false, kNoWalk, 0x1},
          {"Salmon", 0x3, false, false, false, true, kNoWalk, 0x3},
          {"Stream", 0x803, false, false, false, true, kNoWalk, 0x803},
          {"Stream", 0x1803, false, false, false, true, kNoWalk, 0x1803}}},
        {2,
         {{"Vines", 0x1, false, false, false, true, kNoWalk, 0x1},
          {"Vines", 0x3, false, false, false, true, kNoWalk, 0x7},
          {"Vines", 0x3, true, false, false, false, kNoWalk, 0x3},
          {"Vines", 0x7, false, false, false, true, kNoWalk, 0x7},
          {"Vines", 0x507, false, false, false, false, hv::HashString("Vines"), 0x507},
          {"Vines", 0x107, false, false, false, false, kNoWalk, 0x107},
          {"Creek", 0x107, false, false, false, false, kNoWalk, 0x107}}},
        {1,
         {{"Stick", 0x1, false, false, false, true, kNoWalk, 0x1},
          {"Stick", 0x5, false, false, false, false, hv::HashString("FoundStick"), 0x5},
          {"Stick", 0x15, false, false, false, true, kNoWalk, 0x15},
          {"Stick", 0x95, false, false, false, false, hv::HashString("PickUpStick"), 0x95},
          {"Stick", 0x195, false, false, false, true, kNoWalk, 0x195},
          {"Stick", 0x5, false, false, true, true, kNoWalk, 0x5},
          {"Stick", 0x5, false, true, true, false, kNoWalk, 0x5}}},
        {6,
         {{"Frog", 0x5, false, false, false, true, kNoWalk, 0x5},
          {"Frog", 0x15, false, false, false, false, plain, 0x15},
          {"Frog", 0x15, true, false, false, false, kNoWalk, 0x15}}},
        {7,
         {{"MumBear", 0x1, false, false, false, true, kNoWalk, 0x1},
          {"MumBear", 0x1001, false, false, false, true, kNoWalk, 0x1001},
          {"MumBear", 0x1001, true, false, false, false, kNoWalk, 0x1001},
          {"LeaveZone", 0x1, false, false, false, false, kNoWalk, 0x1}}},
    };
    for (Area const& a : areas) {
        EnterZone3({{9, 0x1, true, false}}, a.area);
        for (TouchRow const& r : a.rows) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits) + (r.held ? " held" : "") +
                         (r.busy ? " busy" : "") + (r.atLily ? " lily" : ""));
            Reset(r.bits);
            game::AdventureInteractable* c = Agent(static_cast<int>(a.area), r.name);
            ASSERT_NE(c, nullptr);
            if (r.busy)
                Script().AppendItem(new Z3Busy());
            hv::Vector2 point(-1000, -1000);
            if (r.atLily) {
                hv::Rectangle const box = Agent(1, "LilyPadFact")
                                              ->GetTileAnimation()
                                              ->GetRect(hv::HashString("Hotspot0"), -1, hv::TileAnimation::CurrentSequence);
                point = box.GetCenter();
            }
            Feed().OnTouch(*c, point, r.held);
            EXPECT_EQ(ScriptSize() > (r.busy ? 1u : 0u), r.steps);
            // A row that goes on to the default leaves the character's own walk to it.
            bool const stopped = r.held || r.busy || r.atLily || std::string(r.name) == "LeaveZone";
            EXPECT_EQ(WalkTag(), r.walk == kNoWalk && !stopped ? plain : r.walk);
            EXPECT_EQ(Feed().GetBitset(), r.after);
            // The zone's exit never gets its default while the quest runs.
            if (std::string(r.name) == "LeaveZone")
                EXPECT_FALSE(Manager().HasHandledBaseCase());
        }
        Leave();
    }
}

TEST_F(FeedMumQuestTest, ArrivalsByTag)
{
    EnterZone3({{9, 0x5, true, false}}, 1);
    game::AdventureInteractable* stick = Agent(1, "Stick");
    Reset(0x5);
    Feed().OnReachedCharacter(*stick, hv::HashString("FoundStick"));
    EXPECT_EQ(Feed().GetBitset(), 0x1Dull);
    EXPECT_FALSE(Script().IsEmpty());
    // Another tag on the stick does nothing of the quest's.
    Reset(0x5);
    Feed().OnReachedCharacter(*stick, 0xFFFFFFFFu);
    EXPECT_EQ(Feed().GetBitset(), 0x5ull);
    Reset(0x9D);
    Feed().OnReachedCharacter(*stick, hv::HashString("PickUpStick"));
    EXPECT_EQ(Feed().GetBitset(), 0x19Dull);
    EXPECT_FALSE(Shown(stick));
    EXPECT_TRUE(Carried("Stick"));
    Leave();

    EnterZone3({{9, 0x7FF & ~0x800ull, true, false}}, 2);
    Reset(0x7DF);
    game::AdventureInteractable* vines = Agent(2, "Vines");
    Feed().OnReachedCharacter(*vines, hv::HashString("Vines"));
    EXPECT_TRUE(Feed().hasCondition(0x800));
    EXPECT_FALSE(Shown(vines));
    EXPECT_TRUE(Shown(Agent(2, "Creek")));
    RunScript();
    EXPECT_TRUE(Carried("Vines"));
    Leave();

    EnterZone3({{9, 0x1, true, false}}, 5);
    Reset(0x1);
    Feed().OnReachedCharacter(*Agent(5, "Salmon"), 0xFFFFFFFFu);
    EXPECT_EQ(Feed().GetBitset(), 0x4001ull);
    EXPECT_FALSE(Script().IsEmpty());
}

TEST_F(FeedMumQuestTest, TheMotherTakesTheFishOnArrivalOnly)
{
    EnterZone3({{9, 0x1FFF, true, false}}, 7);
    ASSERT_TRUE(Carried("Fish"));
    game::AdventureInteractable* mum = Agent(7, "MumBear");
    ClearScript();
    Feed().OnReachedCharacter(*mum, 0xFFFFFFFFu);
    EXPECT_TRUE(Carried("Fish"));
    EXPECT_TRUE(Script().IsEmpty());
    // The drop sends her over with the fish's tag; the arrival gives it and ends the quest.
    Feed().DroppedItemOnCharacter(*Item("Fish"), *mum);
    EXPECT_EQ(Scene()->GetWalkTargetID(), hv::HashString("Fish"));
    Feed().OnReachedCharacter(*mum, hv::HashString("Fish"));
    EXPECT_FALSE(Carried("Fish"));
    std::vector<std::string> const heard = RunScript();
    std::vector<std::string> const end = {"SFX_MumEats", "KVHR0102", "SFX_MumYeah", "KVHR0103", "SFX_MumSplit"};
    ASSERT_GE(heard.size(), end.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 5), end);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "KVNA0936c"), heard.end());
    EXPECT_TRUE(Manager().IsQuestComplete(9));
    EXPECT_EQ(Save().Get(game::GameSaveData::kQuestComplete, 9), 1);
    EXPECT_FALSE(Shown(mum));
}

TEST_F(FeedMumQuestTest, DropsPerPairAndStage)
{
    // The frog on the stick: it leaves the satchel at once, the rest is scripted.
    EnterZone3({{9, 0x5F, true, false}}, 1);
    ASSERT_TRUE(Carried("Frog"));
    ClearScript();
    Feed().DroppedItemOnCharacter(*Item("Frog"), *Agent(1, "Witch"));
    EXPECT_TRUE(Carried("Frog"));
    EXPECT_TRUE(Script().IsEmpty());
    Feed().DroppedItemOnCharacter(*Item("Frog"), *Agent(1, "Stick"));
    EXPECT_FALSE(Carried("Frog"));
    EXPECT_FALSE(Feed().hasCondition(0x80));
    EXPECT_FALSE(Script().IsEmpty());
    Leave();

    // The stick on the vines; the vines on the creek stay in the satchel.
    EnterZone3({{9, 0x1DF, true, false}}, 2);
    ASSERT_TRUE(Carried("Stick"));
    ClearScript();
    Feed().DroppedItemOnCharacter(*Item("Stick"), *Agent(2, "Vines"));
    EXPECT_FALSE(Carried("Stick"));
    EXPECT_TRUE(Feed().hasCondition(0x200));
    Feed().ManuallyAddItemToInventory("Vines", "InventoryItems", -1);
    ClearScript();
    Feed().DroppedItemOnCharacter(*Item("Vines"), *Agent(2, "Creek"));
    EXPECT_TRUE(Carried("Vines"));
    EXPECT_EQ(RunScript(), std::vector<std::string>{"KVNA0936b"});
    Leave();

    // The fishing: the vines go at once, bit 12 at once, the fish comes by script.
    EnterZone3({{9, 0xFDF, true, false}}, 5);
    ASSERT_TRUE(Carried("Vines"));
    ClearScript();
    Feed().DroppedItemOnCharacter(*Item("Vines"), *Agent(5, "Stream"));
    EXPECT_FALSE(Carried("Vines"));
    EXPECT_TRUE(Feed().hasCondition(0x1000));
    std::vector<std::string> const heard = RunScript();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "SFX_StreamSplash"), heard.end());
    EXPECT_TRUE(Carried("Fish"));
    EXPECT_FALSE(Shown(Agent(5, "Salmon")));
}

TEST_F(FeedMumQuestTest, DiagramReturnsByHash)
{
    struct Row {
        char const* name;
        uint64_t bits;
        bool success;
        uint64_t after;
        bool line;
    } const rows[] = {
        {"Frog", 0x3F, true, 0x5F, true},     {"Frog", 0x3F, false, 0x1F, false},
        {"Frog", 0x1F, true, 0x1F, false},    {"Salmon", 0x4001, true, 0x3, true},
        {"Salmon", 0x4001, false, 0x1, false}, {"Salmon", 0x1, true, 0x1, false},
        {"Creek", 0x4021, true, 0x4021, false},
    };
    EnterZone3({{9, 0x1, true, false}}, 0);
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.name) + (r.success ? " won" : " lost"));
        Reset(r.bits);
        Feed().OnReturnedFromMinigame(hv::HashString(r.name), game::eMiniGameDiagrams, r.success, 0, 0, false);
        EXPECT_EQ(Feed().GetBitset(), r.after);
        EXPECT_EQ(!Script().IsEmpty(), r.line);
    }
}

TEST_F(FeedMumQuestTest, RubbingTheVines)
{
    EnterZone3({{9, 0x1, true, false}}, 2);
    game::AdventureInteractable* vines = Agent(2, "Vines");
    struct Row {
        uint64_t bits;
        bool rubbed;  // else a failed rub
        uint64_t after;
        char const* line;  // "" none
    } const rows[] = {
        {0x107, true, 0x107, ""},          {0x307, true, 0x707, "SFX_BushRustling"},
        {0x707, true, 0x707, "SFX_BushRustling"}, {0x107, false, 0x107, "KVNA0935"},
        {0x307, false, 0x307, "KVNA0345"}, {0x707, false, 0x707, ""},
        {0x7, false, 0x7, ""},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(std::to_string(r.bits) + (r.rubbed ? " rubbed" : " failed"));
        Reset(r.bits);
        if (r.rubbed)
            Feed().OnInteractableRubbed(*vines);
        else
            Feed().OnInteractableRubFail(*vines);
        EXPECT_EQ(Feed().GetBitset(), r.after);
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(heard.empty() ? std::string() : heard.front(), r.line);
    }
    EXPECT_EQ(Seq(vines), hv::HashString("Vine_Falling"));
    EXPECT_TRUE(vines->GetTileAnimation()->IsAnimEnded());
}

TEST_F(FeedMumQuestTest, ThePondBoxSpeaksOnceBetweenTheVinesAndTheStick)
{
    EnterZone3({{9, 0x1, true, false}}, 1);
    game::SensorBox* box = Agent<game::SensorBox>(1, "pondTriggerBox");
    ASSERT_NE(box, nullptr);
    hv::CollisionInfo info{};
    struct Row {
        uint64_t bits, after;
    } const rows[] = {{0x1, 0x1}, {0x5, 0xD}, {0xD, 0xD}, {0x15, 0x15}};
    for (Row const& r : rows) {
        Reset(r.bits);
        Scene()->SetWalkTarget(Agent(1, "Stick"), 7);
        Feed().OnWalkerCollision(*box, info);
        EXPECT_EQ(Feed().GetBitset(), r.after);
        EXPECT_EQ(Scene()->GetWalkTarget() == nullptr, r.after != r.bits);
        EXPECT_EQ(!Script().IsEmpty(), r.after != r.bits);
    }
    // Another collider is not the pond.
    Reset(0x5);
    Feed().OnWalkerCollision(*Agent(1, "Stick"), info);
    EXPECT_EQ(Feed().GetBitset(), 0x5ull);
}

TEST_F(FeedMumQuestTest, TheHintFollowsTheBits)
{
    struct Row {
        uint64_t bits;
        char const* line;
    } const rows[] = {
        {0x1, "KVNA0930"},    {0x3, "KVNA0931"},    {0x7, "KVNA0932"},     {0xF, "KVNA0932"},
        {0x1F, "KVNA0933"},   {0x5F, "KVNA0934"},   {0xDF, "KVNA0934b"},   {0x1DF, "KVNA0935"},
        {0x3DF, "KVNA0345"},  {0x7DF, "KVNA0345b"}, {0xFDF, "KVNA0936"},   {0x1FDF, "KVNA0937"},
        {0x3FFF, ""},         {0x10, "KVNA0930"},
    };
    EnterZone3({{9, 0x1, true, false}}, 0);
    for (Row const& r : rows) {
        SCOPED_TRACE(r.bits);
        Reset(r.bits);
        Feed().OnPressedHintButton();
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(heard.empty() ? std::string() : heard.front(), r.line);
    }
    Reset(0x1);
    Script().AppendItem(new Z3Busy());
    Feed().OnPressedHintButton();
    EXPECT_EQ(ScriptSize(), 1u);
}

TEST_F(FeedMumQuestTest, TheEndFadeLastsTheMothersWalk)
{
    EnterZone3({{9, 0x1, true, false}}, 0);
    hv::TileAnimation* mum = Agent(0, "MumBear")->GetTileAnimation();
    struct Row {
        int32_t fpsRaw;
        uint32_t ms;
    } const rows[] = {{12 << 16, 1000}, {1 << 16, 12000}, {(12 << 16) + 0x8000, 1000}, {0, 500}, {0x8000, 500}};
    for (Row const& r : rows) {
        mum->SetFramesPerSecond(hv::Fixed::FromRaw(r.fpsRaw));
        EXPECT_EQ(FeedMumQuest::EndFadeMs(mum), r.ms) << r.fpsRaw;
    }
    EXPECT_EQ(FeedMumQuest::EndFadeMs(nullptr), 500u);
    EXPECT_GE(Diagnostics("end fade takes 500 ms"), 3u);
}

TEST_F(FeedMumQuestTest, TheStickCarriesTheMarkerListenerAndItsSounds)
{
    EnterZone3({{9, 0x1, true, false}}, 1);
    FeedMumQuest& q = Feed();
    ASSERT_NE(q.GetListener(), nullptr);
    EXPECT_EQ(q.GetListener()->GetAnimation(), Agent(1, "Stick")->GetTileAnimation());
    EXPECT_EQ(q.GetMarkerSounds().size(), 3u);
    device::ClearAudioRecords();
    q.AnimationListenerCallback(nullptr, hv::HashString("SoundFX"), hv::HashString("SFX_StickShore"));
    q.AnimationListenerCallback(nullptr, hv::HashString("SoundFX"), hv::HashString("SFX_MumSad"));
    q.AnimationListenerCallback(nullptr, hv::HashString("Other"), hv::HashString("SFX_FrogPlop"));
    Frame();
    EXPECT_EQ(Started(), std::vector<std::string>{"SFX_StickShore"});
    q.DestroyListener();
    EXPECT_EQ(q.GetListener(), nullptr);
    Leave();
    // After the frog's leap the stick waits on its floating picture.
    EnterZone3({{9, 0xDF, true, false}}, 1);
    EXPECT_EQ(Seq(Agent(1, "Stick")), hv::HashString("Stick_Available"));
    EXPECT_NE(Feed().GetListener(), nullptr);
}

} // namespace
} // namespace zone3test
