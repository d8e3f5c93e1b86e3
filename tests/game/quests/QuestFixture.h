/*
 * Builds the test bed for adventure quests: a small zone-2 level and placeholder art written once
 * per suite, a per-test swap of the quest manager's constructor table, and logging doubles for
 * quests and characters. LogQuest and LogCharacter append to the shared Log() in call order, and
 * each LogQuest looks up its behaviour in Plans() by its quest id. A test sets Plans() once the
 * scene is up, sends an event and compares Log(). SetUp saves constructors 0 to 19 and installs a
 * plain quest for 4 and none for 5 to 7, and TearDown writes the saved ones back.
 */
#ifndef TESTS_GAME_QUESTS_QUESTFIXTURE_H
#define TESTS_GAME_QUESTS_QUESTFIXTURE_H

// The adventure's quests on the light harness. Zone 2's level is replaced by a small
// fixture with agents to look up:
//   global arena: characters "Twin" (300, 300) and "Solo" (400, 300);
//   area 1 (0..500): spawn points "Tamsra_0" (100, 400) and "Twin" (200, 400), flat scale;
//   area 2 (500..1000): "Tamsra_0" (600, 400), a character "Twin" (700, 300).
// Tests put their own quest classes into the manager's table (QuestTable) before the
// scene is built; the table is restored after each test.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace questtest {

// What the test quests and the test character heard, in order.
inline std::vector<std::string>& Log()
{
    // A function-local static, so all tests and doubles share one log. SetUp clears it, and tests
    // clear it again just before the event they check, which keeps setup noise out.
    static std::vector<std::string> lines;
    return lines;
}

// How each test quest (by id) behaves.
struct QuestPlan {
    bool takesTouch = false;      // handles a press itself, before the default
    int startsOnTouch = -1;       // starts this quest while handling a press
    int endsOnRubFail = -1;       // ends this quest while handling a failed rub
    bool takesDrop = false;       // takes an item dropped on a character out of the satchel
};
// A fixed array of 20 plans indexed by quest id. LogQuest reads Plans()[GetID()] on every event,
// so ids given to LogQuest must be below 20.
inline QuestPlan (&Plans())[20]
{
    static QuestPlan plans[20];
    return plans;
}

// Logs "<id>:<event>" for each hook it overrides and then, where it calls the base hook, lets the
// manager's default run after the log line.
class LogQuest : public game::AdventureQuest {
public:
    LogQuest(uint32_t id, game::AdventureQuestManager* manager) : game::AdventureQuest(4, id, manager) {}

    // The order matters. The handled flag is raised before the base OnTouch, and the dispatch
    // tests show that this keeps the default from reaching the character. A quest started here
    // joins while the press is still being dispatched, and the tests expect it to get the same
    // press.
    void OnTouch(game::AdventureCharacter& c, hv::Vector2 const& p, bool held) override
    {
        QuestPlan const& plan = Plans()[GetID()];
        // The manager routes both presses and holds through this hook, and held picks the word, so
        // a hold is logged as "<id>:held".
        Note(held ? "held" : "touch");
        if (plan.takesTouch)
            GetParent()->SetHandledBaseCase(true);
        if (plan.startsOnTouch >= 0)
            GetParent()->StartQuest(static_cast<uint32_t>(plan.startsOnTouch), false);
        game::AdventureQuest::OnTouch(c, p, held);
    }
    void OnRelease(game::AdventureCharacter& c, hv::Vector2 const& p) override
    {
        Note("release");
        game::AdventureQuest::OnRelease(c, p);
    }
    // There is no base call here. Ending a quest from inside this hook checks that the manager
    // skips quests ended during the dispatch.
    void OnInteractableRubFail(game::AdventureCharacter&) override
    {
        Note("rubfail");
        if (Plans()[GetID()].endsOnRubFail >= 0)
            GetParent()->EndQuest(static_cast<uint32_t>(Plans()[GetID()].endsOnRubFail), false, false);
    }
    void OnMultiTap(game::AdventureCharacter&) override { Note("multitap"); }
    void DroppedItemOnCharacter(game::AdventureInventoryItem& item, game::AdventureCharacter& c) override
    {
        // The character's name hash is compared with "A" only, so any other name is logged as "B".
        Note(std::string("drop:") + (c.GetName() == hv::HashString("A") ? "A" : "B"));
        // Without takesDrop the item stays in the satchel, and the drop tests expect the search to
        // move on to the next target.
        if (!Plans()[GetID()].takesDrop)
            return;
        game::AbstractAdventureInventory* satchel = GetInventory();
        // Finds the item's slot and erases it, then plays the item-use sound. The drop tests
        // expect one SFX_QuestItemUse and no snapback on this path.
        satchel->Erase(satchel->Find(&item));
        PlayItemCA();
    }
    void DroppedItemOnFloor(game::AdventureInventoryItem& item, hv::Vector2 const& p) override
    {
        Note("floor");
        game::AdventureQuest::DroppedItemOnFloor(item, p);
    }
    void OnPressedHintButton() override { Note("hint"); }
    void OnTransitionToArena(int arena) override { Note("area" + std::to_string(arena)); }
    void OnJournalClicked() override { Note("journal"); }

private:
    // The quest id goes first, e.g. quest 5 on a press logs "5:touch".
    void Note(std::string const& what) { Log().push_back(std::to_string(GetID()) + ":" + what); }
};

