/*
 * Keeps each pool's hull list sorted by x and runs the broad phase over it. Each step, projectPool
 * refreshes stale projections, insertion-sorts the live links and copies that order into the saved
 * links. collide then sweeps the pool against itself and against each declared partner. Against a
 * partner it cuts finished nodes out of the partner's live links and restores them afterwards from
 * the saved ones. Stacking pools hand overlapping runs to YSortandCollide, which reorders them by
 * y and pins the lower hull for each test. Inside a step a removal only flags its node and an
 * addition only queues the hull, until CollectGarbage runs outside a step.
 */
#include "engine/physics/CollisionPool.h"

#include <algorithm>

#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

CollisionPool::CollisionPool(PhysicsEngine& engine, uint32_t colour, bool stacking)
    : m_uCount(0), m_bStacking(stacking), m_pEngine(&engine), m_uColour(colour), m_head(), m_partners(),
      m_interactions(), m_eHeightMapInteraction(InteractionType::eNone), m_pendingHulls()
{
    m_partners.reserve(32);
    m_interactions.reserve(32);
    m_pendingHulls.reserve(8);
}

CollisionPool::~CollisionPool()
{
    // A pool deleted while the engine still lists it would be swept after its
    // death. (Inside a step the engine is iterating its list: owners must not
    // delete pools then.)
    if (!InStep())
        m_pEngine->RemoveCollisionPool(this);
    // next is read before the node goes back to the engine's store, because the node no longer
    // belongs to this list once given.
    ProjectedHull* node = m_head.m_pNext;
    while (node != nullptr) {
        ProjectedHull* const next = node->m_pNext;
        m_pEngine->GetNodePool().Give(node);
        node = next;
    }
    m_head.m_pNext = nullptr;
    m_uCount = 0;
}

bool CollisionPool::InStep() const
{
    return m_pEngine->IsInStep();
}

// Starts at the head, so the saved chain is a full snapshot of the current order that neither the
// partner cuts nor the stacking pass's reordering can change.
void CollisionPool::SaveLinks()
{
    for (ProjectedHull* n = &m_head; n != nullptr; n = n->m_pNext) {
        n->m_pSavedNext = n->m_pNext;
        n->m_pSavedPrev = n->m_pPrev;
    }
}

// Follows the saved chain rather than the live one, because the live chain may have nodes cut out;
// every node's live next and prev are reset from its snapshot.
void CollisionPool::RestoreLinks()
{
    for (ProjectedHull* n = &m_head; n != nullptr; n = n->m_pSavedNext) {
        n->m_pNext = n->m_pSavedNext;
        n->m_pPrev = n->m_pSavedPrev;
    }
}

void CollisionPool::LinkHull(AbstractHull* hull)
{
    // The hull is projected at once, so the new node carries valid intervals when the next sort
    // places it; the particle's fixed flag is cached for the stacking pass to restore.
    ProjectedHull* const node = m_pEngine->GetNodePool().Take();
    node->Clear();
    node->m_pHull = hull;
    hull->update();
    node->m_x = hull->GetProjectionX();
    node->m_y = hull->GetProjectionY();
    node->m_bFixed = hull->m_pParticle->m_bFixed;
    // Dirty forces the next projectPool to refresh the projection even if the particle has not
    // moved.
    hull->m_bDirty = true;

    // Outside the sweeps the saved links mirror the live ones.
    node->m_pNext = m_head.m_pNext;
    node->m_pPrev = &m_head;
    node->m_pSavedNext = m_head.m_pNext;
    node->m_pSavedPrev = &m_head;
    // In both chains, the old first node now points back at the new one; in an empty list only the
    // head changes.
    if (m_head.m_pNext != nullptr) {
        m_head.m_pNext->m_pPrev = node;
        m_head.m_pNext->m_pSavedPrev = node;
    }
    m_head.m_pNext = node;
    m_head.m_pSavedNext = node;
    ++m_uCount;
}

void CollisionPool::addHull(AbstractHull* hull)
{
    if (hull == nullptr)
        return;
    if (hull->m_pParticle == nullptr) {
        // Not set up yet (a default-constructed box before Initialize): every
        // projection would read through the missing particle.
        AutomationPrintf("Physics: hull without a particle not added to its pool\n");
        return;
    }
    // While a step runs, the hull waits in the pending list, where Contains and GetPendingCount
    // still count it.
    if (InStep())
        m_pendingHulls.push_back(hull);
    else
        LinkHull(hull);
}

