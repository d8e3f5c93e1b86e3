// The placeholder title's zone 3: eight areas holding what its quests look up.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"

namespace {

class Zone3TitleLevelTest : public SceneHarness {
protected:
    // Enters zone 3's adventure at the given area, with the feeding quest under way (so no
    // opening holds it), and answers the scene; an area's agents are made when it is entered.
    game::AdventureScene* EnterArea(int area)
    {
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, 2);
        Save().Set(game::GameSaveData::kZoneAreaIndex, 2, static_cast<int64_t>(area));
        Save().SetQuest(9, game::QuestData(false, true));
        JumpTo(game::SceneIds::eAdventure);
        return hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
    }
};

TEST_F(Zone3TitleLevelTest, EveryAreaHoldsItsQuestObjects)
{
    std::vector<std::vector<char const*>> const names = {
        {"MumBear", "BushInter", "TreeInter", "WitchesHut", "TreePTT", "noSpark0"},
        {"Tadpoles", "Witch", "Stick", "LilyPadFact"},
        {"Creek", "Vines", "NestOnGround", "NestTree"},
        {"CursedCharms", "Ge0", "Ge2", "Ro1"},
        {"Hole", "RedBerries0", "BlueBerries2"},
        {"Salmon", "Stream", "NestInGrass", "Shootable"},
        {"Frog"},
        {"LeaveBush", "LeaveZone", "MumBear"},
    };
    for (size_t a = 0; a < names.size(); ++a) {
        auto* scene = EnterArea(static_cast<int>(a));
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
        auto* scene = EnterArea(r.area);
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

// Every area's target, as the heroine sees it from where she enters: only the salmon's
// area's (bit 0, high at the right edge) has a free stand point, 160 pixels left of its aim
// point; the others stand so far left that their stand points lie past the area's wall.
TEST_F(Zone3TitleLevelTest, OnlyTheSalmonAreasTargetCanBeShot)
{
    struct Row {
        int area;
        int bit;
        bool found;
    } const rows[] = {{1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 4, false}, {5, 0, true}};
    for (Row const& r : rows) {
        SCOPED_TRACE(r.area);
        auto* scene = EnterArea(r.area);
        ASSERT_NE(scene, nullptr);
        hvfw::Arena* arena = scene->GetArena(r.area);
        ASSERT_NE(arena, nullptr);
        auto* target = arena->GetAgentByName<game::AdventureInteractable>(hv::HashString("Shootable"));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GetBitIdx(), static_cast<uint32_t>(r.bit));
        hv::Vector2 stand;
        std::string sequence;
        EXPECT_EQ(scene->GetWalker().CheckSelectShootingAnim(*target, "TamsraShoot", stand, sequence), r.found);
        if (r.found) {
            // The aim point 40 pixels up picks the pose that aims 40 up; she stands inside
            // the area (192 pixels wide), 28 from its left edge, left of the target.
            EXPECT_EQ(sequence, "Shoot4");
            EXPECT_EQ(stand.x.ToInt(), arena->GetLeft() + 28);
            EXPECT_EQ(stand.y.ToInt(), 230);
        }
        Leave();
    }
}

} // namespace
