// Fuzzes the ".tex" texel file, and the writer's round trip. The first bytes choose a
// texel format, a storage mode and a frame size; the writer builds that animation with
// texels taken from the input, and it must load whole with every frame. Then the rest
// of the input is laid over the texel file: the loader must refuse it as the empty
// animation or load something that is safe to walk.
//
// Built by the fuzz build against hv and the content writers (tests/support/content).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzTitle.h"

namespace {

uint8_t const kFormats[] = {1, 3, 4, 5, 20, 21, 22, 40, 41, 42};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    fuzz::FuzzTitle const& title = fuzz::FuzzTitle::Begin();
    uint8_t const format = kFormats[data[0] % sizeof kFormats];
    uint8_t const storage = data[0] & 0x80 ? 0 : 2;
    bool const streamed = (data[0] & 0x40) != 0;
    int const frames = 1 + data[1] % 4;
    content::TileAnimFiles files =
        content::TileAnimWriter::Build(fuzz::SmallAnimation(format, storage, frames, data + 2, size - 2));
    title.Write("Fuzz.anim", files.anim.data(), files.anim.size());
    title.Write("Fuzz.tex", files.tex.data(), files.tex.size());
    {
        hv::TileAnimData anim("Fuzz", streamed, false);
        fuzz::Require(anim.IsLoaded() && anim.GetNumSequences() == 1);
        fuzz::Require(fuzz::WalkEverything(anim) == static_cast<uint32_t>(frames));
    }

    // The input laid over the texel file, byte by byte from its start.
    for (size_t i = 2; i < size && !files.tex.empty(); ++i)
        files.tex[(i - 2) % files.tex.size()] ^= data[i];
    title.Write("Fuzz.tex", files.tex.data(), files.tex.size());
    hv::TileAnimData damaged("Fuzz", streamed, false);
    if (damaged.IsLoaded())
        fuzz::WalkEverything(damaged);
    else
        fuzz::CheckEmpty(damaged);
    return 0;
}
