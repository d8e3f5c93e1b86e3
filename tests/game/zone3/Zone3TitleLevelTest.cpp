// The placeholder title's zone 3: eight areas holding what its quests look up.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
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

// Two things the quests' runs need of the art: the "<question>_CA" answer each prediction
// plays, and the tadpoles (shown once the frog has leapt) off the stick's walk-to points,
// where they would stop her short of picking the stick up.
TEST_F(Zone3TitleLevelTest, TheAnswersPlayedAndTheTadpolesClearOfTheStick)
{
    struct Row {
        int area;
        char const* agent;
        char const* sequence;
    } const rows[] = {{1, "Tadpoles", "Frog_CA"}, {5, "Stream", "Stream_CA"}, {5, "NestInGrass", "NestInTallGrass_CA"}};
    for (Row const& r : rows) {
        SCOPED_TRACE(r.agent);
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, 2);
        Save().Set(game::GameSaveData::kZoneAreaIndex, 2, static_cast<int64_t>(r.area));
        Save().SetQuest(9, game::QuestData(false, true));
        JumpTo(game::SceneIds::eAdventure);
        auto* scene = hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
        ASSERT_NE(scene, nullptr);
        hvfw::Arena* arena = scene->GetArena(r.area);
        ASSERT_NE(arena, nullptr);
        auto* agent = arena->GetAgentByName<game::AdventureInteractable>(hv::HashString(r.agent));
        ASSERT_NE(agent, nullptr);
        ASSERT_NE(agent->GetTileAnimation(), nullptr);
        EXPECT_TRUE(agent->GetTileAnimation()->HasSequence(hv::HashString(r.sequence))) << r.sequence;
        if (r.area == 1) {
            auto* stick = arena->GetAgentByName<game::AdventureInteractable>(hv::HashString("Stick"));
            ASSERT_NE(stick, nullptr);
            hv::Rectangle const box = agent->GetTileAnimation()->GetRect(hv::HashString("Collision0"), -1,
                                                                         hv::TileAnimation::CurrentSequence);
            for (int i = 0; i < 2; ++i) {
                hv::Vector2 const p = stick->GetWalkToPoint(i);
                EXPECT_FALSE(box.left <= p.x && p.x <= box.right && box.top <= p.y && p.y <= box.bottom)
                    << "walk-to point " << i << " at (" << p.x.ToInt() << ", " << p.y.ToInt() << ")";
            }
        }
        Leave();
    }
}

} // namespace
