#ifndef GAME_A3_A3TRIPLET_H
#define GAME_A3_A3TRIPLET_H

#include <cstdint>
#include <deque>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "src/common/activity/minigames/a3/A3Types.h"

namespace hv {
class TileAnimation;
struct ContextPool;
} // namespace hv

namespace game {

class A3Node;
class A3Scene;

enum A3TripletStates : uint32_t {
    eTripletWalking = 0,
    eTripletTurning = 1,
    eTripletDistress = 2,
    eTripletIdle = 3,
    eTripletPaused = 4,
    eTripletFinished = 5,
};

// Which cub a drawing offset belongs to; the lead keeps only its own.
enum A3_BEAR_IDS : uint32_t {
    eBearLead = 0,
    eBearFirstFollower = 1,
    eBearSecondFollower = 2,
};

// The lead cub: walks node to node along the path's links at a fixed speed, turns to
// each new direction, stops in distress before a gap, walks back when the distress is
// over, and finishes next to the last node.
class A3Triplet {
public:
    A3Triplet(A3Scene* scene, hv::ContextPool& pool, A3Node* start);
    virtual ~A3Triplet();

    void Update(uint32_t dt);
    void SetState(A3TripletStates state);
    void Pause();
    void Resume();
    void EndDistress() { m_bDistress = 0; }
    void NextNode();
    void NextWaypoint();
    void EmptyWaypoints() { m_Waypoints.clear(); }
    void SetPosition(hv::Vector3 position);
    void Move(uint32_t dt);
    void MoveOffset(uint32_t dt);
    bool AtWaypoint() const;
    void StartTurning();
    bool DoneTurning() const { return true; }
    void SetOffset(hv::Vector2 offset, A3_BEAR_IDS bear);
    void ChangeOffset(hv::Vector2 offset, A3_BEAR_IDS bear);

    // The walk sequence of a direction ("Walking_Up" for any value outside 0 to 3).
    static char const* WalkSequence(uint32_t direction);

    hv::ContextPool* m_pContextPool;
    A3Scene* m_pScene;
    A3Node* m_pCurrentNode;
    A3Node* m_pPreviousNode;
    uint8_t m_bWalkingForward;
    uint8_t m_bDistress;
    hv::Fixed m_rSpeed;
    A3TripletStates m_eState;
    A3TripletStates m_ePreviousState;
    std::deque<hv::Vector3> m_Waypoints;
    hv::TileAnimation* m_pAnimation;
    A3_DIRECTIONS m_eDirection;
    A3_DIRECTIONS m_ePreviousDirection;
    hv::Vector2 m_OffsetVelocity;
    hv::Vector2 m_Offset;
    hv::Vector2 m_TargetOffset;
    hv::Vector3 m_Position;
    hv::Vector3 m_Waypoint;
    hv::Vector3 m_Velocity;

private:
    // The current leg has no length: the next walking update passes it.
    uint8_t m_bZeroLengthLeg;
};

} // namespace game

#endif
