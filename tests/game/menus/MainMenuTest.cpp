// The main menu on the scene harness: its layout on the background's points, the rune
// counter, the tour and the announcements, the clicks and hint lines, each button's
// line and the scene it asks for, pausing while a choice plays out, and the play-time
// achievement.
#include "src/common/activity/menus/MainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/DeviceAudio.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/ScreenManager.h"
#include "framework/ui/Button.h"
#include "framework/app/Scene.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/support/SceneHarness.h"

namespace {

using game::GameSaveData;
using game::MainMenu;

// Where the placeholder background puts the buttons (bottom centre of each button).
struct ButtonPlace {
    MainMenu::ButtonId id;
    int x, y;
};
ButtonPlace const kMenuButtons[] = {
    {MainMenu::eActivityButton, 150, 130}, {MainMenu::eAdventureButton, 240, 130},
    {MainMenu::eExtrasButton, 330, 130},   {MainMenu::eBadgesButton, 170, 222},
    {MainMenu::eJournalButton, 310, 222},
};

hv::Vector3 Inside(MainMenu::ButtonId id)
{
    for (ButtonPlace const& p : kMenuButtons)
        if (p.id == id)
            return hv::Vector3(hv::Fixed(p.x), hv::Fixed(p.y - 20), hv::Fixed());
    return hv::Vector3();
}

// Names starting with prefix, in order.
std::vector<std::string> With(std::vector<std::string> const& names, std::string const& prefix)
{
    std::vector<std::string> out;
    for (std::string const& n : names)
        if (n.compare(0, prefix.size(), prefix) == 0)
            out.push_back(n);
    return out;
}

class MainMenuTest : public SceneHarness {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        // Most tests are not about the tour.
        MainMenu::SetFirstPlayThisPowerOn(false);
    }
    void TearDown() override
    {
        MainMenu::SetFirstPlayThisPowerOn(true);
        SceneHarness::TearDown();
    }

    MainMenu* Menu() { return dynamic_cast<MainMenu*>(Scenes()->GetCurrentMenu()); }

    // Frames until the scene changes or a refusal of scene next is reported; true when
    // one of them happened.
    bool RunUntilLeftFor(uint32_t next, uint32_t& reached)
    {
        std::string const refusal = "scene " + std::to_string(next) + " (";
        for (int i = 0; i < 300; ++i) {
            Frame();
            if (Scenes()->GetSceneId() != game::GameSceneManager::eMainMenu && !Scenes()->IsChangingScene()) {
                reached = Scenes()->GetSceneId();
                return true;
            }
            if (Diagnostics(refusal) != 0) {
                reached = 0;
                return true;
            }
        }
        return false;
    }
};

TEST_F(MainMenuTest, TheScreenStandsOnTheBackgroundsNamedPoints)
{
    Enter();
    JumpTo(game::GameSceneManager::eMainMenu);
    MainMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    for (ButtonPlace const& p : kMenuButtons) {
        SCOPED_TRACE(p.id);
        hvfw::Button* b = menu->GetButton(p.id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_uId, static_cast<uint32_t>(p.id));
        EXPECT_TRUE(b->IsEnabled());
        EXPECT_STREQ(b->GetState(), "Active");
        EXPECT_EQ(b->GetPosition().x.ToInt(), p.x);
        EXPECT_EQ(b->GetPosition().y.ToInt(), p.y);
    }
    // The placeholder background has every optional place.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(menu->GetTorch(i), nullptr);
        EXPECT_NE(menu->GetWisp(i), nullptr);
    }
    ASSERT_NE(menu->GetRuneStone(), nullptr);
    EXPECT_EQ(menu->GetRuneStone()->GetCurrentSequenceHash(), hv::HashString("Idle"));
    EXPECT_EQ(menu->GetRuneCounter().m_Position.x.ToInt(), 240);
    EXPECT_EQ(menu->GetRuneCounter().m_Position.y.ToInt(), 238);
    // The menu is the scene's one view, opened and given the screen.
    EXPECT_EQ(Scenes()->GetScene()->GetView(0), menu);
    EXPECT_EQ(menu->GetWindowState(), static_cast<uint32_t>(hv::Window::eOpen));
    EXPECT_EQ(menu->GetScreen(), hv::ScreenManager::Get());
}

