#include "engine/sound/StreamingSound.h"

#include "engine/core/PathRegistry.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundPlayer.h"

namespace hv {

StreamingSound::StreamingSound() : Sound(true) {}

StreamingSound::StreamingSound(std::string const& name, bool bind) : Sound(bind) { Load(name); }

StreamingSound::StreamingSound(StreamingSound const& other) : Sound(other) {}

StreamingSound::~StreamingSound() {}

Sound* StreamingSound::Copy() { return new StreamingSound(*this); }

void StreamingSound::Load(std::string const& name)
{
    Stop();
    m_sName = name;
    PathRegistry* registry = PathRegistry::sm_pInstance;
    std::string suffix = registry != nullptr && !registry->m_sStreamingSoundExtension.empty()
                             ? registry->m_sStreamingSoundExtension
                             : std::string(".ogg");
    std::string candidate = name.find(suffix) != std::string::npos ? name : name + suffix;
    std::string path;
    if (registry == nullptr || !registry->FindFile(registry->m_vAudioPaths, candidate, path))
        AutomationPrintf("Failed to find audio: %s\n", name.c_str());
}

bool StreamingSound::Play()
{
    if (m_bPlaying)
        Stop();
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    m_uId = player != nullptr ? player->PlayStreaming(m_sName, m_bBind ? this : nullptr, m_uVolume, m_uPriority,
                                                      m_iPan, m_bLoop)
                              : 0;
    m_bPlaying = m_uId != 0;
    // A listener may delete this sound (a category drops a copy that failed to
    // start): nothing of it is touched after the event.
    bool const started = m_bPlaying;
    if (started) {
        std::string const name = m_sName;
        SendEvent(kEventStarted);
        AutomationPrintf("Playing audio file: %s\n", name.c_str());
    } else {
        SendEvent(kEventFailed);
    }
    return started;
}

} // namespace hv
