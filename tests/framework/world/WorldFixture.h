/*
 * A shared fixture for the world tests. TestScene registers one Factory per test kind (Prop,
 * Marker, Guard) beside the real SpawnPointFactory. It reads styles from its own map and counts
 * each hook the scene calls. Every test agent raises g_iLive in its constructor and lowers it in
 * its destructor, which lets a test check that a scene freed everything it built. Set m_bNoEngine
 * before Enter, because Enter is what fills the context pool. LevelFolder gives each test a folder
 * named from the process id and the test name, removed when the fixture goes.
 */
#ifndef TESTS_FRAMEWORK_WORLD_WORLDFIXTURE_H
#define TESTS_FRAMEWORK_WORLD_WORLDFIXTURE_H

// A world scene in miniature for the world tests: an agent engine behind its
// context pool, factories for three kinds of placed agent, and counters of
// what the scene's hooks were asked.

#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentFactory.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/Entity.h"
#include "engine/core/HashString.h"
#include "framework/extras/PlatformerCharacter.h"
#include "framework/world/Arena.h"
#include "framework/world/SpawnPointFactory.h"
#include "framework/world/WorldScene.h"
#include "framework/world/WorldSceneView.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/LevelWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace world_test {

inline uint32_t const kProp = hv::HashString("Prop");     // an entity
inline uint32_t const kMarker = hv::HashString("Marker"); // an agent, not an entity
inline uint32_t const kGuard = hv::HashString("Guard");   // a platformer character guarding its arena
inline uint32_t const kSpeed = hv::HashString("speed");

// Agents alive now, of every kind built here.
inline int g_iLive = 0;

// Remembers the attributes it was handed, in order, and its physics hooks.
class Prop : public hv::Entity {
public:
    explicit Prop(hv::ContextPool& pool) : hv::Entity(pool) { ++g_iLive; }
    ~Prop() override { --g_iLive; }
    // dt + 1 means even an update of 0 leaves a mark. Updates of 16 and then 0 give 18.
    void Update(uint32_t dt) override { m_uUpdated += dt + 1; }
    void SetPosition(hv::Vector3 const& p) override { m_vPosition = p; }
    hv::Vector3 GetPosition() const override { return m_vPosition; }
    bool HandleAction(uint32_t key, uint32_t value) override
    {
        // The value is stored as signed, so a negative attribute reads back as negative. Entity
        // still handles the key afterwards.
        m_Actions.emplace_back(key, static_cast<int32_t>(value));
        return hv::Entity::HandleAction(key, value);
    }
    void PrePhysics() override { ++m_iPre; }
    void PostPhysics() override { ++m_iPost; }

    hv::Vector3 m_vPosition;
    std::vector<std::pair<uint32_t, int32_t>> m_Actions;
    uint32_t m_uUpdated = 0;
    int m_iPre = 0;
    int m_iPost = 0;
};

class Marker : public hv::Agent {
public:
    explicit Marker(hv::ContextPool& pool) : hv::Agent(pool) { ++g_iLive; }
    ~Marker() override { --g_iLive; }
    void Update(uint32_t) override {}
};

class Guard : public hvfw::PlatformerCharacter {
public:
    explicit Guard(hv::ContextPool& pool) : hvfw::PlatformerCharacter(pool, nullptr) { ++g_iLive; }
    ~Guard() override { --g_iLive; }
};

// Builds each kind the way the game's factories do: position, style, attributes, Init.
class Factory : public hv::AgentFactory {
public:
    explicit Factory(uint32_t type) : m_uType(type) {}
    // Expects an entry whose context pool exists, because it dereferences both without a check.
    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override
    {
        hv::ContextPool& pool = *entry->GetContextPool();
        hv::Agent* agent = nullptr;
        // Only a Prop takes the entry's position. Marker and Guard keep their defaults.
        if (m_uType == kProp) {
            Prop* prop = new Prop(pool);
            prop->SetPosition(entry->m_vPosition);
            agent = prop;
        } else if (m_uType == kMarker) {
            agent = new Marker(pool);
        } else {
            Guard* guard = new Guard(pool);
            guard->SetArenaGuard(true);
            agent = guard;
        }
        // The style comes first and the entry's attributes after it, so an entry value overrides a
        // style value for the same key. Init runs last, on the final values.
        if (style != nullptr)
            style->Apply(agent);
        attributes.Apply(agent);
        agent->Init();
        return agent;
    }
    uint32_t GetElementTypeId() const override { return m_uType; }

private:
    uint32_t m_uType;
};

class TestScene : public hvfw::WorldScene {
public:
    // m_AgentContext is declared after m_Engine, so the engine exists when the context is built
    // around it.
    TestScene() : hvfw::WorldScene(0), m_AgentContext{ &m_Engine } {}

    // With m_bNoEngine set, the pool gets no agent context, and the scene runs without an agent
    // engine.
    void InitializeContextPool() override
    {
        m_ContextPool.m_uReady = 1;
        m_ContextPool.m_pScene = this;
        m_ContextPool.m_pAgentContext = m_bNoEngine ? nullptr : &m_AgentContext;
    }
    void RegisterFactories() override
    {
        m_AgentFactoryManager.Register(new Factory(kProp));
        m_AgentFactoryManager.Register(new Factory(kMarker));
        m_AgentFactoryManager.Register(new Factory(kGuard));
        m_AgentFactoryManager.Register(new hvfw::SpawnPointFactory());
    }
    hv::AgentStyle const* FindStyle(uint32_t id) override
    {
        std::map<uint32_t, hv::AgentStyle>::const_iterator it = m_Styles.find(id);
        // An id missing from m_Styles gives null, so the factory applies no style.
        return it != m_Styles.end() ? &it->second : nullptr;
    }
    void StageComplete() override { ++m_iStageComplete; }
    void ArenaTransitionOccurred() override { ++m_iTransitions; }
    void PreLoadAssets() override { ++m_iPreLoads; }
    // No views, so nothing the scene does through a view reaches a window.
    uint32_t GetNumViews() override { return 0; }
    hv::Window* GetView(uint32_t) override { return nullptr; }

    hv::AgentEngine m_Engine;
    hv::AgentContext m_AgentContext;
    std::map<uint32_t, hv::AgentStyle> m_Styles;
    bool m_bNoEngine = false;
    int m_iStageComplete = 0;
    int m_iTransitions = 0;
    int m_iPreLoads = 0;
};

class TestView : public hvfw::WorldSceneView {
public:
    explicit TestView(hvfw::WorldScene& scene) : hvfw::WorldSceneView(scene) {}
    void Draw() override {}
};

// A temporary folder of its own for each test's level files.
class LevelFolder : public ::testing::Test {
protected:
    LevelFolder()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised test names contain '/', which would otherwise create a nested folder.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps two runs of the test binary at once from sharing a folder.
        m_Dir = std::filesystem::temp_directory_path() / ("world_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::create_directories(m_Dir);
    }
    ~LevelFolder() override
    {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    std::string WriteLevel(std::string const& text)
    {
        std::string const path = (m_Dir / "level.fun").string();
        EXPECT_TRUE(content::WriteText(path, text));
        return path;
    }
    std::string WriteLevel(content::LevelWriter const& writer) { return WriteLevel(writer.Text()); }

    std::filesystem::path m_Dir;
};

} // namespace world_test

#endif
