#ifndef HV_CORE_EVENTSOURCE_H
#define HV_CORE_EVENTSOURCE_H

#include "engine/core/EventData.h"
#include "engine/core/EventListener.h"

#include <algorithm>
#include <vector>

namespace hv {

// An ordered list of listeners. The same listener may stand in it more than
// once; it is then told as many times.
template <class T>
class EventSource {
public:
    typedef EventListener<T> Listener;

    void AddEventListener(Listener* listener) { m_listeners.push_back(listener); }

    // Erases the first entry holding the listener; nothing when there is none.
    void RemoveEventListener(Listener* listener)
    {
        typename std::vector<Listener*>::iterator it =
            std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (it != m_listeners.end())
            m_listeners.erase(it);
    }

    // Tells every listener, front to back, from a copy of the list so that a
    // listener may add or remove listeners (itself too) while it is called.
    void NotifyListeners(T* source, EventData const& data) const
    {
        std::vector<Listener*> copy(m_listeners);
        for (Listener* listener : copy)
            if (listener != nullptr)
                listener->OnEventOccurred(source, &data);
    }

    std::vector<Listener*> const& GetEventListeners() const { return m_listeners; }

    EventSource() = default;
    // Frees the list; nobody is told.
    ~EventSource() = default;

private:
    std::vector<Listener*> m_listeners;
};

} // namespace hv

#endif
