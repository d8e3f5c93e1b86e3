#ifndef HV_DISPLAY_OPENGLWRAPPER_H
#define HV_DISPLAY_OPENGLWRAPPER_H

namespace hv {

// Marks the lifetime of the GL context; the screen manager creates and destroys it.
class OpenGLWrapper
{
public:
    static void Create();
    static void Destroy();

    static OpenGLWrapper* sm_pInstance;

private:
    OpenGLWrapper() {}
    ~OpenGLWrapper() {}
    OpenGLWrapper(OpenGLWrapper const&) = delete;
    OpenGLWrapper& operator=(OpenGLWrapper const&) = delete;
};

} // namespace hv

#endif
