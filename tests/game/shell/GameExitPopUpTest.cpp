// The exit prompt over a scene and over the main menu: its question by target, yes and
// no by key and by tap, what only clicks, the pause it keeps and gives back, the
// cut-scene it cancels, and what a scene change under it resumes.
#include "src/common/activity/shell/GameExitPopUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/Device.h"
#include "device/DeviceAudio.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ui/Button.h"
#include "src/common/activity/cutscenes/GameNisScene.h"
#include "src/common/activity/adventure/prediction/PredictionWindowState.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using game::GameExitPopUp;

// An activity introduction with a long script, to be caught under the prompt.
class LongIntro : public game::GameNisScene {
public:
    LongIntro() : game::GameNisScene("Intro") {}
    void Play() override
    {
        SeqWait(2000);
        SeqComplete();
    }
};

class ExitPromptTest : public GameSceneTest {
protected:
    // Where the art puts the buttons (their registration point is the bottom centre of
    // an 80 x 40 frame) and the text.
    static constexpr int kYesX = 180, kNoX = 300, kButtonsY = 200;

    void SetUp() override
    {
        GameSceneTest::SetUp();
        device::SetModel(device::Model::Tablet);
        hv::ScreenManager::Create();
        hv::Input::Create(1);
        content::PlaceholderAnimDesc const art[] = {
            {"ExitPopUp", {{"Idle", 1}}, 480, 272, {}, {}, {},
             {{"YesButton", kYesX, kButtonsY}, {"NoButton", kNoX, kButtonsY}, {"Text", 240, 130}}},
            {"ExitPopUpText", {{"Exit", 1}, {"Adventure", 1}, {"Main", 1}, {"Activity", 1}, {"Micromods", 1}},
             224, 40, {"Origin"}, {}, {}, {}},
            {"YesButton", {{"Active", 1}, {"Select", 1}, {"Trigger", 1}, {"Activate", 2}}, 80, 40, {"Origin"},
             {"Hotspot0"}, {}, {}},
            {"NoButton", {{"Active", 1}, {"Select", 1}, {"Trigger", 1}, {"Activate", 2}}, 80, 40, {"Origin"},
             {"Hotspot0"}, {}, {}},
            {"Intro", {{"Idle", 2}}, 64, 64, {}, {}, {}, {}},
        };
        for (content::PlaceholderAnimDesc const& desc : art)
            ASSERT_TRUE(content::PlaceholderAnim::Write(TitleFolder() + "/AnimData", desc));
        // Short clips, and a long sound to watch being paused.
        struct {
            char const* path;
            uint32_t ms;
        } const clips[] = {
            {"Dialogue/KVNA0662", 100}, {"Dialogue/KVNA0663", 100}, {"Dialogue/KVNA0664", 100},
            {"Dialogue/KVNA0665", 100}, {"SFX/h_QUIL_DefaultClickSfx_6", 100}, {"SFX/h_QUIL_MenuSelectSfx_6", 100},
            {"SFX/h_QUIL_BackSfx_6", 100}, {"SFX/Other", 10000},
        };
        for (auto const& clip : clips)
            ASSERT_TRUE(content::WriteOgg(TitleFolder() + "/Audio/" + clip.path + ".ogg",
                                          content::Tone(clip.ms * 16, 16000, 440.0), 1, 16000));
        ReplaceManager();
        M().buildable = {13, 16, 28, 29, 30};
        M().windowOnly = {28, 29, 30};
        device::ClearAudioRecords();
        device::ClearExitRequest();
    }
    void TearDown() override
    {
        m_sounds.clear();
        GameSceneTest::TearDown();
        hv::Input::Destroy();
        hv::ScreenManager::Destroy();
    }

    // The manager again, now that the screen and the art exist.
    void ReplaceManager() { NewManager(); }
    GameExitPopUp& Prompt() { return M().GetExitPrompt(); }
    bool IsOpen() { return Prompt().GetWindowState() != hv::Window::eClosed; }

