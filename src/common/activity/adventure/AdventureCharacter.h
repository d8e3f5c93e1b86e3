#ifndef GAME_ADVENTURE_ADVENTURECHARACTER_H
#define GAME_ADVENTURE_ADVENTURECHARACTER_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Character.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/MultiTapAccumulator.h"

namespace hv {
class CollisionPool;
class Rig;
class TileAnimData;
class TileAnimation;
struct CollisionInfo;
} // namespace hv

namespace game {

class AdventureScene;
class AdventureWalker;

// Everything of the adventure the child can touch, the heroine can walk up to, or a
// quest talks to: a character with a sparkle that follows it when highlighted, a
// depth that follows its height in the area, walk-to points, the attributes a level
// gives a touchable thing, and a script queue of its own for the quests. The current
// scene is taken to be the adventure scene; without one the character still lives,
// but cannot reach the heroine or the area.
class AdventureCharacter : public hv::Character {
    HV_DECLARE_RTTI

public:
    // Attribute keys (djb2 of their names).
    static constexpr uint32_t kKeyName = hv::HashString("name");
    static constexpr uint32_t kKeyFlip = hv::HashString("flip");
    static constexpr uint32_t kKeyStyle = hv::HashString("style");
    static constexpr uint32_t kKeyTaps = hv::HashString("taps");
    static constexpr uint32_t kKeyRub = hv::HashString("rub");
    static constexpr uint32_t kKeyLoop = hv::HashString("loop");
    static constexpr uint32_t kKeyBit = hv::HashString("bit");
    static constexpr uint32_t kKeyDefaultSfx = hv::HashString("defaultSfx");
    static constexpr uint32_t kKeySparkle = hv::HashString("sparkle");
    static constexpr uint32_t kBoundsSeries = 0x8150602fu;  // an animation's bounding rectangle
    static constexpr char kDefaultTouchSound[] = "SFX_TouchPositive";
    static constexpr char kTakePoseFile[] = "TamsraTake";

    AdventureCharacter(hv::ContextPool& pool, hv::TileAnimData* data);
    ~AdventureCharacter() override;

    void Init() override;
    void Update(uint32_t dt) override;
    bool HandleAction(uint32_t key, uint32_t value) override;
    // The depth follows y (DepthFromHeight over the scene's global arena).
    void SetPosition(hv::Vector3 const& position) override;
    using hv::Character::SetPosition;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;

    virtual void OnBodyHit(int hit, hv::CollisionInfo const& info);
    virtual void OnCollide(hv::RTTIBase* other);
    // The stylus came down on the character, stays down, came up (world points).
    virtual void OnTouch(hv::Vector2 point);
    virtual void OnHeld(hv::Vector2 point);
    // The heroine walked up to the character.
    virtual void OnReached();
    virtual void PlayTouchPositive();
    virtual void OnRelease(hv::Vector2 point);
    virtual void OnMultiTap();
    virtual void OnShoot();
    virtual void OnRub();
    virtual void OnDragDrop(std::string const& item);
    // One fixed box hull per rectangle prefix0, prefix1, ... of the frame shown, up to the
    // first missing one, each on a particle of its own at the rectangle's centre.
    virtual void AddRectsToRig(hv::Rig& rig, hv::TileAnimation const& anim, std::string const& prefix,
                               hv::CollisionPool* pool, hv::RTTIBase* owner);
    virtual bool IsQueuedDeletion();
    virtual void QueueDeletion();
    virtual void DequeueDeletion();
    // The point "WalkTo<i>" of the frame shown; (0, 0) when the art has none.
    virtual hv::Vector2 GetWalkToPoint(int i);
    // Sends the heroine to the nearer walk-to point; id comes back when she arrives.
    virtual void GoWalkTo(uint32_t id);
    // The heroine takes the character (her take pose).
    virtual void PickUp(bool force);
    virtual uint32_t GetBitIdx();
    virtual void Highlight(bool on);
    virtual void DisableHighlighting();
    virtual void EnableHighlighting();
    // Only the flag: safe before Init, when there is no sparkle yet.
    virtual void DelayedDisableHighlighting();
    virtual void DelayedEnableHighlighting();
    virtual bool IsInteractionEnabled() const;

