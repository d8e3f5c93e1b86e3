// Scene changes: the next scene by exit reason, the scripted change frame by frame,
// and what is refused while one runs.
#include "framework/app/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EventData.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/FrameworkSceneData.h"
#include "tests/framework/ScreenFaderFixture.h"
#include "tests/framework/app/SceneFixture.h"

namespace {

using hvfw::ExitReason;

ExitReason::eExitReason R(int reason) { return static_cast<ExitReason::eExitReason>(reason); }

class SceneManagerTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m_pManager.reset(new TestSceneManager(m_log));
        device::ClearDebugLines();
    }
    void TearDown() override
    {
        m_pManager.reset();
        SceneTest::TearDown();
    }

    TestSceneManager& M() { return *m_pManager; }

    // One frame of the manager: what it wrote.
    SceneLog Frame(uint32_t dt = 33)
    {
        m_log.clear();
        M().Update(dt);
        return m_log;
    }
    // Frames until the change script is empty; how many.
    int FinishChange()
    {
        int frames = 0;
        while (M().IsChangingScene() && frames < 200) {
            M().Update(33);
            ++frames;
        }
        return frames;
    }
    // Starts on the scene and lets it reach play.
    void StartOn(uint32_t id)
    {
        M().Start(id);
        FinishChange();
        m_log.clear();
    }
    static size_t DiagnosticsWith(std::string const& part)
    {
        std::vector<std::string> const lines = device::DebugLines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](std::string const& l) { return l.find(part) != std::string::npos; });
    }

    SceneLog m_log;
    std::unique_ptr<TestSceneManager> m_pManager;
};

// Next ids by reason: the record's column, else the scene it was entered from, else
// the same scene again; reason 7 always ends the title.
TEST_F(SceneManagerTest, NextSceneByExitReasonAndThePreviousRule)
{
    struct Case {
        uint32_t current;
        uint32_t previous;
        int reason;
        uint32_t next;
        uint32_t titleExitReason;
    };
    Case const cases[] = {
        {10, 0, 2, 11, 1},  {12, 11, 3, 14, 1}, {12, 11, 6, 13, 1}, {12, 11, 5, 11, 1},
        {12, 13, 1, 13, 1},  // no column: back where it came from
        {12, 0, 1, 12, 1},   // nothing given at all: the same scene again
        {12, 11, 4, 11, 1},  // the reason nobody sends falls back too
        {13, 12, 0, 12, 1},  {13, 14, 6, 14, 1}, {11, 10, 1, 1, 1}, {11, 10, 0, 10, 1},
        {13, 0, 2, 13, 1},   {12, 11, 7, 1, 7},  {10, 0, 7, 1, 7},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " prev " << c.previous << " reason " << c.reason);
        TestSceneManager manager(m_log);
        hvfw::SceneData record = manager.GetSceneDataFromTable(c.current);
        record.m_uPrevious = c.previous;
        manager.SetSceneData(record);
        EXPECT_EQ(manager.GetNextScene(R(c.reason)).m_uId, c.next);
        EXPECT_EQ(manager.GetTitleExitReason(), c.titleExitReason);
    }
}

TEST_F(SceneManagerTest, ChangeRunsOneStepAFrameFromFadeOutToPlay)
{
    M().m_mFailures[11] = 1;
    M().Start(10);
    EXPECT_EQ(m_log, (SceneLog{"10:enter"}));
    ASSERT_EQ(OpenViews().size(), 1u);
    hv::Window* view10 = OpenViews().front();
    EXPECT_EQ(Frame(), (SceneLog{"10:play", "10:update"}));
    EXPECT_FALSE(M().IsChangingScene());

    M().DoneScene(ExitReason::eFinished);
    EXPECT_TRUE(M().GetScene()->IsInputLocked());
    EXPECT_EQ(M().Pending().m_uId, 11u);
    EXPECT_EQ(M().Pending().m_uPrevious, 10u);
    struct Expected {
        SceneLog log;
        uint32_t sceneId;
        bool hasScene;
    };
    Expected const frames[] = {
        {{"fade out:init", "fade out:update", "10:update"}, 10, true},
        {{"fade out:update", "fade out:term", "fade out:del", "10:update"}, 10, true},
        {{"10:leave", "10:update"}, 10, true},
        {{"10:del"}, 11, false},
        {{"create 11 failed"}, 11, false},  // retried next frame; only the script runs
        {{"11:enter", "11:update"}, 11, true},
        {{"fade in:init", "fade in:update", "11:update"}, 11, true},
        {{"fade in:update", "fade in:term", "fade in:del", "11:update"}, 11, true},
        {{"11:play", "11:update"}, 11, true},
    };
    for (size_t i = 0; i < sizeof(frames) / sizeof(frames[0]); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(M().IsChangingScene());
        EXPECT_EQ(Frame(), frames[i].log);
        EXPECT_EQ(M().GetSceneId(), frames[i].sceneId);
        EXPECT_EQ(M().GetScene() != nullptr, frames[i].hasScene);
        if (i == 3) {
            EXPECT_EQ(view10->GetWindowState(), static_cast<uint32_t>(hv::Window::eClosed));
        }
    }
    EXPECT_FALSE(M().IsChangingScene());
    EXPECT_EQ(M().GetSceneData().m_uPrevious, 10u);
    EXPECT_EQ(OpenViews().size(), 1u);  // the new view only
    EXPECT_FALSE(M().GetScene()->IsInputLocked());
}

