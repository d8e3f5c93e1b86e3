// The WAV reader, checked against a separate IMA ADPCM decoder written here.
#include <cstring>
#include <memory>

#include <sys/stat.h>

#include "engine/sound/SoundBuffer.h"
#include "tests/engine/sound/SoundFixture.h"

namespace {

using content::Bytes;
using content::WavBuilder;

// Straight from the format: a step table, an index table, two nibbles a byte.
class ReferenceIma {
public:
    // Decodes only whole blocks, and a block's header sample is never emitted; for mono each block
    // gives (blockAlign - 4) * 2 samples, for example 504 for a 256-byte block.
    static std::vector<int16_t> Decode(Bytes const& data, int channels, int blockAlign)
    {
        std::vector<int16_t> out;
        // A partial block at the end is dropped.
        for (size_t start = 0; start + blockAlign <= data.size(); start += blockAlign) {
            uint8_t const* b = &data[start];
            // Mono: a 4-byte header, then each byte yields two samples, low nibble first.
            if (channels == 1) {
                Channel c(b);
                for (int i = 4; i < blockAlign; ++i) {
                    out.push_back(c.Next(b[i] & 0x0F));
                    out.push_back(c.Next(b[i] >> 4));
                }
            } else {
                // Stereo: a 4-byte header per channel, then 8-byte groups of 4 left bytes and 4
                // right bytes, each giving 8 samples per channel; a 2048-byte block has 255
                // groups, or 2040 frames.
                Channel l(b), r(b + 4);
                for (int g = 8; g + 8 <= blockAlign; g += 8) {
                    int16_t ls[8], rs[8];
                    for (int k = 0; k < 8; ++k) {
                        // Even k takes the low nibble of byte k / 2 and odd k the high one, so
                        // each byte supplies two consecutive samples.
                        ls[k] = l.Next(k % 2 ? b[g + k / 2] >> 4 : b[g + k / 2] & 0x0F);
                        rs[k] = r.Next(k % 2 ? b[g + 4 + k / 2] >> 4 : b[g + 4 + k / 2] & 0x0F);
                    }
                    // Both channels' 8 samples are decoded first, then interleaved left, right.
                    for (int k = 0; k < 8; ++k) {
                        out.push_back(ls[k]);
                        out.push_back(rs[k]);
                    }
                }
            }
        }
        return out;
    }

private:
    struct Channel {
        // The header's first two bytes are a little-endian signed start sample, the third byte is
        // the step index, and the fourth is not read.
        explicit Channel(uint8_t const* h) : value(int16_t(h[0] | h[1] << 8)), index(h[2]) {}
        int16_t Next(int n)
        {
            static int const steps[89] = {
                7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60,
                66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371,
                408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878,
                2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845,
                8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086,
                29794, 32767};
            // Nibble magnitudes 0 to 3 lower the index by one; 4 to 7 raise it by 2, 4, 6 or 8.
            static int const adjust[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
            // The index is clamped into the table's 0 to 88 range before lookup.
            int step = steps[std::min(88, std::max(0, index))];
            // Example: step 7, nibble 5 gives 7 / 8 + 7 + 0 + 7 / 4 = 0 + 7 + 0 + 1 = 8.
            int diff = step / 8 + ((n & 4) ? step : 0) + ((n & 2) ? step / 2 : 0) + ((n & 1) ? step / 4 : 0);
            // Bit 8 makes the difference negative, and the result is clamped to the 16-bit range.
            value = std::min(32767, std::max(-32768, (n & 8) ? value - diff : value + diff));
            index = std::min(88, std::max(0, index + adjust[n & 7]));
            return int16_t(value);
        }
        int value;
        int index;
    };
};

// Owns what the reader returns; the format starts at 0xEE so a test can tell whether the reader
// wrote it at all.
struct Loaded {
    std::unique_ptr<uint8_t[]> samples;
    uint32_t size = 0;
    uint32_t rate = 0;
    uint8_t format = 0xEE;

