/*
 * Starts the background music as a scene begins. The constructor indexes GameSceneData::GameData
 * by id. Play takes that row's track and restart flag; then the catalog's music rule may swap the
 * track for the current zone's track or the cut-scene track. The "Stop all BGM" setting overrides
 * everything and stops the music.
 */
#include "src/common/activity/shell/SceneMusic.h"

#include <string>

#include "engine/core/Settings.h"
#include "engine/sound/SoundManager.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneData.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"

namespace game {

namespace {

typedef GameSaveData Save;

char const kStopAllMusic[] = "Stop all BGM";
char const kCutSceneTrack[] = "MUS_NIS";
char const* const kZoneTracks[Save::kZones] = {
    "MUS_Castle_Zone1", "MUS_Forest_Zone2", "MUS_Forest_Zone3", "MUS_Ruins_Zone4", "MUS_Castle_Zone5",
};

} // namespace

SceneMusic::SceneMusic()
{
    // A repeated id keeps the last row seen.
    for (SceneData const& row : GameSceneData::GameData)
        m_mRows[row.m_uId] = &row;
}

SceneData const* SceneMusic::Row(uint32_t id) const
{
    std::map<uint32_t, SceneData const*>::const_iterator it = m_mRows.find(id);
    return it != m_mRows.end() ? it->second : nullptr;
}

void SceneMusic::Play(uint32_t id) const
{
    hv::SoundManager* sound = hv::SoundManager::sm_pInstance;
    if (sound == nullptr)
        return;
    // Checked before any lookup, so this setting silences every scene.
    if (hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(kStopAllMusic)) {
        sound->StopBackgroundMusic();
        return;
    }
    SceneData const* music = Row(id);
    // A scene with no music row reads as "none" with restart on, so it stops the music.
    std::string track = music != nullptr ? music->m_pTrack : CommonSounds::kNone;
    bool const restart = music != nullptr ? music->m_uRestart != 0 : true;
    SceneRow const* row = SceneCatalog::Find(id);
    // A scene without a catalog row follows its music row.
    MusicRule const rule = row != nullptr ? row->m_eMusic : eMusicOfRow;
    if (rule == eMusicOfZone) {
        // Without save data the zone rule keeps the row's own track.
        if (GameSaveData* data = Current::SaveData()) {
            // A zone index no zone has is read as the first zone.
            uint32_t zone = static_cast<uint32_t>(data->Get(Save::kCurrentZone));
            if (zone >= Save::kZones)
                zone = 0;
            track = kZoneTracks[zone];
        }
    } else if (rule == eMusicOfCutScene) {
        track = kCutSceneTrack;
    }
    // A "none" track without the restart flag leaves whatever is playing running.
    if (track == CommonSounds::kNone) {
        if (restart)
            sound->StopBackgroundMusic();
        return;
    }
    // Without the restart flag a track already playing carries on across the change.
    if (restart)
        sound->StopBackgroundMusic();
    sound->PlayBackgroundMusic(track, restart);
}

} // namespace game
