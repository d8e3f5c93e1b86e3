// The witch's-wishes quest: the satchel rebuilt on a start, the witch's answers, the
// final and leaving scenes, and the taps, multi-taps and rubs on the wished-for objects.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone3/Zone3Fixture.h"

namespace zone3test {
namespace {

using game::TheWitchesWishesQuest;
namespace WBS = game::BerryState;

class WishesQuestTest : public Zone3Test {
protected:
    // (name, tag) of the satchel's items in slot order.
    static std::vector<std::pair<std::string, uint32_t>> Items()
    {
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
        return static_cast<game::AdventureInventoryItem*>(s.at(s.FindByName(name)));
    }
    static void WishReset(uint64_t bits)
    {
        Wishes().setCondition(~0ull, false);
        Wishes().setCondition(bits, true);
        Scene()->GetInventory().Clear();
        ClearScript();
        Wishes().ResetWitchItemDrops();
        Manager().SetHandledBaseCase(false);
    }
    static void Give(char const* name, uint32_t tag)
    {
        Wishes().ManuallyAddItemToInventoryWithoutGotIt(name, "InventoryItems", tag);
    }
    static std::vector<std::string> Voices(std::vector<std::string> heard)
    {
        heard.erase(std::remove_if(heard.begin(), heard.end(),
                                   [](std::string const& s) {
                                       return s.compare(0, 2, "KV") != 0 || s.compare(0, 6, "KVNAVS") == 0;
                                   }),
                    heard.end());
        return heard;
    }
};

using ItemList = std::vector<std::pair<std::string, uint32_t>>;

TEST_F(WishesQuestTest, TheStartPutsTheCarriedItemsBackInOrder)
{
    uint32_t const plain = 0xFFFFFFFFu;
    struct Row {
        uint64_t bits;
        ItemList items;
        uint64_t after;
    } const rows[] = {
        {0x0, {{"SewingKit", plain}}, 0x0},
        {0x3 | 0x4 | 0x10 | 0x80 | 0x1000000, {{"Geode", 0}, {"Rock", 1}, {"Geode", 2}}, 0x3 | 0x4 | 0x10 | 0x80 | 0x1000000},
        {0x23 | 0x200 | 0x8000000 | 0x1000 | 0x20000000,
         {{"BlueBerries", 0}, {"RedBerries", 1}},
         0x23 | 0x200 | 0x8000000 | 0x1000 | 0x20000000},
        // Six into five: the sixth, a decoy, goes back to its place.
        {0x3 | 0x1C | 0x1C0 | 0x3800000,
         {{"Geode", 0}, {"Rock", 0}, {"Geode", 1}, {"Rock", 1}, {"Geode", 2}},
         0x3 | 0x1C | 0xC0 | 0x3800000},
        {0x23 | 0x700 | 0x7000, {{"RedBerries", 0}, {"BlueBerries", 0}, {"RedBerries", 1}, {"BlueBerries", 1}, {"RedBerries", 2}},
         0x23 | 0x700 | 0x3000 | 0xFFFFFFFF80000000ull},
        {0x823 | 0x70000 | 0x80000, {{"BirdsNest", 0}, {"BirdsNest", 1}, {"BirdsNest", 2}}, 0x823 | 0xF0000},
        {0x100823 | 0x70000 | 0x80000, {}, 0x100823 | 0xF0000},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.bits);
        EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, r.bits, true, false}}, 0);
        EXPECT_EQ(Items(), r.items);
        EXPECT_EQ(Wishes().GetBitset(), r.after);
        Leave();
    }
}

TEST_F(WishesQuestTest, TheDialogueRunsAgainUntilItEnds)
{
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x1, true, false}}, 1);
    std::vector<std::string> const heard = Voices(RunScript());
    std::vector<std::string> const intro = {"KVWI0036", "KVHR0120", "KVWI0037", "KVHR0121", "KVWI0038"};
    EXPECT_EQ(heard, intro);
    EXPECT_TRUE(Wishes().hasCondition(0x2));
}

