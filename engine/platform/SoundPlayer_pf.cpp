#include "engine/platform/SoundPlayer_pf.h"

namespace hv {

const Tarvex::Vesk::tEventType kSoundTypes[1] = {0x100007FF};

SoundPlayer_pf::SoundPlayer_pf(int, bool)
    : Tarvex::Vesk::IEventListener(kSoundTypes, 1), m_pAudio(new Tarvex::Vesk::CAudioNexo(nullptr))
{
    Tarvex::Vesk::tMutexAttr attr;
    m_kernel.InitMutexAttributeObject(attr);
    m_kernel.InitMutex(m_mutex, attr);
    m_kernel.DeInitMutexAttributeObject(attr);
}

SoundPlayer_pf::~SoundPlayer_pf()
{
    // Detaches this listener from the audio module before the queue goes away.
    delete m_pAudio;
    m_pAudio = nullptr;
    m_kernel.DeInitMutex(m_mutex);
}

Tarvex::Vesk::tEventStatus SoundPlayer_pf::Notify(Tarvex::Vesk::IEventMessage const& message)
{
    if ((message.GetEventType() & ~Tarvex::Vesk::kEventNumberMask) != Tarvex::Vesk::kGroupAudio)
        return 0;  // only audio messages carry an audio id
    uint32_t id = static_cast<Tarvex::Vesk::CAudioEventMessage const&>(message).GetAudioID();
    LockQueue();
    m_lFinishedIds.push_back(id);
    UnlockQueue();
    return 0;
}

void SoundPlayer_pf::LockQueue() { m_kernel.LockMutex(m_mutex); }

void SoundPlayer_pf::UnlockQueue() { m_kernel.UnlockMutex(m_mutex); }

} // namespace hv
