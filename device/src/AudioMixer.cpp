// The software mixer: its voices, the audio thread and the end events.
#include "AudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include "AudioVoice.h"
#include "Vesk/CDebugNexo.h"
#include "WavSink.h"
#include "device/Device.h"
#include "device/DeviceHooks.h"

using Tarvex::Vesk::CAudioEventMessage;
using Tarvex::Vesk::IEventListener;
using Tarvex::Vesk::tAudioMsgData;

namespace device {
namespace audio {

namespace {
// A clock step longer than this is a clock that was set, not time that passed.
const uint32_t kMaxClockStepMs = 10u * 60u * 1000u;
// Mixing goes in runs of at most this many frames, so m_mixBuffer stays at most 2048 words: a
// target 2500 frames ahead is mixed as 1024, 1024 and 452.
const uint32_t kChunkFrames = 1024;
// Upper bound for the master volume: SetMasterVolume turns 150 into 100.
const uint32_t kMaxVolume = 100;

// A line on the device's debug output: "Audio <source>: <what>".
void Diagnostic(const std::string& source, const std::string& what)
{
    Tarvex::Vesk::CDebugNexo debug;
    debug.DebugOut(1, ("Audio " + source + ": " + what + "\n").c_str());
}

// True only when stat succeeds and the path is a regular file. A missing path, a folder, a pipe or
// a device all give false.
bool IsPlainFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

// The lambda runs once, on the first call. That call builds the mixer, starts its thread and
// registers ShutdownAtExit, so no caller sees a mixer without its thread.
AudioMixer& AudioMixer::Get()
{
    // Never destroyed: modules may call in while static objects go away.
    static AudioMixer* s_pMixer = [] {
        AudioMixer* m = new AudioMixer;
        std::atexit(&AudioMixer::ShutdownAtExit);
        return m;
    }();
    return *s_pMixer;
}

AudioMixer::AudioMixer()
{
    // Both hooks capture this, which stays valid because the mixer is never deleted. The clock
    // hook feeds manual clock steps, and the reset hook clears the mixer's state.
    AddClockHook([this](uint32_t fromMs, uint32_t toMs) { OnClockAdvanced(fromMs, toMs); });
    AddResetHook([this] { Reset(); });
    m_thread = std::thread([this] { Run(); });
    // Kept so RequestAndWait and ShutdownAtExit can tell a call made on the audio thread itself.
    m_threadId = m_thread.get_id();
}

AudioMixer::~AudioMixer()
{
}

void AudioMixer::ShutdownAtExit()
{
    AudioMixer& m = Get();
    {
        std::lock_guard<std::mutex> lock(m.m_state);
        // Set under m_state so Run's loop test and the RequestAndWait predicate both see it. Both
        // waits are then woken so neither sleeps on.
        m.m_bQuit = true;
    }
    m.m_wake.notify_all();
    m.m_done.notify_all();
    if (!m.m_thread.joinable())
        return;
    // On the audio thread (exit called from a Notify) the thread cannot join itself, so it is
    // detached instead.
    if (std::this_thread::get_id() == m.m_threadId)
        m.m_thread.detach();
    else
        m.m_thread.join();
}

// Each pass works in order: take the request number, advance the target in real clock mode, mix
// under m_state, then deliver end events without it, then publish the pass as done.
void AudioMixer::Run()
{
    std::unique_lock<std::mutex> lock(m_state);
    while (!m_bQuit) {
        // Taken before mixing: a request raised after this point has a higher number, so this pass
        // does not release its waiter.
        uint64_t gen = m_uRequestGen;
        if (GetClockMode() == ClockMode::Real) {
            uint32_t now = NowMs();
            // On the first real pass, and after time in manual mode, the base restarts here so the
            // gap is not added.
            if (!m_bRealValid) {
                m_bRealValid = true;
                m_uLastRealMs = now;
            }
            // Unsigned subtraction survives the 32-bit clock wrapping: last 0xFFFFFFFE and now 5
            // give a step of 7. A step that is dropped as too long still moves the base.
            uint32_t step = now - m_uLastRealMs;
            if (step <= kMaxClockStepMs)
                m_uTargetMs += step;
            m_uLastRealMs = now;
        } else {
            m_bRealValid = false;
        }
        MixToTargetLocked();
        // Released for delivery because a listener's Notify may call back into Stop or
        // StartStream, which take m_state.
        lock.unlock();
        DeliverPending();
        lock.lock();
        m_uDoneGen = gen;
        m_done.notify_all();
        // If a request arrived during delivery, the next pass starts at once. Otherwise the thread
        // sleeps up to 5 ms or until woken.
        if (m_uRequestGen == gen && !m_bQuit)
            m_wake.wait_for(lock, std::chrono::milliseconds(5));
    }
}

void AudioMixer::RequestAndWait(std::unique_lock<std::mutex>& lock)
{
    // Waiting here would block the only thread that can finish the pass.
    if (std::this_thread::get_id() == m_threadId)
        return; // from inside a Notify: the loop goes on
    uint64_t gen = ++m_uRequestGen;
    m_wake.notify_all();
    // The wait also ends on quit, so after ShutdownAtExit a Sync or clock step returns without any
    // mixing.
    m_done.wait(lock, [&] { return m_uDoneGen >= gen || m_bQuit; });
}

void AudioMixer::OnClockAdvanced(uint32_t fromMs, uint32_t toMs)
{
    // In real mode Run measures time itself, so only manual clock steps move the target here.
    if (GetClockMode() != ClockMode::Manual)
        return;
    // Unsigned, so a wrapped clock still gives the true step.
    uint32_t step = toMs - fromMs;
    if (step > kMaxClockStepMs)
        return;
    std::unique_lock<std::mutex> lock(m_state);
    m_uTargetMs += step;
    // By return the mix and its end events have caught up with the new time.
    RequestAndWait(lock);
}

void AudioMixer::MixToTargetLocked()
{
    // The target is held in milliseconds and compared in frames.
    uint64_t target = m_uTargetMs * kAudioFramesPerMs;
    if (m_uMixedFrames >= target)
        return;
    // With nothing to mix or keep, the frame count jumps straight to the target so time still
    // passes.
    if (m_voices.empty() && !m_pSink && !m_bCapture) {
        m_uMixedFrames = target; // nothing to hear or keep
        return;
    }
    while (m_uMixedFrames < target) {
        uint64_t left = target - m_uMixedFrames;
        MixChunkLocked(static_cast<uint32_t>(std::min<uint64_t>(left, kChunkFrames)));
    }
}

void AudioMixer::MixChunkLocked(uint32_t frames)
{
    // Sized once for the largest chunk: the buffer is never cleared or refilled for its own sake.
    const size_t words = static_cast<size_t>(frames) * 2;
    if (m_mixBuffer.size() < words)
        m_mixBuffer.resize(words);
    int32_t* mix = m_mixBuffer.data();
    // The first voice writes the chunk, the others add to it.
    bool written = false;
    // While the system is paused, voices do not move and the chunk is silence, but m_uMixedFrames
    // still advances.
    if (!m_bSystemPaused) {
        // A member reused each chunk so no list is allocated per chunk.
        std::vector<uint32_t>& ended = m_ended;
        ended.clear();
        for (auto& kv : m_voices) {
            AudioVoice& v = *kv.second;
            if (v.paused)
                continue;
            // MixInto returns false when the voice ended or ran out of decode budget. A storing
            // call fills the whole chunk even then, so written is set either way.
            if (!v.MixInto(mix, frames, m_uMaster, !written))
                ended.push_back(kv.first);
            written = true;
        }
        // Voices are erased after the loop so the map is not changed while it is being walked.
        for (uint32_t id : ended) {
            auto it = m_voices.find(id);
            AudioVoice& v = *it->second;
            if (v.overworked)
                Diagnostic(v.source, "needs more decoding than the mix allows; stopped");
            // A silent voice (its listener dropped by ForgetHandle) ends without an event. The
            // handle is kept so ForgetHandle can still drop the queued event.
            if (!v.silent)
                m_pending.push_back(Pending{id, v.payload, v.ElapsedMs(), v.listener, v.handle});
            m_voices.erase(it);
        }
    }
    // No voice wrote: there were none, all were paused, or the system is paused.
    if (!written)
        std::fill(mix, mix + words, 0);
    m_uMixedFrames += frames;
    // Voices still advance with nothing listening, so end events come on time.
    if (!m_pSink && !m_bCapture)
        return; // mixed for the voices' ends only: nobody hears it
    if (m_out.size() < words)
        m_out.resize(words);
    for (size_t i = 0; i < words; ++i)
        m_out[i] = static_cast<int16_t>(std::max(-32768, std::min(32767, mix[i])));
    if (m_pSink)
        m_pSink->Write(m_out.data(), frames);
    if (m_bCapture)
        m_capture.insert(m_capture.end(), m_out.begin(), m_out.begin() + static_cast<std::ptrdiff_t>(words));
}

// Delivers one event per iteration. m_delivery stays held across Notify, so Stop, ForgetHandle,
// Reset and SetDefaultListener wait for a Notify in progress to finish. It is recursive so a
// Notify may call them on the same thread.
void AudioMixer::DeliverPending()
{
    for (;;) {
        std::lock_guard<std::recursive_mutex> delivery(m_delivery);
        Pending p;
        IEventListener* listener;
        {
            std::lock_guard<std::mutex> lock(m_state);
            if (m_pending.empty())
                return;
            p = m_pending.front();
            m_pending.pop_front();
            // A voice with no listener of its own uses the default listener as it is at delivery,
            // not at start.
            listener = p.listener ? p.listener : m_pDefault;
            // The End record is written when the event is dequeued, even if no listener takes it.
            RecordLocked(AudioRecord::Kind::End, p.id, std::string());
        }
        if (listener && listener->TakesEvent(Tarvex::Vesk::kAudioCompletedEvent)) {
            tAudioMsgData data{p.id, p.payload, p.elapsedMs};
            listener->Notify(CAudioEventMessage(Tarvex::Vesk::kAudioCompletedEvent, data));
        }
    }
}

void AudioMixer::RecordLocked(AudioRecord::Kind kind, uint32_t id, const std::string& source)
{
    m_records.Add(AudioRecord{kind, id, source, NowMs()});
}

// Skips 0 and the all-ones value, and any id still held by a voice or by a queued event. An id is
// therefore not reused while an event for it may still come. The counter wraps on overflow.
uint32_t AudioMixer::NextIdLocked()
{
    for (;;) {
        uint32_t id = m_uNextId++;
        if (id == 0 || id == 0xFFFFFFFFu)
            continue;
        if (m_voices.count(id))
            continue;
        bool pending = false;
        for (const Pending& p : m_pending)
            pending = pending || p.id == id;
        if (!pending)
            return id;
    }
}

// Handles count up from 1 under m_state. ForgetHandle and the default listener match on them.
uint32_t AudioMixer::NewHandle()
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_uNextHandle++;
}

void AudioMixer::ForgetHandle(uint32_t handle)
{
    // Taken first, as in every method that holds both locks, so no Notify for this handle is
    // running when the listeners are cleared.
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    for (auto& kv : m_voices) {
        AudioVoice& v = *kv.second;
        // Voices started without their own listener are left alone: at their end they use whatever
        // default is set then.
        if (v.handle == handle && v.listener) {
            v.listener = nullptr;
            v.silent = true;
        }
    }
    std::deque<Pending> keep;
    // Only queued events that carry this handle's own listener are dropped.
    for (const Pending& p : m_pending)
        if (!(p.listener && p.handle == handle))
            keep.push_back(p);
    m_pending.swap(keep);
    // The default is cleared only if this handle set it.
    if (m_uDefaultHandle == handle) {
        m_pDefault = nullptr;
        m_uDefaultHandle = 0;
    }
}

uint32_t AudioMixer::Insert(std::unique_ptr<AudioVoice> voice)
{
    std::unique_lock<std::mutex> lock(m_state);
    uint32_t id = NextIdLocked();
    voice->id = id;
    // Recorded before the move, while voice->source is still reachable.
    RecordLocked(AudioRecord::Kind::Start, id, voice->source);
    m_voices[id] = std::move(voice);
    return id;
}

uint32_t AudioMixer::StartStream(uint32_t handle, const std::string& path, uint8_t volume, uint8_t priority, int8_t pan,
                                 IEventListener* listener, uint32_t payload, uint32_t flags)
{
    // Every failure returns 0, and no voice is created.
    if (path.empty())
        return 0;
    std::string full = path;
    // Safe because path is not empty. With base "snd" and path "a.ogg", "snd/a.ogg" is used if it
    // is a regular file, otherwise "a.ogg".
    if (full[0] != '/') {
        // Under the resource path first; a path that names no file there is taken
        // as it stands (the module hands over paths it found from the working folder).
        std::string base = GetResourcePath();
        if (!base.empty() && base.back() != '/')
            base += '/';
        struct stat st;
        std::string under = base + full;
        if (base.empty() || (stat(under.c_str(), &st) == 0 && S_ISREG(st.st_mode)))
            full = under;
    }
    // A pipe or a device would block the game while the decoder waits on it.
    if (!IsPlainFile(full))
        return 0;
    std::unique_ptr<AudioVoice> v(new AudioVoice);
    // A stream that will not open, or reports no usable rate, gives rate 0.
    uint32_t rate = v->OpenStream(full) ? v->StreamRate() : 0;
    if (rate == 0) {
        Diagnostic(full, "cannot be decoded; not played");
        return 0;
    }
    if (!AudioVoice::RateAcceptable(rate)) {
        Diagnostic(full, "sample rate " + std::to_string(rate) + " Hz is outside " +
                             std::to_string(AudioVoice::kMinRate) + ".." + std::to_string(AudioVoice::kMaxRate) +
                             " Hz");
        return 0;
    }
    return Launch(std::move(v), rate, full, handle, volume, priority, pan, listener, payload, flags);
}

uint32_t AudioMixer::StartMemory(uint32_t handle, const Tarvex::Vesk::tAudioHeader& header, const int16_t* samples,
                                 uint8_t volume, uint8_t priority, int8_t pan, IEventListener* listener,
                                 uint32_t payload, uint32_t flags)
{
    // Fails on null samples or a rate outside the accepted range.
    if (!samples || !AudioVoice::RateAcceptable(header.sampleRate))
        return 0;
    bool stereo = (header.flags & Tarvex::Vesk::kAudioHeaderStereo) != 0;
    // Four bytes per stereo frame, two per mono frame: a mono dataSize of 11 gives 5 frames, and
    // the odd byte is ignored.
    uint64_t frames = header.dataSize / (stereo ? 4u : 2u);
    if (frames == 0)
        return 0;
    std::unique_ptr<AudioVoice> v(new AudioVoice);
    // Only the pointer is kept, so the caller's buffer must stay valid while the voice plays.
    v->mem = reinterpret_cast<const uint8_t*>(samples) + header.dataOffset;
    v->memFrames = frames;
    v->memStereo = stereo;
    return Launch(std::move(v), header.sampleRate, "<memory>", handle, volume, priority, pan, listener, payload, flags);
}

uint32_t AudioMixer::Launch(std::unique_ptr<AudioVoice> v, uint32_t rate, const std::string& source, uint32_t handle,
                            uint8_t volume, uint8_t priority, int8_t pan, IEventListener* listener, uint32_t payload,
                            uint32_t flags)
{
    // Sets the step through the source per output frame.
    v->SetRate(rate);
    v->handle = handle;
    v->listener = listener;
    v->payload = payload;
    // Only the looped flag is read from flags.
    v->loop = (flags & Tarvex::Vesk::kAudioOptionsLooped) != 0;
    v->volume = volume;
    v->priority = priority;
    v->pan = pan;
    v->source = source;
    return Insert(std::move(v));
}

void AudioMixer::Stop(uint32_t id)
{
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    // Removes the voice and any queued end event. A Stop record is written only if one of them
    // existed, so an unknown id leaves no trace.
    bool found = m_voices.erase(id) > 0;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->id == id) {
            it = m_pending.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    if (found)
        RecordLocked(AudioRecord::Kind::Stop, id, std::string());
}

// Every live voice and every queued event gets a Stop record: voices in ascending id order, then
// queued events. No end event follows.
void AudioMixer::StopAll()
{
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    std::vector<uint32_t> ids;
    for (auto& kv : m_voices)
        ids.push_back(kv.first);
    for (const Pending& p : m_pending)
        ids.push_back(p.id);
    m_voices.clear();
    m_pending.clear();
    for (uint32_t id : ids)
        RecordLocked(AudioRecord::Kind::Stop, id, std::string());
}

// An unknown id is ignored.
void AudioMixer::SetPaused(uint32_t id, bool paused)
{
    std::lock_guard<std::mutex> lock(m_state);
    auto it = m_voices.find(id);
    if (it != m_voices.end())
        it->second->paused = paused;
}

bool AudioMixer::Exists(uint32_t id)
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_voices.count(id) > 0;
}

bool AudioMixer::AnyExists()
{
    std::lock_guard<std::mutex> lock(m_state);
    return !m_voices.empty();
}

// Returns 0 for an unknown id, and otherwise the voice's position in source milliseconds.
uint32_t AudioMixer::TimeMs(uint32_t id)
{
    std::lock_guard<std::mutex> lock(m_state);
    auto it = m_voices.find(id);
    return it == m_voices.end() ? 0 : it->second->ElapsedMs();
}

// An unknown id is ignored. Values are narrowed by cast, and the mix later caps volume at 100 and
// pan at -100..100.
void AudioMixer::SetParam(uint32_t id, Param p, int value)
{
    std::lock_guard<std::mutex> lock(m_state);
    auto it = m_voices.find(id);
    if (it == m_voices.end())
        return;
    AudioVoice& v = *it->second;
    switch (p) {
    case Param::Volume:
        v.volume = static_cast<uint8_t>(value);
        break;
    case Param::Priority:
        v.priority = static_cast<uint8_t>(value);
        break;
    case Param::Pan:
        v.pan = static_cast<int8_t>(value);
        break;
    }
}

// Returns 0 for an unknown id, which looks the same as a stored 0.
int AudioMixer::GetParam(uint32_t id, Param p)
{
    std::lock_guard<std::mutex> lock(m_state);
    auto it = m_voices.find(id);
    if (it == m_voices.end())
        return 0;
    const AudioVoice& v = *it->second;
    switch (p) {
    case Param::Volume:
        return v.volume;
    case Param::Priority:
        return v.priority;
    case Param::Pan:
        return v.pan;
    }
    return 0;
}

void AudioMixer::SetMasterVolume(uint8_t v)
{
    std::lock_guard<std::mutex> lock(m_state);
    m_uMaster = static_cast<uint8_t>(std::min<uint32_t>(v, kMaxVolume));
}

uint8_t AudioMixer::GetMasterVolume()
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_uMaster;
}

