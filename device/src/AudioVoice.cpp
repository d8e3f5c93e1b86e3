// One sound in the mixer: reading its source and mixing it at the output rate.
#include "AudioVoice.h"

#include <algorithm>
#include <cstring>

#include "device/DeviceAudio.h"

namespace device {
namespace audio {

namespace {
const uint32_t kMaxVolume = 100;
// Decoder calls (reads and rewinds) one voice may make for one mixed chunk. A sane
// stream needs a few dozen even at the highest rate; a looped stream of a handful of
// frames would otherwise rewind thousands of times under the mixer's lock.
const uint32_t kDecodeCallsPerChunk = 512;
// Decoded frames kept behind the play position.
const uint64_t kKeptBehind = 8192;

// Gains are volume x master x pan share, each out of 100.
const int64_t kFullGain = 1000000;

// Mixes up to frames output frames of the window w (count stereo frames) into out, adding
// to what is there or, with kStore, in its place; steps the 32.32 position pos through the
// window and returns the frames written. It stops early only when the window holds the
// source's end and the position reached it; only then may a frame lack its right
// neighbour in the window.
template <bool kUnity, bool kSourceEnds, bool kStore>
uint32_t MixWindow(const int16_t* w, uint64_t count, uint64_t& pos, uint64_t step, int32_t* out, uint32_t frames,
                   int64_t gainL, int64_t gainR)
{
    uint64_t p = pos;
    uint32_t f = 0;
    while (f < frames) {
        const uint64_t k = p >> 32;
        const int16_t* a = w + k * 2;
        const int32_t al = a[0], ar = a[1];
        int32_t bl, br;
        if (!kSourceEnds || k + 1 < count) {
            bl = a[2];
            br = a[3];
        } else {
            bl = al;
            br = ar;
        }
        const int64_t frac = static_cast<int64_t>(p & 0xFFFFFFFFu);
        int64_t l = al + ((static_cast<int64_t>(bl - al) * frac) >> 32);
        int64_t r = ar + ((static_cast<int64_t>(br - ar) * frac) >> 32);
        if (!kUnity) {
            l = l * gainL / kFullGain;
            r = r * gainR / kFullGain;
        }
        if (kStore) {
            out[f * 2] = static_cast<int32_t>(l);
            out[f * 2 + 1] = static_cast<int32_t>(r);
        } else {
            out[f * 2] += static_cast<int32_t>(l);
            out[f * 2 + 1] += static_cast<int32_t>(r);
        }
        p += step;
        ++f;
        if (kSourceEnds && (p >> 32) >= count)
            break;
    }
    pos = p;
    return f;
}

template <bool kUnity, bool kStore>
uint32_t MixWindow(const int16_t* w, uint64_t count, bool sourceEnds, uint64_t& pos, uint64_t step, int32_t* out,
                   uint32_t frames, int64_t gainL, int64_t gainR)
{
    return sourceEnds ? MixWindow<kUnity, true, kStore>(w, count, pos, step, out, frames, gainL, gainR)
                      : MixWindow<kUnity, false, kStore>(w, count, pos, step, out, frames, gainL, gainR);
}

template <bool kStore>
uint32_t MixWindow(const int16_t* w, uint64_t count, bool sourceEnds, uint64_t& pos, uint64_t step, int32_t* out,
                   uint32_t frames, int64_t gainL, int64_t gainR)
{
    // Full volume, centred, at full master volume: the samples go in as they are.
    return gainL == kFullGain && gainR == kFullGain
               ? MixWindow<true, kStore>(w, count, sourceEnds, pos, step, out, frames, gainL, gainR)
               : MixWindow<false, kStore>(w, count, sourceEnds, pos, step, out, frames, gainL, gainR);
}
} // namespace

AudioVoice::~AudioVoice()
{
    if (m_bOpen)
        ov_clear(&m_vf);
}

bool AudioVoice::OpenStream(const std::string& path)
{
    if (ov_fopen(path.c_str(), &m_vf) != 0)
        return false;
    m_bOpen = true;
    return true;
}

uint32_t AudioVoice::StreamRate()
{
    if (!m_bOpen)
        return 0;
    vorbis_info* info = ov_info(&m_vf, -1);
    if (!info || info->rate <= 0 || info->channels <= 0)
        return 0;
    return static_cast<uint32_t>(std::min<long>(info->rate, 0x7FFFFFFF));
}

void AudioVoice::SetRate(uint32_t sourceRate)
{
    m_uRate = sourceRate;
    m_uStep = (static_cast<uint64_t>(sourceRate) << 32) / kAudioOutputRate;
}

bool AudioVoice::Spend()
{
    if (m_uBudget == 0) {
        m_bEof = true;
        overworked = true;
        return false;
    }
    --m_uBudget;
    return true;
}

uint64_t AudioVoice::Available(uint64_t first, uint64_t last)
{
    if (mem)
        return loop ? UINT64_MAX : memFrames;
    // Drop what lies well behind the play position.
    uint64_t frames = m_buf.size() / 2;
    if (first > m_uBufBase + 1 && first - m_uBufBase > kKeptBehind) {
        uint64_t drop = std::min<uint64_t>(first - m_uBufBase - 1, frames);
        m_buf.erase(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(drop * 2));
        m_uBufBase += drop;
    }
    while (last >= m_uBufBase + m_buf.size() / 2 && !m_bEof)
        DecodeMore();
    return m_uBufBase + m_buf.size() / 2;
}

void AudioVoice::DecodeMore()
{
    // Decoded as 16-bit words into a buffer of words, so reading them back is aligned.
    int16_t pcm[4096];
    for (int attempts = 0; attempts < 64; ++attempts) {
        if (!Spend())
            return;
        int link = 0;
        long got = ov_read(&m_vf, reinterpret_cast<char*>(pcm), sizeof pcm, 0, 2, 1, &link);
        if (got == OV_HOLE)
            continue;
        if (got < 0) {
            m_bEof = true; // a damaged stream ends where it breaks
            return;
        }
        if (got == 0) {
            if (loop && m_uDecodedThisPass > 0 && Spend() && ov_pcm_seek(&m_vf, 0) == 0) {
                m_uDecodedThisPass = 0;
                continue;
            }
            m_bEof = true;
            return;
        }
        vorbis_info* info = ov_info(&m_vf, link);
        size_t channels = info && info->channels > 0 ? static_cast<size_t>(info->channels) : 1;
        size_t frames = static_cast<size_t>(got) / (2u * channels);
        size_t at = m_buf.size();
        m_buf.resize(at + frames * 2);
        int16_t* to = m_buf.data() + at;
        if (channels == 2) {
            std::memcpy(to, pcm, frames * 4);
        } else {
            const size_t right = channels > 1 ? 1 : 0;
            for (size_t f = 0; f < frames; ++f) {
                to[f * 2] = pcm[f * channels];
                to[f * 2 + 1] = pcm[f * channels + right];
            }
        }
        m_uDecodedThisPass += frames;
        if (frames > 0)
            return;
    }
    m_bEof = true;
}

const int16_t* AudioVoice::Window(uint64_t first, uint64_t end)
{
    if (!mem)
        return m_buf.data() + (first - m_uBufBase) * 2;
    // In memory: the frames as stereo words, unwrapped across the loop's end.
    const size_t count = static_cast<size_t>(end - first);
    if (m_window.size() < count * 2)
        m_window.resize(count * 2);
    int16_t* to = m_window.data();
    uint64_t i = loop ? first % memFrames : first;
    size_t k = 0;
    while (k < count) {
        // Up to the loop's end in one run.
        const size_t run = static_cast<size_t>(std::min<uint64_t>(count - k, memFrames - i));
        if (memStereo) {
            std::memcpy(to + k * 2, mem + i * 4, run * 4);
        } else {
            const uint8_t* from = mem + i * 2;
            for (size_t j = 0; j < run; ++j) {
                int16_t s;
                std::memcpy(&s, from + j * 2, sizeof s);
                to[(k + j) * 2] = to[(k + j) * 2 + 1] = s;
            }
        }
        k += run;
        i += run;
        if (i == memFrames)
            i = 0;
    }
    return to;
}

uint32_t AudioVoice::ElapsedMs() const
{
    if (m_uRate == 0)
        return 0;
    return static_cast<uint32_t>(((m_uPos >> 32) * 1000u) / m_uRate);
}

bool AudioVoice::MixInto(int32_t* out, uint32_t frames, uint8_t master, bool store)
{
    if (frames == 0)
        return true;
    m_uBudget = kDecodeCallsPerChunk;
    const int64_t vol = std::min<uint32_t>(volume, kMaxVolume);
    const int p = std::max(-100, std::min(100, static_cast<int>(pan)));
    const int64_t gainL = vol * master * (p > 0 ? 100 - p : 100);
    const int64_t gainR = vol * master * (p < 0 ? 100 + p : 100);

    // Every source frame the chunk reads: from the first frame's own to the last frame's
    // right neighbour, or the frame the position reaches after it.
    const uint64_t first = m_uPos >> 32;
    const uint64_t lastPos = m_uPos + m_uStep * (frames - 1);
    const uint64_t last = std::max((lastPos >> 32) + 1, (lastPos + m_uStep) >> 32);
    const uint64_t avail = Available(first, last);
    uint32_t written = 0;
    bool playing = false;
    if (first < avail) {
        // The window holds frames first .. end - 1; where the source ends inside it, a
        // frame reached at the end stops the voice, and the last frame has no right neighbour.
        const uint64_t end = std::min(avail, last + 1);
        const uint64_t count = end - first;
        const int16_t* w = Window(first, end);
        uint64_t pos = m_uPos - (first << 32);
        written = store ? MixWindow<true>(w, count, end == avail, pos, m_uStep, out, frames, gainL, gainR)
                        : MixWindow<false>(w, count, end == avail, pos, m_uStep, out, frames, gainL, gainR);
        m_uPos = pos + (first << 32);
        playing = written == frames && !(end == avail && (pos >> 32) >= count);
    }
    if (store && written < frames)
        std::memset(out + written * 2, 0, (frames - written) * 2 * sizeof *out);
    return playing;
}

} // namespace audio
} // namespace device