// Without a screen transition the change fades for the same time by waiting: 500 ms
// at 33 ms a frame is 16 frames each way.
TEST_F(SceneManagerTest, FrameworkFadeStepsKeepTheFadeTime)
{
    M().fadeFrames = -1;
    StartOn(10);
    M().DoneScene(ExitReason::eFinished);
    EXPECT_EQ(FinishChange(), 16 + 3 + 16 + 1);
    EXPECT_EQ(M().GetSceneId(), 11u);
}

// With a screen fader the change darkens the screen before the old scene is left and
// lets the new one play only once the screen is clear again.
TEST_F(SceneManagerTest, ChangeFadesTheScreenOutAndInAroundTheSwap)
{
    FrameClock clock;
    EngineScreenFader screen;
    M().fadeFrames = -1;
    StartOn(10);
    screen.calls.clear();
    M().DoneScene(ExitReason::eFinished);
    std::map<std::string, hv::Fixed> levelAt;
    int frames = 0;
    while (M().IsChangingScene() && frames < 100) {
        m_log.clear();
        FrameClock::Tick(33);
        M().Update(33);
        for (std::string const& entry : m_log)
            levelAt.emplace(entry, screen.fader.GetLevel());
        screen.fader.Update(33);
        ++frames;
    }
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"out 500", "in 500"}));
    ASSERT_EQ(levelAt.count("10:leave"), 1u);
    ASSERT_EQ(levelAt.count("11:play"), 1u);
    EXPECT_EQ(levelAt["10:leave"], hv::Fixed(1));
    EXPECT_EQ(levelAt["11:enter"], hv::Fixed(1));
    EXPECT_EQ(levelAt["11:play"], hv::Fixed(0));
    EXPECT_EQ(M().GetSceneId(), 11u);
}

TEST_F(SceneManagerTest, LeaveWithoutChangeLocksAndLeavesOnly)
{
    StartOn(12);
    hv::Scene* scene = M().GetScene();
    M().DoneScene(ExitReason::eLeaveWithoutChange);
    EXPECT_EQ(m_log, SceneLog{"12:leave"});
    EXPECT_FALSE(M().IsChangingScene());
    EXPECT_EQ(M().GetScene(), scene);
    EXPECT_TRUE(scene->IsInputLocked());
    EXPECT_EQ(M().GetTitleExitReason(), 7u);
    EXPECT_EQ(M().Pending().m_uId, 1u);
    EXPECT_EQ(Frame(), SceneLog{"12:update"});
}

