#ifndef TESTS_ENGINE_AGENTS_AGENTSTESTSUPPORT_H
#define TESTS_ENGINE_AGENTS_AGENTSTESTSUPPORT_H

// Stand-ins for the scene that owns agents, and a counting agent whose every
// hook is recorded in a shared log.

#include "engine/agents/Agent.h"
#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/ContextPoolOwner.h"
#include "engine/agents/Entity.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace agents_test {

// The smallest scene: its context pool and agent engine, handed out as a
// scene hands them to the agent layer. The pool's scene field is only ever an
// opaque hv::Scene pointer.
struct FakeScene : public hv::ContextPoolOwner {
    hv::AgentEngine engine;
    hv::AgentContext agentContext;
    hv::ContextPool pool;

    FakeScene();
    virtual ~FakeScene() = default;
    hv::ContextPool* GetContextPool() override { return &pool; }
    hv::Scene* AsScene() { return reinterpret_cast<hv::Scene*>(this); }
};

typedef std::vector<std::string> Log;

// The name of a parameterised table's row: its position and a readable form of
// text that describes it ("+d -d" reads "plusd_minusd"). CTest lists every row
// under this name, so it must be the same in every run.
std::string RowName(size_t index, std::string const& text);

// Records Init/Deinit, the enable hooks, updates and deletion. Optional
// actions run inside its update and its destructor.
class CountingAgent : public hv::Agent {
public:
    CountingAgent(hv::ContextPool& pool, std::string name, Log* log = nullptr, int* deleted = nullptr);
    ~CountingAgent() override;

    void Init() override;
    void Deinit() override;
    void Update(uint32_t dt) override;

    std::string m_sName;
    Log* m_pLog;
    int* m_pDeleted;
    int m_iEnableImpl = 0;
    int m_iDisableImpl = 0;
    int m_iUpdates = 0;
    uint32_t m_uLastDt = 0;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onDeinit;
    std::function<void()> m_onDelete;

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    void Note(std::string const& what);
};

// An entity that counts its physics hooks and keeps a position.
class CountingEntity : public hv::Entity {
public:
    explicit CountingEntity(hv::ContextPool& pool) : hv::Entity(pool) {}
    void Update(uint32_t) override {}
    void SetPosition(hv::Vector3 const& position) override { m_vPosition = position; }
    hv::Vector3 GetPosition() const override { return m_vPosition; }
    void AddToPhysicsEngine() override { ++m_iAdded; m_bInPhysics = true; }
    void RemoveFromPhysicsEngine() override { ++m_iRemoved; m_bInPhysics = false; }

    hv::Vector3 m_vPosition;
    int m_iAdded = 0;
    int m_iRemoved = 0;
    bool m_bInPhysics = false;
};

} // namespace agents_test

#endif
