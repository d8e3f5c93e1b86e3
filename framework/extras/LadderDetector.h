#ifndef HVFW_EXTRAS_LADDERDETECTOR_H
#define HVFW_EXTRAS_LADDERDETECTOR_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CollisionNotifier.h"

namespace hv {
class CollisionPool;
class RectangleHull;
} // namespace hv

namespace hvfw {

// Hangs on one of a character's hulls and hears its contacts with the hulls of a
// ladder pool: the extent of the ladder touched, whether the character may mount it
// and from which end, and, while it climbs, whether it is still on the ladder. The
// owner clears the results before each physics step and reads them after it.
class LadderDetector : public hv::CollisionNotifier {
public:
    enum eEntry {
        eEntryTop = 0,
        eEntryBottom = 1,
        eEntryAnywhere = 2,
    };

    LadderDetector();
    ~LadderDetector();

    // Watches the hull for ladders of the pool; moved from a hull watched before.
    void Initialise(hv::RectangleHull* hull, hv::CollisionPool* ladderPool);
    // Attaches to or detaches from the hull; nothing without one.
    void SetEnabled(bool enabled);
    // The owner says it climbs (or not); the entry it used is kept.
    void SetMounted(bool mounted);
    void ClearData();
    void Update(uint32_t dt);
    hv::Vector2 GetLadderCenter() const;
    hv::Fixed GetLadderHorizontalCenter() const;
    hv::Fixed GetLadderVerticalCenter() const;
    void OnLadderCollision(hv::CollisionInfo const& info);

    hv::RectangleHull* m_pHull;
    hv::CollisionPool* m_pLadderPool;
    hv::Fixed m_rLadderLeft;
    hv::Fixed m_rLadderRight;
    hv::Fixed m_rLadderTop;
    hv::Fixed m_rLadderBottom;
    // How far from an end the feet may be to mount there.
    hv::Fixed m_rEndReach;
    // Negative: how far past either end a climber still counts as on the ladder.
    hv::Fixed m_rEndMargin;
    // How far from the ladder's centre line the character may mount.
    hv::Fixed m_rMountReach;
    int32_t m_iEntryPosition;
    int32_t m_iMountedEntryPosition;
    bool m_bMounted;
    bool m_bCanMount;
    bool m_bOffLadder;
    bool m_bEnabled;
    bool m_bTouchingLadder;
    bool m_bMountAnywhere;

private:
    LadderDetector(LadderDetector const&) = delete;
    LadderDetector& operator=(LadderDetector const&) = delete;
};

} // namespace hvfw

#endif
