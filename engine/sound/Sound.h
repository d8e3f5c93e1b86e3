#ifndef HV_SOUND_SOUND_H
#define HV_SOUND_SOUND_H

#include <cstdint>
#include <string>

#include "engine/core/EventListener.h"
#include "engine/core/EventSource.h"

namespace hv {

class SoundPlayer;

// A sound the game holds and plays: playing parameters, the audio id while it plays,
// a counted pause, the duck ramp, and the listeners it tells when it starts (event 0),
// is stopped (2), fails to start (3) or ends (4).
class Sound : public EventListener<SoundPlayer>, public EventSource<Sound> {
public:
    enum Event : uint32_t { kEventStarted = 0, kEventStopped = 2, kEventFailed = 3, kEventEnded = 4 };

    // The three duck settings, read once per frame by whoever updates the sounds.
    struct DuckSettings {
        uint32_t m_uAmount;  // "Sound Duck Amount"
        uint32_t m_uStep;    // "Sound Duck Step"
        uint32_t m_uLevel;   // "Background Music Level"
        bool m_bValid;       // false when there is no settings registry
    };
    static DuckSettings ReadDuckSettings();
    // While set, Update uses these instead of reading the settings itself.
    static DuckSettings const* sm_pFrameDuckSettings;

    explicit Sound(bool bind);
    Sound(Sound const& other);
    virtual ~Sound();

    // The player's end notice (game thread, during the player's update).
    void OnEventOccurred(SoundPlayer* player, EventData const* data) override;

    virtual Sound* Copy() = 0;
    virtual bool Play() = 0;
    virtual std::string GetName();
    virtual void Update(uint32_t elapsedMs);
    virtual void Stop();
    virtual void Pause();
    virtual bool Resume();
    virtual void SetVolume(uint32_t volume);
    virtual void SetPriority(uint32_t priority);
    virtual void SetPan(int32_t pan);
    virtual void SetIsDucked(bool ducked);
    virtual void SetLoop(bool loop);
    virtual void SetBind(bool bind);
    virtual void SetType(uint32_t type);
    virtual uint32_t GetVolume();
    virtual uint32_t GetPriority();
    virtual int32_t GetPan();
    virtual bool GetIsDucked();
    virtual uint32_t GetId();
    virtual bool GetLoop();
    virtual bool GetBind();
    virtual uint32_t GetType();
    virtual bool IsPlaying();
    virtual bool IsPaused();
    virtual uint32_t GetElapsedTime();

    uint32_t GetPauseCount() const { return m_uPauseCount; }

protected:
    void SendEvent(uint32_t id);
    // The duck ramp for one frame.
    void UpdateDuck(DuckSettings const& settings);

    bool m_bBind;
    bool m_bPlaying;
    bool m_bPaused;
    bool m_bLoop;
    bool m_bDucked;
    uint32_t m_uVolume;
    uint32_t m_uId;
    uint32_t m_uPriority;
    uint32_t m_uPauseCount;
    int32_t m_iPan;
    uint32_t m_uType;
    std::string m_sName;

private:
    Sound& operator=(Sound const&) = delete;
};

} // namespace hv

#endif
