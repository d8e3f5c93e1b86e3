#pragma once
// A GoogleTest fixture for anything that runs on the simulated device: a fresh device
// root in a temporary folder (removed afterwards), the device reset, the manual clock
// and the tablet model. OpenHeadlessDisplay opens the GL display for a model.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Vesk/VeskOpenGLConfig.h"
#include "device/Device.h"

namespace testsupport {
// One frame at the device's 30 frames a second, as tests step the manual clock.
constexpr uint32_t kFrameMs = 33;
} // namespace testsupport

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device root of this test, without a trailing '/'.
    const std::string& Root() const { return m_sRoot; }
    // The title folder (<root>/Title), set as the device's current title.
    const std::string& TitleFolder() const { return m_sTitleFolder; }

    // Makes <root>/<relative> and its parents; returns the full path.
    std::string MakeFolder(const std::string& relative) const;
    // Writes a file under the root (parents made); returns the full path.
    std::string WriteFile(const std::string& relative, const std::string& contents) const;
    // The whole file, or "" when it cannot be read.
    static std::string ReadFile(const std::string& path);

    // Switches the device to the model and opens its display (check IsValid()).
    static std::unique_ptr<Tarvex::Vesk::VeskOpenGLConfig> OpenHeadlessDisplay(device::Model model);

private:
    std::string m_sRoot;
    std::string m_sTitleFolder;
};

// Removes a folder and everything below it; true when it is gone.
bool RemoveTree(const std::string& path);
