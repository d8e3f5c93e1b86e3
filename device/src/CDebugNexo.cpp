// The debug module: text to stderr and to the device's record of debug lines.
#include "Vesk/CDebugNexo.h"

#include <cstdio>
#include <string>

#include "DeviceState.h"

namespace Tarvex {
namespace Vesk {

namespace {
const int kDefaultDebugLevel = 4;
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
    s.debugLines.Add(text);
    if (s.debugEcho) {
        // fputs, not printf: the text is written as it stands.
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}

} // namespace Vesk
} // namespace Tarvex
