#ifndef HVFW_EXTRAS_SURFACEDETECTOR_H
#define HVFW_EXTRAS_SURFACEDETECTOR_H

#include <cstdint>

#include "engine/physics/CollisionNotifier.h"

namespace hv {
class RectangleHull;
}

namespace hvfw {

// Hears a character's body hull and an optional edge probe (a small hull ahead of
// the feet): on which sides the body touches something, and whether the probe has
// lost the ground. The owner clears the results before each physics step, then
// calls Update and reads them after it.
class SurfaceDetector {
public:
    // Either hull may be null; each given one is listened to at once.
    SurfaceDetector(hv::RectangleHull* bodyHull, hv::RectangleHull* edgeHull);
    ~SurfaceDetector();

    // Listens to the body hull (required) and, when given, the edge hull; a notifier
    // listening to another hull before is taken off it first.
    void Initialize(hv::RectangleHull* bodyHull, hv::RectangleHull* edgeHull);
    void ClearData();
    // Which side the probe is on.
    void Update(uint32_t dt);
    void OnCollision(hv::CollisionInfo const& info);
    void OnEdgeCollision(hv::CollisionInfo const& info);

    hv::RectangleHull* m_pBodyHull;
    hv::RectangleHull* m_pEdgeHull;
    hv::CollisionNotifier m_BodyNotifier;
    hv::CollisionNotifier m_EdgeNotifier;
    bool m_bTouchingAbove;
    bool m_bTouchingBelow;
    bool m_bTouchingLeft;
    bool m_bTouchingRight;
    bool m_bEdgeProbeClear;
    bool m_bEdgeProbeLeft;
    bool m_bEdgeProbeRight;

private:
    SurfaceDetector(SurfaceDetector const&) = delete;
    SurfaceDetector& operator=(SurfaceDetector const&) = delete;
};

} // namespace hvfw

#endif
