/*
 * Keeps the quest's 64-bit condition word and its manager pointer, with empty life-cycle hooks
 * that derived quests override.
 */
#include "src/common/activity/adventure/Quest.h"

namespace game {

Quest::Quest(int conditionCount, uint32_t id, QuestManager* manager)
    : m_iConditionCount(conditionCount), m_bStarting(0), m_uConditions(0), m_uId(id), m_pManager(manager)
{
}

Quest::~Quest() = default;

void Quest::setCondition(unsigned long long mask, bool on)
{
    // When on, the mask is ORed in; otherwise its bits are cleared. For example, word 0b1010 with
    // mask 0b0110 cleared gives 0b1000.
    if (on)
        m_uConditions |= mask;
    else
        m_uConditions &= ~static_cast<uint64_t>(mask);
}

void Quest::resetConditions()
{
    m_uConditions = 0;
}

void Quest::OnPause()
{
}

void Quest::OnResume()
{
}

void Quest::OnStart(bool /*fresh*/)
{
}

void Quest::OnUpdate(uint32_t /*dt*/)
{
}

void Quest::OnExit(bool /*completed*/, bool /*popup*/)
{
}

} // namespace game
