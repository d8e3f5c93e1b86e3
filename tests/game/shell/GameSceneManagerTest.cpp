// The game scene manager: records by game mode, scenes built by id (and refused while
// their class is missing), the save, counters and usage log at every change, music
// per scene, pausing, and the screen layout.
#include "src/common/activity/shell/GameSceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "device/DeviceAudio.h"
#include "engine/core/DownloadManager.h"
#include "engine/core/Settings.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/Scene.h"
#include "framework/curriculum/BadgeManager.h"
#include "framework/curriculum/Logger.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace {

using game::GameSceneManager;
typedef game::GameSaveData Data;

class GameSceneManagerTest : public GameSceneTest {
protected:
    static hv::StreamingSound& Music() { return *hv::SoundManager::sm_pInstance->GetBackgroundMusic(); }
    // The music as "track" while it plays, "-" otherwise.
    static std::string Playing() { return Music().IsPlaying() ? Music().GetName() : "-"; }
    // How often a stream of the track was started.
    static long Starts(std::string const& track)
    {
        std::vector<device::AudioRecord> const records = device::AudioRecords();
        return std::count_if(records.begin(), records.end(), [&](device::AudioRecord const& r) {
            return r.kind == device::AudioRecord::Kind::Start && r.source.find(track) != std::string::npos;
        });
    }
    static size_t Scopes() { return hvfw::Logger::sm_pInstance->GetScopes().size(); }
};

// Each mode's records in force, by the next scenes of 16 (back), 19 (finished) and 34 (back).
TEST_F(GameSceneManagerTest, GameModesSwapTheRecordsInForce)
{
    struct Step {
        GameSceneManager::GameMode mode;
        uint32_t back16, finished19, back34;
    } const steps[] = {
        {GameSceneManager::eStoryMode, 13, 13, 13},
        {GameSceneManager::eActivityMode, 29, 15, 29},
        {GameSceneManager::eStoryMode, 13, 13, 13},
        {GameSceneManager::eMicromodsMode, 13, 31, 13},
        {GameSceneManager::eStoryMode, 13, 13, 13},
        {GameSceneManager::eActivityMode, 29, 15, 29},
        {GameSceneManager::eMicromodsMode, 13, 31, 13},
        // No path leads from the extras to the picker: the records stay, the mode is kept.
        {GameSceneManager::eActivityMode, 13, 31, 13},
    };
    EXPECT_EQ(M().GetGameMode(), GameSceneManager::eStoryMode);
    EXPECT_EQ(T(3).m_acName, std::string("Settings")) << "the framework's own records stay";
    for (Step const& s : steps) {
        M().SetGameMode(s.mode);
        EXPECT_EQ(M().GetGameMode(), s.mode);
        EXPECT_EQ(T(16).m_auNext[0], s.back16) << s.mode;
        EXPECT_EQ(T(19).m_auNext[2], s.finished19) << s.mode;
        EXPECT_EQ(T(34).m_auNext[0], s.back34) << s.mode;
        EXPECT_EQ(T(13).m_auNext[0], 28u) << "the adventure's record never changes";
    }
}

TEST_F(GameSceneManagerTest, ScenesOfUnbuiltClassesAreNotCreated)
{
    M().unbuilt = {13, 29, 39};
    for (uint32_t id : {13u, 29u, 39u, 45u, 0u}) {
        EXPECT_FALSE(M().CreateScene(id)) << id;
        EXPECT_FALSE(M().CreateScene(id)) << id;
        EXPECT_EQ(M().GetScene(), nullptr);
        EXPECT_FALSE(M().WasVisited(id));
    }
    // One line per refused id, however often the change script retries.
    EXPECT_EQ(DiagnosticsWith("scene 13 cannot be created"), 1u);
    EXPECT_EQ(DiagnosticsWith("scene 39 cannot be created"), 1u);
    EXPECT_EQ(M().GetGameMode(), GameSceneManager::eStoryMode) << "a refused picker sets no mode";
    EXPECT_FALSE(M().WasVisited(32));
    EXPECT_TRUE(M().IsFirstScene());
}

