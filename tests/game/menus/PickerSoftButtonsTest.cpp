// The activity picker and the zone picker lock the on-screen Home and Hint while a
// choice plays out: a soft Home in that window neither ends the scene nor loses the
// choice, and the buttons are free again in the scene the choice leads to.
#include <gtest/gtest.h>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/game/menus/PickerFixture.h"

namespace {

using game::GameSaveData;
using game::GameSceneManager;

hv::Vector3 At(int x, int y)
{
    return hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed());
}

class PickerSoftButtonsTest : public PickerTest {};

TEST_F(PickerSoftButtonsTest, AChoiceLocksTheSoftButtonsUntilTheSceneChanges)
{
    struct Case {
        uint32_t picker;
        hv::Vector3 choice; // inside the archery button, inside the first zone
        uint32_t next;
    } const cases[] = {
        {GameSceneManager::eActivityPicker, At(200, 180), GameSceneManager::eIntroA2},
        {GameSceneManager::eZonePicker, At(112, 130), GameSceneManager::eZone1Intro},
    };
    hv::Vector3 const softHome = At(5, 0);
    Enter(device::Model::Tablet);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.picker);
        JumpTo(c.picker);
        Frames(5);
        ASSERT_NE(Scenes()->GetSoftButtons(), nullptr);
        EXPECT_FALSE(Scenes()->IsSoftUILocked());

        Tap(c.choice);
        ASSERT_TRUE(Scenes()->GetCurrentMenu()->IsInputLocked());
        EXPECT_TRUE(Scenes()->IsSoftUILocked());
        // Home on the screen while the choice's lines play: not taken.
        Tap(softHome);
        EXPECT_FALSE(Scenes()->GetHomeButtonTouched());
        EXPECT_EQ(RunUntilLeft(c.picker, c.next), c.next) << "the choice was lost";
        EXPECT_FALSE(Scenes()->IsSoftUILocked()) << "the picker left the buttons locked";
    }
}

// Pausing a picker (the exit prompt, a device suspend) locks the buttons with its input,
// and resuming frees both.
TEST_F(PickerSoftButtonsTest, PauseAndResumeLockAndFreeTheSoftButtons)
{
    Enter(device::Model::Tablet);
    for (uint32_t picker : {GameSceneManager::eActivityPicker, GameSceneManager::eZonePicker}) {
        SCOPED_TRACE(picker);
        JumpTo(picker);
        Frames(2);
        Scenes()->PauseScene();
        EXPECT_TRUE(Scenes()->IsSoftUILocked());
        Scenes()->ResumeScene();
        EXPECT_FALSE(Scenes()->IsSoftUILocked());
    }
}

} // namespace
