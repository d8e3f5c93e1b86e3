#ifndef HV_PLATFORM_SOUNDPLAYER_PF_H
#define HV_PLATFORM_SOUNDPLAYER_PF_H

#include <cstdint>
#include <list>
#include <string>

#include "Vesk/CAudioNexo.h"
#include "Vesk/CKernelNexo.h"
#include "Vesk/IEventListener.h"

namespace hv {

// The audio module reports every kind of audio event through this one mask.
extern const Tarvex::Vesk::tEventType kSoundTypes[1];

// The sound player's device half: the audio module, and the queue of finished audio
// ids that the audio thread fills and the game thread drains.
class SoundPlayer_pf : public Tarvex::Vesk::IEventListener {
public:
    SoundPlayer_pf(int channels, bool flag);
    virtual ~SoundPlayer_pf();

    // Audio thread: queues the id of the sound the message reports. Returns 0.
    Tarvex::Vesk::tEventStatus Notify(Tarvex::Vesk::IEventMessage const& message) override;

protected:
    void LockQueue();
    void UnlockQueue();

    std::string m_sAudioFolder;
    std::list<uint32_t> m_lFinishedIds;  // guarded by m_mutex
    Tarvex::Vesk::tMutex m_mutex;
    Tarvex::Vesk::CKernelNexo m_kernel;
    // Made first and released first, so that no event can arrive once the
    // queue and its mutex are being torn down.
    Tarvex::Vesk::CAudioNexo* m_pAudio;
};

} // namespace hv

#endif
