#include "src/common/activity/shell/GameSceneManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/DownloadManager.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/ui/Menu.h"
#include "framework/ui/MoxaSoftButtons.h"
#include "framework/app/NisScene.h"
#include "framework/app/ScreenTransition.h"
#include "framework/app/Scene.h"
#include "framework/app/SimpleScene.h"
#include "framework/curriculum/BadgeManager.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/shared/ActivityInvalidInputWindow.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/GameSceneData.h"
#include "src/common/activity/cutscenes/GameTitleCardNis.h"
#include "src/common/activity/cutscenes/HalvaneLogoNis.h"
#include "src/common/activity/cutscenes/IntroA1Scene.h"
#include "src/common/activity/cutscenes/IntroA2Scene.h"
#include "src/common/activity/cutscenes/IntroA3Scene.h"
#include "src/common/activity/cutscenes/IntroA4Scene.h"
#include "src/common/activity/cutscenes/OrbelleLogoNis.h"
#include "src/common/activity/cutscenes/OutroA1Scene.h"
#include "src/common/activity/cutscenes/OutroA2Scene.h"
#include "src/common/activity/cutscenes/OutroA3Scene.h"
#include "src/common/activity/cutscenes/OutroA4Scene.h"
#include "src/common/activity/cutscenes/TumbrelLogoNis.h"
#include "src/common/activity/menus/MainMenu.h"
#include "src/common/activity/menus/ActivityPicker.h"
#include "src/common/activity/menus/PlayAgain.h"
#include "src/common/activity/menus/ZonePicker.h"
#include "src/common/activity/menus/BadgeMenu.h"
#include "src/common/activity/menus/MicroModMenu.h"
#include "src/common/activity/menus/MusicPlayer.h"
#include "src/common/activity/cutscenes/NIS_Zone_1_Intro.h"
#include "src/common/activity/cutscenes/NIS_Zone_2_Intro.h"
#include "src/common/activity/cutscenes/NIS_Zone_3_Intro.h"
#include "src/common/activity/cutscenes/NIS_Zone_4_Intro.h"
#include "src/common/activity/cutscenes/NIS_Zone_5_Intro.h"
#include "src/common/activity/cutscenes/NIS_Zone_5_Outro.h"

namespace game {

namespace {

using hvfw::ExitReason;
typedef GameSaveData Save;

char const kStopAllMusic[] = "Stop all BGM";
char const kEraseSaveGame[] = "Erase Save Game";
char const kQuestCheats[] = "Activate Quest Cheats";
char const kZoneIndex[] = "Zone Index";
char const kQuestIndex[] = "Quest Index";
char const kUnlockAllZones[] = "Unlock All Adventure Zones";
char const kAutoCompleteMiniGames[] = "Automatically Complete Minigames";

char const kNoTrack[] = "NONE";
char const kCutSceneTrack[] = "MUS_NIS";
char const* const kZoneTracks[Save::kZones] = {
    "MUS_Castle_Zone1", "MUS_Forest_Zone2", "MUS_Forest_Zone3", "MUS_Ruins_Zone4", "MUS_Castle_Zone5",
};

// The zone whose closing ride returns the heroine to a fixed place, and where.
const int kClosingRideZone = 1;
const uint32_t kClosingRideQuest = 7;
const uint32_t kClosingRideArea = 5;
const int32_t kClosingRideX = 2030;
const int32_t kClosingRideY = 870;
// The highest diagram index an activity launch may record.
const uint32_t kLastLaunchDiagram = 40;
// Zone z's diagrams earn badge kFirstDiagramBadge + z.
const uint32_t kFirstDiagramBadge = 19;
// Sound categories paused with the scene; resuming also takes the one above.
const uint32_t kFirstPausedCategory = 1;
const uint32_t kLastPausedCategory = 10;
const uint32_t kLastResumedCategory = 11;
// Screens are laid out for this size; others show its centre.
const int kLayoutWidth = 480;
const int kLayoutHeight = 272;
const int kHandheldWidth = 320;
const int kHandheldHeight = 240;

bool IsOn(char const* setting)
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(setting);
}

uint32_t NumberOf(char const* setting)
{
    return hv::Settings::s_pSettings != nullptr ? hv::Settings::s_pSettings->GetU32Value(setting) : 0;
}

bool IsFinished(ExitReason::eExitReason reason)
{
    return reason == ExitReason::eFinished || reason == ExitReason::eFinishedNoneCorrect;
}

GameSaveData* SaveData()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->GetData() : nullptr;
}

uint32_t QuestOf(int zone, uint32_t slot)
{
    return 4u * static_cast<uint32_t>(zone) + slot;
}

// Quests 4z to 4z + 3 belong to zone z; anything above the last zone's to zone 4.
int ZoneOfQuest(uint32_t quest)
{
    return quest <= 15 ? static_cast<int>(quest / 4) : 4;
}

void PlaceHeroine(GameSaveData& data, int zone, uint32_t area, int32_t x, int32_t y)
{
    data.Set(Save::kZoneAreaIndex, zone, area);
    data.Set(Save::kHeroineX, zone, hv::Fixed(x).GetRaw());
    data.Set(Save::kHeroineY, zone, hv::Fixed(y).GetRaw());
    data.Set(Save::kHeroineZ, zone, 0);
}

// Removes the window from every list of the window manager and closes it, so that no
// list keeps a window about to be deleted.
void CloseBeforeDelete(hv::Window* window)
{
    if (hv::WindowManager* windows = hv::WindowManager::sm_pInstance) {
        for (;;) {
            hv::WindowManager::WindowList const& normal = windows->GetWindows();
            hv::WindowManager::WindowList const& top = windows->GetTopWindows();
            if (std::find(normal.begin(), normal.end(), window) == normal.end() &&
                std::find(top.begin(), top.end(), window) == top.end())
                break;
            windows->CloseWindow(window);
        }
    }
    if (window->GetWindowState() != hv::Window::eClosed)
        window->Close();
}

} // namespace

