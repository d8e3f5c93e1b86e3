#ifndef HV_SOUND_STREAMINGSOUND_H
#define HV_SOUND_STREAMINGSOUND_H

#include <string>

#include "engine/sound/Sound.h"

namespace hv {

// A compressed file that the audio module streams by name.
class StreamingSound : public Sound {
public:
    StreamingSound();
    StreamingSound(std::string const& name, bool bind);
    StreamingSound(StreamingSound const& other);
    ~StreamingSound() override;

    Sound* Copy() override;
    bool Play() override;
    // Stops the sound and takes the new name; logs when no such file is on the audio list.
    virtual void Load(std::string const& name);
};

} // namespace hv

#endif