TEST_F(MainMenuTest, TheRuneCounterCountsTheStonesOfEveryZoneAndNoBitPastAZonesTwenty)
{
    struct Case {
        uint32_t words[5];
        char const* shown;
    };
    Case const cases[] = {
        {{0, 0, 0, 0, 0}, "0"},
        {{1, 2, 4, 8, 0x80000}, "5"},
        {{0xFFFFF, 0xFFFFF, 0xFFFFF, 0xFFFFF, 0xFFFFF}, "100"},
        // Bits a zone has no stone for (an edited or broken save) are not counted.
        {{0xFFFFFFFF, 0, 0, 0, 0xFFF00000}, "20"},
    };
    Enter();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.shown);
        for (uint32_t z = 0; z < 5; ++z)
            Save().Set(GameSaveData::kRuneStones, z, c.words[z]);
        JumpTo(game::GameSceneManager::eMainMenu);
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(Menu()->GetRuneCounterText(), c.shown);
        EXPECT_FALSE(Menu()->GetRuneCounter().GetBlocks().empty());
    }
}

TEST_F(MainMenuTest, ANewSaveHearsTheTourOncePerPowerOnAndNothingTheChildDoesCountsMeanwhile)
{
    MainMenu::SetFirstPlayThisPowerOn(true);
    Enter();
    ASSERT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_FirstActivation());
    device::ClearAudioRecords();
    JumpTo(game::GameSceneManager::eMainMenu);
    MainMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsFirstPlayLocked());
    EXPECT_FALSE(MainMenu::IsFirstPlayThisPowerOn());

    // Taps and keys during the tour: no choice, no click.
    Tap(Inside(MainMenu::eActivityButton));
    Press(kA);
    Press(kHint);
    EXPECT_EQ(menu->GetSelected(), nullptr);
    int frames = 0;
    while (menu->IsFirstPlayLocked() && frames++ < 600)
        Frame();
    EXPECT_FALSE(menu->IsFirstPlayLocked());
    EXPECT_EQ(With(Started(), "KVNA"),
              (std::vector<std::string>{"KVNA0006", "KVNA0007", "KVNA0008", "KVNA0003", "KVNA0004", "KVNA0009"}));
    EXPECT_TRUE(With(Started(), "h_QUIL").empty());
    EXPECT_EQ(Scenes()->GetSceneId(), game::GameSceneManager::eMainMenu);
    // Every prompt was withdrawn again.
    for (ButtonPlace const& p : kMenuButtons)
        EXPECT_STREQ(menu->GetButton(p.id)->GetState(), "Active") << p.id;
    EXPECT_EQ(menu->GetRuneStone()->GetCurrentSequenceHash(), hv::HashString("Idle"));

    // The next visit of this power-on has no tour, and takes input at once.
    device::ClearAudioRecords();
    JumpTo(game::GameSceneManager::eMainMenu);
    EXPECT_FALSE(Menu()->IsFirstPlayLocked());
    Frames(60);
    EXPECT_TRUE(With(Started(), "KVNA").empty());
}

TEST_F(MainMenuTest, AnnouncementsComeInOrderWithTheBadgesFanfare)
{
    Enter();
    JumpTo(game::GameSceneManager::eMainMenu);
    // A second menu with every announcement, driven by the test beside the scene's.
    MainMenu menu(false, true, true, true, nullptr, nullptr);
    menu.SetScreen(hv::ScreenManager::Get());
    menu.Open();
    EXPECT_FALSE(menu.IsFirstPlayLocked());
    for (int i = 0; i < 400; ++i) {
        Frame();
        menu.Update(kFrameMs);
    }
    std::vector<std::string> const started = Started();
    std::vector<std::string> announced;
    for (std::string const& n : started)
        if (n == "KVNA0010" || n == "SFX_BadgeVictory" || n == "KVNA0011")
            announced.push_back(n);
    EXPECT_EQ(announced, (std::vector<std::string>{"KVNA0010", "SFX_BadgeVictory", "KVNA0011"}));
    // Each announcement's prompt was withdrawn.
    for (ButtonPlace const& p : kMenuButtons)
        EXPECT_NE(menu.GetButton(p.id)->GetAnimation()->GetCurrentSequenceHash(), hv::HashString("Prompt")) << p.id;
}