struct GameSceneManager::ChangeSnapshot {
    bool m_bHasSave;
    GameSaveData m_save;
    hvfw::SceneData m_pending;
    GameMode m_eMode;
    uint8_t m_bGameContextOpen;
    size_t m_uScopes;
};

void GameSceneManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new GameSceneManager();
}

void GameSceneManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

GameSceneManager::GameSceneManager()
    : m_uSideTripScene(0), m_bFirstScene(1), m_eGameMode(eStoryMode), m_uRememberedBadgeCount(0), m_uActivityScore(0),
      m_bGameContextOpen(0), m_pChange(nullptr), m_uLastRefusedId(0)
{
    std::memset(m_abVisited, 0, sizeof(m_abVisited));
    RegisterRecords(GameSceneData::StoryMode, GameSceneData::kStoryModeCount);
    for (SceneData const& row : GameSceneData::GameData)
        m_mMusicRows[row.m_uId] = &row;
    SetUpScreen();
    m_ExitPrompt.SetScreen(hv::ScreenManager::Get());
    RewardNotices::s_pCurrent = this;
    m_pInvalidInputWindow.reset(new ActivityInvalidInputWindow());
}

GameSceneManager::~GameSceneManager()
{
    CloseBeforeDelete(&m_RewardPopUp);
    CloseBeforeDelete(&m_ExitPrompt);
    if (m_pSoftButtons) {
        CloseBeforeDelete(m_pSoftButtons.get());
        m_pSoftButtons.reset();
    }
    CloseBeforeDelete(m_pInvalidInputWindow.get());
    DestroyScene();
    if (m_bGameContextOpen)
        LogGameLeave();
}

void GameSceneManager::RegisterRecords(hvfw::SceneData const* table, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        RegisterSceneData(&table[i]);
}

void GameSceneManager::SetUpScreen()
{
    hv::Screen* screen = hv::ScreenManager::Get();
    if (screen == nullptr)
        return;
    int const width = screen->GetWidth();
    int const height = screen->GetHeight();
    if (width != kLayoutWidth || height != kLayoutHeight) {
        // The differences are taken as 16-bit values, so a larger screen shows more around
        // the layout instead of a wrapped rectangle.
        int const x0 = static_cast<int16_t>(kLayoutWidth - width) / 2;
        int const y0 = static_cast<int16_t>(kLayoutHeight - height) / 2;
        screen->m_rVirtualPixels =
            hv::Rectangle(hv::Fixed(x0), hv::Fixed(y0), hv::Fixed(kLayoutWidth - x0), hv::Fixed(kLayoutHeight - y0));
    }
    // The handheld has Home and Hint keys of its own; every other screen gets them drawn,
    // in the corners of the rectangle set above.
    if (width == kHandheldWidth && height == kHandheldHeight)
        return;
    m_pSoftButtons.reset(new hvfw::MoxaSoftButtons("HomeButton", "HintButton"));
    m_pSoftButtons->SetScreen(screen);
    if (hv::WindowManager* windows = hv::WindowManager::sm_pInstance)
        windows->OpenWindow(m_pSoftButtons.get(), true);
}

void GameSceneManager::ShowSoftButtonsFor(uint32_t id)
{
    if (!m_pSoftButtons)
        return;
    bool home = true;
    bool hint = true;
    if ((id >= 9 && id <= 12) || (id >= eZone1Intro && id <= eZone5Outro))
        home = hint = false;
    else if (id >= eMainMenu && id <= 38)
        hint = false;
    else if (id == eJournalModes || id == eJournalPictureParts)
        home = false;
    m_pSoftButtons->SetHomeButtonVisible(home);
    m_pSoftButtons->SetHintButtonVisible(hint);
}

bool GameSceneManager::GetHomeButtonTouched() const { return m_pSoftButtons && m_pSoftButtons->m_bHomeTouched != 0; }

bool GameSceneManager::GetHintButtonTouched() const { return m_pSoftButtons && m_pSoftButtons->m_bHintTouched != 0; }

void GameSceneManager::TriggerHomeButton()
{
    if (m_pSoftButtons)
        m_pSoftButtons->TriggerHomeButton();
}

void GameSceneManager::TriggerHintButton()
{
    if (m_pSoftButtons)
        m_pSoftButtons->TriggerHintButton();
}

void GameSceneManager::SetSoftUIVisibility(bool visible)
{
    if (m_pSoftButtons)
        m_pSoftButtons->SetButtonsVisible(visible);
}

void GameSceneManager::LockSoftUI()
{
    if (m_pSoftButtons)
        m_pSoftButtons->SetLocked(true);
}

void GameSceneManager::UnlockSoftUI()
{
    if (m_pSoftButtons)
        m_pSoftButtons->SetLocked(false);
}

bool GameSceneManager::IsSoftUILocked() const { return m_pSoftButtons && m_pSoftButtons->GetLocked(); }

void GameSceneManager::HighlightHintButton()
{
    if (m_pSoftButtons)
        m_pSoftButtons->HighlightHintButton();
}

void GameSceneManager::UnHighlightHintButton()
{
    if (m_pSoftButtons)
        m_pSoftButtons->UnHighlightHintButton();
}

void GameSceneManager::Update(uint32_t dt)
{
    hvfw::SceneManager::Update(dt);
}

SceneData const* GameSceneManager::GetMusicRow(uint32_t id) const
{
    std::map<uint32_t, SceneData const*>::const_iterator it = m_mMusicRows.find(id);
    return it != m_mMusicRows.end() ? it->second : nullptr;
}

