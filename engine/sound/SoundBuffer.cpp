/*
 * Reads a RIFF/WAVE file into one heap block of samples. PCM data is kept as read, and IMA ADPCM
 * data is decoded in place into 16-bit samples. The constructor loads through LoadWavBuffer, takes
 * ownership of the block and starts the reference count at one. Release frees the samples when the
 * count reaches zero, but the object itself stays. LoadWavBuffer walks the chunks, needs a format
 * chunk before the data chunk and stops at the first data chunk. Samples and size are written only
 * on success; on failure the constructor keeps its mono 16-bit, 16000 Hz, empty defaults, unless a
 * format chunk already changed the rate and format.
 */
#include "engine/sound/SoundBuffer.h"

#include <cstring>

#include <memory>

#include "engine/core/FileSystem.h"
#include "engine/core/SCOPEDHVFILE.h"

namespace hv {

namespace {

const uint16_t kFormatPcm = 1;
const uint16_t kFormatImaAdpcm = 17;

// Step sizes, indexed by the step index each channel keeps clamped to 0..88.
const int kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the whole nibble. The sign bit 8 makes no difference, so entries 8..15 repeat entries
// 0..7.
const int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// These are little-endian reads: the bytes 0x34, 0x12 give 0x1234.
uint16_t U16(uint8_t const* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(uint8_t const* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Holds one channel's predictor and step index. These carry across nibbles within a block and are
// reset from each block's header by Start.
struct ImaChannel {
    int predictor;
    int index;

    void Start(uint8_t const* header)
    {
        // Header bytes 0 and 1 are the signed starting sample and byte 2 is the step index; byte 3
        // is not read.
        predictor = static_cast<int16_t>(U16(header));
        index = header[2];
    }

    int16_t Decode(int nibble)
    {
        // Start can load any byte up to 255, so the index is clamped before it indexes the table.
        if (index < 0) index = 0;
        if (index > 88) index = 88;
        int step = kStepTable[index];
        // Example: at index 0 the step is 7, and nibble 5 (bits 4 and 1) gives diff 0 + 7 + 1 = 8,
        // so the predictor rises by 8 and the index moves up by 4.
        int diff = step >> 3;
        if (nibble & 4) diff += step;
        if (nibble & 2) diff += step >> 1;
        if (nibble & 1) diff += step >> 2;
        predictor = (nibble & 8) ? predictor - diff : predictor + diff;
        // The predictor saturates at the 16-bit range instead of wrapping.
        if (predictor < -32768) predictor = -32768;
        if (predictor > 32767) predictor = 32767;
        index += kIndexTable[nibble & 15];
        if (index < 0) index = 0;
        if (index > 88) index = 88;
        return static_cast<int16_t>(predictor);
    }
};

// Output bytes of one block.
uint32_t ImaBlockBytes(uint16_t channels, uint16_t blockAlign)
{
    if (channels == 1)
        return (blockAlign - 4u) * 4u;
    // Stereo example: 512 yields (512 - 8) / 8 = 63 groups, x 32 = 2016 bytes. Leftover bytes
    // short of a group make no output.
    return (blockAlign - 8u) / 8u * 32u;  // whole groups of 8 bytes only
}

// Decodes blocks of the compressed bytes at in (n bytes) into 16-bit samples at out.
// out may lie below in within one allocation: each input byte is read before the
// four output bytes it makes can reach it.
void DecodeIma(uint8_t const* in, uint32_t n, uint16_t channels, uint16_t blockAlign, int16_t* out)
{
    // A trailing partial block is ignored.
    uint32_t blocks = n / blockAlign;
    // perBlock is counted in samples, so each block's output lands right after the previous one.
    uint32_t perBlock = ImaBlockBytes(channels, blockAlign) / 2;
    for (uint32_t b = 0; b < blocks; ++b) {
        uint8_t const* block = in + static_cast<size_t>(b) * blockAlign;
        int16_t* o = out + static_cast<size_t>(b) * perBlock;
        if (channels == 1) {
            ImaChannel ch;
            ch.Start(block);
            // Each byte gives two samples, low nibble first.
            for (uint32_t i = 4; i < blockAlign; ++i) {
                uint8_t byte = block[i];
                *o++ = ch.Decode(byte & 15);
                *o++ = ch.Decode(byte >> 4);
            }
        } else {
            ImaChannel left, right;
            left.Start(block);
            right.Start(block + 4);
            // Each group holds 4 bytes for the left channel followed by 4 bytes for the right.
            uint32_t groups = (blockAlign - 8u) / 8u;
            for (uint32_t g = 0; g < groups; ++g) {
                uint8_t const* group = block + 8 + g * 8;
                uint8_t bytes[8];
                std::memcpy(bytes, group, 8);  // read the whole group before writing over it
                int16_t samples[16];
                // The left samples go to even slots and the right to odd slots, so the output is
                // interleaved left, right.
                for (int k = 0; k < 4; ++k) {
                    samples[4 * k] = left.Decode(bytes[k] & 15);
                    samples[4 * k + 2] = left.Decode(bytes[k] >> 4);
                }
                for (int k = 0; k < 4; ++k) {
                    samples[4 * k + 1] = right.Decode(bytes[4 + k] & 15);
                    samples[4 * k + 3] = right.Decode(bytes[4 + k] >> 4);
                }
                std::memcpy(o, samples, sizeof samples);
                o += 16;
            }
        }
    }
}

} // namespace

// These defaults survive a failed load.
SoundBuffer::SoundBuffer(std::string const& path)
    : m_uFormat(kMono16), m_bLoaded(false), m_uRefCount(0), m_uSize(0), m_uSampleRate(16000)
{
    void* samples = nullptr;
    LoadWavBuffer(path, &samples, &m_uSize, &m_uSampleRate, &m_uFormat);
    m_pSamples.reset(static_cast<uint8_t*>(samples));
    m_bLoaded = true;
    // The count starts at one for the creator.
    AddRef();
}

SoundBuffer::~SoundBuffer() {}

void SoundBuffer::AddRef() { ++m_uRefCount; }

// At zero this does nothing. On the last reference it frees the samples and zeroes the size, but
// leaves the object in place.
void SoundBuffer::Release()
{
    if (m_uRefCount == 0)
        return;
    if (--m_uRefCount != 0)
        return;
    if (m_bLoaded)
        m_pSamples.reset();
    m_uSize = 0;
}

// Frees a block that LoadWavBuffer made with new uint8_t[].
void SoundBuffer::ReleaseWavBuffer(void* samples) { delete[] static_cast<uint8_t*>(samples); }

namespace {
char const kReader[] = "WAV";
}

void SoundBuffer::LoadWavBuffer(std::string const& path, void** samples, uint32_t* size, uint32_t* sampleRate,
                                uint8_t* format)
{
    SCOPEDHVFILE file;
    if (!file.OpenForReading(kReader, path, true))
        return;
    FILE* f = file.Get();
    const uint32_t fileSize = file.GetLength();

    uint8_t header[12];
    if (FileSystem::FileRead(header, 1, 12, f) != 12 || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        FileDiagnostic(kReader, path, "not a RIFF/WAVE file");
        return;
    }
    // The RIFF size is taken as signed, so sizes of 0x80000000 and above turn negative and are
    // refused.
    int64_t remaining = static_cast<int32_t>(U32(header + 4));
    if (remaining <= 0) {
        FileDiagnostic(kReader, path, "RIFF size %d holds no chunks", static_cast<int>(remaining));
        return;
    }

    // pos tracks the file offset. Each chunk is checked against fileSize - pos, so pos never
    // passes fileSize and the unsigned difference never wraps.
    uint32_t pos = 12;
    bool haveFmt = false;
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
    for (;;) {
        if (fileSize - pos < 8) {
            FileDiagnostic(kReader, path, "ends inside a chunk header");
            return;
        }
        uint8_t chunk[8];
        if (FileSystem::FileRead(chunk, 1, 8, f) != 8) {
            FileDiagnostic(kReader, path, "chunk header could not be read");
            return;
        }
        pos += 8;
        uint32_t chunkSize = U32(chunk + 4);
        char const* id = reinterpret_cast<char const*>(chunk);
        // A zero-sized chunk is refused outright.
        if (chunkSize == 0) {
            FileDiagnostic(kReader, path, "zero-sized chunk '%.4s'", id);
            return;
        }
        if (chunkSize > fileSize - pos) {
            FileDiagnostic(kReader, path, "chunk '%.4s' of %u bytes is truncated", id, chunkSize);
            return;
        }
        // A chunk of odd size is followed by a pad byte (when the file still has it).
        uint32_t pad = (chunkSize & 1u) != 0 && chunkSize < fileSize - pos ? 1u : 0u;

        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) {
                FileDiagnostic(kReader, path, "format chunk of %u bytes is too short", chunkSize);
                return;
            }
            uint8_t fmt[16];
            // Only the first 16 bytes of the format chunk are read; any extension and the pad byte
            // are seeked past.
            if (FileSystem::FileRead(fmt, 1, 16, f) != 16 ||
                (chunkSize + pad > 16 &&
                 FileSystem::FileSeek(f, static_cast<int32_t>(chunkSize + pad - 16), SEEK_CUR) != 0)) {
                FileDiagnostic(kReader, path, "format chunk could not be read");
                return;
            }
            pos += chunkSize + pad;
            formatTag = U16(fmt);
            channels = U16(fmt + 2);
            uint32_t rate = U32(fmt + 4);
            blockAlign = U16(fmt + 12);
            bitsPerSample = U16(fmt + 14);
            if (formatTag != kFormatPcm && formatTag != kFormatImaAdpcm) {
                FileDiagnostic(kReader, path, "format %u is neither PCM nor IMA ADPCM", formatTag);
                return;
            }
            // IMA needs at least one data byte past the block header: a mono block alignment of 4
            // or a stereo one of 8 yields no samples.
            if (formatTag == kFormatImaAdpcm && blockAlign <= (channels == 1 ? 4u : 8u)) {
                FileDiagnostic(kReader, path, "block alignment %u leaves no samples", blockAlign);
                return;
            }
            haveFmt = true;
            if (sampleRate != nullptr)
                *sampleRate = rate;
            // Any PCM that is not 16-bit is treated as 8-bit, and any channel count other than 2
            // is treated as mono. The stereo value is taken as the mono value plus one.
            bool wide = bitsPerSample == 16 || formatTag == kFormatImaAdpcm;
            bool stereo = channels == 2;
            if (format != nullptr)
                *format = static_cast<uint8_t>((wide ? kMono16 : kMono8) + (stereo ? 1 : 0));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFmt) {
                FileDiagnostic(kReader, path, "sample data before the format chunk");
                return;
            }
            // IMA ADPCM: one allocation of four times the compressed size; the
            // compressed bytes go in its last quarter and decode from the start.
            bool const ima = formatTag == kFormatImaAdpcm;
            // The product is computed in 64 bits, so a chunk of 0x40000000 bytes or more is
            // refused as IMA rather than wrapping.
            uint64_t const total = static_cast<uint64_t>(chunkSize) * (ima ? 4u : 1u);
            if (total > 0xFFFFFFFFu) {
                FileDiagnostic(kReader, path, "sample data too large");
                return;
            }
            std::unique_ptr<uint8_t[]> data(new uint8_t[static_cast<size_t>(total)]());
            // The compressed bytes start at 3 x chunkSize, which is the last quarter of the block.
            uint8_t* compressed = data.get() + (ima ? static_cast<size_t>(chunkSize) * 3u : 0u);
            if (FileSystem::FileRead(compressed, 1, chunkSize, f) != chunkSize) {
                FileDiagnostic(kReader, path, "sample data could not be read");
                return;
            }
            uint32_t bytes = chunkSize;
            if (ima) {
                // The decoded samples start the new[] block: aligned for 16-bit words.
                DecodeIma(compressed, chunkSize, channels, blockAlign, static_cast<int16_t*>(static_cast<void*>(data.get())));
                // Example: 1024 compressed bytes in mono 256-byte blocks make 4 x 1008 = 4032
                // output bytes, inside the 4096 allocated.
                bytes = (chunkSize / blockAlign) * ImaBlockBytes(channels, blockAlign);
            }
            if (samples != nullptr)
                *samples = data.release();
            if (size != nullptr)
                *size = bytes;
            return;
        } else {
            // Unknown chunks are skipped along with their pad byte.
            if (FileSystem::FileSeek(f, static_cast<int32_t>(chunkSize + pad), SEEK_CUR) != 0) {
                FileDiagnostic(kReader, path, "chunk '%.4s' could not be skipped", id);
                return;
            }
            pos += chunkSize + pad;
        }
        // A data chunk returns before this point, so remaining counts only the format chunk and
        // skipped chunks.
        remaining -= static_cast<int64_t>(chunkSize) + pad;
        if (remaining <= 0) {
            FileDiagnostic(kReader, path, "no sample data within the RIFF size");
            return;
        }
    }
}

} // namespace hv
