// The display's swap. On the device a swap presents the frame: whatever was drawn is on
// the screen when it returns. The stand-in draws into a pbuffer, where a swap does
// nothing at all, so the software renderer would hold dozens of frames and draw them
// in one long burst. This swap finishes the frame first, then hands over to EGL's own.
//
// libdevice.so comes before the EGL library in every program that loads the module, so
// its definition is the one the module's call reaches.
#include <EGL/egl.h>
#include <GLES/gl.h>
#include <dlfcn.h>

#include <atomic>

#include "device/Device.h"

namespace {
std::atomic<uint64_t> s_presented{0};

using SwapFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface);

SwapFn NextSwap()
{
    static const SwapFn next = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
    return next;
}
} // namespace

extern "C" EGLAPI EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    if (surface != EGL_NO_SURFACE && eglGetCurrentSurface(EGL_DRAW) == surface) {
        glFinish();
        s_presented.fetch_add(1, std::memory_order_relaxed);
    }
    SwapFn next = NextSwap();
    return next != nullptr ? next(display, surface) : EGL_FALSE;
}

namespace device {

uint64_t FramesPresented()
{
    return s_presented.load(std::memory_order_relaxed);
}

} // namespace device
