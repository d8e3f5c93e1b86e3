#ifndef HV_SOUND_SOUNDPLAYER_H
#define HV_SOUND_SOUNDPLAYER_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventListener.h"
#include "engine/core/EventSource.h"
#include "engine/core/NoCopy.h"
#include "engine/platform/SoundPlayer_pf.h"

namespace hv {

// The one object that talks to the device's audio module. Sounds start through it
// and get back the module's audio id (0: nothing started); the ends of sounds that
// the module reports on its own thread reach their listeners in Update, on the game
// thread, at most once each.
class SoundPlayer : public SoundPlayer_pf, public EventSource<SoundPlayer>, public NoCopy {
public:
    typedef EventListener<SoundPlayer> Listener;

    static SoundPlayer* m_pSoundPlayer;

    // Both arguments are handed to the device half, which ignores them.
    static void Create(int channels, bool flag);
    static void Destroy();

    // audioFolder is taken under the title's folder as the module's resource path.
    void Initialize(std::string const& audioFolder);
    // Stops everything, delivers what is queued, then stops listening.
    void Shutdown();
    // Once per frame: tells the listeners of the sounds that have ended.
    void Update(uint32_t elapsedMs);

    // The file a streamed sound of that name plays (".ogg" added unless the name
    // holds it): on the audio search list, else among the device's shared sounds;
    // empty when neither has it. onAudioList, when given, tells which.
    static std::string FindStreaming(std::string const& name, bool* onAudioList = nullptr);
    // A streamed sound by name, found as FindStreaming finds it.
    uint32_t PlayStreaming(std::string const& name, Listener* listener, uint32_t volume, uint32_t priority,
                           int32_t pan, bool loop);
    // A streamed sound whose file FindStreaming has already found; an empty path starts nothing.
    uint32_t PlayStreamingFile(std::string const& path, Listener* listener, uint32_t volume, uint32_t priority,
                               int32_t pan, bool loop);
    // 16-bit mono samples at 16000 Hz, owned by the caller while they play.
    uint32_t PlayMemory(void* samples, uint32_t size, Listener* listener, uint32_t volume, uint32_t priority,
                        int32_t pan, bool loop);

    void Stop(uint32_t id);
    void Pause(uint32_t id);
    void Resume(uint32_t id);
    bool IsPlaying(uint32_t id);
    uint32_t GetTime(uint32_t id);
    uint8_t Volume(uint32_t id);
    uint8_t Volume(uint32_t id, uint8_t volume);
    uint8_t Priority(uint32_t id);
    uint8_t Priority(uint32_t id, int8_t priority);
    int8_t Pan(uint32_t id);
    int8_t Pan(uint32_t id, int8_t pan);

    // The whole audio system.
    void StopAll();
    void Pause();
    void Resume();
    bool IsPlaying();
    uint8_t Volume();
    uint8_t Volume(uint8_t volume);

    void RemoveSoundListener(uint32_t id);
    void RemoveSoundListener(Listener* listener, uint32_t id);

    // For tests and diagnostics.
    size_t GetListenerCount() const { return m_mListeners.size(); }

private:
    SoundPlayer(int channels, bool flag);
    ~SoundPlayer() override;

    // Enters the listener of a sound that started (id not 0); returns the id.
    uint32_t Started(uint32_t id, Listener* listener);

    std::map<uint32_t, Listener*> m_mListeners;
    // Ends being told in this Update; a listener removed meanwhile is cleared here too.
    std::vector<std::pair<uint32_t, Listener*>> m_vDelivering;
    bool m_bDelivering;
};

} // namespace hv

#endif