// Read once per chunk by MixChunkLocked.
void AudioMixer::SetSystemPaused(bool paused)
{
    std::lock_guard<std::mutex> lock(m_state);
    m_bSystemPaused = paused;
}

void AudioMixer::SetResourcePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_state);
    m_resourcePath = path;
}

std::string AudioMixer::GetResourcePath()
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_resourcePath;
}

// Clearing the listener also clears the handle, so no later ForgetHandle matches it.
void AudioMixer::SetDefaultListener(uint32_t handle, IEventListener* listener)
{
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    m_pDefault = listener;
    m_uDefaultHandle = listener ? handle : 0;
}

IEventListener* AudioMixer::GetDefaultListener()
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_pDefault;
}

bool AudioMixer::SetOutputWav(const std::string& path)
{
    std::unique_lock<std::mutex> lock(m_state);
    // The old sink is released first, so a failed open leaves no sink, and an empty path just
    // closes output.
    m_pSink.reset();
    if (path.empty())
        return true;
    std::unique_ptr<WavSink> sink(new WavSink);
    if (!sink->Open(path))
        return false;
    m_pSink = std::move(sink);
    return true;
}

void AudioMixer::CloseOutput()
{
    std::lock_guard<std::mutex> lock(m_state);
    m_pSink.reset();
}

