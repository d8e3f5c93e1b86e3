#ifndef GAME_A2_A2CHARM_H
#define GAME_A2_A2CHARM_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {
struct ContextPool;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The archery flying charm and the wisps: a sprite that waits below the screen, rises
// with a sideways sway, vanishes or stands where its owner put it. The shot code reads
// the state and moves the animation itself.
class A2Charm {
public:
    enum State : uint32_t {
        Queued = 0,
        Floating = 1,
        Vanishing = 2,
        Placed = 3,
    };

    A2Charm(hv::ContextPool& pool, hv::TileAnimData* data);
    ~A2Charm();
    A2Charm(A2Charm const&) = delete;
    A2Charm& operator=(A2Charm const&) = delete;

    // Values above 3 are ignored.
    void SetState(State s);
    // One rising step while floating; nothing otherwise.
    void Update(uint32_t dt);
    hv::Vector3 GetPosition() const;
    void SetPosition(hv::Vector2 position);
    void PlayAnim(uint32_t sequence);
    void SetDestination(hv::Vector2 destination) { m_vDestination = destination; }
    void Queue();
    void Float();
    void MoveToDestination();
    void Fall();
    void SetSpeed(hv::Fixed speed) { m_rSpeed = speed; }
    void IncreaseSpeed(hv::Fixed step) { m_rSpeed += step; }
    void DecreaseSpeed(hv::Fixed step) { m_rSpeed -= step; }
    hv::Rectangle GetHotspot() const;

    hv::ContextPool* m_pContext;
    hv::Fixed m_rSpeed;
    hv::Vector2 m_vDestination;
    hv::TileAnimation* m_pAnimation;
    State m_eState;
    uint32_t m_nSway;
};

} // namespace game

#endif