// ---------------------------------------------------------------------------------
// Modes

void GameSceneManager::SetGameMode(GameMode mode)
{
    GameMode const from = m_eGameMode;
    if (mode == from)
        return;
    // Puts in force, for every row of keys, the row of the same id in rows.
    auto overlay = [this](hvfw::SceneData const* keys, uint32_t keyCount, hvfw::SceneData const* rows,
                          uint32_t rowCount) {
        for (uint32_t i = 0; i < keyCount; ++i) {
            int32_t const at = FindSceneDataIndex(rows, rowCount, keys[i].m_uId);
            if (at >= 0)
                RegisterSceneData(&rows[at]);
        }
    };
    if (mode == eMicromodsMode) {
        RegisterRecords(GameSceneData::StoryMode, GameSceneData::kStoryModeCount);
        int32_t const at = FindSceneDataIndex(GameSceneData::MicromodsMode, GameSceneData::kMicromodsModeCount,
                                              static_cast<uint32_t>(eActivity4));
        if (at >= 0)
            RegisterSceneData(&GameSceneData::MicromodsMode[at]);
    } else if (from == eStoryMode && mode == eActivityMode) {
        overlay(GameSceneData::StoryMode, GameSceneData::kStoryModeCount, GameSceneData::ActivityMode,
                GameSceneData::kActivityModeCount);
    } else if (from == eActivityMode && mode == eStoryMode) {
        overlay(GameSceneData::ActivityMode, GameSceneData::kActivityModeCount, GameSceneData::StoryMode,
                GameSceneData::kStoryModeCount);
    } else if (from == eMicromodsMode && mode == eStoryMode) {
        RegisterRecords(GameSceneData::StoryMode, GameSceneData::kStoryModeCount);
    }
    // From the extras to the activity picker no path of the title leads; the records
    // stay as they are.
    m_eGameMode = mode;
}

void GameSceneManager::LogGameEnter(char const* mode)
{
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance) {
        hvfw::EnterData data = {0, 0, mode, "", ""};
        logger->LogEnter("Game", data);
    }
    m_bGameContextOpen = 1;
}

void GameSceneManager::LogGameLeave()
{
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance) {
        hvfw::LeaveData data = {0, 0};
        logger->LogLeave("Game", data);
    }
    m_bGameContextOpen = 0;
}

// ---------------------------------------------------------------------------------
// Creating, entering and playing

namespace {

// How a cut-scene may be skipped.
enum SkipRule {
    eSkipAlways,             // the cut-scene's own default
    eSkipNever,              // the boot logos and the title card
    eSkipAfterFirstActivation,
    eSkipOnceActivityPlayed, // once the activity has been finished at least once
};

struct CutScene {
    uint32_t m_uId;
    SkipRule m_eSkip;
    uint32_t m_uActivity; // the activity's scene id, for eSkipOnceActivityPlayed
    hvfw::NisScene* (*m_pNew)();
};

template <class T>
hvfw::NisScene* NewCutScene()
{
    return new T();
}

CutScene const kCutScenes[] = {
    {9, eSkipAfterFirstActivation, 0, &NewCutScene<HalvaneLogoNis>},
    {10, eSkipNever, 0, &NewCutScene<OrbelleLogoNis>},
    {11, eSkipNever, 0, &NewCutScene<TumbrelLogoNis>},
    {12, eSkipNever, 0, &NewCutScene<GameTitleCardNis>},
    {20, eSkipOnceActivityPlayed, 16, &NewCutScene<IntroA1Scene>},
    {21, eSkipAlways, 0, &NewCutScene<OutroA1Scene>},
    {22, eSkipOnceActivityPlayed, 17, &NewCutScene<IntroA2Scene>},
    {23, eSkipOnceActivityPlayed, 17, &NewCutScene<OutroA2Scene>},
    {24, eSkipOnceActivityPlayed, 18, &NewCutScene<IntroA3Scene>},
    {25, eSkipAlways, 0, &NewCutScene<OutroA3Scene>},
    {26, eSkipOnceActivityPlayed, 19, &NewCutScene<IntroA4Scene>},
    {27, eSkipOnceActivityPlayed, 19, &NewCutScene<OutroA4Scene>},
};

// The menu screens: window-only scenes, each its menu alone.
struct MenuScene {
    uint32_t m_uId;
    hvfw::Menu* (*m_pNew)(GameSceneManager::SceneArgs const&);
};

hvfw::Menu* NewMainMenu(GameSceneManager::SceneArgs const& args)
{
    return new MainMenu(args.m_bFirstVisit, args.m_bNewBadge, args.m_bNewExtras, args.m_bNewJournalContent, nullptr,
                        nullptr);
}

// The menus built with no data file and no background of their own.
template <class T>
hvfw::Menu* NewMenu(GameSceneManager::SceneArgs const&)
{
    return new T(nullptr, nullptr);
}

MenuScene const kMenuScenes[] = {
    {GameSceneManager::eMainMenu, &NewMainMenu},
    {GameSceneManager::eBadgeMenu, &NewMenu<BadgeMenu>},
    {GameSceneManager::eMicroModMenu, &NewMenu<MicroModMenu>},
    {GameSceneManager::eMusicPlayer, &NewMenu<MusicPlayer>},
    {GameSceneManager::eActivityPicker, &NewMenu<ActivityPicker>},
    {GameSceneManager::ePlayAgain, &NewMenu<PlayAgain>},
    {GameSceneManager::eZonePicker, &NewMenu<ZonePicker>},
};

struct TapestryCutScene {
    uint32_t m_uId;
    hv::Scene* (*m_pNew)(GameSceneManager::SceneArgs const&);
};

template <class T>
hv::Scene* NewTapestry(GameSceneManager::SceneArgs const& args)
{
    return new T(args.m_bFirstVisit);
}

TapestryCutScene const kTapestryScenes[] = {
    {39, &NewTapestry<NIS_Zone_1_Intro>}, {40, &NewTapestry<NIS_Zone_2_Intro>}, {41, &NewTapestry<NIS_Zone_3_Intro>},
    {42, &NewTapestry<NIS_Zone_4_Intro>}, {43, &NewTapestry<NIS_Zone_5_Intro>}, {44, &NewTapestry<NIS_Zone_5_Outro>},
};

bool IsSkippable(CutScene const& cut)
{
    GameSaveGame const* save = GameSaveGame::s_pSaveGame;
    switch (cut.m_eSkip) {
    case eSkipNever:
        return false;
    case eSkipAfterFirstActivation:
        return save != nullptr && !save->GetData_FirstActivation();
    case eSkipOnceActivityPlayed:
        return save != nullptr && save->GetData_SceneCount(static_cast<int>(cut.m_uActivity)) != 0;
    case eSkipAlways:
    default:
        return true;
    }
}

} // namespace

