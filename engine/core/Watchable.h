#ifndef HV_CORE_WATCHABLE_H
#define HV_CORE_WATCHABLE_H

#include <memory>

namespace hv {

// Base of objects that something may hold on to without owning them (a queued script
// step, say) and so must be able to see go. Destroying the object makes every
// Watch on it read null, even when another object is later built at the very same
// address. The token is made on the first Watch only, so an object nobody watches pays
// one empty pointer. A copy is a new object: it gets a token of its own, and the
// watches stay with the original. Game thread only.
class Watchable {
public:
    Watchable() = default;
    Watchable(Watchable const& /*other*/) {}
    Watchable& operator=(Watchable const& /*other*/) { return *this; }

    // What a Watch keeps: expired once this object is gone.
    std::weak_ptr<void const> GetWatchToken() const
    {
        if (!m_pWatchToken)
            m_pWatchToken = std::make_shared<char const>('\0');
        return m_pWatchToken;
    }

protected:
    // Not deleted through this base: it only marks the object as watchable.
    ~Watchable() = default;

private:
    mutable std::shared_ptr<void const> m_pWatchToken;
};

} // namespace hv

#endif
