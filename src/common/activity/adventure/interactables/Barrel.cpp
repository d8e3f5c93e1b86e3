/*
 * A barrel agent that keeps the level's drop target and hands every other key to the interactable.
 */
#include "src/common/activity/adventure/interactables/Barrel.h"

HV_DEFINE_RTTI(game::Barrel, "Barrel", game::AdventureInteractable)

namespace game {

// These out-of-class definitions give the constexpr name arrays storage for uses that need an
// address.
constexpr char Barrel::kElementName[];
constexpr char Barrel::kDefaultAnimData[];

Barrel::Barrel(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureInteractable(pool, data), m_uDropTarget(kNoTarget)
{
}

Barrel::~Barrel() = default;

bool Barrel::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kKeyDrop) {
        m_uDropTarget = value;
        return true;
    }
    return AdventureInteractable::HandleAction(key, value);
}

} // namespace game