GameSceneManager::SceneBuilder GameSceneManager::FindSceneBuilder(uint32_t buildId) const
{
    for (CutScene const& cut : kCutScenes) {
        if (cut.m_uId != buildId)
            continue;
        return [&cut](SceneArgs const&) {
            NewScene built;
            hvfw::NisScene* scene = cut.m_pNew();
            scene->SetSkippable(IsSkippable(cut));
            built.m_pScene.reset(scene);
            return built;
        };
    }
    for (MenuScene const& menu : kMenuScenes) {
        if (menu.m_uId != buildId)
            continue;
        return [&menu](SceneArgs const& args) {
            NewScene built;
            built.m_pMenu.reset(menu.m_pNew(args));
            return built;
        };
    }
    for (TapestryCutScene const& tapestry : kTapestryScenes) {
        if (tapestry.m_uId != buildId)
            continue;
        return [&tapestry](SceneArgs const& args) {
            NewScene built;
            built.m_pScene.reset(tapestry.m_pNew(args));
            return built;
        };
    }
    // The other classes join here once they are built: 13 the adventure, 14 and 15 the
    // journal, 16 to 19 the activities.
    return SceneBuilder();
}

bool GameSceneManager::CanCreateScene(uint32_t id) const
{
    if (id == 0)
        return false;
    // The framework's own scenes are its to build.
    if (id < kFirstGameScene)
        return true;
    if (id > kLastGameScene)
        return false;
    return static_cast<bool>(FindSceneBuilder(BuildIdOf(id)));
}

bool GameSceneManager::CreateScene(uint32_t id)
{
    if (hvfw::SceneManager::CreateScene(id)) {
        // The settings scene has touch corners of its own.
        if (id == hvfw::FrameworkSceneData::kSettings)
            SetSoftUIVisibility(false);
        return true;
    }

    uint32_t const buildId = BuildIdOf(id);
    SceneBuilder build;
    if (id >= kFirstGameScene && id <= kLastGameScene)
        build = FindSceneBuilder(buildId);
    if (!build) {
        // The change script retries every frame; one line per refused id is enough.
        if (id != m_uLastRefusedId)
            hv::AutomationPrintf("GameSceneManager: scene %u cannot be created: its class is not built\n", id);
        m_uLastRefusedId = id;
        return false;
    }
    m_uLastRefusedId = 0;

    hvfw::BadgeManager* badges = hvfw::BadgeManager::sm_pInstance;
    uint32_t const earned = badges != nullptr ? badges->GetEarnedCount() : 0;
    if (m_bFirstScene) {
        m_uRememberedBadgeCount = earned;
        // Open from the first scene on, over every scene.
        if (m_RewardPopUp.GetWindowState() == hv::Window::eClosed && hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->OpenWindow(&m_RewardPopUp, true);
    }

    if (id == eMainMenu) {
        SetGameMode(eStoryMode);
        if (m_bGameContextOpen)
            LogGameLeave();
    } else if (id == eActivityPicker) {
        SetGameMode(eActivityMode);
    } else if (id == eMicroModMenu) {
        SetGameMode(eMicromodsMode);
    }

    SceneArgs args = {id, buildId, false, false, false, false};
    if (id == eMainMenu) {
        args.m_bNewBadge = m_uRememberedBadgeCount < earned;
        m_uRememberedBadgeCount = earned;
        hv::DownloadManager* downloads = hv::DownloadManager::Get();
        uint32_t const packages = downloads != nullptr ? downloads->GetDownloadCount() : 0;
        if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
            args.m_bNewExtras = save->GetData_ModCount() < packages;
            save->SetData_ModCount(packages);
            args.m_bNewJournalContent = save->GetData().IsSet(Save::kNewJournalContent);
            save->GetData().Set(Save::kNewJournalContent, 0);
        }
    }
    ShowSoftButtonsFor(id);
    args.m_bFirstVisit = m_abVisited[buildId] == 0;
    m_abVisited[buildId] = 1;

    NewScene built = build(args);
    if (!built.m_pScene && built.m_pMenu) {
        hvfw::SimpleScene* scene = new hvfw::SimpleScene();
        scene->SetView(built.m_pMenu.get());
        built.m_pScene.reset(scene);
    }
    if (!built.m_pScene) {
        hv::AutomationPrintf("GameSceneManager: the class of scene %u built nothing\n", id);
        return false;
    }

    // A scene still current (a start without a change) goes first, and its menu after it.
    std::unique_ptr<hvfw::Menu> oldMenu = std::move(m_pCurrentMenu);
    m_pCurrentMenu = std::move(built.m_pMenu);
    SetScene(built.m_pScene.release());
    if (oldMenu)
        CloseBeforeDelete(oldMenu.get());
    oldMenu.reset();
    if (m_pCurrentMenu)
        m_pCurrentMenu->SetScreen(hv::ScreenManager::Get());
    if (m_pSoftButtons)
        m_pSoftButtons->Untrigger();
    EnterScene();
    return true;
}

