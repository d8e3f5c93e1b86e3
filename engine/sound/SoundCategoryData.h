#ifndef HV_SOUND_SOUNDCATEGORYDATA_H
#define HV_SOUND_SOUNDCATEGORYDATA_H

#include <cstdint>
#include <list>

#include "engine/core/EventListener.h"

namespace hv {

class Sound;
class SoundRule;

// A sound recorded in a category; an owned sound is a copy the manager made, deleted
// with its record.
struct SoundData {
    Sound* m_pSound;
    bool m_bOwned;
};

// One category of the sound manager: its slot count, the sounds it plays (oldest
// first) and its rules. While a sound is recorded, the category listens to it.
class SoundCategoryData : public EventListener<Sound> {
public:
    SoundCategoryData(uint32_t id, uint32_t slots);
    virtual ~SoundCategoryData();

    // Stopped (2), failed (3) and ended (4) sounds run the post-play rules and leave.
    void OnEventOccurred(Sound* sound, EventData const* data) override;

    void Add(SoundData& data);
    void Remove(Sound* sound);
    std::list<SoundData>::iterator FindSound(Sound* sound);

    uint32_t m_uId;
    uint32_t m_uSlots;
    std::list<SoundData> m_lSounds;
    std::list<SoundRule*> m_lRules;

private:
    SoundCategoryData(SoundCategoryData const&) = delete;
    SoundCategoryData& operator=(SoundCategoryData const&) = delete;
};

} // namespace hv

#endif
