#ifndef HV_DISPLAY_CAMERANOTIFIER_H
#define HV_DISPLAY_CAMERANOTIFIER_H

#include <cstdint>

namespace hv {

// Where a camera reports the end of its pans: the function is called with the object
// and the camera's event word (0: a pan reached its point; 1: a pan was replaced by
// tracking or cut short by a snap). Nothing is called while the object is null.
struct CameraNotifier
{
    typedef void (*Function)(void* pObject, uint32_t* pEvent);

    void* m_pObject;
    Function m_pFunction;

    void Notify(uint32_t* pEvent) const
    {
        if (m_pObject != nullptr && m_pFunction != nullptr) {
            m_pFunction(m_pObject, pEvent);
        }
    }
};

} // namespace hv

#endif