// An end asked while a change runs is held once the old scene is gone and asked when
// the change is over; until then the old scene is already ending, so a second end of
// it (from anyone) is ignored and it is left and freed once.
TEST_F(SceneManagerTest, EndAskedDuringTheChangeIsHeldUntilItIsOver)
{
    // How many frames of the change have run when the end is asked (two of fade-out,
    // leave, destroy, create, two of fade-in, play), and whether it is held.
    struct Case {
        int askAfter;
        bool held;
    };
    Case const cases[] = {{0, false}, {2, false}, {3, false}, {4, true}, {5, true}, {7, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.askAfter);
        m_pManager.reset(new TestSceneManager(m_log));
        StartOn(10);
        M().DoneScene(ExitReason::eFinished);
        for (int i = 0; i < c.askAfter; ++i)
            M().Update(33);
        ASSERT_TRUE(M().IsChangingScene());
        device::ClearDebugLines();
        M().DoneScene(ExitReason::eFinished);
        EXPECT_EQ(M().HasHeldEnd(), c.held);
        EXPECT_EQ(DiagnosticsWith(c.held ? "held until the change to scene 11" : "already being left"), 1u);
        m_log.clear();
        FinishChange();
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "10:leave"), c.askAfter < 3 ? 1 : 0);
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "10:del"), c.askAfter < 4 ? 1 : 0);
        EXPECT_FALSE(M().HasHeldEnd());
        if (c.held) {
            // 11 played, then the held end took it on to 12 (Menu's finished column).
            EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "11:play"), 1);
            EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "11:leave"), 1);
            EXPECT_EQ(M().GetSceneId(), 12u);
            EXPECT_EQ(M().GetSceneData().m_uPrevious, 11u);
        } else {
            EXPECT_EQ(M().GetSceneId(), 11u);
            EXPECT_EQ(M().GetSceneData().m_uPrevious, 10u);
        }
    }
}

// The end is asked in the frame the change finishes: the new scene has played once and
// leaves in that same frame, before its own update.
TEST_F(SceneManagerTest, HeldEndIsAskedInTheFrameTheChangeEnds)
{
    StartOn(10);
    M().DoneScene(ExitReason::eFinished);
    while (std::count(m_log.begin(), m_log.end(), "11:enter") == 0)
        M().Update(33);
    M().DoneScene(ExitReason::eSideTrip);
    int frames = 0;
    SceneLog last;
    while (M().HasHeldEnd() && frames < 50) {
        last = Frame();
        ++frames;
    }
    EXPECT_EQ(last, (SceneLog{"11:play", "11:update"}));
    EXPECT_TRUE(M().IsChangingScene());  // the next change is queued
    EXPECT_TRUE(M().GetScene()->IsInputLocked());
    EXPECT_EQ(M().Pending().m_uId, 13u);
    FinishChange();
    EXPECT_EQ(M().GetSceneId(), 13u);
}

// One end is held; every further one, whoever sends it (a scene's event too), is
// ignored with a diagnostic, and the first one decides where the title goes.
TEST_F(SceneManagerTest, SecondEndDuringTheChangeIsIgnored)
{
    StartOn(10);
    M().DoneScene(ExitReason::eFinished);
    while (M().GetScene() != nullptr)
        M().Update(33);
    device::ClearDebugLines();
    M().DoneScene(ExitReason::eSideTrip);
    M().DoneScene(ExitReason::eBack);
    int frames = 0;
    while (M().HasHeldEnd() && frames < 50) {
        M().DoneScene(ExitReason::eLeave);
        if (hv::Scene* scene = M().GetScene()) {
            hv::EventData const event = {5, 0};
            scene->AddEventListener(&M());
            scene->NotifyListeners(scene, event);
            scene->RemoveEventListener(&M());
        }
        M().Update(33);
        ++frames;
    }
    EXPECT_EQ(DiagnosticsWith("an end (6) is already held"), static_cast<size_t>(1 + 2 * frames - 1));
    EXPECT_EQ(M().Pending().m_uId, 13u);
    FinishChange();
    EXPECT_EQ(M().GetSceneId(), 13u);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "11:leave"), 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "11:del"), 1);
    EXPECT_EQ(M().GetTitleExitReason(), 1u);
}

// A held end that finds no scene when the change is over (creation still failing is
// not over) is ignored; a held reason 7 leaves the scene without a change.
TEST_F(SceneManagerTest, HeldLeaveWithoutChangeLeavesTheNewScene)
{
    StartOn(10);
    M().DoneScene(ExitReason::eFinished);
    while (M().GetScene() != nullptr)
        M().Update(33);
    M().DoneScene(ExitReason::eLeaveWithoutChange);
    FinishChange();
    EXPECT_FALSE(M().HasHeldEnd());
    EXPECT_EQ(M().GetSceneId(), 11u);
    EXPECT_TRUE(M().GetScene()->IsInputLocked());
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "11:leave"), 1);
    EXPECT_EQ(M().GetTitleExitReason(), 7u);
}

TEST_F(SceneManagerTest, AnyEventOfTheSceneEndsItAsFinished)
{
    StartOn(12);
    M().GetScene()->AddEventListener(&M());
    hv::EventData const event = {0xBEEF, 7};
    M().GetScene()->NotifyListeners(M().GetScene(), event);
    EXPECT_TRUE(M().IsChangingScene());
    EXPECT_EQ(M().Pending().m_uId, 11u);  // Game's finished column
}

