/*
 * Generates a small zone 3 level file and a gtest fixture that plays quests on it. SetUpTestSuite
 * writes the level once per suite, and only when the harness has a title folder. EnterZone3 then
 * resets quests 8 to 11 in the save, applies the given QuestState rows and jumps into the
 * adventure scene. The static accessors for the scene, the quests, the agents and the script all
 * go through Scene(), so they hold only after EnterZone3 has succeeded. RunScript and ClearScript
 * drive or drop quest 8's sequencer between checks.
 */
#ifndef TESTS_GAME_ZONE3_ZONE3FIXTURE_H
#define TESTS_GAME_ZONE3_ZONE3FIXTURE_H

// Zone 3's quests on the light harness, on a small level of eight areas 500 wide (area a
// spans 500a..500a+500), every placed object wearing the "Quest1_Zone3" art:
//   0: MumBear, BushInter (rub), TreeInter (3 taps), WitchesHut, TreePTT, NightShadeFact,
//      Clover, Shootable (bit 0), noSpark0, a quest wisp, a bread-crumb wisp, Creek,
//      LeaveBush, Ro0, Ge0, NestTree, RedBerries0 (the tap table's own copies)
//   1: Tadpoles, Witch, Stick, LilyPadFact (over the stick), pondTriggerBox, a bread-crumb wisp
//   2: Creek, NestOnGround, Vines (rub), NestTree, NestInGrass
//   3: CursedCharms, Ge0..Ge2, Ro0..Ro2 (3 taps), RedBerries0..2, BlueBerries0..2 (rub)
//   4: Hole      5: Salmon, Stream      6: Frog      7: LeaveBush, LeaveZone, MumBear
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/sequencer/SequencerItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/quests/FeedMumQuest.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/quests/Level3Quest.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"

namespace zone3test {

using content::LevelHash;

// The id attribute holds the name's hash cast to int32_t, so the bits of a hash above INT32_MAX
// are stored as a negative value.
inline content::LevelEntry Z3Spawn(char const* name, int x, int y)
{
    content::LevelEntry e;
    e.elementType = content::LevelElements::kSpawnPointId;
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(name))}};
    return e;
}

// The scaler always sits at x 10 with scale 100, so only its id and height vary between the top
// and bottom scalers.
inline content::LevelEntry Z3Scaler(char const* name, int y)
{
    content::LevelEntry e;
    e.elementType = LevelHash("ArenaScaler");
    e.x = 10;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(name))}, {LevelHash("scale"), 100}};
    return e;
}

// Every interactable gets the same style and an "Idle" name attribute. The extra attributes (rub,
// taps, bit) go after id and name, and an empty extra adds nothing.
inline content::LevelEntry Z3Thing(char const* name, int x, int y, std::vector<content::LevelAttribute> extra = {})
{
    content::LevelEntry e;
    e.elementType = LevelHash("AdventureInteractable");
    e.name = "Interactable";
    e.style = LevelHash("Quest1_Zone3");
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(name))},
                    {LevelHash("name"), static_cast<int32_t>(LevelHash("Idle"))}};
    e.attributes.insert(e.attributes.end(), extra.begin(), extra.end());
    return e;
}

// The type is fixed at 1 and the index at 0. Only the quest flag differs, stored as 1 or 0.
inline content::LevelEntry Z3Wisp(int x, int y, bool quest)
{
    content::LevelEntry e;
    e.elementType = LevelHash("Wisp");
    e.name = "Wisp";
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("type"), 1}, {LevelHash("quest"), quest ? 1 : 0}, {LevelHash("index"), 0}};
    return e;
}

// The sensor box is always 40 by 40 at the given point.
inline content::LevelEntry Z3Box(char const* name, int x, int y)
{
    content::LevelEntry e;
    e.elementType = LevelHash("SensorBox");
    e.name = "SensorBox";
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("width"), 40}, {LevelHash("height"), 40},
                    {LevelHash("id"), static_cast<int32_t>(LevelHash(name))}};
    return e;
}