void CollisionPool::removeHull(AbstractHull* hull)
{
    bool marked = false;
    // The saved links: a listener may call this mid-sweep, when the live links
    // skip nodes the sweep has dropped or cut off.
    for (ProjectedHull* n = m_head.m_pSavedNext; n != nullptr; n = n->m_pSavedNext) {
        // Only the first unflagged node for this hull is marked, so a hull added twice needs two
        // removals to leave the pool.
        if (n->m_pHull == hull && !n->m_bRemoved) {
            n->m_bRemoved = true;
            marked = true;
            break;
        }
    }
    if (!marked) {
        // Added and removed within one step: it never joins.
        std::vector<AbstractHull*>::iterator it = std::find(m_pendingHulls.begin(), m_pendingHulls.end(), hull);
        if (it != m_pendingHulls.end())
            m_pendingHulls.erase(it);
    }
    // Outside a step the flagged node is unlinked at once; inside a step it stays in the list and
    // keeps being swept until collection.
    if (!InStep())
        CollectGarbage();
}

void CollisionPool::CollectGarbage()
{
    // Unlinking under a running sweep would break it; the step's end collects.
    if (InStep())
        return;
    bool changed = false;
    // Every flagged node is unlinked from the live chain; prev is never null because the head
    // precedes every node.
    ProjectedHull* node = m_head.m_pNext;
    while (node != nullptr) {
        ProjectedHull* const next = node->m_pNext;
        if (node->m_bRemoved) {
            node->m_pPrev->m_pNext = next;
            if (next != nullptr)
                next->m_pPrev = node->m_pPrev;
            m_pEngine->GetNodePool().Give(node);
            --m_uCount;
            changed = true;
        }
        node = next;
    }
    // Without this copy, unlinked nodes would stay on the saved chain that Trace, Contains and
    // removeHull walk.
    if (changed)
        SaveLinks();
    // Each queued hull goes through LinkHull, which keeps both chains consistent, and the queue is
    // emptied afterwards.
    for (AbstractHull* hull : m_pendingHulls)
        LinkHull(hull);
    m_pendingHulls.clear();
}

void CollisionPool::interactsWith(CollisionPool& other, InteractionType::eInteractionType type)
{
    // Duplicates are not checked: a partner declared twice is swept twice per collide, and
    // changeInteraction updates only its first entry.
    m_partners.push_back(&other);
    m_interactions.push_back(type);
}

void CollisionPool::changeInteraction(CollisionPool& other, InteractionType::eInteractionType type)
{
    // If other was never declared a partner, nothing changes.
    for (size_t i = 0; i < m_partners.size(); ++i) {
        if (m_partners[i] == &other) {
            m_interactions[i] = type;
            return;
        }
    }
}

void CollisionPool::projectPool()
{
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        AbstractHull* const hull = n->m_pHull;
        hull->update();
        // Only moved or dirty collidable hulls are reprojected; a non-collidable hull keeps its
        // old intervals and its dirty flag until it becomes collidable.
        if ((hull->m_pParticle->m_bMoved || hull->m_bDirty) && hull->m_bCollidable) {
            n->m_x = hull->GetProjectionX();
            n->m_y = hull->GetProjectionY();
            hull->m_bDirty = false;
        }
    }
    // The list is mostly in order from the last step, and the saved links are copied right after
    // so they match the new order.
    insertion_sort(&m_head);
    SaveLinks();
}

void CollisionPool::collide()
{
    // The count is read again each time: partners declared meanwhile are served too.
    for (size_t i = 0; i < m_partners.size(); ++i) {
        // A pool listed as its own partner uses the single-list sweep, which tests each pair once.
        if (m_partners[i] == this)
            collideWithSelf(m_interactions[i]);
        else
            collideWithOtherPool(*m_partners[i], m_interactions[i]);
    }
}

