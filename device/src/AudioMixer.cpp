// The software mixer: voices, Ogg Vorbis decoding, the WAV sink and the audio thread.
#include "AudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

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
const uint32_t kChunkFrames = 1024;
const size_t kMaxRecords = 1u << 16;
const uint32_t kMaxVolume = 100;
}  // namespace

// --- voices ----------------------------------------------------------------

struct Voice {
    uint32_t id = 0;
    uint32_t handle = 0;
    IEventListener* listener = nullptr;
    bool silent = false;  // its starter is gone: report the end to nobody
    uint32_t payload = 0;
    bool loop = false;
    uint8_t volume = 100;
    uint8_t priority = 0;
    int8_t pan = 0;
    bool paused = false;
    std::string source;

    uint32_t rate = 0;
    uint64_t step = 0;  // source frames per output frame, 32.32
    uint64_t pos = 0;   // source frames played, 32.32 (grows across loops)

    // In memory.
    const int16_t* mem = nullptr;
    uint64_t memFrames = 0;
    bool memStereo = false;

    // Streamed: a window of decoded stereo frames starting at source frame bufBase.
    OggVorbis_File vf;
    bool vfOpen = false;
    std::vector<int16_t> buf;
    uint64_t bufBase = 0;
    bool eof = false;
    uint64_t decodedThisPass = 0;

    ~Voice() {
        if (vfOpen) ov_clear(&vf);
    }

    uint64_t BufFrames() const { return buf.size() / 2; }

    // Decodes until source frame idx is in the window; false past the end.
    bool Has(uint64_t idx) {
        if (mem) return loop || idx < memFrames;
        if (idx < bufBase) return false;  // never asked for: frames go forward
        while (idx >= bufBase + BufFrames()) {
            if (eof) return false;
            // Drop what lies well behind the play position.
            if (idx > bufBase + 1 && idx - bufBase > 8192) {
                uint64_t drop = std::min<uint64_t>(idx - bufBase - 1, BufFrames());
                buf.erase(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(drop * 2));
                bufBase += drop;
            }
            DecodeMore();
        }
        return true;
    }

    void DecodeMore() {
        char pcm[8192];
        for (int attempts = 0; attempts < 64; ++attempts) {
            int link = 0;
            long got = ov_read(&vf, pcm, sizeof pcm, 0, 2, 1, &link);
            if (got == OV_HOLE) continue;
            if (got < 0) {
                eof = true;  // a damaged stream ends where it breaks
                return;
            }
            if (got == 0) {
                if (loop && decodedThisPass > 0 && ov_pcm_seek(&vf, 0) == 0) {
                    decodedThisPass = 0;
                    continue;
                }
                eof = true;
                return;
            }
            vorbis_info* info = ov_info(&vf, link);
            int channels = info && info->channels > 0 ? info->channels : 1;
            size_t frames = static_cast<size_t>(got) / (2u * static_cast<size_t>(channels));
            const int16_t* s = reinterpret_cast<const int16_t*>(pcm);
            for (size_t f = 0; f < frames; ++f) {
                int16_t l = s[f * channels];
                int16_t r = channels > 1 ? s[f * channels + 1] : l;
                buf.push_back(l);
                buf.push_back(r);
            }
            decodedThisPass += frames;
            if (frames > 0) return;
        }
        eof = true;
    }

    void Frame(uint64_t idx, int32_t& l, int32_t& r) const {
        if (mem) {
            uint64_t i = loop ? idx % memFrames : idx;
            if (memStereo) {
                l = mem[i * 2];
                r = mem[i * 2 + 1];
            } else {
                l = r = mem[i];
            }
            return;
        }
        uint64_t i = idx - bufBase;
        l = buf[i * 2];
        r = buf[i * 2 + 1];
    }

    uint32_t ElapsedMs() const {
        if (rate == 0) return 0;
        return static_cast<uint32_t>(((pos >> 32) * 1000u) / rate);
    }