// A change to a scene whose class is missing is refused before anything is left: the
// scene stays current and playable, and what the routing wrote is undone.
TEST_F(GameSceneManagerTest, RefusedChangeKeepsTheSceneAndUndoesTheRouting)
{
    M().buildable = {28, 33};
    M().unbuilt = {29, 39, 14};
    StartOn(28);
    hv::Scene* const menu = M().GetScene();
    std::string const before = RecordBytes();

    struct Choice {
        uint32_t button;
        char const* refused;
    } const choices[] = {
        {2, "scene 39 (Zone1Intro) cannot be created yet; scene 28 stays"},     // starts the game context
        {1, "scene 29 (ActivityPicker) cannot be created yet; scene 28 stays"}, // and activity mode
        {5, "scene 14 (AdventureLog) cannot be created yet; scene 28 stays"},
    };
    for (Choice const& c : choices) {
        M().selected = c.button;
        EXPECT_EQ(End(ExitReason::eFinished), 28u);
        EXPECT_EQ(DiagnosticsWith(c.refused), 1u) << c.button;
        EXPECT_EQ(M().GetScene(), menu);
        EXPECT_FALSE(menu->IsInputLocked());
        EXPECT_EQ(M().GetGameMode(), GameSceneManager::eStoryMode);
        EXPECT_EQ(T(16).m_auNext[0], 13u);
        EXPECT_FALSE(M().IsGameContextOpen());
        EXPECT_EQ(Scopes(), 0u);
        EXPECT_EQ(RecordBytes(), before) << "the scene count or the save changed";
    }
    EXPECT_EQ(ReadFile(MainPath()), "") << "a refused change writes no save";

    // A zone choice whose intro cannot be built clears no quest.
    StartOn(33);
    D().SetQuest(0, game::QuestData(false, true));
    D().Set(Data::kCurrentZone, 3);
    M().selected = 1;
    EXPECT_EQ(End(ExitReason::eFinished), 33u);
    EXPECT_TRUE(D().GetQuest(0).complete);
    EXPECT_EQ(D().Get(Data::kCurrentZone), 3);

    // Once the class is there the same choice goes through.
    M().unbuilt.erase(39);
    M().buildable.insert(39);
    EXPECT_EQ(End(ExitReason::eFinished), 39u);
    EXPECT_FALSE(D().GetQuest(0).complete);
}

// An activity finished in the story whose next scene cannot be built yet: its completion,
// the diagram it finished and the badge that diagram earns all wait for a change that
// goes through.
TEST_F(GameSceneManagerTest, RefusedChangeFromAnActivityRecordsNothing)
{
    M().buildable = {19};
    M().unbuilt = {42};
    M().diagramZonesDone = {2};
    StartOn(19);
    D().Set(Data::kLaunchExtra, 7);
    D().Set(Data::kZoneComplete, 2, 1);
    std::string const before = RecordBytes();
    EXPECT_EQ(End(ExitReason::eFinished), 19u);
    EXPECT_EQ(DiagnosticsWith("scene 42 (Zone4Intro) cannot be created yet; scene 19 stays"), 1u);
    EXPECT_EQ(RecordBytes(), before);
    EXPECT_TRUE(M().badges.empty()) << "a badge was awarded for a change that did not happen";

    M().unbuilt.clear();
    M().buildable.insert(42);
    uint32_t const next = End(ExitReason::eFinished);
    EXPECT_EQ(next, 42u) << "zone 2's closing game unlocks zone 3";
    EXPECT_TRUE(D().IsSet(Data::kDiagramDone, 7));
    EXPECT_FALSE(D().IsSet(Data::kZoneComplete, 2));
    EXPECT_EQ(M().badges, (std::vector<uint32_t>{21}));
}

