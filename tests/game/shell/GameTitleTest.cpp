// The game title: what start-up builds and in which order, the game's developer
// settings, shut-down (the save written however the title is left) and Home in the boot.
#include "src/common/activity/shell/GameTitle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Scene.h"
#include "framework/curriculum/BadgeManager.h"
#include "framework/curriculum/Logger.h"
#include "framework/world/StyleManager.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/GameSoundManager.h"
#include "src/common/activity/adventure/prediction/PredictionWindowState.h"
#include "tests/support/DeviceFixture.h"

namespace {

namespace fs = std::filesystem;

using testsupport::kFrameMs;

class GameTitleTest : public DeviceTest {
protected:
    void TearDown() override
    {
        if (m_bEntered)
            m_title.Leave();
        DeviceTest::TearDown();
    }

    void Enter()
    {
        m_title.Enter();
        m_bEntered = true;
    }
    void Leave()
    {
        m_title.Leave();
        m_bEntered = false;
    }
    void Frame()
    {
        device::AdvanceClock(kFrameMs);
        m_title.HandleInput();
        m_title.Update();
        m_title.Draw();
    }
    static game::GameSceneManager* Scenes()
    {
        return static_cast<game::GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
    }

    // The save file's bytes, or none when it was not written.
    std::vector<uint8_t> SaveBytes() const
    {
        for (fs::directory_entry const& e : fs::recursive_directory_iterator(Root())) {
            if (e.path().filename() == "SaveGame.bin") {
                std::ifstream in(e.path(), std::ios::binary);
                return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
            }
        }
        return {};
    }
    static uint32_t U32At(std::vector<uint8_t> const& b, size_t at)
    {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    }
    // Offsets in the save record.
    static const size_t kFirstActivation = 306;
    static const size_t kPlayTime = 308;

    game::GameTitle m_title;
    bool m_bEntered = false;
};

TEST_F(GameTitleTest, StartUpBuildsTheGamesServicesInOrderAndMakesTheFirstLogoCurrent)
{
    Enter();
    // The sound manager came first: the scene manager could hand it its music stream.
    ASSERT_NE(dynamic_cast<game::GameSoundManager*>(hv::SoundManager::sm_pInstance), nullptr);
    ASSERT_NE(Scenes(), nullptr);
    EXPECT_EQ(hv::SoundManager::sm_pInstance->GetBackgroundMusic(), &Scenes()->GetBackgroundMusic());
    ASSERT_NE(game::GameSaveGame::s_pSaveGame, nullptr);
    ASSERT_NE(hvfw::Logger::sm_pInstance, nullptr);
    EXPECT_NE(hvfw::StyleManager::sm_pInstance, nullptr);
    EXPECT_EQ(hvfw::Logger::sm_pInstance->GetScopes().back(), "Title");
    // The badge table came from the save and went to the badge manager.
    EXPECT_EQ(hvfw::BadgeManager::sm_pInstance->GetBadges(), game::GameTitle::s_Badges);

    // Scene 10, made without a fade, plays from the first update on.
    EXPECT_EQ(Scenes()->GetSceneId(), 10u);
    ASSERT_NE(Scenes()->GetScene(), nullptr);
    EXPECT_TRUE(Scenes()->IsChangingScene()); // its play step is queued
    Frame();
    EXPECT_FALSE(Scenes()->IsChangingScene());
    EXPECT_EQ(Scenes()->GetSceneId(), 10u);

    // No metadata in the title folder: the title-start record has the defaults.
    bool started = false;
    for (std::string const& record : device::LogRecords())
        started = started || (record.find("99") != std::string::npos && record.find("PartNumber") != std::string::npos &&
                              record.find("PackageVersion") != std::string::npos);
    EXPECT_TRUE(started);

    Leave();
    EXPECT_EQ(hvfw::SceneManager::sm_pInstance, nullptr);
    EXPECT_EQ(hv::SoundManager::sm_pInstance, nullptr);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame, nullptr);
    EXPECT_EQ(hvfw::Logger::sm_pInstance, nullptr);
    EXPECT_EQ(hvfw::StyleManager::sm_pInstance, nullptr);
    EXPECT_EQ(hv::Settings::s_pSettings, nullptr);
    EXPECT_EQ(hv::GameHost::s_pGameHost, nullptr);
}