    // Adds frames output frames into out (interleaved); false once the voice has ended.
    bool MixInto(int32_t* out, uint32_t frames, uint8_t master) {
        const int64_t vol = std::min<uint32_t>(volume, kMaxVolume);
        const int p = std::max(-100, std::min(100, static_cast<int>(pan)));
        const int64_t gainL = vol * master * (p > 0 ? 100 - p : 100);
        const int64_t gainR = vol * master * (p < 0 ? 100 + p : 100);
        for (uint32_t f = 0; f < frames; ++f) {
            uint64_t i = pos >> 32;
            if (!Has(i)) return false;
            int32_t al, ar, bl, br;
            Frame(i, al, ar);
            if (Has(i + 1)) {
                Frame(i + 1, bl, br);
            } else {
                bl = al;
                br = ar;
            }
            int64_t frac = static_cast<int64_t>(pos & 0xFFFFFFFFu);
            int64_t l = al + (((bl - al) * frac) >> 32);
            int64_t r = ar + (((br - ar) * frac) >> 32);
            out[f * 2] += static_cast<int32_t>(l * gainL / 1000000);
            out[f * 2 + 1] += static_cast<int32_t>(r * gainR / 1000000);
            pos += step;
            if (!Has(pos >> 32)) return false;
        }
        return true;
    }
};

// --- WAV sink ----------------------------------------------------------------

class WavSink {
public:
    ~WavSink() { Close(); }

    bool Open(const std::string& path) {
        m_pFile = std::fopen(path.c_str(), "wb");
        if (!m_pFile) return false;
        m_uFrames = 0;
        WriteHeader();
        return true;
    }

    void Write(const int16_t* samples, uint32_t frames) {
        if (!m_pFile) return;
        uint8_t bytes[kChunkFrames * 4];
        uint32_t done = 0;
        while (done < frames) {
            uint32_t n = std::min(frames - done, kChunkFrames);
            for (uint32_t i = 0; i < n * 2; ++i) {
                uint16_t v = static_cast<uint16_t>(samples[done * 2 + i]);
                bytes[i * 2] = static_cast<uint8_t>(v & 0xFF);
                bytes[i * 2 + 1] = static_cast<uint8_t>(v >> 8);
            }
            std::fwrite(bytes, 4, n, m_pFile);
            done += n;
        }
        uint64_t before = m_uFrames;
        m_uFrames += frames;
        // Keep the header about right so that a run that dies still leaves a playable file.
        if (before / kAudioOutputRate != m_uFrames / kAudioOutputRate) WriteHeader();
    }

