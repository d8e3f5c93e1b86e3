// Prediction openers in zone 1 of the placeholder title: the mouse hole opens the
// window, answers with its "_CA" once the question is completed, and refuses while the
// window is busy or its question is unknown.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/RandomExhaustiveList.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/interactables/PredictionOpener.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/support/SceneHarness.h"

namespace {

using W = game::PredictionWindow;
using Strings = std::vector<std::string>;

// Every test starts in the adventure scene at zone index 0 with quest 1 marked complete, so no
// story opening runs and the window begins closed.
class PredictionOpenerTest : public SceneHarness {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        // With shuffling off the answers keep their bank order, so the index of the right picture
        // stays the same from run to run; TearDown turns shuffling back on.
        hv::RandomExhaustiveBase::ms_disableAllShuffling = true;
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, 0);
        Save().Set(game::GameSaveData::kQuestComplete, 1, 1);  // no story opening here
        JumpTo(game::SceneIds::eAdventure);
    }
    void TearDown() override
    {
        // The extra opener is destroyed before the harness's own teardown runs, while the scene
        // that owns the window is still up.
        m_extra.reset();
        hv::RandomExhaustiveBase::ms_disableAllShuffling = false;
        SceneHarness::TearDown();
    }
    static game::AdventureScene* Scene()
    {
        // dynamic_downcast gives null when the current scene is not an AdventureScene, for example
        // before JumpTo has run.
        return hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
    }
    static W& Window() { return Scene()->GetPredictionWindow(); }
    static game::PredictionOpener* MouseHole()
    {
        hvfw::Arena* arena = Scene()->GetArena(0);
        // Gives the first agent in arena 0 that is a PredictionOpener, or null if there is none;
        // the first test checks that this is the mouse hole.
        for (hv::Agent* agent : arena->GetAgents()) {
            auto* opener = hv::dynamic_downcast<game::PredictionOpener>(static_cast<hv::RTTIBase*>(agent));
            if (opener != nullptr)
                return opener;
        }
        return nullptr;
    }
    // An opener of another question, built as the level's factory builds one.
    game::PredictionOpener* Extra(char const* question)
    {
        hv::ContextPool* pool = Scene()->GetContextPool();
        // Each call replaces the previous extra opener, because reset destroys the old one, so a
        // test holds at most one; the "name" action is what gives the opener its question.
        m_extra.reset(new game::PredictionOpener(*pool, Scene()->GetAnimDataMap().GetAnimData("PredictionAssets")));
        m_extra->HandleAction(hv::HashString("name"), hv::HashString(question));
        return m_extra.get();
    }
    int RunUntil(uint32_t state, int n = 400)
    {
        int i = 0;
        // Returns how many frames ran: 0 if the window is already in state, and n if it never gets
        // there; the callers here ignore the count.
        for (; i < n && Window().GetState() != state; ++i)
            Frame();
        return i;
    }
    void TapPicture(int k)
    {
        hv::Vector3 const p = Window().m_pChoices[k]->GetPosition();
        // Converts the 480 x 272 layout point to device coordinates by taking off half of each
        // size difference; on a 480-wide screen the x offset is 0.
        int const x = p.x.ToInt() - (480 - device::ScreenWidth()) / 2;
        int const y = p.y.ToInt() - (272 - device::ScreenHeight()) / 2;
        // The press and the release fall in separate frames, so the window sees a whole tap.
        device::PushTouch(x, y, true);
        Frame();
        device::PushTouch(x, y, false);
        Frame();
    }
    // Answers the open question right away and lets the window close.
    void AnswerRight()
    {
        RunUntil(W::kWaitForAnswer);
        // The right answer is found by comparing addresses with m_pCorrectAnswer, and only that
        // picture is tapped; if no slot matches, nothing is tapped and the RunUntil below spends
        // its 400 frames.
        for (int k = 0; k < 3; ++k)
            if (&Window().m_question.m_answers[k] == Window().m_question.m_pCorrectAnswer)
                TapPicture(k);
        RunUntil(W::kClosed);
    }

    // Owns the opener made by Extra; the opener found by MouseHole belongs to the arena instead.
    std::unique_ptr<game::PredictionOpener> m_extra;
};