    static hv::Controller& Pad() { return *hv::Input::s_pInput->GetController(0); }
    // One frame of input through the window manager with these keys.
    static void Press(uint32_t keys)
    {
        Pad().m_uTriggered = keys;
        hv::WindowManager::sm_pInstance->HandleInput();
        Pad().m_uTriggered = 0;
    }
    static void Tap(int x, int y)
    {
        hv::Screen* screen = hv::ScreenManager::Get();
        screen->ResetTouchState();
        hv::Screen::MultiTouchState touch;
        touch.m_bDown = 1;
        touch.m_bPressed = 1;
        touch.m_vPress = touch.m_vHold = touch.m_vCurrent = hv::Vector2(hv::Fixed(x), hv::Fixed(y));
        screen->m_TouchStates.push_back(touch);
        hv::WindowManager::sm_pInstance->HandleInput();
        screen->ResetTouchState();
    }
    // One frame of 33 ms: the clock and the sounds, the windows, the scene manager.
    void Step()
    {
        device::AdvanceClock(33);
        hv::SoundPlayer::m_pSoundPlayer->Update(33);
        hv::SoundManager::sm_pInstance->Update(33);
        hv::WindowManager::sm_pInstance->Update(33);
        Prompt().Update(33);
        M().Update(33);
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
    static std::vector<std::string> StartedSounds()
    {
        std::vector<std::string> out;
        for (device::AudioRecord const& r : device::AudioRecords())
            if (r.kind == device::AudioRecord::Kind::Start) {
                std::string name = r.source.substr(r.source.find_last_of('/') + 1);
                out.push_back(name.substr(0, name.find('.')));
            }
        return out;
    }
    hv::StreamingSound* PlayIn(uint32_t category)
    {
        m_sounds.emplace_back(new hv::StreamingSound("Other", true));
        EXPECT_TRUE(hv::SoundManager::sm_pInstance->Play(m_sounds.back().get(), category, false)) << category;
        return m_sounds.back().get();
    }

    std::vector<std::unique_ptr<hv::StreamingSound>> m_sounds;
};

TEST_F(ExitPromptTest, TheQuestionFollowsWhereYesLeads)
{
    struct {
        uint32_t target;
        char const* text; // null: left as it was
        char const* clip; // null: none
    } const cases[] = {
        {1, "Exit", "KVNA0662"},      {13, "Adventure", "KVNA0665"}, {28, "Main", "KVNA0663"},
        {29, "Activity", "KVNA0664"}, {31, "Micromods", nullptr},    {33, nullptr, nullptr},
    };
    uint32_t shown = Prompt().GetText()->GetCurrentSequenceHash();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.target);
        device::ClearAudioRecords();
        hv::SoundManager::sm_pInstance->Stop(1);
        Prompt().ExitPrompt(c.target);
        Steps(1);
        EXPECT_EQ(Prompt().GetTarget(), c.target);
        if (c.text != nullptr)
            shown = hv::HashString(c.text);
        EXPECT_EQ(Prompt().GetText()->GetCurrentSequenceHash(), shown);
        EXPECT_EQ(StartedSounds(), c.clip != nullptr ? std::vector<std::string>{c.clip} : std::vector<std::string>{});
    }
}

// Yes and no, by key and by tap, from a scene and from the main menu (the title).
TEST_F(ExitPromptTest, YesAndNoFromASceneAndFromTheTitle)
{
    struct {
        char const* name;
        uint32_t scene;
        uint32_t keys; // 0: a tap at x
        int tapX;
        uint32_t sceneAfter;
        bool leavesTitle;
        char const* sound;
    } const cases[] = {
        {"A in the adventure", 13, 0x10, 0, 28, false, "h_QUIL_MenuSelectSfx_6"},
        {"B in the adventure", 13, 0x20, 0, 13, false, "h_QUIL_BackSfx_6"},
        {"tap yes in the adventure", 13, 0, kYesX, 28, false, "h_QUIL_MenuSelectSfx_6"},
        {"tap no in the adventure", 13, 0, kNoX, 13, false, "h_QUIL_BackSfx_6"},
        {"A on the main menu", 28, 0x10, 0, 28, true, "h_QUIL_MenuSelectSfx_6"},
        {"B on the main menu", 28, 0x20, 0, 28, false, "h_QUIL_BackSfx_6"},
        {"tap yes on the main menu", 28, 0, kYesX, 28, true, "h_QUIL_MenuSelectSfx_6"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ReplaceManager();
        M().buildable = {13, 28};
        M().windowOnly = {28};
        device::ClearExitRequest();
        StartOn(c.scene);
        ASSERT_TRUE(M().ExitPrompt());
        EXPECT_TRUE(IsOpen());
        EXPECT_TRUE(M().IsScenePaused());
        EXPECT_EQ(Prompt().GetTarget(), c.scene == 28 ? 1u : 28u);
        Steps(2);
        device::ClearAudioRecords();
        if (c.keys != 0)
            Press(c.keys);
        else
            Tap(c.tapX, kButtonsY - 20);
        EXPECT_TRUE(Prompt().IsInputLocked());
        EXPECT_STREQ(Prompt().GetSelected()->GetState(), "Activate");
        for (int frame = 0; frame < 120 && (IsOpen() || M().IsChangingScene()); ++frame)
            Step();
        std::vector<std::string> const sounds = StartedSounds();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), c.sound);
        EXPECT_EQ(M().GetSceneId(), c.sceneAfter);
        EXPECT_EQ(device::ExitRequested(), c.leavesTitle);
        // Leaving the title keeps the prompt up, locked, until the device ends it.
        EXPECT_EQ(IsOpen(), c.leavesTitle);
        if (!c.leavesTitle) {
            EXPECT_FALSE(M().IsScenePaused());
        }
    }
}

