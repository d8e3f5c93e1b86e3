#ifndef GAME_ADVENTURE_ADVENTUREWALKER_H
#define GAME_ADVENTURE_ADVENTUREWALKER_H

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/RectangleHull.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureAnimData.h"
#include "src/common/activity/adventure/AdventureCharacter.h"

namespace hv {
class TileAnimation;
}

namespace game {

// The heroine's direction tables: eight walk headings, the flee headings, four standing
// directions (row order 0, pi/2, pi, 3pi/2), and every idle by name ("Idle0".."Idle19":
// row 4g + d is group g facing d; group 0 the base idles, 1 the rare ones).
extern angles2names WalksTable[8];
extern angles2names FleeTable[8];
extern angles2names IdlesTable[4];
struct IdleHash {
    uint32_t hash;
    char const* name;
};
extern IdleHash const IdleHashes[20];

// The heroine. She walks in straight lines to a point (the child holding the stylus on
// the floor, or a script), turns smoothly between her eight walk headings and four
// standing directions, grows and shrinks with the floor's depth, plays other idles now
// and then while she stands, runs with other animations while she flees, and tells the
// scene about everything her hulls touch. What she does over time runs on her own
// script queue (the walker items, AdventureWalkerSeqItem.h).
class AdventureWalker : public AdventureCharacter, public hv::EventSource<AdventureWalker> {
    HV_DECLARE_RTTI

public:
    // Script item ids.
    static constexpr uint32_t kWalkId = 0;
    static constexpr uint32_t kSwitchId = 1;
    static constexpr uint32_t kFaceId = 101;
    static constexpr uint32_t kPickUpDoneId = 404;
    static constexpr uint32_t kSpecialAnimationId = 98766;

    static constexpr uint32_t kIdleCount = 20;
    static constexpr uint32_t kIdleChoiceMs = 4499;
    static constexpr uint32_t kRareIdleEvery = 24;

    AdventureWalker(hv::ContextPool& pool, hv::TileAnimData* data);
    ~AdventureWalker() override;

    void Init() override;
    void Update(uint32_t dt) override;
    void PrePhysics() override;
    void PostPhysics() override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    void OnCollision(hv::CollisionInfo const& info) override;
    void InitializePhysics() override;

    void Reset(hv::Vector3 const& position);
    void SetAuxHullsAndParticles();
    void OnInteractionCollision(hv::CollisionInfo const& info);

    // Her answer to the stylus, one frame after the touch reached the scene.
    bool HandleInput(bool pressed, bool held, bool released);
    void WalkTo(hv::Vector2 const& point, bool ignoreStuck);
    void WalkToTagged(hv::Vector2 const& point, uint32_t id, bool ignoreStuck);
    void FaceTo(hv::Vector2 const& point);
    // Queues a one-off animation of the file over her; the animation is made at once and
    // returned (empty when the file cannot be loaded).
    boost::shared_ptr<hv::TileAnimation> PlaySpecialAnimation(std::string const& file, uint32_t seq);
    void ClearSequencer(uint32_t id, bool all);
    void SeqDisableInput();
    void SeqEnableInput();
    void SeqSetKeepWalking();
    void SeqClearKeepWalking();
    void SeqRestoreWalkSpeed();
    void SwitchToWalk();
    void SwitchToFlee();
    void SetLastIdleDir(uint32_t d);
    // The last two sensor boxes she passed, kept per zone in the save.
    hv::Vector2 GetLastSensorBoxPos() const;
    hv::Vector2 GetNextToLastSensorBoxPos() const;

    // Pose choice from the points of the item's art and of a pose file ("Target",
    // "Origin", and "Pick" or "Shoot"): where she stands and which sequence she plays so
    // that the pose's target meets the item's. They only choose; the file is loaded and
    // freed inside the call. On false the take chooser writes nothing; the shooting one
    // may leave the "Shoot0" stand point written.
    bool CheckSelectTakeAnim(AdventureCharacter& item, std::string const& poseFile, hv::Vector2& standPoint,
                             std::string& sequence);
    bool CheckSelectShootingAnim(AdventureCharacter& target, std::string const& poseFile, hv::Vector2& standPoint,
                                 std::string& sequence);
    // Kept for its place in the class; nothing chooses through it.
    bool CheckSelectWalkTo(AdventureCharacter& item, hv::Vector2& standPoint, hv::Fixed distance);

