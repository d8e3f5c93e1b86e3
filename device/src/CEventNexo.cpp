// The event module's listener list, shared by every CEventNexo object.
#include "Vesk/CEventNexo.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Tarvex {
namespace Vesk {

namespace {

struct Registry {
    std::mutex listLock;
    // Held for a whole delivery, so an unregistered listener is never called later;
    // recursive because a listener may post or unregister from inside Notify.
    std::recursive_mutex deliveryLock;
    std::vector<IEventListener*> listeners;
};

Registry& TheRegistry()
{
    // Never destroyed: modules may still post while static objects go away.
    static Registry* s_pRegistry = new Registry;
    return *s_pRegistry;
}

} // namespace

CEventNexo::CEventNexo()
{
}
CEventNexo::~CEventNexo()
{
}

tEventStatus CEventNexo::RegisterEventListener(IEventListener* listener, tEventRegistrationFlags)
{
    if (!listener)
        return kEventStatusOK;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.listLock);
    if (std::find(r.listeners.begin(), r.listeners.end(), listener) == r.listeners.end())
        r.listeners.push_back(listener);
    return kEventStatusOK;
}

tEventStatus CEventNexo::UnregisterEventListener(IEventListener* listener)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::recursive_mutex> delivery(r.deliveryLock);
    std::lock_guard<std::mutex> lock(r.listLock);
    r.listeners.erase(std::remove(r.listeners.begin(), r.listeners.end(), listener), r.listeners.end());
    return kEventStatusOK;
}

uint32_t CEventNexo::PostEvent(const IEventMessage& message) const
{
    Registry& r = TheRegistry();
    std::lock_guard<std::recursive_mutex> delivery(r.deliveryLock);
    std::vector<IEventListener*> snapshot;
    {
        std::lock_guard<std::mutex> lock(r.listLock);
        snapshot = r.listeners;
    }
    uint32_t called = 0;
    for (IEventListener* l : snapshot) {
        {
            // Skip a listener that an earlier one unregistered during this delivery.
            std::lock_guard<std::mutex> lock(r.listLock);
            if (std::find(r.listeners.begin(), r.listeners.end(), l) == r.listeners.end())
                continue;
        }
        if (!l->TakesEvent(message.GetEventType()))
            continue;
        l->Notify(message);
        ++called;
    }
    return called;
}

uint32_t CEventNexo::ListenerCount()
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.listLock);
    return static_cast<uint32_t>(r.listeners.size());
}

} // namespace Vesk
} // namespace Tarvex
