#ifndef GAME_ADVENTURE_SATCHEL_ADVENTUREINVENTORYITEM_H
#define GAME_ADVENTURE_SATCHEL_ADVENTUREINVENTORYITEM_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/HashString.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"

namespace hv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

class AbstractAdventureInventory;

// An item in an on-screen inventory: its picture plays the item's name at rest and
// the name followed by "_Pickup" while held. States "Idle", "Highlight" and "Held".
class AdventureInventoryItem : public InventoryItem {
public:
    static constexpr uint32_t kIdle = hv::HashString("Idle");
    static constexpr uint32_t kHighlight = hv::HashString("Highlight");
    static constexpr uint32_t kHeld = hv::HashString("Held");

    AdventureInventoryItem(std::string const& name, hv::TileAnimData* data, hv::AnimationEngine& engine,
                           AbstractAdventureInventory* owner);
    ~AdventureInventoryItem() override;

    hv::TileAnimation* GetTileAnimation() const { return m_pAnimation.get(); }
    // Plays the clip that says the item's name (voice category).
    void SayName();
    // The clip that says an item's name; empty for a name the table lacks.
    static std::string GetNameClip(std::string const& name);

protected:
    void EnterState(uint32_t id) override;
    void LeaveState(uint32_t id) override;

private:
    void PlayOwnSequence();

    std::unique_ptr<hv::TileAnimation> m_pAnimation;
    hv::AnimationEngine* m_pEngine;
};

} // namespace game

#endif
