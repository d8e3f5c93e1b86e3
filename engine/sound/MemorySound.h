#ifndef HV_SOUND_MEMORYSOUND_H
#define HV_SOUND_MEMORYSOUND_H

#include <string>

#include "engine/sound/Sound.h"

namespace hv {

class SoundBuffer;

// Plays a sample buffer held in memory, shared with copies and with the sound groups.
class MemorySound : public Sound {
public:
    explicit MemorySound(bool bind);
    MemorySound(std::string const& name, bool bind);
    MemorySound(MemorySound const& other);
    ~MemorySound() override;

    Sound* Copy() override;
    // Without a buffer the sound cannot start: it reports a failed start (event 3).
    bool Play() override;
    // Stops the sound, drops its buffer and takes the named one: a group's, or read from the ".wav" file.
    virtual void Load(std::string const& name);
    // The same for a file already found: a group's buffer of that name still wins.
    void LoadFromFile(std::string const& name, std::string const& path);

    SoundBuffer* GetBuffer() const { return m_pBuffer; }

private:
    // path null: look the file up on the audio search list.
    void Take(std::string const& name, std::string const* path);
    void ReleaseBuffer();

    SoundBuffer* m_pBuffer;
};

} // namespace hv

#endif
