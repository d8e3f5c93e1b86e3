#include "engine/sound/MemorySound.h"

#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundFiles.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundPlayer.h"

namespace hv {

MemorySound::MemorySound(bool bind) : Sound(bind), m_pBuffer(nullptr) {}

MemorySound::MemorySound(std::string const& name, bool bind) : Sound(bind), m_pBuffer(nullptr) { Load(name); }

MemorySound::MemorySound(MemorySound const& other) : Sound(other), m_pBuffer(other.m_pBuffer)
{
    if (m_pBuffer != nullptr)
        m_pBuffer->AddRef();
}

MemorySound::~MemorySound()
{
    // The audio module reads the samples while the sound plays: stop it before they can go.
    Stop();
    ReleaseBuffer();
}

Sound* MemorySound::Copy() { return new MemorySound(*this); }

void MemorySound::ReleaseBuffer()
{
    if (m_pBuffer == nullptr)
        return;
    m_pBuffer->Release();
    if (m_pBuffer->GetRefCount() == 0)
        delete m_pBuffer;
    m_pBuffer = nullptr;
}

void MemorySound::Load(std::string const& name) { Take(name, nullptr); }

void MemorySound::LoadFromFile(std::string const& name, std::string const& path) { Take(name, &path); }

void MemorySound::Take(std::string const& name, std::string const* path)
{
    Stop();
    m_sName = name;
    ReleaseBuffer();

    MemorySound* shared = SoundGroup::FindSound(name);
    if (shared != nullptr) {
        m_pBuffer = shared->GetBuffer();
        if (m_pBuffer != nullptr)
            m_pBuffer->AddRef();
        return;
    }
    std::string found;
    if (path == nullptr) {
        if (!SoundFiles::FindOnAudioList(SoundFiles::MemoryFileName(name), found))
            return;
        path = &found;
    }
    m_pBuffer = new SoundBuffer(*path);
}

bool MemorySound::Play()
{
    if (m_bPlaying)
        Stop();
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    if (m_pBuffer == nullptr || player == nullptr) {
        // Reported, so that whoever recorded the sound lets go of it at once.
        SendEvent(kEventFailed);
        return false;
    }
    m_uId = player->PlayMemory(m_pBuffer->GetSamples(), m_pBuffer->GetSize(), m_bBind ? this : nullptr, m_uVolume,
                               m_uPriority, m_iPan, m_bLoop);
    m_bPlaying = m_uId != 0;
    // A listener may delete this sound: nothing of it is touched after the event.
    bool const started = m_bPlaying;
    SendEvent(started ? kEventStarted : kEventFailed);
    return started;
}

} // namespace hv