TEST_F(WishesQuestTest, TheWitchAnswersByReason)
{
    uint32_t const plain = 0xFFFFFFFFu;
    struct Row {
        char const* reason;  // nullptr: a plain walk
        uint64_t bits;
        ItemList carried;
        std::vector<std::string> lines;
        size_t left;  // items left in the satchel
        uint64_t after;
    } const rows[] = {
        {"SewingKit", 0x0, {{"SewingKit", plain}}, {"KVWI0036", "KVHR0120", "KVWI0037", "KVHR0121", "KVWI0038"}, 0, 0x1},
        {"Rock", 0x3 | 0xC0 | 0x1800000, {{"Rock", 0}, {"Rock", 1}, {"Geode", 0}}, {"KVWI0041"}, 1, 0x3 | 0x1800000},
        {"Geode", 0x3 | 0x1C | 0x100 | 0x2000000, {{"Geode", 0}, {"Geode", 1}, {"Geode", 2}, {"Rock", 2}},
         {"KVWI0042", "KVHR0127"}, 0, 0x23 | 0x1C | 0x2000000},
        {"Geode", 0x3 | 0xC, {{"Geode", 0}, {"Geode", 1}}, {"KVWI0039", "KVHR0043", "KVWI0040"}, 2, 0x3 | 0xC},
        {"RedBerries", 0x23 | 0x700, {{"RedBerries", 0}, {"RedBerries", 1}, {"RedBerries", 2}},
         {"KVWI0046", "KVHR0132"}, 0, 0x823 | 0x700},
        {"RedBerries", 0x23 | 0x100, {{"RedBerries", 0}}, {"KVWI0043", "KVHR0043", "KVWI0044"}, 1, 0x23 | 0x100},
        {"BlueBerries", 0x23 | 0x1000 | 0x20000000 | 0x4000 | 0xFFFFFFFF80000000ull,
         {{"BlueBerries", 0}, {"BlueBerries", 2}, {"RedBerries", 0}}, {"KVWI0045"}, 1,
         0x23 | 0x20000000 | 0xFFFFFFFF80000000ull},
        {"BirdsNest", 0x823 | 0x30000, {{"BirdsNest", 0}}, {"KVWI0047", "KVHR0043", "KVWI0048"}, 1, 0x823 | 0x30000},
        {nullptr, 0x3, {}, {"KVWI0039", "KVHR0043", "KVWI0040"}, 0, 0x3},
        {nullptr, 0x0, {}, {"KVWI0039", "KVHR0043", "KVWI0040"}, 0, 0x0},
        {nullptr, 0x23, {}, {"KVWI0043", "KVHR0043", "KVWI0044"}, 0, 0x23},
        {nullptr, 0x823 | 0x70000, {}, {"KVWI0047", "KVHR0043", "KVWI0048"}, 0, 0x823 | 0x70000},
        {nullptr, 0x100823, {}, {}, 0, 0x100823},
        {"Clover", 0x100823, {}, {}, 0, 0x100823},
    };
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x3, true, false}}, 1);
    RunScript();
    game::AdventureInteractable* witch = Agent(1, "Witch");
    ASSERT_NE(witch, nullptr);
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.reason != nullptr ? r.reason : "plain") + " " + std::to_string(r.bits));
        WishReset(r.bits);
        for (auto const& item : r.carried)
            Give(item.first.c_str(), item.second);
        Wishes().OnReachedCharacter(*witch, r.reason != nullptr ? hv::HashString(r.reason) : plain);
        EXPECT_EQ(Items().size(), r.left);
        EXPECT_EQ(Wishes().GetBitset(), r.after);
        EXPECT_EQ(Voices(RunScript()), r.lines);
    }
}

TEST_F(WishesQuestTest, DropsOnTheWitchCountOncePerScript)
{
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x3, true, false}}, 1);
    RunScript();
    game::AdventureInteractable* witch = Agent(1, "Witch");
    WishReset(0x3 | 0xC);
    Give("Geode", 0);
    Give("Geode", 1);
    Scene()->SetWalkTarget(nullptr, 0);
    Wishes().DroppedItemOnCharacter(*WishItem("Geode"), *witch);
    EXPECT_EQ(Scene()->GetWalkTargetID(), hv::HashString("Geode"));
    EXPECT_TRUE(Wishes().WitchItemDropped());
    Scene()->SetWalkTarget(nullptr, 0);
    Wishes().DroppedItemOnCharacter(*WishItem("Geode"), *witch);
    EXPECT_EQ(Scene()->GetWalkTarget(), nullptr);
    RunScript();
    EXPECT_FALSE(Wishes().WitchItemDropped());
    Wishes().DroppedItemOnCharacter(*WishItem("Geode"), *witch);
    EXPECT_EQ(Scene()->GetWalkTargetID(), hv::HashString("Geode"));
}