void GameSceneManager::EnterScene()
{
    uint32_t const id = GetSceneId();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    hvfw::Logger* logger = hvfw::Logger::sm_pInstance;
    // The riding runner keeps no usage-log records.
    if (IsActivity(id) && id != eActivity1 && save != nullptr && logger != nullptr) {
        int const activity = static_cast<int>(id - eActivity1);
        char level[16];
        std::snprintf(level, sizeof(level), "%u.%u", static_cast<unsigned>(save->GetData_ActivityLevel(activity)),
                      static_cast<unsigned>(save->GetData_ActivitySublevel(activity)));
        SceneData const* row = GetMusicRow(id);
        hvfw::EnterData data = {0, 0, row != nullptr ? row->m_pLogText : "", "", level};
        logger->LogEnter("Activity", data);
    }
    hvfw::SceneManager::EnterScene();
    if (IsExitPromptOpen()) {
        CloseBeforeDelete(&m_ExitPrompt);
        // What the prompt paused must not stay paused in the new scene.
        ResumeSounds(kLastPausedCategory);
    }
}

void GameSceneManager::PlayScene()
{
    hvfw::SceneManager::PlayScene();
    hv::SoundManager* sound = hv::SoundManager::sm_pInstance;
    if (sound == nullptr)
        return;
    if (IsOn(kStopAllMusic)) {
        sound->StopBackgroundMusic();
        return;
    }
    uint32_t const id = GetSceneId();
    SceneData const* row = GetMusicRow(id);
    std::string track = row != nullptr ? row->m_pTrack : kNoTrack;
    bool const restart = row != nullptr ? row->m_uRestart != 0 : true;
    if (id == eAdventure) {
        if (GameSaveData* data = SaveData()) {
            // A zone index no zone has is read as the first zone.
            uint32_t zone = static_cast<uint32_t>(data->Get(Save::kCurrentZone));
            if (zone >= Save::kZones)
                zone = 0;
            track = kZoneTracks[zone];
        }
    } else if (id >= eZone1Intro && id <= eZone5Outro) {
        track = kCutSceneTrack;
    }
    if (track == kNoTrack) {
        if (restart)
            sound->StopBackgroundMusic();
        return;
    }
    // Without the restart flag a track already playing carries on across the change.
    if (restart)
        sound->StopBackgroundMusic();
    sound->PlayBackgroundMusic(track, restart);
}

// ---------------------------------------------------------------------------------
// Ending, leaving and destroying

void GameSceneManager::DoneScene(ExitReason::eExitReason reason)
{
    // The framework refuses these (with its own diagnostic); nothing may be written first.
    if (IsChangingScene() || GetScene() == nullptr) {
        hvfw::SceneManager::DoneScene(reason);
        return;
    }
    ChangeSnapshot snapshot;
    snapshot.m_bHasSave = GameSaveGame::s_pSaveGame != nullptr;
    if (snapshot.m_bHasSave)
        snapshot.m_save = GameSaveGame::s_pSaveGame->GetData();
    snapshot.m_pending = m_PendingData;
    snapshot.m_eMode = m_eGameMode;
    snapshot.m_bGameContextOpen = m_bGameContextOpen;
    snapshot.m_uScopes = hvfw::Logger::sm_pInstance != nullptr ? hvfw::Logger::sm_pInstance->GetScopes().size() : 0;

    uint32_t const id = GetSceneId();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (m_eGameMode == eStoryMode && IsFinished(reason) && IsActivity(id) && save != nullptr) {
        save->SetData_SceneCompleted(static_cast<int>(id), true);
        save->SetData_SceneUnlocked(static_cast<int>(id), true);
    }
    m_pChange = &snapshot;
    hvfw::SceneManager::DoneScene(reason);
    m_pChange = nullptr;
}

void GameSceneManager::RollBack(ChangeSnapshot const& snapshot)
{
    if (snapshot.m_bHasSave && GameSaveGame::s_pSaveGame != nullptr)
        GameSaveGame::s_pSaveGame->GetData() = snapshot.m_save;
    m_PendingData = snapshot.m_pending;
    SetGameMode(snapshot.m_eMode);
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance) {
        hvfw::LeaveData data = {0, 0};
        while (logger->GetScopes().size() > snapshot.m_uScopes && logger->GetScopes().back() == "Game")
            logger->LogLeave("Game", data);
    }
    m_bGameContextOpen = snapshot.m_bGameContextOpen;
}

void GameSceneManager::LeaveScene(ExitReason::eExitReason reason)
{
    uint32_t const id = GetSceneId();
    if (GetScene() == nullptr) {
        hvfw::SceneManager::LeaveScene(reason);
        return;
    }
    uint32_t const next = m_PendingData.m_uId;
    if (reason != ExitReason::eLeaveWithoutChange && !CanCreateScene(next)) {
        hv::AutomationPrintf("GameSceneManager: scene %u (%s) cannot be created yet; scene %u stays\n", next,
                             m_PendingData.m_acName, id);
        if (m_pChange != nullptr)
            RollBack(*m_pChange);
        // The menu that asked may be asked again.
        if (m_pCurrentMenu)
            m_pCurrentMenu->UnlockInput();
        return;
    }

    if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
        if (IsFinished(reason)) {
            int const scene = static_cast<int>(id);
            save->SetData_SceneCount(scene, static_cast<uint16_t>(save->GetData_SceneCount(scene) + 1u));
        }
        if (IsOn(kEraseSaveGame)) {
            hv::Settings::s_pSettings->SetBoolValue(kEraseSaveGame, false);
            save->ResetData();
        }
        save->WriteAllData();
    }
    // Every change of the title fades out and in.
    hvfw::SceneManager::LeaveScene(ExitReason::eLeave);

    if (IsActivity(id)) {
        int32_t const score = static_cast<int32_t>(m_uActivityScore);
        m_uActivityScore = 0;
        if (id != eActivity1 && hvfw::Logger::sm_pInstance != nullptr) {
            hvfw::LeaveData data = {static_cast<uint32_t>(reason), score};
            hvfw::Logger::sm_pInstance->LogLeave("Activity", data);
        }
    }
    m_bFirstScene = 0;
}