    void Close() {
        if (!m_pFile) return;
        WriteHeader();
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }

private:
    static void Put32(uint8_t* p, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
    static void Put16(uint8_t* p, uint16_t v) {
        p[0] = static_cast<uint8_t>(v & 0xFF);
        p[1] = static_cast<uint8_t>(v >> 8);
    }

    void WriteHeader() {
        uint64_t dataBytes64 = m_uFrames * 4u;
        uint32_t dataBytes = dataBytes64 > 0xFFFFFFDBu ? 0xFFFFFFDBu : static_cast<uint32_t>(dataBytes64);
        uint8_t h[44];
        std::memcpy(h, "RIFF", 4);
        Put32(h + 4, 36u + dataBytes);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        Put32(h + 16, 16);
        Put16(h + 20, 1);
        Put16(h + 22, static_cast<uint16_t>(kAudioOutputChannels));
        Put32(h + 24, kAudioOutputRate);
        Put32(h + 28, kAudioOutputRate * 4u);
        Put16(h + 32, 4);
        Put16(h + 34, 16);
        std::memcpy(h + 36, "data", 4);
        Put32(h + 40, dataBytes);
        long here = std::ftell(m_pFile);
        std::fseek(m_pFile, 0, SEEK_SET);
        std::fwrite(h, 1, sizeof h, m_pFile);
        if (here > 44) std::fseek(m_pFile, here, SEEK_SET);
        std::fflush(m_pFile);
    }

    FILE* m_pFile = nullptr;
    uint64_t m_uFrames = 0;
};

// --- the mixer ---------------------------------------------------------------

Mixer& Mixer::Get() {
    // Never destroyed: modules may call in while static objects go away.
    static Mixer* s_pMixer = [] {
        Mixer* m = new Mixer;
        std::atexit(&Mixer::ShutdownAtExit);
        return m;
    }();
    return *s_pMixer;
}

Mixer::Mixer() {
    AddClockHook([this](uint32_t fromMs, uint32_t toMs) { OnClockAdvanced(fromMs, toMs); });
    AddResetHook([this] { Reset(); });
    m_thread = std::thread([this] { Run(); });
    m_threadId = m_thread.get_id();
}

Mixer::~Mixer() {}

void Mixer::ShutdownAtExit() {
    Mixer& m = Get();
    {
        std::lock_guard<std::mutex> lock(m.m_state);
        m.m_bQuit = true;
    }
    m.m_wake.notify_all();
    m.m_done.notify_all();
    if (!m.m_thread.joinable()) return;
    if (std::this_thread::get_id() == m.m_threadId)
        m.m_thread.detach();
    else
        m.m_thread.join();
}

void Mixer::Run() {
    std::unique_lock<std::mutex> lock(m_state);
    while (!m_bQuit) {
        uint64_t gen = m_uRequestGen;
        if (GetClockMode() == ClockMode::Real) {
            uint32_t now = NowMs();
            if (!m_bRealValid) {
                m_bRealValid = true;
                m_uLastRealMs = now;
            }
            uint32_t step = now - m_uLastRealMs;
            if (step <= kMaxClockStepMs) m_uTargetMs += step;
            m_uLastRealMs = now;
        } else {
            m_bRealValid = false;
        }
        MixToTargetLocked();
        lock.unlock();
        DeliverPending();
        lock.lock();
        m_uDoneGen = gen;
        m_done.notify_all();
        if (m_uRequestGen == gen && !m_bQuit) m_wake.wait_for(lock, std::chrono::milliseconds(5));
    }
}

void Mixer::RequestAndWait(std::unique_lock<std::mutex>& lock) {
    if (std::this_thread::get_id() == m_threadId) return;  // from inside a Notify: the loop goes on
    uint64_t gen = ++m_uRequestGen;
    m_wake.notify_all();
    m_done.wait(lock, [&] { return m_uDoneGen >= gen || m_bQuit; });
}

void Mixer::OnClockAdvanced(uint32_t fromMs, uint32_t toMs) {
    if (GetClockMode() != ClockMode::Manual) return;
    uint32_t step = toMs - fromMs;
    if (step > kMaxClockStepMs) return;
    std::unique_lock<std::mutex> lock(m_state);
    m_uTargetMs += step;
    RequestAndWait(lock);
}

void Mixer::MixToTargetLocked() {
    uint64_t target = m_uTargetMs * kAudioFramesPerMs;
    if (m_uMixedFrames >= target) return;
    if (m_voices.empty() && !m_pSink && !m_bCapture) {
        m_uMixedFrames = target;  // nothing to hear or keep
        return;
    }
    while (m_uMixedFrames < target) {
        uint64_t left = target - m_uMixedFrames;
        MixChunkLocked(static_cast<uint32_t>(std::min<uint64_t>(left, kChunkFrames)));
    }
}

void Mixer::MixChunkLocked(uint32_t frames) {
    m_mixBuffer.assign(static_cast<size_t>(frames) * 2, 0);
    if (!m_bSystemPaused) {
        std::vector<uint32_t> ended;
        for (auto& kv : m_voices) {
            Voice& v = *kv.second;
            if (v.paused) continue;
            if (!v.MixInto(m_mixBuffer.data(), frames, m_uMaster)) ended.push_back(kv.first);
        }
        for (uint32_t id : ended) {
            auto it = m_voices.find(id);
            Voice& v = *it->second;
            if (!v.silent) m_pending.push_back(Pending{id, v.payload, v.ElapsedMs(), v.listener, v.handle});
            m_voices.erase(it);
        }
    }
    std::vector<int16_t> out(m_mixBuffer.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::max(-32768, std::min(32767, m_mixBuffer[i])));
    if (m_pSink) m_pSink->Write(out.data(), frames);
    if (m_bCapture) m_capture.insert(m_capture.end(), out.begin(), out.end());
    m_uMixedFrames += frames;
}

void Mixer::DeliverPending() {
    for (;;) {
        std::lock_guard<std::recursive_mutex> delivery(m_delivery);
        Pending p;
        IEventListener* listener;
        {
            std::lock_guard<std::mutex> lock(m_state);
            if (m_pending.empty()) return;
            p = m_pending.front();
            m_pending.pop_front();
            listener = p.listener ? p.listener : m_pDefault;
            RecordLocked(AudioRecord::Kind::End, p.id, std::string());
        }
        if (listener && listener->TakesEvent(Tarvex::Vesk::kAudioCompletedEvent)) {
            tAudioMsgData data{p.id, p.payload, p.elapsedMs};
            listener->Notify(CAudioEventMessage(Tarvex::Vesk::kAudioCompletedEvent, data));
        }
    }
}

void Mixer::RecordLocked(AudioRecord::Kind kind, uint32_t id, const std::string& source) {
    if (m_records.size() >= kMaxRecords) m_records.erase(m_records.begin(), m_records.begin() + kMaxRecords / 2);
    m_records.push_back(AudioRecord{kind, id, source, NowMs()});
}

uint32_t Mixer::NextIdLocked() {
    for (;;) {
        uint32_t id = m_uNextId++;
        if (id == 0 || id == 0xFFFFFFFFu) continue;
        if (m_voices.count(id)) continue;
        bool pending = false;
        for (const Pending& p : m_pending) pending = pending || p.id == id;
        if (!pending) return id;
    }
}

uint32_t Mixer::NewHandle() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_uNextHandle++;
}