TEST_F(ExitPromptTest, KeysThatDoNotAnswerOnlyClick)
{
    StartOn(13);
    ASSERT_TRUE(M().ExitPrompt());
    Steps(2);
    struct {
        char const* name;
        uint32_t keys;
    } const clicks[] = {
        {"Home", 0x100}, {"up", 0x1}, {"down", 0x2}, {"right", 0x4}, {"left", 0x8},
        {"left shoulder", 0x40}, {"right shoulder", 0x80}, {"Hint", 0x200},
        // A click key wins over an answer pressed with it.
        {"Home with A", 0x100 | 0x10},
    };
    for (auto const& c : clicks) {
        SCOPED_TRACE(c.name);
        device::ClearAudioRecords();
        Press(c.keys);
        Steps(1);
        EXPECT_EQ(StartedSounds(), std::vector<std::string>{"h_QUIL_DefaultClickSfx_6"});
        EXPECT_FALSE(Prompt().IsInputLocked());
        EXPECT_EQ(Prompt().GetSelected(), nullptr) << "the selection does not move";
    }
    // A tap on neither button clicks and answers nothing.
    device::ClearAudioRecords();
    Tap(20, 20);
    Steps(1);
    EXPECT_EQ(StartedSounds(), std::vector<std::string>{"h_QUIL_DefaultClickSfx_6"});
    EXPECT_FALSE(Prompt().IsInputLocked());
    EXPECT_TRUE(IsOpen());
}

TEST_F(ExitPromptTest, ASecondHomeDoesNotOpenItAgain)
{
    StartOn(13);
    ASSERT_TRUE(M().ExitPrompt());
    EXPECT_FALSE(M().ExitPrompt());
    hv::WindowManager::WindowList const& windows = hv::WindowManager::sm_pInstance->GetWindows();
    EXPECT_EQ(std::count(windows.begin(), windows.end(), &Prompt()), 1);
    // After an answer, and until it closes, every input is swallowed.
    Press(0x20);
    device::ClearAudioRecords();
    Press(0x100);
    Press(0x10);
    EXPECT_TRUE(StartedSounds().empty());
    EXPECT_FALSE(M().ExitPrompt());
    // Open again, it takes input and both buttons are idle.
    for (int frame = 0; frame < 120 && IsOpen(); ++frame)
        Step();
    ASSERT_TRUE(M().ExitPrompt());
    EXPECT_FALSE(Prompt().IsInputLocked());
    EXPECT_STREQ(Prompt().GetYesButton()->GetState(), "Active");
    EXPECT_STREQ(Prompt().GetNoButton()->GetState(), "Active");
}

TEST_F(ExitPromptTest, NoResumesTheSceneAndItsSoundsThenCloses)
{
    StartOn(13);
    std::vector<hv::StreamingSound*> playing;
    for (uint32_t c = 0; c <= 11; ++c)
        playing.push_back(PlayIn(c));
    ASSERT_TRUE(M().ExitPrompt());
    for (uint32_t c = 0; c <= 11; ++c)
        EXPECT_EQ(playing[c]->IsPaused(), c >= 1 && c <= 10) << c;
    game::PredictionWindowState::ms_bHomeHack = 1;
    Steps(2);
    Press(0x20);
    EXPECT_EQ(game::PredictionWindowState::ms_bHomeHack, 0);
    // The back sound plays out before the scene goes on; the window closes a frame later.
    bool resumedWhileOpen = false;
    for (int frame = 0; frame < 120 && IsOpen(); ++frame) {
        Step();
        resumedWhileOpen = resumedWhileOpen || (!M().IsScenePaused() && IsOpen());
    }
    EXPECT_TRUE(resumedWhileOpen);
    EXPECT_FALSE(M().IsScenePaused());
    for (uint32_t c = 0; c <= 11; ++c)
        EXPECT_FALSE(playing[c]->IsPaused()) << c;
}

