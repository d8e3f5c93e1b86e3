#pragma once
// The debug module: diagnostic text to the device's debug stream.
//
// DebugOut writes the text as it stands (no formatting: a '%' stays a '%') when its
// level is at or below the module's debug level. The device echoes the text to stderr
// (unless the control side turns the echo off) and keeps every line for tests
// (device::DebugLines()).
#include <cstdint>

namespace Tarvex {
namespace Vesk {

class CDebugNexo {
public:
    explicit CDebugNexo(uint32_t signature = 0x400);
    ~CDebugNexo();

    void SetDebugLevel(int level);
    int GetDebugLevel() const;
    uint32_t GetSignature() const;

    void DebugOut(int level, const char* text) const;

private:
    uint32_t m_uSignature;
    int m_iLevel;
};

} // namespace Vesk
} // namespace Tarvex
