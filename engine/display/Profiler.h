#ifndef HV_DISPLAY_PROFILER_H
#define HV_DISPLAY_PROFILER_H

#include <cstdint>
#include <string>

namespace hv {

// A named set of counters. Kept by the window manager for timing work; nothing fills it yet.
class Profiler
{
public:
    explicit Profiler(char const* name);
    virtual ~Profiler();

    std::string const& GetName() const { return m_sName; }
    void Reset();

    uint32_t m_uCounters[7];

private:
    std::string m_sName;
};

} // namespace hv

#endif
