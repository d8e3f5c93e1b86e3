/*
 * Defines the base state's runtime type record, stores its context and id, and gives empty enter,
 * exit and update hooks. The transition list is a plain vector searched linearly, so duplicates
 * stay in it and each removal takes out one copy.
 */
#include "engine/agents/StateBase.h"

#include "engine/core/HashString.h"

#include <algorithm>

namespace hv {

const TypeInfo StateBase::typeInfo("StateBase", &RTTIBase::typeInfo);

StateBase::StateBase(RTTIBase& context, uint32_t id)
    : m_pContext(&context), m_uId(id)
{
}

StateBase::~StateBase() = default;

TypeInfo const* StateBase::GetTypeInfo() const
{
    return &typeInfo;
}

void StateBase::OnEnter() {}
void StateBase::OnExit() {}
void StateBase::OnUpdate(uint32_t) {}

void StateBase::AddTransition(uint32_t id)
{
    m_transitions.push_back(id);
}

void StateBase::RemoveTransition(uint32_t id)
{
    std::vector<uint32_t>::iterator it = std::find(m_transitions.begin(), m_transitions.end(), id);
    if (it != m_transitions.end())
        m_transitions.erase(it);
}

bool StateBase::IsValidTransition(uint32_t id)
{
    // A linear scan; true when any copy of the id is listed.
    return std::find(m_transitions.begin(), m_transitions.end(), id) != m_transitions.end();
}

void StateBase::ClearAllTransitions()
{
    m_transitions.clear();
}

} // namespace hv
