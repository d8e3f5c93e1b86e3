// The activity scene on the simulated device: buttons, the d-pad and the stylus reach
// a derived scene only through its hooks, the locks and the pause hold them back, the
// developer shortcuts end the scene only in developer mode and only in the corners of
// what the screen shows, and the world draws at the same place on both screens.
#include "framework/app/ActivityScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Input.h"
#include "framework/app/SceneManager.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/framework/app/DoneRecorder.h"
#include "tests/support/Keys.h"

namespace {

using hvfw::ExitReason;

using namespace testkeys;

// Writes every hook call into a log.
class LoggingActivity : public hvfw::ActivityScene {
public:
    explicit LoggingActivity(bool firstVisit = false) : hvfw::ActivityScene(firstVisit) {}

    void PressedA() override
    {
        Log("A");
        // A hook that takes the rest of the frame's buttons.
        if (consumeOnA)
            hv::Input::s_pInput->GetController(0)->m_uTriggered = 0;
    }
    void PressedB() override { Log("B"); }
    void PressedLeftShoulder() override { Log("LS"); }
    void PressedRightShoulder() override { Log("RS"); }
    void PressedDpad(bool l, bool r, bool u, bool d) override { Log("Dpad " + Dirs(l, r, u, d)); }
    void HeldDpad(bool l, bool r, bool u, bool d) override { Log("HeldDpad " + Dirs(l, r, u, d)); }
    void StylusDown(hv::Vector2 p) override { Log("Down " + Point(p)); }
    void StylusUp(hv::Vector2 p) override { Log("Up " + Point(p)); }
    void StylusHeld(hv::Vector2 p) override { Log("Held " + Point(p)); }
    void PressedHint() override { Log("Hint"); }
    void PressedPause() override { Log("Pause"); }
    void PressedMenu() override { Log("Menu"); }
    void PrePhysics() override { Log("Pre"); }
    void PostPhysics() override { Log("Post"); }

    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    bool consumeOnA = false;

private:
    void Log(std::string const& s) { log.push_back(s); }
    static std::string Dirs(bool l, bool r, bool u, bool d)
    {
        return std::string(l ? "L" : "") + (r ? "R" : "") + (u ? "U" : "") + (d ? "D" : "");
    }
    static std::string Point(hv::Vector2 p) { return std::to_string(p.x.ToInt()) + "," + std::to_string(p.y.ToInt()); }
};

typedef std::vector<std::string> Log;

class ActivitySceneTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Start(device::Model::Tablet);
    }
    void TearDown() override
    {
        Stop();
        DisplayTest::TearDown();
    }

    // Screen 0 of the model, the handheld showing the middle of the 480 x 272 canvas as
    // the title sets it; the host, the input service and a scene manager that records.
    void Start(device::Model model)
    {
        Stop();
        StartDisplay(model);
        if (model == device::Model::Handheld)
            hv::ScreenManager::Get()->m_rVirtualPixels = hv::Rectangle(80, 16, 400, 256);
        hv::GameHost::Create();
        hv::PathRegistry::Create();
        hv::Input::Create(1);
        m_pManager.reset(new DoneRecorder());
        hvfw::SceneManager::sm_pInstance = m_pManager.get();
    }
    void Stop()
    {
        hvfw::SceneManager::sm_pInstance = nullptr;
        m_pManager.reset();
        StopDisplay();
        hv::Input::Destroy();
        hv::PathRegistry::Destroy();
        hv::GameHost::Destroy();
    }

    // One frame of input as the title runs it: the device's buttons and touches are read
    // and the window manager hands them to the open windows.
    void Step(uint32_t buttons, uint32_t ms = 16)
    {
        device::PushButtons(buttons);
        device::AdvanceClock(ms);
        hv::GameHost::s_pGameHost->Update();
        hv::Input::s_pInput->Update(0);
        hv::WindowManager::sm_pInstance->HandleInput();
    }
    void Touch(int x, int y, bool down, uint32_t ms = 16)
    {
        device::PushTouch(x, y, down);
        Step(0, ms);
    }
    std::vector<int> const& Reasons() const { return m_pManager->reasons; }

    void WriteAnim(char const* name) const
    {
        content::PlaceholderAnimDesc desc;
        desc.name = name;
        desc.sequences = {{"Idle", 1}};
        ASSERT_TRUE(content::PlaceholderAnim::Write(TitleFolder() + "/AnimData", desc));
    }

private:
    std::unique_ptr<DoneRecorder> m_pManager;
};

