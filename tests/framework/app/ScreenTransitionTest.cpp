// The screen transition: fades held for five updates and then following the clock,
// what it draws, the model it prepares, and the fade-only fallback without one.
#include "framework/app/ScreenTransition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/ModelManager.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/framework/app/SceneFixture.h"
#include "tests/support/content/ModelWriter.h"
#include "tests/support/PlaceholderTitle.h"

namespace {

using hvfw::ScreenTransition;

class ScreenTransitionTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        hv::GameHost::Create();
        StartDisplay(device::Model::Tablet);
        hv::ModelManager::Create();
        device::ClearDebugLines();
    }
    void TearDown() override
    {
        ScreenTransition::Destroy();
        hv::ModelManager::Destroy();
        hv::PathRegistry::Destroy();
        hv::GameHost::Destroy();
        DisplayTest::TearDown();
    }

    // One frame of the given length: the host's clock moves, then the window updates.
    void Frame(ScreenTransition& t, uint32_t ms)
    {
        device::AdvanceClock(ms);
        hv::GameHost::s_pGameHost->Update();
        t.Update(ms);
    }

    // The title's own transition model, as the title folder holds it.
    std::string TitleModel()
    {
        std::string const title = Root() + "/Built";
        EXPECT_TRUE(testsupport::CopyPlaceholderTitle(title));
        device::SetTitleFolder(title);
        hv::PathRegistry::Create();
        std::string path;
        hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
        EXPECT_TRUE(paths->FindFile(paths->m_vModelPaths, "ScreenTransition.mmd", path));
        device::ClearDebugLines();
        return path;
    }
};

// FadeOut(500) with 40 ms frames: five updates hold the level at 0, then it jumps to
// where the clock says and runs to 1.0; the screen stays covered afterwards.
TEST_F(ScreenTransitionTest, AFadeIsHeldForFiveUpdatesThenFollowsTheClock)
{
    ScreenTransition t;
    t.FadeOut(500);
    EXPECT_TRUE(t.IsFadedOrTransitioning());
    EXPECT_FALSE(t.IsTransitionComplete());

    // The fader's rate is 1/500 in 16.16 (raw 131): the level is 131 per ms elapsed.
    const int32_t expected[] = {0, 0, 0, 0, 0, 31440, 36680, 41920, 47160, 52400, 57640, 62880, 0x10000};
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i) {
        SCOPED_TRACE(i + 1);
        Frame(t, 40);
        EXPECT_EQ(t.GetFader().GetLevel().GetRaw(), expected[i]);
        EXPECT_EQ(t.IsTransitionComplete(), i + 1 == sizeof expected / sizeof expected[0]);
        EXPECT_TRUE(t.IsFadedOrTransitioning());
    }
    for (int i = 0; i < 3; ++i)
        Frame(t, 40);
    EXPECT_EQ(t.GetFader().GetLevel(), hv::Fixed(1));
    EXPECT_TRUE(t.IsFadedOrTransitioning()) << "a dark screen still counts as covered";

    // Back in: held again, then falling to 0; afterwards nothing covers the screen.
    t.FadeIn(500);
    hv::Fixed previous = t.GetFader().GetLevel();
    int updates = 0;
    while (!t.IsTransitionComplete() && updates < 100) {
        Frame(t, 40);
        ++updates;
        hv::Fixed const level = t.GetFader().GetLevel();
        if (updates <= 5)
            EXPECT_EQ(level, hv::Fixed(1)) << updates;
        else
            EXPECT_LT(level, previous) << updates;
        previous = level;
    }
    EXPECT_EQ(updates, 13);
    EXPECT_EQ(t.GetFader().GetLevel(), hv::Fixed(0));
    EXPECT_FALSE(t.IsFadedOrTransitioning());
}

TEST_F(ScreenTransitionTest, AZeroLengthFadeIsDoneAtOnceAndRestartingHoldsFromTheCurrentLevel)
{
    ScreenTransition t;
    t.FadeOut(0);
    EXPECT_TRUE(t.IsTransitionComplete());
    EXPECT_TRUE(t.IsFadedOrTransitioning());
    EXPECT_EQ(t.GetFader().GetLevel(), hv::Fixed(1));

    // A fade-in started halfway through a fade-out starts from where that one was.
    t.FadeIn(0);
    t.FadeOut(400);
    for (int i = 0; i < 8; ++i)
        Frame(t, 40); // 320 ms: three frames past the hold
    hv::Fixed const halfway = t.GetFader().GetLevel();
    ASSERT_GT(halfway, hv::Fixed(0));
    t.FadeIn(400);
    EXPECT_EQ(t.GetCounter(), 0u);
    for (int i = 0; i < 5; ++i) {
        Frame(t, 40);
        EXPECT_EQ(t.GetFader().GetLevel(), halfway) << "held while the delay runs";
    }
    Frame(t, 40);
    EXPECT_LT(t.GetFader().GetLevel(), halfway);
}

