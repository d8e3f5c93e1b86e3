#ifndef GAME_ADVENTURE_QUESTS_QUESTSCRIPTSEQITEMS_H
#define GAME_ADVENTURE_QUESTS_QUESTSCRIPTSEQITEMS_H

// Small steps the story quests put into their zone's script: a condition change at a
// given point (by mask for the generic quest mechanism, by the quest's own names for a
// story quest), one satchel slot lit, the satchel rolled up, and a 2D value tweened
// into a function every frame.
#include <cstdint>

#include <boost/function.hpp>

#include "engine/core/Vector2.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/SequencerItem.h"
#include "framework/sequencer/Tweener.h"
#include "framework/sequencer/TweenerListener.h"
#include "framework/sequencer/TweenerParam.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"

namespace game {

// Sets (value true) or clears the masked bits of a quest when reached: one change, one
// save, however many bits the mask holds.
class SetConditionSeqItem : public hvfw::SequencerItem {
public:
    SetConditionSeqItem(AdventureQuest* quest, unsigned long long mask, bool value, uint32_t id = 0)
        : hvfw::SequencerItem(id), m_pQuest(quest), m_uMask(mask), m_bValue(value)
    {
    }
    bool Update(uint32_t dt) override;

private:
    AdventureQuest* m_pQuest;
    unsigned long long m_uMask;
    bool m_bValue;
};

// The step a story quest puts in its script to set (or clear) bits of its own word: it
// takes only the names of the quest it is given, so another quest's bit cannot land in
// this quest's word. The quest deduces the names: new SetQuestBitSeqItem(this, kDone, true).
template <class Q>
class SetQuestBitSeqItem : public SetConditionSeqItem {
public:
    SetQuestBitSeqItem(Q* quest, QuestBit<Q> bits, bool value, uint32_t id = 0)
        : SetConditionSeqItem(quest, bits.Mask(), value, id)
    {
    }
};

// Lights (or unlights) one satchel slot when reached. A slot the satchel does not have
// (a name lookup answers the slot count for an item that has left) lights nothing.
class InventorySlotHighlightSeqItem : public hvfw::SequencerItem {
public:
    InventorySlotHighlightSeqItem(AbstractAdventureInventory* inventory, uint32_t slot, bool on, uint32_t id = 0)
        : hvfw::SequencerItem(id), m_pInventory(inventory), m_uSlot(slot), m_bOn(on)
    {
    }
    void Initialize() override;

private:
    AbstractAdventureInventory* m_pInventory;
    uint32_t m_uSlot;
    bool m_bOn;
};

// Rolls the satchel up, whatever it is doing (a hidden satchel plays its roll-up
// again), and lasts until it is hidden.
class HideInventorySeqItem : public hvfw::SequencerItem {
public:
    explicit HideInventorySeqItem(AbstractAdventureInventory& inventory, uint32_t id = 0)
        : hvfw::SequencerItem(id), m_uTarget(AbstractAdventureInventory::kHidden), m_pInventory(&inventory)
    {
    }
    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    uint32_t m_uTarget;
    AbstractAdventureInventory* m_pInventory;
};

// Eases a value linearly from one point to another over a duration (after a delay) and
// hands the current value to a function in every frame, from the frame the script
// reaches it to the frame the tween completes; it ends in the frame after. A duration
// of 0 or less hands over the end value once and ends.
template <class V>
class TweenVectorFunctionSeqItem;

template <>
class TweenVectorFunctionSeqItem<hv::Vector2> : public hvfw::SequencerItem, public hvfw::TweenerListener {
public:
    typedef boost::function<void(hv::Vector2 const&)> Function;

    TweenVectorFunctionSeqItem(Function function, int duration, hv::Vector2 const& from, hv::Vector2 const& to,
                               int delay, uint32_t id = 0);
    ~TweenVectorFunctionSeqItem() override;

    void Initialize() override;
    bool Update(uint32_t dt) override;
    void onComplete(hvfw::TweenerParam& param) override;

    hv::Vector2 const& GetValue() const { return m_Value; }

private:
    hvfw::Tweener m_Tweener;
    hvfw::TweenerParam m_Param;
    hv::Vector2 m_Value;
    Function m_Function;
    int m_iDuration;
    hv::Vector2 m_To;
    int m_iDelay;
    bool m_bDone;
};

// The thunks the quests' one-parameter class-function steps call.
typedef hvfw::ClassFuncSeqItemWithParam<bool> BoolFuncSeqItem;
// FlashJournal(on) on a satchel, whichever kind: the object must be passed as its
// AbstractAdventureInventory pointer (the call dispatches virtually from there).
inline constexpr BoolFuncSeqItem::Function kFlashJournalThunk =
    &hvfw::ClassFuncWithParam<AbstractAdventureInventory, bool, &AbstractAdventureInventory::FlashJournal>;
// LockInventory(locked) on a quest.
inline constexpr BoolFuncSeqItem::Function kLockInventoryThunk =
    &hvfw::ClassFuncWithParam<AdventureQuest, bool, &AdventureQuest::LockInventory>;

} // namespace game

#endif
