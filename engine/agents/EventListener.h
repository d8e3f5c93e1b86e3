#ifndef HV_AGENTS_EVENTLISTENER_H
#define HV_AGENTS_EVENTLISTENER_H

#include "engine/agents/EventData.h"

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