TEST_F(MainMenuTest, EachButtonSpeaksItsLineAndAsksForItsScene)
{
    struct Case {
        MainMenu::ButtonId id;
        char const* line;
        uint32_t next;
    };
    // A fresh save: the story has not begun, so the adventure opens with the first
    // zone's cut-scene.
    Case const cases[] = {
        {MainMenu::eActivityButton, "KVNA0012", 29}, {MainMenu::eAdventureButton, "KVNA0034", 39},
        {MainMenu::eExtrasButton, "KVNA0035", 31},   {MainMenu::eBadgesButton, "KVNA0062", 30},
        {MainMenu::eJournalButton, "KVNA0034b", 14},
    };
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        Leave();
        Enter(model);
        JumpTo(game::GameSceneManager::eMainMenu);
        for (Case const& c : cases) {
            SCOPED_TRACE(c.line);
            if (Scenes()->GetSceneId() != game::GameSceneManager::eMainMenu)
                JumpTo(game::GameSceneManager::eMainMenu);
            device::ClearAudioRecords();
            device::ClearDebugLines();
            Tap(Inside(c.id));
            ASSERT_NE(Menu(), nullptr);
            EXPECT_EQ(Menu()->GetSelectedId(), static_cast<uint32_t>(c.id));
            EXPECT_TRUE(Menu()->IsInputLocked());
            uint32_t reached = 0;
            ASSERT_TRUE(RunUntilLeftFor(c.next, reached));
            // The selection sound, then the line, which ends before the scene goes.
            std::vector<std::string> const started = Started();
            std::vector<std::string> spoken;
            for (std::string const& n : started)
                if (n == "h_QUIL_MenuSelectSfx_6" || n.compare(0, 4, "KVNA") == 0)
                    spoken.push_back(n);
            // A scene that is built may open with a line of its own after these.
            if (reached != 0 && spoken.size() > 2)
                spoken.resize(2);
            EXPECT_EQ(spoken, (std::vector<std::string>{"h_QUIL_MenuSelectSfx_6", c.line}));
            if (reached != 0) {
                EXPECT_EQ(reached, c.next);
                continue;
            }
            // Not built yet: the menu stays and takes the next choice; the game stays
            // in story mode and the save keeps the story not begun.
            EXPECT_EQ(Scenes()->GetSceneId(), game::GameSceneManager::eMainMenu);
            EXPECT_EQ(Scenes()->GetGameMode(), game::GameSceneManager::eStoryMode);
            EXPECT_TRUE(Save().IsSet(GameSaveData::kStoryNotBegun));
            EXPECT_FALSE(Menu()->IsInputLocked());
        }
    }
}

TEST_F(MainMenuTest, PadKeysAndATapBesideTheButtonsOnlyClick)
{
    Enter();
    JumpTo(game::GameSceneManager::eMainMenu);
    for (uint32_t keys : {kUp, kDown, kLeft, kRight, kA, kLeftShoulder, kRightShoulder}) {
        SCOPED_TRACE(keys);
        device::ClearAudioRecords();
        Press(keys);
        EXPECT_EQ(With(Started(), "h_QUIL"), std::vector<std::string>{"h_QUIL_DefaultClickSfx_6"});
        EXPECT_EQ(Menu()->GetSelected(), nullptr);
    }
    device::ClearAudioRecords();
    Tap(hv::Vector3(hv::Fixed(240), hv::Fixed(40), hv::Fixed()));
    EXPECT_EQ(With(Started(), "h_QUIL"), std::vector<std::string>{"h_QUIL_DefaultClickSfx_6"});
    EXPECT_EQ(Menu()->GetSelected(), nullptr);
    Frames(30);
    EXPECT_EQ(Scenes()->GetSceneId(), game::GameSceneManager::eMainMenu);
}

TEST_F(MainMenuTest, HintAndBSpeakTheLineForTheSelectedButton)
{
    struct Case {
        int select; // 0: nothing chosen yet
        uint32_t key;
        char const* click;
        char const* line;
    };
    Case const cases[] = {
        {0, kHint, "h_QUIL_HintButtonSfx_6", "KVNA0002"},
        {0, kB, "h_QUIL_DefaultClickSfx_6", "KVNA0002"},
        {MainMenu::eExtrasButton, kHint, "h_QUIL_HintButtonSfx_6", "KVNA0003"},
        {MainMenu::eBadgesButton, kB, "h_QUIL_DefaultClickSfx_6", "KVNA0004"},
        {MainMenu::eActivityButton, kHint, "h_QUIL_HintButtonSfx_6", "KVNA0002"},
    };
    Enter();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        JumpTo(game::GameSceneManager::eMainMenu);
        if (c.select != 0) {
            // The choice is refused (its scene is not built), which leaves it selected.
            Tap(Inside(static_cast<MainMenu::ButtonId>(c.select)));
            uint32_t reached = 0;
            ASSERT_TRUE(RunUntilLeftFor(c.select == MainMenu::eExtrasButton ? 31 : c.select == MainMenu::eBadgesButton ? 30 : 29,
                                        reached));
            if (reached != 0)
                continue;
        }
        device::ClearAudioRecords();
        Press(c.key);
        Frames(3);
        std::vector<std::string> const started = Started();
        EXPECT_EQ(std::count(started.begin(), started.end(), c.click), 1);
        EXPECT_EQ(With(started, "KVNA"), std::vector<std::string>{c.line});
        EXPECT_EQ(Scenes()->GetSceneId(), game::GameSceneManager::eMainMenu);
    }
}

