#ifndef HV_CORE_LOADER_H
#define HV_CORE_LOADER_H

#include <cstdint>
#include <string>

namespace hv {

// Reads whole files into one heap block that loaders parse in place.
class Loader {
public:
    // A new[] block of exactly the file's length (no terminator added), or null when the
    // path is not a readable plain file. The length goes through size when it is given.
    static void* LoadFile(std::string const& path, uint32_t* size);
    // Frees a block from LoadFile; null is ignored.
    static void UnloadFile(void* buffer);
    // The file's length in bytes; 0 when it is not a plain file or cannot be measured.
    static uint32_t GetFileSize(std::string const& path);
};

} // namespace hv

#endif
