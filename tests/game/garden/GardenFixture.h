/*
 * Supplies the shared fixture for zone 2's ring and garden quest tests. Once per suite it writes a
 * small zone-2 level and a placeholder rig into the title folder. Before each test it maps quest
 * id 4 to a minimal base quest, 5 to a plain quest, 6 to FindTheRingQuest and 7 to
 * TheMagicGardenQuest. EnterWith then enters the zone with one quest in progress and chosen
 * condition bits. The static helpers read the quests, characters, satchel, zone script and the
 * audio streams started while the script runs.
 */
#ifndef TESTS_GAME_GARDEN_GARDENFIXTURE_H
#define TESTS_GAME_GARDEN_GARDENFIXTURE_H

// Zone 2's last two story quests on the light harness, in a small zone-2 level of the
// test's own: every quest character stands in the global arena so that each area finds
// it; four areas, each with "Tamsra_0" and "Tamsra_2". The zone's base quest is a plain
// quest here, so only the story quests dress anything.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/quests/FindTheRingQuest.h"
#include "src/common/activity/adventure/quests/TheMagicGardenQuest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/game/quests/QuestFixture.h"

namespace gardentest {

// The style string goes into the entry's name, and the entity's own name becomes its "id"
// attribute as a level hash cast to int32. Extra attributes are appended after "id", in the order
// given.
inline content::LevelEntry GEntity(char const* element, char const* style, char const* name, int x, int y,
                                   std::vector<std::pair<uint32_t, int32_t>> extra = {})
{
    content::LevelEntry e;
    e.elementType = content::LevelHash(element);
    e.name = style;
    e.x = x;
    e.y = y;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))}};
    for (auto const& a : extra)
        e.attributes.push_back({a.first, a.second});
    return e;
}

// The global arena is 2000 by 600. The seven interactables stand at y 300, at x 120, 180 and so on
// up to 480. The three PlantSpots stand at x 600, 660 and 720 with taps 3 and loop 0. The four
// areas span 0–500, 500–1000, 1000–1500 and 1500–2000, each with spawns at left+100 and left+250.
inline std::string GardenZoneLevel()
{
    content::LevelArena global;
    global.name = "Global";
    global.right = 2000;
    global.bottom = 600;
    char const* const interactables[] = {"Quest2Tree", "Horsefly", "CursedCharms", "Witch", "MumBear",
                                         "Sunlight", "sparkle"};
    int x = 120;
    for (char const* name : interactables) {
        global.entries.push_back(GEntity("AdventureInteractable", "GardenRig", name, x, 300));
        x += 60;
    }
    for (int k = 0; k < 3; ++k) {
        std::string const name = "PlantSpot" + std::to_string(k);
        global.entries.push_back(GEntity("AdventureInteractable", "GardenRig", name.c_str(), 600 + 60 * k, 420,
                                         {{content::LevelHash("taps"), 3}, {content::LevelHash("loop"), 0}}));
    }
    global.entries.push_back(GEntity("SensorBox", "SensorBox", "sensorboxStoneCircle", 300, 400,
                                     {{content::LevelHash("width"), 100}, {content::LevelHash("height"), 60}}));
    content::LevelWriter w;
    w.AddArena(global, true);
    for (int a = 0; a < 4; ++a) {
        int const left = 500 * a;
        w.AddArena(questtest::QArea(left, left + 500,
                                    {questtest::QSpawn("Tamsra_0", left + 100, 400),
                                     questtest::QSpawn("Tamsra_2", left + 250, 400),
                                     questtest::QScaler("topscaler", 200), questtest::QScaler("bottomscaler", 500)}));
    }
    return w.Text();
}

// Every sequence the two quests play on their characters, 3 frames each.
inline content::PlaceholderAnimDesc GardenRigArt()
{
    std::vector<content::PlaceholderSequence> seqs;
    for (char const* s : {"Idle", "Spider_Level_Idle1", "Spider_Level_move", "Spider_Moves_to_Bug", "Ring_Drop",
                          "Ring_Gone_Idle", "HorseFly_Lift", "HorseFly_Action", "HorseFly_Land", "HorseFly_Idle",
                          "CursedCharms", "CursedCharmsIdle", "Weed_sparkle", "Weed", "WeedHole", "Seed",
                          "Seed_vanish", "Seed_Planted", "BlueFlower_Blossom"})
        seqs.push_back({s, 3});
    // Every interactable above uses the style GardenRig, so this one rig serves all of them.
    // Hotspot0 and Collision0 both cover the full 40 by 40 frame.
    content::PlaceholderAnimDesc rig{"GardenRig", seqs, 40, 40, {"Origin"}, {}, {}, {}};
    rig.placedPoints.push_back({"RingDropPoint", 30, 36});
    rig.placedPoints.push_back({"WalkTo0", -24, 44});
    rig.placedPoints.push_back({"WalkTo1", 64, 44});
    rig.placedRects.push_back({"Hotspot0", {{0, 0, 40, 40}}});
    rig.placedRects.push_back({"Collision0", {{0, 0, 40, 40}}});
    return rig;
}

// The zone's base quest as far as these tests need it: it carries the zone script and,
// like the real one, gives no answer of its own to an item entering the satchel.
class GardenBaseQuest : public game::AdventureQuest {
public:
    GardenBaseQuest(uint32_t id, game::AdventureQuestManager* manager) : game::AdventureQuest(0, id, manager) {}
    // With this override empty, an item added through quest 4 gets an answer only from the story
    // quests.
    void OnItemAddedToInventory(game::AdventureInventoryItem&, unsigned short, uint32_t) override {}
};

