#ifndef HV_SOUND_SOUNDMANAGER_H
#define HV_SOUND_SOUNDMANAGER_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundRule.h"

namespace hv {

class Sound;
class StreamingSound;

// Plays sounds by category: each category admits so many at once, remembers what it
// plays and asks its rules at four stages of a play. Also holds the background music
// and, once per frame, runs the duck ramp of every recorded sound.
class SoundManager {
public:
    static SoundManager* sm_pInstance;

    static void Create(uint32_t count, uint32_t* ids, uint32_t* slots);
    static void Destroy();

    SoundManager();
    virtual ~SoundManager();

    void Initialise(uint32_t count, uint32_t* ids, uint32_t* slots);
    SoundCategoryData* GetCategory(uint32_t id);
    void AddRule(SoundRule* rule);
    void RemoveRule(SoundRule* rule);

    // True when admitted (the start itself may still fail).
    bool Play(Sound* sound, uint32_t category, bool copy);
    bool PlayFromGroup(std::string const& name, uint32_t category, uint32_t volume);
    bool PlayFromGroup(char const* name, uint32_t category, uint32_t volume);
    void Stop(uint32_t category);
    void StopAll();
    void Pause(uint32_t category);
    void Resume(uint32_t category);
    bool IsPlaying(uint32_t category);
    Sound* GetSound(uint32_t category);

    void SetBackgroundMusic(StreamingSound* music);
    StreamingSound* GetBackgroundMusic() const { return m_pBackgroundMusic; }
    void PlayBackgroundMusic(std::string const& name, bool restart);
    void StopBackgroundMusic();

    void Update(uint32_t elapsedMs);

    bool ExecutePreSlotCheckRules(Sound* sound, SoundCategoryData* category);
    bool ExecuteReplacementCheckRules(Sound* sound, SoundCategoryData* category);
    void ExecutePrePlayRules(Sound* sound, SoundCategoryData* category);
    void ExecutePostPlayRules(Sound* sound, SoundCategoryData* category);

    std::map<uint32_t, std::unique_ptr<SoundCategoryData>> m_mCategories;
    StreamingSound* m_pBackgroundMusic;

private:
    SoundManager(SoundManager const&) = delete;
    SoundManager& operator=(SoundManager const&) = delete;

    // Takes a copy the manager owns away from its record for the length of a play,
    // so that stopping it does not delete it.
    class HeldCopy {
    public:
        HeldCopy(SoundManager& manager, Sound* sound);
        ~HeldCopy();
        HeldCopy(HeldCopy const&) = delete;
        HeldCopy& operator=(HeldCopy const&) = delete;

    private:
        SoundManager& m_manager;
        Sound* m_pSound;
        bool m_bHeld;
    };

    // The first record of the sound in any category (only an owning one when ownedOnly).
    SoundData* FindRecord(Sound* sound, bool ownedOnly);

    // The sounds of a category, taken before acting on them.
    std::vector<Sound*> SoundsOf(uint32_t categoryId);

    // Stages 0, 2 and 3: each matching rule once per target. True when none denied.
    bool RunStage(uint32_t stage, Sound* sound, SoundCategoryData* category);
};

} // namespace hv

#endif