// A character that only reports what reaches it.
class LogCharacter : public game::AdventureCharacter {
public:
    // Only these four hooks are overridden, each logging a "char:" line, so character calls
    // interleave with the quest lines in call order.
    explicit LogCharacter(hv::ContextPool& pool) : game::AdventureCharacter(pool, nullptr) {}
    void OnTouch(hv::Vector2) override { Log().push_back("char:touch"); }
    void OnHeld(hv::Vector2) override { Log().push_back("char:held"); }
    void OnRelease(hv::Vector2) override { Log().push_back("char:release"); }
    void OnReached() override { Log().push_back("char:reached"); }
};

inline content::LevelEntry QSpawn(char const* name, int x, int y)
{
    content::LevelEntry e;
    e.elementType = content::LevelElements::kSpawnPointId;
    e.x = x;
    e.y = y;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))}};
    return e;
}

// Every scaler has x 10 and scale 100. QuestZoneLevel puts one at y 200 and one at y 500 in each
// area, so both ends carry the same scale.
inline content::LevelEntry QScaler(char const* name, int y)
{
    content::LevelEntry e;
    e.elementType = content::LevelHash("ArenaScaler");
    e.x = 10;
    e.y = y;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))},
                    {content::LevelHash("scale"), 100}};
    return e;
}

inline content::LevelEntry QCharacter(char const* name, int x, int y)
{
    content::LevelEntry e;
    e.elementType = content::LevelHash("AdventureCharacter");
    e.name = "Character";
    e.x = x;
    e.y = y;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))}};
    return e;
}

inline content::LevelArena QArea(int left, int right, std::vector<content::LevelEntry> entries)
{
    content::LevelArena a;
    a.left = left;
    a.right = right;
    a.top = 0;
    a.bottom = 600;
    a.entries = std::move(entries);
    return a;
}

// The same id sits in several places at different positions, e.g. "Twin" is a global character,
// area 1's spawn point and area 2's character.
inline std::string QuestZoneLevel()
{
    content::LevelArena global;
    global.name = "Global";
    global.right = 1000;
    global.bottom = 600;
    global.entries = {QCharacter("Twin", 300, 300), QCharacter("Solo", 400, 300)};
    content::LevelWriter w;
    w.AddArena(global, true);
    w.AddArena(QArea(0, 500, {QSpawn("Tamsra_0", 100, 400), QSpawn("Twin", 200, 400), QScaler("topscaler", 200),
                              QScaler("bottomscaler", 500)}));
    w.AddArena(QArea(500, 1000, {QSpawn("Tamsra_0", 600, 400), QScaler("topscaler", 200),
                                 QScaler("bottomscaler", 500), QCharacter("Twin", 700, 300)}));
    return w.Text();
}

