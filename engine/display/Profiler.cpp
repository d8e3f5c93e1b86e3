/*
 * Builds a named counter set: a null name becomes empty, and every counter starts at zero.
 */
#include "engine/display/Profiler.h"

namespace hv {

Profiler::Profiler(char const* name)
    : m_sName(name != nullptr ? name : "")
{
    Reset();
}

Profiler::~Profiler() {}

void Profiler::Reset()
{
    for (uint32_t& counter : m_uCounters) {
        counter = 0;
    }
}

} // namespace hv
