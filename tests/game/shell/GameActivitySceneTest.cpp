// The title's activity base on the simulated device, with a small activity of its own
// (a question manager at scene 16): the click on every press, hints counted through the
// question manager, Home left to the title, the hint pictures for each screen, the
// training overlay's script, the wrong-input hand-off and the level kept in the save.
#include "src/common/activity/shared/GameActivityScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "device/DeviceAudio.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "framework/ui/Button.h"
#include "framework/ui/MoxaSoftButtons.h"
#include "src/common/activity/shared/ActivityInvalidInputWindow.h"
#include "src/common/activity/shared/GameQuestionManager.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace {

using game::GameActivityScene;

constexpr uint32_t kUp = 0x1, kRight = 0x4, kLeft = 0x8, kA = 0x10, kB = 0x20, kLS = 0x40, kRS = 0x80, kHome = 0x100,
                   kHint = 0x200;
char const* const kClick = "h_QUIL_DefaultClickSfx_6";

// A small activity: its question manager logs every hint the child asks for.
class HintActivity : public GameActivityScene {
public:
    HintActivity() : GameActivityScene(true) { m_Questions.SetQuestionText("the red ring"); }
    void PressedHint() override
    {
        GameActivityScene::PressedHint();
        m_Questions.SetState(hvfw::QuestionManager::ePlayHint);
    }
    void PressedMenu() override
    {
        GameActivityScene::PressedMenu();
        ++menus;
    }
    void StylusDown(hv::Vector2 p) override
    {
        GameActivityScene::StylusDown(p);
        ++stylusDowns;
    }
    game::GameQuestionManager& Questions() { return m_Questions; }
    int menus = 0;
    int stylusDowns = 0;

private:
    game::GameQuestionManager m_Questions;
};

// Builds the small activity for scene 16, the rest as the test manager does.
class ActivityManager : public TestGameSceneManager {
public:
    SceneBuilder FindSceneBuilder(uint32_t buildId) const override
    {
        if (buildId != 16)
            return TestGameSceneManager::FindSceneBuilder(buildId);
        return [](SceneArgs const&) {
            NewScene scene;
            scene.m_pScene.reset(new HintActivity());
            return scene;
        };
    }
};

class GameActivitySceneTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        hv::PathRegistry::Create();
        hv::GameHost::Create();
        hv::Input::Create(1);
        for (char const* name : {"DPad", "TrainingOverlay", "TrainingOverlay_Mox"}) {
            content::PlaceholderAnimDesc desc;
            desc.name = name;
            desc.sequences = {{"Idle", 2}, {"Flash", 3}};
            desc.points = {"Origin"};
            ASSERT_TRUE(content::PlaceholderAnim::Write(TitleFolder() + "/AnimData", desc));
        }
        // The stylus's tip stands at its bottom centre, its origin is the same point: a
        // second point series shows a tip away from the origin.
        for (char const* name : {"Stylus", "Stylus_Mox"}) {
            content::PlaceholderAnimDesc desc;
            desc.name = name;
            desc.sequences = {{"Show", 1}, {"Blank", 1}};
            desc.points = {"Origin", "Tip"};
            desc.width = name[6] == '_' ? 96 : 64;
            ASSERT_TRUE(content::PlaceholderAnim::Write(TitleFolder() + "/AnimData", desc));
        }
        WriteSound("Audio/SFX/h_QUIL_DefaultClickSfx_6.ogg", 50);
        WriteSound("Audio/SFX/h_QUIL_HintButtonSfx_6.ogg", 50);
        WriteSound("Audio/Dialogue/KVNA0666.ogg", 300);
        Start(device::Model::Tablet);
    }
    void TearDown() override
    {
        StopManager();
        hvfw::SceneManager::sm_pInstance = &M();
        hv::ScreenManager::Destroy();
        hv::Input::Destroy();
        hv::GameHost::Destroy();
        hv::PathRegistry::Destroy();
        GameSceneTest::TearDown();
    }

    // The screen of the model, then a scene manager laid out for it, with the activity
    // current at scene 16.
    void Start(device::Model model)
    {
        StopManager();
        hv::ScreenManager::Destroy();
        device::SetModel(model);
        hv::ScreenManager::Create();
        m_pManager.reset(new ActivityManager());
        hvfw::SceneManager::sm_pInstance = m_pManager.get();
        m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(16));
        m_pManager->CreateCurrScene();
        ASSERT_NE(Activity(), nullptr);
        auto const& views = hv::WindowManager::sm_pInstance->GetWindows();
        ASSERT_EQ(std::count(views.begin(), views.end(), Activity()->GetView(0)), 1) << "the manager opens the view";
        device::ClearAudioRecords();
        device::ClearLogRecords();
    }
    // The view leaves the window manager before its scene goes.
    void StopManager()
    {
        if (!m_pManager)
            return;
        if (Activity() != nullptr)
            while (Listed(Activity()->GetView(0)))
                hv::WindowManager::sm_pInstance->CloseWindow(Activity()->GetView(0));
        m_pManager->DestroyScene();
        m_pManager.reset();
    }
    static bool Listed(hv::Window* w)
    {
        auto const& views = hv::WindowManager::sm_pInstance->GetWindows();
        return std::count(views.begin(), views.end(), w) != 0;
    }
    ActivityManager& Scenes() { return *m_pManager; }
    HintActivity* Activity() { return dynamic_cast<HintActivity*>(m_pManager->GetScene()); }
    game::ActivityInvalidInputWindow& Reminder() { return static_cast<game::ActivityInvalidInputWindow&>(*Scenes().GetInvalidInputWindow()); }

    void WriteSound(std::string const& relative, uint32_t ms) const
    {
        EXPECT_TRUE(content::WriteOgg(TitleFolder() + "/" + relative, content::Tone(ms * 16, 16000, 300.0), 1, 16000));
    }
    // One frame as the title runs it: input to the windows, then the updates.
    void Frame(uint32_t buttons, uint32_t ms = 33)
    {
        device::PushButtons(buttons);
        device::AdvanceClock(ms);
        hv::GameHost::s_pGameHost->Update();
        hv::Input::s_pInput->Update(0);
        hv::WindowManager::sm_pInstance->HandleInput();
        hv::SoundPlayer::m_pSoundPlayer->Update(ms);
        Scenes().Update(ms);
        hv::WindowManager::sm_pInstance->Update(ms);
    }
    static long Started(std::string const& clip)
    {
        std::vector<device::AudioRecord> const records = device::AudioRecords();
        return std::count_if(records.begin(), records.end(), [&](device::AudioRecord const& r) {
            return r.kind == device::AudioRecord::Kind::Start && r.source.find(clip) != std::string::npos;
        });
    }
    static long HintRecords()
    {
        std::vector<std::string> const records = LogRecords();
        return std::count_if(records.begin(), records.end(),
                             [](std::string const& r) { return r.find("\"HintRequest\"") != std::string::npos; });
    }

    std::unique_ptr<ActivityManager> m_pManager;
};

// One click for each press of A, B, a shoulder or Hint, one for the d-pad however many
// directions went down, none while held and none for Home, which the title handles.
TEST_F(GameActivitySceneTest, EveryPressClicksOnce)
{
    struct Case {
        char const* what;
        uint32_t before, now;
        long clicks;
    } const cases[] = {
        {"A", 0, kA, 1},
        {"B", 0, kB, 1},
        {"left shoulder", 0, kLS, 1},
        {"right shoulder", 0, kRS, 1},
        {"Hint", 0, kHint, 1},
        {"left and up together", 0, kLeft | kUp, 1},
        {"A and the d-pad", 0, kA | kRight, 2},
        {"d-pad held", kLeft, kLeft, 0},
        {"Home", 0, kHome, 0},
        {"nothing", 0, 0, 0},
    };
    for (Case const& c : cases) {
        Frame(c.before);
        device::ClearAudioRecords();
        Frame(c.now);
        EXPECT_EQ(Started(kClick), c.clicks) << c.what;
        Frame(0);
    }
    EXPECT_EQ(Activity()->menus, 1) << "Home reaches its hook and nothing more";
    EXPECT_EQ(HintRecords(), 1) << "only the Hint case asked for a hint";
}

