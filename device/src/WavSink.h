#pragma once
// The mixer's WAV file sink: 16-bit stereo at the output rate.
#include <cstdint>
#include <cstdio>
#include <string>

namespace device {
namespace audio {

class WavSink {
public:
    WavSink() = default;
    ~WavSink();
    WavSink(const WavSink&) = delete;
    WavSink& operator=(const WavSink&) = delete;

    // Makes the file (replacing one at path); false when it cannot be made.
    bool Open(const std::string& path);
    // frames interleaved stereo frames.
    void Write(const int16_t* samples, uint32_t frames);
    // Finishes the header and closes the file.
    void Close();

private:
    void WriteHeader();

    FILE* m_pFile = nullptr;
    uint64_t m_uFrames = 0;
};

} // namespace audio
} // namespace device
