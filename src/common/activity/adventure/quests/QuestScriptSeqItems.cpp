/*
 * Carries out the script steps declared in the header: a one-shot quest condition change, a
 * satchel slot highlight checked against the slot count, a satchel roll-up that waits for the
 * hidden state, and a two-axis tween that feeds a callback. Each step does its work in Initialize,
 * Update or both. An Update that returns false ends the step, and one that returns true keeps it
 * running into the next frame.
 */
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"

#include "engine/platform/Debug_pf.h"

namespace game {

// Runs once, since it returns false from its first update. A null quest turns the step into one
// that does nothing.
bool SetConditionSeqItem::Update(uint32_t /*dt*/)
{
    if (m_pQuest != nullptr)
        m_pQuest->setCondition(m_uMask, m_bValue);
    return false;
}

void InventorySlotHighlightSeqItem::Initialize()
{
    if (m_pInventory == nullptr)
        return;
    // Slots run from 0 to the list size minus one. The check also keeps the narrowing to unsigned
    // short below from naming a slot the satchel lacks.
    if (m_uSlot >= m_pInventory->GetListSize()) {
        hv::AutomationPrintf("InventorySlotHighlightSeqItem: no slot %u in a satchel of %u\n", m_uSlot,
                             static_cast<unsigned>(m_pInventory->GetListSize()));
        return;
    }
    m_pInventory->HighlightSlot(static_cast<unsigned short>(m_uSlot), m_bOn);
}

void HideInventorySeqItem::Initialize()
{
    if (m_pInventory != nullptr)
        m_pInventory->SwitchToState(AbstractAdventureInventory::kVisibleToHidden);
}

bool HideInventorySeqItem::Update(uint32_t /*dt*/)
{
    // Stays busy while the satchel's state differs from kHidden. A null satchel ends the step at
    // once.
    return m_pInventory != nullptr && m_pInventory->GetState() != m_uTarget;
}

TweenVectorFunctionSeqItem<hv::Vector2>::TweenVectorFunctionSeqItem(Function function, int duration,
                                                                    hv::Vector2 const& from, hv::Vector2 const& to,
                                                                    int delay, uint32_t id)
    : hvfw::SequencerItem(id), m_Value(from), m_Function(function), m_iDuration(duration), m_To(to),
      m_iDelay(delay), m_bDone(false)
{
    m_Param.m_rDuration = hv::Fixed(duration);
    m_Param.m_bTimeBased = true;
    m_Param.m_rDelay = hv::Fixed(delay);
    // With no delay the easing starts on the first update.
    m_Param.m_bDelayDone = delay <= 0;
    m_Param.m_uFamily = hvfw::Tweener::kLinear;
    m_Param.m_uEase = hvfw::Tweener::kEaseIn;
    m_Param.m_iRepeatCount = -1;
    m_Param.m_iSecondCount = -1;
    m_Param.m_bYoyo = false;
    m_Param.m_pfnOnComplete = nullptr;
    m_Param.m_pfnOnStep = nullptr;
}

TweenVectorFunctionSeqItem<hv::Vector2>::~TweenVectorFunctionSeqItem()
{
    m_Tweener.removeListener(this);
}

void TweenVectorFunctionSeqItem<hv::Vector2>::Initialize()
{
    if (m_iDuration <= 0) {
        // Nothing to ease over: the end value at once, and done.
        m_Value = m_To;
        m_bDone = true;
        if (m_Function)
            m_Function(m_Value);
        return;
    }
    // The listener receives onComplete, which sets m_bDone; the destructor removes it again.
    m_Tweener.addListener(this);
    // Clearing first means a repeated Initialize adds x and y once each rather than piling up
    // properties.
    m_Param.m_Properties.clear();
    m_Param.m_iPropertyCount = 0;
    m_Param.AddProperty(&m_Value.x, m_To.x);
    m_Param.AddProperty(&m_Value.y, m_To.y);
    m_Tweener.setFunction(hvfw::Tweener::kLinear);
    m_Tweener.addTween(m_Param);
}

bool TweenVectorFunctionSeqItem<hv::Vector2>::Update(uint32_t dt)
{
    if (m_bDone)
        return false;
    // The tween writes into m_Value.x and m_Value.y through the pointers given to AddProperty, so
    // the callback sees the eased value. The update in which onComplete fires still returns true,
    // and the next one ends the step.
    m_Tweener.Update(dt);
    if (m_Function)
        m_Function(m_Value);
    return true;
}

void TweenVectorFunctionSeqItem<hv::Vector2>::onComplete(hvfw::TweenerParam& /*param*/)
{
    m_bDone = true;
}

} // namespace game
