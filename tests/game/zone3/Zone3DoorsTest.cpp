// The placeholder title's zone 3 crossed as a child crosses it, by its doors alone: its
// areas are narrower than either model's view, and nothing else leads out of one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HashString.h"
#include "framework/world/Arena.h"
#include "framework/world/SpawnPoint.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/quests/FeedMumQuest.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/DoorOnScreen.h"
#include "tests/support/SceneHarness.h"

namespace {

// Where she stands in an area: the area (from 1) and the spawn point a door set her down at.
using Arrival = std::pair<uint32_t, uint32_t>;

// A point of the zone's story: each of its quests (9, 10, 11) under way, done or not yet.
struct Stage {
    char const* name;
    game::QuestData quests[3];
    uint64_t bits[3];
};

using game::FeedMumQuest;
using game::GetThatKitBackQuest;
using game::TheWitchesWishesQuest;
game::QuestData const kUnderWay(true, false), kDone(false, true), kAhead(false, false);

// The fill of a door's box on the placeholder title's backgrounds.
uint8_t const kDoorBrown[3] = {88, 48, 16};

// Past each quest's opening; the first quest past the salmon's diagram too, where it sends
// the child across the zone.
Stage const kFeeding{
    "feeding", {kUnderWay, kAhead, kAhead}, {(FeedMumQuest::kIntroDone | FeedMumQuest::kSalmonDone).Mask(), 0, 0}};
Stage const kStages[] = {
    kFeeding,
    {"the kit",
     {kDone, kUnderWay, kAhead},
     {0, (GetThatKitBackQuest::kAreaReached | GetThatKitBackQuest::kTrailOver | GetThatKitBackQuest::kTaskSet).Mask(), 0}},
    {"the wishes",
     {kDone, kDone, kUnderWay},
     {0, 0, (TheWitchesWishesQuest::kKitGiven | TheWitchesWishesQuest::kIntroDone).Mask()}},
};

class Zone3DoorsTest : public SceneHarness {
protected:
    // Zone 3 at that point of its story, at the start of its first area.
    game::AdventureScene* EnterZone(device::Model model, Stage const& stage)
    {
        Enter(model);
        Save().Set(game::GameSaveData::kCurrentZone, 2);
        Save().Set(game::GameSaveData::kZoneAreaIndex, 2, 0);
        Save().Set(game::GameSaveData::kPlaceAtSpawn, 2, 1);
        for (int q = 0; q < 3; ++q) {
            Save().SetQuest(9 + q, stage.quests[q]);
            Save().Set(game::GameSaveData::kQuestConditions, 9 + q, static_cast<int64_t>(stage.bits[q]));
        }
        JumpTo(game::SceneIds::eAdventure);
        return hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
    }

    // Frames until an area change is over, she takes input again and the camera is on her.
    void SettleArea(game::AdventureScene& scene)
    {
        for (int i = 0; i < 300 && (scene.IsTransitionUnderway() || !scene.GetSceneSequencer().IsEmpty() ||
                                    scene.GetWalker().IsInputDisabled());
             ++i)
            Frame();
        Frames(10);
    }

    void Arrive(game::AdventureScene& scene, Arrival const& at)
    {
        scene.TransitionToArena(at.first, at.second, hv::Vector2(), 1);
        SettleArea(scene);
    }

