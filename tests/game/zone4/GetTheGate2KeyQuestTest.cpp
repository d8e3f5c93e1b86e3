// Zone 4's last story quest: the hint chain, the taps by stage, the drops, the sand tile's
// multi-tap, the tablet scene, the returns, the area entries, the start and the exit.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/Camera.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/quests/GetTheGate2KeyQuest.h"
#include "tests/game/zone4/Zone4Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;
using G2 = game::GetTheGate2KeyQuest;

namespace zone4test {

namespace {

// Keeps only the clips whose names begin with "KV", in the order they started, so sound effects
// never enter a comparison of spoken lines. A name shorter than two characters compares unequal
// and is dropped.
std::vector<std::string> G2Voices(std::vector<std::string> const& clips)
{
    std::vector<std::string> out;
    for (std::string const& c : clips)
        if (c.compare(0, 2, "KV") == 0)
            out.push_back(c);
    return out;
}

// Returns the index of the first clip equal to clip, or clips.size() when it never started. For
// {"A", "B"}, "B" gives 1 and "C" gives 2. That is why the tests compare against the size to prove
// a clip played, and compare two indices to prove their order.
long G2At(std::vector<std::string> const& clips, char const* clip)
{
    return std::find(clips.begin(), clips.end(), clip) - clips.begin();
}

// The quest's word as far as each step of its story.
constexpr unsigned long long kUpToGrainPassed =
    (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed | G2::eGate2BarrelOpen | G2::eGate2GrainDiagramPassed).Mask();
// Each step ORs one more bit onto the one before, so every kUpTo constant holds all the bits of
// the earlier steps. kUpToSnakeChased, for instance, still carries TileTapped and
// GrainDiagramPassed.
constexpr unsigned long long kUpToMouseFed = kUpToGrainPassed | G2::eGate2MouseFed.Mask();
constexpr unsigned long long kUpToSnakeChased = kUpToMouseFed | G2::eGate2SnakeChased.Mask();
constexpr unsigned long long kUpToTileBroken = kUpToSnakeChased | G2::eGate2TileBroken.Mask();
constexpr unsigned long long kUpToKeyTaken = kUpToTileBroken | G2::eGate2KeyTaken.Mask();
constexpr unsigned long long kUpToGateOpen = kUpToKeyTaken | G2::eGate2GateOpen.Mask();
// Three bits join at this step, so no constant holds the charms scene without the tablet; rows
// that need that state build it inline.
constexpr unsigned long long kUpToTabletSeen =
    kUpToGateOpen | (G2::eGate2ArcheryLaunched | G2::eGate2CharmsScene | G2::eGate2TabletSeen).Mask();

// Every key step done short of the tablet: tile, hole, grain, mouse, snake, key, gate 2,
// archery launched and won.
constexpr unsigned long long kG2BeforeTablet = kUpToGateOpen | G2::eGate2ArcheryLaunched.Mask();

} // namespace

class GetTheGate2KeyQuestTest : public Zone4Test {
protected:
    // Set in the constructor so the flag is already in place when a test body first calls Enter.
    GetTheGate2KeyQuestTest() { m_bOwnLaterQuests = true; }

