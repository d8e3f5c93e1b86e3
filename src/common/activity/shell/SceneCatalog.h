#ifndef GAME_SHELL_SCENECATALOG_H
#define GAME_SHELL_SCENECATALOG_H

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/app/ExitReason.h"
#include "framework/app/Scene.h"
#include "framework/ui/Menu.h"
#include "src/common/activity/shell/SceneIds.h"

namespace game {

// What a scene class is built with.
struct SceneArgs {
    uint32_t m_uId;      // the record's id
    uint32_t m_uBuildId; // the class's id: 32 for the play-again prompts 34 to 37
    bool m_bFirstVisit;  // the first build of this class since start-up
    // The main menu's markers; false for every other scene.
    bool m_bNewBadge;
    bool m_bNewExtras;
    bool m_bNewJournalContent;
};

// A built scene. A window-only scene (a menu, the journal) gives only its window: the
// scene manager keeps it as the current menu and wraps it in a one-window scene.
struct NewScene {
    std::unique_ptr<hv::Scene> m_pScene;
    std::unique_ptr<hvfw::Menu> m_pMenu;
};

typedef NewScene (*SceneBuildFunc)(SceneArgs const&);

// Which of the on-screen soft buttons a scene shows.
enum SoftButtonRule : uint8_t {
    eShowHomeAndHint,
    eShowNone,
    eShowHomeOnly,
    eShowHintOnly,
};

// What Home does in a scene.
enum HomeAction : uint8_t {
    eHomeIgnored = 0,
    eHomeExitPrompt = 1, // asks whether to leave the scene
    eHomeQuitPrompt = 2, // the main menu: asks whether to quit the title
    eHomeBack = 3,       // only the on-screen button: back (exit reason 0)
};

// How a cut-scene may be skipped.
enum SkipRule : uint8_t {
    eSkipAsBuilt,              // whatever the scene sets itself (not a cut-scene, or skippable)
    eSkipNever,                // the boot logos and the title card
    eSkipAfterFirstActivation, // once the title has been started before
    eSkipOncePlayed,           // once the row's activity has been finished at least once
};

// Where a scene's background music comes from.
enum MusicRule : uint8_t {
    eMusicOfRow,      // its music row ("NONE" without one)
    eMusicOfZone,     // the current zone's track
    eMusicOfCutScene, // the cut-scene track
};

enum SceneKind : uint8_t {
    eOtherScene,
    eActivityScene,
    eActivityIntro,
    eActivityOutro,
    ePlayAgainPrompt, // built as the play-again class
    eZoneCutScene,
};

// A scene's record in one game mode: the next scene for each exit reason 0 to 6. An
// entry of 0 names none (back to the scene it was entered from).
struct SceneExits {
    bool m_bGiven; // false: the mode has no record of the scene
    uint32_t m_auNext[hvfw::ExitReason::kColumns];
};

// What a scene plays and logs: its background-music track, whether the track restarts
// when the scene begins, and the text of its activity-start record. A null track: the
// scene has no music row.
struct SceneMusicRow {
    char const* m_pTrack;
    uint8_t m_uRestart;
    char const* m_pLogText;
};

// One row per scene id 9 to 44: everything the title knows about a scene. A new scene is
// a row (its builder) and a folder.
struct SceneRow {
    uint32_t m_uId;
    char const* m_pName;     // its name in diagnostics and records
    SceneBuildFunc m_pBuild; // null while its class is not built
    SceneKind m_eKind;
    SoftButtonRule m_eSoftButtons;
    HomeAction m_eHome;
    SkipRule m_eSkip;
    uint32_t m_uSkipActivity; // for eSkipOncePlayed: the activity's scene id
    MusicRule m_eMusic;
    SceneMusicRow m_music;
    SceneExits m_story;     // the whole graph
    SceneExits m_activity;  // chosen from the activity picker: back to it
    SceneExits m_micromods; // chosen from the extras menu: back to it
};

class SceneCatalog : public SceneIds {
public:
    // The row of id; null for an id the title has no scene for.
    static SceneRow const* Find(uint32_t id);
    // The class id the scene is built as (the play-again prompts share one).
    static uint32_t BuildIdOf(uint32_t id);

    static bool IsActivity(uint32_t id) { return KindOf(id) == eActivityScene; }
    static bool IsActivityIntro(uint32_t id) { return KindOf(id) == eActivityIntro; }
    static bool IsActivityOutro(uint32_t id) { return KindOf(id) == eActivityOutro; }
    static bool IsActivityCutScene(uint32_t id) { return IsActivityIntro(id) || IsActivityOutro(id); }
    static bool IsPlayAgainMenu(uint32_t id) { return KindOf(id) == ePlayAgainPrompt; }
    static bool IsZoneCutScene(uint32_t id) { return KindOf(id) == eZoneCutScene; }
    // Ignored for an id without a row.
    static HomeAction HomeActionOf(uint32_t id);

    static SceneRow const s_aRows[];
    static const uint32_t kRowCount;

private:
    static SceneKind KindOf(uint32_t id);
};

// The builders, each defined beside its scene's class.
NewScene BuildHalvaneLogo(SceneArgs const& args);
NewScene BuildOrbelleLogo(SceneArgs const& args);
NewScene BuildTumbrelLogo(SceneArgs const& args);
NewScene BuildTitleCard(SceneArgs const& args);
NewScene BuildActivity1(SceneArgs const& args);
NewScene BuildActivity2(SceneArgs const& args);
NewScene BuildIntroA1(SceneArgs const& args);
NewScene BuildOutroA1(SceneArgs const& args);
NewScene BuildIntroA2(SceneArgs const& args);
NewScene BuildOutroA2(SceneArgs const& args);
NewScene BuildIntroA3(SceneArgs const& args);
NewScene BuildOutroA3(SceneArgs const& args);
NewScene BuildIntroA4(SceneArgs const& args);
NewScene BuildOutroA4(SceneArgs const& args);
NewScene BuildZoneCutScene(SceneArgs const& args); // 39 to 44, by id
NewScene BuildMainMenu(SceneArgs const& args);
NewScene BuildActivityPicker(SceneArgs const& args);
NewScene BuildBadgeMenu(SceneArgs const& args);
NewScene BuildMicroModMenu(SceneArgs const& args);
NewScene BuildPlayAgain(SceneArgs const& args);
NewScene BuildZonePicker(SceneArgs const& args);
NewScene BuildMusicPlayer(SceneArgs const& args);
NewScene BuildA3Scene(SceneArgs const& args);
NewScene BuildA4Scene(SceneArgs const& args);
NewScene BuildAdventureScene(SceneArgs const& args);
NewScene BuildJournal(SceneArgs const& args); // 14 and 15, by id

} // namespace game

#endif