// The device's Hint button counts one hint per press, and none while the scene is
// paused or its input locked.
TEST_F(GameActivitySceneTest, HintsAreCountedPerPress)
{
    Start(device::Model::Handheld);
    Frame(kHint);
    Frame(kHint);
    Frame(0);
    Frame(kHint);
    Frame(0);
    EXPECT_EQ(HintRecords(), 2);
    Activity()->Pause();
    Frame(kHint);
    Frame(0);
    Activity()->Resume();
    Activity()->LockInput();
    Frame(kHint);
    Frame(0);
    EXPECT_EQ(HintRecords(), 2) << "no hint while paused or locked";
    Activity()->UnlockInput();
    Frame(kHint);
    EXPECT_EQ(HintRecords(), 3);
    EXPECT_EQ(Started(kClick), 3);
}

// A touch on the tablet's Hint button is the Hint hook and nothing else in that update,
// whatever holds the scene: the button shows "Trigger" and its flag is spent.
TEST_F(GameActivitySceneTest, TheOnScreenHintIsTheHintHookAlone)
{
    struct Case {
        char const* what;
        void (*hold)(GameActivityScene&);
        uint32_t buttons;
        bool touch;
    } const cases[] = {
        {"running", [](GameActivityScene&) {}, 0, false},
        {"paused", [](GameActivityScene& a) { a.Pause(); }, 0, false},
        {"input locked", [](GameActivityScene& a) { a.LockInput(); }, 0, false},
        {"with A, Home and the device's Hint", [](GameActivityScene&) {}, kA | kHome | kHint, false},
        {"with a touch going down", [](GameActivityScene&) {}, 0, true},
    };
    for (Case const& c : cases) {
        Start(device::Model::Tablet);
        HintActivity& a = *Activity();
        hvfw::MoxaSoftButtons* soft = Scenes().GetSoftButtons();
        ASSERT_NE(soft, nullptr);
        c.hold(a);
        soft->m_bHintTouched = 1;
        // Straight to the view: the buttons' window would take a touch going down itself.
        EXPECT_TRUE(HandleInputWith(*a.GetView(0), c.buttons, c.touch)) << c.what;
        EXPECT_FALSE(Scenes().GetHintButtonTouched()) << c.what;
        EXPECT_STREQ(soft->GetHintButton()->GetState(), "Trigger") << c.what;
        EXPECT_EQ(HintRecords(), 1) << c.what;
        EXPECT_EQ(Started(kClick), 1) << c.what << ": the hint's click only";
        EXPECT_EQ(a.menus, 0) << c.what;
        EXPECT_EQ(a.stylusDowns, 0) << c.what;

        // Spent: the next update is the usual dispatch, which a held scene refuses.
        bool const held = a.IsPaused() || a.IsInputLocked();
        EXPECT_EQ(HandleInputWith(*a.GetView(0), kHint, false), !held) << c.what;
        EXPECT_EQ(HintRecords(), held ? 1 : 2) << c.what;
    }
}

