/*
 * Builds a small eight-area zone-1 level as text and drives zone 1's adventure scene from a chosen
 * save, so the tests below can run quest 0 (Level1Quest) with quests 1 to 3 as plain quests.
 * SetUpTestSuite writes the placeholder art once per suite. SetUp swaps the quest constructors in
 * and TearDown puts them back. EnterZone1 writes the level file, enters the harness, fills the
 * save from a Zone1Save and jumps to the adventure scene. Every other helper reads through
 * Scene(), Manager() or Base(), so it may only be called after EnterZone1 has built a scene.
 */
#ifndef TESTS_GAME_ZONE1BASE_ZONE1FIXTURE_H
#define TESTS_GAME_ZONE1BASE_ZONE1FIXTURE_H

// Zone 1's base quest on the light harness, in a small zone-1 level written here: eight
// areas of 400 pixels, area k holding what the base quest dresses there (area 0 the
// bed, the crown, the mother bear, two torches, the fact objects, the first door;
// 1 the scenery key and the fire place; 2 the back door; 3 the six wardrobes and their
// rune stone; 4 a sneaking guard, "GateBackGuard" and "sensorboxBackGate"; 5 "TargetH";
// 6 the dinner table, bell and guards; 7 the store-room door). A test may leave names
// out of the level. Quests 1 to 3 are plain quests: their default touch counts the
// wardrobes' taps as the story quests' does.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "tests/game/quests/QuestFixture.h"

