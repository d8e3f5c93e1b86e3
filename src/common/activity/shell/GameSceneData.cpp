/*
 * Fills the title's constant scene tables from the scene catalogue while static objects are
 * initialised, so SceneCatalog::Find is called before main. Each table entry is a record made from
 * one id's catalogue row, carrying the row's name and the exits of one game mode: story, activity
 * or micromods. GameData instead takes each id's music track, restart value and log text.
 * FindSceneDataIndex looks an id up in any of these record tables by a linear scan.
 */
#include "src/common/activity/shell/GameSceneData.h"

#include <algorithm>
#include <cstring>

#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

namespace {

typedef SceneIds S;

// The record of id in a mode, from its catalogue row: the row's name and its exits in
// that mode. Only ids whose row gives such a record are listed below.
hvfw::SceneData RecordOf(uint32_t id, SceneExits SceneRow::*mode)
{
    // The record is zero-filled first. An id without a row therefore keeps an empty name and zero
    // exits, and copying at most size minus one bytes always leaves the name's last byte as its
    // terminator.
    hvfw::SceneData record = {};
    record.m_uId = id;
    if (SceneRow const* row = SceneCatalog::Find(id)) {
        std::strncpy(record.m_acName, row->m_pName, sizeof(record.m_acName) - 1);
        // The pointer to member picks which of the row's exit sets to copy, so the three mode
        // helpers below differ only in the member they pass.
        SceneExits const& exits = row->*mode;
        // Copies exactly kColumns exits, one per exit-reason column, in the row's order.
        std::copy(exits.m_auNext, exits.m_auNext + hvfw::ExitReason::kColumns, record.m_auNext);
    }
    return record;
}

hvfw::SceneData Story(uint32_t id)
{
    return RecordOf(id, &SceneRow::m_story);
}
hvfw::SceneData Activity(uint32_t id)
{
    return RecordOf(id, &SceneRow::m_activity);
}
hvfw::SceneData Micromods(uint32_t id)
{
    return RecordOf(id, &SceneRow::m_micromods);
}

SceneData MusicOf(uint32_t id)
{
    SceneRow const* row = SceneCatalog::Find(id);
    if (row == nullptr)
        return SceneData{id, "", 0, ""};
    return SceneData{id, row->m_music.m_pTrack, row->m_music.m_uRestart, row->m_music.m_pLogText};
}

} // namespace

// The tables keep the order the title has always listed them in; their rows come from
// the scene catalogue.
hvfw::SceneData const GameSceneData::StoryMode[kStoryModeCount] = {
    Story(S::eAdventure),      Story(S::eJournalModes), Story(S::eJournalPictureParts),
    Story(S::eActivity1),      Story(S::eActivity2),    Story(S::eActivity3),
    Story(S::eActivity4),      Story(S::eHalvaneLogo),  Story(S::eOrbelleLogo),
    Story(S::eTumbrelLogo),    Story(S::eTitleCard),    Story(S::eMainMenu),
    Story(S::eActivityPicker), Story(S::eBadgeMenu),    Story(S::eMicroModMenu),
    Story(S::eMusicPlayer),    Story(S::eZonePicker),   Story(S::eIntroA1),
    Story(S::eOutroA1),        Story(S::eIntroA2),      Story(S::eOutroA2),
    Story(S::eIntroA3),        Story(S::eOutroA3),      Story(S::eIntroA4),
    Story(S::eOutroA4),        Story(S::ePlayAgainA1),  Story(S::ePlayAgainA2),
    Story(S::ePlayAgainA3),    Story(S::ePlayAgainA4),  Story(S::eZone1Intro),
    Story(S::eZone2Intro),     Story(S::eZone3Intro),   Story(S::eZone4Intro),
    Story(S::eZone5Intro),     Story(S::eZone5Outro),
};

// The four activities and their four play-again menus take their activity-mode exits here in place
// of their story records.
hvfw::SceneData const GameSceneData::ActivityMode[kActivityModeCount] = {
    Activity(S::eActivity1),   Activity(S::eActivity2),   Activity(S::eActivity3),   Activity(S::eActivity4),
    Activity(S::ePlayAgainA1), Activity(S::ePlayAgainA2), Activity(S::ePlayAgainA3), Activity(S::ePlayAgainA4),
};

// Only the fourth activity has a micromods record.
hvfw::SceneData const GameSceneData::MicromodsMode[kMicromodsModeCount] = {
    Micromods(S::eActivity4),
};

SceneData const GameSceneData::GameData[kGameDataCount] = {
    MusicOf(S::eActivity1),  MusicOf(S::eActivity2),      MusicOf(S::eActivity3),    MusicOf(S::eActivity4),
    MusicOf(S::eMainMenu),   MusicOf(S::eActivityPicker), MusicOf(S::eBadgeMenu),    MusicOf(S::eMicroModMenu),
    MusicOf(S::eZonePicker), MusicOf(S::eIntroA1),        MusicOf(S::eOutroA1),      MusicOf(S::eIntroA2),
    MusicOf(S::eOutroA2),    MusicOf(S::eIntroA3),        MusicOf(S::eOutroA3),      MusicOf(S::eIntroA4),
    MusicOf(S::eOutroA4),    MusicOf(S::eAdventure),      MusicOf(S::eJournalModes), MusicOf(S::eJournalPictureParts),
};

// Returns the first matching row, so a later duplicate of an id is never found. A null table or a
// count of 0 gives -1.
int32_t FindSceneDataIndex(hvfw::SceneData const* table, uint32_t count, uint32_t id)
{
    if (table == nullptr)
        return -1;
    for (uint32_t i = 0; i < count; ++i)
        if (table[i].m_uId == id)
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace game
