// The framework's cut-scene: what it shows before its script starts, the default
// script's timing, the skip rule and ending exactly once.
#include "framework/app/NisScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/app/SceneManager.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/framework/app/DoneRecorder.h"

namespace {

using hvfw::ExitReason;

// A scene whose Complete is its own, to show the script reaches it through the vtable.
class CountingNis : public hvfw::NisScene {
public:
    explicit CountingNis(char const* file) : hvfw::NisScene(file, nullptr) {}
    void Complete() override
    {
        ++completes;
        hvfw::NisScene::Complete();
    }
    int completes = 0;
};

class NisSceneTest : public DisplayTest {
protected:
    static const uint32_t kFrameMs = 33;

    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        hv::PathRegistry::Create();
        hv::Input::Create(1);
        m_pManager.reset(new DoneRecorder());
        hvfw::SceneManager::sm_pInstance = m_pManager.get();
        // Page1 is three frames long; "Plain" has no "Black".
        Write("Cut", {{"Black", 1}, {"Page1", 3}, {"Idle", 2}});
        Write("Plain", {{"Page1", 3}, {"Idle", 2}});
        Write("Second", {{"Idle", 2}});
    }
    void TearDown() override
    {
        hvfw::SceneManager::sm_pInstance = nullptr;
        m_pManager.reset();
        hv::Input::Destroy();
        hv::PathRegistry::Destroy();
        DisplayTest::TearDown();
    }

    void Write(char const* name, std::vector<content::PlaceholderSequence> const& sequences) const
    {
        content::PlaceholderAnimDesc desc;
        desc.name = name;
        desc.sequences = sequences;
        ASSERT_TRUE(content::PlaceholderAnim::Write(TitleFolder() + "/AnimData", desc));
    }
    static hv::Controller& Pad() { return *hv::Input::s_pInput->GetController(0); }
    DoneRecorder& Manager() { return *m_pManager; }
    std::vector<int> const& Reasons() const { return m_pManager->reasons; }
    void ClearReasons() { m_pManager->reasons.clear(); }

    static int FramesFor(uint32_t ms) { return static_cast<int>((ms + kFrameMs - 1) / kFrameMs); }
    // Updates until the scene asks to end (or the limit); the frames that took.
    int RunUntilDone(hvfw::NisScene& scene, int limit = 200)
    {
        int frames = 0;
        while (Reasons().empty() && frames < limit) {
            scene.Update(kFrameMs);
            ++frames;
        }
        return frames;
    }

private:
    std::unique_ptr<DoneRecorder> m_pManager;
};

TEST_F(NisSceneTest, ShowsFrameZeroOfBlackUntilTheScriptStarts)
{
    hvfw::NisScene scene("Cut", "Second");
    EXPECT_STREQ(scene.GetTypeInfo()->m_pName, "NisScene");
    EXPECT_TRUE(scene.IsA(hv::Scene::typeInfo));
    EXPECT_TRUE(scene.IsSkippable());
    EXPECT_FALSE(scene.IsComplete());
    ASSERT_EQ(scene.GetNumViews(), 1u);
    EXPECT_EQ(scene.GetView(0), scene.GetView(7));
    hv::Window* view = scene.GetView(0);
    EXPECT_EQ(view->GetScreen(), hv::ScreenManager::Get());
    EXPECT_EQ(view->GetSize().x.ToInt(), 480) << "a view without a size takes the screen's";
    EXPECT_TRUE(view->GetVisible());
    EXPECT_FALSE(scene.GetAnimationEngine().m_bDepthTest);
    EXPECT_FALSE(scene.GetAnimationEngine().m_bAlphaTest);

    hv::TileAnimation* main = scene.GetAnimation();
    ASSERT_NE(scene.GetSecondAnimation(), nullptr);
    EXPECT_EQ(scene.GetSecondAnimation()->GetCurrentSequenceHash(), hv::HashString("Idle"));
    EXPECT_FALSE(scene.GetAnimationEngine().HasAnimation(main));
    scene.Enter();
    EXPECT_TRUE(scene.GetAnimationEngine().HasAnimation(main));
    EXPECT_FALSE(scene.GetAnimationEngine().HasAnimation(scene.GetSecondAnimation()))
        << "the second animation is never shown";
    for (int i = 0; i < 10; ++i)
        scene.Update(kFrameMs);
    EXPECT_EQ(main->GetCurrentSequenceHash(), hv::HashString("Black"));
    EXPECT_EQ(main->GetCurrentFrame(), 0u);
    scene.Play();
    scene.Update(kFrameMs);
    EXPECT_EQ(main->GetCurrentSequenceHash(), hv::HashString("Page1"));
}

