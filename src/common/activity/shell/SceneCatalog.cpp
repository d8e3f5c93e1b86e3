/*
 * Holds the title's scene table and answers lookups on it by scene id. Each row has three exit
 * records, for story, activity and extras mode. For every reason a scene ends, a record names the
 * scene that comes next; kFrom returns the child to wherever they came from. An absent record has
 * its flag false. For example, the logos chain Halvane, Orbelle, Tumbrel and Title to the main
 * menu, and each intro leads into its activity. Lookups index the table by offset from the first
 * game scene id and then check the row's id, so ids outside the table give null or a default. The
 * play-again menus share one build id.
 */
#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

namespace {

// A short alias for the row entries.
typedef SceneIds S;

// An entry that names no scene: back to the scene the current one was entered from.
const uint32_t kFrom = 0;

// A record's next scenes by reason: back, leave, finished, finished with none correct,
// back out of a menu, side trip. Reason 4 is never sent and names none.
constexpr SceneExits Exits(uint32_t back, uint32_t leave, uint32_t finished, uint32_t noneCorrect, uint32_t menuBack,
                           uint32_t sideTrip)
{
    // Fills the record's seven slots in reason order and marks it present; slot 4 is always kFrom.
    // For example, Activity1's story record sends back and leave to eAdventure, finished and
    // none-correct to ePlayAgainA1, and a side trip back where it came from. Its activity record
    // sends back and leave to eActivityPicker instead. Activity4 alone also has an extras record,
    // which leads every reason to eMicroModMenu.
    return SceneExits{true, {back, leave, finished, noneCorrect, kFrom, menuBack, sideTrip}};
}

// An absent record: its flag is false and every slot is zero, which is kFrom. PlayAgain has all
// three absent, and most rows have only the story record.
constexpr SceneExits kNoExits = {false, {}};

// No music row restarts its track: one already playing carries on into the scene.
constexpr SceneMusicRow Music(char const* track, char const* logText = "")
{
    // The offset is always 0, and the log text defaults to empty. Only the activity 2, 3 and 4
    // rows pass one.
    return SceneMusicRow{track, 0, logText};
}

// No track and no log text. The logos, the play-again menus, the music player and the zone
// cut-scenes use it; the zone cut-scenes take their music from the cut-scene itself.
constexpr SceneMusicRow kNoMusicRow = {nullptr, 0, nullptr};

} // namespace

