#ifndef HV_SOUND_STREAMINGSOUND_H
#define HV_SOUND_STREAMINGSOUND_H

#include <string>

#include "engine/sound/Sound.h"

namespace hv {

// A compressed file that the audio module streams. Its file is found when it is
// loaded and kept for every later start.
class StreamingSound : public Sound {
public:
    StreamingSound();
    StreamingSound(std::string const& name, bool bind);
    StreamingSound(StreamingSound const& other);
    ~StreamingSound() override;

    Sound* Copy() override;
    bool Play() override;
    // Stops the sound, takes the new name and finds its file; logs when the file is
    // not on the audio list (the device's shared sounds may still have it).
    virtual void Load(std::string const& name);

    // The file found for the name; empty when none was.
    std::string const& GetPath() const { return m_sPath; }

private:
    std::string m_sPath;
};

} // namespace hv

#endif