class GardenTest : public questtest::QuestTest {
protected:
    // Runs once per suite, and the written files are shared by every test in it. When Title() is
    // empty nothing is written.
    static void SetUpTestSuite()
    {
        questtest::QuestTest::SetUpTestSuite();
        if (Title().empty())
            return;
        content::WriteText(Title() + "/Levels/Adv_Zone_2.fun", GardenZoneLevel());
        content::PlaceholderAnim::Write(Title() + "/AnimData", GardenRigArt());
    }

    void SetUp() override
    {
        questtest::QuestTest::SetUp();
        // The constructors are registered again for each test, after the base SetUp. Ring() and
        // Garden() depend on ids 6 and 7 being mapped here.
        game::AdventureQuestManager::SetConstructor(4, &game::AdventureQuestManager::Construct<GardenBaseQuest>);
        UsePlainQuest(5);
        game::AdventureQuestManager::SetConstructor(6, &game::AdventureQuestManager::Construct<game::FindTheRingQuest>);
        game::AdventureQuestManager::SetConstructor(
            7, &game::AdventureQuestManager::Construct<game::TheMagicGardenQuest>);
    }

    // Zone 2 with quest id in progress and these bits (and anything else prepare sets).
    template <class Fn>
    void EnterWith(uint32_t id, uint64_t bits, Fn&& prepare)
    {
        // The bits are stored as int64 under kQuestConditions for the given id. prepare runs last,
        // so it can override anything written before it.
        EnterQuestZone([&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kQuestConditions, id, static_cast<int64_t>(bits));
            s.SetQuest(id, game::QuestData(true, false));
            prepare(s);
        });
    }
    void EnterWith(uint32_t id, uint64_t bits)
    {
        EnterWith(id, bits, [](game::GameSaveData&) {});
    }

    // dynamic_cast yields null when the quest under that id is not of the expected type.
    static game::FindTheRingQuest* Ring() { return dynamic_cast<game::FindTheRingQuest*>(Quest(6)); }
    static game::TheMagicGardenQuest* Garden() { return dynamic_cast<game::TheMagicGardenQuest*>(Quest(7)); }
    // Characters are looked up by name through quest 4.
    static game::AdventureCharacter* Agent(char const* name)
    {
        return Quest(4)->GetAgentFromScene<game::AdventureCharacter>(std::string(name));
    }
    static game::AbstractAdventureInventory& Satchel() { return Scene()->GetInventory(); }
    // Every slot is walked and empty ones are skipped, so the list keeps slot order with gaps
    // removed.
    static std::vector<std::string> Items()
    {
        std::vector<std::string> names;
        for (unsigned short i = 0; i < Satchel().GetListSize(); ++i)
            if (game::InventoryItem* item = Satchel().at(i))
                names.push_back(item->GetName());
        return names;
    }
    static int CountItems(std::string const& name)
    {
        std::vector<std::string> const all = Items();
        return static_cast<int>(std::count(all.begin(), all.end(), name));
    }
    // The slot from FindByName goes straight to at(). Tests treat a null result as the item being
    // absent from the satchel.
    static game::AdventureInventoryItem* Item(std::string const& name)
    {
        unsigned short const slot = Satchel().FindByName(name);
        return dynamic_cast<game::AdventureInventoryItem*>(Satchel().at(slot));
    }
    static hvfw::Sequencer& Script() { return Quest(4)->GetSequencer(); }
    static bool Idle() { return Script().IsEmpty(); }

    // Frames until the zone script is empty (or the limit); the streams started meanwhile.
    std::vector<std::string> RunScript(int limit = 3000)
    {
        // The clear makes Started() return only streams begun during this run. One more Frame runs
        // after the script empties or the limit is reached.
        device::ClearAudioRecords();
        for (int i = 0; i < limit && !Script().IsEmpty(); ++i)
            Frame();
        Frame();
        return Started();
    }
    // The quests' own lines (KV..., without the shared "VS" lines of the satchel and
    // the pop-up) and sounds (SFX_...), in order.
    static std::vector<std::string> Voices(std::vector<std::string> const& all)
    {
        // rfind(x, 0) == 0 tests for a prefix. For example, KVNA0916 and SFX_RingFalls are kept,
        // while a KV name containing VS anywhere is dropped.
        std::vector<std::string> out;
        for (std::string const& s : all)
            if ((s.rfind("KV", 0) == 0 && s.find("VS") == std::string::npos) || s.rfind("SFX_", 0) == 0)
                out.push_back(s);
        return out;
    }
    static bool Has(std::vector<std::string> const& v, std::string const& s)
    {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    static uint64_t Bits(uint32_t id) { return Quest(id)->GetBitset(); }
    static uint32_t CurrentSequence(game::AdventureCharacter* c)
    {
        // A null character or animation gives 0, so the comparison fails instead of dereferencing
        // null.
        return c != nullptr && c->GetTileAnimation() != nullptr ? c->GetTileAnimation()->GetCurrentSequenceHash() : 0;
    }
    static hv::Vector2 At(game::AdventureCharacter* c)
    {
        // Copies the character's x and y into a Vector2 for the touch and release calls.
        return hv::Vector2(c->GetPosition().x, c->GetPosition().y);
    }
};

} // namespace gardentest

#endif
