// Seeds of the 2D and 3D asset targets: tile animations, models and textures.
#include "tests/fuzz/FuzzTitle.h"
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/ModelWriter.h"
#include "tests/support/content/TextureFileWriter.h"
#include "tests/support/content/TileAnimWriter.h"

FUZZ_SEEDS(AnimFileFuzz)
{
    // The target lays the texel file of these animations beside the input.
    out.Add("one-texture", content::TileAnimWriter::Build(fuzz::SmallAnimation(40, 2, 3, nullptr, 0)).anim);
    out.Add("per-frame", content::TileAnimWriter::Build(fuzz::SmallAnimation(40, 0, 3, nullptr, 0)).anim);
}

FUZZ_SEEDS(TexFileFuzz)
{
    // Format and storage, frame count, then texels.
    content::Bytes const texels = {0x10, 0x80, 0xFF, 0x00, 0x33, 0x66, 0x99, 0xCC};
    for (uint8_t head : {0x00, 0x46, 0x87, 0xC9}) {
        content::Bytes seed = {head, static_cast<uint8_t>(head >> 4)};
        seed.insert(seed.end(), texels.begin(), texels.end());
        out.Add("format-" + std::to_string(head), seed);
    }
}

FUZZ_SEEDS(ModelFileFuzz)
{
    out.Add("sample", content::ModelBytes(content::SampleModel()));
}

FUZZ_SEEDS(TextureFileFuzz)
{
    content::TextureFileDesc desc = content::CheckerTexture(4, 4, 0xFF0000FFu, 0x00FF00FFu);
    out.Add("raw", content::TextureFileBytes(desc));
    desc.compress = true;
    out.Add("packed", content::TextureFileBytes(desc));
    content::TextureFileDesc grey;
    grey.pixelFormat = 5;
    grey.width = 3;
    grey.height = 2;
    grey.texels = {0, 50, 100, 150, 200, 250};
    out.Add("one-byte", content::TextureFileBytes(grey));
}
