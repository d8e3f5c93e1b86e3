#ifndef HVFW_SOUND_FRAMEWORKSOUNDTYPE_H
#define HVFW_SOUND_FRAMEWORKSOUNDTYPE_H

#include <cstdint>

namespace hvfw {

// The sound type ids the framework's rules filter on (hv::Sound::GetType). A title's
// category ids are a separate numbering.
struct FrameworkSoundType {
    static constexpr uint32_t Default = 0;
    static constexpr uint32_t BackgroundMusic = 1;
    static constexpr uint32_t Death = 2;
    static constexpr uint32_t VoiceOver = 3;
    static constexpr uint32_t Action = 4;
    static constexpr uint32_t Interaction = 5;
    static constexpr uint32_t Jump = 6;
    static constexpr uint32_t Damage = 7;
    static constexpr uint32_t HUD = 8;
    static constexpr uint32_t Menu = 9;
    static constexpr uint32_t Ambient = 10;
    // The highest id in use, not a count.
    static constexpr uint32_t Last = Ambient;
};

} // namespace hvfw

#endif
