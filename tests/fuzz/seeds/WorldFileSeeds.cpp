// Seeds of the tile-world target: the world file's size as a word, the world file,
// then its ".render" chunk file.
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/ChunkFileWriter.h"
#include "tests/support/content/WorldWriter.h"

namespace {

using content::Bytes;

Bytes Input(Bytes const& world, Bytes const& render)
{
    Bytes out;
    uint32_t const size = static_cast<uint32_t>(world.size());
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<uint8_t>(size >> (8 * b)));
    out.insert(out.end(), world.begin(), world.end());
    out.insert(out.end(), render.begin(), render.end());
    return out;
}

Bytes WithRender(content::WorldDesc const& desc)
{
    return Input(content::WorldBytes(desc), content::ChunkFileWriter::Build(content::WorldRenderFile(desc)));
}

} // namespace

FUZZ_SEEDS(WorldFileFuzz)
{
    out.Add("grid-2x2x1", WithRender(content::GridWorld(2, 2, 1, 4)));
    content::WorldDesc packed = content::GridWorld(3, 1, 2, 2);
    packed.compressed = true;
    out.Add("grid-3x1x2-packed", WithRender(packed));
    // No tiles along x, the other two axes as long as they may be: nothing to walk.
    Bytes empty = content::WorldBytes(content::GridWorld(1, 1, 1, 4));
    content::ChunkFileWriter::SetWord(empty, content::kWorldCount, 0);
    content::ChunkFileWriter::SetWord(empty, content::kWorldCount + 4, 65535);
    content::ChunkFileWriter::SetWord(empty, content::kWorldCount + 8, 51456);
    out.Add("empty-long-axes", Input(empty, Bytes()));
}
