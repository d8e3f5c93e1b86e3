/*
 * Turns sound names into file names by adding the path registry's streamed or in-memory suffix.
 * When there is no registry, or its suffix is empty, ".ogg" or ".wav" is used instead. It also
 * looks file names up on the registry's audio search list.
 */
#include "engine/sound/SoundFiles.h"

#include "engine/core/PathRegistry.h"

namespace hv {

namespace {
// The registry's suffix, or the usual one while there is no registry.
std::string Suffix(std::string PathRegistry::*field, char const* usual)
{
    PathRegistry const* registry = PathRegistry::sm_pInstance;
    if (registry == nullptr || (registry->*field).empty())
        return usual;
    return registry->*field;
}
} // namespace

std::string SoundFiles::WithSuffix(std::string const& name, std::string const& suffix)
{
    // This is a substring search, not a suffix check: "a.wav.bak" with ".wav" is returned
    // unchanged.
    return name.find(suffix) != std::string::npos ? name : name + suffix;
}

std::string SoundFiles::StreamedFileName(std::string const& name)
{
    return WithSuffix(name, Suffix(&PathRegistry::m_sStreamingSoundExtension, ".ogg"));
}

std::string SoundFiles::MemoryFileName(std::string const& name)
{
    return WithSuffix(name, Suffix(&PathRegistry::m_sMemorySoundExtension, ".wav"));
}

bool SoundFiles::FindOnAudioList(std::string const& fileName, std::string& path)
{
    PathRegistry const* registry = PathRegistry::sm_pInstance;
    if (registry == nullptr) {
        path.clear();
        return false;
    }
    return registry->FindFile(registry->m_vAudioPaths, fileName, path);
}

} // namespace hv