TEST_F(WishesQuestTest, DecoysDroppedElsewhereGoBack)
{
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x3, true, false}}, 3);
    RunScript();
    game::AdventureInteractable* other = Agent(3, "Ge0");
    struct Row {
        char const* item;
        uint32_t tag;
        uint64_t bits, after;
        size_t left;
    } const rows[] = {
        {"Rock", 1, 0x3 | 0x80 | 0x1000000, 0x3 | 0x1000000, 0},
        {"Rock", 1, 0x3 | 0x80, 0x3 | 0x80, 1},  // not cracked: stays
        {"Rock", 7, 0x3 | 0x80 | 0x1000000, 0x3 | 0x80 | 0x1000000, 1},  // a tag out of range
        {"BlueBerries", 1, 0x23 | 0x2000 | 0x40000000, 0x23 | 0x40000000, 0},
        {"BlueBerries", 3, 0x23 | 0x2000 | 0x40000000, 0x23 | 0x2000 | 0x40000000, 1},
        {"Geode", 0, 0x3 | 0x4, 0x3 | 0x4, 1},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.item) + " " + std::to_string(r.tag));
        WishReset(r.bits);
        Give(r.item, r.tag);
        Wishes().ResetFlagForItemCASFX();
        Wishes().DroppedItemOnCharacter(*WishItem(r.item), *other);
        // An item that left the satchel is marked used, so the scene never snaps it back.
        EXPECT_EQ(Wishes().PlayedItemCASFX(), r.left == 0);
        Frame();
        EXPECT_EQ(Items().size(), r.left);
        EXPECT_EQ(Wishes().GetBitset(), r.after);
    }
}

TEST_F(WishesQuestTest, FirstWishClearsTheRocksSharedBit)
{
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x3, true, false}}, 1);
    RunScript();
    WishReset(0x3 | 0x1C | 0x100 | 0x2000000);
    Give("Geode", 0);
    Give("Geode", 1);
    Give("Geode", 2);
    Give("Rock", 2);
    Wishes().OnReachedCharacter(*Agent(1, "Witch"), hv::HashString("Geode"));
    EXPECT_FALSE(Wishes().hasCondition(0x100));
    EXPECT_EQ(Wishes().GetRedBerryState(0), WBS::eOnBush);
}

TEST_F(WishesQuestTest, TheFinalSceneShowsTheKitForTwoLines)
{
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x823 | 0x70000, true, false}}, 1);
    RunScript();
    ASSERT_NE(Wishes().GetOverlay(), nullptr);
    Items();
    Wishes().OnReachedCharacter(*Agent(1, "Witch"), hv::HashString("BirdsNest"));
    EXPECT_TRUE(Wishes().hasCondition(0x100000));
    EXPECT_TRUE(Items().empty());
    std::vector<std::string> heard;
    std::vector<std::string> shownDuring;
    device::ClearAudioRecords();
    for (int i = 0; i < 4000 && !Script().IsEmpty(); ++i) {
        Frame();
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
    EXPECT_TRUE(Wishes().hasCondition(0x400000));
    EXPECT_FALSE(Shown(Agent(1, "Witch")));
    EXPECT_TRUE(Manager().IsQuestActive(11));
}

TEST_F(WishesQuestTest, LeavingEndsTheQuestAfterTheThirdWishOnly)
{
    struct Row {
        char const* name;
        uint64_t bits;
        bool ends;
        std::vector<std::string> first;  // the first clips heard
    } const rows[] = {
        {"MumBear", 0x23, false, {"KVHR0305"}},
        {"LeaveZone", 0x23, false, {}},
        {"MumBear", 0x500823, true, {"SFX_Wolves", "KVHR0140", "SFX_MumQuick"}},
        {"LeaveZone", 0x500823, true, {"SFX_Wolves", "KVHR0140", "SFX_MumQuick"}},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits));
        EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, r.bits, true, false}}, 7);
        RunScript();
        ClearScript();
        Manager().SetHandledBaseCase(false);
        Wishes().OnTouch(*Agent(7, r.name), hv::Vector2(-1000, -1000), false);
        if (std::string(r.name) == "LeaveZone" && !r.ends) {
            EXPECT_TRUE(Script().IsEmpty());
        }
        std::vector<std::string> heard = RunScript();
        ASSERT_GE(heard.size(), r.first.size());
        EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + r.first.size()), r.first);
        EXPECT_EQ(Manager().IsQuestComplete(11), r.ends);
        if (r.ends) {
            EXPECT_EQ(Save().Get(game::GameSaveData::kQuestComplete, 11), 1);
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVNA0248e"), 0);
        }
        Leave();
    }
}