// The global arena is added first, with the true flag, and spans 0..4000 by 0..600. That is the
// width of the eight 500-wide areas added after it.
inline std::string Zone3Level()
{
    content::LevelArena global;
    global.name = "Global";
    global.right = 4000;
    global.bottom = 600;
    content::LevelWriter w;
    w.AddArena(global, true);
    // Both attributes are shared by value among the entries that take them. "taps" means three
    // taps, as the header comment lists.
    content::LevelAttribute const rub{LevelHash("rub"), 1};
    content::LevelAttribute const taps{LevelHash("taps"), 3};
    std::vector<std::vector<content::LevelEntry>> areas(8);
    // Area 0 spans x 0..500, so its objects sit at local x 60..420. The three rows use y 300, 200
    // and 500.
    areas[0] = {Z3Thing("MumBear", 60, 300), Z3Thing("BushInter", 120, 300, {rub}),
                Z3Thing("TreeInter", 180, 300, {taps}), Z3Thing("WitchesHut", 240, 300),
                Z3Thing("TreePTT", 300, 300), Z3Thing("NightShadeFact", 360, 300), Z3Thing("Clover", 420, 300),
                Z3Thing("Shootable", 60, 200, {{LevelHash("bit"), 0}}), Z3Thing("noSpark0", 120, 200),
                Z3Wisp(180, 200, true), Z3Wisp(240, 200, false), Z3Thing("Creek", 300, 200),
                Z3Thing("LeaveBush", 360, 200), Z3Thing("Ro0", 420, 200), Z3Thing("Ge0", 60, 500),
                Z3Thing("NestTree", 120, 500), Z3Thing("RedBerries0", 180, 500)};
    // Stick and LilyPadFact share (700, 300), so the lily pad lies over the stick.
    areas[1] = {Z3Thing("Tadpoles", 560, 300), Z3Thing("Witch", 620, 300), Z3Thing("Stick", 700, 300),
                Z3Thing("LilyPadFact", 700, 300), Z3Box("pondTriggerBox", 850, 450), Z3Wisp(900, 200, false)};
    areas[2] = {Z3Thing("Creek", 1060, 300), Z3Thing("NestOnGround", 1120, 300), Z3Thing("Vines", 1180, 300, {rub}),
                Z3Thing("NestTree", 1240, 300), Z3Thing("NestInGrass", 1300, 300)};
    areas[3] = {Z3Thing("CursedCharms", 1560, 300)};
    // For k = 0, 1 and 2 the columns fall at x 1620, 1660 and 1700. Each column stacks Ge, Ro,
    // RedBerries and BlueBerries at y 200, 300, 400 and 480. Each temporary std::string lives
    // until the end of its full expression, which covers the call to Z3Thing.
    for (int k = 0; k < 3; ++k) {
        areas[3].push_back(Z3Thing(("Ge" + std::to_string(k)).c_str(), 1620 + 40 * k, 200));
        areas[3].push_back(Z3Thing(("Ro" + std::to_string(k)).c_str(), 1620 + 40 * k, 300, {taps}));
        areas[3].push_back(Z3Thing(("RedBerries" + std::to_string(k)).c_str(), 1620 + 40 * k, 400, {rub}));
        areas[3].push_back(Z3Thing(("BlueBerries" + std::to_string(k)).c_str(), 1620 + 40 * k, 480, {rub}));
    }
    areas[4] = {Z3Thing("Hole", 2060, 300)};
    areas[5] = {Z3Thing("Salmon", 2560, 300), Z3Thing("Stream", 2700, 300)};
    areas[6] = {Z3Thing("Frog", 3060, 300)};
    areas[7] = {Z3Thing("LeaveBush", 3560, 300), Z3Thing("LeaveZone", 3700, 300), Z3Thing("MumBear", 3800, 300)};
    // Area a spans 500a..500a+500. For example, area 3 is 1500..2000, and its spawn point lands at
    // x 1600.
    for (int a = 0; a < 8; ++a) {
        content::LevelArena arena;
        arena.left = 500 * a;
        arena.right = 500 * a + 500;
        arena.top = 0;
        arena.bottom = 600;
        // Every area gets the same spawn id 100 pixels in from its left edge at y 420, plus
        // scalers at y 150 and 560.
        arena.entries = {Z3Spawn("Tamsra_0", 500 * a + 100, 420), Z3Scaler("topscaler", 150),
                         Z3Scaler("bottomscaler", 560)};
        // The area's own objects are added after the spawn point and the scalers.
        arena.entries.insert(arena.entries.end(), areas[a].begin(), areas[a].end());
        w.AddArena(arena);
    }
    return w.Text();
}

// A step that never ends: makes a quest's script busy.
struct Z3Busy : hvfw::SequencerItem {
    bool Update(uint32_t) override { return true; }
};

// Quests 9 and 10 with every bit each of them sets.
constexpr uint64_t kFeedMumDone =
    (game::FeedMumQuest::kIntroDone | game::FeedMumQuest::kSalmonDone | game::FeedMumQuest::kVinesNoticed |
    game::FeedMumQuest::kPondReached | game::FeedMumQuest::kStickFound | game::FeedMumQuest::kFrogDiagram |
    game::FeedMumQuest::kFrogDone | game::FeedMumQuest::kFrogOnStick | game::FeedMumQuest::kStickTaken |
    game::FeedMumQuest::kStickOnVines | game::FeedMumQuest::kVinesDown | game::FeedMumQuest::kVinesTaken |
    game::FeedMumQuest::kFishCaught | game::FeedMumQuest::kFishGiven).Mask();
constexpr uint64_t kKitDone =
    (game::GetThatKitBackQuest::kAreaReached | game::GetThatKitBackQuest::kTrailOver |
    game::GetThatKitBackQuest::kTaskSet | game::GetThatKitBackQuest::kHoleInspected |
    game::GetThatKitBackQuest::kArcheryPending | game::GetThatKitBackQuest::kArcheryWon |
    game::GetThatKitBackQuest::kArcheryAcknowledged | game::GetThatKitBackQuest::kCloverDiagramPending |
    game::GetThatKitBackQuest::kCloverDiagramWon | game::GetThatKitBackQuest::kCloverHeld |
    game::GetThatKitBackQuest::kCloverGiven | game::GetThatKitBackQuest::kRabbitDiagramPending |
    game::GetThatKitBackQuest::kRabbitDiagramWon | game::GetThatKitBackQuest::kKitObtained).Mask();

