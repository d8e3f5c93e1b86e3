#ifndef GAME_ADVENTURE_INTERACTABLES_SNEAKPASTENEMY_H
#define GAME_ADVENTURE_INTERACTABLES_SNEAKPASTENEMY_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/agents/StateMachine.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/physics/Rig.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace hvfw {
class AnimationListener;
}

namespace game {

class AdventureWalker;
class GuardEnemyIdleState;

// Footsteps and rustles the enemies' animations ask for through "SoundFX" markers.
extern char const* const sneakpast_sfxs[8];

// An enemy the heroine has to sneak past: a guard ("GuardTall") that turns through a
// pattern of facings, or a bear ("GrumvaldBush", "GrumvaldWall") that idles, warns and
// alerts. Where it looks is drawn into its animation frame by frame as the rectangles
// "Hotspot0".."Hotspot9"; whenever they meet the lower third of the heroine the scene
// makes her flee. The child touches it through its "TouchRect".
class SneakPastEnemy : public AdventureInteractable {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "SneakPastEnemy";
    static constexpr char kDefaultAnimData[] = "Grumvald";
    static constexpr uint32_t kKeyType = hv::HashString("type");
    static constexpr uint32_t kKeySight = hv::HashString("sight");
    static constexpr uint32_t kKeyPattern = hv::HashString("pattern");
    static constexpr uint32_t kGuardName = hv::HashString("GuardTall");
    static constexpr uint32_t kBushBearName = hv::HashString("GrumvaldBush");
    static constexpr uint32_t kWallBearName = hv::HashString("GrumvaldWall");
    static constexpr uint32_t kIdleState = hv::HashString("Idle");

    SneakPastEnemy(hv::ContextPool& pool, hv::TileAnimData* data);
    ~SneakPastEnemy() override;

    void Init() override;
    // The state, the sight test, the sound markers; neither the interactable's nor the
    // character's own per-frame work.
    void Update(uint32_t dt) override;
    void Enable(bool on) override;
    bool HandleAction(uint32_t key, uint32_t value) override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    void OnCollide(hv::RTTIBase*) override {}
    // On the enemy: inside its "TouchRect" of the frame shown, edges included.
    bool IsWithinLogicalRigExtents(hv::Vector2 const& point) override;

    // The kind's name for a name id; empty for an id that is none of the three.
    static std::string GetNameFromHash(uint32_t id);
    uint32_t GetState() const;
    void SetState(uint32_t id);

    void EnableManualControls() { m_bManualControl = 1; }
    void DisableManualControls() { m_bManualControl = 0; }
    void SetManualControl(bool on) { m_bManualControl = on ? 1 : 0; }
    bool IsManuallyControlled() const { return m_bManualControl != 0; }

    // Guard operations; on a bear they do nothing (and it is never busy).
    bool IsNotBusy() const;
    void SeqSwitchDirection(std::string const& direction);
    void SeqGuardStartFacing(bool wait);
    void SeqManualControl(bool on);

    // The heroine's flee line for this kind (each call takes the next of its list).
    std::string GetCaughtVO() const;
    void OnAnimationCallback(hv::TileAnimation* animation, uint32_t type, uint32_t value);

    std::string const& GetEnemyName() const { return m_sName; }
    uint32_t GetType() const { return m_uType; }
    uint32_t GetSight() const { return m_uSight; }
    uint32_t GetPattern() const { return m_uPattern; }
    hv::StateMachine& GetStateMachine() { return m_StateMachine; }
    // The guard's state; null for a bear or before Init.
    GuardEnemyIdleState* GetGuardState() const;
    hv::CollisionRig& GetSightRig() { return m_LogicalRig; }
    hv::Rig& GetTouchRig() { return m_TouchRig; }
    AdventureWalker* GetHeroine() const { return GetWalker(); }

    // The lower third of a rectangle (its top moved down by two thirds of its height).
    static hv::Rectangle LowerThird(hv::Rectangle r);
    // Whether the sight area and the heroine's lower third meet, edges included.
    static bool Overlaps(hv::Rectangle const& sight, hv::Rectangle const& lowerThird);

private:
    void BuildStates();

    std::string m_sName;
    hv::StateMachine m_StateMachine;
    uint32_t m_uType;
    uint32_t m_uSight;
    hv::Rig m_TouchRig;
    std::unique_ptr<hvfw::AnimationListener> m_pAnimListener;
    uint32_t m_uPattern;
    uint8_t m_bManualControl;
};

} // namespace game

#endif
