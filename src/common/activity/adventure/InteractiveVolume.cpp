/*
 * An adventure interactable that owns a volume and passes each lifecycle, physics, listener and
 * attribute call to both of them. Position, size, collision and hit testing come from the volume's
 * rectangle, which makes the volume the source of truth for where the object is. Only the volume's
 * hull is added to or removed from the physics engine.
 */
#include "src/common/activity/adventure/InteractiveVolume.h"

namespace game {

// Out-of-class definitions for the constexpr arrays, needed when they are used by address before
// C++17.
constexpr char InteractiveVolume::kElementName[];
constexpr char InteractiveVolume::kDefaultAnimData[];

// The volume is given this object as its third argument, and its pool comes from poolId until an
// "id" attribute moves it.
InteractiveVolume::InteractiveVolume(hv::ContextPool& pool, hv::TileAnimData* data, uint32_t poolId)
    : AdventureInteractable(pool, data), m_pVolume(new hvfw::Volume(pool, poolId, this)), m_bVolumeCollidable(true)
{
    // No sparkle unless something asks for one.
    DelayedDisableHighlighting();
}

InteractiveVolume::~InteractiveVolume()
{
    m_pVolume.reset();
}

void InteractiveVolume::Init()
{
    AdventureInteractable::Init();
    m_pVolume->Init();
}

void InteractiveVolume::Deinit()
{
    AdventureInteractable::Deinit();
    m_pVolume->Deinit();
}

void InteractiveVolume::Update(uint32_t dt)
{
    AdventureInteractable::Update(dt);
    m_pVolume->Update(dt);
}

void InteractiveVolume::Enable(bool on)
{
    AdventureInteractable::Enable(on);
    m_pVolume->Enable(on);
}

void InteractiveVolume::SetParent(hv::Agent* parent)
{
    AdventureInteractable::SetParent(parent);
    m_pVolume->SetParent(parent);
}

bool InteractiveVolume::HandleAction(uint32_t key, uint32_t value)
{
    // For "id", the volume is moved into the logical pool before either part handles the key
    // itself.
    bool handled = false;
    if (key == kKeyId)
        handled = m_pVolume->HandleAction(hvfw::Volume::kKeyPool, kLogicalPool);
    // Both handlers always run, with no short-circuit, and the key counts as handled if any of the
    // three calls accepted it.
    bool const mine = AdventureInteractable::HandleAction(key, value);
    bool const volume = m_pVolume->HandleAction(key, value);
    return handled || mine || volume;
}

void InteractiveVolume::SetPosition(hv::Vector3 const& position)
{
    AdventureInteractable::SetPosition(position);
    // The null check matters only here, since this may run while the volume is not yet made.
    if (m_pVolume != nullptr)
        m_pVolume->SetPosition(position);
}

hv::Vector3 InteractiveVolume::GetPosition() const
{
    // The volume's position, not the interactable's, is returned.
    return m_pVolume->GetPosition();
}

void InteractiveVolume::PrePhysics()
{
    AdventureInteractable::PrePhysics();
    m_pVolume->PrePhysics();
}

void InteractiveVolume::PostPhysics()
{
    AdventureInteractable::PostPhysics();
    m_pVolume->PostPhysics();
}

void InteractiveVolume::AddToPhysicsEngine()
{
    m_pVolume->AddToPhysicsEngineManually();
}

void InteractiveVolume::RemoveFromPhysicsEngine()
{
    m_pVolume->RemoveFromPhysicsEngineManually();
}

void InteractiveVolume::OnCollision(hv::CollisionInfo const& info)
{
    m_pVolume->OnCollision(info);
}

bool InteractiveVolume::IsWithinLogicalRigExtents(hv::Vector2 const& point)
{
    hv::Vector3 const c = m_pVolume->GetPosition();
    hv::Fixed const half(0.5);
    hv::Fixed const hw = m_pVolume->GetWidth() * half;
    hv::Fixed const hh = m_pVolume->GetHeight() * half;
    // Example: centre (10, 20), width 4 and height 6 accept x from 8 to 12 and y from 17 to 23,
    // edges included.
    return c.x - hw <= point.x && point.x <= c.x + hw && c.y - hh <= point.y && point.y <= c.y + hh;
}

void InteractiveVolume::SetCollidable(bool on)
{
    hv::RectangleHull& hull = m_pVolume->GetHull();
    // The hull is marked dirty only when collision goes from off to on, so it is rebuilt just when
    // it comes back.
    if (on && !m_bVolumeCollidable)
        hull.m_bDirty = true;
    // The flag mirrors the hull's state for GetCollidable.
    m_bVolumeCollidable = on;
    hull.SetCollidable(on);
}

void InteractiveVolume::AddEventListener(hv::EventListener<hv::Agent>* listener)
{
    AdventureInteractable::AddEventListener(listener);
    m_pVolume->AddEventListener(listener);
}

void InteractiveVolume::RemoveEventListener(hv::EventListener<hv::Agent>* listener)
{
    AdventureInteractable::RemoveEventListener(listener);
    m_pVolume->RemoveEventListener(listener);
}

} // namespace game
