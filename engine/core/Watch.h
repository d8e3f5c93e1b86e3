#ifndef HV_CORE_WATCH_H
#define HV_CORE_WATCH_H

#include <memory>

#include "engine/core/Watchable.h"

namespace hv {

// A handle on a Watchable that does not own it: Get answers the object while it lives
// and null once it has been destroyed, so a holder that may outlive the object asks
// each time it acts instead of keeping a pointer that could dangle. Game thread only.
template <class T>
class Watch {
public:
    Watch() : m_p(nullptr) {}
    explicit Watch(T* object) : m_p(nullptr) { Reset(object); }

    void Reset(T* object = nullptr)
    {
        m_p = object;
        m_Token =
            object != nullptr ? static_cast<Watchable const*>(object)->GetWatchToken() : std::weak_ptr<void const>();
    }

    // The object, or null when none was given or it has gone since.
    T* Get() const { return m_p != nullptr && !m_Token.expired() ? m_p : nullptr; }
    // True when an object was given and has been destroyed since.
    bool IsGone() const { return m_p != nullptr && m_Token.expired(); }

private:
    T* m_p;
    std::weak_ptr<void const> m_Token;
};

} // namespace hv

#endif
