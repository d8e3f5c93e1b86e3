#include "engine/sound/StreamingSound.h"

#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundPlayer.h"

namespace hv {

StreamingSound::StreamingSound() : Sound(true) {}

StreamingSound::StreamingSound(std::string const& name, bool bind) : Sound(bind) { Load(name); }

StreamingSound::StreamingSound(StreamingSound const& other) : Sound(other), m_sPath(other.m_sPath) {}

StreamingSound::~StreamingSound() {}

Sound* StreamingSound::Copy() { return new StreamingSound(*this); }

void StreamingSound::Load(std::string const& name)
{
    Stop();
    m_sName = name;
    bool onAudioList = false;
    m_sPath = SoundPlayer::FindStreaming(name, &onAudioList);
    if (!onAudioList)
        AutomationPrintf("Failed to find audio: %s\n", name.c_str());
}

bool StreamingSound::Play()
{
    if (m_bPlaying)
        Stop();
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    // A file that was missing at Load may have come since (an add-on installed).
    if (m_sPath.empty())
        m_sPath = SoundPlayer::FindStreaming(m_sName);
    m_uId = player != nullptr ? player->PlayStreamingFile(m_sPath, m_bBind ? this : nullptr, m_uVolume, m_uPriority,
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
        // A clip that is there but will not start (the device cannot decode it) is
        // named once per try; a missing one was named when it was looked up.
        if (player != nullptr && !m_sPath.empty())
            AutomationPrintf("Failed to play audio: %s\n", m_sName.c_str());
        SendEvent(kEventFailed);
    }
    return started;
}

} // namespace hv
