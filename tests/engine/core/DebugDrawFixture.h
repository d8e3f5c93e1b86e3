#ifndef TESTS_ENGINE_CORE_DEBUGDRAWFIXTURE_H
#define TESTS_ENGINE_CORE_DEBUGDRAWFIXTURE_H

// For the core classes that draw their own debug lines: the handheld's headless
// display with a y-down pixel projection, cleared to black, and its pixels counted.
#include <GLES/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "tests/support/DeviceFixture.h"

class DebugDrawTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetDebugEcho(false);
    }
    void TearDown() override
    {
        m_pGL.reset();
        DeviceTest::TearDown();
    }

    // 320 x 240 pixels, (0, 0) at the top left.
    bool OpenScreen()
    {
        m_pGL = OpenHeadlessDisplay(device::Model::Handheld);
        if (!m_pGL->IsValid())
            return false;
        glViewport(0, 0, 320, 240);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, 320 << 16, 240 << 16, 0, -(1 << 16), 1 << 16);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    // The frame as rows of RGBA, top row first.
    std::vector<uint8_t> Pixels(int& width)
    {
        std::vector<uint8_t> rgba;
        int height = 0;
        EXPECT_TRUE(device::ReadPixels(rgba, width, height));
        return rgba;
    }

    // Pixels of exactly this colour.
    int Count(uint8_t r, uint8_t g, uint8_t b)
    {
        int width = 0;
        std::vector<uint8_t> rgba = Pixels(width);
        int n = 0;
        for (size_t i = 0; i + 2 < rgba.size(); i += 4)
            n += rgba[i] == r && rgba[i + 1] == g && rgba[i + 2] == b;
        return n;
    }

private:
    std::unique_ptr<Tarvex::Vesk::VeskOpenGLConfig> m_pGL;
};

#endif
