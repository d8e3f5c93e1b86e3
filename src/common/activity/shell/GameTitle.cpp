/*
 * Runs the title's lifetime. Enter creates the sound, scene, save, style and logger singletons,
 * loads the save and its badges, logs the title start and makes the first scene current. Each
 * frame, Update advances the framework and then the title's own sequencer script, and HandleInput
 * passes the home button to the current scene's home action once no scene change is under way.
 * Leave closes the current scene, adds play time and writes the save, then destroys the singletons
 * and logs the leave while the logger still exists. RegisterSettings places the framework's
 * settings and the title's overrides between the two parts of the settings table.
 */
#include "src/common/activity/shell/GameTitle.h"

#include <string>

#include "engine/animation/TileAnimation.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/ExitReason.h"
#include "framework/curriculum/Logger.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/world/StyleManager.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/GameSoundManager.h"
#include "src/common/activity/shell/PredictionHomeFlag.h"

namespace game {

namespace {

// No record leads to the first logo: the title opens on the second.
const uint32_t kFirstScene = SceneIds::eOrbelleLogo;
// RegisterSettings narrows this and kFramesPerSecond to uint8_t for the host, so both must stay
// below 256.
const uint32_t kTicksPerFrame = 2;
const uint32_t kFramesPerSecond = 30;
const uint32_t kMusicLevel = 60;
const uint32_t kDuckAmount = 40;
const uint32_t kDuckStep = 8;
const int32_t kTileAnimationFps = 12;

// The title-start record's values when the title folder has no valid metadata.
const uint32_t kDefaultProductId = 99;
const uint8_t kTitleStartFlag = 1;
char const kDefaultPartNumber[] = "PartNumber";
char const kDefaultPackageVersion[] = "PackageVersion";

// The main menu's click waits on the title script, in the menus' category.
const uint32_t kMainMenuSoundPriority = 100;

// The raw fixed-point value of one. kReal rows store raw values that RegisterSettings passes
// through Fixed::FromRaw, so 50 * kOne is registered as 50.
const int32_t kOne = 0x10000;
const uint32_t kBool = hv::Setting::kBool;
const uint32_t kU32 = hv::Setting::kU32;
const uint32_t kReal = hv::Setting::kReal;

// A copy that the category owns and lets play to its end.
void PlayCopy(char const* name)
{
    GameSoundManager::PlayCopy(name, eButtonCategory);
}

} // namespace

// The first kGlobalFlagRows rows are registered before the framework's settings and the rest after
// them. The quest rows' names must match, character for character, the strings the scene routing
// looks up. For kBool rows only the default is read; the last three numbers are ignored.
GameTitle::SettingRow const GameTitle::s_aSettings[kSettingRows] = {
    {"Unlock All Games", "1.Global", kBool, 1, 0, 0, 0},
    {"Unlock All Unlockables", "1.Global", kBool, 0, 0, 0, 0},
    {"Stop all BGM", "1.Global", kBool, 0, 0, 0, 0},
    {"View Quillet Screen", "1.Global", kBool, 0, 0, 0, 0},
    {"Activate Quest Cheats", "!Quests", kBool, 0, 0, 0, 0},
    {"Zone Index", "!Quests", kU32, 1, 1, 5, 1},
    {"Quest Index", "!Quests", kU32, 1, 1, 3, 1},
    {"Automatically Complete Minigames", "!Quests", kBool, 0, 0, 0, 0},
    {"Activate Quest Progress Cheat", "!Quests", kBool, 0, 0, 0, 0},
    {"Activate first X conditions", "!Quests", kU32, 0, 0, 32, 1},
    {"Unlock All Adventure Zones", "A0.Adventure", kBool, 0, 0, 0, 0},
    {"Drastically increase Tamsra's walk speed", "A0.Adventure", kBool, 0, 0, 0, 0},
    {"Use Axis To Determine Rub", "A0.Adventure", kBool, 1, 0, 0, 0},
    {"Axis Crosses For Rub Event", "A0.Adventure", kU32, 4, 0, 10, 1},
    {"Use Distance To Determine Rub", "A0.Adventure", kBool, 0, 0, 0, 0},
    {"Pixels for rub event", "A0.Adventure", kU32, 300, 0, 1000, 10},
    {"Unlock The Journal", "A0.Adventure", kBool, 0, 0, 0, 0},
    {"Unlock The Bow And Arrow", "A0.Adventure", kBool, 0, 0, 0, 0},
    {"Disable Door Highlights", "A0.Adventure", kBool, 1, 0, 0, 0},
    {"Disable Most VOs", "A0.Adventure", kBool, 0, 0, 0, 0},
    {"Minimum Distance Between Obstacles", "A1.Riding", kU32, 500, 0, 2000, 50},
    {"How Much Distance Increases Depending on Speed", "A1.Riding", kU32, 500, 0, 2000, 50},
    {"Default Completion Time", "A1.Riding", kU32, 90, 0, 360, 5},
    {"Default Running Speed", "A1.Riding", kU32, 180, 0, 2500, 10},
    {"Auto Jump", "A1.Riding", kBool, 0, 0, 0, 0},
    {"X Variance of Fixed Bonuses Above Obstacles", "A1.Riding", kU32, 50, 0, 500, 5},
    {"Bonus On Top of Obstacle Chance is x %", "A1.Riding", kU32, 70, 0, 100, 5},
    {"Bonus Pattern Chace(acctual % is (1-above)*this)", "A1.Riding", kU32, 15, 0, 100, 5},
    {"Perfect Bonus", "A1.Riding", kU32, 0, 0, 9000, 10},
    {"Wisps are worth: ", "A1.Riding", kU32, 40, 0, 9000, 1},
    {"Charms are worth: ", "A1.Riding", kU32, 25, 0, 9000, 1},
    {"Guide", "A2.Archery", kBool, 0, 0, 0, 0},
    {"Skip NIS/Tally screen midgame", "A2.Archery", kBool, 0, 0, 0, 0},
    {"Rotate arm after shot", "A2.Archery", kBool, 0, 0, 0, 0},
    {"Invert Aim", "A2.Archery", kBool, 0, 0, 0, 0},
    {"A3_Level", "A3.Triplets", kU32, 0, 0, 3, 1},
    {"A3_SubLevel", "A3.Triplets", kU32, 0, 0, 1, 1},
    {"A3_Triplet_Speed", "A3.Triplets", kReal, 50 * kOne, 0, 100 * kOne, kOne},
    {"A4_ObjectType", "A4.PinTheTail", kU32, 36, 0, 36, 1},
    {"A4_Level", "A4.PinTheTail", kU32, 0, 0, 2, 1},
};

// Filled by GameBadge::FillBadgeTable in Enter; each badge's earned flag is then copied from the
// save before the table is handed to the badge manager.
hvfw::BadgeManager::Badge GameTitle::s_Badges[GameBadge::kBadgeCount];

GameTitle::GameTitle() : m_bQuitFromMainMenu(0) {}

GameTitle::~GameTitle() {}

// The order matters: the framework's Enter runs first, the save must exist before ReadAllData, and
// the badge table needs the loaded save.
void GameTitle::Enter()
{
    hvfw::Title::Enter();
    // The sound manager first: the scene manager hands it the music stream.
    GameSoundManager::Create();
    GameSceneManager::Create();
    GameSaveGame::Create();
    hvfw::StyleManager::Create();
    hvfw::Logger::Create();

    // The save was created just above, so it is not checked for null here.
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // A missing or unreadable save leaves the initial record (and the profile's grade
    // applied to it) in memory; that is a new player, not an error.
    save->ReadAllData();
    GameBadge::FillBadgeTable(s_Badges);
    for (uint32_t k = 0; k < GameBadge::kBadgeCount; ++k)
        s_Badges[k].m_uEarned = save->GetData_Badge(static_cast<int>(k)) ? 1 : 0;
    hvfw::BadgeManager::sm_pInstance->SetBadges(s_Badges, GameBadge::kBadgeCount);

    hv::TileAnimation::SetDefaultFramesPerSecond(hv::Fixed(kTileAnimationFps));

    // The defaults stand unless ReadTitleMetaInfo overwrites them from the title folder's
    // metadata.
    uint32_t productId = kDefaultProductId;
    std::string partNumber = kDefaultPartNumber;
    std::string packageVersion = kDefaultPackageVersion;
    ReadTitleMetaInfo(productId, partNumber, packageVersion);
    // The record holds c_str() pointers into the two strings, which stay valid only while those
    // strings live; LogEnter is called while they are still in scope.
    hvfw::EnterData start = {productId, kTitleStartFlag, "", partNumber.c_str(), packageVersion.c_str()};
    hvfw::Logger::sm_pInstance->LogEnter("Title", start);

    // The first logo is made current at once, without a fade; it plays from the first
    // update.
    GameSceneManager* scenes = Current::Scenes();
    // The first scene is set directly from the scene table rather than reached through routing. A
    // failed creation is only logged, and Enter carries on.
    scenes->SetSceneData(scenes->GetSceneDataFromTable(kFirstScene));
    if (!scenes->CreateCurrScene())
        hv::AutomationPrintf("GameTitle: the first scene %u could not be made\n", kFirstScene);
}

void GameTitle::Leave()
{
    GameSceneManager* scenes = Current::Scenes();
    // The exit reason is read before the scene is closed and the manager destroyed. With no scene
    // manager, eLeave is used.
    uint32_t const exitReason =
        scenes != nullptr ? scenes->GetTitleExitReason() : static_cast<uint32_t>(hvfw::ExitReason::eLeave);
    if (scenes != nullptr) {
        // During a change (no scene, or one already leaving) the scene's own exit is
        // skipped; the save below is written all the same.
        scenes->DoneScene(hvfw::ExitReason::eLeave);
        // An update with zero elapsed time follows the exit request, before the manager is
        // destroyed below.
        scenes->Update(0);
    }

    if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
        save->SetData_FirstActivation(false);
        // Whole seconds only. For example, 59999 ms becomes 59 s, and that is added to the stored
        // play time before the write.
        uint32_t const seconds = hv::GameHost::s_pGameHost->GetCurrentMilliseconds() / 1000u;
        save->SetData_PlayTime(save->GetData_PlayTime() + seconds);
        save->WriteAllData();
    }

