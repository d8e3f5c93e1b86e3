#ifndef TESTS_GAME_ADVENTURESCENE_ADVENTURESCENEFIXTURE_H
#define TESTS_GAME_ADVENTURESCENE_ADVENTURESCENEFIXTURE_H

// The adventure scene on the light harness. Zone 1 is the placeholder title's; the suite
// replaces the other zones' levels with small fixtures:
//   zone 5: two areas. Area 1 (0..500) has flat scale lines (both 100 %), spawn points
//           "Tamsra_0" (100, 400) and "Tamsra_1" (200, 300), and a wall block at
//           x 420..440, y 300..500; area 2 (500..1000) scales from 50 % at y 200 to 150 %
//           at y 500, with "Tamsra_0" (600, 400), "Tamsra_2" (700, 300), and a sensor box.
//   zone 4: area 1 lacks "Tamsra_0" (its first spawn point is "Tamsra_2" at (250, 350));
//           area 2 has no spawn point and no scale lines.
//   zone 3: a level without an area.
//   zone 2: no level file.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace advtest {

inline content::LevelEntry Spawn(char const* name, int x, int y)
{
    content::LevelEntry e;
    e.elementType = content::LevelElements::kSpawnPointId;
    e.x = x;
    e.y = y;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))}};
    return e;
}

inline content::LevelEntry Scaler(char const* name, int y, int percent)
{
    content::LevelEntry e;
    e.elementType = content::LevelHash("ArenaScaler");
    e.x = 10;
    e.y = y;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))},
                    {content::LevelHash("scale"), percent}};
    return e;
}

inline content::LevelEntry Box(int x, int y, int w, int h, int id, char const* name = "box")
{
    content::LevelEntry e;
    e.elementType = content::LevelHash("SensorBox");
    e.x = x;
    e.y = y;
    e.attributes = {{content::LevelHash("width"), w},
                    {content::LevelHash("height"), h},
                    {content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))},
                    {content::LevelHash("index"), id}};
    return e;
}

inline std::vector<content::LevelPoint> Rect(int l, int t, int r, int b)
{
    return {{l, t}, {r, t}, {r, b}, {l, b}};
}

inline content::LevelArena Area(int left, int right, std::vector<content::LevelEntry> entries)
{
    content::LevelArena a;
    a.left = left;
    a.right = right;
    a.top = 0;
    a.bottom = 600;
    a.entries = std::move(entries);
    return a;
}

inline std::string Zone5Level()
{
    content::LevelArena global;
    global.name = "Global";
    global.right = 1000;
    global.bottom = 600;
    content::LevelWall walls;
    walls.shapes = {Rect(420, 300, 440, 500)};
    content::LevelWriter w;
    w.AddElement(content::LevelElements::kWallId, content::LevelElements::WallText(walls));
    w.AddArena(global, true);
    w.AddArena(Area(0, 500, {Spawn("Tamsra_0", 100, 400), Spawn("Tamsra_1", 200, 300), Scaler("topscaler", 200, 100),
                             Scaler("bottomscaler", 500, 100)}));
    w.AddArena(Area(500, 1000, {Spawn("Tamsra_0", 600, 400), Spawn("Tamsra_2", 700, 300),
                                Scaler("topscaler", 200, 50), Scaler("bottomscaler", 500, 150),
                                Box(800, 400, 40, 40, 3, "boxA"), Box(900, 400, 40, 40, 4, "boxB")}));
    return w.Text();
}

inline std::string Zone4Level()
{
    content::LevelArena global;
    global.name = "Global";
    global.right = 1000;
    global.bottom = 600;
    content::LevelWriter w;
    w.AddArena(global, true);
    w.AddArena(Area(0, 500, {Spawn("Tamsra_2", 250, 350), Spawn("Tamsra_3", 300, 350), Scaler("topscaler", 200, 100),
                             Scaler("bottomscaler", 500, 100)}));
    w.AddArena(Area(500, 1000, {}));
    return w.Text();
}

