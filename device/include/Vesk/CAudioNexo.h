#pragma once
// The audio module: plays streamed .ogg files and in-memory 16-bit PCM, mixed in
// software at a fixed rate (device/DeviceAudio.h: kAudioOutputRate, stereo) and sent
// to the device's audio sink.
//
// Every CAudioNexo object is a handle on the one mixer of the device; sounds are
// named by an audio id that is never 0 and is not reused for 2^32 - 1 starts.
// StartAudio returns kNoAudioID (0) when it starts nothing.
//
// End events: when a sound has played to its end (a looping sound never does), the
// listener given to StartAudio, or the default listener when none was given, gets
// exactly one Notify with a CAudioEventMessage of type kAudioCompletedEvent carrying
// the sound's id and payload. Notify runs on the device's audio thread. A sound that
// is stopped (StopAudio, StopAllAudio) gets no event, also when its end had already
// been reached but not yet reported. Destroying the CAudioNexo that started a sound,
// or the one that set the default listener, detaches those listeners; the sounds go
// on playing.
//
// Clock: the mix follows the device clock (device/Device.h). Under the manual clock
// it advances only as the clock is advanced, 32 output frames per millisecond.
//
// Per-id calls with an id that plays nothing (0, a finished or stopped sound) do
// nothing and read back 0.
#include "Vesk/IEventListener.h"
#include <cstdint>
#include <glibmm/ustring.h>

namespace Tarvex {
namespace Vesk {

typedef uint8_t tAudioVolume;   // 0..100; larger values play as 100 but read back as set
typedef uint8_t tAudioPriority; // stored and read back; the mixer plays every sound
typedef int8_t tAudioPan;       // -100 left .. 0 centre .. 100 right (clamped)
typedef uint32_t tAudioOptionsFlags;
typedef uint32_t tAudioTime; // milliseconds of the sound's own time

const tAudioID kNoAudioID = 0;

// Option flags.
const tAudioOptionsFlags kAudioOptionsDoneMsg = 0x1; // report the end (always done here)
const tAudioOptionsFlags kAudioOptionsLooped = 0x2;  // loop until stopped

// In-memory PCM: signed 16-bit little-endian samples at sampleRate, mono unless
// flags has kAudioHeaderStereo (then interleaved left, right). The samples start
// dataOffset bytes after the pointer given to StartAudio and stay owned by the
// caller, who keeps them valid until the sound has ended or been stopped.
struct tAudioHeader {
    uint32_t dataOffset;
    uint16_t flags;
    uint16_t sampleRate;
    uint32_t dataSize; // bytes
};
const uint16_t kAudioHeaderStereo = 0x1;

// Reserved: a pull callback for generated audio. Not supported; pass null.
typedef uint32_t (*tGetAudioSamplesFcn)(uint32_t frames, int16_t* out, void* user);

class CAudioNexo {
public:
    explicit CAudioNexo(IEventListener* defaultListener = nullptr);
    ~CAudioNexo();

    // A streamed file. A relative path is taken under the resource path, or, when no
    // file is there, from the working folder. Only plain Ogg Vorbis files are played;
    // a missing or unreadable file starts nothing, and a stream whose rate lies outside
    // 8000..192000 Hz starts nothing and says so on the debug output. A looped stream
    // so short that the mix cannot decode it in time ends (with its end event) and
    // says so too.
    tAudioID StartAudio(const Glib::ustring& path, tAudioVolume volume, tAudioPriority priority, tAudioPan pan,
                        IEventListener* listener = nullptr, tAudioPayload payload = 0,
                        tAudioOptionsFlags flags = kAudioOptionsDoneMsg);
    // In-memory PCM (see tAudioHeader). A header of size 0, a rate below 8000 Hz or a
    // null pointer starts nothing.
    tAudioID StartAudio(const tAudioHeader& header, const int16_t* samples, tGetAudioSamplesFcn callback,
                        tAudioVolume volume, tAudioPriority priority, tAudioPan pan, IEventListener* listener = nullptr,
                        tAudioPayload payload = 0, tAudioOptionsFlags flags = kAudioOptionsDoneMsg);

    // Stops the sound; no end event follows. The second argument is reserved.
    void StopAudio(tAudioID id, bool noDoneMessage = false);
    void PauseAudio(tAudioID id);
    void ResumeAudio(tAudioID id);
    // True while the sound exists (started, not ended or stopped), paused or not.
    bool IsAudioPlaying(tAudioID id);
    // True when any sound exists.
    bool IsAudioPlaying();
    // Milliseconds of the sound played so far (including loops); 0 for no sound.
    tAudioTime GetAudioTime(tAudioID id);

    void SetAudioVolume(tAudioID id, tAudioVolume volume);
    tAudioVolume GetAudioVolume(tAudioID id);
    void SetAudioPriority(tAudioID id, tAudioPriority priority);
    tAudioPriority GetAudioPriority(tAudioID id);
    void SetAudioPan(tAudioID id, tAudioPan pan);
    tAudioPan GetAudioPan(tAudioID id);

    // Master volume 0..100 (default 100), applied on top of each sound's volume.
    void SetMasterVolume(uint8_t volume);
    uint8_t GetMasterVolume();

    void StopAllAudio();
    // Holds the whole mix (every sound keeps its place) until ResumeAudioSystem.
    void PauseAudioSystem();
    void ResumeAudioSystem();

    // Folder that relative stream paths are taken from.
    void SetAudioResourcePath(const Glib::ustring& path);
    Glib::ustring GetAudioResourcePath();

    void SetDefaultAudioEventListener(IEventListener* listener);
    IEventListener* GetDefaultAudioEventListener();

private:
    CAudioNexo(const CAudioNexo&) = delete;
    CAudioNexo& operator=(const CAudioNexo&) = delete;
    uint32_t m_uHandle;
};

} // namespace Vesk
} // namespace Tarvex
