/*
 * Keeps up to ten numbered boxes in step with an animation's rectangle series and routes their
 * collisions to one callback; each box is a particle with a rectangle hull. Initialize counts the
 * series, builds the box arrays and adds each hull to the pool. UpdateRig then moves each box onto
 * its series' rectangle in the current frame and caches that rectangle, width and height for the
 * extent queries. Every hull reports to m_notifier, whose OnCollision turns a hull pointer back
 * into a box index. Release takes the hulls out of the pool and is run by both a second Initialize
 * and the destructor.
 */
#include "engine/physics/CollisionRig.h"

#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsAnimation.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

CollisionRig::CollisionRig()
    : m_bEnabled(false), m_pAnimation(nullptr), m_iHullCount(0), m_boxes(), m_pPool(nullptr), m_pContext(nullptr),
      m_pfnCallback(nullptr), m_notifier(), m_widths(), m_heights(), m_extents()
{
}

CollisionRig::~CollisionRig()
{
    // Release takes the hulls out of the pool before the member arrays that hold them are freed.
    Release();
}

void CollisionRig::Release()
{
    if (m_pPool != nullptr) {
        for (int i = 0; i < m_iHullCount; ++i)
            m_pPool->removeHull(&m_boxes[i].hull);
    }
    // The count is zeroed along with the arrays, so every loop and indexed accessor then sees an
    // empty rig.
    m_iHullCount = 0;
    m_boxes.reset();
    m_widths.reset();
    m_heights.reset();
    m_extents.reset();
}

void CollisionRig::Initialize(PhysicsAnimation* animation, char const* name, CollisionPool* pool, Callback callback,
                              void* context, RTTIBase* owner)
{
    // Any earlier boxes go first, so a second Initialize leaves no stale hulls in the old pool.
    Release();
    m_pAnimation = animation;
    m_pPool = pool;
    m_pfnCallback = callback;
    m_pContext = context;
    // The rig starts enabled, so Enable does nothing until Disable has been called.
    m_bEnabled = true;
    m_notifier = CollisionNotifier(this, &HullCallback<CollisionRig, &CollisionRig::OnCollision>);

    uint32_t const base = HashString(name);
    int count = 0;
    if (animation != nullptr) {
        // Series are probed as the base name plus one digit. With series 0, 1 and 3 defined, the
        // loop stops at 2 and the rig has two boxes; without an animation it has none.
        while (count < kMaxBoxes && animation->AnySequenceHasRectSeries(HashAppend(base, static_cast<char>('0' + count))))
            ++count;
    }
    m_iHullCount = count;
    m_boxes.reset(new Box[count]);
    // Value-initialised arrays keep every cached rectangle and size at zero until UpdateRig fills
    // them.
    m_widths.reset(new Fixed[count]());
    m_heights.reset(new Fixed[count]());
    m_extents.reset(new Rectangle[count]());
    for (int i = 0; i < count; ++i) {
        Box& box = m_boxes[i];
        box.particle.m_bMoved = true;
        box.seriesId = HashAppend(base, static_cast<char>('0' + i));
        // Each hull starts at zero size on its own particle and reports to the shared notifier.
        box.hull.Initialize(&box.particle, Fixed(0), Fixed(0), Fixed(0), Fixed(0), &m_notifier, owner, Fixed(1));
        box.hull.m_bDirty = true;
        if (pool != nullptr)
            pool->addHull(&box.hull);
        // Hulls wait, non-collidable, until UpdateRig finds a rectangle for them.
        box.hull.m_bCollidable = false;
    }
}

void CollisionRig::UpdateRig(Fixed z, Fixed depth)
{
    if (!m_bEnabled || m_pAnimation == nullptr)
        return;
    Fixed const half(0.5);
    for (int i = 0; i < m_iHullCount; ++i) {
        Box& box = m_boxes[i];
        Rectangle const r = m_pAnimation->GetRect(box.seriesId, -1, PhysicsAnimation::kCurrentSequence);
        // An all-zero rectangle means the frame lacks the series: the box stops colliding, and its
        // cached rectangle and sizes are kept.
        if (r == Rectangle()) {
            box.hull.SetCollidable(false);
            continue;
        }
        // A rectangle from (10, 0) to (30, 40) puts the particle at its centre (20, 20) and gives
        // width 20 and height 40; the particle's velocity is kept.
        box.particle.MoveKeepingVelocity(Vector3(r.GetCenter(), z));
        // The hull's half depth is half the given depth: depth 4.0 gives 2.0.
        box.hull.m_rHalfDepth = depth * half;
        box.hull.SetCollidable(true);
        box.hull.SetWidth(r.right - r.left);
        box.hull.SetHeight(r.bottom - r.top);
        m_extents[i] = r;
        m_widths[i] = r.right - r.left;
        m_heights[i] = r.bottom - r.top;
    }
}

