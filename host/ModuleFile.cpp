/*
 * Checks, before loading, that a module file looks like a complete shared object for this machine.
 * It opens the file without blocking and requires a plain file. It reads the ELF header and
 * compares its class, byte order and type with the host's. It then checks that the program header
 * table, each segment's file bytes and any section headers and their sections lie within the
 * file's size. On refusal it returns false with a one-line reason in why; many reasons say the
 * file seems cut short.
 */
#include "host/ModuleFile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace host {

namespace {

// ElfW picks the 32- or 64-bit ELF structures that match this build.
typedef ElfW(Ehdr) Header;
typedef ElfW(Phdr) ProgramHeader;
typedef ElfW(Shdr) SectionHeader;

#if defined(__LP64__)
// The class and byte order the module must have are the host's own, chosen at compile time.
const unsigned char kClass = ELFCLASS64;
#else
const unsigned char kClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
const unsigned char kData = ELFDATA2LSB;
#else
const unsigned char kData = ELFDATA2MSB;
#endif

// Owns the descriptor and closes it on every return path; a failed open holds -1 and closes
// nothing.
class File {
public:
    explicit File(int fd) : m_fd(fd) {}
    ~File()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int Get() const { return m_fd; }

    // Reads exactly size bytes at offset.
    bool ReadAt(uint64_t offset, void* out, size_t size) const
    {
        char* p = static_cast<char*>(out);
        while (size > 0) {
            // Retries a read interrupted by a signal; a read that returns 0 means the file ended
            // early, and that counts as failure.
            const ssize_t n = pread(m_fd, p, size, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            p += n;
            size -= static_cast<size_t>(n);
            offset += static_cast<uint64_t>(n);
        }
        return true;
    }

private:
    int m_fd;
};

// [offset, offset + size) lies within a file of fileSize bytes.
bool Within(uint64_t offset, uint64_t size, uint64_t fileSize)
{
    // Comparing the size with the room left avoids overflowing offset + size: offset 100, size 50
    // in a 120-byte file gives 50 <= 20, which is false.
    return offset <= fileSize && size <= fileSize - offset;
}

// Stores the reason and returns false, so each check can refuse in one statement.
bool Refuse(std::string& why, const std::string& reason)
{
    why = reason;
    return false;
}

} // namespace

bool CheckModuleFile(const std::string& path, std::string& why)
{
    // Not blocking: a pipe in the module's place must not hold the host up.
    File file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        return Refuse(why, std::strerror(errno));
    struct stat st;
    if (fstat(file.Get(), &st) != 0)
        return Refuse(why, std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return Refuse(why, "not a plain file");
    const uint64_t size = static_cast<uint64_t>(st.st_size);

    Header h;
    // The size is checked first so a short file gets a message that says how short it is.
    if (size < sizeof h || !file.ReadAt(0, &h, sizeof h))
        return Refuse(why, "too short for a module's header (" + std::to_string(size) + " bytes)");
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0)
        return Refuse(why, "not a shared object");
    if (h.e_ident[EI_CLASS] != kClass || h.e_ident[EI_DATA] != kData)
        return Refuse(why, "a module for another kind of machine");
    if (h.e_type != ET_DYN)
        return Refuse(why, "not a shared object");

    // The entry size must equal the native structure, or reading the table into the vector would
    // misplace fields; the count is multiplied in 64 bits.
    if (h.e_phnum == 0 || h.e_phentsize != sizeof(ProgramHeader) ||
        !Within(h.e_phoff, uint64_t(h.e_phnum) * sizeof(ProgramHeader), size))
        return Refuse(why, "its program headers lie outside the file (" + std::to_string(size) + " bytes): cut short?");
    std::vector<ProgramHeader> segments(h.e_phnum);
    if (!file.ReadAt(h.e_phoff, segments.data(), segments.size() * sizeof(ProgramHeader)))
        return Refuse(why, "its program headers cannot be read");
    for (size_t i = 0; i < segments.size(); ++i) {
        const ProgramHeader& p = segments[i];
        if (!Within(p.p_offset, p.p_filesz, size))
            return Refuse(why, "segment " + std::to_string(i) + " ends at byte " +
                                   std::to_string(uint64_t(p.p_offset) + p.p_filesz) + ", past the end of the file (" +
                                   std::to_string(size) + " bytes): cut short?");
        // A loaded segment may map more than it holds (the rest is zero-filled), never less.
        if (p.p_type == PT_LOAD && p.p_filesz > p.p_memsz)
            return Refuse(why, "segment " + std::to_string(i) + " holds more than it maps");
    }

    // The section tables are not mapped, but a file cut short loses them first.
    // (A count of 0 with a table means more sections than the header can count; such a
    // module is left to the loader.)
    if (h.e_shoff != 0 && h.e_shnum != 0) {
        if (h.e_shentsize != sizeof(SectionHeader) ||
            !Within(h.e_shoff, uint64_t(h.e_shnum) * sizeof(SectionHeader), size))
            return Refuse(why, "its section headers lie outside the file (" + std::to_string(size) +
                                   " bytes): cut short?");
        std::vector<SectionHeader> sections(h.e_shnum);
        if (!file.ReadAt(h.e_shoff, sections.data(), sections.size() * sizeof(SectionHeader)))
            return Refuse(why, "its section headers cannot be read");
        for (size_t i = 0; i < sections.size(); ++i) {
            const SectionHeader& s = sections[i];
            // SHT_NOBITS sections take up no bytes in the file, so their offsets are not checked.
            if (s.sh_type != SHT_NOBITS && !Within(s.sh_offset, s.sh_size, size))
                return Refuse(why, "section " + std::to_string(i) + " lies past the end of the file (" +
                                       std::to_string(size) + " bytes): cut short?");
        }
    }
    return true;
}

} // namespace host
