/*
 * A state-machine entity with no position of its own. Derived decorations set a state table with
 * SetStateTable before Initialize, and Initialize starts the machine in the table's first state.
 */
#include "framework/world/DecorationBase.h"

#include "engine/agents/StateBase.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

const hv::TypeInfo DecorationBase::typeInfo("DecorationBase", &hv::Entity::typeInfo);

DecorationBase::DecorationBase(hv::ContextPool& pool, hv::TileAnimData*) : hv::Entity(pool), m_ppStateTable(nullptr) {}

DecorationBase::~DecorationBase() = default;

hv::TypeInfo const* DecorationBase::GetTypeInfo() const
{
    return &typeInfo;
}

void DecorationBase::Update(uint32_t) {}

void DecorationBase::SetPosition(hv::Vector3 const&) {}

hv::Vector3 DecorationBase::GetPosition() const
{
    return hv::Vector3();
}

void DecorationBase::Initialize()
{
    // With no table, or an empty first entry, the problem is logged and the machine is never
    // started.
    if (m_ppStateTable == nullptr || m_ppStateTable[0] == nullptr) {
        hv::AutomationPrintf("DecorationBase: no initial state to start in");
        return;
    }
    m_stateMachine.InitStateMachine(m_ppStateTable[0]);
}

} // namespace hvfw