TEST_F(WishesQuestTest, MultiTapsCrackRocksAndGeodes)
{
    struct Row {
        char const* name;
        uint64_t bits;
        uint64_t after;
        ItemList items;  // after the script ran
        char const* line;
    } const rows[] = {
        {"Ro1", 0x3, 0x3 | 0x80 | 0x1000000, {{"Rock", 1}}, "KVHR0124"},
        {"Ro1", 0x3 | 0x1000000, 0x3 | 0x1000000, {}, ""},   // cracked already
        {"Ge2", 0x3, 0x3 | 0x10, {{"Geode", 2}}, "KVHR0125"},
        {"Ge2", 0x3 | 0x10, 0x3 | 0x10, {}, ""},
        {"Ge2", 0x23, 0x23, {}, ""},                          // after the first wish
        {"Ge2", 0x0, 0x0, {}, ""},                            // before the kit
    };
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x3, true, false}}, 3);
    RunScript();
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits));
        WishReset(r.bits);
        game::AdventureInteractable* c = Agent(3, r.name);
        c->GetTileAnimation()->SetVisible(true);
        Wishes().OnMultiTap(*c);
        EXPECT_EQ(Wishes().GetBitset(), r.after);
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(Items(), r.items);
        if (*r.line != '\0') {
            EXPECT_EQ(std::count(heard.begin(), heard.end(), r.line), 1);
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "SFX_StoneCracks"), 1);
            EXPECT_FALSE(Shown(c));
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
    } const fails[] = {{"Ge0", 0x3, true},
                       {"Ro0", 0x3, true},
                       {"Ro0", 0x3 | 0x800000, false},
                       {"Ge0", 0x3 | 0x1C, false},
                       {"Ge0", 0x0, false},
                       {"RedBerries0", 0x3, false}};
    for (Fail const& f : fails) {
        SCOPED_TRACE(std::string(f.name) + " fail " + std::to_string(f.bits));
        WishReset(f.bits);
        Wishes().OnMultiTapFail(*Agent(3, f.name), 1);
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVNA0346"), f.line ? 1 : 0);
    }
}

TEST_F(WishesQuestTest, TapsOnRocksAndBushes)
{
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x3, true, false}}, 3);
    RunScript();
    struct Row {
        char const* name;
        uint64_t bits;
        bool busy;
        uint64_t after;
        ItemList items;
    } const rows[] = {
        // A cracked rock in its place is taken again at once, without a line.
        {"Ro2", 0x3 | 0x2000000, false, 0x3 | 0x100 | 0x2000000, {{"Rock", 2}}},
        {"Ro2", 0x3 | 0x2000000, true, 0x3 | 0x2000000, {}},
        {"Ro2", 0x3, false, 0x3, {}},
        // Berries shaken down are picked.
        {"BlueBerries1", 0x23 | 0x40000000, false, 0x23 | 0x2000 | 0x40000000, {{"BlueBerries", 1}}},
        {"RedBerries0", 0x23 | 0x4000000, false, 0x23 | 0x100 | 0x4000000, {{"RedBerries", 0}}},
        {"RedBerries0", 0x23, false, 0x23, {}},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits) + (r.busy ? " busy" : ""));
        WishReset(r.bits);
        if (r.busy)
            Script().AppendItem(new Z3Busy());
        Wishes().OnTouch(*Agent(3, r.name), hv::Vector2(-1000, -1000), false);
        EXPECT_EQ(Wishes().GetBitset(), r.after);
        if (r.busy)
            ClearScript();
        RunScript();
        EXPECT_EQ(Items(), r.items);
    }
    // The first tap on a geode asks "Rock" once.
    WishReset(0x3);
    Wishes().OnTouch(*Agent(3, "Ge1"), hv::Vector2(-1000, -1000), false);
    EXPECT_FALSE(Script().IsEmpty());
    WishReset(0x3 | 0x200000);
    Wishes().OnTouch(*Agent(3, "Ge1"), hv::Vector2(-1000, -1000), false);
    EXPECT_TRUE(Script().IsEmpty());
}

