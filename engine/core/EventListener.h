#ifndef HV_CORE_EVENTLISTENER_H
#define HV_CORE_EVENTLISTENER_H

#include "engine/core/EventData.h"

namespace hv {

// Receiver of a source's events. Listeners are never deleted through this
// interface, so its destructor is protected and not virtual.
template <class T>
class EventListener {
public:
    virtual void OnEventOccurred(T* source, EventData const* data) = 0;

protected:
    EventListener() = default;
    EventListener(EventListener const&) = default;
    EventListener& operator=(EventListener const&) = default;
    ~EventListener() = default;
};

} // namespace hv

#endif