    uint32_t GetTimeHeld() const { return m_uTimeHeld; }
    void EnableInteraction() { m_bInteractionEnabled = 1; }
    void DisableInteraction() { m_bInteractionEnabled = 0; }
    void EnableRubSound() { m_bRubSound = 1; }
    void DisableRubSound() { m_bRubSound = 0; }
    void EnableMultiTapSound() { m_bMultiTapSoundDisabled = 0; }
    void DisableMultiTapSound() { m_bMultiTapSoundDisabled = 1; }
    bool IsDisabledMultiTapSFX() const { return m_bMultiTapSoundDisabled != 0; }
    void SetTouchSFX(std::string const& name) { m_sTouchSound = name; }
    hvfw::Sequencer& GetUtilitySequencer() { return m_UtilitySequencer; }

    std::string const& GetTouchSFX() const { return m_sTouchSound; }
    uint32_t GetRequiredTaps() const { return m_uRequiredTaps; }
    uint32_t GetRubEnabled() const { return m_uRubEnabled; }
    uint32_t GetRubMode() const { return m_uRubMode; }
    uint32_t GetRubThreshold() const { return m_uRubThreshold; }
    bool IsHighlightingDisabled() const { return m_bHighlightingDisabled != 0; }
    bool IsTouching() const { return m_bTouching != 0; }
    hv::TileAnimation* GetIndicator() const { return m_pIndicator.get(); }
    hv::Vector2 const& GetCurrentTouchPoint() const { return m_vCurrentTouch; }

    // 10.0 + 490.0 x (1 - y / height): 500.0 at the top of the area, 10.0 at its foot.
    // An area without height gives 500.0 (no division by zero).
    static hv::Fixed DepthFromHeight(hv::Fixed y, int32_t height);
    // The indicator's place: the point "ItemIndicatorPt" of the frame shown, else the
    // centre of the frame's bounding rectangle.
    static hv::Vector2 IndicatorPoint(hv::TileAnimation const& body);
    // Whether one hold step counts toward a rub by axis crossings: it crosses the vertical
    // or horizontal line through "RubPt" (else the frame's centre), or leaves the frame's
    // bounding rectangle.
    static bool RubStepCounts(hv::TileAnimation const& body, hv::Vector2 const& previous, hv::Vector2 const& current);
    MultiTapAccumulator const& GetTapAccumulator() const { return m_TapAccumulator; }
    MultiTapAccumulator const& GetRubAccumulator() const { return m_RubAccumulator; }
    bool IsRubCompleted() const { return m_bRubCompleted != 0; }

protected:
    // The adventure scene of the character's context pool, or null.
    AdventureScene* GetAdventureScene() const;
    AdventureWalker* GetWalker() const;

    hv::Vector2 m_vCurrentTouch;
    hv::Vector2 m_vPreviousTouch;
    uint8_t m_bTouching;
    uint32_t m_uTimeHeld;
    MultiTapAccumulator m_RubAccumulator;
    uint8_t m_bRubCompleted;
    uint32_t m_uRubEnabled;
    uint8_t m_bQueuedDeletion;
    MultiTapAccumulator m_TapAccumulator;
    uint32_t m_uRequiredTaps;
    uint8_t m_bMultiTapSoundDisabled;
    uint32_t m_uBitIdx;
    std::unique_ptr<hv::TileAnimation> m_pIndicator;
    uint8_t m_bHighlightingDisabled;
    uint8_t m_bInteractionEnabled;
    std::string m_sTouchSound;
    uint8_t m_bRubSound;
    uint32_t m_uRubMode;
    uint32_t m_uRubThreshold;
    hvfw::Sequencer m_UtilitySequencer;

private:
    hv::AnimationEngine* GetIndicatorEngine() const;
};

} // namespace game

#endif
