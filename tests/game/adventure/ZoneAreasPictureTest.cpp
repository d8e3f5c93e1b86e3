// Every area of every zone of the placeholder title, drawn on both models: the heroine is
// moved from area to area as a door moves her, and the view is taken to each corner the
// area's camera bounds allow. No view may be one flat colour, nor show the blank red that
// stands where the background has no picture. And the way on from the first story's end:
// the bedroom's door to the hall, in view where she stands and leading there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/HashString.h"
#include "engine/display/Camera.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/game/adventure/PlainQuestsHarness.h"
#include "tests/support/DoorOnScreen.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/ScreenLook.h"

namespace {

class ZoneAreasPictureTest : public PlainQuestsHarness {
protected:
    static game::AdventureScene* Adventure()
    {
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }

    // Frames until the area change has run and the fade is over.
    void SettleArea(game::AdventureScene& scene)
    {
        for (int i = 0; i < 200 && (scene.IsTransitionUnderway() || !scene.GetSceneSequencer().IsEmpty() ||
                                    scene.GetWalker().IsInputDisabled());
             ++i)
            Frame();
    }

    // The view at the top-left and at the bottom-right corner of the area's camera
    // bounds (the views that reach furthest each way), drawn; every failure names its view.
    void LookAtArea(game::AdventureScene& scene, uint32_t zone, uint32_t area, char const* model)
    {
        hvfw::Arena* arena = scene.GetArena(static_cast<int32_t>(area - 1));
        ASSERT_NE(arena, nullptr);
        scene.EnableCameraTracking(false);
        int32_t const corners[2][2] = {{arena->GetLeft(), arena->GetTop()}, {arena->GetRight(), arena->GetBottom()}};
        for (auto const& corner : corners) {
            scene.GetCamera().SnapToPosition(hv::Vector3(hv::Fixed(corner[0]), hv::Fixed(corner[1]), hv::Fixed()));
            Frame();
            Draw();
            testsupport::ScreenLook const look = testsupport::LookAtScreen();
            std::string const where = std::string(model) + " zone " + std::to_string(zone + 1) + " area " +
                                      std::to_string(area) + " corner (" + std::to_string(corner[0]) + ", " +
                                      std::to_string(corner[1]) + ")";
            EXPECT_LT(look.flat, 0.5) << where << ": mostly one flat colour";
            EXPECT_EQ(look.blank, 0.0) << where << ": the background has no picture there";
        }
        scene.EnableCameraTracking(true);
    }
};

TEST_F(ZoneAreasPictureTest, EveryAreaOfEveryZoneShowsItsBackgroundOnBothModels)
{
    struct Model {
        device::Model model;
        char const* name;
    } const models[] = {{device::Model::Tablet, "tablet"}, {device::Model::Handheld, "handheld"}};
    for (Model const& m : models) {
        Enter(m.model);
        for (uint32_t zone = 0; zone < 5; ++zone) {
            // The zone's scene is built on the save's zone; a small scene between two
            // zones lets the one before go first, as a change of scene does.
            if (zone > 0)
                JumpTo(hvfw::FrameworkSceneData::kSettings);
            Save().Set(game::GameSaveData::kCurrentZone, zone);
            JumpTo(game::SceneIds::eAdventure);
            game::AdventureScene* scene = Adventure();
            ASSERT_NE(scene, nullptr) << m.name << " zone " << zone + 1;
            ASSERT_EQ(scene->GetCurrentZone(), zone);
            uint32_t const areas = scene->GetNumArenas();
            EXPECT_GE(areas, 2u) << m.name << " zone " << zone + 1;
            for (uint32_t area = 1; area <= areas; ++area) {
                if (area != scene->GetCurrentArea()) {
                    scene->TransitionToArena(area, hv::HashString("Tamsra_0"), hv::Vector2(), 1);
                    SettleArea(*scene);
                }
                ASSERT_EQ(scene->GetCurrentArea(), area) << m.name << " zone " << zone + 1;
                LookAtArea(*scene, zone, area, m.name);
            }
        }
        Leave();
    }
}

// Zone 1 as the bedroom's story leaves it (the zone's bit for it set, the story complete),
// the heroine where she stands when its pop-up goes, by the mouse under the bed's foot.
class BedroomDoorTest : public SceneHarness {};

TEST_F(BedroomDoorTest, WhenTheFirstStoryEndsTheDoorToTheHallIsInViewAndLeadsThere)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        Enter(model);
        Save().Set(game::GameSaveData::kCurrentZone, 0);
        Save().Set(game::GameSaveData::kQuestConditions, 0,
                   static_cast<int64_t>(game::Level1Quest::eMumsPrideFinished.Mask()));
        Save().SetQuest(1, game::QuestData(false, true));
        Save().Set(game::GameSaveData::kHeroineX, 0, hv::Fixed(140).GetRaw());
        Save().Set(game::GameSaveData::kHeroineY, 0, hv::Fixed(376).GetRaw());
        JumpTo(game::SceneIds::eAdventure);
        auto* scene = hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->GetCurrentArea(), 1u);
        Frames(30);
        hvfw::Arena* bedroom = scene->GetArena(0);
        ASSERT_NE(bedroom, nullptr);
        auto* door = bedroom->GetAgentByName<game::Transition>(hv::HashString("FirstDoor"));
        ASSERT_NE(door, nullptr);
        ASSERT_EQ(door->GetArena(), 2u);

        // Its whole rectangle on the screen.
        testsupport::DoorOnScreen const shown = testsupport::DoorOnLayout(*scene, *door);
        EXPECT_TRUE(shown.InView()) << "door at (" << shown.left << ", " << shown.top << ")-(" << shown.right << ", "
                                    << shown.bottom << ")";

        // A tap on it: she walks there and goes through to the hall.
        Tap(shown.Centre());
        for (int i = 0; i < 600 && scene->GetCurrentArea() != 2u; ++i)
            Frame();
        EXPECT_EQ(scene->GetCurrentArea(), 2u);
        Leave();
    }
}

} // namespace