void GameSceneManager::DestroyScene()
{
    hvfw::SceneManager::DestroyScene();
    if (m_pCurrentMenu) {
        CloseBeforeDelete(m_pCurrentMenu.get());
        m_pCurrentMenu.reset();
    }
}

// ---------------------------------------------------------------------------------
// Pausing

void GameSceneManager::ResumeSounds(uint32_t lastCategory)
{
    if (hv::SoundManager* sound = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound* music = sound->GetBackgroundMusic();
        if (music != nullptr && music->IsPlaying() && music->IsPaused())
            music->Resume();
        for (uint32_t category = kFirstPausedCategory; category <= lastCategory; ++category)
            sound->Resume(category);
    }
}

void GameSceneManager::PauseScene()
{
    if (hv::SoundManager* sound = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound* music = sound->GetBackgroundMusic();
        if (music != nullptr && music->IsPlaying())
            music->Pause();
        for (uint32_t category = kFirstPausedCategory; category <= kLastPausedCategory; ++category)
            sound->Pause(category);
    }
    // A menu scene pauses through its menu: the scene's own flags do not reach it.
    if (m_pCurrentMenu)
        m_pCurrentMenu->Pause();
    else if (hv::Scene* scene = GetScene())
        scene->Pause();
}

void GameSceneManager::ResumeScene()
{
    ResumeSounds(kLastResumedCategory);
    if (m_pCurrentMenu)
        m_pCurrentMenu->Resume();
    else if (hv::Scene* scene = GetScene())
        scene->Resume();
    if (m_pSoftButtons)
        m_pSoftButtons->Untrigger();
}

bool GameSceneManager::IsScenePaused()
{
    if (m_pCurrentMenu)
        return m_pCurrentMenu->IsPaused();
    hv::Scene* scene = GetScene();
    return scene != nullptr ? scene->IsPaused() : true;
}

bool GameSceneManager::ExitPrompt()
{
    hvfw::ScreenTransition const* transition = hvfw::ScreenTransition::sm_pInstance;
    if ((transition != nullptr && transition->IsFadedOrTransitioning()) || IsExitPromptOpen())
        return false;
    PauseScene();
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(&m_ExitPrompt, false);
    else
        m_ExitPrompt.Open();
    m_ExitPrompt.ExitPrompt(GetExitPromptTarget());
    return true;
}

uint32_t GameSceneManager::GetExitPromptTarget()
{
    uint32_t const id = GetSceneId();
    if (id == eMainMenu)
        return hvfw::FrameworkSceneData::kMain;
    if (m_eGameMode == eStoryMode && IsActivity(id))
        return eAdventure;
    return GetNextScene(ExitReason::eBack).m_uId;
}

// ---------------------------------------------------------------------------------
// Links to parts built later

uint32_t GameSceneManager::GetSelectedMenuId()
{
    return m_pCurrentMenu ? m_pCurrentMenu->GetSelectedId() : 0;
}

bool GameSceneManager::PicturePartsCompletedInZone(int /*zone*/)
{
    return false;
}

void GameSceneManager::AwardRoutingBadge(uint32_t badge)
{
    AwardBadge(static_cast<GameBadge::eGameBadge>(badge));
}

void GameSceneManager::LogZoneAccesses()
{
    LogZoneAccessesAfterStoryComplete();
}

// ---------------------------------------------------------------------------------
// Rewards

bool GameSceneManager::AwardBadge(GameBadge::eGameBadge badge)
{
    return GameBadge::AwardBadge(badge);
}

bool GameSceneManager::AwardAchievement(GameBadge::eGameAchievement achievement)
{
    return GameBadge::AwardAchievement(achievement);
}

void GameSceneManager::LogZoneAccessesAfterStoryComplete()
{
    GameBadge::LogZoneAccessesAfterStoryComplete();
}

void GameSceneManager::ShowBadge(uint8_t badge)
{
    m_RewardPopUp.ShowBadge(badge);
}

void GameSceneManager::ShowLevelUp()
{
    m_RewardPopUp.ShowLevelUp();
}

// ---------------------------------------------------------------------------------
// Routing

