#ifndef GAME_A1_A1OBSTACLE_H
#define GAME_A1_A1OBSTACLE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "framework/world/Volume.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// A log or a rock on the ground: a box in the pool "Obstacle" with its animation on
// top. It comes in from the right with the ground; touching the runner makes it play
// its hit and stop colliding, so it trips the runner once.
class A1Obstacle : public hvfw::Volume {
public:
    enum ObstacleTypes : uint32_t {
        Log = 0,
        Rock = 1,
    };

    A1Obstacle(hv::ContextPool& pool, hv::TileAnimData* data);
    ~A1Obstacle() override;

    // Plays the type's standing sequence and sizes the box from its "Hotspot0".
    void SetType(ObstacleTypes t);
    ObstacleTypes GetType() const { return m_eType; }
    // At 600 + offset, keeping y. The scene arms the collision in its next frame.
    void Place(hv::Fixed offset);
    void OnCollision(hv::CollisionInfo const& info) override;
    // Off the field, box and all, so nothing invisible is left to trip over.
    void Remove();
    // The box to (x, y) and the animation to (x, y) at its own depth.
    virtual void SetPosition(hv::Vector3 p);
    // The animation's position (z its depth).
    virtual hv::Vector3 GetPosition();

    // Re-armed by the scene while placed and not hit; cleared by a hit or a removal.
    bool IsActive() const { return m_bActive != 0; }
    void SetActive(bool b) { m_bActive = b ? 1 : 0; }
    bool IsPlaced() const { return m_bPlaced != 0; }
    void SetPlaced(bool b) { m_bPlaced = b ? 1 : 0; }
    bool IsHit() const { return m_bHit != 0; }
    bool IsCollidable() { return GetHull().m_bCollidable; }
    // Both flags at once: the scene's re-arming.
    void Arm();
    hv::TileAnimation* Anim() const { return m_pAnim; }

private:
    hv::ContextPool* m_pContextPool;
    ObstacleTypes m_eType;
    hv::TileAnimation* m_pAnim;
    uint8_t m_bPlaced;
    uint8_t m_bHit;
    uint8_t m_bActive;
};

} // namespace game

#endif
