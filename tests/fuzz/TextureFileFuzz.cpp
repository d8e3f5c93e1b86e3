// Texture files from arbitrary bytes. A refused file leaves the object empty; a loaded
// image holds exactly its texels, and written again, raw or packed, reads back the same.
#include <cstdint>
#include <cstdlib>

#include "engine/scene3d/TextureFile.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/TextureFileWriter.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

content::Bytes Texels(hv::TextureFile const& file)
{
    if (file.GetTexels() == nullptr)
        return content::Bytes();
    return content::Bytes(file.GetTexels(), file.GetTexels() + file.GetTexelBytes());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice::Begin(); // quiet, and the debug lines of earlier inputs dropped
    std::string const& path = fuzz::WriteInput(data, size);
    hv::TextureFile file;
    if (!file.Load(path)) {
        Check(file.GetTexels() == nullptr && file.GetWidth() == 0 && file.GetHeight() == 0);
        return 0;
    }
    uint32_t bytes = file.GetTexelBytes();
    Check((bytes == 0) == (file.GetTexels() == nullptr));

    for (bool compress : {false, true}) {
        content::TextureFileDesc desc;
        desc.pixelFormat = static_cast<uint32_t>(file.GetPixelFormat());
        desc.width = file.GetWidth();
        desc.height = file.GetHeight();
        desc.texels = Texels(file);
        desc.compress = compress && !desc.texels.empty();
        content::Bytes written = content::TextureFileBytes(desc);
        fuzz::WriteInput(written.data(), written.size());
        hv::TextureFile again;
        Check(again.Load(path));
        Check(again.GetPixelFormat() == file.GetPixelFormat());
        Check(again.GetWidth() == file.GetWidth() && again.GetHeight() == file.GetHeight());
        Check(Texels(again) == desc.texels);
    }
    return 0;
}
