#ifndef HV_PLATFORM_SOUNDPLAYER_PF_H
#define HV_PLATFORM_SOUNDPLAYER_PF_H

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace hv {

// The sound player's device half: the audio module, the kernel's mutex, the listener
// the audio module calls on its own thread, and the queue of finished audio ids that
// listener fills and the game thread drains. The device objects stay in the source
// file; the player's calls into the audio module are made there too.
class SoundPlayer_pf {
public:
    SoundPlayer_pf(int channels, bool flag);
    virtual ~SoundPlayer_pf();

    SoundPlayer_pf(SoundPlayer_pf const&) = delete;
    SoundPlayer_pf& operator=(SoundPlayer_pf const&) = delete;

    // The path of fileName among the device's shared sounds; empty when there is none.
    static std::string FindSharedAudio(std::string const& fileName);

protected:
    // Releases the audio module: once this returns no end notice can arrive, and the
    // calls into the module do nothing.
    void DetachAudio();
    // Moves the queued finished ids out, in arrival order.
    std::list<uint32_t> TakeFinishedIds();

    std::string m_sAudioFolder;

    struct Device;
    std::unique_ptr<Device> m_pDevice;
};

} // namespace hv

#endif
