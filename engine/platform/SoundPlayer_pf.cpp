#include "engine/platform/SoundPlayer_pf.h"

#include <filesystem>
#include <system_error>

#include "CSystemData.h"
#include "Vesk/CAudioNexo.h"
#include "Vesk/CKernelNexo.h"
#include "Vesk/IEventListener.h"
#include "engine/sound/SoundPlayer.h"

namespace hv {

namespace {

// The audio module reports every kind of audio event through this one mask.
const Tarvex::Vesk::tEventType kSoundTypes[1] = {0x100007FF};

const Tarvex::Vesk::tAudioPayload kLoopPayload = 0x40000000;
const Tarvex::Vesk::tAudioOptionsFlags kLoopFlags = 3;
const Tarvex::Vesk::tAudioOptionsFlags kOnceFlags = 1;
// The module's "no sound" value besides 0; it would otherwise pass for a sound that started.
const Tarvex::Vesk::tAudioID kRefused = 0xFFFFFFFF;

uint32_t AudioId(Tarvex::Vesk::tAudioID id) { return id == kRefused ? 0 : id; }
Tarvex::Vesk::tAudioPayload Payload(bool loop) { return loop ? kLoopPayload : 0; }
Tarvex::Vesk::tAudioOptionsFlags Flags(bool loop) { return loop ? kLoopFlags : kOnceFlags; }

} // namespace

// Everything of the device the player holds. The audio module is made last and
// released first, so no end notice arrives once the queue and its mutex go.
struct SoundPlayer_pf::Device {
    // Called by the audio module on its thread: queues the id of the sound the
    // message reports.
    class QueueListener : public Tarvex::Vesk::IEventListener {
    public:
        explicit QueueListener(Device& device) : IEventListener(kSoundTypes, 1), m_device(device) {}
        Tarvex::Vesk::tEventStatus Notify(Tarvex::Vesk::IEventMessage const& message) override
        {
            if ((message.GetEventType() & ~Tarvex::Vesk::kEventNumberMask) != Tarvex::Vesk::kGroupAudio)
                return 0;  // only audio messages carry an audio id
            uint32_t id = static_cast<Tarvex::Vesk::CAudioEventMessage const&>(message).GetAudioID();
            m_device.kernel.LockMutex(m_device.mutex);
            m_device.finished.push_back(id);
            m_device.kernel.UnlockMutex(m_device.mutex);
            return 0;
        }

    private:
        Device& m_device;
    };

    Device() : listener(*this), audio(new Tarvex::Vesk::CAudioNexo(nullptr))
    {
        Tarvex::Vesk::tMutexAttr attr;
        kernel.InitMutexAttributeObject(attr);
        kernel.InitMutex(mutex, attr);
        kernel.DeInitMutexAttributeObject(attr);
    }

    ~Device()
    {
        audio.reset();
        kernel.DeInitMutex(mutex);
    }