void Mixer::ForgetHandle(uint32_t handle) {
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    for (auto& kv : m_voices) {
        Voice& v = *kv.second;
        if (v.handle == handle && v.listener) {
            v.listener = nullptr;
            v.silent = true;
        }
    }
    std::deque<Pending> keep;
    for (const Pending& p : m_pending)
        if (!(p.listener && p.handle == handle)) keep.push_back(p);
    m_pending.swap(keep);
    if (m_uDefaultHandle == handle) {
        m_pDefault = nullptr;
        m_uDefaultHandle = 0;
    }
}

uint32_t Mixer::Insert(std::unique_ptr<Voice> voice) {
    std::unique_lock<std::mutex> lock(m_state);
    uint32_t id = NextIdLocked();
    voice->id = id;
    RecordLocked(AudioRecord::Kind::Start, id, voice->source);
    m_voices[id] = std::move(voice);
    return id;
}

uint32_t Mixer::StartStream(uint32_t handle, const std::string& path, uint8_t volume, uint8_t priority,
                            int8_t pan, IEventListener* listener, uint32_t payload, uint32_t flags) {
    if (path.empty()) return 0;
    std::string full = path;
    if (full[0] != '/') {
        // Under the resource path first; a path that names no file there is taken
        // as it stands (the module hands over paths it found from the working folder).
        std::string base = GetResourcePath();
        if (!base.empty() && base.back() != '/') base += '/';
        struct stat st;
        std::string under = base + full;
        if (base.empty() || (stat(under.c_str(), &st) == 0 && S_ISREG(st.st_mode))) full = under;
    }
    std::unique_ptr<Voice> v(new Voice);
    if (ov_fopen(full.c_str(), &v->vf) != 0) return 0;
    v->vfOpen = true;
    vorbis_info* info = ov_info(&v->vf, -1);
    if (!info || info->rate <= 0 || info->channels <= 0) return 0;
    return Launch(std::move(v), static_cast<uint32_t>(info->rate), full, handle, volume, priority, pan, listener,
                  payload, flags);
}

uint32_t Mixer::StartMemory(uint32_t handle, const Tarvex::Vesk::tAudioHeader& header, const int16_t* samples,
                            uint8_t volume, uint8_t priority, int8_t pan, IEventListener* listener,
                            uint32_t payload, uint32_t flags) {
    if (!samples || header.sampleRate == 0) return 0;
    bool stereo = (header.flags & Tarvex::Vesk::kAudioHeaderStereo) != 0;
    uint64_t frames = header.dataSize / (stereo ? 4u : 2u);
    if (frames == 0) return 0;
    std::unique_ptr<Voice> v(new Voice);
    v->mem = reinterpret_cast<const int16_t*>(reinterpret_cast<const uint8_t*>(samples) + header.dataOffset);
    v->memFrames = frames;
    v->memStereo = stereo;
    return Launch(std::move(v), header.sampleRate, "<memory>", handle, volume, priority, pan, listener, payload,
                  flags);
}

uint32_t Mixer::Launch(std::unique_ptr<Voice> v, uint32_t rate, const std::string& source, uint32_t handle,
                       uint8_t volume, uint8_t priority, int8_t pan, IEventListener* listener, uint32_t payload,
                       uint32_t flags) {
    v->rate = rate;
    v->step = (static_cast<uint64_t>(rate) << 32) / kAudioOutputRate;
    v->handle = handle;
    v->listener = listener;
    v->payload = payload;
    v->loop = (flags & Tarvex::Vesk::kAudioOptionsLooped) != 0;
    v->volume = volume;
    v->priority = priority;
    v->pan = pan;
    v->source = source;
    return Insert(std::move(v));
}

void Mixer::Stop(uint32_t id) {
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    bool found = m_voices.erase(id) > 0;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->id == id) {
            it = m_pending.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    if (found) RecordLocked(AudioRecord::Kind::Stop, id, std::string());
}

void Mixer::StopAll() {
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    std::vector<uint32_t> ids;
    for (auto& kv : m_voices) ids.push_back(kv.first);
    for (const Pending& p : m_pending) ids.push_back(p.id);
    m_voices.clear();
    m_pending.clear();
    for (uint32_t id : ids) RecordLocked(AudioRecord::Kind::Stop, id, std::string());
}

