// Fuzzes the ".anim" control file. The bytes are the control file; the ".tex" beside it
// is a sound texel file of the storage mode the bytes ask for, so damage to the control
// file reaches the texel file's checks too. A refused file must be the empty animation;
// whatever loads must be safe to walk frame by frame.
//
// Built by the fuzz build against hv and the content writers (tests/support/content).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzTitle.h"

namespace {

// Sound texel files of three zlib frames, in one texture and a texture per frame.
content::TileAnimFiles const& Sound(bool perFrame)
{
    static content::TileAnimFiles const files[2] = {
        content::TileAnimWriter::Build(fuzz::SmallAnimation(40, 2, 3, nullptr, 0)),
        content::TileAnimWriter::Build(fuzz::SmallAnimation(40, 0, 3, nullptr, 0)),
    };
    return files[perFrame ? 1 : 0];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzTitle const& title = fuzz::FuzzTitle::Begin();
    bool const perFrame = size > 35 && data[35] == 0;
    content::Bytes const& tex = Sound(perFrame).tex;
    title.Write("Fuzz.anim", data, size);
    title.Write("Fuzz.tex", tex.data(), tex.size());

    for (bool streamed : {false, true}) {
        hv::TileAnimData anim("Fuzz", streamed, false);
        if (anim.IsLoaded())
            fuzz::WalkEverything(anim);
        else
            fuzz::CheckEmpty(anim);
    }
    return 0;
}
