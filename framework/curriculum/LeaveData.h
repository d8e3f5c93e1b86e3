#ifndef HVFW_CURRICULUM_LEAVEDATA_H
#define HVFW_CURRICULUM_LEAVEDATA_H

#include <cstdint>

namespace hvfw {

// What a scope's exit record carries.
struct LeaveData {
    uint32_t m_uExitReason; // the scene manager's exit reason
    int32_t m_iValue;       // "Activity": passed on unchanged
};

} // namespace hvfw

#endif
