/*
 * Loads the style table into a fresh style manager and checks that each row is found by its own
 * id. It also checks that each row has no attribute pairs, a nonzero id and a name that ends
 * inside its buffer. It then looks up chosen ids, some hashed from names and some given as
 * constants, and checks the row and name each one resolves to. Applying row 43 must leave a probe
 * agent unnamed and enabled.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engine/agents/Agent.h"
#include "engine/agents/ContextPool.h"
#include "engine/core/HashString.h"
#include "framework/world/StyleManager.h"
#include "src/common/activity/shell/AgentStyles.h"

using game::g_AgentStyles;
using game::kAgentStyleCount;

TEST(AgentStyles, EveryRowIsFoundByItsIdAndCarriesNoAttributes)
{
    hvfw::StyleManager::Create();
    hvfw::StyleManager* styles = hvfw::StyleManager::sm_pInstance;
    styles->Load(g_AgentStyles, kAgentStyleCount);
    std::set<uint32_t> ids;
    for (uint32_t row = 0; row < kAgentStyleCount; ++row) {
        SCOPED_TRACE(row);
        hv::AgentStyle const& s = g_AgentStyles[row];
        EXPECT_EQ(styles->GetStyle(s.m_uId), &s);
        EXPECT_EQ(s.m_pPairs, nullptr);
        EXPECT_EQ(s.m_uCount, 0u);
        EXPECT_NE(s.m_uId, 0u);
        // Strictly less than the buffer size, so the terminator lies inside the array.
        EXPECT_LT(std::strlen(s.m_szName), sizeof s.m_szName);
        ids.insert(s.m_uId);
    }
    // A set drops duplicates, so equal sizes prove no two rows share an id.
    EXPECT_EQ(ids.size(), size_t(kAgentStyleCount));

    struct Case {
        uint32_t id;
        uint32_t row;
        char const* name;
    };
    // Names do not determine ids: two rows are named "InteractivesZone1", and row 49 named
    // "Zone1Quest" is found by the hash of "Quest1".
    Case const cases[] = {
        {hv::HashString("Witch"), 43, "Witch"},
        {0x05ab1b7bu, 54, "InteractivesZone1"},
        {hv::HashString("InteractivesZone1"), 18, "InteractivesZone1"},
        {hv::HashString("Quest1"), 49, "Zone1Quest"},
        {hv::HashString("Zone1Quest"), 5, "Zone1Quest"},
        {0xdcdff780u, 51, "PredictAnimsZone3"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(styles->GetStyle(c.id), &g_AgentStyles[c.row]);
        EXPECT_STREQ(styles->GetStyle(c.id)->m_szName, c.name);
    }

    // Applying a style leaves an agent as it was.
    struct Probe : hv::Agent {
        using hv::Agent::Agent;
        void Update(uint32_t) override {}
    };
    hv::ContextPool pool{1, nullptr, nullptr, nullptr, nullptr, nullptr};
    Probe probe(pool);
    g_AgentStyles[43].Apply(&probe);
    EXPECT_EQ(probe.GetName(), 0u);
    EXPECT_TRUE(probe.IsEnabled());
    // Only EXPECT checks come before this, so the manager is always destroyed.
    hvfw::StyleManager::Destroy();
}