// Rows in id order. Each row: id, name, builder, kind, soft buttons, Home, skip rule, skip
// activity, music rule; its music row; its records in story, activity and extras mode.
SceneRow const SceneCatalog::s_aRows[] = {
    {S::eHalvaneLogo, "Halvane", &BuildHalvaneLogo, eOtherScene, eShowNone, eHomeIgnored, eSkipAfterFirstActivation, 0,
     eMusicOfRow, kNoMusicRow, Exits(kFrom, S::eMainMenu, S::eOrbelleLogo, kFrom, S::eMainMenu, kFrom), kNoExits,
     kNoExits},
    {S::eOrbelleLogo, "Orbelle", &BuildOrbelleLogo, eOtherScene, eShowNone, eHomeIgnored, eSkipNever, 0, eMusicOfRow,
     kNoMusicRow, Exits(kFrom, S::eMainMenu, S::eTumbrelLogo, kFrom, S::eMainMenu, kFrom), kNoExits, kNoExits},
    {S::eTumbrelLogo, "Tumbrel", &BuildTumbrelLogo, eOtherScene, eShowNone, eHomeIgnored, eSkipNever, 0, eMusicOfRow,
     kNoMusicRow, Exits(kFrom, S::eMainMenu, S::eTitleCard, kFrom, S::eMainMenu, kFrom), kNoExits, kNoExits},
    {S::eTitleCard, "Title", &BuildTitleCard, eOtherScene, eShowNone, eHomeIgnored, eSkipNever, 0, eMusicOfRow,
     kNoMusicRow, Exits(kFrom, S::eMainMenu, S::eMainMenu, kFrom, S::eMainMenu, kFrom), kNoExits, kNoExits},
    {S::eAdventure, "Adventure", &BuildAdventureScene, eOtherScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfZone, Music("MUS_Kestrane_Reel01"),
     Exits(S::eMainMenu, S::eMainMenu, S::eAdventure, S::eMainMenu, S::eMainMenu, S::eAdventure), kNoExits, kNoExits},
    {S::eJournalModes, "AdventureLog", &BuildJournal, eOtherScene, eShowHintOnly, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_Menu"),
     Exits(S::eMainMenu, S::eMainMenu, S::eMainMenu, S::eMainMenu, S::eMainMenu, S::eJournalModes), kNoExits, kNoExits},
    {S::eJournalPictureParts, "PicturePartsPicker", &BuildJournal, eOtherScene, eShowHintOnly, eHomeExitPrompt,
     eSkipAsBuilt, 0, eMusicOfRow, Music("MUS_Menu"),
     Exits(S::eActivityPicker, S::eActivityPicker, S::eActivityPicker, S::eMainMenu, S::eActivityPicker, S::eActivity4),
     kNoExits, kNoExits},
    {S::eActivity1, "Activity1", &BuildActivity1, eActivityScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_MiniGame_Riding"),
     Exits(S::eAdventure, S::eAdventure, S::ePlayAgainA1, S::ePlayAgainA1, S::eAdventure, kFrom),
     Exits(S::eActivityPicker, S::eActivityPicker, S::ePlayAgainA1, S::ePlayAgainA1, S::eActivityPicker, kFrom),
     kNoExits},
    {S::eActivity2, "Activity2", &BuildActivity2, eActivityScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_MiniGame_Archery", "3"),
     Exits(S::eAdventure, S::eAdventure, S::ePlayAgainA2, S::ePlayAgainA2, S::eAdventure, kFrom),
     Exits(S::eActivityPicker, S::eActivityPicker, S::ePlayAgainA2, S::ePlayAgainA2, S::eActivityPicker, kFrom),
     kNoExits},
    {S::eActivity3, "Activity3", &BuildA3Scene, eActivityScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_MiniGame_Triplets", "4"),
     Exits(S::eAdventure, S::eAdventure, S::ePlayAgainA3, S::ePlayAgainA3, S::eAdventure, kFrom),
     Exits(S::eActivityPicker, S::eActivityPicker, S::ePlayAgainA3, S::ePlayAgainA3, S::eActivityPicker, kFrom),
     kNoExits},
    {S::eActivity4, "Activity4", &BuildA4Scene, eActivityScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_MiniGame_PinTheTail", "2"),
     Exits(S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, kFrom),
     Exits(S::eActivityPicker, S::eActivityPicker, S::eJournalPictureParts, S::eJournalPictureParts, S::eActivityPicker,
           kFrom),
     Exits(S::eMicroModMenu, S::eMicroModMenu, S::eMicroModMenu, S::eMicroModMenu, S::eMicroModMenu, kFrom)},
    {S::eIntroA1, "A1Intro", &BuildIntroA1, eActivityIntro, eShowHomeAndHint, eHomeExitPrompt, eSkipOncePlayed,
     S::eActivity1, eMusicOfRow, Music("MUS_NIS"),
     Exits(S::eActivityPicker, S::eActivity1, S::eActivity1, kFrom, S::eMainMenu, kFrom), kNoExits, kNoExits},
    {S::eOutroA1, "A1Outro", &BuildOutroA1, eActivityOutro, eShowHomeAndHint, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_NIS"), Exits(S::eActivityPicker, S::eIntroA2, S::eIntroA2, kFrom, S::eMainMenu, kFrom),
     kNoExits, kNoExits},
    {S::eIntroA2, "A2Intro", &BuildIntroA2, eActivityIntro, eShowHomeAndHint, eHomeExitPrompt, eSkipOncePlayed,
     S::eActivity2, eMusicOfRow, Music("MUS_NIS"),
     Exits(S::eActivityPicker, S::eActivity2, S::eActivity2, kFrom, S::eMainMenu, kFrom), kNoExits, kNoExits},
    {S::eOutroA2, "A2Outro", &BuildOutroA2, eActivityOutro, eShowHomeAndHint, eHomeIgnored, eSkipOncePlayed,
     S::eActivity2, eMusicOfRow, Music("MUS_NIS"),
     Exits(S::eActivityPicker, S::eIntroA3, S::eIntroA3, kFrom, S::eMainMenu, kFrom), kNoExits, kNoExits},
    {S::eIntroA3, "A3Intro", &BuildIntroA3, eActivityIntro, eShowHomeAndHint, eHomeExitPrompt, eSkipOncePlayed,
     S::eActivity3, eMusicOfRow, Music("MUS_NIS"),
     Exits(S::eActivityPicker, S::eActivity3, S::eActivity3, kFrom, S::eMainMenu, kFrom), kNoExits, kNoExits},
    {S::eOutroA3, "A3Outro", &BuildOutroA3, eActivityOutro, eShowHomeAndHint, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_NIS"), Exits(S::eActivityPicker, S::eIntroA4, S::eIntroA4, kFrom, S::eMainMenu, kFrom),
     kNoExits, kNoExits},
    {S::eIntroA4, "A4Intro", &BuildIntroA4, eActivityIntro, eShowHomeAndHint, eHomeExitPrompt, eSkipOncePlayed,
     S::eActivity4, eMusicOfRow, Music("MUS_NIS"),
     Exits(S::eActivityPicker, S::eJournalPictureParts, S::eJournalPictureParts, kFrom, S::eMainMenu, kFrom), kNoExits,
     kNoExits},
    {S::eOutroA4, "A4Outro", &BuildOutroA4, eActivityOutro, eShowHomeAndHint, eHomeIgnored, eSkipOncePlayed,
     S::eActivity4, eMusicOfRow, Music("MUS_NIS"),
     Exits(S::eActivityPicker, S::eMainMenu, S::eMainMenu, kFrom, S::eMainMenu, kFrom), kNoExits, kNoExits},
    {S::eMainMenu, "MainMenu", &BuildMainMenu, eOtherScene, eShowHomeOnly, eHomeQuitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_Menu"), Exits(S::eMainMenu, S::eMainMenu, S::eMainMenu, kFrom, kFrom, kFrom), kNoExits,
     kNoExits},
    {S::eActivityPicker, "ActivityPicker", &BuildActivityPicker, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_Menu"), Exits(S::eMainMenu, S::eMainMenu, S::eMainMenu, kFrom, S::eMainMenu, kFrom),
     kNoExits, kNoExits},
    {S::eBadgeMenu, "BadgeMenu", &BuildBadgeMenu, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt, 0, eMusicOfRow,
     Music("MUS_Menu"), Exits(S::eMainMenu, S::eMainMenu, S::eMainMenu, kFrom, S::eMainMenu, kFrom), kNoExits,
     kNoExits},
    {S::eMicroModMenu, "MicromodMenu", &BuildMicroModMenu, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_Menu"),
     Exits(S::eMainMenu, S::eMainMenu, S::eActivity4, kFrom, S::eMainMenu, S::eMusicPlayer), kNoExits, kNoExits},
    {S::ePlayAgain, "PlayAgain", &BuildPlayAgain, eOtherScene, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow, kNoMusicRow, kNoExits, kNoExits, kNoExits},
    {S::eZonePicker, "ZonePicker", &BuildZonePicker, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt, 0,
     eMusicOfRow, Music("MUS_Menu"), Exits(S::eMainMenu, S::eMainMenu, S::eMainMenu, kFrom, S::eMainMenu, kFrom),
     kNoExits, kNoExits},
    {S::ePlayAgainA1, "PlayAgain - A1", &BuildPlayAgain, ePlayAgainPrompt, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow, kNoMusicRow,
     Exits(S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, S::eActivity1),
     Exits(S::eActivityPicker, S::eActivityPicker, S::eActivityPicker, kFrom, S::eActivityPicker, S::eActivity1),
     kNoExits},
    {S::ePlayAgainA2, "PlayAgain - A2", &BuildPlayAgain, ePlayAgainPrompt, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow, kNoMusicRow,
     Exits(S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, S::eActivity2),
     Exits(S::eActivityPicker, S::eActivityPicker, S::eActivityPicker, kFrom, S::eActivityPicker, S::eActivity2),
     kNoExits},
    {S::ePlayAgainA3, "PlayAgain - A3", &BuildPlayAgain, ePlayAgainPrompt, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow, kNoMusicRow,
     Exits(S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, S::eActivity3),
     Exits(S::eActivityPicker, S::eActivityPicker, S::eActivityPicker, kFrom, S::eActivityPicker, S::eActivity3),
     kNoExits},
    {S::ePlayAgainA4, "PlayAgain - A4", &BuildPlayAgain, ePlayAgainPrompt, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow, kNoMusicRow,
     Exits(S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, S::eAdventure, S::eJournalPictureParts),
     Exits(S::eActivityPicker, S::eActivityPicker, S::eActivityPicker, kFrom, S::eActivityPicker,
           S::eJournalPictureParts),
     kNoExits},
    {S::eMusicPlayer, "MusicPlayer", &BuildMusicPlayer, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt, 0,
     eMusicOfRow, kNoMusicRow,
     Exits(S::eMicroModMenu, S::eMicroModMenu, S::eMicroModMenu, kFrom, S::eMicroModMenu, kFrom), kNoExits, kNoExits},
    {S::eZone1Intro, "Zone1Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene, kNoMusicRow,
     Exits(S::eMainMenu, S::eMainMenu, S::eAdventure, kFrom, S::eMainMenu, S::eAdventure), kNoExits, kNoExits},
    {S::eZone2Intro, "Zone2Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene, kNoMusicRow,
     Exits(S::eMainMenu, S::eMainMenu, S::eAdventure, kFrom, S::eMainMenu, S::eAdventure), kNoExits, kNoExits},
    {S::eZone3Intro, "Zone3Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene, kNoMusicRow,
     Exits(S::eMainMenu, S::eMainMenu, S::eAdventure, kFrom, S::eMainMenu, S::eAdventure), kNoExits, kNoExits},
    {S::eZone4Intro, "Zone4Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene, kNoMusicRow,
     Exits(S::eMainMenu, S::eMainMenu, S::eAdventure, kFrom, S::eMainMenu, S::eAdventure), kNoExits, kNoExits},
    {S::eZone5Intro, "Zone5Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene, kNoMusicRow,
     Exits(S::eMainMenu, S::eMainMenu, S::eAdventure, kFrom, S::eMainMenu, S::eAdventure), kNoExits, kNoExits},
    {S::eZone5Outro, "Zone5Outro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene, kNoMusicRow, Exits(S::eMainMenu, S::eMainMenu, S::eMainMenu, kFrom, S::eMainMenu, S::eMainMenu),
     kNoExits, kNoExits},
};

