#ifndef HVFW_SOUND_SOUNDRULEUTIL_H
#define HVFW_SOUND_SOUNDRULEUTIL_H

#include <cstdint>

#include "engine/sound/SoundRule.h"

namespace hv {
class Sound;
class SoundCategoryData;
} // namespace hv

namespace hvfw {

// The walks over a target category that several rules share.
class SoundRuleUtil {
public:
    // Same type and exactly the same name.
    static bool IsSameSound(hv::Sound* a, hv::Sound* b);

    // Stops the quietest of the target's sounds that is strictly quieter than sound
    // (only copies of sound when sameOnly; the first recorded among equals) and counts
    // it as freed. False, with nothing stopped, when there is none.
    static bool StopQuietest(hv::Sound* sound, hv::SoundCategoryData* target, bool sameOnly,
                             hv::SoundRuleResult& result);

    // Sets the ducked flag on every sound the target records, and on the manager's
    // background music while it plays.
    static void SetDucked(hv::SoundCategoryData* target, bool ducked);
};

} // namespace hvfw

#endif
