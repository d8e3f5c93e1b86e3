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

bool AudioVoice::Has(uint64_t idx)
{
    if (mem)
        return loop || idx < memFrames;
    if (idx < m_uBufBase)
        return false; // never asked for: frames go forward
    while (idx >= m_uBufBase + m_buf.size() / 2) {
        if (m_bEof)
            return false;
        // Drop what lies well behind the play position.
        uint64_t frames = m_buf.size() / 2;
        if (idx > m_uBufBase + 1 && idx - m_uBufBase > kKeptBehind) {
            uint64_t drop = std::min<uint64_t>(idx - m_uBufBase - 1, frames);
            m_buf.erase(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(drop * 2));
            m_uBufBase += drop;
        }
        DecodeMore();
    }
    return true;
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
        int channels = info && info->channels > 0 ? info->channels : 1;
        size_t frames = static_cast<size_t>(got) / (2u * static_cast<size_t>(channels));
        const int16_t* s = pcm;
        for (size_t f = 0; f < frames; ++f) {
            int16_t l = s[f * channels];
            int16_t r = channels > 1 ? s[f * channels + 1] : l;
            m_buf.push_back(l);
            m_buf.push_back(r);
        }
        m_uDecodedThisPass += frames;
        if (frames > 0)
            return;
    }
    m_bEof = true;
}

void AudioVoice::Frame(uint64_t idx, int32_t& l, int32_t& r) const
{
    if (mem) {
        uint64_t i = loop ? idx % memFrames : idx;
        if (memStereo) {
            l = MemSample(i * 2);
            r = MemSample(i * 2 + 1);
        } else {
            l = r = MemSample(i);
        }
        return;
    }
    uint64_t i = idx - m_uBufBase;
    l = m_buf[i * 2];
    r = m_buf[i * 2 + 1];
}

int16_t AudioVoice::MemSample(uint64_t index) const
{
    int16_t sample;
    std::memcpy(&sample, mem + index * 2, sizeof sample);
    return sample;
}

uint32_t AudioVoice::ElapsedMs() const
{
    if (m_uRate == 0)
        return 0;
    return static_cast<uint32_t>(((m_uPos >> 32) * 1000u) / m_uRate);
}

bool AudioVoice::MixInto(int32_t* out, uint32_t frames, uint8_t master)
{
    m_uBudget = kDecodeCallsPerChunk;
    const int64_t vol = std::min<uint32_t>(volume, kMaxVolume);
    const int p = std::max(-100, std::min(100, static_cast<int>(pan)));
    const int64_t gainL = vol * master * (p > 0 ? 100 - p : 100);
    const int64_t gainR = vol * master * (p < 0 ? 100 + p : 100);
    for (uint32_t f = 0; f < frames; ++f) {
        uint64_t i = m_uPos >> 32;
        if (!Has(i))
            return false;
        int32_t al, ar, bl, br;
        Frame(i, al, ar);
        if (Has(i + 1)) {
            Frame(i + 1, bl, br);
        } else {
            bl = al;
            br = ar;
        }
        int64_t frac = static_cast<int64_t>(m_uPos & 0xFFFFFFFFu);
        int64_t l = al + (((bl - al) * frac) >> 32);
        int64_t r = ar + (((br - ar) * frac) >> 32);
        out[f * 2] += static_cast<int32_t>(l * gainL / 1000000);
        out[f * 2 + 1] += static_cast<int32_t>(r * gainR / 1000000);
        m_uPos += m_uStep;
        if (!Has(m_uPos >> 32))
            return false;
    }
    return true;
}

} // namespace audio
} // namespace device
