// hv::TextureFile: raw and zlib images of every texel size load whole; damaged files
// leave the object empty; uploads survive rows that are not whole words.
#include <GLES/gl.h>

#include <string>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/display/GLTexture.h"
#include "engine/scene3d/TextureFile.h"
#include "tests/engine/scene3d/Scene3dDisplayTest.h"
#include "tests/support/content/TextureFileWriter.h"

namespace {

using content::TextureFileDesc;
using hv::TextureFile;

// Texel bytes follow i*7+1 truncated to a byte, so neighbouring bytes differ and a shifted or
// swapped byte shows; a bytesPerTexel of 0 gives no texels.
TextureFileDesc Image(uint32_t format, uint32_t w, uint32_t h, uint32_t bytesPerTexel, bool compress)
{
    TextureFileDesc desc;
    desc.pixelFormat = format;
    desc.width = w;
    desc.height = h;
    desc.compress = compress;
    for (uint32_t i = 0; i < w * h * bytesPerTexel; ++i)
        desc.texels.push_back(static_cast<uint8_t>(i * 7 + 1));
    return desc;
}

class TextureFileTest : public DeviceTest
{
protected:
    std::string Write(content::Bytes const& bytes)
    {
        // Each call writes to the same t.tex, so a Load reads only the bytes just written.
        std::string path = Root() + "/t.tex";
        EXPECT_TRUE(content::WriteFile(path, bytes));
        return path;
    }
};

TEST_F(TextureFileTest, ImagesLoadRawOrInflated)
{
    struct Case {
        uint32_t format, w, h, bpp;
        bool compress;
        // A 16-byte header plus w*h*bpp: 4 x 2 texels of 4 bytes gives 16 + 32.
        size_t fileSize; // raw files only
    } const cases[] = {
        {0, 4, 2, 4, false, 16 + 32}, {3, 4, 2, 2, false, 16 + 16}, {1, 3, 3, 2, false, 16 + 18},
        {6, 5, 1, 1, false, 16 + 5},  {0, 8, 8, 4, true, 0},        {2, 2, 2, 2, true, 0},
        {8, 3, 2, 1, true, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " " << c.w << "x" << c.h);
        TextureFileDesc desc = Image(c.format, c.w, c.h, c.bpp, c.compress);
        content::Bytes bytes = content::TextureFileBytes(desc);
        // Compressed sizes depend on the zlib output, so only raw files have their size checked.
        if (!c.compress) {
            EXPECT_EQ(bytes.size(), c.fileSize);
        }
        TextureFile file;
        ASSERT_TRUE(file.Load(Write(bytes)));
        EXPECT_EQ(file.GetPixelFormat(), static_cast<hv::PixelFormat::ePixelFormat>(c.format));
        EXPECT_EQ(file.GetWidth(), c.w);
        EXPECT_EQ(file.GetHeight(), c.h);
        ASSERT_EQ(file.GetTexelBytes(), desc.texels.size());
        // Texels are compared byte for byte with what was written.
        EXPECT_EQ(content::Bytes(file.GetTexels(), file.GetTexels() + file.GetTexelBytes()), desc.texels);
    }
}

TEST_F(TextureFileTest, BytesAfterTheImageAreIgnoredAndUnknownFormatsHaveNoTexels)
{
    TextureFileDesc desc = Image(0, 2, 2, 4, true);
    content::Bytes bytes = content::TextureFileBytes(desc);
    // Five stray bytes after the compressed stream must not affect the load.
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    TextureFile file;
    ASSERT_TRUE(file.Load(Write(bytes)));
    // 16 is 2 x 2 texels of 4 bytes.
    EXPECT_EQ(content::Bytes(file.GetTexels(), file.GetTexels() + 16), desc.texels);

    // Format 9 with no texel bytes still loads, keeping its width but holding no texels.
    ASSERT_TRUE(file.Load(Write(content::TextureFileBytes(Image(9, 4, 4, 0, false)))));
    EXPECT_EQ(file.GetTexels(), nullptr);
    EXPECT_EQ(file.GetWidth(), 4u);
}

TEST_F(TextureFileTest, DamagedFilesLeaveTheObjectEmpty)
{
    content::Bytes const raw = content::TextureFileBytes(Image(0, 4, 4, 4, false));
    content::Bytes const packed = content::TextureFileBytes(Image(0, 4, 4, 4, true));
    // Overwrites the little-endian word at a byte offset. The cases use 4 for width, 8 for height
    // and 12 for the compressed size.
    auto with = [](content::Bytes b, uint32_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(value >> (8 * i));
        return b;
    };
    auto cut = [](content::Bytes b, size_t size) {
        b.resize(size);
        return b;
    };
    struct Case {
        char const* what;
        content::Bytes bytes;
    } const cases[] = {
        {"empty", {}},
        {"header cut short", cut(raw, 12)},
        {"raw texels cut short", cut(raw, raw.size() - 1)},
        {"wider than a texture can be", with(raw, 4, 0x10000)},
        {"more texels than any texture holds", with(with(raw, 4, 0xFFFF), 8, 0xFFFF)},
        {"compressed size past the end", with(packed, 12, static_cast<uint32_t>(packed.size()))},
        {"compressed stream damaged", [&] { content::Bytes b = packed; b[20] ^= 0x5A; b[24] ^= 0xA5; return b; }()},
        {"inflates to fewer texels", with(packed, 8, 5)},
        {"inflates to more texels", with(packed, 8, 3)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TextureFile file;
        // A good image is loaded first, so the failed load must also drop what the object already
        // held.
        ASSERT_TRUE(file.Load(Write(raw)));
        // Cleared so the last debug line can only come from the load below.
        device::ClearDebugLines();
        std::string path = Write(c.bytes);
        EXPECT_FALSE(file.Load(path));
        EXPECT_EQ(file.GetTexels(), nullptr);
        EXPECT_EQ(file.GetWidth(), 0u);
        EXPECT_EQ(file.GetHeight(), 0u);
        std::vector<std::string> lines = device::DebugLines();
        ASSERT_FALSE(lines.empty());
        // rfind from position 0 returns 0 only when the line starts with the prefix.
        EXPECT_EQ(lines.back().rfind("TextureFile " + path + ": ", 0), 0u) << lines.back();
    }
    TextureFile file;
    EXPECT_FALSE(file.Load(Root() + "/missing.tex"));
}

using TextureUploadTest = Scene3dDisplayTest;

TEST_F(TextureUploadTest, RowsThatAreNotWholeWordsUploadAsStored)
{
    // 3 x 2 texels of 5-6-5: rows of 6 bytes, which GL reads at a stride of 8.
    uint16_t const red = 0xF800, green = 0x07E0, blue = 0x001F, white = 0xFFFF;
    // Row 0 is red, green, blue and row 1 is white, blue, red.
    uint16_t const texels[6] = {red, green, blue, white, blue, red};
    TextureFileDesc desc;
    desc.pixelFormat = 3;
    desc.width = 3;
    desc.height = 2;
    for (uint16_t t : texels) {
        // Low byte first, the little-endian order of the 16-bit texel.
        desc.texels.push_back(static_cast<uint8_t>(t));
        desc.texels.push_back(static_cast<uint8_t>(t >> 8));
    }
    std::string path = Root() + "/odd.tex";
    ASSERT_TRUE(content::WriteTextureFile(path, desc));
    // Sets a pixel-space orthographic view and clears it to black, so unpainted pixels read as
    // black.
    ClearPixelView();
    TextureFile file;
    ASSERT_TRUE(file.Load(path));
    hv::GLTexture texture(hv::TextureFormat::eRGB);
    file.UpdateTexture(texture);
    EXPECT_EQ(texture.GetWidth(), 3);
    EXPECT_EQ(texture.GetHeight(), 2);
    // 30 x 20 pixels for 3 x 2 texels makes each texel 10 pixels square; the samples at 5, 15 and
    // 25 are texel centres.
    DrawTexturedQuad(texture, 0, 0, 30, 20);
    Frame f = ReadFrame();
    EXPECT_EQ(f.At(5, 5), kRed);
    EXPECT_EQ(f.At(15, 5), kGreen);
    EXPECT_EQ(f.At(25, 5), kBlue);
    EXPECT_EQ(f.At(5, 15), kWhite);
    EXPECT_EQ(f.At(15, 15), kBlue);
    EXPECT_EQ(f.At(25, 15), kRed);
    texture.Free();
}

TEST_F(TextureUploadTest, OneByteTexelsIntoAnRgbaTextureReadNoFurtherThanTheImage)
{
    // A byte format into an RGBA texture: GL takes four bytes a texel. The picture is
    // meaningless, but the upload must stay inside what was handed over (the sanitizer
    // build watches this).
    TextureFile file;
    ASSERT_TRUE(file.Load([&] {
        std::string path = Root() + "/bytes.tex";
        // Format 4 with 1 byte a texel: 5 x 3 gives 15 bytes, while RGBA would take 60.
        content::WriteTextureFile(path, Image(4, 5, 3, 1, false));
        return path;
    }()));
    hv::GLTexture texture(hv::TextureFormat::eRGBA);
    file.UpdateTexture(texture);
    EXPECT_EQ(texture.GetWidth(), 5);
    // A non-zero id shows that a texture was created.
    EXPECT_NE(texture.GetTextureId(), 0u);
    texture.Free();
}

} // namespace
