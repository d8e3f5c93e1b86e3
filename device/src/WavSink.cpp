// The mixer's WAV file sink.
#include "WavSink.h"

#include <algorithm>
#include <cstring>

#include <sys/types.h>

#include "device/DeviceAudio.h"

namespace device {
namespace audio {

namespace {
const uint32_t kBlockFrames = 1024;
// Every build uses 64-bit file offsets, the device's 32-bit ARM included.
static_assert(sizeof(off_t) == 8, "built without _FILE_OFFSET_BITS=64");

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}
} // namespace

WavSink::~WavSink()
{
    Close();
}

bool WavSink::Open(const std::string& path)
{
    Close();
    m_pFile = std::fopen(path.c_str(), "wb");
    if (!m_pFile)
        return false;
    m_uFrames = 0;
    WriteHeader();
    return true;
}

void WavSink::Write(const int16_t* samples, uint32_t frames)
{
    if (!m_pFile)
        return;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The file's words are little-endian, as the samples already are here.
    std::fwrite(samples, 4, frames, m_pFile);
    uint32_t done = frames;
#else
    uint32_t done = 0;
#endif
    uint8_t bytes[kBlockFrames * 4];
    while (done < frames) {
        uint32_t n = std::min(frames - done, kBlockFrames);
        for (uint32_t i = 0; i < n * 2; ++i)
            Put16(bytes + i * 2, static_cast<uint16_t>(samples[done * 2 + i]));
        std::fwrite(bytes, 4, n, m_pFile);
        done += n;
    }
    uint64_t before = m_uFrames;
    m_uFrames += frames;
    // Keep the header about right so that a run that dies still leaves a playable file.
    if (before / kAudioOutputRate != m_uFrames / kAudioOutputRate)
        WriteHeader();
}

void WavSink::Close()
{
    if (!m_pFile)
        return;
    WriteHeader();
    std::fclose(m_pFile);
    m_pFile = nullptr;
}

void WavSink::WriteHeader()
{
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
    // off_t, not long: a long run passes 2 GiB, past what a 32-bit long can say, and
    // the next block must still go to the end, not over the first samples.
    const off_t here = ftello(m_pFile);
    fseeko(m_pFile, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, m_pFile);
    if (here > 44)
        fseeko(m_pFile, here, SEEK_SET);
    std::fflush(m_pFile);
}

} // namespace audio
} // namespace device
