/*
 * A world item anchors its body at the origin, keeps its name and a state machine of Dropped, Idle
 * and Pickup, and passes touches and the heroine's arrival to whichever state is current. A
 * free-floating item registers with the scene's world item manager when it is made, and tells the
 * manager to forget it if something else deletes it. DequeueDeletion hands the item back to the
 * manager, which removes it. Init builds the states once, starts them in Idle and plays the
 * animation named after the item.
 */
#include "src/common/activity/adventure/AdventureItem.h"

#include <map>

#include "engine/animation/TileAnimation.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureItemDroppedState.h"
#include "src/common/activity/adventure/AdventureItemIdleState.h"
#include "src/common/activity/adventure/AdventureItemPickupState.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/WorldItemManager.h"
#include "src/common/activity/adventure/satchel/ItemNames.h"
#include "src/common/activity/shell/AnimNames.h"

HV_DEFINE_RTTI(game::AdventureItem, "AdventureItem", game::AdventureInteractable)

namespace game {

constexpr char AdventureItem::kElementName[];
constexpr char AdventureItem::kDefaultAnimData[];

namespace {

// Action key whose value is the hash of the item's name, turned back into text by GetNameFromHash.
constexpr uint32_t kItemKeyName = hv::HashString("name");

// Does nothing on a null body, so an item without art can still be built.
void AnchorAtOrigin(hv::TileAnimation* body)
{
    if (body == nullptr)
        return;
    body->SetAnchorHash(anim::kOrigin);
    body->SetAnchorEnabled(true);
}

} // namespace

AdventureItem::AdventureItem(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureInteractable(pool, data), m_sName(), m_States(), m_bFreeFloating(0), m_bGotItDisabled(0)
{
    m_States.m_bDeleteStates = true;
    AnchorAtOrigin(GetTileAnimation());
}

// The flag m_bFreeFloating is 1 only on this path, and that flag is what makes the destructor and
// the pickup talk to the world item manager.
AdventureItem::AdventureItem(hv::ContextPool& pool, hv::TileAnimData* data, std::string const& name,
                             hv::Vector2 const& position, uint32_t flags)
    : AdventureInteractable(pool, data), m_sName(name), m_States(), m_bFreeFloating(1), m_bGotItDisabled(0)
{
    m_States.m_bDeleteStates = true;
    AnchorAtOrigin(GetTileAnimation());
    // Z is set to zero; only x and y come from the caller.
    AdventureCharacter::SetPosition(hv::Vector3(position.x, position.y, hv::Fixed()));
    if (AdventureScene* scene = GetAdventureScene())
        scene->GetWorldItemManager().Add(*this);
    // Only bit 0 of flags is read; any other bits are ignored.
    if ((flags & kFlagGotItDisabled) != 0)
        m_bGotItDisabled = 1;
}

AdventureItem::~AdventureItem()
{
    // Deleted by anyone but the manager (its arena's unload, say): the manager must not
    // keep it.
    if (m_bFreeFloating != 0) {
        if (AdventureScene* scene = GetAdventureScene())
            scene->GetWorldItemManager().Forget(*this);
    }
}

std::string AdventureItem::GetNameFromHash(uint32_t hash)
{
    // Built on the first call and kept for the program's life. If the table is empty, the map
    // stays empty and a rebuild is tried on every call. When two names share a hash, emplace keeps
    // the first one.
    static std::map<uint32_t, std::string> name2hash;
    if (name2hash.empty()) {
        for (ItemNameRow const& row : ItemNames::kRows)
            name2hash.emplace(hv::HashString(row.name), row.name);
    }
    std::map<uint32_t, std::string>::const_iterator it = name2hash.find(hash);
    // A missing hash yields an empty name. HasValidName then reports false, so a later pickup
    // sends the item back to Idle.
    if (it == name2hash.end()) {
        hv::AutomationPrintf("Fatal error: Could not find item with namehash %lu\n", static_cast<unsigned long>(hash));
        return std::string();
    }
    return it->second;
}

bool AdventureItem::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kItemKeyName) {
        m_sName = GetNameFromHash(value);
        return true;
    }
    // Only "gotit" 0 is handled here; any other value of that key goes on to the base class.
    if (key == kKeyGotIt && value == 0) {
        m_bGotItDisabled = 1;
        return true;
    }
    return AdventureInteractable::HandleAction(key, value);
}

void AdventureItem::CreateStates()
{
    // Dropped may go on only to Idle and Idle only to Pickup; Pickup gets no transitions. The
    // machine deletes all three because m_bDeleteStates is set.
    AdventureItemDroppedState* dropped = new AdventureItemDroppedState(*this);
    dropped->AddTransition(kIdle);
    AdventureItemIdleState* idle = new AdventureItemIdleState(*this);
    idle->AddTransition(kPickup);
    m_States.AddState(dropped);
    m_States.AddState(idle);
    m_States.AddState(new AdventureItemPickupState(*this));
}

void AdventureItem::Init()
{
    AdventureInteractable::Init();
    m_States.m_bDeleteStates = true;
    // A second Init keeps the states it made the first time.
    if (!m_States.ContainsState(kIdle))
        CreateStates();
    // Even on a repeated Init the machine restarts in Idle.
    m_States.InitStateMachine(kIdle);
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Play(hv::HashString((m_sName + "_Level").c_str()), 0);
}

void AdventureItem::Update(uint32_t dt)
{
    AdventureInteractable::Update(dt);
    m_States.Update(dt);
}

void AdventureItem::SetState(uint32_t id)
{
    m_States.SwitchToState(id);
}

uint32_t AdventureItem::GetStateId() const
{
    hv::StateBase const* state = m_States.GetCurrentState();
    // Returns 0 while no state is current.
    return state != nullptr ? state->GetId() : 0;
}

void AdventureItem::OnTouch(hv::Vector2 point)
{
    // The touch sound plays whatever state the item is in, even one that ignores the touch.
    PlayTouchPositive();
    if (AdventureItemState* state = hv::dynamic_downcast<AdventureItemState>(m_States.GetCurrentState()))
        state->OnTouch(point);
}

void AdventureItem::OnHeld(hv::Vector2) {}

void AdventureItem::OnReached()
{
    if (AdventureItemState* state = hv::dynamic_downcast<AdventureItemState>(m_States.GetCurrentState()))
        state->OnReached();
}

void AdventureItem::DequeueDeletion()
{
    // This item is gone when the call returns.
    if (AdventureScene* scene = GetAdventureScene())
        scene->GetWorldItemManager().RemoveFreeFloatingItem(*this);
}

} // namespace game