TEST_F(GameTitleTest, TheFortyEightSettingsAreRegisteredWithTheirDefaults)
{
    Enter();
    hv::Settings const* s = hv::Settings::s_pSettings;
    uint32_t total = 0;
    for (char const* group : {"!Quests", "1.Global", "2.Debug", "A0.Adventure", "A1.Riding", "A2.Archery",
                              "A3.Triplets", "A4.PinTheTail"})
        total += s->GetSettingCount(group);
    EXPECT_EQ(total, 48u);
    EXPECT_EQ(s->GetCategoryCount(), 8u);

    struct Flag {
        char const* name;
        bool value;
    } const flags[] = {
        {"Unlock All Games", true},          {"Unlock All Unlockables", false}, {"Stop all BGM", false},
        {"Use Axis To Determine Rub", true}, {"Disable Door Highlights", true}, {"Throttle Framerate", true},
        {"Erase Save Game", false},          {"Auto Jump", false},              {"Invert Aim", false},
    };
    for (Flag const& f : flags)
        EXPECT_EQ(s->GetBoolValue(f.name), f.value) << f.name;

    struct Number {
        char const* name;
        uint32_t value;
    } const numbers[] = {
        {"Zone Index", 1},
        {"Quest Index", 1},
        {"Activate first X conditions", 0},
        {"Axis Crosses For Rub Event", 4},
        {"Pixels for rub event", 300},
        {"Default Running Speed", 180},
        {"Bonus Pattern Chace(acctual % is (1-above)*this)", 15},
        {"Wisps are worth: ", 40},
        {"Charms are worth: ", 25},
        {"A4_ObjectType", 36},
        // The framework's values as the game sets them.
        {"Background Music Level", 60},
        {"Sound Duck Amount", 40},
        {"Sound Duck Step", 8},
    };
    for (Number const& n : numbers)
        EXPECT_EQ(s->GetU32Value(n.name), n.value) << n.name;
    EXPECT_EQ(s->GetRealValue("A3_Triplet_Speed"), hv::Fixed(50));

    // The game's own three global flags come before the framework's settings.
    EXPECT_STREQ(s->GetSetting("1.Global", 0)->m_pName, "Unlock All Games");
    EXPECT_STREQ(s->GetSetting("1.Global", 2)->m_pName, "Stop all BGM");
    EXPECT_STREQ(s->GetSetting("1.Global", 3)->m_pName, "Sound Duck Amount");

    // 30 frames a second, two sixtieths each.
    EXPECT_EQ(hv::GameHost::s_pGameHost->framesPerSecond, 30u);
    EXPECT_EQ(hv::GameHost::s_pGameHost->ticksPerFrame, 2u);
}

TEST_F(GameTitleTest, LeavingWritesTheSaveWithThePlayTimeAndTheFirstActivationOver)
{
    Enter();
    Frame();
    device::AdvanceClock(90u * 60u * 1000u);
    Leave();
    std::vector<uint8_t> const save = SaveBytes();
    ASSERT_EQ(save.size(), 1888u);
    EXPECT_EQ(save[kFirstActivation], 0u);
    EXPECT_EQ(U32At(save, kPlayTime), 5400u);

    // The next start adds to it.
    Enter();
    device::AdvanceClock(61u * 1000u);
    Leave();
    EXPECT_EQ(U32At(SaveBytes(), kPlayTime), 5461u);
}