TEST_F(PredictionOpenerTest, TheMouseHoleStopsHerAndAsksItsQuestion)
{
    game::PredictionOpener* hole = MouseHole();
    ASSERT_NE(hole, nullptr) << "zone 1's level places the mouse hole";
    EXPECT_EQ(hole->GetQuestionName(), "MouseHole");
    EXPECT_EQ(hole->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("MouseHole"));
    game::AdventureWalker& heroine = Scene()->GetWalker();
    heroine.SetKeepWalking(true);
    // She is sent on a long walk so the touch can show that the opener stops her.
    heroine.WalkTo(hv::Vector2(hv::Fixed(1200), hv::Fixed(400)), false);
    Frame();
    hole->OnTouch(hv::Vector2());
    EXPECT_FALSE(heroine.IsKeepWalking());
    EXPECT_EQ(Window().GetState(), W::kOpening);
    EXPECT_EQ(Window().m_question.m_name, "MouseHole");
    EXPECT_TRUE(hole->IsListening());
    EXPECT_EQ(Window().GetEventListeners().size(), 1u);
    // Two more frames show that she stays stopped and does not pick up her walk again.
    hv::Vector3 const stopped = heroine.GetPosition();
    Frame();
    Frame();
    EXPECT_EQ(heroine.GetPosition(), stopped) << "she stands where she was";

    // A second tap while open, and a second opener, are refused.
    hole->OnTouch(hv::Vector2());
    // The Bowl opener is touched while the mouse hole's question is open, so the window keeps its
    // question and the listener count stays at one.
    game::PredictionOpener* bowl = Extra("Bowl");
    bowl->OnTouch(hv::Vector2());
    EXPECT_EQ(Window().m_question.m_name, "MouseHole");
    EXPECT_FALSE(bowl->IsListening());
    EXPECT_EQ(Window().GetEventListeners().size(), 1u);

    // Clearing the audio records makes Started() report only the sounds played while answering.
    device::ClearAudioRecords();
    AnswerRight();
    EXPECT_FALSE(hole->IsListening());
    EXPECT_TRUE(Window().GetEventListeners().empty());
    EXPECT_EQ(hole->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("MouseHole_CA"));
    // The answer animation plays once rather than looping.
    EXPECT_FALSE(hole->GetTileAnimation()->GetLoop());
    Strings const started = Started();
    // rfind with position 0 acts as a prefix test for "SFX_".
    EXPECT_EQ(std::count_if(started.begin(), started.end(), [](std::string const& s) { return s.rfind("SFX_", 0) == 0; }), 0)
        << "the mouse hole's question has no effect sound";
    // The closing sets this save byte to 1; the scene test reads the same run of bytes at 1682 + 4
    // for Bucket.
    EXPECT_EQ(Save().Bytes()[1682], 1);
}

TEST_F(PredictionOpenerTest, AnEffectSoundPlaysWithTheAnswerAnimationOnce)
{
    // The Bowl opener is touched while the window is closed, so it opens the window and listens.
    game::PredictionOpener* bowl = Extra("Bowl");
    bowl->OnTouch(hv::Vector2());
    ASSERT_EQ(Window().GetState(), W::kOpening);
    device::ClearAudioRecords();
    AnswerRight();
    Strings const started = Started();
    EXPECT_EQ(std::count(started.begin(), started.end(), "SFX_FreezeWater"), 1);
    EXPECT_EQ(bowl->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Bowl_CA"));
    // Another question, opened by someone else, does not replay it.
    bowl->GetTileAnimation()->Play(hv::HashString("Bowl"), 0);
    Window().SetQuestion("Bucket");
    Window().SetState(W::kOpening);
    AnswerRight();
    EXPECT_EQ(bowl->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Bowl"));
}

TEST_F(PredictionOpenerTest, AnOpenerWithoutAQuestionIsRefusedAndNeverListens)
{
    // GetNameFromHash turns a known hash back into its name and gives an empty string for an
    // unknown one.
    EXPECT_EQ(game::PredictionOpener::GetNameFromHash(hv::HashString("Creek")), "Creek");
    EXPECT_EQ(game::PredictionOpener::GetNameFromHash(hv::HashString("Nothing")), "");
    device::ClearLogRecords();
    // Each opener is touched twice, to show that a repeated refusal still does not open the
    // window.
    for (char const* name : {"Nothing", "Creek"}) { // unknown; another zone's
        game::PredictionOpener* odd = Extra(name);
        odd->OnTouch(hv::Vector2());
        odd->OnTouch(hv::Vector2());
        EXPECT_EQ(Window().GetState(), W::kClosed) << name;
        EXPECT_FALSE(odd->IsListening());
        EXPECT_TRUE(Window().GetEventListeners().empty());
    }
    // A refusal writes nothing to the usage log.
    EXPECT_TRUE(device::LogRecords().empty());
}

TEST_F(PredictionOpenerTest, AnOpenerDestroyedWhileListeningLeavesTheWindowClean)
{
    game::PredictionOpener* bowl = Extra("Bowl");
    bowl->OnTouch(hv::Vector2());
    ASSERT_TRUE(bowl->IsListening());
    // Destroying a listening opener takes it out of the window's listener list.
    m_extra.reset();
    EXPECT_TRUE(Window().GetEventListeners().empty());
    AnswerRight(); // nobody left to tell
    EXPECT_EQ(Window().GetState(), W::kClosed);
}

} // namespace
