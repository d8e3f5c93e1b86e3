#ifndef TESTS_FRAMEWORK_CURRICULUM_USAGELOGRECORDS_H
#define TESTS_FRAMEWORK_CURRICULUM_USAGELOGRECORDS_H

// The device's usage-log records without their time stamps, which depend on the clock:
//   {"record":"HintRequest","id":18,"text":"which ring?"}
#include <string>
#include <vector>

#include "device/Device.h"

inline std::string Untimed(std::string record)
{
    std::string const key = "\"time\":";
    size_t const at = record.find(key);
    if (at != std::string::npos)
        record.erase(at, record.find(',', at) + 1 - at);
    return record;
}

// Every record appended so far, untimed, in order.
inline std::vector<std::string> UntimedLogRecords()
{
    std::vector<std::string> records;
    for (std::string const& r : device::LogRecords())
        records.push_back(Untimed(r));
    return records;
}

#endif