// Drawn through its view by the window manager: the held frame at the top-left corner,
// and the model-view matrix as it was.
TEST_F(NisSceneTest, TheViewDrawsTheAnimationAndKeepsTheMatrix)
{
    hvfw::NisScene scene("Cut", nullptr);
    scene.Enter();
    scene.Update(kFrameMs);
    hv::WindowManager::sm_pInstance->OpenWindow(scene.GetView(0), false);
    ClearScreenTo(0, 0, 0);
    hv::WindowManager::sm_pInstance->Draw();
    hv::WindowManager::sm_pInstance->CloseWindow(scene.GetView(0));
    Frame const f = ReadFrame();
    content::Colour const fill = content::PlaceholderAnim::NameColour("Cut");
    // Inside the 64 x 64 frame, clear of its border and lettering (5-5-5-1 texels widen
    // a little on the way out); nothing beyond it.
    Rgba const inside = f.At(40, 50);
    EXPECT_NEAR(inside.r, fill.r, 8);
    EXPECT_NEAR(inside.g, fill.g, 8);
    EXPECT_NEAR(inside.b, fill.b, 8);
    EXPECT_EQ(f.At(200, 150), kBlack);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(3.0f, 5.0f, 0.0f);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    scene.GetView(0)->Draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(before[i], after[i]) << i;
}

TEST_F(NisSceneTest, WithoutBlackOrASecondFileNothingIsHeld)
{
    hvfw::NisScene scene("Plain", nullptr);
    EXPECT_EQ(scene.GetSecondAnimation(), nullptr);
    EXPECT_NE(scene.GetAnimation()->GetCurrentSequenceHash(), hv::HashString("Black"));
}

TEST_F(NisSceneTest, DefaultScriptPlaysPage1WaitsTwoSecondsAndEndsOnce)
{
    hvfw::NisScene scene("Cut", nullptr);
    scene.Enter();
    scene.Play();
    int const frames = RunUntilDone(scene);
    ASSERT_EQ(Reasons(), std::vector<int>{ExitReason::eFinished});
    EXPECT_TRUE(scene.IsComplete());
    // Three frames of "Page1" at 12 a second, then 2000 ms, about a frame per step.
    EXPECT_GE(frames, FramesFor(250) + FramesFor(2000));
    EXPECT_LE(frames, FramesFor(250) + FramesFor(2000) + 4);

    // Ending again, by a skip or by Complete, asks for nothing more.
    Pad().m_uTriggered = 0x10;
    EXPECT_TRUE(scene.GetView(0)->HandleInput());
    scene.Complete();
    for (int i = 0; i < 10; ++i)
        scene.Update(kFrameMs);
    EXPECT_EQ(Reasons().size(), 1u);
}

TEST_F(NisSceneTest, ReplayingEmptiesTheScriptFirst)
{
    int once = 0;
    {
        hvfw::NisScene scene("Cut", nullptr);
        scene.Enter();
        scene.Play();
        once = RunUntilDone(scene);
    }
    ClearReasons();
    hvfw::NisScene scene("Cut", nullptr);
    scene.Enter();
    scene.Play();
    for (int i = 0; i < 10; ++i)
        scene.Update(kFrameMs);
    scene.Play();
    EXPECT_EQ(RunUntilDone(scene), once) << "the second script starts afresh, alone";
    EXPECT_EQ(Reasons().size(), 1u);
}

TEST_F(NisSceneTest, TheScriptsCompleteIsTheDerivedOne)
{
    CountingNis scene("Cut");
    scene.Enter();
    scene.Play();
    RunUntilDone(scene);
    EXPECT_EQ(scene.completes, 1);
    EXPECT_EQ(Reasons().size(), 1u);
}

