#ifndef TESTS_FRAMEWORK_WINDOWFIXTURE_H
#define TESTS_FRAMEWORK_WINDOWFIXTURE_H

// The device (for diagnostics) and a window manager for windows that draw nothing.
#include <algorithm>

#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "tests/support/DeviceFixture.h"

class TestView : public hv::Window {
public:
    void Draw() override {}
};

class WindowTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        hv::WindowManager::Create();
    }
    void TearDown() override
    {
        hv::WindowManager::Destroy();
        DeviceTest::TearDown();
    }

    static hv::WindowManager::WindowList const& OpenViews() { return hv::WindowManager::sm_pInstance->GetWindows(); }
    // How often the window stands in the normal or the top list.
    static long Listed(hv::Window* w, bool top)
    {
        hv::WindowManager::WindowList const& l =
            top ? hv::WindowManager::sm_pInstance->GetTopWindows() : hv::WindowManager::sm_pInstance->GetWindows();
        return std::count(l.begin(), l.end(), w);
    }
};

#endif