hvfw::SceneData GameSceneManager::GetNextScene(ExitReason::eExitReason reason)
{
    hvfw::SceneData result = hvfw::SceneManager::GetNextScene(reason);
    if (result.m_uId == hvfw::FrameworkSceneData::kSettings)
        return result;
    if (SaveData() == nullptr) {
        hv::AutomationPrintf("GameSceneManager: no save game; scene %u ends by its record\n", GetSceneId());
        return result;
    }
    uint32_t const current = GetSceneId();
    switch (current) {
    case eMainMenu:
        return reason == ExitReason::eBack || reason == ExitReason::eLeave ? result : RouteMainMenu(result);
    case eActivityPicker:
        if (reason == ExitReason::eBack)
            return result;
        switch (GetSelectedMenuId()) {
        case 1:
            return GetSceneDataFromTable(22);
        case 2:
            return GetSceneDataFromTable(20);
        case 3:
            return GetSceneDataFromTable(24);
        case 4:
            return GetSceneDataFromTable(26);
        case 5:
            return GetSceneDataFromTable(eMainMenu);
        default:
            return result;
        }
    case eMicroModMenu:
        return result;
    case eZonePicker:
        // Quitting the picker leads where back does; only a choice picks a zone.
        return reason == ExitReason::eBack || reason == ExitReason::eLeave ? result : RouteZonePicker(result);
    case eAdventure:
        return RouteAdventure(result, reason);
    default:
        break;
    }
    if (m_eGameMode != eStoryMode)
        return result;
    if (IsActivity(current)) {
        RouteActivity(result, reason);
        return result;
    }
    if (current == ePlayAgainA1 && reason == ExitReason::eMenuBack)
        return RouteRideDeclined(result);
    if (current == eJournalModes)
        return GetSceneDataFromTable(eAdventure);
    return result;
}

hvfw::SceneData GameSceneManager::RouteMainMenu(hvfw::SceneData result)
{
    GameSaveData& data = *SaveData();
    uint32_t const button = GetSelectedMenuId();
    switch (button) {
    case 1:
        result = GetSceneDataFromTable(eActivityPicker);
        break;
    case 2:
        if (IsOn(kQuestCheats)) {
            PickQuest(4u * (NumberOf(kZoneIndex) - 1u) + NumberOf(kQuestIndex));
            data.Set(Save::kStoryNotBegun, 0);
            result = GetSceneDataFromTable(eAdventure);
        } else if (data.IsSet(Save::kStoryNotBegun) && !IsOn(kUnlockAllZones)) {
            result = GetSceneDataFromTable(eZone1Intro);
        } else {
            result = GetSceneDataFromTable(eZonePicker);
        }
        break;
    case 3:
        result = GetSceneDataFromTable(eMicroModMenu);
        break;
    case 4:
        result = GetSceneDataFromTable(eBadgeMenu);
        break;
    case 5:
        result = GetSceneDataFromTable(eJournalModes);
        break;
    default:
        break;
    }
    if (button == 2) {
        LogGameEnter("SM");
        SetGameMode(eStoryMode);
    } else if (button == 1 || button == 5) {
        SetGameMode(eActivityMode);
        LogGameEnter("AM");
    }
    return result;
}

hvfw::SceneData GameSceneManager::RouteZonePicker(hvfw::SceneData result)
{
    GameSaveData& data = *SaveData();
    result = GetSceneDataFromTable(eAdventure);
    uint32_t const button = GetSelectedMenuId();
    if (button >= 1 && button <= Save::kZones) {
        int const zone = static_cast<int>(button) - 1;
        data.Set(Save::kCurrentZone, zone);
        // The middle zones end on their last quest; a finished zone replays it.
        if ((zone == 2 || zone == 3) && data.IsSet(Save::kZoneComplete, zone))
            data.SetQuest(QuestOf(zone, 3), QuestData(true, false));
        QuestData const last = data.GetQuest(QuestOf(zone, 3));
        QuestData const first = data.GetQuest(QuestOf(zone, 1));
        if (last.complete || (!first.inProgress && !first.complete)) {
            RestartZone(zone);
            result = GetSceneDataFromTable(eZone1Intro + zone);
        }
    }
    LogZoneAccesses();
    return result;
}

hvfw::SceneData GameSceneManager::RouteAdventure(hvfw::SceneData result, ExitReason::eExitReason reason)
{
    if (reason == ExitReason::eSideTrip)
        return GetSceneDataFromTable(m_uSideTripScene);
    if (reason != ExitReason::eFinished)
        return GetSceneDataFromTable(eMainMenu);
    GameSaveData& data = *SaveData();
    if (data.IsSet(Save::kZoneComplete, 4)) {
        data.Set(Save::kZoneComplete, 4, 0);
        return GetSceneDataFromTable(eZone5Outro);
    }
    if (data.IsSet(Save::kZoneComplete, 0)) {
        data.Set(Save::kZoneComplete, 0, 0);
        result = UnlockZone(1);
    }
    if (data.IsSet(Save::kZoneComplete, 1)) {
        data.Set(Save::kZoneComplete, 1, 0);
        result = UnlockZone(2);
    }
    return result;
}

void GameSceneManager::RouteActivity(hvfw::SceneData& result, ExitReason::eExitReason reason)
{
    // The title shutting down leaves the story as it stands.
    if (reason == ExitReason::eLeave)
        return;
    GameSaveData& data = *SaveData();
    bool won = data.IsSet(Save::kLaunchResult);
    if (IsFinished(reason) || IsOn(kAutoCompleteMiniGames)) {
        won = true;
        if (data.IsSet(Save::kZoneComplete, 2)) {
            data.Set(Save::kZoneComplete, 2, 0);
            result = UnlockZone(3);
        }
        if (data.IsSet(Save::kZoneComplete, 3)) {
            data.Set(Save::kZoneComplete, 3, 0);
            result = UnlockZone(4);
        }
    } else {
        // Given up: the zone's closing mini-game waits to be played again.
        if (data.IsSet(Save::kZoneComplete, 2)) {
            data.Set(Save::kZoneComplete, 2, 0);
            data.SetQuest(QuestOf(2, 3), QuestData(true, false));
        }
        if (data.IsSet(Save::kZoneComplete, 3)) {
            data.Set(Save::kZoneComplete, 3, 0);
            data.SetQuest(QuestOf(3, 3), QuestData(true, false));
        }
        if (ReturnFromClosingRide(won))
            result = GetSceneDataFromTable(eAdventure);
    }
    data.Set(Save::kLaunchResult, won ? 1 : 0);

    if (GetSceneId() == eActivity4 && IsFinished(reason)) {
        uint32_t const diagram = static_cast<uint32_t>(data.Get(Save::kLaunchExtra));
        if (diagram <= kLastLaunchDiagram) {
            if (!data.IsSet(Save::kDiagramDone, diagram)) {
                data.Set(Save::kJournalSparklePending, 1);
                data.Set(Save::kNewJournalContent, 1);
            }
            data.Set(Save::kDiagramDone, diagram, 1);
        }
        for (int zone = 0; zone < Save::kZones; ++zone)
            if (PicturePartsCompletedInZone(zone))
                AwardRoutingBadge(kFirstDiagramBadge + static_cast<uint32_t>(zone));
    }
}

