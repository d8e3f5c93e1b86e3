#pragma once
// The event module: a process-wide list of listeners for the device's input events
// (the touch queue registers here). A device module that raises an event calls
// PostEvent; every registered listener whose type list takes the event's type gets
// Notify, on the poster's thread, in the order the listeners registered.
//
// Once UnregisterEventListener has returned, the listener is never called again
// (a delivery in progress on another thread is waited for). A listener may
// unregister itself, or others, from inside Notify.
#include "Vesk/IEventListener.h"

namespace Tarvex {
namespace Vesk {

typedef uint32_t tEventRegistrationFlags;

class CEventNexo {
public:
    CEventNexo();
    ~CEventNexo();

    // Registering a listener twice keeps one entry. flags are reserved (pass 0).
    tEventStatus RegisterEventListener(IEventListener* listener, tEventRegistrationFlags flags = 0);
    tEventStatus UnregisterEventListener(IEventListener* listener);

    // Delivers message to every registered listener that takes its type.
    // Returns how many listeners were called.
    uint32_t PostEvent(const IEventMessage& message) const;

    static uint32_t ListenerCount();
};

} // namespace Vesk
} // namespace Tarvex
