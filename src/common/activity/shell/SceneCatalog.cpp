#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

namespace {

typedef SceneIds S;

} // namespace

// Rows in id order; a scene of a later part gets its builder here.
SceneRow const SceneCatalog::s_aRows[] = {
    // id, name, builder, kind, soft buttons, Home, skip rule, skip activity, music
    {S::eHalvaneLogo, "Halvane", &BuildHalvaneLogo, eOtherScene, eShowNone, eHomeIgnored, eSkipAfterFirstActivation, 0,
     eMusicOfRow},
    {S::eOrbelleLogo, "Orbelle", &BuildOrbelleLogo, eOtherScene, eShowNone, eHomeIgnored, eSkipNever, 0, eMusicOfRow},
    {S::eTumbrelLogo, "Tumbrel", &BuildTumbrelLogo, eOtherScene, eShowNone, eHomeIgnored, eSkipNever, 0, eMusicOfRow},
    {S::eTitleCard, "Title", &BuildTitleCard, eOtherScene, eShowNone, eHomeIgnored, eSkipNever, 0, eMusicOfRow},
    {S::eAdventure, "Adventure", &BuildAdventureScene, eOtherScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfZone},
    {S::eJournalModes, "AdventureLog", &BuildJournal, eOtherScene, eShowHintOnly, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eJournalPictureParts, "PicturePartsPicker", &BuildJournal, eOtherScene, eShowHintOnly, eHomeExitPrompt, eSkipAsBuilt,
     0, eMusicOfRow},
    {S::eActivity1, "Activity1", &BuildActivity1, eActivityScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eActivity2, "Activity2", &BuildActivity2, eActivityScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eActivity3, "Activity3", &BuildA3Scene, eActivityScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eActivity4, "Activity4", &BuildA4Scene, eActivityScene, eShowHomeAndHint, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eIntroA1, "A1Intro", &BuildIntroA1, eActivityIntro, eShowHomeAndHint, eHomeExitPrompt, eSkipOncePlayed,
     S::eActivity1, eMusicOfRow},
    {S::eOutroA1, "A1Outro", &BuildOutroA1, eActivityOutro, eShowHomeAndHint, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eIntroA2, "A2Intro", &BuildIntroA2, eActivityIntro, eShowHomeAndHint, eHomeExitPrompt, eSkipOncePlayed,
     S::eActivity2, eMusicOfRow},
    {S::eOutroA2, "A2Outro", &BuildOutroA2, eActivityOutro, eShowHomeAndHint, eHomeIgnored, eSkipOncePlayed,
     S::eActivity2, eMusicOfRow},
    {S::eIntroA3, "A3Intro", &BuildIntroA3, eActivityIntro, eShowHomeAndHint, eHomeExitPrompt, eSkipOncePlayed,
     S::eActivity3, eMusicOfRow},
    {S::eOutroA3, "A3Outro", &BuildOutroA3, eActivityOutro, eShowHomeAndHint, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eIntroA4, "A4Intro", &BuildIntroA4, eActivityIntro, eShowHomeAndHint, eHomeExitPrompt, eSkipOncePlayed,
     S::eActivity4, eMusicOfRow},
    {S::eOutroA4, "A4Outro", &BuildOutroA4, eActivityOutro, eShowHomeAndHint, eHomeIgnored, eSkipOncePlayed,
     S::eActivity4, eMusicOfRow},
    {S::eMainMenu, "MainMenu", &BuildMainMenu, eOtherScene, eShowHomeOnly, eHomeQuitPrompt, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eActivityPicker, "ActivityPicker", &BuildActivityPicker, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt,
     0, eMusicOfRow},
    {S::eBadgeMenu, "BadgeMenu", &BuildBadgeMenu, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eMicroModMenu, "MicromodMenu", &BuildMicroModMenu, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::ePlayAgain, "PlayAgain", &BuildPlayAgain, eOtherScene, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eZonePicker, "ZonePicker", &BuildZonePicker, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::ePlayAgainA1, "PlayAgain - A1", &BuildPlayAgain, ePlayAgainPrompt, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt,
     0, eMusicOfRow},
    {S::ePlayAgainA2, "PlayAgain - A2", &BuildPlayAgain, ePlayAgainPrompt, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt,
     0, eMusicOfRow},
    {S::ePlayAgainA3, "PlayAgain - A3", &BuildPlayAgain, ePlayAgainPrompt, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt,
     0, eMusicOfRow},
    {S::ePlayAgainA4, "PlayAgain - A4", &BuildPlayAgain, ePlayAgainPrompt, eShowHomeOnly, eHomeIgnored, eSkipAsBuilt,
     0, eMusicOfRow},
    {S::eMusicPlayer, "MusicPlayer", &BuildMusicPlayer, eOtherScene, eShowHomeOnly, eHomeBack, eSkipAsBuilt, 0,
     eMusicOfRow},
    {S::eZone1Intro, "Zone1Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene},
    {S::eZone2Intro, "Zone2Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene},
    {S::eZone3Intro, "Zone3Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene},
    {S::eZone4Intro, "Zone4Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene},
    {S::eZone5Intro, "Zone5Intro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene},
    {S::eZone5Outro, "Zone5Outro", &BuildZoneCutScene, eZoneCutScene, eShowNone, eHomeExitPrompt, eSkipAsBuilt, 0,
     eMusicOfCutScene},
};

const uint32_t SceneCatalog::kRowCount = sizeof(s_aRows) / sizeof(s_aRows[0]);

SceneRow const* SceneCatalog::Find(uint32_t id)
{
    if (id < kFirstGameScene || id > kLastGameScene)
        return nullptr;
    SceneRow const& row = s_aRows[id - kFirstGameScene];
    return row.m_uId == id ? &row : nullptr;
}

uint32_t SceneCatalog::BuildIdOf(uint32_t id)
{
    return IsPlayAgainMenu(id) ? static_cast<uint32_t>(ePlayAgain) : id;
}

SceneKind SceneCatalog::KindOf(uint32_t id)
{
    SceneRow const* row = Find(id);
    return row != nullptr ? row->m_eKind : eOtherScene;
}

HomeAction SceneCatalog::HomeActionOf(uint32_t id)
{
    SceneRow const* row = Find(id);
    return row != nullptr ? row->m_eHome : eHomeIgnored;
}

} // namespace game
