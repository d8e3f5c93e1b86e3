// The archery scene built and run on the scene harness: what it builds by mode and zone,
// its display by screen, the frame's outcome of a shot, the timer and the voice.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimData.h"
#include "engine/core/Settings.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/minigames/a2/A2TallyScreen.h"
#include "tests/game/a2/A2SceneFixture.h"
#include "tests/game/a2/A2SceneTestAccess.h"

namespace {

using game::A2Scene;

// Fixture for what the scene builds when it starts.
class A2BuildTest : public A2SceneTest {};

// Activity mode always uses the forest with the standard charms, and 10 arrows become 15 with
// extra arrows. In story mode the zone decides and extra arrows are ignored: zone 0 gives the
// castle with 5 arrows, zones 1 and 2 the forest, zone 3 the ruins with the red charms, and zone 4
// the castle. The round's question count always equals the arrow count.
TEST_F(A2BuildTest, TheBackdropTheCharmsAndTheArrowsFollowModeZoneAndMod)
{
    struct Case {
        Mode mode;
        uint32_t zone;
        bool extra;
        char const* backdrop;
        char const* charms;
        uint32_t arrows;
    };
    Mode const story = game::GameSceneManager::eStoryMode;
    Mode const activity = game::GameSceneManager::eActivityMode;
    Case const cases[] = {
        {activity, 0, false, "Forest", "A2_Charms", 10},  {activity, 3, false, "Forest", "A2_Charms", 10},
        {activity, 0, true, "Forest", "A2_Charms", 15},   {story, 0, true, "Castle", "A2_Charms", 5},
        {story, 1, false, "Forest", "A2_Charms", 10},     {story, 2, true, "Forest", "A2_Charms", 10},
        {story, 3, false, "Ruins", "A2_Charms_Red", 10},  {story, 4, false, "Castle", "A2_Charms", 10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " zone " << c.zone << (c.extra ? " +mod" : ""));
        Visit v;
        v.mode = c.mode;
        v.zone = c.zone;
        v.extraArrows = c.extra;
        Start(v);
        A2Scene& s = *Scene();
        EXPECT_EQ(Seq(Inside(s).m_pBackground), hv::HashString(c.backdrop));
        // Art is compared by its data object from the scene's map, so the charm and the wisp must
        // share the very data that was loaded.
        hv::TileAnimData* want = s.GetAnimDataMap().GetAnimData(c.charms);
        EXPECT_EQ(s.GetCharm()->m_pAnimation->GetTileAnimData(), want);
        EXPECT_EQ(s.GetWisp(4)->m_pAnimation->GetTileAnimData(), want);
        EXPECT_EQ(Round().m_uArrowsLeft, c.arrows);
        EXPECT_EQ(Round().GetQuestionsPerRound(), c.arrows);
        EXPECT_EQ(s.GetArrowCountString(), "x" + std::to_string(c.arrows));
        EXPECT_EQ(Inside(s).m_bStoryMode, c.mode == story);
        Leave();
    }
}

// An out-of-range zone of 7 falls back to the forest and writes one diagnostic line. If the save
// refuses to store 7, the case cannot arise and the test is skipped.
TEST_F(A2BuildTest, AZoneTheSaveCannotHoldStandsInTheForestAndSaysSo)
{
    Visit v;
    v.mode = game::GameSceneManager::eStoryMode;
    Enter(v.model);
    Scenes()->SetGameMode(v.mode);
    Save().Set(Data::kA2ShowHowToPlay, 0);
    // Written straight into the record, past the field's rule.
    Save().Set(Data::kCurrentZone, 7);
    JumpTo(game::GameSceneManager::eActivity2);
    ASSERT_NE(Scene(), nullptr);
    // Read back after the scene has been entered, so the skip depends on what the scene actually
    // found in the save.
    if (Save().Get(Data::kCurrentZone) != 7)
        GTEST_SKIP() << "the save keeps the zone in range";
    EXPECT_EQ(Seq(Inside(*Scene()).m_pBackground), hv::HashString("Forest"));
    EXPECT_EQ(Diagnostics("zone 7 has no backdrop"), 1u);
}

// Each screen model has its own pair of placement points: Moxa for the tablet and Quillet for the
// handheld. The panel is moved by its score point less its origin, and the force meter by its
// force point less its origin. The score and counter texts sit at their panel points plus the
// panel's shift, at depth 200.
TEST_F(A2BuildTest, TheDisplaySitsWhereTheScreenWantsIt)
{
    struct Case {
        device::Model model;
        char const* score;
        char const* force;
    };
    Case const cases[] = {{device::Model::Tablet, "ScoreMoxa", "ForceMoxa"},
                          {device::Model::Handheld, "ScoreQuillet", "ForceQuillet"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.score);
        Visit v;
        v.model = c.model;
        Start(v);
        A2Scene& s = *Scene();
        // A panel of the same art, unmoved, tells where the points lie.
        hv::TileAnimation probe(s.GetAnimDataMap().GetAnimData("A2_HUD"));
        auto point = [&](char const* name) {
            return XY(probe.GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence));
        };
        hv::Vector2 const scoreOffset = point(c.score) - point("Origin");
        hv::Vector2 const forceOffset = point(c.force) - point("Origin");
        EXPECT_EQ(XY(Inside(s).m_pHud->GetPosition()), scoreOffset);
        EXPECT_EQ(XY(Inside(s).m_pForceMeter->GetPosition()), forceOffset);
        EXPECT_EQ(XY(s.GetScoreText().m_Position), point("Score") + scoreOffset);
        EXPECT_EQ(XY(s.GetArrowCountText().m_Position), point("Counter") + scoreOffset);
        EXPECT_EQ(s.GetScoreText().m_Position.z, hv::Fixed(200));
        EXPECT_EQ(Seq(Inside(s).m_pForceMeter), hv::HashString("ForceMeter"));
        Leave();
    }
}

