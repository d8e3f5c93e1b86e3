/*
 * Drives the real title frame by frame: one copy of the placeholder title serves the whole suite,
 * each test points the device at it and starts the title, and every frame pushes input, advances
 * the manual clock, then handles input, updates and draws. Helpers read back the device's records
 * of started streams and debug lines.
 */
#include "tests/game/menus/MenuTitleFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "device/DeviceAudio.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/support/PlaceholderTitle.h"

std::string MenuTitleTest::s_sTitle;

void MenuTitleTest::SetUpTestSuite()
{
    // The process id keeps parallel test processes apart, and leftovers from an earlier run with
    // the same id are removed first.
    s_sTitle = (std::filesystem::temp_directory_path() / ("menus-title-" + std::to_string(getpid()))).string();
    RemoveTree(s_sTitle);
    // After a failed copy the empty name makes each test's SetUp fail and stops TearDownTestSuite
    // from removing anything.
    if (!testsupport::CopyPlaceholderTitle(s_sTitle))
        s_sTitle.clear();
}

void MenuTitleTest::TearDownTestSuite()
{
    if (!s_sTitle.empty())
        RemoveTree(s_sTitle);
}

void MenuTitleTest::SetUp()
{
    DeviceTest::SetUp();
    device::SetDebugEcho(false);
    ASSERT_FALSE(s_sTitle.empty()) << "mktitle failed";
    device::SetTitleFolder(s_sTitle);
}

void MenuTitleTest::TearDown()
{
    // Leave only runs for a title that was entered.
    if (m_bEntered)
        m_title.Leave();
    DeviceTest::TearDown();
}

void MenuTitleTest::Enter(device::Model model)
{
    // The model is set before the title starts.
    device::SetModel(model);
    m_title.Enter();
    m_bEntered = true;
    Frame();
}

void MenuTitleTest::JumpTo(uint32_t id)
{
    device::ClearAudioRecords();
    device::ClearDebugLines();
    Scenes()->SetSceneData(Scenes()->GetSceneDataFromTable(id));
    ASSERT_TRUE(Scenes()->CreateCurrScene()) << id;
    Settle();
}

void MenuTitleTest::Frame(uint32_t buttons, uint32_t ms)
{
    device::PushButtons(buttons);
    device::AdvanceClock(ms);
    m_title.HandleInput();
    m_title.Update();
    m_title.Draw();
}

void MenuTitleTest::Frames(int n)
{
    for (int i = 0; i < n; ++i)
        Frame();
}

void MenuTitleTest::Settle()
{
    // At least two frames, then more while a change runs, up to 300 frames (about 10 s at 33 ms).
    for (int i = 0; i < 300 && (Scenes()->IsChangingScene() || i < 2); ++i)
        Frame();
    ASSERT_FALSE(Scenes()->IsChangingScene());
}

void MenuTitleTest::Tap(hv::Vector3 const& p)
{
    // The handheld shows the middle of the layout.
    int const dx = (480 - device::ScreenWidth()) / 2;
    int const dy = (272 - device::ScreenHeight()) / 2;
    // On a 480 x 272 screen dx and dy are 0; a narrower screen moves the point left by half the
    // difference.
    int const x = p.x.ToInt() - dx;
    int const y = p.y.ToInt() - dy;
    device::PushTouch(x, y, true);
    Frame();
    device::PushTouch(x, y, false);
    Frame();
}

void MenuTitleTest::Press(uint32_t buttons)
{
    Frame(buttons);
    // The empty second frame releases the buttons, so each Press is a separate press.
    Frame(0);
}

game::GameSceneManager* MenuTitleTest::Scenes()
{
    return static_cast<game::GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
}

game::GameSaveData& MenuTitleTest::Save()
{
    return game::GameSaveGame::s_pSaveGame->GetData();
}

std::vector<std::string> MenuTitleTest::Started()
{
    std::vector<std::string> out;
    for (device::AudioRecord const& r : device::AudioRecords()) {
        if (r.kind != device::AudioRecord::Kind::Start)
            continue;
        // Example: "a/b/MUS_Menu.ogg" gives "MUS_Menu"; with no slash, npos + 1 is 0 and the whole
        // path is kept.
        std::string name = r.source.substr(r.source.find_last_of('/') + 1);
        out.push_back(name.substr(0, name.find('.')));
    }
    return out;
}

size_t MenuTitleTest::Diagnostics(std::string const& part)
{
    size_t n = 0;
    // Counts lines, not matches: a line holding part twice counts once.
    for (std::string const& line : device::DebugLines())
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}