// The prompt over an activity introduction: the cut-scene stands still under it, yes
// cancels it so its own ending never reports, and the scene ends with "back".
TEST_F(ExitPromptTest, OverACutSceneItPausesItForReal)
{
    M().builders[20] = [](TestGameSceneManager::SceneArgs const&) {
        TestGameSceneManager::NewScene scene;
        scene.m_pScene.reset(new LongIntro());
        return scene;
    };
    // Its own ending would lead to the activity (16), "back" to the picker (29).
    M().buildable = {16, 29};
    M().windowOnly = {29};
    M().SetGameMode(game::GameSceneManager::eActivityMode);
    StartOn(20);
    ASSERT_EQ(M().GetSceneId(), 20u);

    ASSERT_TRUE(M().ExitPrompt());
    // Far longer than the cut-scene's script: it does not end under the prompt.
    Steps(200);
    EXPECT_EQ(M().GetSceneId(), 20u);
    EXPECT_FALSE(M().IsChangingScene());

    Press(0x10);
    EXPECT_TRUE(static_cast<hvfw::NisScene*>(M().GetScene())->IsScriptEmpty()) << "yes cancels it at once";
    for (int frame = 0; frame < 200 && M().GetSceneId() == 20u; ++frame)
        Step();
    // Back from an introduction in activity mode leads to the activity picker.
    EXPECT_EQ(M().GetSceneId(), 29u);
    Finish();
    Steps(100);
    EXPECT_EQ(M().GetSceneId(), 29u) << "the cancelled cut-scene reported nothing more";
    EXPECT_EQ(M().built.size(), 1u);
}

// A scene change that closes the prompt gives back what it paused.
TEST_F(ExitPromptTest, ASceneChangeThatClosesThePromptResumesWhatItPaused)
{
    StartOn(13);
    hv::StreamingSound* narration = PlayIn(1);
    hv::StreamingSound* effects = PlayIn(10);
    hv::StreamingSound music("Other", true);
    hv::SoundManager::sm_pInstance->SetBackgroundMusic(&music);
    ASSERT_TRUE(music.Play());
    ASSERT_TRUE(M().ExitPrompt());
    EXPECT_TRUE(narration->IsPaused());
    EXPECT_TRUE(music.IsPaused());

    // The scene ends under the prompt (as the developer's settings chord can make it).
    M().DoneScene(hvfw::ExitReason::eBack);
    Finish();
    EXPECT_EQ(M().GetSceneId(), 28u);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(narration->IsPaused());
    EXPECT_FALSE(effects->IsPaused());
    EXPECT_FALSE(music.IsPaused());
    hv::SoundManager::sm_pInstance->SetBackgroundMusic(nullptr);
}

} // namespace

// ---------------------------------------------------------------------------------
// Through the title's frame loop: Home opens the prompt once, and the device's suspend
// leaves the pause to the prompt.

#include <cstdlib>

#include "framework/app/ScreenTransition.h"
#include "src/common/activity/shell/GameApp.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/PlaceholderTitle.h"

