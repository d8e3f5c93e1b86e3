#ifndef TESTS_FUZZ_FUZZSCENES_H
#define TESTS_FUZZ_FUZZSCENES_H

// The title's own scenes for the level targets. Made once per process: a device root of
// its own under the manual clock, a title folder of links to the placeholder title the
// build wrote (its "Levels" a real folder, so that a target can put its input in place of
// one level), and the title's services as the title makes them. Each input then builds one
// scene through the game's scene manager (a fresh one, so nothing of the last input's
// scene changes is left), runs frames of input and update without drawing, and ends it.
// A broken promise aborts, which the fuzzer reports.
#include <cstdint>
#include <filesystem>
#include <string>

#include "device/Device.h"
#include "device/DeviceAudio.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/DownloadManager.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/text/FontManager.h"
#include "framework/curriculum/BadgeManager.h"
#include "framework/curriculum/Logger.h"
#include "framework/world/StyleManager.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/GameSoundManager.h"
#include "src/common/activity/shell/GameTitle.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/support/content/Content.h"

namespace fuzz {

class FuzzScenes {
public:
    // One frame of the title's 30 a second.
    static const uint32_t kFrameMs = 33;

    static FuzzScenes& Begin()
    {
        // Never deleted: the services stay up until the process ends, when only the
        // temporary folder goes.
        static FuzzScenes* const scenes = new FuzzScenes();
        device::ClearDebugLines();
        device::ClearAudioRecords();
        // The same draws for an input replayed alone.
        hv::GameHost::SetRandomSeed(1);
        return *scenes;
    }

    // The input in place of the title's level file name (as "Adv_Zone_1.fun").
    void WriteLevel(std::string const& name, uint8_t const* data, size_t size) const
    {
        std::string const path = m_sTitle + "/Levels/" + name;
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        Require(content::WriteFile(path, content::Bytes(data, data + size)));
    }

    // A save as a new player's, before the scene is built.
    static game::GameSaveData& FreshSave()
    {
        game::GameSaveGame::s_pSaveGame->ResetData();
        return game::GameSaveGame::s_pSaveGame->GetData();
    }

    // Scene id, built and entered as the title makes its first scene. False when the
    // manager would not build it.
    bool Start(uint32_t id)
    {
        game::GameSceneManager::Create();
        game::GameSceneManager* scenes = Scenes();
        scenes->SetSceneData(scenes->GetSceneDataFromTable(id));
        return scenes->CreateCurrScene();
    }
    // The scene and the manager go; the next input starts afresh. A stylus left down
    // is lifted in a last frame of this scene's, not in the next input's first.
    void End()
    {
        device::PushTouch(0, 0, false);
        Frame();
        // The input takes one touch change a frame: what this input queued and no frame
        // read goes with it, not into the next input's first frames.
        hv::Input::s_pInput->Resume();
        // No sound outlives its input: a voice still playing would be freed in the next
        // input, and libFuzzer leak-checks an input again when its allocations outnumber
        // its frees. The categories' sounds before the scene goes (they own copies), and
        // whatever else still plays once it has gone.
        hv::SoundManager::sm_pInstance->StopAll();
        game::GameSceneManager::Destroy();
        hv::SoundPlayer::m_pSoundPlayer->StopAll();
        // The records the input wrote go with it: an input that ends with more allocations
        // than frees is run again by libFuzzer, and then leak-checked.
        device::ClearDebugLines();
        device::ClearAudioRecords();
        device::ClearLogRecords();
    }

    // One frame as the title runs it, without drawing.
    void Frame(uint32_t buttons = 0)
    {
        device::PushButtons(buttons);
        device::AdvanceClock(kFrameMs);
        m_Title.HandleInput();
        m_Title.Update();
    }

    static game::GameSceneManager* Scenes()
    {
        return static_cast<game::GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
    }

private:
    FuzzScenes()
    {
        static Folder root;
        m_sRoot = root.path;
        m_sTitle = m_sRoot + "/Title";
        LinkTitle();
        device::Reset();
        device::SetDebugEcho(false);
        device::SetRoot(m_sRoot);
        device::SetClockMode(device::ClockMode::Manual);
        device::SetModel(device::Model::Tablet);
        device::SetTitleFolder(m_sTitle);
        device::SetPackageId("Fuzz");
        device::SetPlayer(1);
        // Only the newest few: a long run writes many.
        device::SetKeptRecords(64);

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
        m_Title.RegisterSettings();
        hv::Input::s_pInput->Update(0);

        game::GameSoundManager::Create();
        game::GameSaveGame::Create();
        hvfw::StyleManager::Create();
        hvfw::Logger::Create();
        game::GameSaveGame::s_pSaveGame->ReadAllData();
        game::GameBadge::FillBadgeTable(game::GameTitle::s_Badges);
        hvfw::BadgeManager::sm_pInstance->SetBadges(game::GameTitle::s_Badges, game::GameBadge::kBadgeCount);
        hv::TileAnimation::SetDefaultFramesPerSecond(hv::Fixed(12));
    }
    FuzzScenes(FuzzScenes const&) = delete;
    FuzzScenes& operator=(FuzzScenes const&) = delete;

    struct Folder {
        std::string path = TempRoot() + "/scenes-fuzz-XXXXXX";
        Folder() { Require(mkdtemp(&path[0]) != nullptr); }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };

    // Links, not copies: the title is megabytes, and only the levels change.
    void LinkTitle() const
    {
        namespace fs = std::filesystem;
        fs::path const from(FUZZ_PLACEHOLDER_TITLE);
        Require(fs::is_directory(from / "Levels"));
        Require(fs::create_directories(m_sTitle + "/Levels"));
        for (fs::directory_entry const& e : fs::directory_iterator(from)) {
            if (e.path().filename() != "Levels")
                fs::create_symlink(e.path(), fs::path(m_sTitle) / e.path().filename());
        }
        for (fs::directory_entry const& e : fs::directory_iterator(from / "Levels"))
            fs::create_symlink(e.path(), m_sTitle + "/Levels/" + e.path().filename().string());
    }

    std::string m_sRoot;
    std::string m_sTitle;
    game::GameTitle m_Title;
};

} // namespace fuzz

#endif