// What reaches the screen: black over everything after a fade-out, until a fade-in
// has run out; nothing once it has.
TEST_F(ScreenTransitionTest, ItDrawsBlackFromAFadeOutUntilTheFadeInEnds)
{
    ScreenTransition t;
    auto drawOverRed = [&] {
        ClearScreenTo(1, 0, 0);
        t.Draw();
        return ReadFrame();
    };
    EXPECT_TRUE(drawOverRed().RectIs(0, 0, 480, 272, kRed)) << "idle: nothing drawn";
    t.FadeOut(100);
    for (int i = 0; i < 8; ++i)
        Frame(t, 40);
    ASSERT_TRUE(t.IsTransitionComplete());
    EXPECT_TRUE(drawOverRed().RectIs(0, 0, 480, 272, kBlack));
    t.FadeIn(100);
    Frame(t, 40);
    EXPECT_TRUE(drawOverRed().RectIs(0, 0, 480, 272, kBlack)) << "held at full while the delay runs";
    for (int i = 0; i < 8; ++i)
        Frame(t, 40);
    ASSERT_TRUE(t.IsTransitionComplete());
    EXPECT_TRUE(drawOverRed().RectIs(0, 0, 480, 272, kRed));
}

// The title's model prepared on both screens: the capture texture is the screen's size
// rounded up to powers of two, and its transform maps the screen's part of it.
TEST_F(ScreenTransitionTest, TheModelIsPreparedForTheScreensSize)
{
    struct Case {
        device::Model model;
        uint32_t width, height;
        uint16_t textureWidth, textureHeight;
    } const cases[] = {{device::Model::Tablet, 480, 272, 512, 512}, {device::Model::Handheld, 320, 240, 512, 256}};
    std::string const path = TitleModel();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.width);
        StartDisplay(c.model);
        ScreenTransition::Create(path);
        ScreenTransition& t = *ScreenTransition::sm_pInstance;
        ASSERT_TRUE(t.HasModel());
        EXPECT_EQ(t.GetTextureWidth(), c.textureWidth);
        EXPECT_EQ(t.GetTextureHeight(), c.textureHeight);
        ASSERT_NE(t.GetCaptureMaterial(), nullptr);
        hv::Material const* m = t.GetCaptureMaterial()->GetCurrentMaterial();
        hv::Fixed const w(c.width), h(c.height), tw(c.textureWidth), th(c.textureHeight);
        EXPECT_EQ(m->m_fTexTranslateU, hv::Fixed(0));
        EXPECT_EQ(m->m_fTexTranslateV, (h - th) / th);
        EXPECT_EQ(m->m_fTexScaleU, w / tw);
        EXPECT_EQ(m->m_fTexScaleV, -(h / th));
        EXPECT_EQ(t.GetCaptureMaterial()->GetTexture().GetWidth(), c.textureWidth);
        EXPECT_EQ(hv::ModelManager::sm_pInstance->GetModelCount(), 1u);
        EXPECT_EQ(t.GetMode(), ScreenTransition::eFadeMode) << "nothing starts the model mode";
        EXPECT_EQ(CountDebugLines("ScreenTransition"), 0);

        ScreenTransition::Create(path); // a second Create changes nothing
        EXPECT_EQ(ScreenTransition::sm_pInstance, &t);
        ScreenTransition::Destroy();
        EXPECT_EQ(hv::ModelManager::sm_pInstance->GetModelCount(), 0u) << "the model goes with the window";
    }
}

// Without a usable model the window fades all the same, after one diagnostic, and
// keeps nothing loaded.
TEST_F(ScreenTransitionTest, WithoutAUsableModelItOnlyFades)
{
    content::ModelDesc noCapture;
    content::ModelMaterialDesc other;
    other.id = 1;
    other.name = "Paint";
    noCapture.materials.push_back(other);
    noCapture.meshes.push_back(content::ModelMeshDesc{{content::ModelSubMeshDesc{0, {{{0, 1, 2}, {0, 0, 0}}}}}});
    content::ModelFrameMeshDesc frame;
    frame.vertices = {{{0, 0, 0, 5}}, {{255, 0, 0, 5}}, {{0, 255, 0, 5}}};
    noCapture.keyFrames.push_back(content::ModelKeyFrameDesc{{frame}});
    std::string const noCapturePath = Root() + "/NoCapture.mmd";
    ASSERT_TRUE(content::WriteModel(noCapturePath, noCapture));

    struct Case {
        char const* what;
        std::string path;
    } const cases[] = {
        {"not found", ""},
        {"unreadable", WriteFile("Broken.mmd", "not a model")},
        {"missing file", Root() + "/Nowhere.mmd"},
        {"no capture material", noCapturePath},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        device::ClearDebugLines();
        ScreenTransition::Create(c.path);
        ScreenTransition& t = *ScreenTransition::sm_pInstance;
        EXPECT_FALSE(t.HasModel());
        EXPECT_EQ(CountDebugLines("fading only"), 1);
        EXPECT_EQ(hv::ModelManager::sm_pInstance->GetModelCount(), 0u);

        t.Play("Close", hv::Fixed(1));
        EXPECT_EQ(t.GetCounter(), ScreenTransition::kDelay) << "Play only ends the hold";
        EXPECT_EQ(t.GetMode(), ScreenTransition::eFadeMode);
        t.FadeOut(0);
        EXPECT_TRUE(t.IsFadedOrTransitioning());
        ClearScreenTo(1, 0, 0);
        t.Draw();
        EXPECT_TRUE(ReadFrame().RectIs(0, 0, 480, 272, kBlack));
        ScreenTransition::Destroy();
    }
}

