#ifndef TESTS_SUPPORT_CONTENT_WAVWRITER_H
#define TESTS_SUPPORT_CONTENT_WAVWRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/content/Content.h"

// RIFF/WAVE files for the in-memory sounds: 16-bit (or any-width) PCM and IMA ADPCM,
// built chunk by chunk so tests can also make odd and broken files.
namespace content {

const uint16_t kWavPcm = 1;
const uint16_t kWavImaAdpcm = 17;

class WavBuilder {
public:
    // An "fmt " chunk; extraBytes zero bytes follow the 16 standard ones.
    WavBuilder& Fmt(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t blockAlign,
                    uint16_t bitsPerSample, uint16_t extraBytes = 0);
    // Any chunk; an odd size gets its pad byte unless pad is false.
    WavBuilder& Chunk(const std::string& id, const Bytes& data, bool pad = true);
    // A chunk header claiming declaredSize bytes, followed by data as given (truncation tests).
    WavBuilder& RawChunk(const std::string& id, uint32_t declaredSize, const Bytes& data);
    WavBuilder& Data(const Bytes& data) { return Chunk("data", data); }
    // Overrides the RIFF size field (normally the file size - 8).
    WavBuilder& RiffSize(uint32_t size);

    Bytes Build() const;
    bool Write(const std::string& path) const;

private:
    Bytes m_body;
    bool m_bRiffSize = false;
    uint32_t m_uRiffSize = 0;
};

Bytes PcmBytes(const std::vector<int16_t>& samples);

// Encodes 16-bit samples (interleaved left, right for two channels) as IMA ADPCM blocks
// of blockAlign bytes, in the block layout the engine reads: each block starts with a
// header per channel {s16 predictor, u8 step index, 0} that is not a sample itself,
// then mono bytes of two nibbles (low first), or for stereo groups of 4 left bytes and
// 4 right bytes. Samples that do not fill the last block are padded with silence.
Bytes EncodeImaAdpcm(const std::vector<int16_t>& samples, uint16_t channels, uint16_t blockAlign);
// Samples per channel that one block holds.
uint32_t ImaSamplesPerBlock(uint16_t channels, uint16_t blockAlign);

// Whole files.
Bytes MakePcmWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate);
Bytes MakeImaWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate, uint16_t blockAlign);

// A sine tone as 16-bit samples (mono).
std::vector<int16_t> Tone(uint32_t frames, uint32_t rate, double hz, double amplitude = 8000.0);

} // namespace content

#endif