    // The logger is kept until the leave record is written; the sound manager goes last, inside
    // the framework's Leave.
    GameSceneManager::Destroy();
    hvfw::StyleManager::Destroy();
    GameSaveGame::Destroy();

    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance) {
        // A quit chosen from the main menu's prompt is logged as 0 in place of the scene manager's
        // exit reason.
        hvfw::LeaveData leave = {m_bQuitFromMainMenu ? 0u : exitReason, 0};
        logger->LogLeave("Title", leave);
    }
    hvfw::Logger::Destroy();
    // The framework's part also destroys the sound manager.
    hvfw::Title::Leave();
}

uint32_t GameTitle::Update()
{
    // The script advances by the same elapsed time the framework reports, so queued sounds keep
    // pace with the scenes.
    uint32_t const dt = hvfw::Title::Update();
    m_Script.Update(dt);
    return dt;
}

void GameTitle::Draw() { hvfw::Title::Draw(); }

void GameTitle::HandleInput()
{
    hvfw::Title::HandleInput();
    GameSceneManager* scenes = Current::Scenes();
    // Home presses are ignored while there is no scene manager or a scene change is running.
    if (scenes == nullptr || scenes->IsChangingScene())
        return;
    HandleHome();
}

GameTitle::HomeAction GameTitle::HomeActionFor(uint32_t id)
{
    return SceneCatalog::HomeActionOf(id);
}

