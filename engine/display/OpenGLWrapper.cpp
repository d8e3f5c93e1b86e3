/*
 * Creates and destroys the one OpenGLWrapper held in sm_pInstance. A second Create keeps the first
 * instance, and Destroy without one does nothing.
 */
#include "engine/display/OpenGLWrapper.h"

namespace hv {

OpenGLWrapper* OpenGLWrapper::sm_pInstance = nullptr;

void OpenGLWrapper::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new OpenGLWrapper();
    }
}

void OpenGLWrapper::Destroy()
{
    if (sm_pInstance != nullptr) {
        delete sm_pInstance;
        sm_pInstance = nullptr;
    }
}

} // namespace hv
