#ifndef HV_PHYSICS_COLLISIONPOOL_H
#define HV_PHYSICS_COLLISIONPOOL_H

#include <cstdint>
#include <vector>

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/InteractionType.h"
#include "engine/physics/ProjectedHull.h"

namespace hv {

class AbstractHull;
class PhysicsEngine;

// A named group of hulls kept in a doubly linked list sorted by the low end of
// their x projection; pairs overlapping in x are found by sort and sweep and
// handed to the detector, against the partner pools in the order they were
// declared (this pool's hulls first). Nodes come from the engine's store.
// The saved links always hold the whole list in order; the sweeps rearrange
// only the live ones (and restore them), so lookups that a listener may make
// mid-sweep walk the saved links.
class CollisionPool
{
public:
    uint32_t m_uCount;             // nodes in the list, removed ones not yet collected included
    bool m_bStacking;              // as a partner, its lower hull of a pair is held still
    PhysicsEngine* m_pEngine;
    uint32_t m_uColour;            // debug colour 0xRRGGBBAA
    ProjectedHull m_head;          // holds no hull; prev always null
    std::vector<CollisionPool*> m_partners;
    std::vector<InteractionType::eInteractionType> m_interactions;
    InteractionType::eInteractionType m_eHeightMapInteraction;

    CollisionPool(PhysicsEngine& engine, uint32_t colour, bool stacking);
    // Leaves the engine's lists and gives every node back to the engine's
    // store; the hulls are not touched.
    virtual ~CollisionPool();

    CollisionPool(CollisionPool const&) = delete;
    CollisionPool& operator=(CollisionPool const&) = delete;

    // Links the hull at the front of the list (the next projection sorts it in).
    // Inside the engine's step the link is made when the step's changes are
    // applied, so the sweeps under way never see the list change.
    void addHull(AbstractHull* hull);
    // Marks the hull's first node removed (it is still swept until the step
    // ends); outside a step it is collected at once.
    void removeHull(AbstractHull* hull);
    void CollectGarbage();
    void interactsWith(CollisionPool& other, InteractionType::eInteractionType type);
    void changeInteraction(CollisionPool& other, InteractionType::eInteractionType type);

    void projectPool();
    void collide();
    void collideWithSelf(InteractionType::eInteractionType type);
    void collideWithOtherPool(CollisionPool& other, InteractionType::eInteractionType type);
    // The stacking pass of node against the run of candidates ending at runEnd
    // (node's successors in a pool colliding with itself, else the front of
    // poolB's list).
    void YSortandCollide(ProjectedHull* node, ProjectedHull* runEnd, CollisionPool& poolA, CollisionPool& poolB,
                         InteractionType::eInteractionType type);
    void collideWithHeightMap();
    void clearResolveFlags();
    void checkResolveFlags();

    // The first collidable hull in list order that the segment hits (not the
    // nearest); on a miss out = to and the result is null.
    AbstractHull* Trace(Vector3 from, Vector3 to, Vector3& out);
    bool collidesWithHull(AbstractHull& hull);
    void Draw(Vector2 const& offset);
    Rectangle GetBoundingBox();

    uint32_t GetCount() const { return m_uCount; }
    // Hulls added during the current step, linked when it ends.
    uint32_t GetPendingCount() const { return static_cast<uint32_t>(m_pendingHulls.size()); }
    ProjectedHull* GetFirst() const { return m_head.m_pNext; }
    bool Contains(AbstractHull const* hull) const;

private:
    void LinkHull(AbstractHull* hull);
    void SaveLinks();
    void RestoreLinks();
    bool InStep() const;

    std::vector<AbstractHull*> m_pendingHulls;
};

} // namespace hv

#endif
