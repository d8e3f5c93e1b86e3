/*
 * A tappable geode agent with three hit points: each tap spends one and plays a crack or break
 * sequence. Once none are left, the next tap adds a magic stone to the scene's satchel and plays
 * the open sequence. Its sequence names come from the level's type value. Its hull joins two
 * collision pools, so it blocks the heroine and is found under the stylus. It has no per-frame
 * behaviour.
 */
#include "src/common/activity/adventure/interactables/AdventureGeode.h"

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/shell/AnimNames.h"

namespace game {

HV_DEFINE_RTTI(game::AdventureGeode, "AdventureGeode", game::AdventureCharacter)

namespace {

constexpr uint32_t kGeodeHotspot = hv::HashString("Hotspot0");
constexpr uint32_t kGeodeInteractablePool = hv::HashString("Interactable");
constexpr uint32_t kGeodeLogicalPool = hv::HashString("InteractableLogical");

} // namespace

AdventureGeode::AdventureGeode(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureCharacter(pool, data), m_uType(0), m_iHitPoints(kHitPoints), m_bStoneGiven(0)
{
    if (hv::TileAnimation* body = GetTileAnimation()) {
        body->SetAnchorHash(anim::kOrigin);
        body->SetAnchorEnabled(true);
    }
}

AdventureGeode::~AdventureGeode()
{
    // Out of the engines while the overrides still run: the hull leaves its pool.
    Enable(false);
}

std::string AdventureGeode::SequenceName(char const* suffix) const
{
    // Type 2 with "_Idle" gives "Geode2_Idle". The type comes from HandleAction, so it must be set
    // before Init picks the idle sequence.
    return "Geode" + std::to_string(m_uType) + suffix;
}

void AdventureGeode::Init()
{
    AdventureCharacter::Init();
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Hold(hv::HashString(SequenceName("_Idle").c_str()), 0, body->GetHFlip(), body->GetVFlip());
    SetCollider(kGeodeHotspot);
    SetCollidable(true);
    GetParticle().m_bFixed = true;
}

void AdventureGeode::Update(uint32_t /*dt*/)
{
}

bool AdventureGeode::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kKeyType) {
        m_uType = value;
        return true;
    }
    return AdventureCharacter::HandleAction(key, value);
}

void AdventureGeode::AddToPhysicsEngine()
{
    AdventureCharacter::AddToPhysicsEngine();
    AdventureScene* scene = GetAdventureScene();
    // Solid for the heroine in the one pool; in the other, where the stylus sensor finds
    // what lies under it, so that taps and rubs reach the object at all.
    for (uint32_t id : {kGeodeInteractablePool, kGeodeLogicalPool}) {
        hv::CollisionPool* pool = scene != nullptr ? scene->GetCollisionPoolMap().GetPool(id) : nullptr;
        // The Contains checks keep the hull from being added twice when the engine adds the geode
        // again.
        if (pool != nullptr && GetCollisionHull() != nullptr && !pool->Contains(GetCollisionHull()))
            pool->addHull(GetCollisionHull());
    }
}

void AdventureGeode::RemoveFromPhysicsEngine()
{
    AdventureScene* scene = GetAdventureScene();
    for (uint32_t id : {kGeodeInteractablePool, kGeodeLogicalPool}) {
        hv::CollisionPool* pool = scene != nullptr ? scene->GetCollisionPoolMap().GetPool(id) : nullptr;
        if (pool != nullptr && GetCollisionHull() != nullptr && pool->Contains(GetCollisionHull()))
            pool->removeHull(GetCollisionHull());
    }
    AdventureCharacter::RemoveFromPhysicsEngine();
}

void AdventureGeode::OnCollide(hv::RTTIBase* /*other*/)
{
}

void AdventureGeode::OnTouch(hv::Vector2 /*point*/)
{
    // Taps one to three go to Damage, taking the hit points from 3 to 2, then 1, then 0.
    if (m_iHitPoints > 0) {
        Damage();
        return;
    }
    // From here the count is zero or below. A stone already given, or a count driven negative by a
    // direct Damage call, ends every later tap.
    if (m_iHitPoints != 0 || m_bStoneGiven != 0)
        return;
    AdventureScene* scene = GetAdventureScene();
    if (scene == nullptr) {
        hv::AutomationPrintf("AdventureGeode: no adventure scene; the stone stays in the geode\n");
        return;
    }
    hv::TileAnimData* items = scene->GetAnimDataMap().GetAnimData("ItemsZone2");
    // A full satchel leaves the stone where it is, for a later tap.
    if (scene->GetSatchel().AddItem("MagicStone", items, 0) >= AbstractAdventureInventory::kFull)
        return;
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Play(hv::HashString(SequenceName("_Break0").c_str()), 0);
    m_bStoneGiven = 1;
}

void AdventureGeode::OnHeld(hv::Vector2 /*point*/)
{
}

void AdventureGeode::OnRub()
{
}

void AdventureGeode::Damage()
{
    m_iHitPoints = static_cast<int16_t>(m_iHitPoints - 1);
    char const* suffix = nullptr;
    // The count after the hit picks the sequence: 2 shows the first crack, 1 the second, and 0 the
    // broken shell; any other value plays nothing.
    switch (m_iHitPoints) {
    case 2:
        suffix = "_Crack0";
        break;
    case 1:
        suffix = "_Crack1";
        break;
    case 0:
        suffix = "_Break1";
        break;
    default:
        return;
    }
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Play(hv::HashString(SequenceName(suffix).c_str()), 0);
}


} // namespace game
