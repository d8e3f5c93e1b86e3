// Listener lists that device modules deliver to.
#include "ListenerRegistry.h"

#include <algorithm>

namespace device {

using Tarvex::Vesk::IEventListener;

// Needs m_listLock held by the caller; it matches by pointer alone, so the owner tag plays no
// part.
bool ListenerRegistry::IsRegisteredLocked(IEventListener* listener) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [listener](const Entry& e) { return e.listener == listener; });
}

bool ListenerRegistry::Add(IEventListener* listener, uint32_t owner)
{
    std::lock_guard<std::mutex> lock(m_listLock);
    // Taken before the push, so a null or already registered listener added to an empty list still
    // returns true, though nothing was added.
    bool const wasEmpty = m_entries.empty();
    if (listener != nullptr && !IsRegisteredLocked(listener))
        m_entries.push_back(Entry{listener, owner});
    return wasEmpty;
}

void ListenerRegistry::Remove(IEventListener* listener)
{
    // The delivery lock is taken before the list lock, as in Deliver, so a removal waits for a
    // delivery on another thread to finish; on the delivering thread it re-enters the recursive
    // lock.
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
    std::lock_guard<std::mutex> lock(m_listLock);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [listener](const Entry& e) { return e.listener == listener; }),
                    m_entries.end());
}

void ListenerRegistry::RemoveOwner(uint32_t owner)
{
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
    std::lock_guard<std::mutex> lock(m_listLock);
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [owner](const Entry& e) { return e.owner == owner; }),
        m_entries.end());
}

size_t ListenerRegistry::Count() const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    return m_entries.size();
}

uint32_t ListenerRegistry::Deliver(const Tarvex::Vesk::IEventMessage& message)
{
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryLock);
    std::vector<Entry> snapshot;
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        // Notify runs on this copy with m_listLock released, so a listener that calls Add or
        // Remove does not deadlock; one added meanwhile is first called on the next delivery.
        snapshot = m_entries;
    }
    uint32_t called = 0;
    for (const Entry& e : snapshot) {
        {
            // Skip a listener that an earlier one removed during this delivery.
            std::lock_guard<std::mutex> lock(m_listLock);
            if (!IsRegisteredLocked(e.listener))
                continue;
        }
        if (!e.listener->TakesEvent(message.GetEventType()))
            continue;
        e.listener->Notify(message);
        // Counts only listeners that were still registered and took the message's type.
        ++called;
    }
    return called;
}

} // namespace device