void CollisionRig::Enable(Fixed z, Fixed depth)
{
    // When already enabled there is no update, so a repeated Enable does not re-place the boxes.
    if (m_bEnabled)
        return;
    m_bEnabled = true;
    UpdateRig(z, depth);
}

void CollisionRig::Disable()
{
    if (!m_bEnabled)
        return;
    m_bEnabled = false;
    // Only collidability changes; the hulls stay in the pool and keep their positions.
    SetHullsCollidable(false);
}

void CollisionRig::SetHullsCollidable(bool collidable)
{
    for (int i = 0; i < m_iHullCount; ++i)
        m_boxes[i].hull.SetCollidable(collidable);
}

void CollisionRig::SetHullsCollidableWithSameRTTI(bool collide)
{
    for (int i = 0; i < m_iHullCount; ++i)
        m_boxes[i].hull.m_bCollideWithSameOwner = collide;
}

Rectangle CollisionRig::GetMaxExtents() const
{
    if (m_iHullCount == 0)
        return Rectangle();
    // Starts from the first box and widens each side; (0,0)-(10,10) and (5,-5)-(20,8) give
    // (0,-5)-(20,10).
    Rectangle u = m_extents[0];
    for (int i = 1; i < m_iHullCount; ++i) {
        Rectangle const& r = m_extents[i];
        u.left = r.left < u.left ? r.left : u.left;
        u.top = r.top < u.top ? r.top : u.top;
        u.right = r.right > u.right ? r.right : u.right;
        u.bottom = r.bottom > u.bottom ? r.bottom : u.bottom;
    }
    return u;
}

Vector2 CollisionRig::GetMaxWidthHeight() const
{
    if (m_iHullCount == 0)
        return Vector2();
    // The two maxima are taken separately, so they may come from different boxes.
    Vector2 m(m_widths[0], m_heights[0]);
    for (int i = 1; i < m_iHullCount; ++i) {
        m.x = m_widths[i] > m.x ? m_widths[i] : m.x;
        m.y = m_heights[i] > m.y ? m_heights[i] : m.y;
    }
    return m;
}

bool CollisionRig::ValidIndex(int index) const
{
    if (index >= 0 && index < m_iHullCount)
        return true;
    // An out-of-range index is only reported, and callers get a zero or null result.
    AutomationPrintf("Physics: collision rig has no box %d\n", index);
    return false;
}

Rectangle CollisionRig::GetRigExtents(uint8_t index) const
{
    // A uint8_t index cannot be negative, so only indices at or past the count fail.
    return ValidIndex(index) ? m_extents[index] : Rectangle();
}

Vector2 CollisionRig::GetRigWidthHeight(uint8_t index) const
{
    return ValidIndex(index) ? Vector2(m_widths[index], m_heights[index]) : Vector2();
}

RectangleHull* CollisionRig::GetHullAtIndex(int index)
{
    return ValidIndex(index) ? &m_boxes[index].hull : nullptr;
}

Particle* CollisionRig::GetParticleAtIndex(int index)
{
    return ValidIndex(index) ? &m_boxes[index].particle : nullptr;
}

uint32_t CollisionRig::GetSeriesId(int index) const
{
    return ValidIndex(index) ? m_boxes[index].seriesId : 0;
}

void CollisionRig::OnCollision(CollisionInfo const& info)
{
    for (int i = 0; i < m_iHullCount; ++i) {
        // Only a notification whose second hull is one of the boxes reaches the callback, with
        // that box's array position as its index; others are ignored.
        if (info.m_pSecondHull == &m_boxes[i].hull) {
            if (m_pfnCallback != nullptr)
                m_pfnCallback(m_pContext, i, info);
            return;
        }
    }
}

} // namespace hv