inline std::string Zone3Level()
{
    content::LevelArena global;
    global.name = "Global";
    global.right = 1000;
    global.bottom = 600;
    content::LevelWriter w;
    w.AddArena(global, true);
    return w.Text();
}

class AdventureSceneTest : public SceneHarness {
protected:
    static void SetUpTestSuite()
    {
        SceneHarness::SetUpTestSuite();
        if (Title().empty())
            return;
        std::string const levels = Title() + "/Levels/";
        content::WriteText(levels + "Adv_Zone_5.fun", Zone5Level());
        content::WriteText(levels + "Adv_Zone_4.fun", Zone4Level());
        content::WriteText(levels + "Adv_Zone_3.fun", Zone3Level());
        std::remove((levels + "Adv_Zone_2.fun").c_str());
        // A character's art with the sparkle's point, and one without.
        content::PlaceholderAnimDesc marked{"IndicatorMarked", {{"Idle", 2}}, 40, 40, {"Origin"}, {}, {}, {{"ItemIndicatorPt", 30, 6}}};
        content::PlaceholderAnim::Write(Title() + "/AnimData", marked);
    }

    void SetUp() override
    {
        SceneHarness::SetUp();
        // The scene's own behaviour, without the zones' quest classes: each zone's base
        // id a plain quest, no story quest.
        for (uint32_t id = 0; id < game::AdventureQuestManager::kQuestCount; ++id)
            m_quests[id] = game::AdventureQuestManager::SetConstructor(
                id, id % 4 == 0 ? &game::AdventureQuestManager::ConstructPlainQuest : nullptr);
        game::AdventureWalker::diffPos = hv::Vector2();
        game::AdventureWalker::idleElapsed = 0;
        game::AdventureWalker::idleCounts = 0;
    }

    void TearDown() override
    {
        SceneHarness::TearDown();
        for (uint32_t id = 0; id < game::AdventureQuestManager::kQuestCount; ++id)
            game::AdventureQuestManager::SetConstructor(id, m_quests[id]);
    }

    // A test of some quests gives those ids back their own classes.
    void UseOwnQuests(std::initializer_list<uint32_t> ids)
    {
        for (uint32_t id : ids)
            if (id < game::AdventureQuestManager::kQuestCount)
                game::AdventureQuestManager::SetConstructor(id, m_quests[id]);
    }

    // The services, the save's zone (and whatever else the test sets), then scene 13.
    template <class Fn>
    void EnterZone(uint32_t zone, Fn&& prepare, device::Model model = device::Model::Tablet)
    {
        Enter(model);
        Save().Set(game::GameSaveData::kCurrentZone, zone);
        prepare(Save());
        JumpTo(game::SceneIds::eAdventure);
    }
    // Zone 1's first story quest counts as done, so its opening does not run here.
    void EnterZone(uint32_t zone, device::Model model = device::Model::Tablet)
    {
        EnterZone(zone, [](game::GameSaveData& s) { s.Set(game::GameSaveData::kQuestComplete, 1, 1); }, model);
    }

    static game::AdventureScene* Scene()
    {
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    static game::AdventureWalker& Walker() { return Scene()->GetWalker(); }
    static hv::Vector2 At()
    {
        hv::Vector3 const p = Walker().GetPosition();
        return hv::Vector2(p.x, p.y);
    }
    static uint32_t Shown()
    {
        hv::TileAnimation* body = Walker().GetTileAnimation();
        return body != nullptr ? body->GetCurrentSequenceHash() : 0;
    }
    // Frames until the heroine's script is empty (at most n).
    void RunScript(int n = 600)
    {
        for (int i = 0; i < n && !Walker().GetSequencer().IsEmpty(); ++i)
            Frame();
    }
    // Puts her at p at once, standing.
    static void PlaceAt(int x, int y)
    {
        Walker().SetPosition(hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed()));
    }
    static hv::Vector2 P(int x, int y) { return hv::Vector2(hv::Fixed(x), hv::Fixed(y)); }

private:
    game::AdventureQuestManager::Constructor m_quests[game::AdventureQuestManager::kQuestCount] = {};
};

} // namespace advtest

#endif