namespace zone1base {

using questtest::QArea;
using questtest::QScaler;
using questtest::QSpawn;

// A style of the game's table, its art written by the suite.
constexpr char kZ1Art[] = "BedArena1";
// Area a spans x from a*400 to (a+1)*400, so the eight areas make a 3200-pixel-wide level.
constexpr int kZ1AreaWidth = 400;

// Every element type, style, attribute key and hashed attribute value written into the level goes
// through this one hash.
inline uint32_t Z1Hash(char const* s)
{
    return content::LevelHash(s);
}

// An AdventureInteractable entry in the suite's art style. `sequence` names one of that art's
// sequences, such as "WardrobeClosed" for the wardrobes, and is stored hashed as the "name"
// attribute. The caller's extra attributes come first, and "id" and "name" are appended after
// them.
inline content::LevelEntry Z1Thing(char const* id, char const* sequence, int x, int y,
                                   std::vector<content::LevelAttribute> more = {})
{
    content::LevelEntry e;
    e.elementType = Z1Hash("AdventureInteractable");
    e.name = "Interactable";
    e.style = Z1Hash(kZ1Art);
    e.x = x;
    e.y = y;
    e.attributes = std::move(more);
    // The unsigned hash is cast to fit the attribute's signed int32_t value.
    e.attributes.push_back({Z1Hash("id"), static_cast<int32_t>(Z1Hash(id))});
    e.attributes.push_back({Z1Hash("name"), static_cast<int32_t>(Z1Hash(sequence))});
    return e;
}

// A level entry of any element type whose name is the element type itself. With a null `style` the
// entry's style is left at its default. No "name" attribute is added here, so callers that need
// one pass it in `more`.
inline content::LevelEntry Z1Element(char const* element, char const* style, char const* id, int x, int y,
                                     std::vector<content::LevelAttribute> more)
{
    content::LevelEntry e;
    e.elementType = Z1Hash(element);
    e.name = element;
    if (style != nullptr)
        e.style = Z1Hash(style);
    e.x = x;
    e.y = y;
    e.attributes = std::move(more);
    e.attributes.push_back({Z1Hash("id"), static_cast<int32_t>(Z1Hash(id))});
    return e;
}

// The level without the names in `omit`.
inline std::string Zone1Level(std::set<std::string> const& omit = {})
{
    // A name is dropped only if it appears in `omit`; the lookup converts it to std::string.
    auto keep = [&](char const* name) { return omit.count(name) == 0; };
    // One bucket of entries per area, filled in area order and written out after each area's spawn
    // and scalers.
    std::vector<std::vector<content::LevelEntry>> things(8);
    auto add = [&](int area, char const* name, content::LevelEntry e) {
        if (keep(name))
            things[area].push_back(e);
    };
    // Turns an offset inside an area into a level x. For example, at(3, 40 + 60 * 5) = 1200 + 340
    // = 1540 for the last wardrobe.
    auto at = [](int area, int dx) { return area * kZ1AreaWidth + dx; };
    add(0, "Bed", Z1Thing("Bed", "Bed", at(0, 60), 300));
    add(0, "Crown", Z1Element("AdventureItem", nullptr, "Crown", at(0, 120), 300,
                              {{Z1Hash("name"), static_cast<int32_t>(Z1Hash("Crown"))}}));
    add(0, "MumBear", Z1Element("MumBear", "MumBear", "MumBear", at(0, 200), 300, {}));
    add(0, "Torch0", Z1Thing("Torch0", "Idle", at(0, 250), 250));
    add(0, "Torch1", Z1Thing("Torch1", "Idle", at(0, 300), 250));
    add(0, "Windowsill", Z1Thing("Windowsill", "Idle", at(0, 340), 250));
    add(0, "Arrow", Z1Thing("Arrow", "Idle", at(0, 340), 330));
    add(0, "OnionPTT", Z1Thing("OnionPTT", "Idle", at(0, 250), 330));
    // The door's "sp" attribute holds the hash of "Tamsra_0", the spawn name that every area
    // receives below.
    add(0, "FirstDoor", Z1Element("Transition", nullptr, "FirstDoor", at(0, 370), 450,
                                  {{Z1Hash("width"), 40},
                                   {Z1Hash("height"), 80},
                                   {Z1Hash("type"), 0},
                                   {Z1Hash("wt"), 0},
                                   {Z1Hash("arena"), 4},
                                   {Z1Hash("sp"), static_cast<int32_t>(Z1Hash("Tamsra_0"))}}));
    add(1, "BackHallKey", Z1Thing("BackHallKey", "Idle", at(1, 200), 250));
    add(1, "FirePlace", Z1Thing("FirePlace", "Idle", at(1, 300), 250));
    add(2, "BackDoor", Z1Thing("BackDoor", "Door0_Closed", at(2, 200), 250));
    // The wardrobes are added outside `add` because their names are built as std::string. Tests
    // reach them both as literal "WardrobeN" and through Level1Quest::WardrobeName(n), so the two
    // spellings must agree.
    for (int n = 0; n < 6; ++n) {
        std::string const name = "Wardrobe" + std::to_string(n);
        if (keep(name.c_str()))
            things[3].push_back(Z1Thing(name.c_str(), "WardrobeClosed", at(3, 40 + 60 * n), 260,
                                        {{Z1Hash("taps"), 3}, {Z1Hash("loop"), 0}}));
    }
    // Its "index" of 2 is the same stone bit (1u << 2) that the wardrobe tests put in runeStones
    // to mark this stone as found.
    add(3, "RuneStoneWardrobe", Z1Element("RuneStone", nullptr, "RuneStoneWardrobe", at(3, 220), 300,
                                          {{Z1Hash("name"), static_cast<int32_t>(Z1Hash("Idle"))},
                                           {Z1Hash("index"), 2}}));
    add(4, "Guard", Z1Element("SneakPastEnemy", "GuardTall", "Guard", at(4, 300), 250,
                              {{Z1Hash("name"), static_cast<int32_t>(Z1Hash("GuardTall"))}, {Z1Hash("pattern"), 1}}));
    add(4, "GateBackGuard", Z1Thing("GateBackGuard", "Idle", at(4, 200), 250));
    add(4, "sensorboxBackGate", Z1Element("SensorBox", nullptr, "sensorboxBackGate", at(4, 100), 300,
                                          {{Z1Hash("width"), 40}, {Z1Hash("height"), 40}}));
    add(5, "TargetH", Z1Thing("TargetH", "Idle", at(5, 200), 250));
    add(6, "DinnerTable", Z1Thing("DinnerTable", "Idle", at(6, 100), 300));
    add(6, "DinnerBell", Z1Thing("DinnerBell", "Idle", at(6, 200), 300));
    add(6, "GuardsAnim", Z1Thing("GuardsAnim", "Idle", at(6, 300), 300));
    add(7, "SDor", Z1Thing("SDor", "Idle", at(7, 200), 300));

    // One global arena covers the whole 3200 by 600 level; it is added before the eight area
    // arenas.
    content::LevelArena global;
    global.name = "Global";
    global.right = 8 * kZ1AreaWidth;
    global.bottom = 600;
    content::LevelWriter w;
    w.AddArena(global, true);
    for (int a = 0; a < 8; ++a) {
        // Each area gets its own "Tamsra_0" spawn 60 pixels into the area and two scalers at 200
        // and 500, followed by its things.
        std::vector<content::LevelEntry> entries = {QSpawn("Tamsra_0", at(a, 60), 450), QScaler("topscaler", 200),
                                                    QScaler("bottomscaler", 500)};
        entries.insert(entries.end(), things[a].begin(), things[a].end());
        w.AddArena(QArea(a * kZ1AreaWidth, (a + 1) * kZ1AreaWidth, entries));
    }
    return w.Text();
}

// What the zone's quests hold in the save before the scene is built.
struct Zone1Save {
    // The area index written to zone 0's kZoneAreaIndex slot, which picks the area the scene opens
    // in.
    int area = 0;
    // Condition bits for quests 0 to 3, indexed by quest id and written to kQuestConditions as
    // int64_t.
    unsigned long long bits[4] = {0, 0, 0, 0};
    // Ids of quests saved as in progress; only ids 0 to 3 are read.
    std::set<uint32_t> inProgress;
    // Ids of quests saved as complete; only ids 0 to 3 are read.
    std::set<uint32_t> complete;
    // Bit mask written to zone 0's kRuneStones slot.
    uint32_t runeStones = 0;
};

class Zone1Test : public SceneHarness {
protected:
    // When the harness has no title, nothing is written and the method returns early; EnterZone1
    // then fails its assertion. The art is written under the title's AnimData, where the levels'
    // style kZ1Art finds its sequences.
    static void SetUpTestSuite()
    {
        SceneHarness::SetUpTestSuite();
        if (Title().empty())
            return;
        content::PlaceholderAnimDesc art{kZ1Art,
                                         {{"Idle", 1},
                                          {"StoreRoomDoor_Open", 2},
                                          {"Bed", 1},
                                          {"NoBook", 1},
                                          {"Door0_Closed", 1},
                                          {"Door0_Opened", 1},
                                          {"WardrobeClosed", 1},
                                          {"WardrobeEmpty", 1},
                                          {"WardrobeBowOpen", 1},
                                          {"WardrobeLadybug", 3},
                                          {"DinnerTableStew", 2},
                                          {"GuardsEat", 1},
                                          {"GuardsEating", 2}},
                                         40,
                                         40,
                                         {"Origin"},
                                         {"Hotspot0"},
                                         {},
                                         {{"WalkTo0", 20, 60}, {"Reposition", 20, 140}}};
        content::PlaceholderAnim::Write(Title() + "/AnimData", art);
    }

