#ifndef HV_PHYSICS_COLLISIONRIG_H
#define HV_PHYSICS_COLLISIONRIG_H

#include <cstdint>
#include <memory>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace hv {

class CollisionPool;
class PhysicsAnimation;
class RTTIBase;

// Numbered hit areas that follow an animation: for a base name such as
// "Hotspot", one box for each of the rectangle series "Hotspot0", "Hotspot1", ...
// that the animation defines (counting stops at the first digit missing, at
// most ten), each on a particle of its own that the rig moves itself. Every
// frame its owner asks it to place the boxes on the rectangles of the current
// frame; a collision of any box reaches one callback with the box's index.
class CollisionRig
{
public:
    typedef void (*Callback)(void* context, int boxIndex, CollisionInfo const& info);

    static constexpr int kMaxBoxes = 10;

    CollisionRig();
    // Takes the boxes out of the pool.
    virtual ~CollisionRig();

    CollisionRig(CollisionRig const&) = delete;
    CollisionRig& operator=(CollisionRig const&) = delete;

    // Builds the boxes, not collidable until the animation gives them a
    // rectangle, and adds them to the pool when there is one (without one they
    // serve only as area tests). A second call takes the first call's boxes out
    // of their pool before building anew.
    void Initialize(PhysicsAnimation* animation, char const* name, CollisionPool* pool, Callback callback,
                    void* context, RTTIBase* owner);
    // While enabled: each box takes its series' rectangle in the current frame,
    // at depth z with the given box depth; a box whose frame has none is not
    // collidable and keeps its last rectangle.
    void UpdateRig(Fixed z, Fixed depth);
    void Enable(Fixed z, Fixed depth);
    // The boxes stay in the pool, not collidable.
    void Disable();
    void SetHullsCollidable(bool collidable);
    void SetHullsCollidableWithSameRTTI(bool collide);

    // The union of the boxes' last rectangles (zero ones included); zero without boxes.
    Rectangle GetMaxExtents() const;
    Vector2 GetMaxWidthHeight() const;
    // Indexed accessors: a box index outside the rig gives zero (or null) and a diagnostic.
    Rectangle GetRigExtents(uint8_t index) const;
    Vector2 GetRigWidthHeight(uint8_t index) const;
    RectangleHull* GetHullAtIndex(int index);

    void OnCollision(CollisionInfo const& info);

    int GetHullCount() const { return m_iHullCount; }
    bool IsEnabled() const { return m_bEnabled; }
    uint32_t GetSeriesId(int index) const;
    Particle* GetParticleAtIndex(int index);

private:
    struct Box
    {
        Particle particle;
        RectangleHull hull;
        uint32_t seriesId;
    };

    void Release();
    bool ValidIndex(int index) const;

    bool m_bEnabled;
    PhysicsAnimation* m_pAnimation; // not owned
    int m_iHullCount;
    std::unique_ptr<Box[]> m_boxes;
    CollisionPool* m_pPool;         // not owned
    void* m_pContext;
    Callback m_pfnCallback;
    CollisionNotifier m_notifier;   // every box's listener
    std::unique_ptr<Fixed[]> m_widths;
    std::unique_ptr<Fixed[]> m_heights;
    std::unique_ptr<Rectangle[]> m_extents;
};

// Trampoline from a collision rig's callback to a member function:
//   rig.Initialize(anim, "Hotspot", pool, &CollisionRigCallback<Bush, &Bush::OnHotspot>, this, this);
template <class T, void (T::*Method)(int, CollisionInfo const&)>
void CollisionRigCallback(void* object, int boxIndex, CollisionInfo const& info)
{
    (static_cast<T*>(object)->*Method)(boxIndex, info);
}

} // namespace hv

#endif
