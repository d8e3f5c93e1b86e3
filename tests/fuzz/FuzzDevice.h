#ifndef TESTS_FUZZ_FUZZDEVICE_H
#define TESTS_FUZZ_FUZZDEVICE_H

// The simulated device for targets whose parsers read from its root: a temporary root
// of the process's own (removed at exit), player 1 signed in, the debug output quiet.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "device/Device.h"
#include "tests/fuzz/FuzzFile.h"

namespace fuzz {

class FuzzDevice {
public:
    // The device, with the debug lines of earlier inputs dropped (the device keeps them all).
    static FuzzDevice& Begin()
    {
        static FuzzDevice device;
        device::ClearDebugLines();
        return device;
    }

    std::string const& Root() const { return m_sRoot; }
    std::string PlayerFolder() const { return m_sRoot + "/Players/1"; }

private:
    FuzzDevice()
    {
        m_sRoot = TempRoot() + "/device-fuzz-XXXXXX";
        Require(mkdtemp(&m_sRoot[0]) != nullptr);
        device::Reset();
        device::SetDebugEcho(false);
        device::SetRoot(m_sRoot);
        device::SetTitleFolder(m_sRoot);
        device::SetPackageId("Fuzz");
        device::SetPlayer(1);
    }
    ~FuzzDevice()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_sRoot, ignored);
    }
    FuzzDevice(FuzzDevice const&) = delete;
    FuzzDevice& operator=(FuzzDevice const&) = delete;

    std::string m_sRoot;
};

} // namespace fuzz

#endif
