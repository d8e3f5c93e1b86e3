/*
 * Counts GL calls by defining glDrawArrays, glTexImage2D and glTexSubImage2D with C linkage, so
 * the engine's calls to them reach these definitions. Each one records its call in a file-local
 * GLCallCounts and then passes its arguments on to the next definition of that name, found through
 * dlsym with RTLD_NEXT. GLCalls hands out that record by reference. ResetGLCalls replaces it with
 * a fresh one, so a test resets just before the calls it measures.
 */
#include "tests/engine/animation/GLCallCounter.h"

#include <GLES/gl.h>
#include <dlfcn.h>

namespace {

GLCallCounts g_counts;

// F is the pointer type matching the entry's signature.
template <typename F>
F Next(char const* name)
{
    // The driver's own entry, past this program's definition.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

GLCallCounts& GLCalls()
{
    return g_counts;
}

void ResetGLCalls()
{
    g_counts = GLCallCounts();
}

extern "C" {

GL_API void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    // The static local runs the lookup once, on the first call, and later calls reuse the pointer.
    static auto const real = Next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    // Only the vertex count is kept; mode and first are forwarded but not recorded.
    g_counts.drawArrays.push_back(count);
    real(mode, first, count);
}

GL_API void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                                     GLint border, GLenum format, GLenum type, const void* pixels)
{
    static auto const real =
        Next<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>("glTexImage2D");
    ++g_counts.texImage;
    real(target, level, internalformat, width, height, border, format, type, pixels);
}

GL_API void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                        GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    static auto const real =
        Next<void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>("glTexSubImage2D");
    ++g_counts.texSubImage;
    real(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

} // extern "C"