// Which input skips: A, B and the shoulders, or a touch that went down in this update;
// nothing while the scene may not be skipped. Input never reaches a window below.
TEST_F(NisSceneTest, SkipRule)
{
    struct Case {
        char const* what;
        bool skippable;
        uint32_t triggered;
        bool touchDown, touchPressed;
        bool skips;
    } const cases[] = {
        {"A", true, 0x10, false, false, true},
        {"B", true, 0x20, false, false, true},
        {"left shoulder", true, 0x40, false, false, true},
        {"right shoulder", true, 0x80, false, false, true},
        {"d-pad", true, 0x1 | 0x2 | 0x4 | 0x8, false, false, false},
        {"Home and Hint", true, 0x100 | 0x200 | 0x400, false, false, false},
        {"a new touch", true, 0, true, true, true},
        {"a touch held from before", true, 0, true, false, false},
        {"nothing", true, 0, false, false, false},
        {"A, not skippable", false, 0x10, false, false, false},
        {"a new touch, not skippable", false, 0, true, true, false},
    };
    for (Case const& c : cases) {
        std::unique_ptr<hvfw::NisScene> scene(new hvfw::NisScene("Cut", nullptr));
        scene->SetSkippable(c.skippable);
        scene->Enter();
        scene->Play();
        Pad().m_uTriggered = c.triggered;
        hv::Screen* screen = hv::ScreenManager::Get();
        screen->ResetTouchState();
        if (c.touchDown) {
            hv::Screen::MultiTouchState touch;
            touch.m_bDown = 1;
            touch.m_bPressed = c.touchPressed ? 1 : 0;
            screen->m_TouchStates.push_back(touch);
        }
        EXPECT_TRUE(scene->GetView(0)->HandleInput()) << c.what;
        EXPECT_EQ(scene->IsComplete(), c.skips) << c.what;
        EXPECT_EQ(Reasons().size(), c.skips ? 1u : 0u) << c.what;
        ClearReasons();
        screen->ResetTouchState();
        Pad().m_uTriggered = 0;
    }
}

// A skip while the scene manager still changes scenes (the cut-scene fading in) ends
// the scene at once; the manager holds that end until its change is over.
TEST_F(NisSceneTest, SkipDuringTheChangeEndsTheSceneAtOnce)
{
    hvfw::NisScene scene("Cut", nullptr);
    scene.Enter();
    Manager().Busy();
    Pad().m_uTriggered = 0x10;
    EXPECT_TRUE(scene.GetView(0)->HandleInput());
    EXPECT_TRUE(scene.IsComplete());
    EXPECT_EQ(Reasons(), std::vector<int>{ExitReason::eFinished});
    EXPECT_TRUE(scene.GetView(0)->HandleInput());
    EXPECT_EQ(Reasons().size(), 1u);
}

} // namespace

namespace {

// Paused (the exit prompt over it), the scene stands still: its script does not run
// out and nothing skips it, so it cannot end under the prompt; resumed, it goes on
// from where it stood.
TEST_F(NisSceneTest, APausedSceneStandsStillAndCannotEnd)
{
    int whole = 0;
    {
        hvfw::NisScene scene("Cut", nullptr);
        scene.Enter();
        scene.Play();
        whole = RunUntilDone(scene);
    }
    ClearReasons();

    hvfw::NisScene scene("Cut", nullptr);
    scene.Enter();
    scene.Play();
    for (int i = 0; i < 5; ++i)
        scene.Update(kFrameMs);
    uint16_t const frame = scene.GetAnimation()->GetCurrentFrame();
    scene.Pause();
    for (int i = 0; i < whole * 2; ++i)
        scene.Update(kFrameMs);
    EXPECT_TRUE(Reasons().empty());
    EXPECT_EQ(scene.GetAnimation()->GetCurrentFrame(), frame);
    Pad().m_uTriggered = 0x10;
    EXPECT_TRUE(scene.GetView(0)->HandleInput()) << "input still stops at the scene";
    Pad().m_uTriggered = 0;
    EXPECT_FALSE(scene.IsComplete());

    scene.Resume();
    EXPECT_EQ(RunUntilDone(scene), whole - 5);
    EXPECT_EQ(Reasons(), std::vector<int>{ExitReason::eFinished});
}

} // namespace
