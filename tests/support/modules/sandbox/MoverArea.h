#ifndef TESTS_SUPPORT_MODULES_SANDBOX_MOVERAREA_H
#define TESTS_SUPPORT_MODULES_SANDBOX_MOVERAREA_H

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/HashString.h"
#include "engine/core/Vector3.h"
#include "framework/extras/PathMoveHelper.h"
#include "framework/extras/SightHelper.h"
#include "framework/extras/WanderFlightHelper.h"
#include "framework/extras/WanderMoveHelper.h"
#include "framework/extras/WayPointHelper.h"

namespace hv {
class AgentFactoryManager;
class AnimDataMap;
class CollisionPoolMap;
class Path;
struct ContextPool;
} // namespace hv

namespace hvfw {
class PlatformerCharacter;
class Volume;
class WorldSceneView;
} // namespace hvfw

namespace sandbox {

class SandboxMover;
class SandboxScene;

// The sandbox's second area, right of the hero's room: one character for each of
// the framework's movers, each steered by it every frame. A wanderer walks a shelf
// between the room's wall and the shelf's ledge; a flier keeps within the level's
// bounds volume above the "Platform" hulls; a walker goes through four way points
// on the floor; a follower is brought to the level path "PatrolPath" and follows it.
class MoverArea {
public:
    static constexpr uint32_t kWandererElement = hv::HashString("SandboxWanderer");
    static constexpr uint32_t kFlierElement = hv::HashString("SandboxFlier");
    static constexpr uint32_t kWayWalkerElement = hv::HashString("SandboxWayWalker");
    static constexpr uint32_t kFollowerElement = hv::HashString("SandboxFollower");
    static constexpr uint32_t kVolumeElement = 0xd89083ddu; // "Volume"

    MoverArea();
    ~MoverArea();

    // The pools of its characters, before the level is read.
    void SetupPhysics(hv::CollisionPoolMap& pools);
    // Its element types (through the scene's MakeCharacter) and the bounds volume.
    void RegisterFactories(hv::AgentFactoryManager& factories, SandboxScene& scene);
    // A character of one of its element types, not yet placed or started; null for another type.
    hvfw::PlatformerCharacter* MakeCharacter(uint32_t elementType, hv::ContextPool& context, hv::AnimDataMap& anims,
                                             hv::CollisionPoolMap& pools);
    // After the level: the movers for the characters it placed, the path to follow.
    void Start(hv::Path* patrol);
    // Before the physics step.
    void ClearSensors();
    // After the characters' update: each mover decides and its character is steered.
    void Update(uint32_t dt);
    // The bounds, the path and the way points over the level.
    void Draw();

    bool HasStarted() const { return m_bStarted; }
    // Where the camera looks to show the area.
    hv::Vector3 const& GetCentre() const { return m_vCentre; }
    // The area's left edge: the level left of it is the hero's room.
    hv::Fixed GetLeft() const;
    void SetBoundsVolume(hvfw::Volume* volume) { m_pBounds = volume; }

private:
    void Report();

    SandboxMover* m_pWanderer;
    SandboxMover* m_pFlier;
    SandboxMover* m_pWayWalker;
    SandboxMover* m_pFollower;
    hvfw::Volume* m_pBounds;
    hv::Path* m_pPatrol;
    std::unique_ptr<hvfw::WanderMoveHelper> m_pWander;
    std::unique_ptr<hvfw::SightHelper> m_pFlierSight;
    std::unique_ptr<hvfw::WanderFlightHelper> m_pFlight;
    std::unique_ptr<hvfw::WayPointHelper> m_pWayPoints;
    std::unique_ptr<hvfw::PathMoveHelper> m_pPath;
    std::vector<hv::Vector3> m_WayPointsShown;
    hv::Vector3 m_vCentre;
    bool m_bStarted;
    // What was last reported, so the log tells each change once.
    int32_t m_iWanderDir;
    int32_t m_iFlierDirX;
    int32_t m_iFlierDirY;
    bool m_bWayArrived;
    bool m_bPathEnded;
    bool m_bFollowing;
};

} // namespace sandbox

#endif
