// RIFF/WAVE files for the in-memory sounds. Three promises:
// - any bytes: a refused file leaves no samples and a size of 0; a loaded one can be
//   read to its last byte, and its buffer frees at the last release;
// - PCM written by the writer (any width, channels, extra format bytes, other chunks
//   before the data) loads as exactly the bytes written, at the rate written;
// - IMA ADPCM blocks stand alone: a file decodes to what its blocks decode to, each
//   written as a file of its own (the in-place decode must not tread on the blocks
//   still to come).
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/sound/SoundBuffer.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/content/WavWriter.h"

namespace {

using content::Bytes;
using hv::SoundBuffer;

struct Loaded {
    Bytes samples;
    bool refused = true;
    uint32_t rate = 0;
    uint8_t format = 0xFF;
};

Loaded Load(Bytes const& file)
{
    std::string const& path = fuzz::WriteInput(file.data(), file.size());
    Loaded out;
    void* samples = nullptr;
    uint32_t size = 0;
    SoundBuffer::LoadWavBuffer(path, &samples, &size, &out.rate, &out.format);
    out.refused = samples == nullptr;
    fuzz::Require(!out.refused || size == 0);
    if (samples != nullptr) {
        uint8_t const* p = static_cast<uint8_t const*>(samples);
        out.samples.assign(p, p + size);
        SoundBuffer::ReleaseWavBuffer(samples);
    }
    return out;
}

void AnyBytes(uint8_t const* data, size_t size)
{
    Loaded const direct = Load(Bytes(data, data + size));
    SoundBuffer buffer(fuzz::InputPath());
    fuzz::Require(buffer.IsLoaded() && buffer.GetRefCount() == 1);
    fuzz::Require((buffer.GetSamples() == nullptr) == direct.refused);
    fuzz::Require(buffer.GetSize() == direct.samples.size());
    if (!direct.refused) {
        fuzz::Require(direct.samples.empty() ||
                      std::memcmp(buffer.GetSamples(), direct.samples.data(), direct.samples.size()) == 0);
        fuzz::Require(buffer.GetSampleRate() == direct.rate && buffer.GetFormat() == direct.format);
    }
    buffer.Release();
    fuzz::Require(buffer.GetSamples() == nullptr && buffer.GetSize() == 0);
}

void Pcm(fuzz::InputReader in)
{
    uint8_t const mode = in.Byte();
    uint16_t const channels = static_cast<uint16_t>(1 + mode % 4);
    uint16_t const bits = (mode & 0x10) != 0 ? 8 : (mode & 0x20) != 0 ? 16 : in.Byte();
    uint32_t const rate = in.Word16() * 3u;
    Bytes const samples = in.Take(in.Size());
    if (samples.empty())
        return;
    content::WavBuilder wav;
    if ((mode & 0x40) != 0)
        wav.Chunk("LIST", Bytes(1 + mode % 7, 0x55));
    wav.Fmt(content::kWavPcm, channels, rate, static_cast<uint16_t>(channels * 2), bits, (mode & 0x80) != 0 ? 3 : 0);
    Loaded const got = Load(wav.Data(samples).Build());
    bool const wide = bits == 16;
    fuzz::Require(!got.refused && got.samples == samples && got.rate == rate);
    fuzz::Require(got.format == (wide ? SoundBuffer::kMono16 : SoundBuffer::kMono8) + (channels == 2 ? 1 : 0));
}

void ImaBlocks(fuzz::InputReader in)
{
    uint16_t const channels = static_cast<uint16_t>(1 + in.Byte() % 3);
    uint16_t const least = channels == 1 ? 5 : 9;
    uint16_t const blockAlign = static_cast<uint16_t>(least + in.Word16() % 300);
    // Enough blocks to cross the allocation's quarters, few enough to stay quick.
    Bytes const data = in.Take(12u * blockAlign);
    if (data.empty())
        return;
    auto file = [&](Bytes const& blocks) {
        return content::WavBuilder().Fmt(content::kWavImaAdpcm, channels, 22050, blockAlign, 4, 2).Data(blocks).Build();
    };
    Loaded const whole = Load(file(data));
    fuzz::Require(!whole.refused && whole.format == (channels == 2 ? SoundBuffer::kStereo16 : SoundBuffer::kMono16));
    Bytes joined;
    for (size_t at = 0; at + blockAlign <= data.size(); at += blockAlign) {
        Loaded const one = Load(file(Bytes(data.begin() + at, data.begin() + at + blockAlign)));
        fuzz::Require(!one.refused);
        joined.insert(joined.end(), one.samples.begin(), one.samples.end());
    }
    fuzz::Require(whole.samples == joined);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice::Begin();
    AnyBytes(data, size);
    if (size > 0 && (data[0] & 1) != 0)
        Pcm(fuzz::InputReader(data + 1, size - 1));
    else if (size > 0)
        ImaBlocks(fuzz::InputReader(data + 1, size - 1));
    return 0;
}
