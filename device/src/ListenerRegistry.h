#pragma once
// A list of event listeners that a device module delivers to, from any thread.
//
// Once Remove (or RemoveOwner) has returned, the listener is never called again: a
// delivery in progress on another thread is waited for. A listener may remove itself,
// or others, from inside Notify.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Vesk/IEventListener.h"

namespace device {

class ListenerRegistry {
public:
    // Registering a listener twice keeps one entry. owner tags the entry for RemoveOwner.
    // Returns true when the list was empty before.
    bool Add(Tarvex::Vesk::IEventListener* listener, uint32_t owner = 0);
    void Remove(Tarvex::Vesk::IEventListener* listener);
    void RemoveOwner(uint32_t owner);
    size_t Count() const;

    // Calls Notify of every listener that takes the message's type, in the order they
    // registered, skipping one removed during the delivery. Returns how many were called.
    uint32_t Deliver(const Tarvex::Vesk::IEventMessage& message);

private:
    struct Entry {
        Tarvex::Vesk::IEventListener* listener;
        uint32_t owner;
    };
    bool IsRegisteredLocked(Tarvex::Vesk::IEventListener* listener) const;

    mutable std::mutex m_listLock;
    // Held for a whole delivery; recursive because a listener may post or remove from
    // inside Notify.
    std::recursive_mutex m_deliveryLock;
    std::vector<Entry> m_entries;
};

} // namespace device
