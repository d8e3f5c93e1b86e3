#ifndef HV_CORE_EVENTDATA_H
#define HV_CORE_EVENTDATA_H

#include <cstdint>

namespace hv {

// Head of every event record; richer events extend it and are passed by
// pointer to this base.
struct EventData {
    uint32_t m_uEventId;
    uint32_t m_uValue;
};

} // namespace hv

#endif
