// The scene-ending step of menus and pop-ups.
#include "src/common/activity/shared/DoneSceneSeqItem.h"

#include <gtest/gtest.h>

#include "framework/sequencer/Sequencer.h"
#include "tests/framework/app/SceneFixture.h"

namespace {

class DoneSceneSeqItemTest : public SceneTest {};

// Queued behind a waiting step, it ends the scene only when it starts, and is done in
// that frame.
TEST_F(DoneSceneSeqItemTest, EndsTheSceneWhenItStarts)
{
    SceneLog log;
    TestSceneManager manager(log);
    hvfw::SceneManager::sm_pInstance = &manager;
    manager.Start(11);
    manager.Update(33);  // the scene plays: no change under way
    hvfw::Sequencer seq;
    seq.AppendItem(new ProbeItem("voice", log, 1));
    seq.AppendItem(new game::DoneSceneSeqItem(hvfw::ExitReason::eSideTrip));
    seq.AppendItem(new ProbeItem("after", log));
    EXPECT_EQ(seq.HasSeqID(game::DoneSceneSeqItem::kId), 1u);
    seq.Update(33);
    seq.Update(33);
    EXPECT_EQ(manager.Pending().m_uId, 0u);  // nothing ended yet
    seq.Update(33);
    EXPECT_EQ(manager.Pending().m_uId, 13u);  // Menu's side trip
    EXPECT_EQ(seq.HasSeqID(game::DoneSceneSeqItem::kId), 0u);
    log.clear();
    seq.Update(33);
    EXPECT_EQ(log.front(), "after:init");
    hvfw::SceneManager::sm_pInstance = nullptr;
}

TEST_F(DoneSceneSeqItemTest, WithoutASceneManagerItOnlySaysSo)
{
    hvfw::Sequencer seq;
    seq.AppendItem(new game::DoneSceneSeqItem(hvfw::ExitReason::eFinished));
    seq.Update(33);
    EXPECT_TRUE(seq.IsEmpty());
    ASSERT_EQ(device::DebugLines().size(), 1u);
    EXPECT_NE(device::DebugLines()[0].find("no scene manager"), std::string::npos);
}

} // namespace