    // The constructors for ids 0 to 19 are saved before any of them is replaced. Id 0 then builds
    // a Level1Quest and ids 1 to 3 build plain quests. The once-per-run line record is reset so
    // each test starts with it cleared.
    void SetUp() override
    {
        SceneHarness::SetUp();
        for (uint32_t id = 0; id < 20; ++id)
            m_saved[id] = game::AdventureQuestManager::GetConstructor(id);
        game::AdventureQuestManager::SetConstructor(0, &game::AdventureQuestManager::Construct<game::Level1Quest>);
        for (uint32_t id = 1; id < 4; ++id)
            game::AdventureQuestManager::SetConstructor(id, &game::AdventureQuestManager::ConstructPlainQuest);
        game::AdventureQuest::ResetOncePerRunLines();
    }
    // All 20 saved constructors are restored after the harness tears down, so later suites see the
    // constructors they started with.
    void TearDown() override
    {
        SceneHarness::TearDown();
        for (uint32_t id = 0; id < 20; ++id)
            game::AdventureQuestManager::SetConstructor(id, m_saved[id]);
    }

    // The level (less `omit`), the save, then zone 1's adventure in the save's area.
    void EnterZone1(Zone1Save const& s, std::set<std::string> const& omit = {},
                    device::Model model = device::Model::Tablet)
    {
        // The order matters: the level file is written first so Enter finds it, the save is filled
        // after Enter, and JumpTo comes last so the scene is built from this save.
        ASSERT_FALSE(Title().empty());
        content::WriteText(Title() + "/Levels/Adv_Zone_1.fun", Zone1Level(omit));
        Enter(model);
        game::GameSaveData& save = Save();
        // Zone 0 is selected; zone 0 then holds the area, the spawn placement flag and the rune
        // stones.
        save.Set(game::GameSaveData::kCurrentZone, 0);
        save.Set(game::GameSaveData::kZoneAreaIndex, 0, s.area);
        save.Set(game::GameSaveData::kPlaceAtSpawn, 0, 1);
        save.Set(game::GameSaveData::kRuneStones, 0, s.runeStones);
        // For each quest 0 to 3, the condition bits are written and in-progress and complete are
        // set from the two sets. A quest in neither set is saved as neither.
        for (uint32_t q = 0; q < 4; ++q) {
            save.Set(game::GameSaveData::kQuestConditions, q, static_cast<int64_t>(s.bits[q]));
            save.SetQuest(q, game::QuestData(s.inProgress.count(q) != 0, s.complete.count(q) != 0));
        }
        // The first story quest starts on a new zone; a test that wants none running
        // marks it complete.
        device::ClearAudioRecords();
        device::ClearDebugLines();
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
    }

