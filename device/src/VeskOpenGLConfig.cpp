// The OpenGL ES set-up: a headless EGL display, an ES 1.x context and a pbuffer surface.
#include "Vesk/VeskOpenGLConfig.h"

#include <EGL/eglext.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "device/Device.h"

namespace Tarvex {
namespace Vesk {

namespace {

std::mutex s_displayMutex;
EGLDisplay s_display = EGL_NO_DISPLAY;

bool HasClientExtension(const char* name)
{
    const char* list = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (list == nullptr)
        return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

EGLDisplay OpenDisplay()
{
    // No window system here: draw off-screen in software so every run gives the same
    // pixels. The user's own settings win.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // Shaders are built afresh in every run: a cache on disk would make a run depend
    // on the runs before it.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    // The handheld draws on one core: the software rasteriser does too, so no worker
    // threads of the driver outlive a frame (or confuse a leak checker at exit).
    setenv("LP_NUM_THREADS", "0", 0);
    // The rasteriser's compiled vertex path reads 16.16 texture coordinates of 0.75 and
    // over a little off, so a tile packed far right in a 1024-wide atlas loses its left
    // column; the interpreted path reads them exactly, as the device does.
    setenv("DRAW_USE_LLVM", "0", 0);

    EGLDisplay display = EGL_NO_DISPLAY;
    if (HasClientExtension("EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr)
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr))
            display = EGL_NO_DISPLAY;
    }
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr))
            display = EGL_NO_DISPLAY;
    }
    return display;
}

// The display is opened once and stays open for the life of the process, as the
// device's own display does: terminating it would unload the driver under anything
// still holding its memory, and reopening costs a driver load each time.
EGLDisplay AcquireDisplay()
{
    std::lock_guard<std::mutex> lock(s_displayMutex);
    if (s_display == EGL_NO_DISPLAY)
        s_display = OpenDisplay();
    return s_display;
}

} // namespace

VeskOpenGLConfig::VeskOpenGLConfig(int, int)
    : m_pDisplay(EGL_NO_DISPLAY), m_pContext(EGL_NO_CONTEXT), m_pSurface(EGL_NO_SURFACE), m_pConfig(nullptr),
      m_iWidth(device::ScreenWidth()), m_iHeight(device::ScreenHeight())
{
    EGLDisplay display = AcquireDisplay();
    if (display == EGL_NO_DISPLAY) {
        std::fprintf(stderr, "device: no EGL display (error 0x%x)\n", eglGetError());
        return;
    }
    m_pDisplay = display;

    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    16,
                                    EGL_NONE};
    EGLint count = 0;
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, configAttribs, &m_pConfig, 1, &count) ||
        count < 1) {
        std::fprintf(stderr, "device: no EGL config for OpenGL ES 1.x (error 0x%x)\n", eglGetError());
        return;
    }

    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    m_pContext = eglCreateContext(display, m_pConfig, EGL_NO_CONTEXT, contextAttribs);
    if (m_pContext == EGL_NO_CONTEXT) {
        std::fprintf(stderr, "device: cannot create an OpenGL ES 1.x context (error 0x%x)\n", eglGetError());
        return;
    }

    const EGLint surfaceAttribs[] = {EGL_WIDTH, m_iWidth, EGL_HEIGHT, m_iHeight, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, m_pConfig, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) {
        std::fprintf(stderr, "device: cannot create a %dx%d surface (error 0x%x)\n", m_iWidth, m_iHeight,
                     eglGetError());
        return;
    }
    if (!eglMakeCurrent(display, surface, surface, m_pContext)) {
        std::fprintf(stderr, "device: cannot make the GL context current (error 0x%x)\n", eglGetError());
        eglDestroySurface(display, surface);
        return;
    }
    m_pSurface = surface;
}

VeskOpenGLConfig::~VeskOpenGLConfig()
{
    if (m_pDisplay == EGL_NO_DISPLAY)
        return;
    if (eglGetCurrentContext() == m_pContext)
        eglMakeCurrent(m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_pSurface != EGL_NO_SURFACE)
        eglDestroySurface(m_pDisplay, m_pSurface);
    if (m_pContext != EGL_NO_CONTEXT)
        eglDestroyContext(m_pDisplay, m_pContext);
    // With nothing left current, drop this thread's EGL state as well.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT)
        eglReleaseThread();
}

} // namespace Vesk
} // namespace Tarvex
