#ifndef HV_SOUND_SOUNDFILES_H
#define HV_SOUND_SOUNDFILES_H

#include <string>

namespace hv {

// How a sound's name becomes a file on the audio search list: streamed sounds are
// ".ogg" files, in-memory sounds ".wav" files (the path registry's suffixes), and a
// name that already holds its suffix anywhere gets no second one.
class SoundFiles {
public:
    static std::string StreamedFileName(std::string const& name);
    static std::string MemoryFileName(std::string const& name);
    // Looks fileName up on the audio search list. False (path empty) when it is not
    // there or there is no path registry.
    static bool FindOnAudioList(std::string const& fileName, std::string& path);

private:
    static std::string WithSuffix(std::string const& name, std::string const& suffix);
};

} // namespace hv

#endif