// Leaving while a change has left the old scene and cannot make the new one: there is
// no scene to end, the title still goes down whole and the save is still written.
TEST_F(GameTitleTest, LeavingDuringASceneChangeSkipsTheScenesExitAndStillSaves)
{
    Enter();
    Frame();
    // The settings scene cannot be made, so the change stops with no current scene.
    m_title.ShowSettingsScene();
    for (int i = 0; i < 40 && Scenes()->GetScene() != nullptr; ++i)
        Frame();
    ASSERT_EQ(Scenes()->GetScene(), nullptr);
    ASSERT_TRUE(Scenes()->IsChangingScene());
    // The change's leave step wrote the save while this was still the first activation.
    ASSERT_EQ(SaveBytes().size(), 1888u);
    EXPECT_EQ(SaveBytes()[kFirstActivation], 1u);

    device::ClearDebugLines();
    Leave();
    bool skipped = false;
    for (std::string const& line : device::DebugLines())
        skipped = skipped || line.find("DoneScene(1)") != std::string::npos;
    EXPECT_TRUE(skipped);
    std::vector<uint8_t> const save = SaveBytes();
    ASSERT_EQ(save.size(), 1888u);
    EXPECT_EQ(save[kFirstActivation], 0u);
    EXPECT_EQ(hvfw::SceneManager::sm_pInstance, nullptr);
}

// The boot's scenes ignore Home, but the prediction window hears of it; during a
// change nothing hears of it.
TEST_F(GameTitleTest, HomeInTheBootOnlyReachesThePredictionWindow)
{
    Enter();
    Frame();
    game::PredictionWindowState::ms_bHomeHack = 0;
    device::ClearDebugLines();
    device::PushButtons(0x100);
    Frame();
    device::PushButtons(0);
    EXPECT_EQ(game::PredictionWindowState::ms_bHomeHack, 1u);
    EXPECT_EQ(Scenes()->GetSceneId(), 10u);
    EXPECT_FALSE(Scenes()->IsChangingScene());
    EXPECT_TRUE(m_title.GetScript().IsEmpty());
    EXPECT_FALSE(m_title.HasQuitFromMainMenu());

    game::PredictionWindowState::ms_bHomeHack = 0;
    m_title.ShowSettingsScene();
    device::PushButtons(0x100);
    Frame();
    device::PushButtons(0);
    EXPECT_EQ(game::PredictionWindowState::ms_bHomeHack, 0u);
}

TEST_F(GameTitleTest, SuspendPausesTheCurrentSceneAndResumeLetsItGoOn)
{
    Enter();
    Frame();
    ASSERT_FALSE(Scenes()->IsScenePaused());
    m_title.Suspend();
    EXPECT_TRUE(Scenes()->IsScenePaused());
    m_title.Resume();
    EXPECT_FALSE(Scenes()->IsScenePaused());
}

TEST_F(GameTitleTest, HomeActsOnlyInTheScenesThatAnswerIt)
{
    using A = game::GameTitle::HomeAction;
    struct Case {
        uint32_t scene;
        A action;
    } const cases[] = {
        {3, A::eHomeIgnored},     {9, A::eHomeIgnored},      {10, A::eHomeIgnored},     {12, A::eHomeIgnored},
        {13, A::eHomeExitPrompt}, {15, A::eHomeExitPrompt},  {16, A::eHomeExitPrompt},  {19, A::eHomeExitPrompt},
        {20, A::eHomeExitPrompt}, {21, A::eHomeIgnored},     {26, A::eHomeExitPrompt},  {27, A::eHomeIgnored},
        {28, A::eHomeQuitPrompt}, {29, A::eHomeBack},        {31, A::eHomeBack},        {32, A::eHomeIgnored},
        {33, A::eHomeBack},       {34, A::eHomeIgnored},     {37, A::eHomeIgnored},     {38, A::eHomeBack},
        {39, A::eHomeExitPrompt}, {44, A::eHomeExitPrompt},  {45, A::eHomeIgnored},
    };
    for (Case const& c : cases)
        EXPECT_EQ(game::GameTitle::HomeActionFor(c.scene), c.action) << c.scene;
}

} // namespace
