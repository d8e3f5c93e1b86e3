// The host's look over a module file before the loader maps it, on damaged modules.
// The check reads only the headers, the tables they point at and the file's size, so an
// input is the file's size and the pieces that hold bytes (offset, length, bytes); the
// rest of the file is a hole, and a module of megabytes costs nothing to write.
// Promises:
// - a refused file comes with a reason;
// - an accepted file holds its whole header, its program headers and every segment the
//   loader maps: the file cut anywhere short of them is refused, and a file refused when
//   cut stays refused when cut shorter.
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/ModuleFile.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using fuzz::Require;

// Sparse, but a bound keeps a damaged size from asking the file system for the absurd.
const uint64_t kMaxSize = uint64_t(1) << 30;
const size_t kMaxPieces = 8;

// The bytes at the front of the file, as far as they were written.
struct Image {
    uint64_t size = 0;
    std::vector<uint8_t> front; // the first bytes, holes as zeros
};

bool Read(Image const& image, uint64_t offset, void* out, size_t n)
{
    if (offset > image.size || n > image.size - offset)
        return false;
    std::memset(out, 0, n);
    if (offset < image.front.size())
        std::memcpy(out, image.front.data() + offset, std::min<uint64_t>(n, image.front.size() - offset));
    return true;
}

// The end of what the loader maps, when the image is a module of this machine's kind;
// 0 when it is not one (then nothing is promised beyond a reason for its refusal).
uint64_t MappedEnd(Image const& image)
{
    ElfW(Ehdr) h;
    if (!Read(image, 0, &h, sizeof h) || std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0 ||
        h.e_phentsize != sizeof(ElfW(Phdr)))
        return 0;
    uint64_t end = std::max<uint64_t>(sizeof h, uint64_t(h.e_phoff) + uint64_t(h.e_phnum) * sizeof(ElfW(Phdr)));
    for (uint16_t i = 0; i < h.e_phnum; ++i) {
        ElfW(Phdr) p;
        if (!Read(image, h.e_phoff + uint64_t(i) * sizeof p, &p, sizeof p))
            return 0;
        if (p.p_type == PT_LOAD)
            end = std::max<uint64_t>(end, uint64_t(p.p_offset) + p.p_filesz);
    }
    return end;
}

bool Check(std::string const& path, uint64_t size)
{
    int const fd = open(path.c_str(), O_WRONLY);
    Require(fd >= 0 && ftruncate(fd, static_cast<off_t>(size)) == 0);
    close(fd);
    std::string why;
    bool const ok = host::CheckModuleFile(path, why);
    Require(ok || !why.empty());
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::InputReader in(data, size);
    Image image;
    image.size = (uint64_t(in.Word32()) | uint64_t(in.Word32()) << 32) % (kMaxSize + 1);
    std::string const& path = fuzz::InputPath();
    int const fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    Require(fd >= 0);
    for (size_t i = 0; i < kMaxPieces && in.Size() > 0; ++i) {
        uint64_t const offset = (uint64_t(in.Word32()) | uint64_t(in.Word32()) << 32) % kMaxSize;
        std::vector<uint8_t> const bytes = in.Take(in.Word16());
        Require(pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
                static_cast<ssize_t>(bytes.size()));
        // The headers sit at the front: only that much is kept to look at.
        uint64_t const end = std::min<uint64_t>(offset + bytes.size(), 1u << 16);
        if (offset < end) {
            if (image.front.size() < end)
                image.front.resize(end);
            std::copy(bytes.begin(), bytes.begin() + static_cast<long>(end - offset), image.front.begin() + static_cast<long>(offset));
        }
    }
    close(fd);

    bool const whole = Check(path, image.size);
    uint64_t const mapped = MappedEnd(image);
    if (!whole)
        return 0;
    Require(mapped != 0 && mapped <= image.size);
    // Cut from the longest down: each cut keeps the bytes of the longer ones before it,
    // so once refused a file stays refused.
    std::vector<uint64_t> cuts = {image.size - 1, (image.size + mapped) / 2, mapped, mapped - 1, mapped / 2, 0};
    std::sort(cuts.begin(), cuts.end(), [](uint64_t a, uint64_t b) { return a > b; });
    bool before = true;
    for (uint64_t cut : cuts) {
        if (cut >= image.size)
            continue;
        bool const ok = Check(path, cut);
        Require(!ok || (before && cut >= mapped));
        before = ok;
    }
    return 0;
}
