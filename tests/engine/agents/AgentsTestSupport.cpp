/*
 * Implements the test helpers: RowName builds gtest row names, FakeScene wires its pool to its
 * engine through an agent context, and CountingAgent records each hook as "name:what" in an
 * optional log and counts the enable and disable hooks.
 */
#include "tests/engine/agents/AgentsTestSupport.h"

#include <cctype>
#include <cstdio>

namespace agents_test {

// Produces "r" plus a two-digit index, then each letter or digit, with '+' and '-' spelled out and
// any other character turned into a '_' before the next word. Index 3 and "+d -d" give
// r03_plusd_minusd, and empty text gives r03.
std::string RowName(size_t index, std::string const& text)
{
    char head[16];
    std::snprintf(head, sizeof(head), "r%02zu", index);
    std::string name = head;
    bool gap = true;
    for (char ch : text) {
        unsigned char const c = static_cast<unsigned char>(ch);
        if (ch == '+' || ch == '-') {
            name += gap ? "_" : "";
            name += ch == '+' ? "plus" : "minus";
            gap = false;
        } else if (std::isalnum(c)) {
            if (gap)
                name += '_';
            name += ch;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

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