// A scene change through the framework's own fade step: the old scene is left only once the screen is
// black, and the new one plays once it is clear again.
TEST_F(ScreenTransitionTest, ASceneChangeFadesOutAndInThroughTheTransition)
{
    ScreenTransition::Create("");
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    SceneLog log;
    {
        TestSceneManager scenes(log);
        scenes.fadeFrames = -1;
        scenes.Start(11);
        for (int i = 0; i < 10 && scenes.IsChangingScene(); ++i)
            scenes.Update(33);
        ASSERT_FALSE(scenes.IsChangingScene());
        EXPECT_FALSE(t.IsFadedOrTransitioning()) << "the first scene comes without a fade";
        scenes.DoneScene(hvfw::ExitReason::eFinished);
        hv::Fixed levelAtLeave(-1), levelAtPlay(-1);
        int frames = 0;
        while (scenes.IsChangingScene() && frames < 200) {
            size_t const before = log.size();
            device::AdvanceClock(33);
            hv::GameHost::s_pGameHost->Update();
            scenes.Update(33);
            t.Update(33);
            for (size_t i = before; i < log.size(); ++i) {
                if (log[i] == "11:leave")
                    levelAtLeave = t.GetFader().GetLevel();
                if (log[i] == "12:play")
                    levelAtPlay = t.GetFader().GetLevel();
            }
            ++frames;
        }
        EXPECT_EQ(scenes.GetSceneId(), 12u);
        EXPECT_EQ(levelAtLeave, hv::Fixed(1));
        EXPECT_EQ(levelAtPlay, hv::Fixed(0));
        EXPECT_FALSE(t.IsFadedOrTransitioning());
        // Two fades of 500 ms on the clock at 33 ms a frame; the hold of five updates
        // comes out of the fade's time, not on top of it.
        EXPECT_GE(frames, 2 * 16);
        EXPECT_LT(frames, 2 * (16 + 5));
    }
}

// With the engine's own render functions the model wipe draws: "Close" shows the
// captured screen through the textured, blended class and the quad shrinks to the
// centre, on both screens.
TEST_F(ScreenTransitionTest, TheModelWipeDrawsTheCaptureAndShrinks)
{
    std::string const path = TitleModel();
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        StartDisplay(model);
        ScreenTransition::Create(path);
        ScreenTransition& t = *ScreenTransition::sm_pInstance;
        ASSERT_TRUE(t.HasModel());
        hv::Material const* capture = t.GetCaptureMaterial()->GetCurrentMaterial();
        EXPECT_EQ(hv::ModelRenderer::GetMaterialMask(*capture), 3u);
        hv::Vector2 const size = t.GetSize();
        int const w = size.x.ToInt(), h = size.y.ToInt();
        SCOPED_TRACE(w);

        ClearScreenTo(0, 1, 0);
        t.Capture();
        t.Play("Close", hv::Fixed::FromRaw(1));
        std::vector<bool> cornerCovered;
        bool centreShown = true;
        for (int frame = 0; frame < 40 && !t.IsTransitionComplete(); ++frame) {
            Frame(t, 33);
            if (t.IsTransitionComplete())
                break; // the ended wipe draws nothing
            ClearScreenTo(0, 0, 1);
            t.Draw();
            ::Frame const f = ReadFrame();
            Rgba const centre = f.At(w / 2, h / 2);
            centreShown = centreShown && centre.g > 200 && centre.b < 50;
            cornerCovered.push_back(f.At(8, 8) != kBlue);
        }
        EXPECT_TRUE(centreShown) << "the captured green at the centre throughout";
        ASSERT_GT(cornerCovered.size(), 3u);
        EXPECT_TRUE(cornerCovered.front()) << "the whole screen first";
        EXPECT_FALSE(cornerCovered.back()) << "a small quad at the end";
        EXPECT_EQ(CountDebugLines("no render function"), 0);
        ScreenTransition::Destroy();
    }
}

} // namespace
