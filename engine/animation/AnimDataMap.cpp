/*
 * Looks names up by HashString, so two names with one hash share a slot.
 */
#include "engine/animation/AnimDataMap.h"

#include "engine/animation/TileAnimData.h"
#include "engine/core/HashString.h"

namespace hv {

AnimDataMap::AnimDataMap() = default;

AnimDataMap::~AnimDataMap() = default;

TileAnimData* AnimDataMap::GetAnimData(std::string const& name)
{
    // operator[] inserts an empty slot for a new hash, so lookup and insertion are one step and
    // the slot is filled in place.
    std::unique_ptr<TileAnimData>& slot = m_AnimData[HashString(name)];
    if (slot == nullptr)
        slot.reset(new TileAnimData(name.c_str(), false, false));
    return slot.get();
}

bool AnimDataMap::SetAnimData(std::string const& name, std::unique_ptr<TileAnimData>& data)
{
    if (data == nullptr)
        return false;
    std::unique_ptr<TileAnimData>& slot = m_AnimData[HashString(name)];
    if (slot != nullptr)
        return false;
    slot = std::move(data);
    return true;
}

} // namespace hv
