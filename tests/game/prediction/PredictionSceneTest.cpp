// The prediction window inside the adventure scene (zone 1 of the placeholder title):
// the quest script step that opens it, the Hint button routed to it, and the badge
// byte its closing sets.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/RandomExhaustiveList.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/PredictionActivitySeqItem.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/adventure/prediction/PredictionWindowState.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/support/SceneHarness.h"

namespace {

using W = game::PredictionWindow;
using Strings = std::vector<std::string>;

// Zone entry is left to each test through EnterZone1, and m_script is a sequencer ticked after
// every title frame to run the steps a quest would append.
class PredictionSceneTest : public SceneHarness {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        hv::RandomExhaustiveBase::ms_disableAllShuffling = true;
    }
    void TearDown() override
    {
        // Emptying the script first deletes any pending steps, which takes their listeners out of
        // the window's list.
        m_script.Empty();
        hv::RandomExhaustiveBase::ms_disableAllShuffling = false;
        // ms_bHomeHack is static, so a value set by one test would otherwise carry into the next.
        game::PredictionWindowState::ms_bHomeHack = 0;
        SceneHarness::TearDown();
    }
    void EnterZone1(device::Model model = device::Model::Tablet)
    {
        Enter(model);
        Save().Set(game::GameSaveData::kCurrentZone, 0);
        Save().Set(game::GameSaveData::kQuestComplete, 1, 1);  // no story opening here
        JumpTo(game::SceneIds::eAdventure);
        // This ASSERT only returns from EnterZone1; the calling test goes on after it.
        ASSERT_NE(Scene(), nullptr);
    }
    static game::AdventureScene* Scene()
    {
        return hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
    }
    static W& Window() { return Scene()->GetPredictionWindow(); }
    // A frame of the title with the script a quest would run.
    void Run(uint32_t buttons = 0)
    {
        Frame(buttons);
        // The script ticks after the title's frame, so a step sees the window state that frame
        // left behind.
        m_script.Update(kFrameMs);
    }
    int RunUntil(uint32_t state, int n = 400)
    {
        int i = 0;
        for (; i < n && Window().GetState() != state; ++i)
            Run();
        return i;
    }
    void TapPicture(int k)
    {
        hv::Vector3 const p = Window().m_pChoices[k]->GetPosition();
        int const x = p.x.ToInt() - (480 - device::ScreenWidth()) / 2;
        int const y = p.y.ToInt() - (272 - device::ScreenHeight()) / 2;
        device::PushTouch(x, y, true);
        Run();
        device::PushTouch(x, y, false);
        Run();
    }
    static std::vector<std::string> Kinds()
    {
        std::vector<std::string> out;
        for (std::string const& r : device::LogRecords()) {
            size_t const at = r.find("\"record\":\"");
            // Keeps the text after "record":" (10 characters) up to the next quote, so
            // {"record":"HintRequest","id":13} gives HintRequest; a line without that key is kept
            // whole.
            out.push_back(at == std::string::npos ? r : r.substr(at + 10, r.find('"', at + 10) - at - 10));
        }
        return out;
    }

    hvfw::Sequencer m_script;
};

TEST_F(PredictionSceneTest, AScriptStepAsksTheQuestionAndHoldsTheScriptUntilTheWindowCloses)
{
    EnterZone1();
    // A looping animation handed to the step; after the right answer the step must switch it to
    // Bucket_CA played once.
    hv::TileAnimation outcome(Scene()->GetAnimDataMap().GetAnimData("PredictionAssets"));
    outcome.SetLoop(true);
    // The heroine walks somewhere; the step stops her.
    Scene()->GetWalker().WalkTo(hv::Vector2(hv::Fixed(900), hv::Fixed(400)), false);
    Run();
    device::ClearLogRecords();
    device::ClearAudioRecords();
    // The step comes before a function item, so done turns true only once the sequencer has moved
    // past the step.
    auto* step = new game::PredictionActivitySeqItem("Bucket", Scene(), &outcome);
    m_script.AppendItem(step);
    bool done = false;
    m_script.AppendItem(new hvfw::FunctionSeqItem([&done] { done = true; }, 0));
    Run();
    EXPECT_EQ(Window().GetState(), W::kOpening);
    EXPECT_EQ(Window().GetEventListeners().size(), 1u);
    // The step stops the walk it finds under way.
    EXPECT_FALSE(Scene()->GetWalker().IsKeepWalking());
    RunUntil(W::kWaitForAnswer);
    TapPicture(1); // MoreWater: wrong
    EXPECT_FALSE(done) << "a wrong answer does not end the step";
    RunUntil(W::kWaitForAnswer);
    TapPicture(0); // LessWater
    RunUntil(W::kClosed);
    EXPECT_TRUE(Window().GetEventListeners().empty());
    EXPECT_EQ(outcome.GetCurrentSequenceHash(), hv::HashString("Bucket_CA"));
    EXPECT_FALSE(outcome.GetLoop());
    Strings const started = Started();
    EXPECT_NE(std::find(started.begin(), started.end(), "SFX_BucketSlosh"), started.end());
    EXPECT_FALSE(done);
    // The step ends only in a frame after the window has closed, so two more frames are needed
    // before the function item runs.
    Run();
    Run();
    EXPECT_TRUE(done) << "the script goes on once the window is closed";
    // One wrong and one right answer give exactly these four records in this order.
    EXPECT_EQ(Kinds(), (Strings{"ActivityStart", "WrongAnswer", "CorrectAnswer", "ActivityExit"}));
    EXPECT_EQ(Save().Bytes()[1682 + 4], 1) << "Bucket is zone 1's question in slot 4";
}

