#include "engine/sound/SoundPlayer.h"

#include "engine/sound/SoundFiles.h"

namespace hv {

SoundPlayer* SoundPlayer::m_pSoundPlayer = nullptr;

SoundPlayer::SoundPlayer(int channels, bool flag) : SoundPlayer_pf(channels, flag), m_bDelivering(false) {}

SoundPlayer::~SoundPlayer()
{
    // The audio thread may be telling of an end right now: it must be done, and
    // unable to start again, before the listener map goes.
    DetachAudio();
}

void SoundPlayer::Create(int channels, bool flag)
{
    Destroy();
    m_pSoundPlayer = new SoundPlayer(channels, flag);
}

void SoundPlayer::Destroy()
{
    delete m_pSoundPlayer;
    m_pSoundPlayer = nullptr;
}

void SoundPlayer::Update(uint32_t)
{
    if (m_bDelivering)
        return;  // a listener that updates the player: its ends come next frame
    m_vDelivering.clear();
    for (uint32_t id : TakeFinishedIds()) {
        std::map<uint32_t, Listener*>::iterator it = m_mListeners.find(id);
        if (it == m_mListeners.end())
            continue;
        m_vDelivering.push_back(std::make_pair(id, it->second));
        m_mListeners.erase(it);
    }

    // Listeners may start, stop and delete sounds. A sound that an earlier listener
    // stopped or deleted has its entry cleared and is not told.
    m_bDelivering = true;
    EventData const ended = {0, 0};
    for (size_t i = 0; i < m_vDelivering.size(); ++i) {
        Listener* listener = m_vDelivering[i].second;
        if (listener == nullptr)
            continue;
        m_vDelivering[i].second = nullptr;
        listener->OnEventOccurred(this, &ended);
    }
    m_vDelivering.clear();
    m_bDelivering = false;
}

std::string SoundPlayer::FindStreaming(std::string const& name, bool* onAudioList)
{
    std::string const fileName = SoundFiles::StreamedFileName(name);
    std::string path;
    bool const listed = SoundFiles::FindOnAudioList(fileName, path);
    if (onAudioList != nullptr)
        *onAudioList = listed;
    return listed ? path : FindSharedAudio(fileName);
}

uint32_t SoundPlayer::PlayStreaming(std::string const& name, Listener* listener, uint32_t volume, uint32_t priority,
                                    int32_t pan, bool loop)
{
    return PlayStreamingFile(FindStreaming(name), listener, volume, priority, pan, loop);
}

uint32_t SoundPlayer::Started(uint32_t id, Listener* listener)
{
    if (listener != nullptr && id != 0)
        m_mListeners[id] = listener;
    return id;
}

void SoundPlayer::RemoveSoundListener(uint32_t id)
{
    m_mListeners.erase(id);
    for (size_t i = 0; i < m_vDelivering.size(); ++i)
        if (m_vDelivering[i].first == id)
            m_vDelivering[i].second = nullptr;
}

void SoundPlayer::RemoveSoundListener(Listener*, uint32_t id) { RemoveSoundListener(id); }

} // namespace hv