// Every kind of input, through the device and the window manager, to the hooks: buttons
// in their fixed order, the d-pad pressed then held, the stylus down, held and up.
TEST_F(ActivitySceneTest, EveryInputReachesItsHook)
{
    struct Case {
        char const* what;
        uint32_t before; // held in the frame before
        uint32_t now;
        Log expected;
    } const cases[] = {
        {"A", 0, kA, {"A"}},
        {"every button at once, in the fixed order", 0, kA | kB | kHint | kHome | kPause | kLS | kRS,
         {"A", "B", "Hint", "Menu", "Pause", "LS", "RS"}},
        {"left and up together", 0, kLeft | kUp, {"Dpad LU"}},
        {"left and up held", kLeft | kUp, kLeft | kUp, {"HeldDpad LU"}},
        {"right held, down pressed", kRight, kRight | kDown, {"Dpad D", "HeldDpad R"}},
        {"B held does nothing more", kB, kB, {}},
        {"released", kA | kLeft, 0, {}},
    };
    for (Case const& c : cases) {
        LoggingActivity scene;
        hv::WindowManager::sm_pInstance->OpenWindow(scene.GetView(0), false);
        Step(c.before);
        scene.TakeLog();
        Step(c.now);
        EXPECT_EQ(scene.TakeLog(), c.expected) << c.what;
        Step(0);
        hv::WindowManager::sm_pInstance->CloseWindow(scene.GetView(0));
    }

    LoggingActivity scene;
    hv::WindowManager::sm_pInstance->OpenWindow(scene.GetView(0), false);
    Step(0);
    Touch(100, 50, true);
    EXPECT_EQ(scene.TakeLog(), (Log{"Down 100,50", "Held 100,50"})) << "down and held in the same update";
    Touch(120, 60, true);
    EXPECT_EQ(scene.TakeLog(), (Log{"Held 120,60"}));
    Touch(130, 70, false);
    EXPECT_EQ(scene.TakeLog(), (Log{"Up 130,70"}));
    Step(0);
    EXPECT_EQ(scene.TakeLog(), Log{});

    // A hook that takes the frame's buttons stops the ones after it.
    scene.consumeOnA = true;
    Step(kA | kB | kHint);
    EXPECT_EQ(scene.TakeLog(), (Log{"A"}));
    hv::WindowManager::sm_pInstance->CloseWindow(scene.GetView(0));
}

// Paused or locked, the scene takes no input; the d-pad and stylus locks hold back only
// their own input, and the view still takes the frame.
TEST_F(ActivitySceneTest, PauseAndLocksHoldInputBack)
{
    struct Case {
        char const* what;
        void (*setUp)(LoggingActivity&);
        bool handled;
        Log expected;
    } const cases[] = {
        {"free", [](LoggingActivity&) {}, true, {"A", "Hint", "Dpad L", "Down 10,20", "Held 10,20"}},
        {"paused", [](LoggingActivity& s) { s.Pause(); }, false, {}},
        {"input locked", [](LoggingActivity& s) { s.LockInput(); }, false, {}},
        {"stylus locked", [](LoggingActivity& s) { s.LockStylus(true); }, true, {"A", "Hint", "Dpad L"}},
        {"d-pad locked", [](LoggingActivity& s) { s.LockDPad(true); }, true,
         {"A", "Hint", "Down 10,20", "Held 10,20"}},
        {"resumed", [](LoggingActivity& s) { s.Pause(); s.Resume(); }, true,
         {"A", "Hint", "Dpad L", "Down 10,20", "Held 10,20"}},
        {"unlocked", [](LoggingActivity& s) { s.LockInput(); s.UnlockInput(); }, true,
         {"A", "Hint", "Dpad L", "Down 10,20", "Held 10,20"}},
    };
    for (Case const& c : cases) {
        LoggingActivity scene;
        c.setUp(scene);
        device::PushTouch(10, 20, true);
        device::PushButtons(kA | kHint | kLeft);
        hv::Input::s_pInput->Update(0);
        EXPECT_EQ(scene.GetView(0)->HandleInput(), c.handled) << c.what;
        EXPECT_EQ(scene.TakeLog(), c.expected) << c.what;
        device::PushTouch(10, 20, false);
        Step(0);
    }

    LoggingActivity scene;
    scene.LockInput();
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_TRUE(scene.DPadLocked());
    EXPECT_TRUE(scene.StylusLocked());
    scene.UnlockInput();
    EXPECT_FALSE(scene.IsInputLocked() || scene.DPadLocked() || scene.StylusLocked());
    scene.LockStylus(true);
    scene.LockDPad(true);
    scene.LockDPad(false);
    EXPECT_TRUE(scene.StylusLocked()) << "the d-pad lock alone leaves the stylus lock";
}