// The body stands at (115, 155). Both upper arm parts meet its Shoulder point, and the forearm and
// bow meet its Arrow point, the hand, where the arrow starts and records its origin. Depth puts
// the bow in front of the body and the cloak behind it. The bowstring's three points are copied
// from the bow. The outro and the NIS start hidden.
TEST_F(A2BuildTest, TheHeroineStandsInHerPartsAndTheStylesAreSet)
{
    Start();
    A2Scene& s = *Scene();
    hv::Vector2 const shoulder = s.BodyPoint("Shoulder");
    hv::Vector2 const hand = s.BodyPoint("Arrow");
    auto at = [](hv::TileAnimation* a, char const* name) {
        return XY(a->GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence));
    };
    EXPECT_EQ(XY(Inside(s).m_pBody->GetPosition()), At(115, 155));
    EXPECT_EQ(at(Inside(s).m_pLeftArm, "Shoulder"), shoulder);
    EXPECT_EQ(at(Inside(s).m_pUpperArm, "Shoulder"), shoulder);
    EXPECT_EQ(at(Inside(s).m_pLowerArm, "Shoulder"), hand);
    EXPECT_EQ(at(Inside(s).m_pBow, "Origin"), hand);
    EXPECT_EQ(XY(Arrow().GetPosition()), hand);
    EXPECT_EQ(Arrow().m_vOrigin, hand);
    EXPECT_EQ(Inside(s).m_pBody->GetDepth(), hv::Fixed(600));
    EXPECT_EQ(Inside(s).m_pCloak->GetDepth(), hv::Fixed(635));
    EXPECT_EQ(Inside(s).m_pBow->GetDepth(), hv::Fixed(500));
    EXPECT_FALSE(Inside(s).m_pOutro->m_bVisible);
    EXPECT_FALSE(Inside(s).m_pNis->m_bVisible);
    EXPECT_EQ(Inside(s).m_vStringTop, at(Inside(s).m_pBow, "Top"));
    EXPECT_EQ(Inside(s).m_vStringMiddle, at(Inside(s).m_pBow, "Arrow"));
    EXPECT_EQ(Inside(s).m_vStringBottom, at(Inside(s).m_pBow, "Bottom"));
    // Dark: black on a white shadow; light: white, no shadow; red: red.
    EXPECT_EQ(Inside(s).m_darkTextStyle.m_Color, hv::Vector3());
    EXPECT_EQ(Inside(s).m_darkTextStyle.m_bShadow, 1);
    EXPECT_EQ(Inside(s).m_lightTextStyle.m_Color, hv::Vector3(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1)));
    EXPECT_EQ(Inside(s).m_lightTextStyle.m_bShadow, 0);
    EXPECT_EQ(Inside(s).m_redTextStyle.m_Color, hv::Vector3(hv::Fixed(1), hv::Fixed(0), hv::Fixed(0)));
    // In 16.16, raw 0xC000 is an alpha of 0.75.
    EXPECT_EQ(Inside(s).m_redTextStyle.m_ShadowAlpha.GetRaw(), 0xC000);
    // The target-points text starts parked at (-99, -99), where the display test also expects it
    // after a pop-up has gone.
    EXPECT_EQ(s.GetTargetPoints().m_Position, hv::Vector3(hv::Fixed(-99), hv::Fixed(-99), hv::Fixed(200)));
    hv::CollisionPoolMap& pools = s.GetCollisionPoolMap();
    EXPECT_NE(pools.GetPool(hv::HashString("Arrow")), nullptr);
    EXPECT_NE(pools.GetPool(hv::HashString("Ground")), nullptr);
}

