// Seeds of the paint canvas's pictures: a 16 x 8 picture in each pixel format (the
// format byte first), one a byte short, and a thumbnail.
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/CanvasPictureWriter.h"

namespace {

content::Bytes WithFormat(uint8_t selector, content::Bytes const& file)
{
    content::Bytes out{selector};
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

content::CanvasPictureDesc Stripes(uint32_t format)
{
    content::CanvasPictureDesc desc;
    desc.pixelFormat = format;
    desc.width = 16;
    desc.height = 8;
    for (uint32_t i = 0; i < 16 * 8; ++i)
        desc.texels.push_back(content::CanvasTexel(format, (i / 16) % 2 ? 255 : 0, i % 3 ? 128 : 0, 40, 255));
    return desc;
}

} // namespace

FUZZ_SEEDS(CanvasPictureFuzz)
{
    out.Add("rgba8888", WithFormat(0x30, content::CanvasPictureBytes(Stripes(0))));
    out.Add("rgba4444", WithFormat(0x31, content::CanvasPictureBytes(Stripes(1))));
    out.Add("rgb565", WithFormat(0x52, content::CanvasPictureBytes(Stripes(3))));
    content::Bytes shortFile = content::CanvasPictureBytes(Stripes(1));
    shortFile.pop_back();
    out.Add("short", WithFormat(0x01, shortFile));
    out.Add("thumbnail", WithFormat(0x04, content::CanvasThumbnailBytes(Stripes(1))));
}