// The developer shortcuts on both screens: a touch held longer than three seconds and
// released in a top corner of what the screen shows, or a shoulder chord. On the
// handheld the shown rectangle starts at (80, 16), so its corners are device pixels
// near (0, 0) and (320, 0), not virtual pixels there.
TEST_F(ActivitySceneTest, DeveloperShortcutsEndTheSceneFromTheShownCorners)
{
    struct Case {
        char const* what;
        device::Model model;
        bool cheats;
        int x, y; // device pixels of the release
        uint32_t heldMs;
        std::vector<int> reasons;
    } const cases[] = {
        {"tablet top right", device::Model::Tablet, true, 470, 5, 3001, {ExitReason::eFinished}},
        {"tablet top left", device::Model::Tablet, true, 5, 5, 3001, {ExitReason::eMenuBack}},
        {"held exactly 3000 ms", device::Model::Tablet, true, 470, 5, 3000, {}},
        {"below the corner", device::Model::Tablet, true, 470, 20, 5000, {}},
        {"top middle", device::Model::Tablet, true, 240, 5, 5000, {}},
        {"not a developer device", device::Model::Tablet, false, 470, 5, 5000, {}},
        {"handheld top right", device::Model::Handheld, true, 315, 5, 3001, {ExitReason::eFinished}},
        {"handheld top left", device::Model::Handheld, true, 5, 5, 3001, {ExitReason::eMenuBack}},
        {"handheld, the tablet's right corner is the middle", device::Model::Handheld, true, 170, 5, 5000, {}},
    };
    for (Case const& c : cases) {
        Start(c.model);
        device::SetCheats(c.cheats);
        LoggingActivity scene;
        hv::WindowManager::sm_pInstance->OpenWindow(scene.GetView(0), false);
        Touch(c.x, c.y, true);
        device::AdvanceClock(c.heldMs);
        device::PushTouch(c.x, c.y, false);
        Step(0, 0);
        EXPECT_EQ(Reasons(), c.reasons) << c.what;
        int const left = c.model == device::Model::Handheld ? 80 : 0, top = c.model == device::Model::Handheld ? 16 : 0;
        EXPECT_EQ(scene.TakeLog().back(), "Up " + std::to_string(c.x + left) + "," + std::to_string(c.y + top))
            << c.what << ": the release still reaches the scene, in virtual pixels";
        hv::WindowManager::sm_pInstance->CloseWindow(scene.GetView(0));
    }
}

TEST_F(ActivitySceneTest, ShoulderChordsEndTheSceneInDeveloperModeOnly)
{
    struct Case {
        char const* what;
        bool cheats;
        uint32_t before, now;
        bool touchGoesDown;
        std::vector<int> reasons;
    } const cases[] = {
        {"right shoulder and right", true, kRS, kRS | kRight, false, {ExitReason::eFinished}},
        {"left shoulder and left", true, kLS, kLS | kLeft, false, {ExitReason::eMenuBack}},
        {"right without the shoulder", true, 0, kRight, false, {}},
        {"right shoulder held with left", true, kRS, kRS | kLeft, false, {}},
        {"not a developer device", false, kRS, kRS | kRight, false, {}},
        {"a touch goes down in the frame", true, kRS, kRS | kRight, true, {}},
    };
    for (Case const& c : cases) {
        Start(device::Model::Tablet);
        device::SetCheats(c.cheats);
        LoggingActivity scene;
        hv::WindowManager::sm_pInstance->OpenWindow(scene.GetView(0), false);
        Step(c.before);
        if (c.touchGoesDown)
            device::PushTouch(200, 200, true);
        Step(c.now);
        EXPECT_EQ(Reasons(), c.reasons) << c.what;
        hv::WindowManager::sm_pInstance->CloseWindow(scene.GetView(0));
    }
}

