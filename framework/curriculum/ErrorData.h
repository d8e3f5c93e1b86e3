#ifndef HVFW_CURRICULUM_ERRORDATA_H
#define HVFW_CURRICULUM_ERRORDATA_H

namespace hvfw {

// Argument of the usage log's error entry, which the device log has no record for.
struct ErrorData {
};

} // namespace hvfw

#endif
