#ifndef HV_PHYSICS_COLLISIONNOTIFIER_H
#define HV_PHYSICS_COLLISIONNOTIFIER_H

#include "engine/physics/CollisionInfo.h"

namespace hv {

// One listener in a hull's singly linked list. Not owned by the hull: the
// owner (usually an agent embedding it) keeps it alive while it is linked.
struct CollisionNotifier
{
    typedef void (*Callback)(void* object, CollisionInfo const& info);

    void* m_pObject;           // an entry with a null object is skipped
    Callback m_pfnCallback;
    CollisionNotifier* m_pNext;

    CollisionNotifier() : m_pObject(nullptr), m_pfnCallback(nullptr), m_pNext(nullptr) {}
    CollisionNotifier(void* object, Callback callback) : m_pObject(object), m_pfnCallback(callback), m_pNext(nullptr) {}
};

// Trampoline from a listener record to a member function:
//   CollisionNotifier n(this, &HullCallback<Walker, &Walker::OnCollision>);
template <class T, void (T::*Method)(CollisionInfo const&)>
void HullCallback(void* object, CollisionInfo const& info)
{
    (static_cast<T*>(object)->*Method)(info);
}

} // namespace hv

#endif
