#ifndef GAME_ADVENTURE_ADVENTUREINTERACTABLE_H
#define GAME_ADVENTURE_ADVENTUREINTERACTABLE_H

#include <cstdint>

#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CollisionRig.h"
#include "src/common/activity/adventure/AdventureCharacter.h"

namespace hv {
class CollisionPool;
struct CollisionInfo;
} // namespace hv

namespace game {

// A placed object of the adventure the heroine deals with. Besides the character's body
// (solid for her, in the pool "Interactable", never pushed) it carries a logical rig: one
// box per rectangle series "Hotspot0".."Hotspot9" of its art (up to the first digit
// missing), in the pool "InteractableLogical", which the stylus and drops are tested
// against. The rig follows the body's collidable flag.
class AdventureInteractable : public AdventureCharacter {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "AdventureInteractable";
    static constexpr char kDefaultAnimData[] = "null";
    static constexpr char kHotspotPrefix[] = "Hotspot";
    static constexpr uint32_t kBodyPool = hv::HashString("Interactable");
    static constexpr uint32_t kLogicalPool = hv::HashString("InteractableLogical");
    static constexpr uint32_t kBodySeries = hv::HashString("Collision0");
    static constexpr uint32_t kKeyId = hv::HashString("id");
    static constexpr uint32_t kPressurePlate = hv::HashString("PressurePlate");

    AdventureInteractable(hv::ContextPool& pool, hv::TileAnimData* data);
    ~AdventureInteractable() override;

    void Init() override;
    void Update(uint32_t dt) override;
    // "id" = PressurePlate also switches the sparkle off; everything goes on to the character.
    bool HandleAction(uint32_t key, uint32_t value) override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    // Handed to the scene, which tells the quests.
    void OnRub() override;

    // Whether the point (world) lies in the union of the rig's last rectangles, edges
    // included. Without hotspots the union is the zero rectangle.
    virtual bool IsWithinLogicalRigExtents(hv::Vector2 const& point);

    // Contacts of the rig reach the other party through the pools; nothing here.
    void OnLogicalCollisionCallback(int, hv::CollisionInfo const&) {}

    hv::CollisionRig& GetLogicalRig() { return m_LogicalRig; }
    hv::CollisionRig const& GetLogicalRig() const { return m_LogicalRig; }

protected:
    hv::CollisionPool* GetPool(uint32_t id) const;

    hv::CollisionRig m_LogicalRig;
};

} // namespace game

#endif