// Frame tests run one scene frame on an arrow the test has placed.
class A2FrameTest : public A2SceneTest {
protected:
    // A shot in the air, stepped by the scene, placed where the test puts it.
    void Flying(hv::Vector2 at)
    {
        // With velocity and force zeroed and the fired flag set, the frame treats the arrow as a
        // shot in flight that stays exactly where it was put.
        Arrow().SetAnchor(hv::HashString("Tip"));
        Arrow().SetPosition(at);
        Arrow().SetVelocity(hv::Vector2());
        Arrow().GetParticle().m_vForce = hv::Vector3();
        Inside(*Scene()).m_bFired = true;
    }
};

// The play area is inclusive: x from 0 to 500 and y up to 292 stay in play. One raw unit beyond
// any edge, including y below 0, is an out-of-area miss, which sets the miss flag, plays the miss
// sound and moves the round to the miss state.
TEST_F(A2FrameTest, TheAreaEndsAtFiveHundredAndTwoNinetyTwo)
{
    Start();
    Play();
    Freeze();
    struct Case {
        double x, y;
        bool out;
    };
    // The smallest step a 16.16 value can take.
    double const unit = 1.0 / 65536;
    // The arrow rests where it is put: the step adds no velocity and gravity comes
    // after it, so the frame tests exactly this place.
    Case const cases[] = {{250, 100, false},    {500, 100, false},     {500 + unit, 100, true}, {250, 292, false},
                          {250, 292 + unit, true}, {0, 100, false},     {-unit, 100, true},      {250, -unit, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // State and flag are reset each case so every frame can report its own miss.
        Round().SetState(QM::eWaitForAnswer);
        Inside(*Scene()).m_bMissHandled = false;
        Flying(At(c.x, c.y));
        device::ClearAudioRecords();
        Frame();
        EXPECT_EQ(State(), c.out ? QM::eFeedbackWa : QM::eWaitForAnswer);
        EXPECT_EQ(Inside(*Scene()).m_bMissHandled, c.out);
        EXPECT_EQ(Count(Started(), "SFX_ArrowMiss"), c.out ? 1u : 0u);
        Freeze();
    }
}

// The out-of-area miss at x 600 is answered first. Hitting the ground in the next frame answers
// nothing more: the state stays put and no ground sound plays. Audio is not cleared between
// frames, so the single miss sound covers both.
TEST_F(A2FrameTest, AShotIsAnsweredOnceWhicheverEndComesFirst)
{
    Start();
    Play();
    Freeze();
    Flying(At(600, 100));
    device::ClearAudioRecords();
    Frame();
    EXPECT_EQ(State(), QM::eFeedbackWa);
    Freeze();
    Round().SetState(QM::eWaitForAnswer);
    Arrow().m_bHitGround = true;
    Frame();
    EXPECT_EQ(State(), QM::eWaitForAnswer) << "the miss was handled already";
    EXPECT_EQ(Count(Started(), "SFX_ArrowGround"), 0u);
    EXPECT_EQ(Count(Started(), "SFX_ArrowMiss"), 1u);
}

// Only the ground in play is answered, with the ground sound. Outside play, a ground hit or an
// out-of-area arrow queues a reload during the how-to-play, a hint or instruction. A hint then
// falls back to waiting for a shot. While a hit is being processed nothing happens, and an arrow
// stuck in the target does nothing during instruction.
TEST_F(A2FrameTest, OutcomesByStateAndHowToPlay)
{
    struct Case {
        char const* name;
        bool hitTarget, hitGround, out;
        QM::eState state;
        bool htp;
        QM::eState after;
        char const* sound; // null: none
        bool missHandled;
        bool reload;
    };
    Case const cases[] = {
        {"ground in play", false, true, false, QM::eWaitForAnswer, false, QM::eFeedbackWa, "SFX_ArrowGround", true,
         false},
        {"ground in the how-to-play", false, true, false, QM::eWaitForAnswer, true, QM::eWaitForAnswer, nullptr,
         false, true},
        // The reload runs in the same frame and, outside the how-to-play, ends the hint.
        {"out while a hint plays", false, false, true, QM::ePlayHint, false, QM::eWaitForAnswer, nullptr, false, true},
        {"out in instruction", false, false, true, QM::eInstruction, false, QM::eInstruction, nullptr, false, true},
        {"out while processing", false, false, true, QM::eFeedbackCa, false, QM::eFeedbackCa, nullptr, false, false},
        {"stuck in instruction", true, false, false, QM::eInstruction, false, QM::eInstruction, nullptr, false,
         false},
        {"stuck and grounded in a hint", true, true, false, QM::ePlayHint, false, QM::eWaitForAnswer, nullptr, false,
         true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Play();
        Freeze();
        // The state's own script is dropped: the frame alone decides.
        Round().SetState(c.state);
        Freeze();
        Round().m_bHTPInProgress = c.htp;
        Arrow().m_bHitTarget = c.hitTarget;
        Arrow().m_bHitGround = c.hitGround;
        // Y 300 is below the 292 limit, so the arrow is out of the area.
        if (c.out)
            Arrow().SetPosition(At(250, 300));
        Inside(*Scene()).m_bFired = true;
        device::ClearAudioRecords();
        Frame();
        EXPECT_EQ(State(), c.after);
        EXPECT_EQ(Inside(*Scene()).m_bMissHandled, c.missHandled);
        // A reload counts as done when it was queued or when the fired flag has already been
        // cleared.
        EXPECT_EQ(Inside(*Scene()).m_bSequencedReload || !Inside(*Scene()).m_bFired, c.reload) << "a reload queued";
        // When no sound is expected, no audio may start at all.
        EXPECT_EQ(c.sound != nullptr ? Count(Started(), c.sound) : Started().size(), c.sound != nullptr ? 1u : 0u);
        Leave();
    }
}

// While paused, a 500 ms update advances neither the timer nor the sequencers.
TEST_F(A2FrameTest, APausedSceneRunsNothing)
{
    Start();
    Play();
    A2Scene& s = *Scene();
    s.StartTimer();
    Frames(3);
    uint32_t const elapsed = s.GetTimer().GetElapsedMs();
    // A 1 ms wait would finish in any update that ran, so finding it still queued shows the
    // sequencer was skipped.
    s.GetBowSequencer().AppendItem(new hvfw::WaitSeqItem(1));
    Round().SeqWait(1);
    s.Pause();
    s.Update(500);
    EXPECT_EQ(s.GetTimer().GetElapsedMs(), elapsed);
    EXPECT_FALSE(s.GetBowSequencer().IsEmpty());
    EXPECT_FALSE(Round().GetSequencer().IsEmpty());
    s.Resume();
}

class A2DisplayTest : public A2SceneTest {};

// Story mode hides the score text and pop-ups but still shows the arrow count. Elsewhere, the
// pop-up appears 20 pixels above the arrow, so (300, 120) gives (300, 100) at depth 200. It hides
// and returns to its parked place 12 frames later.
TEST_F(A2DisplayTest, TheScoreAndPopUpsShowOnlyOutsideTheStory)
{
    for (Mode mode : {game::GameSceneManager::eActivityMode, game::GameSceneManager::eStoryMode}) {
        SCOPED_TRACE(mode);
        Visit v;
        v.mode = mode;
        Start(v);
        A2Scene& s = *Scene();
        bool const shown = mode != game::GameSceneManager::eStoryMode;
        s.DrawScore(140);
        EXPECT_EQ(s.GetScoreString(), shown ? "140" : "");
        s.DrawArrowCount(0);
        EXPECT_EQ(s.GetArrowCountString(), "x0");
        Arrow().SetPosition(At(300, 120));
        s.DrawTargetScore(60);
        if (!shown) {
            EXPECT_EQ(XY(s.GetTargetPoints().m_Position), At(-99, -99));
        }
        if (shown) {
            EXPECT_TRUE(s.GetTargetPoints().m_bVisible);
            EXPECT_EQ(s.GetTargetPointsString(), "60");
            EXPECT_EQ(s.GetTargetPoints().m_Position, hv::Vector3(hv::Fixed(300), hv::Fixed(100), hv::Fixed(200)));
            // Gone after 300 ms.
            Frames(12);
            EXPECT_FALSE(s.GetTargetPoints().m_bVisible);
            EXPECT_EQ(XY(s.GetTargetPoints().m_Position), At(-99, -99));
        }
        Leave();
    }
}

// The charm is sent once when the timer's running total first falls between 10 and 11 seconds.
// 9999 + 1 = 10000 ms sends, and 10000 then 10999 ms sends once. 9900 + 1150 = 11050 ms jumps over
// the slot and sends nothing. In the latch case the totals run 10.5, 12, 20.5 and 21.5 s, and only
// the first sends. A timer paused after 9.5 s does not reach the slot.
TEST_F(A2DisplayTest, TheCharmTimerTriesOnceEachTenSeconds)
{
    struct Case {
        char const* name;
        std::vector<uint32_t> steps; // frame times after the start
        bool pauseAt9500;
        size_t sent;
    };
    Case const cases[] = {
        {"10.0 s", {9999, 1}, false, 1},
        {"10.999 s and on", {10000, 999, 1}, false, 1},
        {"a jump over the slot", {9900, 1150}, false, 0},
        {"a long frame keeps the latch", {10500, 1500, 8500, 1000}, false, 1},
        {"paused at 9.5 s", {9500, 5000}, true, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Play();
        Freeze();
        A2Scene& s = *Scene();
        // A fresh stopwatch and a cleared latch keep the time spent reaching play from counting.
        s.GetTimer() = hv::StopWatch();
        Inside(s).m_bCharmTimerLatch = false;
        s.StartTimer();
        device::ClearDebugLines();
        bool first = true;
        for (uint32_t ms : c.steps) {
            s.Update(ms);
            if (first && c.pauseAt9500)
                s.PauseTimer();
            // The pause, when a case asks for it, comes after the first update only.
            first = false;
            // Back below the screen for the next try.
            s.GetCharm()->SetState(game::A2Charm::Queued);
        }
        EXPECT_EQ(Diagnostics("Charm sent"), c.sent);
        Leave();
    }
}

// Each of the heroine's tabled clips plays with its own mouth sequence. The body's loop is
// switched off in the first frame after the call. For a clip without a table entry, no mouth is
// set and no audio starts.
TEST_F(A2DisplayTest, TheHeroineSpeaksWithHerMouthAndOnlyHerTabledLines)
{
    Start();
    Play();
    Freeze();
    A2Scene& s = *Scene();
    struct Case {
        char const* clip;
        char const* mouth;
    };
    Case const cases[] = {{"KVHRVS0101", "LipFlap2"}, {"KVHRVS0001", "LipFlap1"}, {"KVHRVS0110", "LipFlap0"},
                          {"KVHRVS0003", "LipFlap0"}, {"KVHRVS0115", "LipFlap1"}, {"KVHRVS0117", nullptr}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.clip);
        // Set back to looping before each call, so the check after the frame shows this call
        // switched the loop off.
        Inside(s).m_pBody->SetLoop(true);
        device::ClearAudioRecords();
        s.PlayTamsraLipFlap(c.clip);
        Frame();
        EXPECT_FALSE(Inside(s).m_pBody->GetLoop());
        // Waits up to 400 frames for the bow sequencer to finish the line before the mouth and the
        // audio are checked.
        ASSERT_TRUE(FramesUntil([&] { return s.GetBowSequencer().IsEmpty(); }, 400));
        if (c.mouth != nullptr) {
            EXPECT_EQ(Seq(Inside(s).m_pBody), hv::HashString(c.mouth));
            EXPECT_EQ(Started(), std::vector<std::string>{c.clip});
        } else {
            EXPECT_TRUE(Started().empty());
        }
    }
}

// A tally window is made once and shows the round's points, so 75 points read "75". It closes by
// itself within 2000 frames. Asking again returns the same window, even closed. PlayOutro makes
// the outro visible.
TEST_F(A2DisplayTest, OneTallyWindowAPlayAndItsClosedTest)
{
    Start();
    Play();
    A2Scene& s = *Scene();
    EXPECT_TRUE(s.TallyScreenIsClosed());
    Round().AddPoints(75);
    s.ShowTallyScreen();
    game::A2TallyScreen* first = s.GetTallyScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetString(), "75");
    EXPECT_FALSE(s.TallyScreenIsClosed());
    ASSERT_TRUE(FramesUntil([&] { return s.TallyScreenIsClosed(); }, 2000));
    s.ShowTallyScreen();
    EXPECT_EQ(s.GetTallyScreen(), first) << "even a closed one is not made again";
    s.PlayOutro();
    EXPECT_TRUE(Inside(s).m_pOutro->m_bVisible);
}

} // namespace
