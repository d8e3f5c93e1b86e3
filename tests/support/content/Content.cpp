/*
 * Little-endian byte appenders and whole-file writers used by the content writers. WriteFile makes
 * missing parent folders through MakeDirs before opening the file, so callers may name files in
 * folders not yet created.
 */
#include "tests/support/content/Content.h"

#include <cstdio>
#include <filesystem>

namespace content {

void PutU16(Bytes& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutI32(Bytes& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

void PutBytes(Bytes& out, const void* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

bool MakeDirs(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The is_directory check confirms the path really is a folder, whether it was just made or
    // already existed.
    return !ec && std::filesystem::is_directory(path);
}

bool WriteFile(const std::string& path, const Bytes& data)
{
    std::filesystem::path p(path);
    if (p.has_parent_path() && !MakeDirs(p.parent_path().string()))
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // Empty data writes nothing but still creates or truncates the file.
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // The file is closed even when fwrite failed. A failed close also counts as failure, since
    // buffered bytes are flushed there.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

bool WriteText(const std::string& path, const std::string& text)
{
    return WriteFile(path, Bytes(text.begin(), text.end()));
}

} // namespace content