TEST_F(WishesQuestTest, RubsShakeFullBushesInTheSecondWish)
{
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x23, true, false}}, 3);
    RunScript();
    struct Row {
        char const* name;
        uint64_t bits;
        uint64_t after;
        char const* line;
    } const rows[] = {
        {"BlueBerries2", 0x23, 0x23 | 0xFFFFFFFF80000000ull, "KVHR0129"},
        {"RedBerries1", 0x23, 0x23 | 0x8000000, "KVHR0130"},
        {"RedBerries1", 0x23 | 0x8000000, 0x23 | 0x8000000, ""},
        {"RedBerries1", 0x3, 0x3, ""},
        {"RedBerries1", 0x823, 0x823, ""},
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
    } const fails[] = {{"RedBerries0", 0x23, true},
                       {"BlueBerries0", 0x23, true},
                       {"BlueBerries0", 0x23 | 0x20000000, false},
                       {"RedBerries0", 0x3, false},
                       {"Ge0", 0x23, false}};
    for (Fail const& f : fails) {
        SCOPED_TRACE(std::string(f.name) + " fail " + std::to_string(f.bits));
        WishReset(f.bits);
        Wishes().OnInteractableRubFail(*Agent(3, f.name));
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVNA0347"), f.line ? 1 : 0);
    }
}

TEST_F(WishesQuestTest, TheNestsInEachOrderSayTheLastLineOnce)
{
    std::vector<std::vector<char const*>> const orders = {
        {"NestTree", "NestTree", "NestOnGround", "NestInGrass"},
        {"NestInGrass", "NestOnGround", "NestTree", "NestTree"},
        {"NestOnGround", "NestTree", "NestTree", "NestInGrass"},
    };
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x823, true, false}}, 2);
    RunScript();
    for (auto const& order : orders) {
        SCOPED_TRACE(order.front());
        WishReset(0x823);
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
            if (Scene()->GetPredictionWindow().IsOpen()) {
                Script().PopItem();
                Scene()->GetPredictionWindow().SetState(game::PredictionWindow::kClosed);
            }
            std::vector<std::string> const part = RunScript(6000);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVHR0134"), 1);
        EXPECT_TRUE(Wishes().hasCondition(0x1F8000 & ~0x100000ull));
        ItemList items = Items();
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, (ItemList{{"BirdsNest", 0}, {"BirdsNest", 1}, {"BirdsNest", 2}}));
    }
}

TEST_F(WishesQuestTest, TheHintByAreaAndWish)
{
    struct Row {
        uint32_t area;
        uint64_t bits;
        char const* line;
        bool satchelShown;
    } const rows[] = {
        {1, 0x0, "KVNA0346b", true},
        {3, 0x0, "KVNA0916", false},
        {3, 0x3 | 0x4, "KVNA0943", false},
        {3, 0x3 | 0x1C, "KVNA0916", false},
        {3, 0x23 | 0x300, "KVNA0944", false},
        {3, 0x23 | 0x700, "KVNA0916", false},
        {3, 0x823 | 0x30000, "KVNA0945", false},
        {3, 0x823 | 0x70000, "KVNA0916", false},
        {3, 0x100823, "KVNA0929", false},
    };
    for (uint32_t area : {1u, 3u}) {
        EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x3, true, false}}, area);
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
        WishReset(0x3);
        Script().AppendItem(new Z3Busy());
        Wishes().OnPressedHintButton();
        EXPECT_EQ(ScriptSize(), 1u);
        ClearScript();
        Leave();
    }
}

TEST_F(WishesQuestTest, TheKitPictureLeavesTheHudOnExit)
{
    EnterZone3({{9, 0, false, true}, {10, 0x3FFF, false, true}, {11, 0x3, true, false}}, 1);
    hv::TileAnimation* overlay = Wishes().GetOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->m_bVisible);
    EXPECT_EQ(overlay->GetCurrentSequenceHash(), hv::HashString("SewingKit_Pickup"));
    auto inHud = [&] {
        for (hv::Animation* a : Scene()->GetHUDAnimationEngine().GetAnimations())
            if (a == overlay)
                return true;
        return false;
    };
    EXPECT_TRUE(inHud());
    Manager().EndQuest(11, true, false);
    EXPECT_FALSE(inHud());
    // The scene ends with the picture still owned by the quest, outside any engine.
    Leave();
}

} // namespace
} // namespace zone3test
