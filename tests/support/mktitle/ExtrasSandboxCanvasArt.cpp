/*
 * Writes the extras sandbox's paint-page assets under dir. It first builds a 16 x 16 striped
 * texture in memory with Pattern and writes it, then writes the placeholder stamp animation. The
 * first failure puts a message in error and returns false, so the stamp is never written when the
 * texture fails.
 */
#include "tests/support/mktitle/ExtrasSandboxCanvasArt.h"

#include <cstdint>

#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TextureFileWriter.h"

namespace mktitle {

namespace {

// Diagonal stripes: opaque orange, translucent sky blue, and an opaque dark dot in the
// middle of each repeat, so a patterned stroke shows both kinds of texel.
content::TextureFileDesc Pattern()
{
    // Texels are appended row by row, x fastest, four bytes each, so the vector ends at 16 * 16 *
    // 4 = 1024 bytes.
    content::TextureFileDesc desc;
    desc.pixelFormat = 0;
    desc.width = 16;
    desc.height = 16;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            uint8_t rgba[4] = {250, 140, 20, 255};
            // Diagonal bands four texels wide, repeating every eight: (1, 2) sums to 3 and stays
            // orange, while (2, 3) sums to 5 and turns blue with alpha 96.
            if ((x + y) % 8 >= 4) {
                rgba[0] = 90;
                rgba[1] = 180;
                rgba[2] = 250;
                rgba[3] = 96;
            }
            // Checked after the stripe test, so the 2 x 2 block at x, y in 7..8 overrides
            // whichever colour the stripe gave it.
            if ((x == 7 || x == 8) && (y == 7 || y == 8)) {
                rgba[0] = 40;
                rgba[1] = 20;
                rgba[2] = 60;
                rgba[3] = 255;
            }
            desc.texels.insert(desc.texels.end(), rgba, rgba + 4);
        }
    return desc;
}

} // namespace

bool WriteExtrasSandboxCanvas(const std::string& dir, std::string& error)
{
    std::string const pattern = dir + "/Textures/CanvasPattern.tex";
    if (!content::WriteTextureFile(pattern, Pattern())) {
        error = "cannot write " + pattern;
        return false;
    }
    content::PlaceholderAnimDesc stamp;
    stamp.name = "CanvasStamp";
    stamp.sequences = {{"Stamp", 3}};
    stamp.width = 48;
    stamp.height = 48;
    // Reached only when the texture write succeeded.
    if (!content::PlaceholderAnim::Write(dir + "/AnimData", stamp)) {
        error = "cannot write the animation CanvasStamp";
        return false;
    }
    return true;
}

} // namespace mktitle