class QuestTest : public SceneHarness {
protected:
    static const uint32_t kZone = 1;  // zone 2: quests 4 to 7

    // With an empty Title() nothing is written. Otherwise the fixture level replaces the zone-2
    // level file, and "QuestRigArt" is written for the drop tests.
    static void SetUpTestSuite()
    {
        SceneHarness::SetUpTestSuite();
        if (Title().empty())
            return;
        content::WriteText(Title() + "/Levels/Adv_Zone_2.fun", QuestZoneLevel());
        // Art with one 20 x 20 hotspot at (10, 10) of its 40 x 40 frame.
        content::PlaceholderAnimDesc rig{"QuestRigArt", {{"Idle", 1}}, 40, 40, {"Origin"}, {}, {}, {}};
        rig.placedRects.push_back({"Hotspot0", {{10, 10, 30, 30}}});
        rig.placedRects.push_back({"Collision0", {{0, 0, 40, 40}}});
        content::PlaceholderAnim::Write(Title() + "/AnimData", rig);
    }

    // The harness goes first. The whole table is then saved before any entry changes, so TearDown
    // can restore exactly what was there.
    void SetUp() override
    {
        SceneHarness::SetUp();
        for (uint32_t id = 0; id < 20; ++id)
            m_saved[id] = game::AdventureQuestManager::GetConstructor(id);
        // The fixture's zone plays no zone-2 quest of the title: a plain base quest only.
        UsePlainQuest(4);
        // With no constructor, ids 5 to 7 are not built, so zone 2 runs only quest 4 unless a test
        // registers a class.
        for (uint32_t id = 5; id < 8; ++id)
            game::AdventureQuestManager::SetConstructor(id, nullptr);
        for (QuestPlan& plan : Plans())
            plan = QuestPlan();
        Log().clear();
        game::AdventureQuest::ResetOncePerRunLines();
    }
    // The harness is torn down first. Every saved constructor is then written back, undoing both
    // UseLogQuest and nullptr entries.
    void TearDown() override
    {
        SceneHarness::TearDown();
        for (uint32_t id = 0; id < 20; ++id)
            game::AdventureQuestManager::SetConstructor(id, m_saved[id]);
    }

    // This only affects quests built afterwards, so call it before EnterQuestZone or before
    // starting the quest.
    static void UseLogQuest(uint32_t id)
    {
        game::AdventureQuestManager::SetConstructor(id, &game::AdventureQuestManager::Construct<LogQuest>);
    }
    static void UsePlainQuest(uint32_t id)
    {
        game::AdventureQuestManager::SetConstructor(id, &game::AdventureQuestManager::ConstructPlainQuest);
    }

    // The services, the save prepared, then the adventure in zone 2.
    template <class Fn>
    void EnterQuestZone(Fn&& prepare, device::Model model = device::Model::Tablet)
    {
        // The services start, the zone index is written, and then prepare may change any save
        // value before the scene is built from the save, e.g. kHintPresses in the hint tests.
        Enter(model);
        Save().Set(game::GameSaveData::kCurrentZone, kZone);
        prepare(Save());
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
    }
    void EnterQuestZone()
    {
        EnterQuestZone([](game::GameSaveData&) {});
    }

    static game::AdventureScene* Scene()
    {
        // Returns null when the harness has no scene manager. Walker, Manager and Quest
        // dereference it without a check, so they need a live adventure scene.
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    static game::AdventureWalker& Walker() { return Scene()->GetWalker(); }
    static game::AdventureQuestManager& Manager() { return Scene()->GetQuestManager(); }
    static game::AdventureQuest* Quest(uint32_t id) { return Manager().GetAdventureQuest(id); }
    // Ids come in the manager's active-list order, so tests check both membership and start order,
    // e.g. {4, 5, 6}.
    static std::vector<uint32_t> ActiveIds()
    {
        std::vector<uint32_t> ids;
        for (auto const& q : Manager().GetActiveQuests())
            ids.push_back(q->GetId());
        return ids;
    }

private:
    game::AdventureQuestManager::Constructor m_saved[20];
};

} // namespace questtest

#endif