hvfw::SceneData GameSceneManager::RouteRideDeclined(hvfw::SceneData result)
{
    GameSaveData& data = *SaveData();
    bool const won = data.IsSet(Save::kLaunchResult);
    if (ReturnFromClosingRide(won))
        return GetSceneDataFromTable(eAdventure);
    for (int zone = 2; zone <= 3; ++zone) {
        if (data.IsSet(Save::kZoneComplete, zone)) {
            data.Set(Save::kZoneComplete, zone, 0);
            return won ? UnlockZone(zone + 1) : result;
        }
    }
    return result;
}

bool GameSceneManager::ReturnFromClosingRide(bool rideWon)
{
    GameSaveData& data = *SaveData();
    if (!data.GetQuest(kClosingRideQuest).inProgress || !data.IsSet(Save::kClosingRideLaunched))
        return false;
    data.Set(Save::kClosingRideLaunched, 0);
    if (rideWon)
        PlaceHeroine(data, kClosingRideZone, kClosingRideArea, kClosingRideX, kClosingRideY);
    return true;
}

void GameSceneManager::RestartZone(int zone)
{
    GameSaveData& data = *SaveData();
    ClearQuestsInZone(zone);
    data.Set(Save::kCurrentZone, zone);
    data.Set(Save::kZoneAreaIndex, zone, zone == 4 ? 4 : 0);
    data.Set(Save::kPlaceAtSpawn, zone, 1);
}

hvfw::SceneData GameSceneManager::UnlockZone(int zone)
{
    GameSaveData& data = *SaveData();
    if (data.IsSet(Save::kZoneUnlocked, zone))
        return GetSceneDataFromTable(eMainMenu);
    RestartZone(zone);
    data.Set(Save::kZoneUnlocked, zone, 1);
    return GetSceneDataFromTable(eZone1Intro + static_cast<uint32_t>(zone));
}

void GameSceneManager::ClearQuestsInZone(int zone)
{
    GameSaveData* data = SaveData();
    if (data == nullptr || zone < 0 || zone >= Save::kZones) {
        hv::AutomationPrintf("GameSceneManager::ClearQuestsInZone(%d): no such zone or no save\n", zone);
        return;
    }
    for (uint32_t slot = 0; slot < 4; ++slot) {
        data->SetQuest(QuestOf(zone, slot), QuestData());
        data->Set(Save::kQuestConditions, QuestOf(zone, slot), 0);
    }
}

void GameSceneManager::PickQuest(uint32_t quest)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr)
        return;
    save->ResetData();
    GameSaveData& data = save->GetData();
    int const zone = ZoneOfQuest(quest);
    // The quest is compared with the zone's number, not with the zone's own quest.
    uint32_t const kept = static_cast<uint32_t>(zone);
    for (uint32_t i = 0; i < Save::kQuests; ++i) {
        if (i < quest && i != kept)
            data.SetQuest(i, QuestData(false, true));
        else if (i > quest)
            data.SetQuest(i, QuestData());
    }
    if (quest > 1)
        save->UnlockAdventureLog(true);
    if (quest > 2)
        save->UnlockBowAndArrow(true);
    data.Set(Save::kCurrentZone, zone);
    for (int z = 0; z <= zone; ++z)
        data.Set(Save::kZoneUnlocked, z, 1);
    SetTamsraPositionByQuest(quest);
}

void GameSceneManager::SetTamsraPositionByQuest(uint32_t quest)
{
    struct Start {
        uint32_t m_uArea;
        int32_t m_iX;
        int32_t m_iY;
    };
    // By quest; quests past the table (and quest 0) start at the zone's spawn point.
    static Start const kStarts[Save::kQuests] = {
        {0, 0, 0},       {0, 450, 250},  {2, 700, 200},  {4, 1170, 430}, {0, 400, 900}, {0, 400, 900},  {1, 850, 540},
        {1, 850, 540},   {0, 280, 1090}, {0, 280, 1090}, {0, 280, 1090}, {1, 830, 680}, {0, 100, 1095}, {0, 100, 1095},
        {5, 1110, 1010}, {7, 1760, 575}, {4, 1780, 640}, {4, 1780, 640}, {0, 514, 997}, {6, 845, 239},
    };
    GameSaveData* data = SaveData();
    if (data == nullptr)
        return;
    Start const start = quest < Save::kQuests ? kStarts[quest] : Start{0, 0, 0};
    PlaceHeroine(*data, ZoneOfQuest(quest), start.m_uArea, start.m_iX, start.m_iY);
}

bool GameSceneManager::IsInvalidInputWindowOpen() const
{
    return m_pInvalidInputWindow->GetWindowState() != hv::Window::eClosed;
}

void GameSceneManager::PlayStylusInputReminderIfNecessary()
{
    if (IsInvalidInputWindowOpen())
        return;
    PauseScene();
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(m_pInvalidInputWindow.get(), true);
    else
        m_pInvalidInputWindow->Open();
    m_pInvalidInputWindow->DPadIsInvalid();
}

} // namespace game
