/*
 * Test scene manager and fixture for the shell's scene tests. SetUp writes music tracks, registers
 * the settings the scenes read, creates the sound, window, logger and badge singletons, then a
 * fresh save and a manager installed as the SceneManager instance; TearDown takes them down in
 * reverse. The manager resolves builders in a fixed order: its own map, then ids marked unbuilt,
 * which get an empty builder, then ids not marked buildable, which go to the game's builder, and
 * finally probe scenes whose windows note on deletion whether they were still listed. The helpers
 * drive changes by updating until the change finishes, and feed input, settings and log output to
 * tests.
 */
#include "tests/game/shell/GameSceneFixture.h"

#include <algorithm>

#include "device/DeviceAudio.h"
#include "engine/core/DownloadManager.h"
#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/curriculum/BadgeManager.h"
#include "framework/curriculum/Logger.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace {

// With no window manager nothing can be listed; otherwise both the window list and the top list
// are searched.
bool IsListed(hv::Window* window)
{
    hv::WindowManager* windows = hv::WindowManager::sm_pInstance;
    if (windows == nullptr)
        return false;
    return std::count(windows->GetWindows().begin(), windows->GetWindows().end(), window) +
               std::count(windows->GetTopWindows().begin(), windows->GetTopWindows().end(), window) >
           0;
}

// A window that notes, when it is deleted, whether the window manager still lists it.
class ProbeView : public hv::Window {
public:
    ProbeView(uint32_t id, std::vector<std::string>& deaths) : m_uId(id), m_deaths(deaths) {}
    ~ProbeView() override
    {
        // The window manager is checked inside the destructor, so a scene that deletes its window
        // before closing it is recorded as "deleted while listed".
        m_deaths.push_back(std::to_string(m_uId) + (IsListed(this) ? " deleted while listed" : " deleted"));
    }
    void Draw() override {}

private:
    uint32_t m_uId;
    std::vector<std::string>& m_deaths;
};

// The same for a window-only scene, whose window is a menu.
class ProbeMenu : public hvfw::Menu {
public:
    // The Menu base gets two null pointers; the probe only exists to record its deletion.
    ProbeMenu(uint32_t id, std::vector<std::string>& deaths) : hvfw::Menu(nullptr, nullptr), m_uId(id), m_deaths(deaths)
    {
    }
    ~ProbeMenu() override
    {
        m_deaths.push_back(std::to_string(m_uId) + (IsListed(this) ? " deleted while listed" : " deleted"));
    }

private:
    uint32_t m_uId;
    std::vector<std::string>& m_deaths;
};

// A full scene owning its one view.
class OwnViewScene : public hvfw::SimpleScene {
public:
    // The view is owned here. Members are destroyed after this class's destructor body and before
    // the SimpleScene destructor, so the view goes before the base scene's teardown runs.
    explicit OwnViewScene(hv::Window* view) : m_pView(view) { SetView(view); }

private:
    std::unique_ptr<hv::Window> m_pView;
};

} // namespace

TestGameSceneManager::~TestGameSceneManager()
{
    // The scene is destroyed while this object's members still exist, so probe windows can still
    // record their deletion.
    DestroyScene();
}

TestGameSceneManager::SceneArgs const* TestGameSceneManager::CurrentArgs() const
{
    // GetScene is not const, hence the cast. Gives null when no scene is up or no probe was built;
    // otherwise the arguments of the most recent probe build.
    if (const_cast<TestGameSceneManager*>(this)->GetScene() == nullptr || built.empty())
        return nullptr;
    return &built.back();
}