    // The share of the rectangle (layout pixels) the backgrounds' door brown fills, drawn:
    // over half for a whole box, its label and edge taking the rest.
    double DoorBrownShare(testsupport::DoorOnScreen const& r)
    {
        Draw();
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        if (!device::ReadPixels(rgba, width, height))
            return 0.0;
        int const mx = (480 - width) / 2, my = (272 - height) / 2;
        long brown = 0, all = 0;
        for (int y = r.top - my; y < r.bottom - my; ++y) {
            for (int x = r.left - mx; x < r.right - mx; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                uint8_t const* p = rgba.data() + 4 * (static_cast<size_t>(y) * width + x);
                ++all;
                bool near = true;
                for (int c = 0; c < 3; ++c)
                    near = near && std::abs(p[c] - kDoorBrown[c]) <= 12;
                brown += near ? 1 : 0;
            }
        }
        return all > 0 ? static_cast<double>(brown) / all : 0.0;
    }
};

TEST_F(Zone3DoorsTest, FromWhereverADoorSetsHerDownEveryDoorIsInViewAndLeadsWhereItSays)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        char const* const modelName = model == device::Model::Tablet ? "tablet" : "handheld";
        game::AdventureScene* scene = EnterZone(model, kFeeding);
        ASSERT_NE(scene, nullptr) << modelName;
        uint32_t const areas = scene->GetNumArenas();
        ASSERT_EQ(areas, 8u);
        // From where the zone starts, then from every place a door sets her down.
        std::vector<Arrival> todo = {{1, hv::HashString("Tamsra_0")}}, seen;
        std::vector<std::vector<bool>> leads(areas + 1, std::vector<bool>(areas + 1, false));
        while (!todo.empty()) {
            Arrival const from = todo.back();
            todo.pop_back();
            if (std::find(seen.begin(), seen.end(), from) != seen.end())
                continue;
            seen.push_back(from);
            Arrive(*scene, from);
            ASSERT_EQ(scene->GetCurrentArea(), from.first);
            // The area's agents go with it: its doors are taken by name at each return.
            std::vector<uint32_t> names;
            for (hv::Agent* agent : scene->GetArena(static_cast<int32_t>(from.first - 1))->GetAgents())
                if (hv::dynamic_downcast<game::Transition>(static_cast<hv::RTTIBase*>(agent)) != nullptr)
                    names.push_back(agent->GetName());
            EXPECT_FALSE(names.empty()) << modelName << " area " << from.first << " has no door";
            for (size_t i = 0; i < names.size(); ++i) {
                if (i > 0)
                    Arrive(*scene, from);
                hvfw::Arena* arena = scene->GetArena(static_cast<int32_t>(from.first - 1));
                auto* door = arena->GetAgentByName<game::Transition>(names[i]);
                ASSERT_NE(door, nullptr);
                uint32_t const to = door->GetArena(), entry = door->GetEntry();
                std::string const where = std::string(modelName) + " area " + std::to_string(from.first) +
                                          ", the door to area " + std::to_string(to);
                ASSERT_TRUE(to >= 1 && to <= areas && to != from.first) << where;

                testsupport::DoorOnScreen const shown = testsupport::DoorOnLayout(*scene, *door);
                EXPECT_TRUE(shown.InView()) << where << " at (" << shown.left << ", " << shown.top << ")-("
                                            << shown.right << ", " << shown.bottom << ")";
                // A quarter at least: she may stand in front of it.
                EXPECT_GT(DoorBrownShare(shown), 0.25) << where << ": its box is not what shows there";
                Tap(shown.Centre());
                for (int f = 0; f < 600 && (scene->GetCurrentArea() == from.first || scene->IsTransitionUnderway());
                     ++f)
                    Frame();
                ASSERT_EQ(scene->GetCurrentArea(), to) << where;
                // Set down where the door says; what stands there may push her a step aside.
                hvfw::Arena* next = scene->GetArena(static_cast<int32_t>(to - 1));
                hvfw::SpawnPoint* spawn = game::AdventureScene::FindSpawnPoint(*next, entry);
                ASSERT_NE(spawn, nullptr) << where << ": it names no place there";
                hv::Vector3 const at = scene->GetWalker().GetPosition(), expected = spawn->GetPosition();
                EXPECT_LE(std::abs(at.x.ToInt() - expected.x.ToInt()), 32) << where;
                EXPECT_LE(std::abs(at.y.ToInt() - expected.y.ToInt()), 32) << where;
                EXPECT_TRUE(at.x.ToInt() > next->GetLeft() && at.x.ToInt() < next->GetRight()) << where;
                leads[from.first][to] = true;
                todo.push_back({to, entry});
            }
        }
        // Every area reaches every other through the doors alone.
        for (uint32_t a = 1; a <= areas; ++a) {
            std::vector<bool> reached(areas + 1, false);
            std::vector<uint32_t> open = {a};
            reached[a] = true;
            while (!open.empty()) {
                uint32_t const b = open.back();
                open.pop_back();
                for (uint32_t c = 1; c <= areas; ++c)
                    if (leads[b][c] && !reached[c]) {
                        reached[c] = true;
                        open.push_back(c);
                    }
            }
            for (uint32_t c = 1; c <= areas; ++c)
                EXPECT_TRUE(reached[c]) << modelName << ": no way from area " << a << " to area " << c;
        }
        Leave();
    }
}

// The zone's quests pass on a touch they have no use for only while one of them is under
// way: a door answers at every point of the story where one is.
TEST_F(Zone3DoorsTest, AtEveryPointOfTheStoryADoorAnswersATap)
{
    for (Stage const& stage : kStages) {
        game::AdventureScene* scene = EnterZone(device::Model::Tablet, stage);
        ASSERT_NE(scene, nullptr) << stage.name;
        SettleArea(*scene);
        ASSERT_EQ(scene->GetCurrentArea(), 1u) << stage.name;
        auto* door = scene->GetArena(0)->GetAgentByName<game::Transition>(hv::HashString("DoorEast"));
        ASSERT_NE(door, nullptr) << stage.name;
        Tap(testsupport::DoorOnLayout(*scene, *door).Centre());
        for (int f = 0; f < 600 && (scene->GetCurrentArea() == 1u || scene->IsTransitionUnderway()); ++f)
            Frame();
        EXPECT_EQ(scene->GetCurrentArea(), 2u) << stage.name;
        Leave();
    }
}

} // namespace