    // Returns null when there is no scene stack or when the current scene is not an
    // AdventureScene.
    static game::AdventureScene* Scene()
    {
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    // Dereferences Scene() without checking it, so it needs an entered adventure scene.
    static game::AdventureQuestManager& Manager() { return Scene()->GetQuestManager(); }
    // Null when quest 0 is not a Level1Quest, which SetUp arranges it always is.
    static game::Level1Quest* Base()
    {
        return dynamic_cast<game::Level1Quest*>(Manager().GetAdventureQuest(0));
    }
    // Null for a name left out of the level through `omit`.
    static game::AdventureCharacter* Agent(char const* name)
    {
        return Base()->GetAgentFromScene<game::AdventureCharacter>(name);
    }
    // The hash of the sequence the named agent is playing, or 0 when the agent or its animation is
    // missing.
    static uint32_t Showing(char const* name)
    {
        game::AdventureCharacter* c = Agent(name);
        hv::TileAnimation* anim = c != nullptr ? c->GetTileAnimation() : nullptr;
        return anim != nullptr ? anim->GetCurrentSequenceHash() : 0;
    }
    // False when the agent or its animation is missing, otherwise the animation's own visibility
    // flag.
    static bool Visible(char const* name)
    {
        game::AdventureCharacter* c = Agent(name);
        return c != nullptr && c->GetTileAnimation() != nullptr && c->GetTileAnimation()->m_bVisible;
    }
    // Reverses the int64_t cast in EnterZone1, so Bits(q) returns the same mask a test wrote into
    // Zone1Save::bits[q].
    static unsigned long long Bits(uint32_t q)
    {
        return static_cast<unsigned long long>(Save().Get(game::GameSaveData::kQuestConditions, q));
    }
    // The clips and sounds started since the entry, without the music.
    static std::vector<std::string> Clips()
    {
        std::vector<std::string> out;
        // Drops only names that begin with "MUS_", and keeps the rest in the order they started.
        for (std::string const& s : Started())
            if (s.compare(0, 4, "MUS_") != 0)
                out.push_back(s);
        return out;
    }
    // Runs the zone script for up to `ms` of frames, or until it is empty.
    void RunScript(uint32_t ms = 6000)
    {
        // Advances in steps of kFrameMs and stops at the first check that finds no quest busy.
        // With the default 6000 it runs at most 6000 / kFrameMs frames, rounded up.
        for (uint32_t t = 0; t < ms && Manager().IsAnyQuestBusy(); t += kFrameMs)
            Frame();
    }
    // Counts only the steps in quest 0's sequencer, not those of the other quests.
    size_t ScriptSteps() { return std::distance(Base()->GetSequencer().begin(), Base()->GetSequencer().end()); }
    template <class T>
    size_t StepsOf()
    {
        size_t n = 0;
        for (hvfw::SequencerItem* item : Base()->GetSequencer())
            n += dynamic_cast<T*>(item) != nullptr ? 1 : 0;
        return n;
    }

private:
    // One slot per quest id 0 to 19, filled in SetUp and replayed in TearDown.
    game::AdventureQuestManager::Constructor m_saved[20];
};

} // namespace zone1base

#endif