    // Writes the save after Enter and before JumpTo, so the adventure scene is built with quests
    // 13 and 14 complete, quest 15 in progress with the given bits, and the zone's area index at
    // 0. On failure the ASSERTs end only this void helper, as gtest's fatal checks do. The calling
    // test goes on and its later checks fail too.
    void EnterGate2(unsigned long long bits)
    {
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, kZone);
        Save().Set(game::GameSaveData::kQuestComplete, 13, 1);
        Save().Set(game::GameSaveData::kQuestComplete, 14, 1);
        Save().Set(game::GameSaveData::kQuestInProgress, 15, 1);
        Save().Set(game::GameSaveData::kQuestConditions, 15, static_cast<int64_t>(bits));
        Save().Set(game::GameSaveData::kZoneAreaIndex, kZone, 0);
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
        ASSERT_NE(Q15(), nullptr);
    }
    static game::GetTheGate2KeyQuest* Q15()
    {
        // Yields null both when the manager has no quest 15 and when that quest is of another
        // type, so EnterGate2's check catches either.
        return dynamic_cast<game::GetTheGate2KeyQuest*>(Manager().GetAdventureQuest(15));
    }
    static game::AdventureInventoryItem* Carried(char const* name)
    {
        game::AbstractAdventureInventory* satchel = game::AdventureQuest::GetInventory();
        // FindByName's slot counts as found only when it is below GetListSize. Any other value, or
        // an entry that is not an AdventureInventoryItem, gives null. Several tests dereference
        // the result directly and rely on an earlier check or step.
        unsigned short const slot = satchel->FindByName(name);
        return slot < satchel->GetListSize() ? dynamic_cast<game::AdventureInventoryItem*>(satchel->at(slot))
                                             : nullptr;
    }
    static std::vector<std::string> Mine()
    {
        std::vector<std::string> out;
        // Keeps only this quest's three items, in satchel order, so items of other quests do not
        // disturb comparisons such as {"Mouse"}.
        for (std::string const& n : Satchel())
            if (n == "Grain" || n == "Mouse" || n == "Gate2Key")
                out.push_back(n);
        return out;
    }
    static hv::Sound* FirstEffect()
    {
        // Null when no sound manager exists. Otherwise it is the sound for 10, the same number the
        // exit test gives GetCategory and Play.
        return hv::SoundManager::sm_pInstance != nullptr ? hv::SoundManager::sm_pInstance->GetSound(10) : nullptr;
    }
};

