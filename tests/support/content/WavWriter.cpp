/*
 * Builds RIFF/WAVE files in memory. WavBuilder appends chunks to a body in call order, and Build
 * wraps that body in the RIFF header, so callers must add "fmt " before "data" themselves when
 * they want a normal file. EncodeImaAdpcm runs one ImaState per channel across every block and
 * writes each block's starting state as that block's header. MakePcmWav and MakeImaWav chain these
 * calls into whole files, and Tone supplies samples to feed them.
 */
#include "tests/support/content/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Step sizes, indexed by ImaState::index from 0 to 88.
const int kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// How far the step index moves after each nibble; the sign bit (8) has no effect, so both halves
// of the table are the same.
const int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// One channel's running predictor and step index. It is never reset between blocks, so each block
// header carries on from where the previous block ended.
struct ImaState {
    int predictor = 0;
    int index = 0;

    // Picks the nibble whose decoded value comes closest, and decodes it as the reader will.
    uint8_t Encode(int sample)
    {
        // Worked: with index 0 (step 7) and predictor 0, sample 10 gives diff 10, nibble 4 and
        // then 6, delta 0+7+3 = 10, so the predictor becomes 10 and the index 6.
        int step = kStepTable[index];
        int diff = sample - predictor;
        uint8_t nibble = 0;
        if (diff < 0) {
            nibble = 8;
            diff = -diff;
        }
        if (diff >= step) { nibble |= 4; diff -= step; }
        if (diff >= step >> 1) { nibble |= 2; diff -= step >> 1; }
        if (diff >= step >> 2) { nibble |= 1; }
        // Rebuilds the delta from the chosen nibble rather than using the input, so the predictor
        // follows exactly what the decoder will compute.
        int delta = step >> 3;
        if (nibble & 4) delta += step;
        if (nibble & 2) delta += step >> 1;
        if (nibble & 1) delta += step >> 2;
        predictor += (nibble & 8) ? -delta : delta;
        // Clamped to the signed 16-bit range, and the index to the step table's 0..88.
        predictor = std::max(-32768, std::min(32767, predictor));
        index = std::max(0, std::min(88, index + kIndexTable[nibble]));
        return nibble;
    }

    void PutHeader(Bytes& out) const
    {
        // Written as a signed 16-bit predictor, then the index byte and a zero byte: four bytes
        // per channel.
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(predictor)));
        out.push_back(static_cast<uint8_t>(index));
        out.push_back(0);
    }
};

} // namespace

WavBuilder& WavBuilder::Fmt(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t blockAlign,
                            uint16_t bitsPerSample, uint16_t extraBytes)
{
    Bytes f;
    PutU16(f, formatTag);
    PutU16(f, channels);
    PutU32(f, rate);
    // The byte-rate field is written as rate times blockAlign.
    PutU32(f, rate * blockAlign);
    PutU16(f, blockAlign);
    PutU16(f, bitsPerSample);
    // The size field counts the extraBytes zeros along with the 16 standard bytes.
    f.insert(f.end(), extraBytes, 0);
    return Chunk("fmt ", f);
}

WavBuilder& WavBuilder::Chunk(const std::string& id, const Bytes& data, bool pad)
{
    // The declared size is the data's real size; the pad byte for an odd size follows the data and
    // is not counted, so 3 data bytes declare 3 but take 4.
    RawChunk(id, static_cast<uint32_t>(data.size()), data);
    if (pad && (data.size() & 1))
        m_body.push_back(0);
    return *this;
}

WavBuilder& WavBuilder::RawChunk(const std::string& id, uint32_t declaredSize, const Bytes& data)
{
    // Pads short ids with spaces and cuts long ones, so the tag is always four bytes.
    std::string tag = (id + "    ").substr(0, 4);
    PutBytes(m_body, tag.data(), 4);
    // declaredSize is written as given, with no check against the data that follows.
    PutU32(m_body, declaredSize);
    PutBytes(m_body, data.data(), data.size());
    return *this;
}

WavBuilder& WavBuilder::RiffSize(uint32_t size)
{
    m_bRiffSize = true;
    m_uRiffSize = size;
    return *this;
}

