#ifndef GAME_ADVENTURE_INTERACTIVEVOLUME_H
#define GAME_ADVENTURE_INTERACTIVEVOLUME_H

#include <cstdint>
#include <memory>

#include "engine/core/EventListener.h"
#include "engine/core/FixedPoint.h"
#include "framework/world/Volume.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace game {

// A touchable rectangle of the level without art of its own: an adventure character
// whose touches come through a volume (its rectangle). With an "id" the volume lies in
// the pool "InteractableLogical", so the stylus finds it; without one, in no pool.
// It has no type record of its own: a type test sees an adventure interactable.
class InteractiveVolume : public AdventureInteractable {
public:
    static constexpr char kElementName[] = "InteractiveVolume";
    static constexpr char kDefaultAnimData[] = "NullAnimation";

    InteractiveVolume(hv::ContextPool& pool, hv::TileAnimData* data, uint32_t poolId = 0);
    ~InteractiveVolume() override;

    void Init() override;
    void Deinit() override;
    void Update(uint32_t dt) override;
    void Enable(bool on) override;
    void SetParent(hv::Agent* parent) override;
    // "id" also puts the volume into "InteractableLogical"; every attribute reaches
    // both the interactable and the volume.
    bool HandleAction(uint32_t key, uint32_t value) override;
    void SetPosition(hv::Vector3 const& position) override;
    using AdventureInteractable::SetPosition;
    hv::Vector3 GetPosition() const override;
    using AdventureInteractable::GetPosition;
    void PrePhysics() override;
    void PostPhysics() override;
    // The volume's hull, not the body, joins the physics.
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    void OnCollision(hv::CollisionInfo const& info) override;
    // Inside the rectangle or on its edge.
    bool IsWithinLogicalRigExtents(hv::Vector2 const& point) override;

    void SetWidth(hv::Fixed width) { m_pVolume->SetWidth(width); }
    void SetHeight(hv::Fixed height) { m_pVolume->SetHeight(height); }
    hv::Fixed GetWidth() const { return m_pVolume->GetWidth(); }
    hv::Fixed GetHeight() const { return m_pVolume->GetHeight(); }
    void SetCollidable(bool on);
    bool GetCollidable() const { return m_bVolumeCollidable; }
    void AddEventListener(hv::EventListener<hv::Agent>* listener);
    void RemoveEventListener(hv::EventListener<hv::Agent>* listener);

    hvfw::Volume& GetVolume() { return *m_pVolume; }
    hvfw::Volume const& GetVolume() const { return *m_pVolume; }

private:
    std::unique_ptr<hvfw::Volume> m_pVolume;
    bool m_bVolumeCollidable;
};

} // namespace game

#endif