// The title's shut-down ends the scene with reason 1 and runs one update of 0 ms; in
// the middle of a change that end is ignored or held, the held end goes with the
// manager, and every scene is left at most once and freed once.
TEST_F(SceneManagerTest, ShutDownInTheMiddleOfAChange)
{
    for (int stopAt = 0; stopAt < 9; ++stopAt) {
        SCOPED_TRACE(stopAt);
        m_pManager.reset(new TestSceneManager(m_log));
        M().m_mFailures[11] = 2;
        StartOn(10);
        M().DoneScene(ExitReason::eFinished);
        for (int i = 0; i < stopAt; ++i)
            M().Update(33);
        uint32_t const exitReason = M().GetTitleExitReason();
        M().DoneScene(ExitReason::eLeave);
        M().Update(0);
        EXPECT_EQ(exitReason, 1u);
        EXPECT_EQ(M().HasHeldEnd(), stopAt >= 4);
        // The leave step is the third of the change (after two fade frames).
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "10:leave"), stopAt + 1 >= 3 ? 1 : 0);
        m_pManager.reset();
        EXPECT_TRUE(OpenViews().empty());  // whatever scene there was is gone with its view
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "10:del"), 1);
        EXPECT_LE(std::count(m_log.begin(), m_log.end(), "11:del"), 1);
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "11:leave"), 0);
        m_log.clear();
    }
    // Before any scene exists the end is refused too.
    m_pManager.reset(new TestSceneManager(m_log));
    device::ClearDebugLines();
    M().DoneScene(ExitReason::eLeave);
    M().Update(0);
    EXPECT_EQ(DiagnosticsWith("no current scene; ignored"), 1u);
    M().PauseScene();
    M().ResumeScene();
}

// A scene that asks to end while it is being freed: by the change that leaves it (the
// end is that change's), or by the manager's destructor at shut-down (nothing may be
// queued on a manager that is going). Neither is held, applied or freed twice.
class EndsWhenFreed : public TestScene {
public:
    EndsWhenFreed(uint32_t id, SceneLog& log, hv::Window* view, hvfw::SceneManager& manager)
        : TestScene(id, log, view), m_manager(manager)
    {
    }
    ~EndsWhenFreed() override { m_manager.DoneScene(hvfw::ExitReason::eFinished); }

private:
    hvfw::SceneManager& m_manager;
};

class EndsWhenFreedManager : public TestSceneManager {
public:
    EndsWhenFreedManager(SceneLog& log, hv::Window* view) : TestSceneManager(log), m_log(log), m_pView(view) {}
    ~EndsWhenFreedManager() override { DestroyScene(); }
    bool CreateScene(uint32_t id) override
    {
        if (id != 12)
            return TestSceneManager::CreateScene(id);
        SetScene(new EndsWhenFreed(id, m_log, m_pView, *this));
        EnterScene();
        return true;
    }

private:
    SceneLog& m_log;
    hv::Window* m_pView;
};

TEST_F(SceneManagerTest, EndAskedWhileTheSceneIsFreedIsIgnored)
{
    TestView view;
    m_pManager.reset();
    std::unique_ptr<EndsWhenFreedManager> manager(new EndsWhenFreedManager(m_log, &view));
    manager->Start(12);
    for (int i = 0; i < 5; ++i)
        manager->Update(33);
    device::ClearDebugLines();
    manager->DoneScene(ExitReason::eBack);
    while (manager->IsChangingScene())
        manager->Update(33);
    EXPECT_EQ(DiagnosticsWith("already being left"), 1u);
    EXPECT_FALSE(manager->HasHeldEnd());
    EXPECT_EQ(manager->GetSceneId(), 11u);

    manager->DoneScene(ExitReason::eFinished);
    while (manager->IsChangingScene())
        manager->Update(33);
    ASSERT_EQ(manager->GetSceneId(), 12u);
    m_log.clear();
    device::ClearDebugLines();
    manager.reset();
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "12:del"), 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "12:leave"), 0);
    EXPECT_EQ(DiagnosticsWith("DoneScene(2)"), 1u);
    EXPECT_EQ(DiagnosticsWith("; ignored"), 1u);
}