// A press of either the controller's home button or the on-screen soft button counts. What follows
// depends on the current scene's home action from SceneCatalog.
void GameTitle::HandleHome()
{
    hv::Controller const* pad = hv::Input::s_pInput->GetController(0);
    bool const device = pad != nullptr && (pad->m_uTriggered & hv::Controller::kHome) != 0;
    bool const soft = HomeSoftButtonTouched();
    if (!device && !soft)
        return;

    // The flag is raised for every press that reaches here, including presses the scene's action
    // then ignores.
    PredictionHomeFlag::ms_bHomeHack = 1;
    GameSceneManager* scenes = Current::Scenes();
    uint32_t const id = scenes->GetSceneId();
    switch (HomeActionFor(id)) {
    case eHomeExitPrompt:
        // Nothing happens while the invalid-input reminder is open. The home sound plays only when
        // the prompt actually opens.
        if (IsReminderOpen())
            return;
        TriggerHomeButton();
        if (OpenExitPrompt())
            PlayCopy(CommonSounds::kHome);
        return;
    case eHomeQuitPrompt:
        TriggerHomeButton();
        // The quit flag is set and the script emptied before the prompt opens, so only this click
        // waits in the script, at kMainMenuSoundPriority in eClickCategory.
        m_bQuitFromMainMenu = 1;
        m_Script.Empty();
        if (OpenExitPrompt())
            m_Script.AppendItem(new hvfw::PlayStreamingSoundSeqItem(CommonSounds::kHome, eClickCategory, 0, false,
                                                                    kMainMenuSoundPriority));
        return;
    case eHomeBack:
        // Only the soft button goes back; a controller home press is ignored here. On the
        // micro-mod menu, a press is also ignored while that menu's input is locked.
        if (!soft || (id == GameSceneManager::eMicroModMenu && IsMenuInputLocked()))
            return;
        TriggerHomeButton();
        PlayCopy(CommonSounds::kBack);
        scenes->DoneScene(hvfw::ExitReason::eBack);
        return;
    case eHomeIgnored:
        return;
    }
}

