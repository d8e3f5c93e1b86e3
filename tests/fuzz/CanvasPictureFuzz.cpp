// Paint-canvas pictures and thumbnails from arbitrary bytes, on a 16 x 8 canvas. The
// first byte picks the pixel format (0, 1 or 3) and where a solid fill starts; the rest
// is the file. A file of exactly 512 bytes is the picture, byte for byte, and saves and
// loads through the writer again the same; any other size is refused and leaves the
// picture as it was. Thumbnails of any length load into a 128 x 64 texture (formats 1
// and 3 only), and a fill on whatever loaded colours no more than the canvas.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/display/ScreenManager.h"
#include "framework/extras/Canvas.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/CanvasPictureWriter.h"

namespace {

uint32_t const kWidth = 16, kHeight = 8, kBytes = kWidth * kHeight * 4;

void WriteBytes(std::string const& path, uint8_t const* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    fuzz::Require(f != nullptr && (size == 0 || std::fwrite(data, 1, size, f) == size));
    std::fclose(f);
}

std::vector<uint8_t> Copy(hvfw::Canvas const& canvas)
{
    return std::vector<uint8_t>(canvas.GetBuffer(), canvas.GetBuffer() + canvas.GetBufferBytes());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice const& device = fuzz::FuzzDevice::Begin();
    static bool const display = [] {
        hv::ScreenManager::Create();
        return true;
    }();
    (void)display;
    if (size == 0)
        return 0;
    static hv::PixelFormat::ePixelFormat const kFormats[3] = {hv::PixelFormat::eRGBA8888, hv::PixelFormat::eRGBA4444,
                                                              hv::PixelFormat::eRGB565};
    hv::PixelFormat::ePixelFormat const format = kFormats[data[0] % 3];
    uint32_t const texelBytes = format == hv::PixelFormat::eRGBA8888 ? 4 : 2;
    hvfw::Canvas canvas(format, format == hv::PixelFormat::eRGB565 ? hv::TextureFormat::eRGB : hv::TextureFormat::eRGBA);
    canvas.Initialize(kWidth, kHeight);
    fuzz::Require(canvas.GetBufferBytes() == kBytes);

    std::string const path = device.Root() + "/picture";
    std::remove((path + ".bak").c_str());
    WriteBytes(path, data + 1, size - 1);
    std::vector<uint8_t> const before = Copy(canvas);
    bool const exact = size - 1 == kBytes;
    fuzz::Require(canvas.IsSaved(path) == exact);
    fuzz::Require(Copy(canvas) == before);
    canvas.Load(path);
    if (!exact) {
        fuzz::Require(Copy(canvas) == before);
    } else {
        fuzz::Require(Copy(canvas) == std::vector<uint8_t>(data + 1, data + size));
        // Through the writer and back: the texels are the same; the spare half of the
        // 16-bit formats is the writer's own.
        content::CanvasPictureDesc desc;
        desc.pixelFormat = uint32_t(format);
        desc.width = kWidth;
        desc.height = kHeight;
        for (uint32_t i = 0; i < kWidth * kHeight; ++i)
            desc.texels.push_back(canvas.GetTexel(i % kWidth, i / kWidth));
        std::string const again = device.Root() + "/again";
        std::remove((again + ".bak").c_str());
        fuzz::Require(content::WriteCanvasPicture(again, desc));
        hvfw::Canvas other(format, format == hv::PixelFormat::eRGB565 ? hv::TextureFormat::eRGB : hv::TextureFormat::eRGBA);
        other.Initialize(kWidth, kHeight);
        other.Load(again);
        fuzz::Require(std::memcmp(other.GetBuffer(), data + 1, kWidth * kHeight * texelBytes) == 0);
    }

    hv::GLTexture thumbnail(format == hv::PixelFormat::eRGB565 ? hv::TextureFormat::eRGB : hv::TextureFormat::eRGBA);
    canvas.LoadThumbnail(path, thumbnail);
    fuzz::Require(thumbnail.GetWidth() == (texelBytes == 2 ? hvfw::Canvas::kThumbnailTextureWidth : 0));

    canvas.FloodFillSolid(hv::Vector3(hv::Fixed(int32_t(data[0] >> 4)), hv::Fixed(int32_t(data[0] & 7)), hv::Fixed()),
                          hv::Vector3(hv::Fixed(1), hv::Fixed(), hv::Fixed()));
    fuzz::Require(canvas.GetFillCount() <= kWidth * kHeight);
    return 0;
}
