// Seeds of the tiled-background target: the index's length, the index, then the data.
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/TiledBackgroundWriter.h"

namespace {

content::Bytes Seed(content::TiledBackgroundFiles const& files)
{
    content::Bytes seed;
    content::PutU16(seed, static_cast<uint16_t>(files.index.size()));
    seed.insert(seed.end(), files.index.begin(), files.index.end());
    seed.insert(seed.end(), files.data.begin(), files.data.end());
    return seed;
}

} // namespace

FUZZ_SEEDS(TileResourceFileFuzz)
{
    // Two different tiles, one repeated, and one empty.
    content::Image picture(3 * 32, 2 * 32);
    picture.FillRect(0, 0, 32, 64, content::Colour{255, 0, 0, 255});
    picture.FillRect(32, 0, 64, 32, content::Colour{0, 0, 255, 255});
    picture.FillRect(64, 0, 96, 32, content::Colour{255, 0, 0, 255});
    picture.Set(40, 40, content::Colour{255, 255, 255, 255});
    out.Add("5551", Seed(content::TiledBackgroundWriter::Build(picture, 32, 2)));
    out.Add("4444", Seed(content::TiledBackgroundWriter::Build(picture, 32, 1)));
}
