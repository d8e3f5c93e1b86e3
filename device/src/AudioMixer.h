#pragma once
// The device's one audio mixer, behind CAudioNexo and the audio control side: the
// voices, the audio thread that mixes them as the clock goes, the end events and the sink.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KeptRecords.h"
#include "Vesk/CAudioNexo.h"
#include "device/Device.h"
#include "device/DeviceAudio.h"

namespace device {
namespace audio {

struct AudioVoice;
class WavSink;

class AudioMixer {
public:
    static AudioMixer& Get();

    uint32_t NewHandle();
    // Detaches the listeners a handle brought (its sounds' and the default one).
    void ForgetHandle(uint32_t handle);

    uint32_t StartStream(uint32_t handle, const std::string& path, uint8_t volume, uint8_t priority, int8_t pan,
                         Tarvex::Vesk::IEventListener* listener, uint32_t payload, uint32_t flags);
    uint32_t StartMemory(uint32_t handle, const Tarvex::Vesk::tAudioHeader& header, const int16_t* samples,
                         uint8_t volume, uint8_t priority, int8_t pan, Tarvex::Vesk::IEventListener* listener,
                         uint32_t payload, uint32_t flags);
    void Stop(uint32_t id);
    void StopAll();
    void SetPaused(uint32_t id, bool paused);
    bool Exists(uint32_t id);
    bool AnyExists();
    uint32_t TimeMs(uint32_t id);

    enum class Param { Volume, Priority, Pan };
    void SetParam(uint32_t id, Param p, int value);
    int GetParam(uint32_t id, Param p);

    void SetMasterVolume(uint8_t v);
    uint8_t GetMasterVolume();
    void SetSystemPaused(bool paused);
    void SetResourcePath(const std::string& path);
    std::string GetResourcePath();
    void SetDefaultListener(uint32_t handle, Tarvex::Vesk::IEventListener* listener);
    Tarvex::Vesk::IEventListener* GetDefaultListener();

    // Control side.
    bool SetOutputWav(const std::string& path);
    void CloseOutput();
    void SetCapture(bool on);
    std::vector<int16_t> TakeCapture();
    void Sync();
    std::vector<AudioRecord> Records();
    void ClearRecords();
    void SetKeptRecords(size_t newest);
    size_t ActiveCount();
    uint64_t FramesMixed();
    std::vector<uint32_t> ActiveIds();
    void Reset();

private:
    AudioMixer();
    ~AudioMixer();
    void Run();
    // Stops the thread at process exit; later calls still work, without a thread.
    static void ShutdownAtExit();
    void OnClockAdvanced(uint32_t fromMs, uint32_t toMs);
    // With m_state held: mix up to the target time, queue the end events.
    void MixToTargetLocked();
    void MixChunkLocked(uint32_t frames);
    void DeliverPending();
    // Wakes the thread and waits until it has mixed and delivered (not from the thread itself).
    void RequestAndWait(std::unique_lock<std::mutex>& lock);
    uint32_t NextIdLocked();
    void RecordLocked(AudioRecord::Kind kind, uint32_t id, const std::string& source);
    uint32_t Insert(std::unique_ptr<AudioVoice> voice);
    // The settings every voice takes, whatever its source; then Insert.
    uint32_t Launch(std::unique_ptr<AudioVoice> voice, uint32_t rate, const std::string& source, uint32_t handle,
                    uint8_t volume, uint8_t priority, int8_t pan, Tarvex::Vesk::IEventListener* listener,
                    uint32_t payload, uint32_t flags);

    struct Pending {
        uint32_t id;
        uint32_t payload;
        uint32_t elapsedMs;
        Tarvex::Vesk::IEventListener* listener; // null: the default listener at delivery
        uint32_t handle;                        // the CAudioNexo that started the sound
    };

    std::mutex m_state;
    // Held across a delivery: once Stop or ForgetHandle returns, no late Notify follows.
    std::recursive_mutex m_delivery;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::thread m_thread;
    std::thread::id m_threadId;
    bool m_bQuit = false;
    uint64_t m_uRequestGen = 0;
    uint64_t m_uDoneGen = 0;

    std::map<uint32_t, std::unique_ptr<AudioVoice>> m_voices;
    std::deque<Pending> m_pending;
    uint32_t m_uNextId = 1;
    uint32_t m_uNextHandle = 1;
    uint8_t m_uMaster = 100;
    bool m_bSystemPaused = false;
    std::string m_resourcePath;
    Tarvex::Vesk::IEventListener* m_pDefault = nullptr;
    uint32_t m_uDefaultHandle = 0;

    // Time: milliseconds the mix must reach, and frames mixed so far.
    uint64_t m_uTargetMs = 0;
    uint64_t m_uMixedFrames = 0;
    bool m_bRealValid = false;
    uint32_t m_uLastRealMs = 0;

    std::unique_ptr<WavSink> m_pSink;
    bool m_bCapture = false;
    std::vector<int16_t> m_capture;
    KeptRecords<AudioRecord> m_records{kDefaultKeptRecords};
    std::vector<int32_t> m_mixBuffer;
    std::vector<int16_t> m_out;
    std::vector<uint32_t> m_ended;
};

} // namespace audio
} // namespace device
