// Seeds of the engine's file targets: sounds, whole files, levels, backup files and
// streamed chunk files.
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/ChunkFileWriter.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/WavWriter.h"

namespace {

using content::Bytes;

// The head bytes come first, then the rest, unchanged.
Bytes Prefixed(std::initializer_list<uint8_t> head, Bytes const& rest)
{
    Bytes out(head);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

} // namespace

FUZZ_SEEDS(WavFileFuzz)
{
    std::vector<int16_t> const tone = content::Tone(300, 16000, 440.0);
    std::vector<int16_t> stereo;
    // Each sample is followed by its negation: 300 frames, 600 samples.
    for (int16_t s : tone) {
        stereo.push_back(s);
        stereo.push_back(static_cast<int16_t>(-s));
    }
    out.Add("pcm-mono", content::MakePcmWav(tone, 1, 16000));
    out.Add("pcm-stereo", content::MakePcmWav(stereo, 2, 22050));
    out.Add("ima-mono", content::MakeImaWav(tone, 1, 16000, 36));
    out.Add("ima-stereo", content::MakeImaWav(stereo, 2, 22050, 72));
    // A LIST chunk of odd length 5 comes ahead of the fmt chunk, and the data chunk is also an odd
    // 33 bytes.
    out.Add("pcm8-extra-chunk", content::WavBuilder()
                                    .Chunk("LIST", Bytes(5, 'x'))
                                    .Fmt(content::kWavPcm, 1, 8000, 1, 8, 2)
                                    .Data(Bytes(33, 0x80))
                                    .Build());
}

FUZZ_SEEDS(LoadFileFuzz)
{
    // Zero bytes of input.
    out.Add("empty", Bytes());
    out.Add("text", std::string("ProductId=1\nPackageId=P\n"));
}

FUZZ_SEEDS(LevelFuzz)
{
    content::LevelPath path;
    path.points = {{0, 0, 1, 0, 0, 0}, {10, 5, 1, 1, 2, 11}, {20, 5, 0, 1, 4, 21}};
    path.triggers = {{3, content::LevelHash("Door")}};
    content::LevelArena arena;
    content::LevelEntry point;
    point.elementType = content::LevelHash("RefPoint");
    point.x = 12;
    point.y = -7;
    point.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash("Start"))},
                        {content::LevelHash("index"), 2}};
    content::LevelEntry other = point;
    other.elementType = content::LevelHash("Prop");
    other.style = content::LevelHash("Fast");
    // RefPoint appears twice among the three entries, and "other" differs from it in type and
    // style.
    arena.entries = {point, other, point};
    arena.actionLists = {{{0, content::LevelHash("speed"), 3}}};
    content::LevelWriter level;
    // Writes the same path twice, an element of an unknown type "Mystery", and the arena twice,
    // the second time with the true flag.
    level.AddPaths({path, path})
        .AddElement(content::LevelHash("Mystery"), "word")
        .AddArena(arena)
        .AddArena(arena, true);
    out.Add("level", level.Text());
    out.Add("paths-only", content::LevelWriter().AddPaths({path}).Text(false));
}

FUZZ_SEEDS(BackupFileFuzz)
{
    // Block size, then the main file's and the copy's states (2 bits each: absent, exact,
    // other size, folder), then their bytes.
    out.Add("both-intact", Prefixed({8, 0x05}, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    // Decoding with the main file's state in the low two bits matches every seed name here. For
    // 0x06, the main file is 2 (other size) and the copy is 1 (exact). For 0x04 only the copy is
    // present, and for 0x07 the main file is a folder.
    out.Add("main-short", Prefixed({8, 0x06, 3, 1, 2, 3}, Bytes(8, 0x42)));
    out.Add("copy-only", Prefixed({16, 0x04}, Bytes(16, 0x17)));
    out.Add("main-folder", Prefixed({4, 0x07}, Bytes{9, 8, 7, 6, 5}));
}

FUZZ_SEEDS(StreamedFileFuzz)
{
    content::ChunkFile file;
    // Three chunks with words 0x100 to 0x102 and 40, 50 and 60 bytes of 'a', 'b' and 'c'.
    for (uint32_t i = 0; i < 3; ++i) {
        content::ChunkFileChunk chunk;
        chunk.word = 0x100u + i;
        chunk.data = Bytes(40 + 10 * i, static_cast<uint8_t>('a' + i));
        file.chunks.push_back(chunk);
    }
    file.staticBlock = Bytes(12, 0x5A);
    out.Add("plain", content::ChunkFileWriter::Build(file));
    file.compressed = true;
    out.Add("compressed", content::ChunkFileWriter::Build(file));
    // The same file object is reused, so this seed is also compressed, now with its static block
    // emptied.
    file.chunks[1].noData = true;
    file.staticBlock.clear();
    out.Add("no-data-chunk", content::ChunkFileWriter::Build(file));
}
