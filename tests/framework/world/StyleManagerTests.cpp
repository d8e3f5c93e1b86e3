#include <gtest/gtest.h>

#include "engine/agents/Agent.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/ContextPool.h"
#include "framework/world/StyleManager.h"

using hvfw::StyleManager;

namespace {

struct StyleManagerTest : ::testing::Test {
    void SetUp() override { StyleManager::Create(); }
    void TearDown() override { StyleManager::Destroy(); }
};

hv::KeyValuePair const kPairs[] = {{hv::Agent::kKeyIndex, 4}};
hv::AgentStyle const kTable[] = {
    {nullptr, 0, 0, "Nothing"},   // id 0 is "no style", whatever a table says
    {nullptr, 0, 11, "First"},
    {kPairs, 1, 22, "Second"},
    {nullptr, 0, 11, "FirstAgain"}, // the later record of an id wins
};

} // namespace

TEST_F(StyleManagerTest, LooksUpByIdAndTheLaterRecordWins)
{
    StyleManager* styles = StyleManager::sm_pInstance;
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(styles->GetStyle(11), nullptr); // empty before Load
    styles->Load(kTable, 4);
    EXPECT_EQ(styles->GetStyle(0), nullptr);
    EXPECT_EQ(styles->GetStyle(11), &kTable[3]);
    EXPECT_EQ(styles->GetStyle(22), &kTable[2]);
    EXPECT_EQ(styles->GetStyle(33), nullptr);

    // Loading again (every world scene does on entry) changes nothing; count 0 and
    // a null table add nothing.
    styles->Load(kTable, 4);
    styles->Load(kTable, 0);
    styles->Load(nullptr, 4);
    EXPECT_EQ(styles->GetNumStyles(), 3u);
    EXPECT_EQ(styles->GetStyle(11), &kTable[3]);
}

TEST_F(StyleManagerTest, CreateKeepsTheInstanceAndDestroyTwiceIsHarmless)
{
    StyleManager* first = StyleManager::sm_pInstance;
    first->Load(kTable, 2);
    StyleManager::Create();
    EXPECT_EQ(StyleManager::sm_pInstance, first);
    EXPECT_EQ(StyleManager::sm_pInstance->GetStyle(11), &kTable[1]);
    StyleManager::Destroy();
    EXPECT_EQ(StyleManager::sm_pInstance, nullptr);
    StyleManager::Destroy();
    EXPECT_EQ(StyleManager::sm_pInstance, nullptr);
}
