#ifndef HVFW_EXTRAS_WANDERFLIGHTHELPER_H
#define HVFW_EXTRAS_WANDERFLIGHTHELPER_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/HashString.h"
#include "engine/core/Timer.h"
#include "engine/core/Vector3.h"
#include "framework/extras/BasicGroundMover.h"

namespace hv {
class CollisionPool;
}

namespace hvfw {

// The mover of a flying character: back and forth, level flight for 5 s and a
// climb or dive for 3 s in turn, a climb whenever the ground is less than 40.0
// below, a turn away from what its sight rays see or its surface detector touches,
// and never out of its bounds. Rays and the ground probe see only the scene's
// "Platform" pool. The owner passes the direction to the character's
// SetMoveDirection every frame and moves it by GetMoveVelocity: the mover reads
// that move direction back.
class WanderFlightHelper : public BasicGroundMover {
public:
    static constexpr uint32_t kPlatformPool = hv::HashString("Platform");
    static const hv::Fixed s_rGroundProbe;
    static const hv::Fixed s_rLevelSeconds;
    static const hv::Fixed s_rVerticalSeconds;

    // The speeds are zero until the owner sets them; the timer waits, stopped, for
    // the first vertical change.
    WanderFlightHelper(PlatformerCharacter* character, SurfaceDetector* surface, SightHelper* sight = nullptr);
    ~WanderFlightHelper() override;

    // The vertical timer, then the frame cycle.
    void Update(uint32_t dt) override;
    void DerivedProcess() override;
    void ProcessData() override;
    void ClearQueryData() override;
    virtual void OnTimerFire(uint32_t id);

    void RandomVerticalChange();
    void SightCheck(hv::Vector3& position, hv::CollisionPool* pool);
    void CollisionCheck();
    void BoundsCheck(hv::Vector3& position);
    void ChangeDir();
    hv::Vector3 GetMoveVelocity() const;

    hv::Vector3 m_vLevelSpeed;
    hv::Vector3 m_vClimbSpeed;
    hv::Vector3 m_vDiveSpeed;
    hv::Timer m_VerticalTimer;
    hv::Fixed m_rLastVerticalMove;
    bool m_bTimerFired;
    bool m_bChangeX;
    bool m_bChangeY;
    bool m_bBoundsOnly;

private:
    static void TimerCallback(void* context, uint32_t id);
    void RestartTimer();
    // The "Platform" pool, or null after one diagnostic a mover.
    hv::CollisionPool* PlatformPool();

    bool m_bNoPoolReported;
};

} // namespace hvfw

#endif
