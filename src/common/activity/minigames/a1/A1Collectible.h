#ifndef GAME_A1_A1COLLECTIBLE_H
#define GAME_A1_A1COLLECTIBLE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {
class ContextPool;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// One pickup of the ride (a wisp or a charm: only the art and the scene's slot tell
// which). It waits parked beyond the right edge, is sent toward the runner and goes
// back to its parked place when collected or gone past the left edge. Movement is per
// update: the scene passes the ground's scroll of the frame as the speed.
class A1Collectible {
public:
    // Scoped: each state shares its name with its entry operation.
    enum class State : uint32_t {
        Queue = 0,
        Float = 1,
        Collect = 2, // transient: a collected pickup ends in Queue
        Lock = 3,
    };

    A1Collectible(hv::ContextPool& pool, hv::TileAnimData* data);
    ~A1Collectible();
    A1Collectible(A1Collectible const&) = delete;
    A1Collectible& operator=(A1Collectible const&) = delete;

    void SetState(State s);
    State GetState() const { return m_eState; }
    void Update(unsigned long dt);
    // Exact while locked to the ground; otherwise up to 0.9 more, drawn anew each call.
    void SetSpeed(hv::Fixed v);
    hv::Fixed GetSpeed() const { return m_rSpeed; }
    void IncreaseSpeed(hv::Fixed v) { m_rSpeed += v; }
    void DecreaseSpeed(hv::Fixed v) { m_rSpeed -= v; }
    void SetPosition(hv::Vector2 p);
    hv::Vector3 GetPosition() const;
    void ShiftXPos(hv::Fixed dx);
    void ShiftYPos(hv::Fixed dy);
    void SetDestination(hv::Vector2 d) { m_Destination = d; }
    hv::Vector2 GetDestination() const { return m_Destination; }
    // "Hotspot0" of the frame shown, in world pixels.
    hv::Rectangle GetHotspot() const;
    void PlayAnim(unsigned long seq);
    hv::TileAnimation* Anim() const { return m_pAnim; }

    // The entry operations.
    void Queue();
    void Float();
    void Collect();
    void Lock();
    void MoveToDestination();

private:
    hv::ContextPool* m_pContextPool;
    hv::Fixed m_rSpeed;
    hv::Vector2 m_Destination;
    hv::TileAnimation* m_pAnim;
    State m_eState;
};

} // namespace game

#endif
