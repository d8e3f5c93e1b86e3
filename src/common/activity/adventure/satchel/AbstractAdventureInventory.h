#ifndef GAME_ADVENTURE_SATCHEL_ABSTRACTADVENTUREINVENTORY_H
#define GAME_ADVENTURE_SATCHEL_ABSTRACTADVENTUREINVENTORY_H

#include <cstdint>
#include <string>

#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/satchel/Inventory.h"

namespace hv {
class TileAnimation;
}

namespace game {

class AdventureInventoryEventListener;
class AdventureInventoryItem;
class CounterHUD;

// The live inventory as the adventure scene, the quests and the quest manager see it.
// Its states are read and switched by name.
class AbstractAdventureInventory : public Inventory {
    HV_DECLARE_RTTI

    static constexpr uint32_t kHidden = hv::HashString("Hidden");
    static constexpr uint32_t kHiddenToVisible = hv::HashString("HiddenToVisible");
    static constexpr uint32_t kVisible = hv::HashString("Visible");
    static constexpr uint32_t kVisibleToHidden = hv::HashString("VisibleToHidden");
    static constexpr uint32_t kHoldingItem = hv::HashString("HoldingItem");
    // AddItem's answer when every slot is taken.
    static constexpr unsigned short kFull = 5;

    // The clips with which a quest explains, after an item was added, how items are used.
    static char const* const WhenYouWantTamsraToUseAnItem;
    static char const* const AndReleasedItOnTheSpotWhereYouWantToUseIt;

    explicit AbstractAdventureInventory(hv::ContextPool& pool);
    ~AbstractAdventureInventory() override;

    void InitializeGUI(hv::TileAnimData* data, hv::AnimationEngine& engine) override = 0;
    void InitializeFSM() override = 0;
    void Update(uint32_t dt) override = 0;

    virtual unsigned short AddItem(std::string const& name, hv::TileAnimData* data, uint32_t flags) = 0;
    virtual void ArrangeItems() = 0;
    virtual void HighlightSlot(unsigned short slot, bool on) = 0;
    virtual void HighlightJournal(bool on) = 0;
    virtual void FlashJournal(bool on) = 0;
    virtual void PlayJournalSparkle() = 0;
    virtual bool IsJournalHighlighted() const = 0;
    virtual void HighlightTopButton(bool on) = 0;
    virtual hv::Vector2 GetTopButtonPosition() const = 0;
    virtual hv::Vector2 GetBottomButtonPosition() const = 0;
    virtual bool HandleInput() = 0;
    virtual void HighlightAll(bool on);
    // Empties the slot that holds item, or the first slot holding an item of that name;
    // nothing when none does. The item is deleted at once, or when a delivery under way
    // ends (the quests' way to take back what the child has just used).
    void EraseItem(InventoryItem& item);
    void EraseItem(std::string const& name);
    virtual void SetRuneCount(int n) = 0;
    virtual CounterHUD* GetRuneCounter() = 0;
    virtual void SetAdventureLogVisibility(bool on) = 0;
    virtual void SetBowAndArrowVisibility(bool on) = 0;
    // Both inventories deliver their events alike: to every listener, in order.
    virtual void EmitItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word);
    virtual void EmitItemPickedUp(AdventureInventoryItem& item, uint32_t word);
    virtual void EmitItemSlotClicked(unsigned short slot, hv::Vector2 at, uint32_t word);
    virtual void EmitItemAdded(AdventureInventoryItem& item, unsigned short slot, uint32_t word);
    virtual void EmitJournalClicked();

protected:
    // p inside the rectangle name of anim's current frame, edges included; false when the
    // frame has none of that name.
    static bool IsPointInRect(hv::TileAnimation const& anim, uint32_t name, hv::Vector2 const& p);

    // Calls fn on every listener, in the order they were added, as one delivery: items
    // erased meanwhile are deleted once every listener has been told. The list is read
    // afresh at each step; a listener of another kind is passed over with a diagnostic.
    template <class Fn>
    void Deliver(char const* event, Fn fn)
    {
        Delivery delivery(*this);
        std::vector<hv::EventListener<Inventory>*> const& listeners = GetEventListeners();
        for (size_t i = 0; i < listeners.size(); ++i) {
            AdventureInventoryEventListener* listener = AsAdventureListener(listeners[i]);
            if (listener != nullptr)
                fn(*listener);
            else
                ReportForeignListener(event);
        }
    }

private:
    static AdventureInventoryEventListener* AsAdventureListener(hv::EventListener<Inventory>* listener);
    static void ReportForeignListener(char const* event);
};

} // namespace game

#endif
