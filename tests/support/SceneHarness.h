#ifndef TESTS_SUPPORT_SCENEHARNESS_H
#define TESTS_SUPPORT_SCENEHARNESS_H

// A light stand for the title's scenes: the game's own scene manager, save, sound
// categories, badges, styles and usage log over the engine services a scene uses, on
// the device stand-in with the placeholder title's content, under the manual clock.
// Unlike the whole title it builds no logo, no screen transition, no 3D model manager
// and no debug overlay: a test builds only the scene it is about (JumpTo), frames run
// input and update only, and the screen is drawn only where a test asks (Draw) and
// before a tap (what a touch can hit is known once the frame has been drawn). Drawing
// is most of what a frame of the whole title costs on the software renderer.
//
// The game title object is kept, never entered, for its input step (the Home button's
// handling) and its script; Leave is the title's own shut-down, which writes the save.
//
// Header only: the shared test library links no layer above the device, and each game
// test program that includes this links the game.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/DeviceAudio.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/DownloadManager.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/core/Vector3.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/text/FontManager.h"
#include "framework/curriculum/BadgeManager.h"
#include "framework/curriculum/Logger.h"
#include "framework/ui/Button.h"
#include "framework/ui/MoxaSoftButtons.h"
#include "framework/world/StyleManager.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/GameSoundManager.h"
#include "src/common/activity/shell/GameTitle.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/PlaceholderTitle.h"

class SceneHarness : public DeviceTest {
protected:
    static const uint32_t kFrameMs = testsupport::kFrameMs;
    // Controller bits.
    static const uint32_t kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8, kA = 0x10, kB = 0x20;
    static const uint32_t kLeftShoulder = 0x40, kRightShoulder = 0x80, kHome = 0x100, kHint = 0x200;

    // The placeholder title is copied once for all the tests of a suite; they only read it.
    static void SetUpTestSuite()
    {
        Title() = (std::filesystem::temp_directory_path() / ("scene-harness-" + std::to_string(getpid()))).string();
        RemoveTree(Title());
        if (!testsupport::CopyPlaceholderTitle(Title()))
            Title().clear();
    }
    static void TearDownTestSuite()
    {
        if (!Title().empty())
            RemoveTree(Title());
    }

    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetDebugEcho(false);
        ASSERT_FALSE(Title().empty()) << "the placeholder title could not be copied";
        device::SetTitleFolder(Title());
    }
    void TearDown() override
    {
        Leave();
        DeviceTest::TearDown();
    }

    // The services, in the title's order, and the save read; no scene yet. One frame of
    // input then runs, as after the title's start.
    void Enter(device::Model model = device::Model::Tablet)
    {
        Leave();
        device::SetModel(model);
        hv::GameHost::Create();
        hv::PathRegistry::Create();
        hv::ScreenManager::Create();
        hv::Settings::Create();
        hv::WindowManager::Create();
        hv::DownloadManager::Create();
        hv::Input::Create(1);
        hv::FontManager::Create();
        hv::SoundPlayer::Create(16, false);
        hvfw::BadgeManager::Create();
        hv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
        m_title.RegisterSettings();
        hv::Input::s_pInput->Update(0);

        game::GameSoundManager::Create();
        game::GameSceneManager::Create();
        game::GameSaveGame::Create();
        hvfw::StyleManager::Create();
        hvfw::Logger::Create();
        game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
        save->ReadAllData();
        game::GameBadge::FillBadgeTable(game::GameTitle::s_Badges);
        for (uint32_t k = 0; k < game::GameBadge::kBadgeCount; ++k)
            game::GameTitle::s_Badges[k].m_uEarned = save->GetData_Badge(static_cast<int>(k)) ? 1 : 0;
        hvfw::BadgeManager::sm_pInstance->SetBadges(game::GameTitle::s_Badges, game::GameBadge::kBadgeCount);
        hv::TileAnimation::SetDefaultFramesPerSecond(hv::Fixed(12));
        m_bEntered = true;
        Frame();
    }

    // The title's shut-down: the scene ends, the save is written, the services go.
    void Leave()
    {
        if (!m_bEntered)
            return;
        m_bEntered = false;
        m_title.Leave();
    }

    // Makes id the current scene at once, as the title makes its first scene, and lets
    // it start; the device's audio and debug records start afresh with it.
    void JumpTo(uint32_t id)
    {
        device::ClearAudioRecords();
        device::ClearDebugLines();
        Scenes()->SetSceneData(Scenes()->GetSceneDataFromTable(id));
        ASSERT_TRUE(Scenes()->CreateCurrScene()) << id;
        Settle();
    }

    // One frame as the title runs it, without drawing.
    void Frame(uint32_t buttons = 0, uint32_t ms = kFrameMs)
    {
        device::PushButtons(buttons);
        device::AdvanceClock(ms);
        m_title.HandleInput();
        m_title.Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Draws the open windows and shows the frame, for a test that reads pixels.
    void Draw() { m_title.Draw(); }

    // Frames until no scene change runs.
    void Settle()
    {
        for (int i = 0; i < 300 && (Scenes()->IsChangingScene() || i < 2); ++i)
            Frame();
        ASSERT_FALSE(Scenes()->IsChangingScene());
    }

    // A tap at a point of the 480 x 272 layout, in the model's device pixels (the
    // handheld shows the middle of the layout), on the frame as drawn.
    void Tap(hv::Vector3 const& p)
    {
        int const x = p.x.ToInt() - (480 - device::ScreenWidth()) / 2;
        int const y = p.y.ToInt() - (272 - device::ScreenHeight()) / 2;
        Draw();
        device::PushTouch(x, y, true);
        Frame();
        device::PushTouch(x, y, false);
        Frame();
    }
    // A touch on the tablet's drawn Hint button (top right), held one frame as a finger
    // is: the buttons' window takes the press, the scene reads it on the next frame.
    void TapHintButton()
    {
        int const x = 456, y = 20;
        Draw();
        hvfw::MoxaSoftButtons* soft = Scenes()->GetSoftButtons();
        ASSERT_TRUE(soft != nullptr &&
                    soft->GetHintButton()->HitTest(hv::Vector2(hv::Fixed(x), hv::Fixed(y)), true, true))
            << "no Hint button drawn there";
        device::PushTouch(x, y, true);
        Frame();
        Frame();
        device::PushTouch(x, y, false);
        Frame();
    }
    void Press(uint32_t buttons)
    {
        Frame(buttons);
        Frame(0);
    }

    static game::GameSceneManager* Scenes()
    {
        return static_cast<game::GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
    }
    static game::GameSaveData& Save() { return game::GameSaveGame::s_pSaveGame->GetData(); }

    // Base names of the streams started since the last clear, in order.
    static std::vector<std::string> Started()
    {
        std::vector<std::string> out;
        for (device::AudioRecord const& r : device::AudioRecords()) {
            if (r.kind != device::AudioRecord::Kind::Start)
                continue;
            std::string name = r.source.substr(r.source.find_last_of('/') + 1);
            out.push_back(name.substr(0, name.find('.')));
        }
        return out;
    }
    // The debug lines holding part.
    static size_t Diagnostics(std::string const& part)
    {
        size_t n = 0;
        for (std::string const& line : device::DebugLines())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    game::GameTitle m_title;
    bool m_bEntered = false;

    // The suite's copy of the placeholder title (a suite may add fixture files to it).
    static std::string& Title()
    {
        static std::string s_sTitle;
        return s_sTitle;
    }
};

#endif