TestGameSceneManager::SceneBuilder TestGameSceneManager::FindSceneBuilder(uint32_t buildId) const
{
    // Order matters: an explicit builder wins, then an id marked unbuilt gets an empty builder,
    // then any id not marked buildable goes to the game's own builder.
    std::map<uint32_t, SceneBuilder>::const_iterator own = builders.find(buildId);
    if (own != builders.end())
        return own->second;
    if (unbuilt.count(buildId) != 0)
        return SceneBuilder();
    if (buildable.count(buildId) == 0)
        return game::GameSceneManager::FindSceneBuilder(buildId);
    bool const window = windowOnly.count(buildId) != 0;
    // Captures this and the window flag; each build records its arguments in built, and the probe
    // writes its deletion to windowDeaths.
    return [this, window](SceneArgs const& args) {
        built.push_back(args);
        NewScene scene;
        if (window)
            scene.m_pMenu.reset(new ProbeMenu(args.m_uBuildId, windowDeaths));
        else
            scene.m_pScene.reset(new OwnViewScene(new ProbeView(args.m_uBuildId, windowDeaths)));
        return scene;
    };
}

char const* const GameSceneTest::kTracks[] = {
    "MUS_Menu", "MUS_NIS", "MUS_Castle_Zone1", "MUS_Ruins_Zone4", "MUS_MiniGame_Archery",
};

void GameSceneTest::SetUp()
{
    GameSaveTest::SetUp();
    device::SetDebugEcho(false);
    device::ResetAudio();
    // Each track is a short generated tone, so the music player finds a real file for every name
    // in kTracks.
    for (char const* track : kTracks)
        EXPECT_TRUE(content::WriteOgg(TitleFolder() + "/Audio/Music/" + track + ".ogg",
                                      content::Tone(400 * 16, 16000, 220.0), 1, 16000));
    hv::Settings::Create();
    hv::Settings& s = *hv::Settings::s_pSettings;
    // Registered before any manager exists, so Set, SetNumber and the scene code find each name.
    s.RegisterU32("Background Music Level", 60, 0, 100, 1, "1.Global");
    s.RegisterU32("Sound Duck Amount", 40, 0, 100, 1, "1.Global");
    s.RegisterU32("Sound Duck Step", 8, 0, 100, 1, "1.Global");
    s.RegisterBool("Stop all BGM", false, "1.Global");
    s.RegisterBool("Erase Save Game", false, "2.Debug");
    s.RegisterBool("Award All Badges", false, "2.Debug");
    s.RegisterBool("Activate Quest Cheats", false, "!Quests");
    s.RegisterU32("Zone Index", 1, 1, 5, 1, "!Quests");
    s.RegisterU32("Quest Index", 1, 1, 3, 1, "!Quests");
    s.RegisterBool("Automatically Complete Minigames", false, "!Quests");
    s.RegisterBool("Unlock All Adventure Zones", false, "A0.Adventure");
    hv::SoundPlayer::Create(16, false);
    hv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
    // Twelve ids, 0 to 11, each with a slot count of 2.
    uint32_t ids[12], slots[12];
    for (uint32_t i = 0; i < 12; ++i) {
        ids[i] = i;
        slots[i] = 2;
    }
    hv::SoundManager::Create(12, ids, slots);
    hv::WindowManager::Create();
    hvfw::Logger::Create();
    hvfw::BadgeManager::Create();
    // The records are cleared last so that output from setup is not counted by the tests.
    Fresh();
    NewManager();
    device::ClearDebugLines();
    device::ClearLogRecords();
    device::ClearAudioRecords();
}

void GameSceneTest::TearDown()
{
    // The manager goes first, while the singletons it uses still exist; the rest go roughly in
    // reverse of creation.
    m_pManager.reset();
    hvfw::BadgeManager::Destroy();
    hvfw::Logger::Destroy();
    hv::WindowManager::Destroy();
    hv::SoundManager::Destroy();
    hv::SoundPlayer::m_pSoundPlayer->Shutdown();
    hv::SoundPlayer::Destroy();
    hv::DownloadManager::Destroy();
    hv::Settings::Destroy();
    device::ResetAudio();
    GameSaveTest::TearDown();
}