    // Reinterprets the loaded bytes as native 16-bit samples, size / 2 of them.
    std::vector<int16_t> Samples16() const
    {
        std::vector<int16_t> out(size / 2);
        if (size)
            std::memcpy(out.data(), samples.get(), size);
        return out;
    }
};

class SoundBufferTest : public DeviceTest {
protected:
    Loaded Read(Bytes const& file)
    {
        // Every call overwrites the same test.wav, the path the diagnostics are checked against.
        std::string path = Root() + "/test.wav";
        EXPECT_TRUE(content::WriteFile(path, file));
        return ReadPath(path);
    }
    static Loaded ReadPath(std::string const& path)
    {
        Loaded l;
        void* samples = nullptr;
        // Its return value is not used; tests judge the outputs alone.
        hv::SoundBuffer::LoadWavBuffer(path, &samples, &l.size, &l.rate, &l.format);
        // The Loaded now owns the sample buffer, so it is freed when the Loaded is destroyed.
        l.samples.reset(static_cast<uint8_t*>(samples));
        return l;
    }
};

TEST_F(SoundBufferTest, MonoImaAdpcmDecodesTwoBlocksWithoutTheirHeaders)
{
    std::vector<int16_t> tone = content::Tone(2000, 16000, 440.0);
    Bytes data = content::EncodeImaAdpcm(tone, 1, 256);
    // Cut to exactly two 256-byte blocks, whatever length the encoder produced.
    data.resize(512);  // two whole blocks
    Loaded l = Read(WavBuilder().Fmt(content::kWavImaAdpcm, 1, 16000, 256, 4, 2).Data(data).Build());
    // Each block has 252 data bytes, or 504 samples, so two blocks make 1008 samples, which is
    // 2016 bytes at two bytes each.
    EXPECT_EQ(l.size, 2u * 252u * 4u);  // 2016 bytes, 1008 samples
    EXPECT_EQ(l.rate, 16000u);
    EXPECT_EQ(l.format, hv::SoundBuffer::kMono16);
    // The reader must match the independent reference decoder sample for sample.
    EXPECT_EQ(l.Samples16(), ReferenceIma::Decode(data, 1, 256));
    // And it is the tone, within what 4-bit steps can follow.
    std::vector<int16_t> s = l.Samples16();
    // The 600 tolerance against the source tone is only checked from sample 100 on.
    for (size_t i = 100; i < s.size(); ++i)
        ASSERT_NEAR(s[i], tone[i], 600) << i;
}

TEST_F(SoundBufferTest, StereoImaAdpcmInterleavesLeftAndRight)
{
    std::vector<int16_t> stereo;
    // 2040 frames fill one 2048-byte stereo block exactly (255 groups of 8 frames).
    std::vector<int16_t> left = content::Tone(2040, 22050, 300.0), right = content::Tone(2040, 22050, 900.0, 3000);
    for (size_t i = 0; i < left.size(); ++i) {
        stereo.push_back(left[i]);
        stereo.push_back(right[i]);
    }
    Bytes data = content::EncodeImaAdpcm(stereo, 2, 2048);
    ASSERT_EQ(data.size(), 2048u);
    Loaded l = Read(WavBuilder().Fmt(content::kWavImaAdpcm, 2, 22050, 2048, 4, 2).Data(data).Build());
    // 2040 frames of two 16-bit samples each.
    EXPECT_EQ(l.size, (2048u - 8u) * 4u);  // 8160
    EXPECT_EQ(l.rate, 22050u);
    EXPECT_EQ(l.format, hv::SoundBuffer::kStereo16);
    std::vector<int16_t> s = l.Samples16();
    EXPECT_EQ(s, ReferenceIma::Decode(data, 2, 2048));
    // Compares frames from 200 to the end, left against left and right against right.
    for (size_t i = 200; i < s.size() / 2; ++i) {
        ASSERT_NEAR(s[2 * i], left[i], 600) << i;
        ASSERT_NEAR(s[2 * i + 1], right[i], 600) << i;
    }
}

TEST_F(SoundBufferTest, PcmIsKeptByteForByteWithItsFormatCode)
{
    struct Case {
        uint16_t channels;
        uint16_t bits;
        uint8_t code;
    };
    // Channels and bits map to the expected format code: 16-bit mono 2, 16-bit stereo 3, 8-bit
    // mono 0, 8-bit stereo 1; 24-bit mono gives 0 and three channels at 16 bits gives 2, with the
    // data kept unchanged.
    Case const cases[] = {{1, 16, 2}, {2, 16, 3}, {1, 8, 0}, {2, 8, 1}, {1, 24, 0}, {3, 16, 2}};
    Bytes payload = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        Loaded l = Read(WavBuilder().Fmt(content::kWavPcm, c.channels, 11025, 2, c.bits).Data(payload).Build());
        ASSERT_EQ(l.size, payload.size());
        EXPECT_EQ(std::memcmp(l.samples.get(), payload.data(), payload.size()), 0);
        EXPECT_EQ(l.rate, 11025u);
        EXPECT_EQ(l.format, c.code);
    }
}

TEST_F(SoundBufferTest, SkipsExtraFormatBytesOtherChunksAndTheirPadBytes)
{
    Bytes payload = {9, 0, 8, 0};
    // Five bytes, an odd size, so each chunk built from it is followed by a pad byte the reader
    // must skip.
    Bytes odd = {'a', 'b', 'c', 'd', 'e'};
    Loaded l = Read(WavBuilder()
                        .Chunk("LIST", odd)
                        .Fmt(content::kWavPcm, 1, 16000, 2, 16, 2)  // an 18-byte format chunk
                        .Chunk("fact", odd)
                        .Data(payload)
                        .Chunk("junk", Bytes(3, 0xFF))  // after the data: never read
                        .Build());
    ASSERT_EQ(l.size, 4u);
    // The bytes 9, 0, 8, 0 read as the little-endian samples 9 and 8.
    EXPECT_EQ(l.Samples16(), (std::vector<int16_t>{9, 8}));
}

TEST_F(SoundBufferTest, RiffSizeEndsTheWalkBeforeTheData)
{
    // The RIFF size covers the format chunk only (chunk headers are not counted).
    Loaded l = Read(WavBuilder().Fmt(content::kWavPcm, 1, 8000, 2, 16).Data(Bytes(8, 1)).RiffSize(16).Build());
    EXPECT_EQ(l.samples, nullptr);
    EXPECT_EQ(l.size, 0u);
    // The format chunk fits inside the RIFF size and is read, but the data chunk lies beyond it,
    // so no samples are loaded.
    EXPECT_EQ(l.rate, 8000u);  // the format chunk was read
}

TEST_F(SoundBufferTest, RefusesBrokenFilesSafely)
{
    Bytes fmtPcm = WavBuilder().Fmt(content::kWavPcm, 1, 16000, 2, 16).Build();
    Bytes good = WavBuilder().Fmt(content::kWavPcm, 1, 16000, 2, 16).Data(Bytes(100, 1)).Build();
    // The data chunk loses its last 10 of 100 bytes.
    Bytes truncatedData = good;
    truncatedData.resize(good.size() - 10);
    Bytes truncatedHeader = fmtPcm;
    // Four zero bytes after the format chunk, half of an 8-byte chunk header.
    truncatedHeader.resize(fmtPcm.size() + 4);

    struct Case {
        char const* name;
        Bytes file;
        char const* diagnostic;  // what the one debug line says after "WAV <path>: "
    };
    Case const cases[] = {
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 8, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE"},
        {"not WAVE", Bytes{'R', 'I', 'F', 'F', 8, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE"},
        {"empty RIFF", WavBuilder().RiffSize(0).Build(), "holds no chunks"},
        {"float samples", WavBuilder().Fmt(3, 1, 16000, 4, 32).Data(Bytes(8, 0)).Build(), "format 3"},
        {"data before format", WavBuilder().Data(Bytes(8, 1)).Fmt(content::kWavPcm, 1, 16000, 2, 16).Build(),
         "before the format"},
        {"block alignment 0", WavBuilder().Fmt(content::kWavImaAdpcm, 1, 16000, 0, 4).Data(Bytes(64, 0)).Build(),
         "block alignment"},
        {"stereo block alignment 8", WavBuilder().Fmt(content::kWavImaAdpcm, 2, 16000, 8, 4).Data(Bytes(64, 0)).Build(),
         "block alignment"},
        {"zero-sized chunk", WavBuilder().Chunk("LIST", Bytes()).Fmt(content::kWavPcm, 1, 16000, 2, 16).Data(Bytes(4, 1)).Build(),
         "zero-sized"},
        {"zero-sized data", WavBuilder().Fmt(content::kWavPcm, 1, 16000, 2, 16).Data(Bytes()).Build(), "zero-sized"},
        {"truncated data", truncatedData, "truncated"},
        {"ends in a chunk header", truncatedHeader, "chunk header"},
        {"short format chunk", WavBuilder().Chunk("fmt ", Bytes(10, 1)).Data(Bytes(4, 1)).Build(), "too short"},
        {"RIFF size past the end", WavBuilder().Fmt(content::kWavPcm, 1, 16000, 2, 16).RiffSize(1000).Build(),
         "chunk header"},
    };
    // Every broken file must yield no samples and exactly one debug line that starts with the path
    // and contains the expected words.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, so only this case's lines are counted.
        device::ClearDebugLines();
        Loaded l = Read(c.file);
        EXPECT_EQ(l.samples, nullptr);
        EXPECT_EQ(l.size, 0u);
        std::vector<std::string> lines = device::DebugLines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind from position 0 returning 0 is a starts-with test.
        EXPECT_EQ(lines[0].rfind("WAV " + Root() + "/test.wav: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.diagnostic), std::string::npos) << lines[0];
    }
}

// What is no plain file is not opened (a pipe would block the game for good) and is
// named in the readers' one message shape.
TEST_F(SoundBufferTest, RefusesWhatIsNoPlainFile)
{
    std::string const fifo = Root() + "/pipe.wav";
    // A named pipe, created with owner read and write permissions.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string const folder = Root() + "/folder.wav";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    struct Case {
        std::string path;
        char const* what;
    };
    Case const cases[] = {
        {fifo, "not a plain file"}, {folder, "not a plain file"}, {Root() + "/missing.wav", "no such file"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        device::ClearDebugLines();
        Loaded l = ReadPath(c.path);
        EXPECT_EQ(l.samples, nullptr);
        // The format must still hold the 0xEE starting value.
        EXPECT_EQ(l.format, 0xEE);  // nothing written
        // The whole output must be this one line, including its trailing newline.
        EXPECT_EQ(device::DebugLines(), std::vector<std::string>{"WAV " + c.path + ": " + c.what + "\n"});
    }
}

TEST_F(SoundBufferTest, ReferenceCountFreesTheSamplesAtZero)
{
    std::string path = Root() + "/count.wav";
    ASSERT_TRUE(content::WriteFile(path, content::MakePcmWav(std::vector<int16_t>(160, 5), 1, 22050)));
    hv::SoundBuffer buffer(path);
    // A newly built buffer starts with one reference; 160 samples of 16 bits make 320 bytes.
    EXPECT_EQ(buffer.GetRefCount(), 1u);
    EXPECT_EQ(buffer.GetSize(), 320u);
    EXPECT_EQ(buffer.GetSampleRate(), 22050u);
    ASSERT_NE(buffer.GetSamples(), nullptr);
    buffer.AddRef();
    // AddRef then Release returns the count to one, and the samples stay.
    buffer.Release();
    EXPECT_NE(buffer.GetSamples(), nullptr);
    // Dropping the last reference frees the samples and sets the size to zero.
    buffer.Release();
    EXPECT_EQ(buffer.GetRefCount(), 0u);
    EXPECT_EQ(buffer.GetSamples(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);

    hv::SoundBuffer broken(Root() + "/missing.wav");  // still made, loaded, holding one reference
    EXPECT_TRUE(broken.IsLoaded());
    EXPECT_EQ(broken.GetRefCount(), 1u);
    EXPECT_EQ(broken.GetSamples(), nullptr);
    // Releases the one reference the broken buffer holds.
    broken.Release();
}

} // namespace
