// Frames that nobody looks at. A scripted run looks at a few frames (its screenshots) out
// of thousands, and the software renderer spends most of a run filling pixels. While
// drawing is off, the current context's scissor box is empty: every call the module makes
// still runs, but no pixel is filled. The module clears the whole screen at the start of
// every frame, so a frame drawn after undrawn ones is the frame it would have been.
//
// What would break that is a module reading the frame buffer back (a copy into a texture,
// a read of pixels) or setting a scissor box of its own while drawing is off: those calls
// are caught here, passed on, and counted, so the host can refuse the run's pictures.
//
// libdevice.so comes before the GL library in every program that loads the module, so
// these definitions are the ones the module's calls reach (as with the swap).
#include <EGL/egl.h>
#include <GLES/gl.h>
#include <dlfcn.h>

#include <atomic>

#include "device/Device.h"
#include "FrameDrawing.h"

namespace {

std::atomic<bool> s_drawing{true};
std::atomic<uint64_t> s_undrawnReads{0};

// The scissor test as the device last set it for an undrawn stretch: drawing again turns
// off only what the device turned on.
bool s_scissorSet = false;

template <typename Fn>
Fn Next(char const* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

void NoteRead()
{
    if (!s_drawing.load(std::memory_order_relaxed))
        s_undrawnReads.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" {

GL_API void GL_APIENTRY glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                     void* pixels)
{
    using Fn = void(GL_APIENTRY*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    static const Fn next = Next<Fn>("glReadPixels");
    NoteRead();
    if (next != nullptr)
        next(x, y, width, height, format, type, pixels);
}

GL_API void GL_APIENTRY glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    using Fn = void(GL_APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
    static const Fn next = Next<Fn>("glScissor");
    NoteRead();
    if (next != nullptr)
        next(x, y, width, height);
}

GL_API void GL_APIENTRY glCopyTexImage2D(GLenum target, GLint level, GLenum internalformat, GLint x, GLint y,
                                         GLsizei width, GLsizei height, GLint border)
{
    using Fn = void(GL_APIENTRY*)(GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint);
    static const Fn next = Next<Fn>("glCopyTexImage2D");
    NoteRead();
    if (next != nullptr)
        next(target, level, internalformat, x, y, width, height, border);
}

GL_API void GL_APIENTRY glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                            GLsizei width, GLsizei height)
{
    using Fn = void(GL_APIENTRY*)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei);
    static const Fn next = Next<Fn>("glCopyTexSubImage2D");
    NoteRead();
    if (next != nullptr)
        next(target, level, xoffset, yoffset, x, y, width, height);
}

} // extern "C"

namespace device {

void SetDrawing(bool draw)
{
    s_drawing.store(draw, std::memory_order_relaxed);
    // Without a current context there is nothing to set: the module has not opened its
    // display yet, and its first frame clears whatever the default state draws.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        s_scissorSet = false;
        return;
    }
    if (!draw) {
        using Fn = void(GL_APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
        static const Fn scissor = Next<Fn>("glScissor");
        glEnable(GL_SCISSOR_TEST);
        if (scissor != nullptr)
            scissor(0, 0, 0, 0);
        s_scissorSet = true;
    } else if (s_scissorSet) {
        glDisable(GL_SCISSOR_TEST);
        s_scissorSet = false;
    }
}

bool Drawing()
{
    return s_drawing.load(std::memory_order_relaxed);
}

uint64_t UndrawnReads()
{
    return s_undrawnReads.load(std::memory_order_relaxed);
}

void ResetFrameDrawing()
{
    s_drawing.store(true, std::memory_order_relaxed);
    s_undrawnReads.store(0, std::memory_order_relaxed);
    s_scissorSet = false;
}

} // namespace device