    // The steps the walker items run.
    void WalkToInit(hv::Vector2 const& point);
    bool WalkStep(uint32_t dt);
    void TurnTo(hv::Vector2 const& point);
    bool TurnStep(uint32_t dt);
    void FaceToInit(hv::Vector2 const& point);
    bool FaceStep(uint32_t dt);
    bool TestTurnTo(hv::Vector2 const& point);
    bool TestFaceTo(hv::Vector2 const& point);
    // The heading of (x, y), y up the screen, in [0, 2pi).
    static hv::Fixed GetAngle(hv::Vector2 const& v);
    // floor(v + 0.5) per component.
    static hv::Vector2 RoundToPixel(hv::Vector2 const& v);

    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }
    bool IsInputDisabled() const { return m_bInputDisabled; }
    void SetInputDisabled(bool on) { m_bInputDisabled = on; }
    bool IsKeepWalking() const { return m_bKeepWalking; }
    void SetKeepWalking(bool on) { m_bKeepWalking = on; }
    bool IsIgnoreStuck() const { return m_bIgnoreStuck; }
    void SetIgnoreStuck(bool on) { m_bIgnoreStuck = on; }
    bool IsWalking() const { return m_bWalking; }
    bool IsFacing() const { return m_bFacing; }
    bool IsTurning() const { return m_bTurning; }
    bool IsHoldWalking() const { return m_bHoldWalking; }
    bool AreIdlesSuspended() const { return m_bIdlesSuspended; }
    void SetIdlesSuspended(bool on) { m_bIdlesSuspended = on; }
    hv::Fixed GetStepLength() const { return m_rStepLength; }
    void SetStepLength(hv::Fixed v) { m_rStepLength = v; }
    uint32_t GetFrameTimeMs() const { return m_uFrameTimeMs; }
    void SetFrameTimeMs(uint32_t ms) { m_uFrameTimeMs = ms; }
    hv::Fixed GetCurrentAngle() const { return m_rCurrentAngle; }
    void SetCurrentAngle(hv::Fixed a) { m_rCurrentAngle = a; }
    hv::Fixed GetTargetAngle() const { return m_rTargetAngle; }
    hv::Fixed GetTurnDirection() const { return m_rTurnDirection; }
    hv::Fixed GetRemainingAngle() const { return m_rRemainingAngle2Turn; }
    hv::Vector2 const& GetWalkTarget() const { return m_vWalkTarget; }
    hv::Vector2 const& GetHoldWalkTarget() const { return m_vHoldWalkTarget; }
    uint32_t GetWalkSeq() const { return m_uWalkSeq; }
    uint32_t GetWalkFrame() const { return m_uWalkFrame; }
    uint32_t GetLastIdleDir() const { return m_uLastIdleDir; }
    uint32_t GetLastSensorBox() const { return m_uLastSensorBox; }
    AdventureAnimData const& GetWalkAnimData() const { return m_WalkAnimData; }
    hv::RectangleHull& GetInteractionHull() { return m_InteractionHull; }
    hv::Rectangle const& GetCollisionRect() const { return m_CollisionRect; }
    bool IsInPhysicsEngine() const { return m_bInPhysicsEngine; }

    // Shared by every walker for the whole run: the sub-pixel rest of the last step, the
    // time since the last idle choice, and the random idles since the last rare one.
    static hv::Vector2 diffPos;
    static uint32_t idleElapsed;
    static uint32_t idleCounts;

private:
    void SwitchIdles(uint32_t dt);
    // The turn from the current angle to the target, the shorter way round.
    void PlanTurn();
    bool StepTurn(uint32_t dt, AdventureAnimData const& table, bool subtractOnce);
    void AdvanceFrame(uint32_t dt, bool subtractOnce);
    void StopWalk(bool stuck);
    uint32_t CurrentSequence() const;
    void PlayOwn(uint32_t seq, int32_t frame);
    void HoldOwn(uint32_t seq, int32_t frame);
    void EnsureFacingStep(hv::Vector2 const& point);

    hv::RectangleHull m_InteractionHull;
    hv::CollisionNotifier m_InteractionNotifier;
    hv::Rectangle m_CollisionRect;
    bool m_bInPhysicsEngine;
    hv::Vector2 m_vHoldWalkTarget;
    AdventureAnimData m_IdleAnimData;
    AdventureAnimData m_FaceAnimData;
    AdventureAnimData m_WalkAnimData;
    uint32_t m_uFrameTimeMs;
    hv::Fixed m_rStepLength;
    hv::Fixed m_rTurnSpeed;
    hv::Fixed m_rCurrentAngle;
    hv::Fixed m_rTargetAngle;
    hv::Vector2 m_vWalkTarget;
    hv::Vector2 m_vPosHistory[2];
    // The whole pixel she was last seen on and for how many steps running.
    hv::Vector2 m_vStillPixel;
    uint32_t m_uStillSteps;
    bool m_bTurning;
    bool m_bWalking;
    bool m_bFacing;
    uint32_t m_uWalkSeq;
    uint32_t m_uTableIndex;
    hv::Fixed m_rTurnDirection;
    hv::Fixed m_rRemainingAngle2Turn;
    uint32_t m_uWalkFrame;
    uint32_t m_uFrameTimeAccum;
    hvfw::Sequencer m_Sequencer;
    bool m_bInputDisabled;
    bool m_bKeepWalking;
    bool m_bHoldWalking;
    bool m_bIgnoreStuck;
    uint32_t m_uLastIdleDir;
    bool m_bIdlesSuspended;
    uint32_t m_uLastSensorBox;
};

} // namespace game

#endif
