#ifndef HVFW_CURRICULUM_DEBUGDATA_H
#define HVFW_CURRICULUM_DEBUGDATA_H

namespace hvfw {

// Argument of the usage log's debug entry, which the device log has no record for.
struct DebugData {
};

} // namespace hvfw

#endif
