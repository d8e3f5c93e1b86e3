#ifndef GAME_ADVENTURE_ADVENTUREITEM_H
#define GAME_ADVENTURE_ADVENTUREITEM_H

#include <cstdint>
#include <string>

#include "engine/agents/StateMachine.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace game {

// A thing lying in a zone that the heroine can take into the satchel. Placed by a level,
// or made at run time by the world item manager (free-floating: registered with it and
// deleted by it after the pickup). Its identity is the djb2 of its name, a name of the
// item table. Tap: she walks to it; on arrival she takes it; the satchel gets it.
class AdventureItem : public AdventureInteractable {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "AdventureItem";
    static constexpr char kDefaultAnimData[] = "ItemsZone2";
    static constexpr uint32_t kKeyGotIt = hv::HashString("gotit");
    static constexpr uint32_t kDropped = hv::HashString("Dropped");
    static constexpr uint32_t kIdle = hv::HashString("Idle");
    static constexpr uint32_t kPickup = hv::HashString("Pickup");
    // Bit 0 of a free-floating item's flags: into the satchel without the pickup line.
    static constexpr uint32_t kFlagGotItDisabled = 1;

    // A level's item.
    AdventureItem(hv::ContextPool& pool, hv::TileAnimData* data);
    // A free-floating item; registers with the scene's world item manager. Its creator
    // adds it to an arena and calls Init.
    AdventureItem(hv::ContextPool& pool, hv::TileAnimData* data, std::string const& name,
                  hv::Vector2 const& position, uint32_t flags);
    ~AdventureItem() override;

    void Init() override;
    void Update(uint32_t dt) override;
    // "name" names the item (never a sequence); "gotit" 0 drops the pickup line.
    bool HandleAction(uint32_t key, uint32_t value) override;
    void OnTouch(hv::Vector2 point) override;
    // Nothing: an item cannot be held or rubbed.
    void OnHeld(hv::Vector2 point) override;
    void OnReached() override;
    // The world item manager's deferred deletion: removes and deletes this item.
    void DequeueDeletion() override;

    bool IsGotItDisabled() const { return m_bGotItDisabled != 0; }
    bool IsFreeFloating() const { return m_bFreeFloating != 0; }
    std::string const& GetItemName() const { return m_sName; }
    // Whether the name is one of the item table (an unknown hash leaves it empty).
    bool HasValidName() const { return !m_sName.empty(); }
    void SetState(uint32_t id);
    uint32_t GetStateId() const;
    hv::StateMachine& GetStateMachine() { return m_States; }
    // The adventure scene the item lives in, or null.
    AdventureScene* GetScene() const { return GetAdventureScene(); }

    // The item name whose djb2 is hash; empty, with a diagnostic, when the table lacks it.
    static std::string GetNameFromHash(uint32_t hash);

protected:
    // Creates "Dropped", "Idle" and "Pickup" and starts in "Idle".
    virtual void CreateStates();

    std::string m_sName;
    hv::StateMachine m_States;
    uint8_t m_bFreeFloating;
    uint8_t m_bGotItDisabled;
};

} // namespace game

#endif
