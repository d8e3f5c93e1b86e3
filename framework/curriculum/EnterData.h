#ifndef HVFW_CURRICULUM_ENTERDATA_H
#define HVFW_CURRICULUM_ENTERDATA_H

#include <cstdint>

namespace hvfw {

// What a scope's start record carries. The texts are the caller's and need only live
// through the call.
struct EnterData {
    uint32_t m_uProductId;     // "Title"
    uint8_t m_uFlag;           // "Title"
    char const* m_pActivity;   // "Activity": the activity's name
    char const* m_pDetail;     // "Title": the part number; "Activity": the first detail
    char const* m_pExtra;      // "Title": the package version; "Activity": the second detail
};

} // namespace hvfw

#endif