// The tablet's pictures on a 480-wide screen, the handheld's otherwise; all hidden, held
// on frame 0 at the middle of what the screen shows, in the world engine.
TEST_F(GameActivitySceneTest, HintPicturesForEachScreen)
{
    struct Case {
        device::Model model;
        char const* stylus;
        char const* overlay;
    } const cases[] = {
        {device::Model::Tablet, "Stylus_Mox", "TrainingOverlay_Mox"},
        {device::Model::Handheld, "Stylus", "TrainingOverlay"},
    };
    for (Case const& c : cases) {
        Start(c.model);
        GameActivityScene& a = *Activity();
        struct Picture {
            hv::TileAnimation* animation;
            char const* name;
            char const* sequence;
            int depth;
        } const pictures[] = {
            {a.GetDPadAnimation(), "DPad", "Idle", 1},
            {a.GetStylusAnimation(), c.stylus, "Show", 1},
            {a.GetTrainingOverlay(), c.overlay, "Idle", 0},
        };
        for (Picture const& p : pictures) {
            ASSERT_NE(p.animation, nullptr) << p.name;
            EXPECT_EQ(p.animation->GetTileAnimData(), a.GetAnimDataMap().GetAnimData(p.name)) << p.name;
            EXPECT_FALSE(p.animation->m_bVisible) << p.name;
            EXPECT_EQ(p.animation->GetCurrentSequenceHash(), hv::HashString(p.sequence)) << p.name;
            EXPECT_EQ(p.animation->GetCurrentFrame(), 0u) << p.name;
            EXPECT_EQ(p.animation->m_Position.x, hv::Fixed(240)) << p.name;
            EXPECT_EQ(p.animation->m_Position.y, hv::Fixed(136)) << p.name;
            EXPECT_EQ(p.animation->GetDepth(), hv::Fixed(p.depth)) << p.name;
            EXPECT_TRUE(a.GetWorldEngine().HasAnimation(p.animation)) << p.name;
        }
        EXPECT_EQ(a.GetAnimDataMap().GetCount(), 3u) << "one version of each";
    }
}

TEST_F(GameActivitySceneTest, TheStylusTipMovesWhereItIsPut)
{
    GameActivityScene& a = *Activity();
    hv::Vector2 const start = a.GetStylusAnimationTipPosition();
    for (hv::Vector2 const p : {hv::Vector2(hv::Fixed(100), hv::Fixed(50)), hv::Vector2(hv::Fixed(-7), hv::Fixed(300)),
                                start}) {
        a.SetStylusAnimationTipPosition(p);
        EXPECT_EQ(a.GetStylusAnimationTipPosition(), p);
    }
}

// Showing the overlay drops whatever the scene had queued and flashes it, then holds
// "Idle"; hiding it leaves the queue alone.
TEST_F(GameActivitySceneTest, TrainingOverlayScript)
{
    GameActivityScene& a = *Activity();
    hvfw::Sequencer& script = a.GetSequencer();
    script.AppendItem(new hvfw::WaitSeqItem(60000));
    a.ShowTrainingOverlay(false);
    EXPECT_FALSE(a.GetTrainingOverlay()->m_bVisible);
    EXPECT_EQ(std::distance(script.begin(), script.end()), 1) << "hiding leaves the queue";

    a.ShowTrainingOverlay(true);
    EXPECT_TRUE(a.GetTrainingOverlay()->m_bVisible);
    ASSERT_EQ(std::distance(script.begin(), script.end()), 2) << "the long wait is gone";
    std::vector<uint32_t> sequences;
    for (int frame = 0; frame < 40 && !script.IsEmpty(); ++frame) {
        Frame(0);
        uint32_t const now = a.GetTrainingOverlay()->GetCurrentSequenceHash();
        if (sequences.empty() || sequences.back() != now)
            sequences.push_back(now);
    }
    EXPECT_TRUE(script.IsEmpty()) << "both steps end with their sequences";
    EXPECT_EQ(sequences, (std::vector<uint32_t>{hv::HashString("Flash"), hv::HashString("Idle")}));
    a.ShowTrainingOverlay(false);
    EXPECT_FALSE(a.GetTrainingOverlay()->m_bVisible);
}