namespace {

class TitleExitPromptTest : public DeviceTest {
protected:
    void TearDown() override
    {
        ExitApp();
        DeviceTest::TearDown();
    }
    void ExitApp()
    {
        if (m_bEntered)
            m_app->Exit();
        m_bEntered = false;
        m_app.reset(new game::GameApp(nullptr));
    }
    void Frame()
    {
        device::AdvanceClock(33);
        m_app->Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Press(uint32_t buttons)
    {
        device::PushButtons(buttons);
        Frame();
        device::PushButtons(0);
        Frame();
    }
    static game::GameSceneManager* Scenes()
    {
        return static_cast<game::GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
    }
    // The first activity's introduction, made current as the title makes its first scene.
    void StartOnIntroduction()
    {
        m_app->Enter();
        m_bEntered = true;
        Frame();
        Scenes()->SetSceneData(Scenes()->GetSceneDataFromTable(20));
        Scenes()->CreateCurrScene();
        for (int i = 0; i < 100 && (Scenes()->IsChangingScene() ||
                                    hvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning());
             ++i)
            Frame();
        ASSERT_EQ(Scenes()->GetSceneId(), 20u);
    }
    static size_t HomeSounds()
    {
        size_t n = 0;
        for (device::AudioRecord const& r : device::AudioRecords())
            n += r.kind == device::AudioRecord::Kind::Start && r.source.find("h_QUIL_HomeSfx_6") != std::string::npos;
        return n;
    }

    std::unique_ptr<game::GameApp> m_app{new game::GameApp(nullptr)};
    bool m_bEntered = false;
};

TEST_F(TitleExitPromptTest, HomeOpensThePromptOnceAndNoGoesBack)
{
    StartOnIntroduction();
    device::ClearAudioRecords();
    Press(0x100);
    EXPECT_TRUE(Scenes()->IsExitPromptOpen());
    EXPECT_TRUE(Scenes()->IsScenePaused());
    EXPECT_EQ(Scenes()->GetExitPrompt().GetTarget(), 29u) << "back from an introduction leads to the picker";
    size_t const homeSounds = HomeSounds();
    hv::WindowManager::WindowList const& windows = hv::WindowManager::sm_pInstance->GetWindows();
    EXPECT_EQ(std::count(windows.begin(), windows.end(), &Scenes()->GetExitPrompt()), 1);

    // Home again: nothing reopens, no Home sound; the prompt only clicks.
    Press(0x100);
    EXPECT_EQ(HomeSounds(), homeSounds);
    EXPECT_EQ(std::count(windows.begin(), windows.end(), &Scenes()->GetExitPrompt()), 1);
    EXPECT_FALSE(Scenes()->GetExitPrompt().IsInputLocked());

    // The device pausing and resuming the title leaves the scene paused under the prompt.
    m_app->Suspend();
    m_app->Resume();
    EXPECT_TRUE(Scenes()->IsScenePaused());

    // This title folder has no art for the buttons: B answers all the same.
    Press(0x20);
    EXPECT_TRUE(Scenes()->GetExitPrompt().IsInputLocked());
    // The introduction goes on where it stood (and, played out, leads to the ride).
    for (int i = 0; i < 60 && Scenes()->IsExitPromptOpen(); ++i)
        Frames(1);
    EXPECT_FALSE(Scenes()->IsExitPromptOpen());
    EXPECT_FALSE(Scenes()->IsScenePaused());
    EXPECT_EQ(Scenes()->GetSceneId(), 20u);
    EXPECT_FALSE(device::ExitRequested());
}

// The placeholder title's prompt drawn over the introduction on both screens: the
// buttons stand where the art places them in the title's layout, which the handheld
// shows through its window on the middle of it.
TEST_F(TitleExitPromptTest, ThePromptIsDrawnWhereItsArtPlacesItOnBothModels)
{
    ASSERT_TRUE(testsupport::CopyPlaceholderTitle(TitleFolder()));
    auto widened = [](char const* name) {
        content::Colour const c = content::PlaceholderAnim::NameColour(name);
        return std::vector<int>{c.r | c.r >> 5, c.g | c.g >> 5, c.b | c.b >> 5};
    };
    struct {
        char const* name;
        device::Model model;
        int dx, dy; // layout to device pixels
    } const cases[] = {
        {"tablet", device::Model::Tablet, 0, 0},
        {"handheld", device::Model::Handheld, -80, -16},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ExitApp();
        device::SetModel(c.model);
        StartOnIntroduction();
        Press(0x100);
        ASSERT_TRUE(Scenes()->IsExitPromptOpen());
        Frames(3);
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(device::ReadPixels(rgba, width, height));
        // Inside each button, below its lettering: the title's art is 80 x 40 with its
        // registration point at the bottom middle, at (180, 200) and (300, 200).
        for (auto const& button : {std::make_pair("YesButton", 180), std::make_pair("NoButton", 300)}) {
            int const x = button.second + 25 + c.dx, y = 192 + c.dy;
            size_t const at = (static_cast<size_t>(y) * width + x) * 4;
            std::vector<int> const want = widened(button.first);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(rgba[at + k], want[k], 8) << button.first << " channel " << k;
        }
        Press(0x20);
        Frames(30);
        EXPECT_FALSE(Scenes()->IsExitPromptOpen());
    }
}

} // namespace