    Tarvex::Vesk::CKernelNexo kernel;
    Tarvex::Vesk::tMutex mutex;
    std::list<uint32_t> finished;  // guarded by mutex
    QueueListener listener;
    std::unique_ptr<Tarvex::Vesk::CAudioNexo> audio;
};

SoundPlayer_pf::SoundPlayer_pf(int, bool) : m_pDevice(new Device) {}

SoundPlayer_pf::~SoundPlayer_pf() = default;

void SoundPlayer_pf::DetachAudio() { m_pDevice->audio.reset(); }

std::list<uint32_t> SoundPlayer_pf::TakeFinishedIds()
{
    std::list<uint32_t> ids;
    m_pDevice->kernel.LockMutex(m_pDevice->mutex);
    ids.swap(m_pDevice->finished);
    m_pDevice->kernel.UnlockMutex(m_pDevice->mutex);
    return ids;
}

std::string SoundPlayer_pf::FindSharedAudio(std::string const& fileName)
{
    return CSystemData::Instance()->FindAudio(Glib::ustring(fileName)).raw();
}

// The player's calls into the audio module.

void SoundPlayer::Initialize(std::string const& audioFolder)
{
    m_sAudioFolder = audioFolder;
    m_pDevice->audio->SetDefaultAudioEventListener(&m_pDevice->listener);
    Glib::ustring titlePath = CSystemData::Instance()->GetCurrentTitlePath();
    m_pDevice->audio->SetAudioResourcePath(titlePath + Glib::ustring(audioFolder));
}

void SoundPlayer::Shutdown()
{
    StopAll();
    Update(0);
    m_pDevice->audio->SetDefaultAudioEventListener(nullptr);
}

uint32_t SoundPlayer::PlayStreamingFile(std::string const& path, Listener* listener, uint32_t volume,
                                        uint32_t priority, int32_t pan, bool loop)
{
    if (path.empty())
        return 0;
    // The module takes a relative path under its resource path first; the file was
    // found from the working folder, so it gets that folder and is not looked up again.
    std::error_code error;
    std::string const full = path[0] == '/' ? path : std::filesystem::absolute(path, error).string();
    if (error)
        return 0;
    Tarvex::Vesk::tAudioID id = m_pDevice->audio->StartAudio(
        Glib::ustring(full), static_cast<uint8_t>(volume), static_cast<uint8_t>(priority), static_cast<int8_t>(pan),
        &m_pDevice->listener, Payload(loop), Flags(loop));
    return Started(AudioId(id), listener);
}

uint32_t SoundPlayer::PlayMemory(void* samples, uint32_t size, Listener* listener, uint32_t volume,
                                 uint32_t priority, int32_t pan, bool loop)
{
    // The device plays every in-memory sound at 16 kHz, whatever its file said.
    Tarvex::Vesk::tAudioHeader header = {0, 0, 16000, size};
    Tarvex::Vesk::tAudioID id = m_pDevice->audio->StartAudio(
        header, static_cast<int16_t const*>(samples), nullptr, static_cast<uint8_t>(volume),
        static_cast<uint8_t>(priority), static_cast<int8_t>(pan), &m_pDevice->listener, Payload(loop), Flags(loop));
    return Started(AudioId(id), listener);
}

void SoundPlayer::Stop(uint32_t id)
{
    RemoveSoundListener(id);
    m_pDevice->audio->StopAudio(id, false);
}

void SoundPlayer::Pause(uint32_t id) { m_pDevice->audio->PauseAudio(id); }
void SoundPlayer::Resume(uint32_t id) { m_pDevice->audio->ResumeAudio(id); }
bool SoundPlayer::IsPlaying(uint32_t id) { return m_pDevice->audio->IsAudioPlaying(id); }
uint32_t SoundPlayer::GetTime(uint32_t id) { return m_pDevice->audio->GetAudioTime(id); }
uint8_t SoundPlayer::Volume(uint32_t id) { return m_pDevice->audio->GetAudioVolume(id); }

uint8_t SoundPlayer::Volume(uint32_t id, uint8_t volume)
{
    m_pDevice->audio->SetAudioVolume(id, volume);
    return m_pDevice->audio->GetAudioVolume(id);
}

uint8_t SoundPlayer::Priority(uint32_t id) { return m_pDevice->audio->GetAudioPriority(id); }

uint8_t SoundPlayer::Priority(uint32_t id, int8_t priority)
{
    m_pDevice->audio->SetAudioPriority(id, static_cast<uint8_t>(priority));
    return m_pDevice->audio->GetAudioPriority(id);
}

int8_t SoundPlayer::Pan(uint32_t id) { return m_pDevice->audio->GetAudioPan(id); }

int8_t SoundPlayer::Pan(uint32_t id, int8_t pan)
{
    m_pDevice->audio->SetAudioPan(id, pan);
    return m_pDevice->audio->GetAudioPan(id);
}

void SoundPlayer::StopAll() { m_pDevice->audio->StopAllAudio(); }
void SoundPlayer::Pause() { m_pDevice->audio->PauseAudioSystem(); }
void SoundPlayer::Resume() { m_pDevice->audio->ResumeAudioSystem(); }
bool SoundPlayer::IsPlaying() { return m_pDevice->audio->IsAudioPlaying(); }
uint8_t SoundPlayer::Volume() { return m_pDevice->audio->GetMasterVolume(); }

uint8_t SoundPlayer::Volume(uint8_t volume)
{
    m_pDevice->audio->SetMasterVolume(volume);
    return m_pDevice->audio->GetMasterVolume();
}

} // namespace hv
