#ifndef GAME_A2_A2TARGET_H
#define GAME_A2_A2TARGET_H

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {
struct ContextPool;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

namespace A2TargetRings {
// What a hit scores by where the tip lands: the outer ring is 0, the bullseye 4.
enum TargetRings {
    Ring1 = 0,
    Ring2 = 1,
    Ring3 = 2,
    Ring4 = 3,
    Bullseye = 4,
};
} // namespace A2TargetRings

// The archery target: one animation whose sequences are its heights and whose
// rectangles are its rings.
class A2Target {
public:
    A2Target(hv::ContextPool& pool, hv::TileAnimData* data);
    virtual ~A2Target();
    A2Target(A2Target const&) = delete;
    A2Target& operator=(A2Target const&) = delete;

    virtual void SetPosition(hv::Vector2 position);
    virtual hv::Vector3 GetPosition();
    // The animation engine updates the animation.
    virtual void Update(uint32_t dt);

    // Holds frame 0 of the height's sequence.
    void SetHeight(uint32_t sequence);
    // A named point of the frame shown, in world pixels; (0, 0, 0) when it has none.
    hv::Vector3 GetPoint(uint32_t pointSeries);
    // The first of the rings, inner first, that holds the point (edges included).
    A2TargetRings::TargetRings GetHitRing(hv::Vector2 point);

    hv::TileAnimation* Anim() const { return m_pAnimation; }

private:
    hv::TileAnimation* m_pAnimation;
    hv::ContextPool& m_rContext;
};

} // namespace game

#endif
