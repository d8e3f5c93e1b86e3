#include "tests/engine/agents/AgentsTestSupport.h"

#include "engine/agents/AgentEntry.h"

namespace hv {

// The scene class comes later; its services are what the tests' stand-in holds.
ContextPool* GetSceneContextPool(Scene* scene)
{
    return &reinterpret_cast<agents_test::FakeScene*>(scene)->pool;
}

} // namespace hv

namespace agents_test {

FakeScene::FakeScene()
    : agentContext{ &engine },
      pool{ 1, nullptr, nullptr, nullptr, nullptr, &agentContext }
{
    pool.m_pScene = AsScene();
}

CountingAgent::CountingAgent(hv::ContextPool& pool, std::string name, Log* log, int* deleted)
    : hv::Agent(pool), m_sName(std::move(name)), m_pLog(log), m_pDeleted(deleted)
{
}

CountingAgent::~CountingAgent()
{
    Note("delete");
    if (m_pDeleted != nullptr)
        ++*m_pDeleted;
    if (m_onDelete)
        m_onDelete();
}

void CountingAgent::Note(std::string const& what)
{
    if (m_pLog != nullptr)
        m_pLog->push_back(m_sName + ":" + what);
}

void CountingAgent::Init()
{
    Note("init");
    hv::Agent::Init();
}

void CountingAgent::Deinit()
{
    Note("deinit");
    hv::Agent::Deinit();
    if (m_onDeinit)
        m_onDeinit();
}

void CountingAgent::Update(uint32_t dt)
{
    Note("update");
    ++m_iUpdates;
    m_uLastDt = dt;
    if (m_onUpdate)
        m_onUpdate();
}

void CountingAgent::EnableImpl()
{
    ++m_iEnableImpl;
}

void CountingAgent::DisableImpl()
{
    ++m_iDisableImpl;
}

} // namespace agents_test