// 34 to 37 are built as one class (32) but keep their own records; first visits count
// per class since start-up.
TEST_F(GameSceneManagerTest, PlayAgainPromptsAreBuiltAsOneClass)
{
    M().buildable = {32, 17};
    StartOn(35);
    ASSERT_NE(M().CurrentArgs(), nullptr);
    EXPECT_EQ(M().CurrentArgs()->m_uId, 35u);
    EXPECT_EQ(M().CurrentArgs()->m_uBuildId, 32u);
    EXPECT_TRUE(M().CurrentArgs()->m_bFirstVisit);
    EXPECT_EQ(M().GetSceneId(), 35u);
    EXPECT_TRUE(M().WasVisited(32));
    EXPECT_FALSE(M().WasVisited(35));

    EXPECT_EQ(End(ExitReason::eSideTrip), 17u) << "prompt 35's own yes";
    EXPECT_TRUE(M().CurrentArgs()->m_bFirstVisit);
    EXPECT_EQ(End(ExitReason::eFinished), 35u);
    EXPECT_FALSE(M().CurrentArgs()->m_bFirstVisit);
    EXPECT_EQ(M().Pending().m_uPrevious, 17u);
}

TEST_F(GameSceneManagerTest, MenusBuiltSetTheModeAndTheMainMenuClosesTheGameContext)
{
    M().buildable = {28, 29, 31};
    StartOn(31);
    EXPECT_EQ(M().GetGameMode(), GameSceneManager::eMicromodsMode);
    EXPECT_EQ(End(ExitReason::eBack), 28u);
    EXPECT_EQ(M().GetGameMode(), GameSceneManager::eStoryMode);

    M().selected = 1;
    EXPECT_EQ(End(ExitReason::eFinished), 29u);
    EXPECT_EQ(M().GetGameMode(), GameSceneManager::eActivityMode);
    EXPECT_TRUE(M().IsGameContextOpen());
    EXPECT_EQ(Scopes(), 1u);
    EXPECT_EQ(End(ExitReason::eBack), 28u);
    EXPECT_FALSE(M().IsGameContextOpen());
    EXPECT_EQ(Scopes(), 0u);
}

// New badges since the last main menu (those of the save at start-up do not count),
// add-ons beyond the save's count, and the save's new-journal marker, each once.
TEST_F(GameSceneManagerTest, MainMenuMarkersAreNewOnlyOnce)
{
    hvfw::BadgeManager::Badge badges[3] = {{0, 1, 1}, {1, 2, 0}, {2, 3, 0}};
    hvfw::BadgeManager::sm_pInstance->SetBadges(badges, 3);
    std::string const package = MakeFolder("Downloads/extra");
    WriteFile("Downloads/extra/meta.inf", "ProductId=7\nPackageId=addon.package.idKEY001\nShortName=Extra\n");
    MakeFolder("Downloads/extra/Files");
    device::AddPackage(1, package);
    hv::DownloadManager::Create();
    D().Set(Data::kNewJournalContent, 1);
    M().buildable = {28, 30};
    M().selected = 4;

    struct Visit {
        bool awardFirst;
        bool journal;
        bool newBadge, newExtras, newJournal;
    } const visits[] = {
        {false, false, false, true, true},
        {true, false, true, false, false},
        {false, true, false, false, true},
        {false, false, false, false, false},
    };
    StartOn(28);
    for (Visit const& v : visits) {
        SCOPED_TRACE(&v - visits);
        if (M().GetSceneId() != 28) {
            if (v.awardFirst)
                hvfw::BadgeManager::sm_pInstance->AwardBadge(1);
            if (v.journal)
                D().Set(Data::kNewJournalContent, 1);
            EXPECT_EQ(End(ExitReason::eBack), 28u);
        }
        GameSceneManager::SceneArgs const& a = *M().CurrentArgs();
        EXPECT_EQ(a.m_bNewBadge, v.newBadge);
        EXPECT_EQ(a.m_bNewExtras, v.newExtras);
        EXPECT_EQ(a.m_bNewJournalContent, v.newJournal);
        EXPECT_FALSE(D().IsSet(Data::kNewJournalContent));
        EXPECT_EQ(Save().GetData_ModCount(), 1u);
        EXPECT_EQ(End(ExitReason::eFinished), 30u);
        EXPECT_FALSE(M().CurrentArgs()->m_bNewBadge) << "only the main menu has markers";
    }
}

