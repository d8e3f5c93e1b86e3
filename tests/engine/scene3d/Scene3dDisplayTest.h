#ifndef TESTS_ENGINE_SCENE3D_SCENE3DDISPLAYTEST_H
#define TESTS_ENGINE_SCENE3D_SCENE3DDISPLAYTEST_H

// The 3D tests that touch GL: the tablet's headless display, and a view in screen
// pixels cleared to black for tests that read the frame back.
#include <GLES/gl.h>

#include "engine/display/ScreenManager.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "tests/engine/display/DisplayFixture.h"

class Scene3dDisplayTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(device::Model::Tablet);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    static void ClearPixelView()
    {
        hv::ApplyOrthographicProjection(hv::ScreenManager::Get(), hv::Fixed(0), hv::Fixed(-1000));
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

#endif