TEST_F(MainMenuTest, HintCutsAnAnnouncementShort)
{
    Enter();
    Save().Set(GameSaveData::kNewJournalContent, 1);
    JumpTo(game::GameSceneManager::eMainMenu);
    // The byte is taken by the visit.
    EXPECT_FALSE(Save().IsSet(GameSaveData::kNewJournalContent));
    uint32_t announcement = 0;
    for (int i = 0; i < 60 && announcement == 0; ++i) {
        Frame();
        for (device::AudioRecord const& r : device::AudioRecords())
            if (r.kind == device::AudioRecord::Kind::Start && r.source.find("KVNA0011") != std::string::npos)
                announcement = r.id;
    }
    ASSERT_NE(announcement, 0u);
    Press(kHint);
    Frames(3);
    bool stopped = false;
    for (device::AudioRecord const& r : device::AudioRecords())
        stopped = stopped || (r.kind == device::AudioRecord::Kind::Stop && r.id == announcement);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(With(Started(), "KVNA").back(), "KVNA0002");
}

TEST_F(MainMenuTest, APausedMenuHoldsItsChoiceAndResumingDoesNotReopenInput)
{
    Enter();
    JumpTo(game::GameSceneManager::eMainMenu);
    Tap(Inside(MainMenu::eBadgesButton));
    MainMenu* menu = Menu();
    ASSERT_TRUE(menu->IsInputLocked());
    Scenes()->PauseScene();
    // The menu pauses in its scene's place.
    EXPECT_TRUE(menu->IsPaused());
    EXPECT_FALSE(Scenes()->GetScene()->IsPaused());
    EXPECT_TRUE(Scenes()->IsScenePaused());
    device::ClearDebugLines();
    Frames(150);
    EXPECT_EQ(Diagnostics("scene 30 ("), 0u);
    Scenes()->ResumeScene();
    EXPECT_FALSE(menu->IsPaused());
    EXPECT_TRUE(menu->IsInputLocked());
    // A tap now is not a second choice.
    Tap(Inside(MainMenu::eJournalButton));
    EXPECT_EQ(menu->GetSelectedId(), static_cast<uint32_t>(MainMenu::eBadgesButton));
    uint32_t reached = 0;
    ASSERT_TRUE(RunUntilLeftFor(30, reached));
    EXPECT_EQ(Diagnostics("scene 14 ("), 0u);
}

TEST_F(MainMenuTest, PausingWithoutAChoiceLocksInputUntilResumed)
{
    Enter();
    JumpTo(game::GameSceneManager::eMainMenu);
    Scenes()->PauseScene();
    EXPECT_TRUE(Menu()->IsInputLocked());
    Tap(Inside(MainMenu::eActivityButton));
    EXPECT_EQ(Menu()->GetSelected(), nullptr);
    Scenes()->ResumeScene();
    EXPECT_FALSE(Menu()->IsInputLocked());
    EXPECT_FALSE(Scenes()->IsScenePaused());
}

TEST_F(MainMenuTest, HalfAnHourOfPlayIsReportedOnTheVisitThatReachesIt)
{
    struct Case {
        uint32_t saved;
        uint32_t secondsSinceStart;
        bool reported;
    };
    Case const cases[] = {
        {1799, 0, false}, {1799, 1, true}, {1700, 99, false}, {1700, 100, true}, {0xFFFFFFFFu, 5, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.saved);
        SCOPED_TRACE(c.secondsSinceStart);
        Leave();
        Enter();
        game::GameSaveGame::s_pSaveGame->SetData_PlayTime(c.saved);
        Save().Set(GameSaveData::kAchievementReported, 4, 0);
        // Enter ran one frame.
        uint32_t const since = c.secondsSinceStart * 1000;
        device::AdvanceClock(since > kFrameMs ? since - kFrameMs : 0);
        JumpTo(game::GameSceneManager::eMainMenu);
        EXPECT_EQ(Save().IsSet(GameSaveData::kAchievementReported, 4), c.reported);
    }
}

} // namespace