// A window-only scene's window is its view and the current menu; leaving closes it in
// the window manager before it is deleted, even where it was opened twice.
TEST_F(GameSceneManagerTest, WindowOnlySceneIsClosedBeforeItsWindowIsDeleted)
{
    M().buildable = {28, 30};
    M().windowOnly = {28};
    StartOn(28);
    hv::Window* const menu = M().GetCurrentMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(M().GetScene()->GetView(0), menu);
    EXPECT_EQ(menu->GetWindowState(), static_cast<uint32_t>(hv::Window::eOpen));
    EXPECT_EQ(std::count(hv::WindowManager::sm_pInstance->GetWindows().begin(),
                         hv::WindowManager::sm_pInstance->GetWindows().end(), menu),
              1);
    hv::WindowManager::sm_pInstance->OpenWindow(menu, true);

    M().selected = 4;
    EXPECT_EQ(End(ExitReason::eFinished), 30u);
    EXPECT_EQ(M().windowDeaths, std::vector<std::string>{"28 deleted"});
    EXPECT_EQ(M().GetCurrentMenu(), nullptr);
    // Only the reward pop-up, open from the first scene on, stays on top.
    hv::WindowManager::WindowList const& top = hv::WindowManager::sm_pInstance->GetTopWindows();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top.front(), &M().GetRewardPopUp());

    // The same when the next scene starts without a change.
    StartOn(28);
    StartOn(30);
    EXPECT_EQ(M().windowDeaths.back(), "28 deleted");
}

// Every change writes the save; reasons 2 and 3 also count the scene left.
TEST_F(GameSceneManagerTest, LeavingWritesTheSaveAndCountsFinishedScenes)
{
    M().buildable = {28, 30};
    M().selected = 4;
    StartOn(30);
    struct Leave {
        ExitReason::eExitReason reason;
        uint32_t from, to;
        uint16_t count;
    } const leaves[] = {
        {ExitReason::eBack, 30, 28, 0},
        {ExitReason::eFinished, 28, 30, 1},
        {ExitReason::eFinishedNoneCorrect, 30, 28, 1},
        {ExitReason::eMenuBack, 28, 30, 1},
    };
    for (Leave const& l : leaves) {
        ASSERT_EQ(M().GetSceneId(), l.from);
        EXPECT_EQ(End(l.reason), l.to);
        EXPECT_EQ(Save().GetData_SceneCount(static_cast<int>(l.from)), l.count) << l.from << " left with " << l.reason;
        EXPECT_EQ(ReadFile(MainPath()), RecordBytes()) << "written at the change";
    }
    EXPECT_FALSE(M().IsFirstScene());

    // The developer's erase runs once, on the next change.
    D().SetQuest(3, game::QuestData(false, true));
    Set("Erase Save Game", true);
    End(ExitReason::eBack);
    EXPECT_FALSE(D().GetQuest(3).complete);
    EXPECT_FALSE(hv::Settings::s_pSettings->GetBoolValue("Erase Save Game"));
    EXPECT_EQ(ReadFile(MainPath()), RecordBytes());
}

TEST_F(GameSceneManagerTest, OnlyFinishedStoryActivitiesAreMarkedComplete)
{
    M().buildable = {13, 17, 32, 29};
    struct Case {
        GameSceneManager::GameMode mode;
        ExitReason::eExitReason reason;
        bool marked;
    } const cases[] = {
        {GameSceneManager::eStoryMode, ExitReason::eFinished, true},
        {GameSceneManager::eStoryMode, ExitReason::eFinishedNoneCorrect, true},
        {GameSceneManager::eStoryMode, ExitReason::eBack, false},
        {GameSceneManager::eActivityMode, ExitReason::eFinished, false},
    };
    for (Case const& c : cases) {
        Save().ResetData();
        M().SetGameMode(c.mode);
        StartOn(17);
        End(c.reason);
        EXPECT_EQ(Save().GetData_SceneCompleted(17), c.marked) << c.mode << " " << c.reason;
        EXPECT_EQ(Save().GetData_SceneUnlocked(17), c.marked) << c.mode << " " << c.reason;
    }
}

