#pragma once
// The OpenGL ES set-up: constructing one creates an EGL display, an OpenGL ES 1.x
// context and a surface of the current model's screen size, and makes them current
// on the calling thread; destroying it releases them.
//
// The device draws headless: a pbuffer surface on a surfaceless display, so pixels can
// be read back (device::ReadPixels). The first word is the EGLDisplay, the third the
// EGLSurface; callers hand those to eglSwapInterval and eglSwapBuffers.
#include <EGL/egl.h>

namespace Tarvex {
namespace Vesk {

class VeskOpenGLConfig {
public:
    // The two arguments pick the buffer layout on the real device; here any values
    // give an RGBA8888 surface with a depth buffer.
    VeskOpenGLConfig(int major = 2, int depthBits = 14);
    ~VeskOpenGLConfig();

    VeskOpenGLConfig(const VeskOpenGLConfig&) = delete;
    VeskOpenGLConfig& operator=(const VeskOpenGLConfig&) = delete;

    // True when the display, context and surface were all made and made current.
    bool IsValid() const { return m_pSurface != EGL_NO_SURFACE && m_pContext != EGL_NO_CONTEXT; }

    // Layout is relied on: display, context, surface.
    EGLDisplay m_pDisplay;
    EGLContext m_pContext;
    EGLSurface m_pSurface;
    EGLConfig m_pConfig;
    int m_iWidth;
    int m_iHeight;
};

} // namespace Vesk
} // namespace Tarvex