// One quest's prepared save state. The bits go to kQuestConditions, and the two flags go to
// QuestData in that order.
struct QuestState {
    uint32_t id;
    uint64_t bits;
    bool inProgress;
    bool complete;
};

class Zone3Test : public SceneHarness {
protected:
    // The save indexes zones from 0, so zone 3 is stored as 2.
    static const uint32_t kZone = 2;

    // The level is written only when Title() is non-empty, to Title()/Levels/Adv_Zone_3.fun,
    // before any test in the suite enters the zone.
    static void SetUpTestSuite()
    {
        SceneHarness::SetUpTestSuite();
        if (!Title().empty())
            content::WriteText(Title() + "/Levels/Adv_Zone_3.fun", Zone3Level());
    }
    void SetUp() override
    {
        SceneHarness::SetUp();
        // Clears the static record of once-per-run lines, so a line heard in an earlier test is
        // not suppressed in this one.
        game::AdventureQuest::ResetOncePerRunLines();
    }

    // The save prepared (quest id -> bits, in progress, complete), then the adventure in
    // zone 3, area `area` (0-based).
    void EnterZone3(std::vector<QuestState> const& quests, uint32_t area = 0)
    {
        // Enter() comes first so that Save() refers to the save the scene will read.
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, kZone);
        Save().Set(game::GameSaveData::kZoneAreaIndex, kZone, area);
        // Quests 8..11 start from zero bits and neither in progress nor complete, so nothing
        // carries over between tests. If an id appears twice in quests, the later row wins.
        for (uint32_t id = 8; id < 12; ++id) {
            Save().Set(game::GameSaveData::kQuestConditions, id, 0);
            Save().SetQuest(id, game::QuestData(false, false));
        }
        for (QuestState const& q : quests) {
            Save().Set(game::GameSaveData::kQuestConditions, q.id, static_cast<int64_t>(q.bits));
            Save().SetQuest(q.id, game::QuestData(q.inProgress, q.complete));
        }
        // The jump comes last so the scene starts from the prepared save. ASSERT_NE ends this void
        // helper on failure, and the calling test should not go on.
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
    }

    static game::AdventureScene* Scene()
    {
        // Returns null when there is no scene stack.
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    static game::AdventureQuestManager& Manager() { return Scene()->GetQuestManager(); }
    // None of these checks the cast or the lookup, so they may be called only after EnterZone3.
    // Quest 10 has no accessor here.
    static game::Level3Quest& Base() { return *dynamic_cast<game::Level3Quest*>(Manager().GetAdventureQuest(8)); }
    static game::FeedMumQuest& Feed() { return *dynamic_cast<game::FeedMumQuest*>(Manager().GetAdventureQuest(9)); }
    static game::TheWitchesWishesQuest& Wishes()
    {
        return *dynamic_cast<game::TheWitchesWishesQuest*>(Manager().GetAdventureQuest(11));
    }
    // The zone's script (quest 8's).
    static hvfw::Sequencer& Script() { return Base().GetSequencer(); }
    // Counts the items by walking the sequencer, since only iterators are used here.
    static size_t ScriptSize()
    {
        size_t n = 0;
        for (auto it = Script().begin(); it != Script().end(); ++it)
            ++n;
        return n;
    }
    // The agent of area a (0-based) by name.
    template <class T = game::AdventureInteractable>
    static T* Agent(int area, char const* name)
    {
        // Returns null when the area has no arena or the arena has no agent of that name. The name
        // is hashed the same way the level hashed it.
        hvfw::Arena* arena = Scene()->GetArena(area);
        return arena != nullptr ? arena->GetAgentByName<T>(hv::HashString(name)) : nullptr;
    }
    static bool Shown(game::AdventureCharacter* c)
    {
        // False when there is no character or no tile animation, so it can be fed Agent()'s result
        // directly.
        return c != nullptr && c->GetTileAnimation() != nullptr && c->GetTileAnimation()->m_bVisible;
    }
    // Unlike Shown, this does no null checks: the character and its tile animation must exist.
    static uint32_t Seq(game::AdventureCharacter* c) { return c->GetTileAnimation()->GetCurrentSequenceHash(); }
    // Runs the zone's script to its end (at most limit frames); the streams started meanwhile.
    std::vector<std::string> RunScript(int limit = 3000)
    {
        // Audio records are cleared first, so Started() reports only streams begun during this
        // run.
        device::ClearAudioRecords();
        // Frames run until the script empties or limit frames pass. With a Z3Busy in the script,
        // the whole limit runs.
        for (int i = 0; i < limit && !Script().IsEmpty(); ++i)
            Frame();
        // One more frame always runs, so a call makes at most limit + 1 frames, for example 3001
        // by default.
        Frame();
        return Started();
    }
    static void ClearScript()
    {
        // Drops every queued step, including a Z3Busy, so the script is no longer busy.
        Script().Empty();
    }
};

} // namespace zone3test

#endif