void Mixer::SetPaused(uint32_t id, bool paused) {
    std::lock_guard<std::mutex> lock(m_state);
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second->paused = paused;
}

bool Mixer::Exists(uint32_t id) {
    std::lock_guard<std::mutex> lock(m_state);
    return m_voices.count(id) > 0;
}

bool Mixer::AnyExists() {
    std::lock_guard<std::mutex> lock(m_state);
    return !m_voices.empty();
}

uint32_t Mixer::TimeMs(uint32_t id) {
    std::lock_guard<std::mutex> lock(m_state);
    auto it = m_voices.find(id);
    return it == m_voices.end() ? 0 : it->second->ElapsedMs();
}

void Mixer::SetParam(uint32_t id, Param p, int value) {
    std::lock_guard<std::mutex> lock(m_state);
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    Voice& v = *it->second;
    switch (p) {
        case Param::Volume: v.volume = static_cast<uint8_t>(value); break;
        case Param::Priority: v.priority = static_cast<uint8_t>(value); break;
        case Param::Pan: v.pan = static_cast<int8_t>(value); break;
    }
}

int Mixer::GetParam(uint32_t id, Param p) {
    std::lock_guard<std::mutex> lock(m_state);
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return 0;
    const Voice& v = *it->second;
    switch (p) {
        case Param::Volume: return v.volume;
        case Param::Priority: return v.priority;
        case Param::Pan: return v.pan;
    }
    return 0;
}

void Mixer::SetMasterVolume(uint8_t v) {
    std::lock_guard<std::mutex> lock(m_state);
    m_uMaster = static_cast<uint8_t>(std::min<uint32_t>(v, kMaxVolume));
}

uint8_t Mixer::GetMasterVolume() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_uMaster;
}

void Mixer::SetSystemPaused(bool paused) {
    std::lock_guard<std::mutex> lock(m_state);
    m_bSystemPaused = paused;
}

void Mixer::SetResourcePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_state);
    m_resourcePath = path;
}

std::string Mixer::GetResourcePath() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_resourcePath;
}

void Mixer::SetDefaultListener(uint32_t handle, IEventListener* listener) {
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    m_pDefault = listener;
    m_uDefaultHandle = listener ? handle : 0;
}

IEventListener* Mixer::GetDefaultListener() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_pDefault;
}

bool Mixer::SetOutputWav(const std::string& path) {
    std::unique_lock<std::mutex> lock(m_state);
    m_pSink.reset();
    if (path.empty()) return true;
    std::unique_ptr<WavSink> sink(new WavSink);
    if (!sink->Open(path)) return false;
    m_pSink = std::move(sink);
    return true;
}

void Mixer::CloseOutput() {
    std::lock_guard<std::mutex> lock(m_state);
    m_pSink.reset();
}

void Mixer::SetCapture(bool on) {
    std::lock_guard<std::mutex> lock(m_state);
    m_bCapture = on;
    if (!on) m_capture.clear();
}

std::vector<int16_t> Mixer::TakeCapture() {
    std::lock_guard<std::mutex> lock(m_state);
    std::vector<int16_t> out;
    out.swap(m_capture);
    return out;
}

void Mixer::Sync() {
    std::unique_lock<std::mutex> lock(m_state);
    RequestAndWait(lock);
}

std::vector<AudioRecord> Mixer::Records() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_records;
}

void Mixer::ClearRecords() {
    std::lock_guard<std::mutex> lock(m_state);
    m_records.clear();
}

size_t Mixer::ActiveCount() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_voices.size();
}

uint64_t Mixer::FramesMixed() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_uMixedFrames;
}

std::vector<uint32_t> Mixer::ActiveIds() {
    std::lock_guard<std::mutex> lock(m_state);
    std::vector<uint32_t> ids;
    for (auto& kv : m_voices) ids.push_back(kv.first);
    return ids;
}

void Mixer::Reset() {
    std::lock_guard<std::recursive_mutex> delivery(m_delivery);
    std::lock_guard<std::mutex> lock(m_state);
    m_voices.clear();
    m_pending.clear();
    m_pDefault = nullptr;
    m_uDefaultHandle = 0;
    m_uMaster = 100;
    m_bSystemPaused = false;
    m_resourcePath.clear();
    m_records.clear();
    m_bCapture = false;
    m_capture.clear();
    m_pSink.reset();
    m_bRealValid = false;
    m_uTargetMs = (m_uMixedFrames + kAudioFramesPerMs - 1) / kAudioFramesPerMs;
}

}  // namespace audio
}  // namespace device
