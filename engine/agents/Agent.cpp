#include "engine/agents/Agent.h"

#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/ContextPool.h"
#include "engine/core/HashString.h"

namespace hv {

const TypeInfo Agent::typeInfo("Agent", &RTTIBase::typeInfo);

Agent::Agent(ContextPool& pool)
    : m_rPool(pool),
      m_uName(0),
      m_uIndex(kNone),
      m_uRun(kNone),
      m_bEnabled(true),
      m_bInitialised(false),
      m_bValid(true),
      m_pParent(nullptr)
{
}

TypeInfo const* Agent::GetTypeInfo() const
{
    return &typeInfo;
}

Agent::~Agent()
{
    // The derived parts are gone: only the base's empty hook can run here.
    Agent::Enable(false);
}

void Agent::Init()
{
    m_bInitialised = true;
    if (m_bEnabled)
        EnableImpl();
}

void Agent::Deinit()
{
    m_bInitialised = false;
    if (m_bEnabled)
        DisableImpl();
}

void Agent::Enable(bool on)
{
    if (on == m_bEnabled)
        return;
    m_bEnabled = on;
    if (m_bInitialised) {
        if (on)
            EnableImpl();
        else
            DisableImpl();
    }
}

uint32_t Agent::GetName() const { return m_uName; }
uint32_t Agent::GetIndex() const { return m_uIndex; }
void Agent::SetIndex(uint32_t index) { m_uIndex = index; }
bool Agent::IsInitialised() const { return m_bInitialised; }
bool Agent::IsEnabled() const { return m_bEnabled; }
bool Agent::IsValid() const { return m_bValid; }
void Agent::PrepareForUnload() {}
void Agent::SetParent(Agent* parent) { m_pParent = parent; }
Agent* Agent::GetParent() const { return m_pParent; }
void Agent::OnChildDestroyed(Agent*) {}
void Agent::EnableImpl() {}
void Agent::DisableImpl() {}

void Agent::Destroy()
{
    if (!m_bValid)
        return;
    m_bValid = false;

    // The parent or the engine may delete the agent at once, so the listeners
    // hear of it first and nothing of the agent is touched afterwards; while
    // the engine updates the request is only queued and the order makes no
    // difference to them.
    EventData const destroyed = { 0, 0 };
    NotifyListeners(this, destroyed);
    if (m_pParent != nullptr) {
        m_pParent->OnChildDestroyed(this);
        return;
    }
    AgentEngine* engine = m_rPool.m_pAgentContext != nullptr ? m_rPool.m_pAgentContext->m_pAgentEngine : nullptr;
    if (engine != nullptr)
        engine->DestroyAgent(this);
}

bool Agent::HandleAction(uint32_t key, uint32_t value)
{
    switch (key) {
    case kKeyIndex:
        SetIndex(value);
        return true;
    case kKeyEnable:
        Enable(value != 0);
        return true;
    case kKeyId:
        m_uName = value;
        return true;
    default:
        return false;
    }
}

} // namespace hv