// A step reached while the window is open waits for it to close, then asks its own; a
// question the zone lacks is refused and the step ends; a step deleted early leaves
// the window's listener list clean.
TEST_F(PredictionSceneTest, AScriptStepWaitsForABusyWindowAndEndsOnARefusal)
{
    EnterZone1();
    // The window is opened without a step, so nobody listens to this question.
    Window().SetQuestion("MouseHole");
    Window().SetState(W::kOpening);
    m_script.AppendItem(new game::PredictionActivitySeqItem("Arrow", Scene(), nullptr));
    Run();
    EXPECT_EQ(Window().m_question.m_name, "MouseHole") << "the open question stays";
    // The waiting step does not listen until it opens its own question.
    EXPECT_TRUE(Window().GetEventListeners().empty());
    // Answer the first question; the step then opens its own.
    RunUntil(W::kWaitForAnswer);
    TapPicture(0);
    int frames = 0;
    // Runs frames until the step has opened Arrow, giving up after 400.
    for (; frames < 400 && Window().m_question.m_name != "Arrow"; ++frames)
        Run();
    EXPECT_EQ(Window().m_question.m_name, "Arrow");
    EXPECT_EQ(Window().GetState(), W::kOpening);
    EXPECT_EQ(Window().GetEventListeners().size(), 1u);
    // Deleting the step while it listens must take it out of the window's list.
    m_script.Empty();
    EXPECT_TRUE(Window().GetEventListeners().empty()) << "the deleted step left the list";

}

TEST_F(PredictionSceneTest, AScriptStepOnAQuestionTheZoneLacksEndsWithoutOpening)
{
    EnterZone1();
    device::ClearLogRecords();
    m_script.AppendItem(new game::PredictionActivitySeqItem("Creek", Scene(), nullptr)); // zone 2's
    Run();
    Run();
    // The refused step ends within two frames and leaves the script empty.
    EXPECT_TRUE(m_script.IsEmpty());
    EXPECT_EQ(Window().GetState(), W::kClosed);
    EXPECT_TRUE(Window().GetEventListeners().empty());
    EXPECT_TRUE(device::LogRecords().empty());
}

TEST_F(PredictionSceneTest, HintGoesToTheOpenWindowAndIsLoggedOnlyWhileWaiting)
{
    EnterZone1();
    Window().SetQuestion("PeaPlant");
    Window().SetState(W::kOpening);
    RunUntil(W::kAskQuestion);
    device::ClearLogRecords();
    // The hint count is read first so that exactly one new press can be checked.
    uint32_t const hints = static_cast<uint32_t>(Save().Get(game::GameSaveData::kHintPresses));
    Run(kHint);
    Run();
    // A hint pressed while the question is being asked writes no record.
    EXPECT_TRUE(Kinds().empty()) << "no hint while the question is asked";
    RunUntil(W::kWaitForAnswer);
    Run(kHint);
    // A hint pressed while the window waits sends it back to asking the question.
    EXPECT_EQ(Window().GetState(), W::kAskQuestion);
    ASSERT_EQ(Kinds(), Strings{"HintRequest"});
    EXPECT_NE(device::LogRecords().front().find("\"id\":13"), std::string::npos);
    EXPECT_EQ(Save().Get(game::GameSaveData::kHintPresses), hints + 1);
}

} // namespace