void CollisionPool::collideWithSelf(InteractionType::eInteractionType type)
{
    if (type == InteractionType::eNone)
        return;
    // Since nodes run in x-min order, the inner scan stops at the first successor starting past
    // a's end: with a spanning x 0 to 10 and successors starting at 4, 9 and 12, only the first
    // two are tested.
    for (ProjectedHull* a = m_head.m_pNext; a != nullptr; a = a->m_pNext) {
        if (!m_bStacking) {
            for (ProjectedHull* b = a->m_pNext; b != nullptr && b->m_x.min <= a->m_x.max; b = b->m_pNext)
                CollisionDetector::test(*a->m_pHull, *b->m_pHull, *this, *this, type);
        } else {
            // In a stacking pool, the overlapping successors form a contiguous run from a to
            // runEnd, which is passed whole to the y pass instead of being tested pair by pair.
            ProjectedHull* runEnd = a;
            for (ProjectedHull* b = a->m_pNext; b != nullptr && b->m_x.min <= a->m_x.max; b = b->m_pNext)
                runEnd = b;
            if (runEnd != a)
                YSortandCollide(a, runEnd, *this, *this, type);
        }
    }
}

void CollisionPool::collideWithOtherPool(CollisionPool& other, InteractionType::eInteractionType type)
{
    if (type == InteractionType::eNone || m_uCount == 0 || other.m_uCount == 0)
        return;
    for (ProjectedHull* a = m_head.m_pNext; a != nullptr; a = a->m_pNext) {
        ProjectedHull* runEnd = nullptr;
        ProjectedHull* b = other.m_head.m_pNext;
        while (b != nullptr) {
            ProjectedHull* const next = b->m_pNext;
            // other's nodes are in x-min order, so once one starts past a's end, no later one can
            // overlap a.
            if (b->m_x.min > a->m_x.max)
                break;
            if (b->m_x.max < a->m_x.min) {
                // No later hull of this pool starts earlier than a: b is done with.
                b->m_pPrev->m_pNext = next;
                if (next != nullptr)
                    next->m_pPrev = b->m_pPrev;
            } else if (!other.m_bStacking) {
                CollisionDetector::test(*a->m_pHull, *b->m_pHull, *this, other, type);
            } else {
                runEnd = b;
            }
            b = next;
        }
        if (runEnd != nullptr)
            YSortandCollide(a, runEnd, *this, other, type);
    }
    // The cuts last only for this partner sweep; restoring from the saved links gives other its
    // whole list back for its next use.
    other.RestoreLinks();
}

void CollisionPool::YSortandCollide(ProjectedHull* node, ProjectedHull* runEnd, CollisionPool& poolA,
                                    CollisionPool& poolB, InteractionType::eInteractionType type)
{
    if (node == runEnd || node == nullptr || runEnd == nullptr)
        return;
    // The node before the run: node itself in a self sweep, else the partner's head.
    ProjectedHull* const runHead = (&poolA == &poolB) ? node : &poolB.m_head;

    // The run's live links go into a separate y-saved pair, because the live chain here may carry
    // cuts the outer sweep still relies on; the full snapshot in the saved links would undo them.
    for (ProjectedHull* n = runHead;; n = n->m_pNext) {
        n->m_pYSavedNext = n->m_pNext;
        n->m_pYSavedPrev = n->m_pPrev;
        if (n == runEnd || n->m_pNext == nullptr)
            break;
    }
    // Ending the chain at runEnd limits the y sort to the run; the tail is reattached by the
    // restore at the end.
    runEnd->m_pNext = nullptr;
    y_insertion_sort(runHead);

    Particle* const pa = node->m_pHull->m_pParticle;
    for (ProjectedHull* n = runHead->m_pNext; n != nullptr; n = n->m_pNext) {
        // A candidate ending before node's y range begins ends the scan, and one starting after
        // node's y range ends is skipped.
        if (node->m_y.min > n->m_y.max)
            break;
        if (node->m_y.max < n->m_y.min)
            continue;
        Particle* const pn = n->m_pHull->m_pParticle;
        // The lower of the two (larger y) holds still when its pool stacks.
        if (pa->m_vPosition.y < pn->m_vPosition.y) {
            if (poolB.m_bStacking)
                pn->m_bFixed = true;
        } else if (poolA.m_bStacking) {
            pa->m_bFixed = true;
        }
        CollisionDetector::test(*node->m_pHull, *n->m_pHull, poolA, poolB, type);
        // Each particle's fixed flag is put back from its node's cached value after every test, so
        // a pin lasts for one pair. With node at y 5, n at y 8 and poolB stacking, n is fixed for
        // that test only.
        pa->m_bFixed = node->m_bFixed;
        pn->m_bFixed = n->m_bFixed;
    }

    // The run's live links are restored from the y-saved pair, which reconnects runEnd to the rest
    // of the list and undoes the y order.
    for (ProjectedHull* n = runHead;; n = n->m_pYSavedNext) {
        n->m_pNext = n->m_pYSavedNext;
        n->m_pPrev = n->m_pYSavedPrev;
        if (n == runEnd || n->m_pYSavedNext == nullptr)
            break;
    }
}

