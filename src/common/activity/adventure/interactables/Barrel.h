#ifndef GAME_ADVENTURE_INTERACTABLES_BARREL_H
#define GAME_ADVENTURE_INTERACTABLES_BARREL_H

#include <cstdint>

#include "engine/core/HashString.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace game {

// A barrel the quests break; its "drop" names (by name id) the agent they release then.
class Barrel : public AdventureInteractable {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "Barrel";
    static constexpr char kDefaultAnimData[] = "InteractivesZone2";
    static constexpr uint32_t kKeyDrop = hv::HashString("drop");
    // No agent to release.
    static constexpr uint32_t kNoTarget = 0;

    Barrel(hv::ContextPool& pool, hv::TileAnimData* data);
    ~Barrel() override;

    // "drop" stays here; the rest goes to the interactable.
    bool HandleAction(uint32_t key, uint32_t value) override;

    // The name id of the agent to release, or kNoTarget when the level gave none.
    uint32_t GetTarget() const { return m_uDropTarget; }

private:
    uint32_t m_uDropTarget;
};

} // namespace game

#endif
