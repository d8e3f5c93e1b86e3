// The debug module: text to stderr and to the device's record of debug lines.
#include "Vesk/CDebugNexo.h"

#include <cstdio>
#include <string>

#include "DeviceState.h"

namespace Tarvex {
namespace Vesk {

namespace {
const int kDefaultDebugLevel = 4;
// A long run keeps the newest lines only.
const size_t kMaxKeptLines = 100000;
} // namespace

CDebugNexo::CDebugNexo(uint32_t signature) : m_uSignature(signature), m_iLevel(kDefaultDebugLevel)
{
}
CDebugNexo::~CDebugNexo()
{
}

void CDebugNexo::SetDebugLevel(int level)
{
    m_iLevel = level;
}
int CDebugNexo::GetDebugLevel() const
{
    return m_iLevel;
}
uint32_t CDebugNexo::GetSignature() const
{
    return m_uSignature;
}

void CDebugNexo::DebugOut(int level, const char* text) const
{
    if (text == nullptr || level > m_iLevel)
        return;
    device::DeviceState& s = device::GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.debugLines.size() >= kMaxKeptLines)
        s.debugLines.erase(s.debugLines.begin(), s.debugLines.begin() + kMaxKeptLines / 2);
    s.debugLines.emplace_back(text);
    if (s.debugEcho) {
        // fputs, not printf: the text is written as it stands.
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}

} // namespace Vesk
} // namespace Tarvex
