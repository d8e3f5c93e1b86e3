#ifndef HOST_DEVICEROOT_H
#define HOST_DEVICEROOT_H

#include <string>

namespace host {

// The device root of the run: the folder given, or a temporary one that is removed
// however the run ends.
class DeviceRoot {
public:
    DeviceRoot() = default;
    DeviceRoot(const DeviceRoot&) = delete;
    DeviceRoot& operator=(const DeviceRoot&) = delete;
    ~DeviceRoot() { Remove(); }

    // given empty: a temporary folder. False, with the reason printed, when it cannot
    // be made.
    bool Make(const std::string& given);

    // A crash kills this process before any destructor runs, so a temporary root is
    // watched from a parent process: the run goes on in a child, and the parent
    // removes the folder when the child ends, then ends the same way.
    void RemoveWhenTheRunEnds();

    const std::string& Path() const { return m_path; }
    bool IsTemporary() const { return m_temporary; }

private:
    void Remove();

    std::string m_path;
    bool m_temporary = false;
};

} // namespace host

#endif