// The view covers the screen, the camera starts at the middle of what the screen shows,
// and a world animation there is drawn in the middle of the device on both screens; the
// HUD is drawn without the camera. The model-view matrix is left as it was.
TEST_F(ActivitySceneTest, TheWorldStartsCentredOnBothScreens)
{
    struct Case {
        device::Model model;
        int width, height;
    } const cases[] = {{device::Model::Tablet, 480, 272}, {device::Model::Handheld, 320, 240}};
    for (Case const& c : cases) {
        Start(c.model);
        WriteAnim("World");
        WriteAnim("Hud");
        LoggingActivity scene;
        hvfw::ActivityView& view = scene.GetActivityView();
        EXPECT_EQ(view.GetScreen(), hv::ScreenManager::Get());
        EXPECT_EQ(view.GetSize(), hv::Vector2(hv::Fixed(c.width), hv::Fixed(c.height)));
        EXPECT_EQ(view.GetCamera().GetPosition(), hv::Vector3(hv::Fixed(240), hv::Fixed(136), hv::Fixed(0)))
            << "the middle of the shown rectangle on both";

        hv::Rectangle shown;
        hv::ScreenManager::Get()->GetVirtualPixelMapping(shown);
        hv::TileAnimation world(scene.GetAnimDataMap().GetAnimData("World"));
        world.SetPosition(hv::Vector3(hv::Fixed(240), hv::Fixed(136), hv::Fixed(0)));
        scene.GetWorldEngine().AddAnimation(&world);
        hv::TileAnimation hud(scene.GetAnimDataMap().GetAnimData("Hud"));
        hud.SetPosition(hv::Vector3(shown.left, shown.top, hv::Fixed(0)));
        scene.GetHudEngine().AddAnimation(&hud);
        EXPECT_EQ(scene.GetAnimDataMap().GetCount(), 2u);
        scene.Update(16);

        hv::WindowManager::sm_pInstance->OpenWindow(scene.GetView(0), false);
        ClearScreenTo(0, 0, 0);
        hv::WindowManager::sm_pInstance->Draw();
        hv::WindowManager::sm_pInstance->CloseWindow(scene.GetView(0));
        ::Frame const f = ReadFrame();
        ASSERT_EQ(f.width, c.width);
        auto near = [](Rgba got, content::Colour want) {
            return std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 && std::abs(got.b - want.b) <= 8;
        };
        // Inside each 64 x 64 frame, clear of its border and lettering.
        EXPECT_TRUE(near(f.At(c.width / 2 + 30, c.height / 2 + 50), content::PlaceholderAnim::NameColour("World")))
            << c.width << ": the world's middle is the device's middle";
        EXPECT_TRUE(near(f.At(30, 50), content::PlaceholderAnim::NameColour("Hud"))) << c.width;
        EXPECT_EQ(f.At(c.width / 2 - 20, c.height / 2 - 20), kBlack) << c.width;

        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(3.0f, 5.0f, 0.0f);
        GLfloat before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        scene.GetView(0)->Draw();
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(before[i], after[i]) << i;
        scene.GetWorldEngine().RemoveAnimation(&world);
        scene.GetHudEngine().RemoveAnimation(&hud);
    }
}

// The scene's services as its agents reach them, and the physics stepped only once set up.
TEST_F(ActivitySceneTest, ContextsAndPhysics)
{
    LoggingActivity scene(true);
    EXPECT_TRUE(scene.IsFirstVisit());
    EXPECT_FALSE(LoggingActivity(false).IsFirstVisit());
    hv::ContextPool* pool = scene.GetContextPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->m_uReady, 1);
    EXPECT_EQ(pool->m_pScene, &scene);
    EXPECT_EQ(pool->m_pAgentContext, scene.GetAgentContext());
    EXPECT_EQ(pool->m_pAgentContext->m_pAgentEngine, &scene.GetAgentEngine());
    EXPECT_EQ(pool->m_pAnimationContext, scene.GetAnimationContext());
    EXPECT_EQ(pool->m_pAnimationContext->m_pAnimationEngine, &scene.GetWorldEngine());
    EXPECT_EQ(pool->m_pSecondAnimationContext, scene.GetAnimationContext() + 1) << "the HUD follows the world";
    EXPECT_EQ(pool->m_pSecondAnimationContext->m_pAnimationEngine, &scene.GetHudEngine());
    EXPECT_EQ(pool->m_pSecondAnimationContext->m_pAnimDataMap, &scene.GetAnimDataMap());
    EXPECT_EQ(pool->m_pPhysicsContext, scene.GetPhysicsContext());
    EXPECT_EQ(pool->m_pPhysicsContext->m_pPhysicsEngine, &scene.GetPhysicsEngine());
    EXPECT_EQ(pool->m_pPhysicsContext->m_pCollisionPoolMap, &scene.GetCollisionPoolMap());
    EXPECT_EQ(scene.GetNumViews(), 1u);
    EXPECT_EQ(scene.GetView(0), scene.GetView(3));

    scene.Update(16);
    scene.Update(16);
    EXPECT_EQ(scene.TakeLog(), Log{}) << "no physics before it is set up";
    scene.SetupPhysics();
    scene.Update(16);
    EXPECT_EQ(scene.TakeLog(), (Log{"Pre", "Post"}));

    // Pools the scene made leave the engine with it.
    scene.GetCollisionPoolMap().AddDefinition("Ground", 0, false);
    EXPECT_EQ(scene.GetCollisionPoolMap().GetPoolCount(), 1u);
    scene.TearDownPhysics();
    EXPECT_EQ(scene.GetCollisionPoolMap().GetPoolCount(), 0u);
    EXPECT_TRUE(scene.GetPhysicsEngine().m_pools.empty());
}

} // namespace