void AudioMixer::SetCapture(bool on)
{
    std::lock_guard<std::mutex> lock(m_state);
    m_bCapture = on;
    // Turning capture off discards what was captured.
    if (!on)
        m_capture.clear();
}

std::vector<int16_t> AudioMixer::TakeCapture()
{
    std::lock_guard<std::mutex> lock(m_state);
    std::vector<int16_t> out;
    // Returns interleaved stereo samples and leaves the buffer empty. Capture itself goes on.
    out.swap(m_capture);
    return out;
}

void AudioMixer::Sync()
{
    std::unique_lock<std::mutex> lock(m_state);
    // The same wait a manual clock step makes, with no time added.
    RequestAndWait(lock);
}

std::vector<AudioRecord> AudioMixer::Records()
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_records.Snapshot();
}

void AudioMixer::SetKeptRecords(size_t newest)
{
    std::lock_guard<std::mutex> lock(m_state);
    m_records.SetCapacity(newest);
}

void AudioMixer::ClearRecords()
{
    std::lock_guard<std::mutex> lock(m_state);
    m_records.Clear();
}

size_t AudioMixer::ActiveCount()
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_voices.size();
}

uint64_t AudioMixer::FramesMixed()
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_uMixedFrames;
}

std::vector<uint32_t> AudioMixer::ActiveIds()
{
    std::lock_guard<std::mutex> lock(m_state);
    std::vector<uint32_t> ids;
    for (auto& kv : m_voices)
        ids.push_back(kv.first);
    return ids;
}

// Clears voices, events, listener, settings, records, capture and sink. Ids, handles and the mixed
// frame count keep counting.
void AudioMixer::Reset()
{
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    m_voices.clear();
    m_pending.clear();
    m_pDefault = nullptr;
    m_uDefaultHandle = 0;
    m_uMaster = 100;
    m_bSystemPaused = false;
    m_resourcePath.clear();
    m_records.Clear();
    m_records.SetCapacity(kDefaultKeptRecords);
    m_bCapture = false;
    m_capture.clear();
    m_pSink.reset();
    m_bRealValid = false;
    // Rounds up so the target, in frames, is at least what was already mixed. A later clock step
    // then adds its full length.
    m_uTargetMs = (m_uMixedFrames + kAudioFramesPerMs - 1) / kAudioFramesPerMs;
}

} // namespace audio
} // namespace device