// Opened from scene X by pointing X's leave column at it, the settings scene returns
// to X whatever ends it; the tables are untouched.
TEST_F(SceneManagerTest, SettingsSceneReturnsToWhereItWasOpened)
{
    for (int reason = 0; reason <= 6; ++reason) {
        SCOPED_TRACE(reason);
        m_pManager.reset(new TestSceneManager(m_log));
        StartOn(12);
        hvfw::SceneData copy = M().GetSceneData();
        copy.m_auNext[ExitReason::eLeave] = hvfw::FrameworkSceneData::kSettings;
        M().SetSceneData(copy);
        M().DoneScene(ExitReason::eLeave);
        FinishChange();
        ASSERT_EQ(M().GetSceneId(), 3u);
        M().DoneScene(R(reason));
        FinishChange();
        EXPECT_EQ(M().GetSceneId(), 12u);
        EXPECT_EQ(M().GetSceneData().m_auNext[ExitReason::eLeave], 0u);
        EXPECT_EQ(M().GetTitleExitReason(), 1u);
    }
}

// A view that is still open when its scene is entered is not listed twice: it opens
// once it has closed.
TEST_F(SceneManagerTest, ViewStillOpenIsOpenedAfterItCloses)
{
    TestView shared;
    hv::WindowManager::sm_pInstance->OpenWindow(&shared, false);
    M().m_mSharedViews[11] = &shared;
    StartOn(10);
    M().DoneScene(ExitReason::eFinished);
    for (int i = 0; i < 12; ++i)
        M().Update(33);
    EXPECT_TRUE(M().IsChangingScene());  // waiting for the view
    EXPECT_EQ(std::count(OpenViews().begin(), OpenViews().end(), &shared), 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "11:play"), 0);
    EXPECT_EQ(DiagnosticsWith("is still open"), 1u);
    hv::WindowManager::sm_pInstance->CloseWindow(&shared);
    FinishChange();
    EXPECT_EQ(std::count(OpenViews().begin(), OpenViews().end(), &shared), 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "11:play"), 1);
    m_pManager.reset();
    EXPECT_TRUE(OpenViews().empty());
}

TEST_F(SceneManagerTest, RecordsRegisterByIdAndUnknownIdsGiveAnEmptyRecord)
{
    EXPECT_STREQ(M().GetSceneDataFromTable(1).m_acName, "Main");
    EXPECT_EQ(M().GetSceneDataFromTable(2).m_auNext[ExitReason::eFinished], 1u);
    EXPECT_STREQ(M().GetSceneDataFromTable(3).m_acName, "Settings");
    hvfw::SceneData const other = {12, "Other", {1, 1, 1, 1, 1, 1, 1}, 0};
    M().RegisterSceneData(&other);
    EXPECT_STREQ(M().GetSceneDataFromTable(12).m_acName, "Other");
    M().RegisterSceneData(nullptr);

    hvfw::SceneData const none = M().GetSceneDataFromTable(99);
    EXPECT_EQ(none.m_uId, 99u);
    EXPECT_EQ(none.m_acName[0], '\0');
    EXPECT_EQ(DiagnosticsWith("no record for scene 99"), 1u);
}

TEST_F(SceneManagerTest, MusicStreamIsTheSoundManagersWhileTheManagerLives)
{
    m_pManager.reset();
    uint32_t ids[] = {1};
    uint32_t slots[] = {1};
    hv::SoundManager::Create(1, ids, slots);
    m_pManager.reset(new TestSceneManager(m_log));
    hv::StreamingSound* music = hv::SoundManager::sm_pInstance->GetBackgroundMusic();
    EXPECT_EQ(music, &M().GetBackgroundMusic());
    EXPECT_TRUE(music->GetLoop());
    EXPECT_EQ(music->GetVolume(), 100u);
    m_pManager.reset();
    EXPECT_EQ(hv::SoundManager::sm_pInstance->GetBackgroundMusic(), nullptr);
    hv::SoundManager::Destroy();

    // Without a sound manager the stream is kept but handed to nobody.
    device::ClearDebugLines();
    m_pManager.reset(new TestSceneManager(m_log));
    EXPECT_EQ(DiagnosticsWith("no sound manager"), 1u);
}

TEST_F(SceneManagerTest, SingletonPointerIsClearedWithItsManager)
{
    hvfw::SceneManager::sm_pInstance = m_pManager.get();
    m_pManager.reset();
    EXPECT_EQ(hvfw::SceneManager::sm_pInstance, nullptr);
}

} // namespace
