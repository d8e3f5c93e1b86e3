// Fuzz target for the streamed chunk file reader. Two properties:
// - any bytes: the reader either refuses the file (empty object, every chunk null) or
//   hands out chunks that lie wholly inside its own buffers;
// - the input cut into chunks and a static block, written by the chunk file writer,
//   reads back unchanged in both modes.
// Not part of the normal build: the fuzz build links it with hv and the content writers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>

#include <zlib.h>

#include "device/Device.h"
#include "engine/core/StreamedFile.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/support/content/ChunkFileWriter.h"

namespace {

std::string const& TempPath()
{
    static std::string const& path = [] {
        device::SetDebugEcho(false);
        return std::ref(fuzz::InputPath());
    }();
    return path;
}

void Check(bool ok)
{
    if (!ok)
        abort();
}

volatile uint8_t g_uSink;

// Touches every byte a user of the chunk may read, so a sanitizer sees an overrun.
void Touch(uint8_t const* p, uint32_t size)
{
    uint8_t sum = 0;
    for (uint32_t i = 0; i < size; ++i)
        sum = static_cast<uint8_t>(sum + p[i]);
    g_uSink = sum;
}

void ReadAnything(std::string const& path, uint32_t slots)
{
    hv::StreamedFile file;
    file.Load(path, slots);
    uint32_t count = file.GetChunkCount();
    if (!file.IsLoaded()) {
        Check(count == 0 && file.GetImage() == nullptr && file.LoadChunk(0) == nullptr);
        return;
    }
    Touch(file.GetImage(), file.GetImageSize());
    if (file.GetStaticData() != nullptr)
        Touch(file.GetStaticData(), file.GetStaticDataSize());
    uint32_t asked = count < 64 ? count + 1 : 64;
    for (uint32_t i = 0; i < asked; ++i) {
        uint8_t* p = file.LoadChunk(i);
        if (p == nullptr)
            continue;
        if (!file.IsCacheMode()) {
            Check(p >= file.GetImage() && p + file.GetChunkStoredSize(i) <= file.GetImage() + file.GetImageSize());
            Touch(p, file.GetChunkStoredSize(i));
        } else {
            Touch(p, file.GetSlotCapacity());
            Check(file.GetLoadedChunk(i) == p);
        }
        // Keep every other chunk referenced, so slots run out and get reused.
        if (i % 2 == 0)
            file.ReleaseChunk(i);
    }
}

void RoundTrip(uint8_t const* data, size_t size)
{
    if (size < 2)
        return;
    content::ChunkFile f;
    f.compressed = (data[0] & 1) != 0;
    uint32_t pieces = 1 + data[1] % 6;
    data += 2;
    size -= 2;
    size_t step = size / (pieces + 1);
    for (uint32_t i = 0; i < pieces; ++i) {
        content::ChunkFileChunk c;
        c.word = i * 0x01010101u;
        c.data.assign(data + i * step, data + (i + 1) * step);
        f.chunks.push_back(c);
    }
    f.staticBlock.assign(data + pieces * step, data + size);
    Check(content::ChunkFileWriter::Write(TempPath(), f));

    for (uint32_t slots : {0u, 1u}) {
        hv::StreamedFile file;
        file.Load(TempPath(), slots);
        Check(file.IsLoaded() && file.GetChunkCount() == pieces);
        Check(file.GetStaticDataSize() == f.staticBlock.size());
        if (!f.staticBlock.empty())
            Check(memcmp(file.GetStaticData(), f.staticBlock.data(), f.staticBlock.size()) == 0);
        for (uint32_t i = 0; i < pieces; ++i) {
            content::Bytes const& want = f.chunks[i].data;
            uint8_t* p = file.LoadChunk(i);
            Check(p != nullptr && file.GetChunkWord(i) == f.chunks[i].word);
            if (file.IsCacheMode() || !f.compressed) {
                Check(want.empty() || memcmp(p, want.data(), want.size()) == 0);
            } else {
                content::Bytes out(want.size() + 1);
                uLongf got = out.size();
                Check(uncompress(out.data(), &got, p, file.GetChunkStoredSize(i)) == Z_OK && got == want.size());
                Check(want.empty() || memcmp(out.data(), want.data(), want.size()) == 0);
            }
            file.ReleaseChunk(i);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    // The device keeps every debug line: drop those of earlier inputs.
    device::ClearDebugLines();
    FILE* out = std::fopen(TempPath().c_str(), "wb");
    if (out == nullptr)
        return 0;
    bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    std::fclose(out);
    if (written) {
        ReadAnything(TempPath(), 0);
        ReadAnything(TempPath(), 2);
    }
    RoundTrip(data, size);
    return 0;
}
