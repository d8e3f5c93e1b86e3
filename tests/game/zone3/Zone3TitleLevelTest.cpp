// The placeholder title's zone 3: eight areas holding what its quests look up.
#include <gtest/gtest.h>

#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"

namespace {

class Zone3TitleLevelTest : public SceneHarness {};

TEST_F(Zone3TitleLevelTest, EveryAreaHoldsItsQuestObjects)
{
    std::vector<std::vector<char const*>> const names = {
        {"MumBear", "BushInter", "TreeInter", "WitchesHut", "TreePTT", "Shootable", "noSpark0"},
        {"Tadpoles", "Witch", "Stick", "LilyPadFact"},
        {"Creek", "Vines", "NestOnGround", "NestTree"},
        {"CursedCharms", "Ge0", "Ge2", "Ro1"},
        {"Hole", "RedBerries0", "BlueBerries2"},
        {"Salmon", "Stream", "NestInGrass"},
        {"Frog"},
        {"LeaveBush", "LeaveZone", "MumBear"},
    };
    // An area's agents are made when it is entered.
    for (size_t a = 0; a < names.size(); ++a) {
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, 2);
        Save().Set(game::GameSaveData::kZoneAreaIndex, 2, static_cast<int64_t>(a));
        Save().SetQuest(9, game::QuestData(false, true));
        JumpTo(game::SceneIds::eAdventure);
        auto* scene = hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetArena(8), nullptr);
        hvfw::Arena* arena = scene->GetArena(static_cast<int32_t>(a));
        ASSERT_NE(arena, nullptr) << a;
        for (char const* name : names[a])
            EXPECT_NE(arena->GetAgentByName<game::AdventureInteractable>(hv::HashString(name)), nullptr)
                << "area " << a << " " << name;
        Leave();
    }
}

} // namespace
