#ifndef TESTS_GAME_SHELL_GAMESCENEFIXTURE_H
#define TESTS_GAME_SHELL_GAMESCENEFIXTURE_H

// The game scene manager over the services it uses (save game for player 1, settings,
// sound player and manager with categories 0 to 11, window manager, usage logger,
// badge manager), with a test manager that builds stand-in scenes only for the ids a
// test names, answers the menu's selected button as the test says and records what it
// hands on to the badges (diagram badges, zone-visit logging). Changes run without fades.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Window.h"
#include "framework/app/SimpleScene.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "tests/game/save/SaveGameFixture.h"

class TestGameSceneManager : public game::GameSceneManager {
public:
    ~TestGameSceneManager() override;

    // The scene current now, as the test builder made it; null for none.
    SceneArgs const* CurrentArgs() const;
    hvfw::SceneData Pending() const { return m_PendingData; }

    SceneBuilder FindSceneBuilder(uint32_t buildId) const override;
    uint32_t GetSelectedMenuId() override { return selected; }
    bool PicturePartsCompletedInZone(int zone) override { return diagramZonesDone.count(zone) != 0; }
    void AwardRoutingBadge(uint32_t badge) override { badges.push_back(badge); }
    void LogZoneAccesses() override { ++zoneAccessLogs; }
    hvfw::SequencerItem* NewScreenFadeItem(bool, uint16_t) override { return nullptr; }

    std::set<uint32_t> buildable;  // build ids that have a class
    std::set<uint32_t> unbuilt;    // build ids refused even where the title has a class
    std::map<uint32_t, SceneBuilder> builders; // build ids the test builds itself
    std::set<uint32_t> windowOnly; // of those, the ones that are a window alone
    uint32_t selected = 0;
    std::set<int> diagramZonesDone;
    std::vector<uint32_t> badges;
    int zoneAccessLogs = 0;
    // Every build, in order.
    mutable std::vector<SceneArgs> built;
    // What happened to the windows of built scenes: "<id> deleted" or "<id> deleted while listed".
    mutable std::vector<std::string> windowDeaths;
};

class GameSceneTest : public GameSaveTest {
protected:
    typedef hvfw::ExitReason ExitReason;

    void SetUp() override;
    void TearDown() override;

    TestGameSceneManager& M() { return *m_pManager; }
    Data& D() { return Record(); }

    // Makes id current as the title makes its first scene (no change), and lets it play.
    void StartOn(uint32_t id);
    // Runs the change script until it is empty.
    void Finish();
    // Ends the current scene with the reason and finishes the change; the new id.
    uint32_t End(ExitReason::eExitReason reason);
    // The current record set to id's (entered from previous), with no scene: for routing.
    void At(uint32_t id, uint32_t previous = 0);
    hvfw::SceneData T(uint32_t id) { return M().GetSceneDataFromTable(id); }

    // The view handles one update's input with these buttons triggered on controller 0
    // (the input service must exist) and, when asked, a touch going down; its answer.
    static bool HandleInputWith(hv::Window& view, uint32_t buttons, bool touch);
    static void Set(char const* setting, bool on);
    static void SetNumber(char const* setting, uint32_t value);
    static size_t DiagnosticsWith(std::string const& part);
    // The usage log's records, without their time stamps.
    static std::vector<std::string> LogRecords();

    // A new test manager in place of the current one.
    void NewManager();
    // Destroys the test's manager as the title does, through the singleton.
    void DestroyThroughSingleton();

    // Each 400 ms, under Audio/Music.
    static char const* const kTracks[];

private:
    std::unique_ptr<TestGameSceneManager> m_pManager;
};

#endif