Bytes WavBuilder::Build() const
{
    Bytes out;
    PutBytes(out, "RIFF", 4);
    // By default this is the body plus the four bytes of "WAVE", which is the file size minus 8.
    PutU32(out, m_bRiffSize ? m_uRiffSize : static_cast<uint32_t>(m_body.size() + 4));
    PutBytes(out, "WAVE", 4);
    PutBytes(out, m_body.data(), m_body.size());
    return out;
}

bool WavBuilder::Write(const std::string& path) const { return WriteFile(path, Build()); }

Bytes PcmBytes(const std::vector<int16_t>& samples)
{
    Bytes out;
    out.reserve(samples.size() * 2);
    for (int16_t s : samples)
        PutU16(out, static_cast<uint16_t>(s));
    return out;
}

uint32_t ImaSamplesPerBlock(uint16_t channels, uint16_t blockAlign)
{
    // Mono holds 4 header bytes, then two samples per byte, so blockAlign 36 gives 64. Stereo
    // holds 8 header bytes, then whole groups of 8 samples per channel at 8 bytes a group, so
    // blockAlign 36 gives 24. A block no larger than its headers holds none.
    if (channels == 1)
        return blockAlign > 4 ? (blockAlign - 4u) * 2u : 0u;
    return blockAlign > 8 ? (blockAlign - 8u) / 8u * 8u : 0u;
}

Bytes EncodeImaAdpcm(const std::vector<int16_t>& samples, uint16_t channels, uint16_t blockAlign)
{
    Bytes out;
    uint32_t perBlock = ImaSamplesPerBlock(channels, blockAlign);
    // Returns no bytes when a block holds no sample or the channel count is neither 1 nor 2.
    if (perBlock == 0 || (channels != 1 && channels != 2))
        return out;
    // A trailing sample that does not fill a stereo frame is dropped; the block count rounds up.
    size_t frames = samples.size() / channels;
    size_t blocks = (frames + perBlock - 1) / perBlock;
    ImaState state[2];
    // Frames past the end read as 0, which pads the last block with silence.
    auto at = [&](size_t frame, int ch) -> int {
        return frame < frames ? samples[frame * channels + ch] : 0;
    };
    for (size_t b = 0; b < blocks; ++b) {
        size_t first = b * perBlock;
        size_t start = out.size();
        for (int ch = 0; ch < channels; ++ch)
            state[ch].PutHeader(out);
        if (channels == 1) {
            for (uint32_t i = 0; i < perBlock; i += 2) {
                uint8_t lo = state[0].Encode(at(first + i, 0));
                uint8_t hi = state[0].Encode(at(first + i + 1, 0));
                out.push_back(static_cast<uint8_t>(lo | (hi << 4)));
            }
        } else {
            for (uint32_t g = 0; g < perBlock; g += 8)
                for (int ch = 0; ch < 2; ++ch)
                    for (uint32_t i = 0; i < 8; i += 2) {
                        uint8_t lo = state[ch].Encode(at(first + g + i, ch));
                        uint8_t hi = state[ch].Encode(at(first + g + i + 1, ch));
                        out.push_back(static_cast<uint8_t>(lo | (hi << 4)));
                    }
        }
        // Pads the block with zeros up to blockAlign; stereo with blockAlign 36 writes 32 bytes
        // and adds 4.
        out.resize(start + blockAlign, 0);
    }
    return out;
}

Bytes MakePcmWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate)
{
    return WavBuilder()
        .Fmt(kWavPcm, channels, rate, static_cast<uint16_t>(2 * channels), 16)
        .Data(PcmBytes(samples))
        .Build();
}

Bytes MakeImaWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate, uint16_t blockAlign)
{
    return WavBuilder()
        .Fmt(kWavImaAdpcm, channels, rate, blockAlign, 4, 2)
        .Data(EncodeImaAdpcm(samples, channels, blockAlign))
        .Build();
}

std::vector<int16_t> Tone(uint32_t frames, uint32_t rate, double hz, double amplitude)
{
    std::vector<int16_t> out(frames);
    for (uint32_t i = 0; i < frames; ++i)
        out[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    return out;
}

} // namespace content
