#include "src/common/activity/adventure/interactables/AdventureBush.h"

#include "engine/animation/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/HoldAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/shell/AnimNames.h"

namespace game {

HV_DEFINE_RTTI(game::AdventureBush, "AdventureBush", game::AdventureCharacter)

namespace {

constexpr uint32_t kBushHotspot = hv::HashString("Hotspot0");
constexpr uint32_t kBushInteractablePool = hv::HashString("Interactable");
constexpr uint32_t kBushLogicalPool = hv::HashString("InteractableLogical");

} // namespace

AdventureBush::AdventureBush(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureCharacter(pool, data), m_uType(0), m_bLoopBeforeShake(true)
{
    if (hv::TileAnimation* body = GetTileAnimation()) {
        body->SetAnchorHash(anim::kOrigin);
        body->SetAnchorEnabled(true);
    }
}

AdventureBush::~AdventureBush()
{
    // Out of the engines while the overrides still run: the hull leaves its pool.
    Enable(false);
    m_Sequencer.Empty();
}

std::string AdventureBush::SequenceName(char const* suffix) const
{
    return "Bush" + std::to_string(m_uType) + suffix;
}

void AdventureBush::Init()
{
    AdventureCharacter::Init();
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Hold(hv::HashString(SequenceName("_Idle").c_str()), 0, body->GetHFlip(), body->GetVFlip());
    SetCollider(kBushHotspot);
    SetCollidable(true);
    GetParticle().m_bFixed = true;
}

void AdventureBush::Update(uint32_t dt)
{
    // Only the shake: the character's own update (its tap and rub windows) never runs.
    m_Sequencer.Update(dt);
}

bool AdventureBush::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kKeyType) {
        m_uType = value;
        return true;
    }
    return AdventureCharacter::HandleAction(key, value);
}

void AdventureBush::AddToPhysicsEngine()
{
    AdventureCharacter::AddToPhysicsEngine();
    AdventureScene* scene = GetAdventureScene();
    // Solid for the heroine in the one pool; in the other, where the stylus sensor finds
    // what lies under it, so that taps and rubs reach the object at all.
    for (uint32_t id : {kBushInteractablePool, kBushLogicalPool}) {
        hv::CollisionPool* pool = scene != nullptr ? scene->GetCollisionPoolMap().GetPool(id) : nullptr;
        if (pool != nullptr && GetCollisionHull() != nullptr && !pool->Contains(GetCollisionHull()))
            pool->addHull(GetCollisionHull());
    }
}

void AdventureBush::RemoveFromPhysicsEngine()
{
    AdventureScene* scene = GetAdventureScene();
    for (uint32_t id : {kBushInteractablePool, kBushLogicalPool}) {
        hv::CollisionPool* pool = scene != nullptr ? scene->GetCollisionPoolMap().GetPool(id) : nullptr;
        if (pool != nullptr && GetCollisionHull() != nullptr && pool->Contains(GetCollisionHull()))
            pool->removeHull(GetCollisionHull());
    }
    AdventureCharacter::RemoveFromPhysicsEngine();
}

void AdventureBush::OnCollide(hv::RTTIBase* /*other*/)
{
}

void AdventureBush::OnTouch(hv::Vector2 point)
{
    AdventureCharacter::OnTouch(point);
}

void AdventureBush::OnHeld(hv::Vector2 point)
{
    AdventureCharacter::OnHeld(point);
}

void AdventureBush::OnRub()
{
    if (m_Sequencer.HasSeqID(kShakeWaitId) != 0)
        return;
    hv::TileAnimation* body = GetTileAnimation();
    if (body == nullptr)
        return;
    // A looping body never reports an end: the shake plays once with looping off, and
    // the flag the level gave is put back after it. A rub during the last steps of the
    // previous shake keeps the flag that shake saved.
    if (m_Sequencer.IsEmpty())
        m_bLoopBeforeShake = body->GetLoop();
    body->SetLoop(false);
    m_Sequencer.AppendItem(
        new hvfw::PlayAnimSequenceSeqItem(body, hv::HashString(SequenceName("_Shake").c_str()), 0, false, 0));
    m_Sequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(body, kShakeWaitId));
    m_Sequencer.AppendItem(new hvfw::HoldAnimSequenceSeqItem(body, hv::HashString(SequenceName("_Idle").c_str()), 0, 0));
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem(
        [this] {
            if (hv::TileAnimation* anim = GetTileAnimation())
                anim->SetLoop(m_bLoopBeforeShake);
        },
        0));
}


} // namespace game
