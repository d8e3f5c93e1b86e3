#pragma once
// One sound in the mixer: its settings, its source (PCM in memory or an Ogg Vorbis
// stream) and its play position.
#include <cstdint>
#include <string>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "Vesk/IEventListener.h"

namespace device {
namespace audio {

struct AudioVoice {
    // Sample rates a voice plays; others would make the mixer decode without end.
    static constexpr uint32_t kMinRate = 8000;
    static constexpr uint32_t kMaxRate = 192000;
    static bool RateAcceptable(uint32_t rate) { return rate >= kMinRate && rate <= kMaxRate; }

    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Opens the stream at path; false when it is no Ogg Vorbis stream.
    bool OpenStream(const std::string& path);
    // The stream's rate and channels (0 when there is no stream).
    uint32_t StreamRate();
    // Playback settings that do not depend on the source.
    void SetRate(uint32_t sourceRate);

    uint32_t ElapsedMs() const;
    // Adds frames output frames into out (interleaved), or with store writes them in place
    // of what is there (silence after the voice's end); false once the voice has ended.
    bool MixInto(int32_t* out, uint32_t frames, uint8_t master, bool store = false);

    uint32_t id = 0;
    uint32_t handle = 0;
    Tarvex::Vesk::IEventListener* listener = nullptr;
    bool silent = false; // its starter is gone: report the end to nobody
    uint32_t payload = 0;
    bool loop = false;
    uint8_t volume = 100;
    uint8_t priority = 0;
    int8_t pan = 0;
    bool paused = false;
    std::string source;
    // Set when the voice ended because it asked for more decoding than a chunk allows.
    bool overworked = false;

    // In memory: native 16-bit samples at any byte address (a module may hand over a
    // file image whose sample data starts at an odd offset), read through memcpy.
    const uint8_t* mem = nullptr;
    uint64_t memFrames = 0;
    bool memStereo = false;

private:
    // Makes source frames first .. last readable where the source has them; returns the
    // end of what it has (all of time for a looped sound in memory).
    uint64_t Available(uint64_t first, uint64_t last);
    void DecodeMore();
    // One unit of the chunk's decoding budget; false (and the stream ends) when spent.
    bool Spend();
    // Source frames first .. end - 1 as interleaved stereo words.
    const int16_t* Window(uint64_t first, uint64_t end);

    uint32_t m_uRate = 0;
    uint64_t m_uStep = 0; // source frames per output frame, 32.32
    uint64_t m_uPos = 0;  // source frames played, 32.32 (grows across loops)

    // Streamed: a window of decoded stereo frames starting at source frame m_uBufBase.
    OggVorbis_File m_vf;
    bool m_bOpen = false;
    std::vector<int16_t> m_buf;
    uint64_t m_uBufBase = 0;
    bool m_bEof = false;
    uint64_t m_uDecodedThisPass = 0;
    uint32_t m_uBudget = 0;
    // In memory: the chunk's frames, unwrapped and as stereo.
    std::vector<int16_t> m_window;
};

} // namespace audio
} // namespace device