TEST_F(GetTheGate2KeyQuestTest, TheHintFollowsTheChainOfBits)
{
    // Enters with no bits and runs the entry script first, so the first press's clips are not
    // mixed with the entry's.
    EnterGate2(0);
    RunScript();
    struct Row {
        unsigned long long bits;
        char const* line;
    };
    // The last row sets KeyTaken with only TileTapped before it and still gets the tile-tapped
    // line, so a later bit without its earlier steps does not move the hint on.
    std::vector<Row> const rows = {
        {0, "KVNA1042"},
        {G2::eGate2TileTapped.Mask(), "KVNA0954"},
        {(G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed | G2::eGate2BarrelOpen).Mask(), "KVNA0955"},
        {kUpToGrainPassed, "KVNA0956"},
        {kUpToMouseFed, "KVNA0957"},
        {kUpToSnakeChased, "KVNA0428"},
        {kUpToTileBroken, "KVNA0950"},
        {kUpToTileBroken & ~G2::eGate2KeyTaken.Mask(), "KVNA0950"},
        {kUpToGateOpen | (G2::eGate2ArcheryLaunched | G2::eGate2CharmsScene).Mask(), "KVNA0946"},
        {kUpToTabletSeen, "KVNA0929"},
        {(G2::eGate2TileTapped | G2::eGate2KeyTaken).Mask(), "KVNA0954"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        // SetBits replaces the whole bitset, so each row stands alone rather than adding to the
        // previous row's bits.
        SetBits(15, row.bits);
        // Cleared before the press so Started holds only this press's clips; each row expects
        // exactly one spoken line.
        device::ClearAudioRecords();
        Q15()->OnPressedHintButton();
        RunScript();
        EXPECT_EQ(G2Voices(Started()), std::vector<std::string>{row.line});
    }
}

TEST_F(GetTheGate2KeyQuestTest, TapsAnswerByStageHeldAndBusy)
{
    EnterGate2(0);
    RunScript();
    struct Row {
        char const* name;
        unsigned long long bits;
        bool held, busy;
        unsigned long long after;
        std::vector<std::string> lines;  // "?" first: the fact's own clip, any
    };
    // after is the bitset right after OnTouch, before the script runs, so bits that a tap sets at
    // once show here. The first idle SandTile tap, for instance, turns 0 into TileTapped.
    std::vector<Row> const rows = {
        {"SandTile", 0, false, true, 0, {}},
        {"SandTile", 0, true, false, 0, {}},
        {"SandTile", 0, false, false, G2::eGate2TileTapped.Mask(), {"?", "KVHR0193", "KVNA0954"}},
        {"SandTile",
         (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(),
         false,
         false,
         (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(),
         {"KVNA0954"}},
        {"SandTile",
         kUpToMouseFed & ~G2::eGate2SnakeChased.Mask(),
         false,
         false,
         kUpToMouseFed & ~G2::eGate2SnakeChased.Mask(),
         {"KVNA0957"}},
        {"SandTile", kUpToSnakeChased, false, false, kUpToSnakeChased, {}},
        {"SandTile", kUpToTileBroken, false, false, kUpToTileBroken, {}},
        {"MouseHole", 0, false, false, 0, {}},
        {"MouseHole",
         G2::eGate2TileTapped.Mask(),
         false,
         false,
         (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(),
         {"KVHR0196"}},
        {"MouseHole",
         (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(),
         false,
         false,
         (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(),
         {"KVNA0955"}},
        {"MouseHole",
         (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(),
         false,
         true,
         (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(),
         {}},
        {"MouseHole", kUpToMouseFed, false, false, kUpToMouseFed, {}},
        {"Gate2", 0, false, false, 0, {"KVNA1042"}},
        {"Gate2", kUpToSnakeChased, false, false, kUpToSnakeChased, {"KVNA0428"}},
        {"Gate2", kUpToTileBroken, false, false, kUpToTileBroken, {"KVNA0950"}},
        {"Gate2", kUpToKeyTaken, false, false, kUpToKeyTaken, {"KVNA0950"}},
        {"Gate2", kUpToGateOpen, false, false, kUpToGateOpen, {}},
        {"Gate2", 0, true, false, 0, {}},
        {"Tablet", kUpToTabletSeen, false, false, kUpToTabletSeen, {"KVNA0929"}},
        {"Tablet", kUpToTabletSeen, false, true, kUpToTabletSeen, {}},
        {"MumBear", G2::eGate2TileTapped.Mask(), false, false, G2::eGate2TileTapped.Mask(), {"KVHR0308"}},
        {"MumBear", G2::eGate2TileTapped.Mask(), true, false, G2::eGate2TileTapped.Mask(), {}},
        {"MumBear", G2::eGate2TileTapped.Mask(), false, true, G2::eGate2TileTapped.Mask(), {}},
        {"MumBear", kUpToTabletSeen, false, false, kUpToTabletSeen, {}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.bits) + (row.held ? " held" : "") +
                     (row.busy ? " busy" : ""));
        SetBits(15, row.bits);
        // The queue is emptied first so a busy row's only pending step is the long delay, which
        // makes the zone read as busy during the touch.
        L4()->GetGlobalSeq().Empty();
        if (row.busy)
            L4()->SeqDelay(60000);
        // Built from the name alone and owned here, freed at the end of the row; the rows check
        // how the quest answers each name.
        std::unique_ptr<game::AdventureCharacter> c = Named(row.name);
        Q15()->OnTouch(*c, hv::Vector2(), row.held);
        EXPECT_EQ(Q15()->GetBitset(), row.after);
        // Dropping the delay after the touch lets RunScript finish; anything the busy touch queued
        // is dropped with it.
        if (row.busy)
            L4()->GetGlobalSeq().Empty();
        device::ClearAudioRecords();
        RunScript();
        std::vector<std::string> lines = G2Voices(Started());
        std::vector<std::string> want = row.lines;
        // A leading "?" means the first KV clip may be any line. Only its presence is checked, by
        // requiring one more clip than the rest. It is then removed and the rest compared in
        // order.
        if (!want.empty() && want.front() == "?") {
            want.erase(want.begin());
            ASSERT_EQ(lines.size(), want.size() + 1);
            lines.erase(lines.begin());
        }
        EXPECT_EQ(lines, want);
    }
}

TEST_F(GetTheGate2KeyQuestTest, TheTabletWalkHoldsTheInputUntilTheSceneOrAFailedWalk)
{
    // The tablet is touched as a fresh Named character, and the walk the touch starts is then
    // failed by hand instead of reached.
    EnterGate2(kG2BeforeTablet);
    RunScript();
    std::unique_ptr<game::AdventureCharacter> tablet = Named("Tablet");
    Q15()->OnTouch(*tablet, hv::Vector2(), false);
    RunScript();
    // One input lock is held while the walk is pending. The failed reach must pop it and leave the
    // bits as they were, with TabletSeen still unset.
    EXPECT_EQ(L4()->GetInputLockStackSize(), 1);
    Q15()->OnReachFailed(*tablet, 0xFFFFFFFFu);
    RunScript();
    EXPECT_EQ(L4()->GetInputLockStackSize(), 0);
    EXPECT_EQ(Q15()->GetBitset(), kG2BeforeTablet);
}

TEST_F(GetTheGate2KeyQuestTest, TheTabletScenePansSnapsShakesTwiceAndShowsTheEyes)
{
    EnterGate2(kG2BeforeTablet);
    // The scene runs in area 8, where the tablet and the eyes are found as placed characters.
    GoToArea(8);
    RunScript();
    game::AdventureCharacter* tablet = InArea("Tablet");
    game::AdventureCharacter* eyes = InArea("GrumvaldEyes");
    ASSERT_NE(tablet, nullptr);
    ASSERT_NE(eyes, nullptr);
    EXPECT_FALSE(Visible(eyes)) << "hidden before the scene";
    Q15()->OnTouch(*tablet, hv::Vector2(), false);
    // Cleared after the touch and before the reach so the order checks see only the scene's clips.
    device::ClearAudioRecords();
    // Captured before the reach because the snap point is derived from it: a camera at x = 100
    // gives a snap point at x = 60, with y unchanged.
    hv::Vector3 const at = Scene()->GetCamera().GetPosition();
    Q15()->OnReachedCharacter(*tablet, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(Q15()->GetSnapPoint().x.ToFloat(), at.x.ToFloat() - 40.0f);
    EXPECT_FLOAT_EQ(Q15()->GetSnapPoint().y.ToFloat(), at.y.ToFloat());
    ASSERT_NE(FirstEffect(), nullptr);
    EXPECT_TRUE(FirstEffect()->IsPlaying()) << "the breathing starts at once";
    EXPECT_FALSE(QuestHas(G2::eGate2TabletSeen));
    bool trackingOff = false, snapped = false;
    int frame = 0, firstShake = -1, lastShake = -1;
    // Runs frames until the global sequence empties, at most 3000. It records whether tracking
    // ever went off, whether the camera x ever equalled the snap x, and the first and last frames
    // with a non-zero shake on either axis.
    for (int i = 0; i < 3000 && !L4()->GetGlobalSeq().IsEmpty(); ++i) {
        Frame();
        hv::Camera& camera = Scene()->GetCamera();
        trackingOff = trackingOff || !Scene()->IsCameraTracking();
        snapped = snapped || camera.GetPosition().x == Q15()->GetSnapPoint().x;
        if (static_cast<bool>(camera.GetShakeOffset().x) || static_cast<bool>(camera.GetShakeOffset().y)) {
            firstShake = firstShake < 0 ? frame : firstShake;
            lastShake = frame;
        }
        ++frame;
    }
    EXPECT_TRUE(trackingOff);
    EXPECT_TRUE(Scene()->IsCameraTracking()) << "tracking back on";
    EXPECT_TRUE(snapped);
    ASSERT_GE(firstShake, 0);
    // The two shakes need not be contiguous; only the span from the first shaken frame to the last
    // is checked, and it must be at least 50 frames.
    EXPECT_GE(lastShake - firstShake, 50) << "about 60 updates of shaking";
    std::vector<std::string> const clips = Started();
    std::vector<char const*> const order = {"KVHR0211", "KVHR0212", "SFX_GrumvaldLoud", "KVHR0213", "KVHR0213b"};
    // Each later clip must have started and come after the one before. If the first were missing,
    // its index would equal the size and the order check would fail. G2At finds only the first
    // SFX_GrumvaldLoud, so the count below checks the second.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        ASSERT_LT(G2At(clips, order[i + 1]), static_cast<long>(clips.size())) << order[i + 1];
        EXPECT_LT(G2At(clips, order[i]), G2At(clips, order[i + 1]));
    }
    EXPECT_EQ(std::count(clips.begin(), clips.end(), std::string("SFX_GrumvaldLoud")), 2);
    EXPECT_TRUE(QuestHas(G2::eGate2TabletSeen));
    EXPECT_TRUE(Visible(eyes));
    // The lock taken by the touch is popped by the scene itself, since no reach failure was sent
    // here.
    EXPECT_EQ(L4()->GetInputLockStackSize(), 0) << "the tap's lock released by the scene";
}

TEST_F(GetTheGate2KeyQuestTest, TheDropsOfGrainMouseAndKey)
{
    EnterGate2((G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed | G2::eGate2BarrelOpen |
               G2::eGate2GrainDiagramPassed).Mask()); // in area 0, by the mouse hole
    RunScript();
    game::AdventureCharacter* hole = InArea("MouseHole");
    ASSERT_NE(hole, nullptr);
    // EnterGate2 with GrainDiagramPassed gives the grain back, as the start test also shows.
    ASSERT_NE(Carried("Grain"), nullptr) << "restored at the start";
    // A wrong pair first: nothing.
    std::unique_ptr<game::AdventureCharacter> gate = Named("Gate2");
    // The flag is reset before each drop so PlayedItemCASFX reflects only that drop.
    L4()->ResetFlagForItemCASFX();
    Q15()->DroppedItemOnCharacter(*Carried("Grain"), *gate);
    EXPECT_FALSE(L4()->PlayedItemCASFX());
    EXPECT_NE(Carried("Grain"), nullptr);

    device::ClearAudioRecords();
    Q15()->DroppedItemOnCharacter(*Carried("Grain"), *hole);
    EXPECT_TRUE(L4()->PlayedItemCASFX());
    EXPECT_TRUE(QuestHas(G2::eGate2MouseFed));
    // The grain leaves the satchel as soon as the drop is handled, while the mouse arrives only
    // once the script has run.
    EXPECT_EQ(Carried("Grain"), nullptr);
    RunScript();
    EXPECT_EQ(Mine(), std::vector<std::string>{"Mouse"});
    EXPECT_EQ(Shows(hole), hv::HashString("MouseHoleIdle"));
    std::vector<std::string> clips = Started();
    EXPECT_LT(G2At(clips, "SFX_MouseEats"), G2At(clips, "KVHR0202")) << "the marker's sound while she eats";

    // The mouse on the tile: erased, the prediction before the snake.
    GoToArea(2);
    RunScript();
    game::AdventureCharacter* tile = InArea("SandTile");
    ASSERT_NE(tile, nullptr);
    L4()->ResetFlagForItemCASFX();
    // The mouse is dropped in area 2, where the tile is placed. The drop takes the mouse at once,
    // but the chase bit waits for the script.
    Q15()->DroppedItemOnCharacter(*Carried("Mouse"), *tile);
    EXPECT_TRUE(L4()->PlayedItemCASFX());
    EXPECT_TRUE(Mine().empty());
    EXPECT_FALSE(QuestHas(G2::eGate2SnakeChased)) << "set when the script gets past the question";
    // The remaining script is thrown away here, so the steps that would set SnakeChased never run
    // and the next entry starts from its own bits.
    L4()->GetGlobalSeq().Empty();

    // The key on gate 2.
    EnterGate2(kUpToTileBroken | G2::eGate2KeyTaken.Mask());
    RunScript();
    GoToArea(7);
    RunScript();
    game::AdventureCharacter* gate2 = InArea("Gate2");
    ASSERT_NE(gate2, nullptr);
    ASSERT_NE(Carried("Gate2Key"), nullptr);
    device::ClearAudioRecords();
    // The entry scripts are emptied so the drop's steps are the only ones RunScript plays.
    L4()->GetGlobalSeq().Empty();
    Q15()->DroppedItemOnCharacter(*Carried("Gate2Key"), *gate2);
    EXPECT_TRUE(QuestHas(G2::eGate2GateOpen));
    EXPECT_TRUE(Mine().empty());
    RunScript();
    EXPECT_EQ(Shows(gate2), hv::HashString("Gate_Swings_Open"));
    clips = Started();
    EXPECT_LT(G2At(clips, "SFX_GateSwingsOpen"), static_cast<long>(clips.size()));
}

TEST_F(GetTheGate2KeyQuestTest, TheSandTileBreaksByMultiTapOnlyAfterTheSnakeAndFailuresAnswer)
{
    EnterGate2(kUpToMouseFed);
    GoToArea(2);
    RunScript();
    game::AdventureCharacter* tile = InArea("SandTile");
    ASSERT_NE(tile, nullptr);
    // With the mouse fed but no snake chased, the multi-tap does not break the tile.
    Q15()->OnMultiTap(*tile);
    EXPECT_FALSE(QuestHas(G2::eGate2TileBroken)) << "not before the snake";
    SetBits(15, kUpToSnakeChased);
    device::ClearAudioRecords();
    Q15()->OnMultiTap(*tile);
    EXPECT_TRUE(QuestHas(G2::eGate2TileBroken));
    EXPECT_EQ(Shows(tile), hv::HashString("SandStone_Broken_No_Key"));
    // Counted after the tap but before the script, so the single extra world item comes from the
    // script.
    size_t const items = Scene()->GetWorldItemManager().GetCount();
    // The tile stops colliding at once, before its script runs.
    EXPECT_FALSE(tile->IsCollidable());
    RunScript();
    EXPECT_LT(G2At(Started(), "SFX_SandTileBreaks"), static_cast<long>(Started().size()));
    EXPECT_EQ(Scene()->GetWorldItemManager().GetCount(), items + 1) << "the key lies where the tile broke";

    struct Row {
        char const* name;
        unsigned long long bits;
        bool busy;
        std::vector<std::string> lines;
    };
    // SandTile answers only after the snake and only when idle. Lowercase "barrel" answers with
    // its two lines even under the delay, while "Barrel" gives nothing here.
    std::vector<Row> const rows = {
        {"SandTile", kUpToSnakeChased, false, {"KVHR0205", "KVNAVS0002"}},
        {"SandTile", kUpToSnakeChased, true, {}},
        {"SandTile", kUpToMouseFed, false, {}},
        {"barrel", (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(), false, {"KVHR0199", "KVNAVS0002"}},
        {"barrel", (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(), true, {"KVHR0199", "KVNAVS0002"}},
        {"Barrel", (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(), false, {}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.busy ? " busy" : ""));
        SetBits(15, row.bits);
        L4()->GetGlobalSeq().Empty();
        if (row.busy)
            L4()->SeqDelay(10);
        std::unique_ptr<game::AdventureCharacter> c = Named(row.name);
        device::ClearAudioRecords();
        // Each fail passes 2 as its second argument, as the Level4 rock test does for the broken
        // rock.
        Q15()->OnMultiTapFail(*c, 2);
        RunScript();
        EXPECT_EQ(G2Voices(Started()), row.lines);
    }
}

TEST_F(GetTheGate2KeyQuestTest, TheReturnsFromArcheryAndTheGrainDiagram)
{
    EnterGate2(kUpToGateOpen);
    RunScript();
    // Object 36 goes with archery and 11 with the diagrams in these rows. The riding row with
    // object 11 gives the same result as the won diagram row.
    struct Row {
        game::MiniGameID game;
        bool success;
        uint32_t object;
        unsigned long long before, after;
        char const* line;
        bool backToAltarRoom;
    };
    // Archery won with the charms scene clears CharmsScene, keeps ArcheryLaunched and says
    // KVHR0210. Archery won without that bit, or lost, clears both archery bits and goes back to
    // area 7. A lost diagram takes back GrainDiagramPassed only.
    std::vector<Row> const rows = {
        {game::eMiniGameArchery, true, 36, kUpToGateOpen | (G2::eGate2ArcheryLaunched | G2::eGate2CharmsScene).Mask(),
         kUpToGateOpen | G2::eGate2ArcheryLaunched.Mask(), "KVHR0210", false},
        {game::eMiniGameDiagrams, true, 11, (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(), kUpToGrainPassed, "",
         false},
        {game::eMiniGameDiagrams, false, 11, kUpToGrainPassed,
         (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed | G2::eGate2BarrelOpen).Mask(), "", false},
        {game::eMiniGameRiding, true, 11, (G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(), kUpToGrainPassed, "",
         false},
        {game::eMiniGameArchery, true, 36, kUpToGateOpen | G2::eGate2ArcheryLaunched.Mask(), kUpToGateOpen, "", true},
        {game::eMiniGameArchery, false, 36, kUpToGateOpen | (G2::eGate2ArcheryLaunched | G2::eGate2CharmsScene).Mask(),
         kUpToGateOpen, "", true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::to_string(row.game) + (row.success ? " won " : " lost ") + std::to_string(row.before));
        SetBits(15, row.before);
        device::ClearAudioRecords();
        Q15()->OnReturnedFromMinigame(0, row.game, row.success, row.object, 0, false);
        EXPECT_EQ(Q15()->GetBitset(), row.after);
        // Either a transition still underway or already being in arena 7 counts as going back.
        EXPECT_EQ(Scene()->IsTransitionUnderway() || Scene()->GetCurrentArena() == Scene()->GetArena(7),
                  row.backToAltarRoom);
        // Up to 200 frames let a transition finish before the script runs.
        for (int i = 0; i < 200 && Scene()->IsTransitionUnderway(); ++i)
            Frame();
        RunScript();
        // Her lines: a won diagram also brings the scene's narrator line.
        std::vector<std::string> lines;
        for (std::string const& c : G2Voices(Started()))
            if (c.compare(0, 4, "KVHR") == 0)
                lines.push_back(c);
        if (std::string(row.line).empty())
            EXPECT_TRUE(lines.empty());
        else
            EXPECT_EQ(lines, std::vector<std::string>{row.line});
        // Leaving area 7 keeps the next row's GetArena(7) check from coming out true because of
        // this row's move.
        if (row.backToAltarRoom)
            GoToArea(2);
    }
}

TEST_F(GetTheGate2KeyQuestTest, AreaEntriesListenInAreasZeroAndTwoNoticeTheHoleAndHideTheEyes)
{
    EnterGate2(G2::eGate2TileTapped.Mask());
    struct Row {
        int area;
        bool listener;
    };
    // Each row runs the pending script before moving, so entry steps don't pile up; only areas 0
    // and 2 get a listener.
    for (Row const& row : std::vector<Row>{{2, true}, {0, true}, {3, false}, {7, false}}) {
        RunScript();
        GoToArea(row.area);
        EXPECT_EQ(Q15()->GetListener() != nullptr, row.listener) << row.area;
    }
    EXPECT_TRUE(QuestHas(G2::eGate2MouseHoleNoticed)) << "area 0 noticed the hole";
    RunScript();

    // Area 8 with the archery already launched: no charms, the eyes hidden until the scene.
    SetBits(15, kUpToGateOpen | G2::eGate2ArcheryLaunched.Mask());
    device::ClearAudioRecords();
    GoToArea(8);
    EXPECT_FALSE(QuestHas(G2::eGate2CharmsScene));
    EXPECT_FALSE(Q15()->GetHoverLoop().IsPlaying());
    EXPECT_FALSE(Visible(InArea("GrumvaldEyes")));
    EXPECT_TRUE(L4()->GetGlobalSeq().IsEmpty());
    SetBits(15, kUpToTabletSeen);
    // Going to area 7 and back re-runs area 8's entry with the new bits.
    GoToArea(7);
    RunScript();
    GoToArea(8);
    EXPECT_TRUE(Visible(InArea("GrumvaldEyes"))) << "shown once the tablet scene has played";

    // The charms once: bit 10 at once, the hover loop, the archery queued.
    SetBits(15, kUpToGateOpen);
    RunScript();
    GoToArea(7);
    RunScript();
    GoToArea(8);
    EXPECT_TRUE(QuestHas(G2::eGate2CharmsScene));
    EXPECT_FALSE(QuestHas(G2::eGate2ArcheryLaunched));
    EXPECT_TRUE(Q15()->GetHoverLoop().IsPlaying());
    // Up to 600 frames for the queued steps to reach the launch.
    for (int i = 0; i < 600 && !QuestHas(G2::eGate2ArcheryLaunched); ++i)
        Frame();
    EXPECT_TRUE(QuestHas(G2::eGate2ArcheryLaunched)) << "set right before the launch";
    EXPECT_GT(L4()->GetInputLockStackSize(), 0) << "held until the scene leaves for the archery";
}

TEST_F(GetTheGate2KeyQuestTest, TheStartRestoresOnlyTheCurrentStepsItem)
{
    struct Row {
        unsigned long long bits;
        std::vector<std::string> items;
        bool breathing;
    };
    // Only the current step's item comes back: grain after the diagram, the mouse after feeding,
    // the key after taking it, and none between those. The breathing plays only with the tablet
    // seen.
    std::vector<Row> const rows = {
        {(G2::eGate2TileTapped | G2::eGate2MouseHoleNoticed).Mask(), {}, false},
        {kUpToGrainPassed, {"Grain"}, false},
        {kUpToMouseFed, {"Mouse"}, false},
        {kUpToSnakeChased, {}, false},
        {kUpToKeyTaken, {"Gate2Key"}, false},
        {kUpToGateOpen, {}, false},
        {kUpToTabletSeen, {}, true},
    };
    for (Row const& row : rows) {
        EnterGate2(row.bits);
        EXPECT_EQ(Mine(), row.items) << row.bits;
        hv::Sound* first = FirstEffect();
        EXPECT_EQ(first != nullptr && first->IsPlaying() &&
                      first->GetName().find("SFX_BadBearBreathLoop") != std::string::npos,
                  row.breathing)
            << row.bits;
    }
}

TEST_F(GetTheGate2KeyQuestTest, TheExitStopsOnlyTheFirstEffectSound)
{
    // True when any sound listed in category 10 is a playing SFX_BadBearBreathLoop, whatever its
    // position in the list.
    auto breathing = [] {
        hv::SoundCategoryData* category = hv::SoundManager::sm_pInstance->GetCategory(10);
        bool on = false;
        for (auto const& entry : category->m_lSounds)
            on = on || (entry.m_pSound->IsPlaying() &&
                        entry.m_pSound->GetName().find("SFX_BadBearBreathLoop") != std::string::npos);
        return on;
    };
    EnterGate2(kUpToTabletSeen);
    ASSERT_TRUE(breathing());
    Q15()->OnExit(false, false);
    // Here the breathing was the first effect sound, so the exit stopped it.
    EXPECT_FALSE(breathing()) << "the breathing was first";

    // Another sound first: it stops and the breathing goes on.
    EnterGate2(kG2BeforeTablet);
    // Started first so that this sound, not the breathing, is the first effect sound when the
    // reach below starts the breathing.
    hv::StreamingSound other("SFX_GrumvaldLoud", true);
    other.SetLoop(true);
    hv::SoundManager::sm_pInstance->Play(&other, 10, true);
    std::unique_ptr<game::AdventureCharacter> tablet = Named("Tablet");
    Q15()->OnReachedCharacter(*tablet, 0xFFFFFFFFu);
    // The scene's steps are dropped; only the breathing the reach started matters here.
    L4()->GetGlobalSeq().Empty();
    ASSERT_TRUE(breathing());
    Q15()->OnExit(false, false);
    EXPECT_TRUE(breathing());
    hv::Sound* first = FirstEffect();
    // Passes if there is no first sound, if it is another sound, or if it has stopped.
    EXPECT_TRUE(first == nullptr || first->GetName().find("SFX_GrumvaldLoud") == std::string::npos ||
                !first->IsPlaying());
}

} // namespace zone4test