void GameTitle::RegisterSettings()
{
    hv::Settings* s = hv::Settings::s_pSettings;
    // Dispatches each row in the half-open range [from, to) by its type: kBool, kReal (raw values
    // converted), or U32 for anything else.
    auto registerRows = [s](uint32_t from, uint32_t to) {
        for (uint32_t i = from; i < to; ++i) {
            SettingRow const& row = s_aSettings[i];
            if (row.m_uType == kBool)
                s->RegisterBool(row.m_pName, row.m_iDefault != 0, row.m_pGroup);
            else if (row.m_uType == kReal)
                s->RegisterReal(row.m_pName, hv::Fixed::FromRaw(row.m_iDefault), hv::Fixed::FromRaw(row.m_iMin),
                                hv::Fixed::FromRaw(row.m_iMax), hv::Fixed::FromRaw(row.m_iStep), row.m_pGroup);
            else
                s->RegisterU32(row.m_pName, static_cast<uint32_t>(row.m_iDefault), static_cast<uint32_t>(row.m_iMin),
                               static_cast<uint32_t>(row.m_iMax), static_cast<uint32_t>(row.m_iStep), row.m_pGroup);
        }
    };
    registerRows(0, kGlobalFlagRows);
    // The framework registers its settings between the two row ranges. Its values are then
    // overwritten by the assignments that follow.
    hvfw::Title::RegisterSettings();
    // The game runs at half the device's rate, with louder music and deeper ducking.
    s->SetBoolValue("Throttle Framerate", true);
    hv::GameHost* host = hv::GameHost::s_pGameHost;
    // The host's frame timing is set directly here, alongside the framerate throttle setting.
    host->ticksPerFrame = static_cast<uint8_t>(kTicksPerFrame);
    host->framesPerSecond = static_cast<uint8_t>(kFramesPerSecond);
    s->SetU32Value("Background Music Level", kMusicLevel);
    s->SetU32Value("Sound Duck Amount", kDuckAmount);
    s->SetU32Value("Sound Duck Step", kDuckStep);
    registerRows(kGlobalFlagRows, kSettingRows);
}

void GameTitle::Suspend()
{
    // Pausing goes through the framework's scene manager instance and does nothing when there is
    // none; Resume mirrors this.
    if (hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance)
        scenes->PauseScene();
}

void GameTitle::Resume()
{
    if (hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance)
        scenes->ResumeScene();
}

bool GameTitle::HomeSoftButtonTouched()
{
    GameSceneManager* scenes = Current::Scenes();
    return scenes != nullptr && scenes->GetHomeButtonTouched();
}

void GameTitle::TriggerHomeButton()
{
    if (GameSceneManager* scenes = Current::Scenes())
        scenes->TriggerHomeButton();
}

bool GameTitle::OpenExitPrompt()
{
    // Like the other wrappers below, this returns false when there is no scene manager.
    return Current::Scenes() != nullptr && Current::Scenes()->ExitPrompt();
}

bool GameTitle::IsExitPromptOpen()
{
    return Current::Scenes() != nullptr && Current::Scenes()->IsExitPromptOpen();
}

bool GameTitle::IsReminderOpen()
{
    return Current::Scenes() != nullptr && Current::Scenes()->IsInvalidInputWindowOpen();
}

bool GameTitle::IsMenuInputLocked()
{
    GameSceneManager* scenes = Current::Scenes();
    hvfw::Menu* menu = scenes != nullptr ? scenes->GetCurrentMenu() : nullptr;
    // Without a scene manager or a current menu, the input is treated as unlocked.
    return menu != nullptr && menu->IsInputLocked();
}

} // namespace game