// Activities other than the riding runner (16) write a start record with their log
// text and level, and an exit record with the score, which is then cleared.
TEST_F(GameSceneManagerTest, ActivitiesAreLoggedExceptTheRunner)
{
    M().buildable = {16, 17, 32};
    Save().SetData_ActivityLevel(1, 2);
    Save().SetData_ActivitySublevel(1, 1);
    StartOn(17);
    M().SetActivityScore(55);
    End(ExitReason::eFinished);
    EXPECT_EQ(LogRecords(), (std::vector<std::string>{
                                R"({"record":"ActivityStart","activity":"3","detail":"","extra":"2.1"})",
                                R"({"record":"ActivityExit","value":55,"exitCode":1})",
                            }));
    EXPECT_EQ(M().GetActivityScore(), 0u);

    device::ClearLogRecords();
    StartOn(16);
    M().SetActivityScore(7);
    End(ExitReason::eFinished);
    EXPECT_TRUE(LogRecords().empty());
    EXPECT_EQ(M().GetActivityScore(), 0u) << "the runner's score is cleared all the same";
    EXPECT_EQ(Scopes(), 0u);
}

// Each scene's track; the adventure's by zone (a zone out of range as the first), the
// zone cut-scenes "MUS_NIS"; scenes without a row stop the music.
TEST_F(GameSceneManagerTest, EachScenePlaysItsTrack)
{
    M().buildable = {9, 13, 17, 20, 28, 32, 38, 39};
    struct Case {
        uint32_t scene;
        int64_t zone;
        char const* playing;
    } const cases[] = {
        {28, 0, "MUS_Menu"},
        {17, 0, "MUS_MiniGame_Archery"},
        {20, 0, "MUS_NIS"},
        {13, 0, "MUS_Castle_Zone1"},
        {13, 3, "MUS_Ruins_Zone4"},
        {13, 7, "MUS_Castle_Zone1"},
        {39, 0, "MUS_NIS"},
        {9, 0, "-"},
        {35, 0, "-"},
        {38, 0, "-"},
    };
    for (Case const& c : cases) {
        StartOn(28);
        ASSERT_EQ(Playing(), "MUS_Menu");
        // Written raw: the save's own repair would put a bad zone right on loading.
        uint32_t const zone = static_cast<uint32_t>(c.zone);
        std::memcpy(D().Bytes() + Data::kCurrentZone.ElementOffset(0), &zone, sizeof(zone));
        StartOn(c.scene);
        EXPECT_EQ(Playing(), c.playing) << c.scene << " in zone " << c.zone;
    }

    StartOn(28);
    ASSERT_EQ(Playing(), "MUS_Menu");
    Set("Stop all BGM", true);
    StartOn(28);
    EXPECT_EQ(Playing(), "-");
}

// Rows without the restart flag keep a track that already plays; the zone cut-scenes
// restart theirs.
TEST_F(GameSceneManagerTest, SameTrackCarriesOnAcrossAChange)
{
    M().buildable = {28, 30, 21, 22, 39};
    M().selected = 4;
    StartOn(28);
    EXPECT_EQ(End(ExitReason::eFinished), 30u);
    EXPECT_EQ(End(ExitReason::eBack), 28u);
    EXPECT_EQ(Playing(), "MUS_Menu");
    EXPECT_EQ(Starts("MUS_Menu"), 1);

    StartOn(21);
    EXPECT_EQ(End(ExitReason::eLeave), 22u);
    EXPECT_EQ(Playing(), "MUS_NIS");
    EXPECT_EQ(Starts("MUS_NIS"), 1);
    StartOn(39);
    EXPECT_EQ(Playing(), "MUS_NIS");
    EXPECT_EQ(Starts("MUS_NIS"), 2);
}

