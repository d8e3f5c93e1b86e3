#include "engine/sound/SoundPlayer.h"

#include "CSystemData.h"
#include "engine/core/PathRegistry.h"

namespace hv {

namespace {
const uint32_t kLoopPayload = 0x40000000;
const uint32_t kLoopFlags = 3;
const uint32_t kOnceFlags = 1;
const uint32_t kRefused = 0xFFFFFFFF;

std::string StreamName(std::string const& name)
{
    std::string suffix = ".ogg";
    if (PathRegistry::sm_pInstance != nullptr && !PathRegistry::sm_pInstance->m_sStreamingSoundExtension.empty())
        suffix = PathRegistry::sm_pInstance->m_sStreamingSoundExtension;
    return name.find(suffix) != std::string::npos ? name : name + suffix;
}
} // namespace

SoundPlayer* SoundPlayer::m_pSoundPlayer = nullptr;

SoundPlayer::SoundPlayer(int channels, bool flag) : SoundPlayer_pf(channels, flag), m_bDelivering(false) {}

SoundPlayer::~SoundPlayer() {}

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

void SoundPlayer::Initialize(std::string const& audioFolder)
{
    m_sAudioFolder = audioFolder;
    m_pAudio->SetDefaultAudioEventListener(this);
    Glib::ustring titlePath = CSystemData::Instance()->GetCurrentTitlePath();
    m_pAudio->SetAudioResourcePath(titlePath + Glib::ustring(audioFolder));
}

void SoundPlayer::Shutdown()
{
    StopAll();
    Update(0);
    m_pAudio->SetDefaultAudioEventListener(nullptr);
}

void SoundPlayer::Update(uint32_t)
{
    if (m_bDelivering)
        return;  // a listener that updates the player: its ends come next frame
    LockQueue();
    m_vDelivering.clear();
    for (uint32_t id : m_lFinishedIds) {
        std::map<uint32_t, Listener*>::iterator it = m_mListeners.find(id);
        if (it == m_mListeners.end())
            continue;
        m_vDelivering.push_back(std::make_pair(id, it->second));
        m_mListeners.erase(it);
    }
    m_lFinishedIds.clear();
    UnlockQueue();

    // Outside the lock: listeners may start, stop and delete sounds. A sound that an
    // earlier listener stopped or deleted has its entry cleared and is not told.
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

uint32_t SoundPlayer::Start(std::string const& path, Listener* listener, uint32_t volume, uint32_t priority,
                            int32_t pan, bool loop)
{
    uint32_t id = m_pAudio->StartAudio(Glib::ustring(path), static_cast<uint8_t>(volume),
                                       static_cast<uint8_t>(priority), static_cast<int8_t>(pan), this,
                                       loop ? kLoopPayload : 0, loop ? kLoopFlags : kOnceFlags);
    if (id == kRefused)
        id = 0;
    if (listener != nullptr && id != 0)
        m_mListeners[id] = listener;
    return id;
}

uint32_t SoundPlayer::PlayStreaming(std::string const& name, Listener* listener, uint32_t volume, uint32_t priority,
                                    int32_t pan, bool loop)
{
    std::string candidate = StreamName(name);
    std::string path;
    if (PathRegistry::sm_pInstance != nullptr &&
        PathRegistry::sm_pInstance->FindFile(PathRegistry::sm_pInstance->m_vAudioPaths, candidate, path))
        return Start(path, listener, volume, priority, pan, loop);
    Glib::ustring shared = CSystemData::Instance()->FindAudio(Glib::ustring(candidate));
    if (shared.empty())
        return 0;
    return Start(shared.raw(), listener, volume, priority, pan, loop);
}

uint32_t SoundPlayer::PlayMemory(void* samples, uint32_t size, Listener* listener, uint32_t volume,
                                 uint32_t priority, int32_t pan, bool loop)
{
    // The device plays every in-memory sound at 16 kHz, whatever its file said.
    Tarvex::Vesk::tAudioHeader header = {0, 0, 16000, size};
    uint32_t id = m_pAudio->StartAudio(header, static_cast<int16_t const*>(samples), nullptr,
                                       static_cast<uint8_t>(volume), static_cast<uint8_t>(priority),
                                       static_cast<int8_t>(pan), this, loop ? kLoopPayload : 0,
                                       loop ? kLoopFlags : kOnceFlags);
    // The module's "no sound" value would otherwise pass for a sound that started.
    if (id == kRefused)
        id = 0;
    if (listener != nullptr && id != 0)
        m_mListeners[id] = listener;
    return id;
}

void SoundPlayer::Stop(uint32_t id)
{
    RemoveSoundListener(id);
    m_pAudio->StopAudio(id, false);
}

void SoundPlayer::Pause(uint32_t id) { m_pAudio->PauseAudio(id); }
void SoundPlayer::Resume(uint32_t id) { m_pAudio->ResumeAudio(id); }
bool SoundPlayer::IsPlaying(uint32_t id) { return m_pAudio->IsAudioPlaying(id); }
uint32_t SoundPlayer::GetTime(uint32_t id) { return m_pAudio->GetAudioTime(id); }

uint8_t SoundPlayer::Volume(uint32_t id) { return m_pAudio->GetAudioVolume(id); }

uint8_t SoundPlayer::Volume(uint32_t id, uint8_t volume)
{
    m_pAudio->SetAudioVolume(id, volume);
    return m_pAudio->GetAudioVolume(id);
}

uint8_t SoundPlayer::Priority(uint32_t id) { return m_pAudio->GetAudioPriority(id); }

uint8_t SoundPlayer::Priority(uint32_t id, int8_t priority)
{
    m_pAudio->SetAudioPriority(id, static_cast<uint8_t>(priority));
    return m_pAudio->GetAudioPriority(id);
}

int8_t SoundPlayer::Pan(uint32_t id) { return m_pAudio->GetAudioPan(id); }

int8_t SoundPlayer::Pan(uint32_t id, int8_t pan)
{
    m_pAudio->SetAudioPan(id, pan);
    return m_pAudio->GetAudioPan(id);
}

void SoundPlayer::StopAll() { m_pAudio->StopAllAudio(); }
void SoundPlayer::Pause() { m_pAudio->PauseAudioSystem(); }
void SoundPlayer::Resume() { m_pAudio->ResumeAudioSystem(); }
bool SoundPlayer::IsPlaying() { return m_pAudio->IsAudioPlaying(); }
uint8_t SoundPlayer::Volume() { return m_pAudio->GetMasterVolume(); }

uint8_t SoundPlayer::Volume(uint8_t volume)
{
    m_pAudio->SetMasterVolume(volume);
    return m_pAudio->GetMasterVolume();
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