// A wrong stylus input pauses the scene and shows the reminder over it, centred on what
// the screen shows; a second one while it runs changes nothing; when it has run the
// scene goes on. A wrong d-pad input only pauses.
TEST_F(GameActivitySceneTest, WrongInputShowsTheReminderOncePerTrigger)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        Start(model);
        GameActivityScene& a = *Activity();
        EXPECT_EQ(Reminder().GetStylusPicture()->m_Position.x, hv::Fixed(240));
        EXPECT_EQ(Reminder().GetStylusPicture()->m_Position.y, hv::Fixed(136));

        a.StylusIsInvalid();
        EXPECT_TRUE(a.IsPaused());
        ASSERT_TRUE(Scenes().IsInvalidInputWindowOpen());
        auto const& top = hv::WindowManager::sm_pInstance->GetTopWindows();
        EXPECT_EQ(std::count(top.begin(), top.end(), &Reminder()), 1);
        long const steps = std::distance(Reminder().GetScript().begin(), Reminder().GetScript().end());
        EXPECT_GT(steps, 8);
        a.StylusIsInvalid();
        Scenes().PlayStylusInputReminderIfNecessary();
        EXPECT_EQ(std::distance(Reminder().GetScript().begin(), Reminder().GetScript().end()), steps);
        EXPECT_EQ(std::count(top.begin(), top.end(), &Reminder()), 1);

        // Four blinks of 500 ms.
        for (int frame = 0; frame < 100 && Scenes().IsInvalidInputWindowOpen(); ++frame)
            Frame(0);
        EXPECT_FALSE(Scenes().IsInvalidInputWindowOpen());
        EXPECT_FALSE(a.IsPaused());
        EXPECT_EQ(Started("KVNA0666"), 1);

        a.DPadIsInvalid();
        EXPECT_TRUE(a.IsPaused());
        EXPECT_FALSE(Scenes().IsInvalidInputWindowOpen());
        a.Resume();
    }
}

// A pause while the reminder runs (a suspend) closes the reminder and leaves the scene
// paused; a pause with the reminder closed does not touch it.
TEST_F(GameActivitySceneTest, APauseWhileTheReminderRunsHolds)
{
    GameActivityScene& a = *Activity();
    Scenes().PauseScene();
    EXPECT_FALSE(Scenes().IsInvalidInputWindowOpen());
    Scenes().ResumeScene();
    EXPECT_FALSE(a.IsPaused());

    // The first request shows the reminder, the second plays the dead click; reach the
    // full one again.
    a.StylusIsInvalid();
    ASSERT_TRUE(Scenes().IsInvalidInputWindowOpen());
    Scenes().PauseScene();
    EXPECT_FALSE(Scenes().IsInvalidInputWindowOpen());
    EXPECT_TRUE(a.IsPaused()) << "closing the reminder must not undo the pause";
    auto const& top = hv::WindowManager::sm_pInstance->GetTopWindows();
    EXPECT_EQ(std::count(top.begin(), top.end(), &Reminder()), 0);
    Scenes().ResumeScene();
    EXPECT_FALSE(a.IsPaused());
}

// The activity's level comes from the save and goes back to it: the next visit starts
// where this one ended.
TEST_F(GameActivitySceneTest, TheLevelIsKeptInTheSave)
{
    Save().SetData_ActivityLevel(0, 3);
    Save().SetData_ActivitySublevel(0, 2);
    Start(device::Model::Tablet);
    game::GameQuestionManager& q = Activity()->Questions();
    EXPECT_EQ(q.GetLevel(), 3u);
    EXPECT_EQ(q.GetSublevel(), 2u);
    q.SetMaxLevel(10);
    q.SetSublevelsPerLevel(3, 2);
    q.SetRoundCount(2);
    q.SetCaCount(5);
    ASSERT_TRUE(q.SublevelUp());
    EXPECT_EQ(q.GetLevel(), 4u);
    EXPECT_EQ(Save().GetData_ActivityLevel(0), 4);
    EXPECT_EQ(Save().GetData_ActivitySublevel(0), 1);

    Start(device::Model::Tablet);
    EXPECT_EQ(Activity()->Questions().GetLevel(), 4u);
    EXPECT_EQ(Activity()->Questions().GetSublevel(), 1u);
}

} // namespace