void CollisionPool::collideWithHeightMap()
{
    if (m_eHeightMapInteraction == InteractionType::eNone || m_pEngine->GetHeightMap() == nullptr)
        return;
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext)
        CollisionDetector::testHeightMap(*n->m_pHull, *m_pEngine->GetHeightMap(), m_eHeightMapInteraction);
}

void CollisionPool::clearResolveFlags()
{
    // Resets the collided flag that checkResolveFlags reads later.
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext)
        n->m_pHull->m_bCollided = false;
}

void CollisionPool::checkResolveFlags()
{
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        AbstractHull* const hull = n->m_pHull;
        // Hulls whose flag stayed false get their particle's current position copied to m_vSpare;
        // hulls that collided keep the previous value.
        if (!hull->m_bCollided)
            hull->m_pParticle->m_vSpare = hull->m_pParticle->m_vPosition;
    }
}

AbstractHull* CollisionPool::Trace(Vector3 from, Vector3 to, Vector3& out)
{
    // Walks the saved links, so a listener calling this mid-sweep still sees every node, including
    // ones cut by a sweep; flagged nodes are not skipped.
    for (ProjectedHull* n = m_head.m_pSavedNext; n != nullptr; n = n->m_pSavedNext) {
        AbstractHull* const hull = n->m_pHull;
        if (hull->m_bCollidable && hull->intersectsRay(from, to, out))
            return hull;
    }
    out = to;
    return nullptr;
}

bool CollisionPool::collidesWithHull(AbstractHull& hull)
{
    // Re-sorting during a step would pull the list from under the sweeps.
    if (!InStep())
        projectPool();
    // Every listed hull is tested, flagged ones included, with no x overlap check; list order only
    // decides which hit stops the scan.
    for (ProjectedHull* n = m_head.m_pSavedNext; n != nullptr; n = n->m_pSavedNext) {
        if (hull.collide(*n->m_pHull).m_bColliding)
            return true;
    }
    return false;
}

void CollisionPool::Draw(Vector2 const& offset)
{
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        if (n->m_pHull->m_bCollidable)
            n->m_pHull->Draw(offset, m_uColour);
    }
}

Rectangle CollisionPool::GetBoundingBox()
{
    ProjectedHull* n = m_head.m_pNext;
    if (n == nullptr)
        return Rectangle();
    // Projections are read fresh from the hulls, not from the nodes' cached intervals; an empty
    // list gives a default Rectangle.
    Interval x = n->m_pHull->GetProjectionX();
    Interval y = n->m_pHull->GetProjectionY();
    Rectangle box(x.min, y.min, x.max, y.max);
    for (n = n->m_pNext; n != nullptr; n = n->m_pNext) {
        x = n->m_pHull->GetProjectionX();
        y = n->m_pHull->GetProjectionY();
        box.left = x.min < box.left ? x.min : box.left;
        box.top = y.min < box.top ? y.min : box.top;
        box.right = x.max > box.right ? x.max : box.right;
        box.bottom = y.max > box.bottom ? y.max : box.bottom;
    }
    return box;
}

bool CollisionPool::Contains(AbstractHull const* hull) const
{
    // Flagged nodes do not count but pending hulls do, so a hull added mid-step is reported as
    // contained before it is linked.
    for (ProjectedHull const* n = m_head.m_pSavedNext; n != nullptr; n = n->m_pSavedNext) {
        if (n->m_pHull == hull && !n->m_bRemoved)
            return true;
    }
    for (AbstractHull const* h : m_pendingHulls) {
        if (h == hull)
            return true;
    }
    return false;
}

} // namespace hv
