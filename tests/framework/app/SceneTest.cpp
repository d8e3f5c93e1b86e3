// The scene base and the one-window scene.
#include "framework/app/SimpleScene.h"

#include <gtest/gtest.h>

#include "engine/agents/ContextPoolOwner.h"
#include "engine/core/HashString.h"
#include "tests/framework/app/SceneFixture.h"

namespace {

TEST(SceneTest, BaseSceneDefaults)
{
    hvfw::SimpleScene scene;
    EXPECT_STREQ(scene.GetTypeInfo()->m_pName, "Scene");
    EXPECT_EQ(scene.GetTypeInfo()->m_uId, 0xE14F7B3u);
    EXPECT_TRUE(scene.IsA<hv::RTTIBase>());
    EXPECT_FALSE(scene.IsPaused());
    EXPECT_FALSE(scene.IsInputLocked());
    scene.Pause();
    scene.LockInput();
    EXPECT_TRUE(scene.IsPaused());
    EXPECT_TRUE(scene.IsInputLocked());
    scene.Resume();
    scene.UnlockInput();
    EXPECT_FALSE(scene.IsPaused());
    EXPECT_FALSE(scene.IsInputLocked());
    // A bare scene has no agent, animation or physics context until something gives it one, so
    // each getter returns null.
    EXPECT_EQ(scene.GetAgentContext(), nullptr);
    EXPECT_EQ(scene.GetAnimationContext(), nullptr);
    EXPECT_EQ(scene.GetPhysicsContext(), nullptr);
    // Agents reach it through the interface their layer declares.
    hv::ContextPoolOwner& owner = scene;
    // Seen through the ContextPoolOwner interface, the same scene also reports no pool.
    EXPECT_EQ(owner.GetContextPool(), nullptr);
}

TEST(SceneTest, SimpleSceneIsItsOneWindowWhateverTheIndex)
{
    // The view is declared outside the inner block so it still exists after the scene is
    // destroyed, and its state can be read then.
    TestView view;
    {
        hvfw::SimpleScene scene;
        // The view count is one even before any view is set.
        EXPECT_EQ(scene.GetNumViews(), 1u);
        EXPECT_EQ(scene.GetView(0), nullptr);
        scene.SetView(&view);
        EXPECT_EQ(scene.GetView(0), &view);
        // Index 5 lies past the one view the scene reports, yet the same window comes back.
        EXPECT_EQ(scene.GetView(5), &view);
    }
    // The window outlives the scene: its creator deletes it.
    EXPECT_EQ(view.GetWindowState(), static_cast<uint32_t>(hv::Window::eClosed));
}

} // namespace