// Pausing takes the music and categories 1 to 10; resuming gives back 1 to 11.
TEST_F(GameSceneManagerTest, PauseAndResumeTakeTheMusicAndTheCategories)
{
    M().buildable = {28};
    StartOn(28);
    hv::StreamingSound clips[4] = {hv::StreamingSound("MUS_NIS", false), hv::StreamingSound("MUS_NIS", false),
                                   hv::StreamingSound("MUS_NIS", false), hv::StreamingSound("MUS_NIS", false)};
    uint32_t const categories[4] = {0, 1, 10, 11};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(hv::SoundManager::sm_pInstance->Play(&clips[i], categories[i], false));
    clips[3].Pause();

    M().PauseScene();
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_FALSE(clips[0].IsPaused());
    EXPECT_TRUE(clips[1].IsPaused());
    EXPECT_TRUE(clips[2].IsPaused());
    EXPECT_TRUE(M().IsScenePaused());

    M().ResumeScene();
    EXPECT_FALSE(Music().IsPaused());
    EXPECT_TRUE(Music().IsPlaying());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(clips[i].IsPaused()) << categories[i];
    EXPECT_FALSE(M().IsScenePaused());
    for (hv::StreamingSound& clip : clips)
        clip.Stop();
}

TEST_F(GameSceneManagerTest, ExitPromptAsksWhereYesLeads)
{
    struct Case {
        GameSceneManager::GameMode mode;
        uint32_t scene;
        uint32_t target;
    } const cases[] = {
        {GameSceneManager::eStoryMode, 28, 1},     {GameSceneManager::eStoryMode, 17, 13},
        {GameSceneManager::eActivityMode, 17, 29}, {GameSceneManager::eStoryMode, 13, 28},
        {GameSceneManager::eStoryMode, 33, 28},    {GameSceneManager::eStoryMode, 20, 29},
    };
    for (Case const& c : cases) {
        M().SetGameMode(c.mode);
        At(c.scene);
        EXPECT_EQ(M().GetExitPromptTarget(), c.target) << c.scene;
    }
}

TEST_F(GameSceneManagerTest, DestroyingTheManagerClosesTheGameContext)
{
    M().buildable = {28, 30};
    M().selected = 4;
    StartOn(28);
    M().selected = 2;
    M().unbuilt.erase(39);
    M().buildable.insert(39);
    EXPECT_EQ(End(ExitReason::eFinished), 39u);
    EXPECT_EQ(Scopes(), 1u);
    DestroyThroughSingleton();
    EXPECT_EQ(hvfw::SceneManager::sm_pInstance, nullptr);
    EXPECT_EQ(Scopes(), 0u);
}

// Screens other than 480x272 show the centre of a 480x272 layout.
class GameSceneScreenTest : public GameSceneTest {};

TEST_F(GameSceneScreenTest, OtherScreensShowTheCentreOfTheLayout)
{
    struct Case {
        device::Model model;
        int left, top, right, bottom;
    } const cases[] = {
        {device::Model::Handheld, 80, 16, 400, 256},
        {device::Model::Tablet, 0, 0, 480, 272},
    };
    for (Case const& c : cases) {
        device::SetModel(c.model);
        hv::ScreenManager::Create();
        hv::Screen* screen = hv::ScreenManager::Get();
        ASSERT_NE(screen, nullptr);
        hv::Rectangle const initial = screen->m_rVirtualPixels;
        {
            GameSceneManager manager;
            hv::Rectangle const r = screen->m_rVirtualPixels;
            if (c.model == device::Model::Tablet) {
                EXPECT_EQ(r, initial);
            }
            EXPECT_EQ(r, hv::Rectangle(hv::Fixed(c.left), hv::Fixed(c.top), hv::Fixed(c.right), hv::Fixed(c.bottom)));
        }
        hv::SoundManager::sm_pInstance->SetBackgroundMusic(&M().GetBackgroundMusic());
        hv::ScreenManager::Destroy();
    }
}

} // namespace
