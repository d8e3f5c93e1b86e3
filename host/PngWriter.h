#ifndef HOST_PNGWRITER_H
#define HOST_PNGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Writes 8-bit RGBA pixels, top row first, as a PNG file.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace host

#endif