// Taken from the array itself, so adding a row updates the count without a separate edit.
const uint32_t SceneCatalog::kRowCount = sizeof(s_aRows) / sizeof(s_aRows[0]);

// Returns the row of id, or null when id is outside the game scene range or the row at its place
// has another id.
SceneRow const* SceneCatalog::Find(uint32_t id)
{
    // Ids below the first game scene or above the last one have no row.
    if (id < kFirstGameScene || id > kLastGameScene)
        return nullptr;
    // Rows are placed by id: kFirstGameScene is row 0, the next id is row 1, and so on. A row
    // inserted out of id order moves every row after it.
    SceneRow const& row = s_aRows[id - kFirstGameScene];
    // The id check turns a misplaced row into null rather than the wrong scene.
    return row.m_uId == id ? &row : nullptr;
}

// Every play-again menu is built as ePlayAgain, so all four share its class and builder. For
// example, ePlayAgainA2 becomes ePlayAgain, while eActivity2 stays itself.
uint32_t SceneCatalog::BuildIdOf(uint32_t id)
{
    return IsPlayAgainMenu(id) ? static_cast<uint32_t>(ePlayAgain) : id;
}

// An id with no row counts as eOtherScene, the kind of the logos and menus.
SceneKind SceneCatalog::KindOf(uint32_t id)
{
    SceneRow const* row = Find(id);
    return row != nullptr ? row->m_eKind : eOtherScene;
}

// An id with no row falls back to eHomeIgnored, the same action the logos, outros and play-again
// rows have.
HomeAction SceneCatalog::HomeActionOf(uint32_t id)
{
    SceneRow const* row = Find(id);
    return row != nullptr ? row->m_eHome : eHomeIgnored;
}

} // namespace game
