#ifndef TESTS_SUPPORT_CONTENT_CONTENT_H
#define TESTS_SUPPORT_CONTENT_CONTENT_H

#include <cstdint>
#include <string>
#include <vector>

// Small helpers shared by the content writers: byte buffers in the device's
// little-endian layout and files written whole.
namespace content {

using Bytes = std::vector<uint8_t>;

void PutU16(Bytes& out, uint16_t v);
void PutU32(Bytes& out, uint32_t v);
void PutI32(Bytes& out, int32_t v);
void PutBytes(Bytes& out, const void* data, size_t size);

// Creates missing parent folders. Returns false when the file cannot be written.
bool WriteFile(const std::string& path, const Bytes& data);
bool WriteText(const std::string& path, const std::string& text);
bool MakeDirs(const std::string& path);

} // namespace content

#endif