void GameSceneTest::NewManager()
{
    // The old manager is destroyed before the new one is built, so two never exist at once, and
    // the singleton is then pointed at the new one.
    m_pManager.reset();
    m_pManager.reset(new TestGameSceneManager());
    hvfw::SceneManager::sm_pInstance = m_pManager.get();
}

void GameSceneTest::DestroyThroughSingleton()
{
    // release gives up ownership so the singleton's Destroy deletes the manager once, and
    // m_pManager does not delete it again.
    ASSERT_EQ(hvfw::SceneManager::sm_pInstance, m_pManager.get());
    m_pManager.release();
    game::GameSceneManager::Destroy();
}

void GameSceneTest::StartOn(uint32_t id)
{
    M().SetSceneData(M().GetSceneDataFromTable(id));
    M().CreateCurrScene();
    Finish();
}

void GameSceneTest::Finish()
{
    // Up to 100 updates of 33 ms each, about 3.3 s, for a change to finish.
    for (int frame = 0; frame < 100 && M().IsChangingScene(); ++frame)
        M().Update(33);
    EXPECT_FALSE(M().IsChangingScene()) << "the change did not finish";
}

// Returns the id of the scene reached after the exit and the change that follows it.
uint32_t GameSceneTest::End(ExitReason::eExitReason reason)
{
    M().DoneScene(reason);
    Finish();
    return M().GetSceneId();
}

void GameSceneTest::At(uint32_t id, uint32_t previous)
{
    // Only changes the previous id of the record before setting it; no scene is built.
    hvfw::SceneData record = M().GetSceneDataFromTable(id);
    record.m_uPrevious = previous;
    M().SetSceneData(record);
}

bool GameSceneTest::HandleInputWith(hv::Window& view, uint32_t buttons, bool touch)
{
    hv::Controller& pad = *hv::Input::s_pInput->GetController(0);
    // The buttons count as triggered for this one HandleInput call only and are cleared
    // afterwards.
    pad.m_uTriggered = buttons;
    hv::Screen* const screen = view.GetScreen();
    hv::Screen scratch;
    // A touch is faked by giving the view a scratch screen with one touch both down and pressed;
    // the view's own screen is put back afterwards in every case.
    if (touch) {
        hv::Screen::MultiTouchState t;
        t.m_bDown = t.m_bPressed = 1;
        scratch.m_TouchStates.push_back(t);
        view.SetScreen(&scratch);
    }
    bool const taken = view.HandleInput();
    view.SetScreen(screen);
    pad.m_uTriggered = 0;
    return taken;
}

void GameSceneTest::Set(char const* setting, bool on)
{
    hv::Settings::s_pSettings->SetBoolValue(setting, on);
}

void GameSceneTest::SetNumber(char const* setting, uint32_t value)
{
    hv::Settings::s_pSettings->SetU32Value(setting, value);
}

size_t GameSceneTest::DiagnosticsWith(std::string const& part)
{
    std::vector<std::string> const lines = device::DebugLines();
    // Counts the debug lines that contain part anywhere.
    return std::count_if(lines.begin(), lines.end(),
                         [&](std::string const& l) { return l.find(part) != std::string::npos; });
}

std::vector<std::string> GameSceneTest::LogRecords()
{
    std::vector<std::string> records;
    for (std::string record : device::LogRecords()) {
        std::string const key = "\"time\":";
        size_t const at = record.find(key);
        // Removes the "time": field up to and including its comma, so {"time":12,"a":1} becomes
        // {"a":1}. With no comma after it, find gives npos and the length wraps around, so erase
        // clears to the end of the record.
        if (at != std::string::npos)
            record.erase(at, record.find(',', at) + 1 - at);
        // Trailing line breaks are dropped so records compare equal regardless of line endings.
        while (!record.empty() && (record.back() == '\n' || record.back() == '\r'))
            record.pop_back();
        records.push_back(record);
    }
    return records;
}
