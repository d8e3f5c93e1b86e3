#ifndef HV_PHYSICS_RESOLVEHANDLER_H
#define HV_PHYSICS_RESOLVEHANDLER_H

#include "engine/physics/CollisionInfo.h"

namespace hv {

// An optional veto asked before a contact is resolved and reported:
// false means neither resolve nor report it.
struct ResolveHandler
{
    typedef bool (*Callback)(void* object, CollisionInfo const& info);

    void* m_pObject;
    Callback m_pfnCallback;

    ResolveHandler() : m_pObject(nullptr), m_pfnCallback(nullptr) {}
    ResolveHandler(void* object, Callback callback) : m_pObject(object), m_pfnCallback(callback) {}
};

template <class T, bool (T::*Method)(CollisionInfo const&)>
bool ResolveHandlerCallback(void* object, CollisionInfo const& info)
{
    return (static_cast<T*>(object)->*Method)(info);
}

} // namespace hv

#endif
