// The riding scene: what it reads and builds, where its display stands on each screen,
// the scrolling, the clocks, the progress meter and the round's end.
#include "src/common/activity/minigames/a1/A1Scene.h"

#include <gtest/gtest.h>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "framework/ui/Button.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/game/minigames/A1Fixture.h"
#include "tests/game/minigames/A1SceneTestAccess.h"

namespace {

using game::A1Scene;
using game::GameSceneManager;
typedef game::GameSaveData SaveField;

// Builds a Fixed from its raw 16.16 value, so 65536 raw is 1 and 480 << 16 is 480.
hv::Fixed Raw(int32_t raw)
{
    return hv::Fixed::FromRaw(raw);
}

class A1SceneTest : public A1Test {};

TEST_F(A1SceneTest, SettingsAreReadIntoTheScene)
{
    struct Case {
        char const* what;
        uint32_t completion, speed, onTop, pattern;
        bool goMomGo;
        int32_t wantCompletion, wantSpeed;
        uint32_t wantOnTop, wantPattern;
    };
    // A zero completion time and a zero speed both become 1, each with its own diagnostic, hence 2
    // for that case. GoMomGo takes 20 off the on-top chance and adds 20 to the pattern chance: 70
    // gives 50 and 15 gives 35. For 10, the unsigned 10 - 20 wraps to 4294967286.
    Case const cases[] = {
        {"defaults", 90, 180, 70, 15, false, 90, 180, 70, 15},
        {"changed", 120, 250, 40, 5, false, 120, 250, 40, 5},
        {"zero time and speed read as 1", 0, 0, 70, 15, false, 1, 1, 70, 15},
        {"GoMomGo", 90, 180, 70, 15, true, 90, 180, 50, 35},
        {"GoMomGo wraps a small on-top chance", 90, 180, 10, 15, true, 90, 180, 4294967286u, 35},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_Settings.clear();
        Set("Default Completion Time", c.completion);
        Set("Default Running Speed", c.speed);
        Set("Bonus On Top of Obstacle Chance is x %", c.onTop);
        Set("Bonus Pattern Chace(acctual % is (1-above)*this)", c.pattern);
        Enter();
        Save().Set(SaveField::kGoMomGo, c.goMomGo ? 1 : 0);
        Start();
        A1Scene& s = *Scene();
        EXPECT_EQ(Inside(s).m_rCompletionTime, hv::Fixed(c.wantCompletion));
        EXPECT_EQ(Inside(s).m_rDefaultSpeed, hv::Fixed(c.wantSpeed));
        // The runner's default speed is the same value the scene reads from the setting.
        EXPECT_EQ(s.GetBear().m_rBearDefaultSpeed, hv::Fixed(c.wantSpeed));
        EXPECT_EQ(Inside(s).m_uBonusOnObstacleChance, c.wantOnTop);
        EXPECT_EQ(Inside(s).m_uBonusPatternChance, c.wantPattern);
        // These values do not come from the settings: the minimum obstacle distance is 500 and the
        // gap is 75.
        EXPECT_EQ(Inside(s).m_uMinObstacleDistance, 500u);
        EXPECT_EQ(Inside(s).m_rObjectGap, hv::Fixed(75));
        EXPECT_EQ(Diagnostics("is 0; 1 is used"), c.completion == 0 ? 2u : 0u);
        Leave();
    }
}

TEST_F(A1SceneTest, TheDisplayStandsAtEachScreensPlaces)
{
    struct Case {
        device::Model model;
        int hudX, hudY, jumpX, jumpY;
    };
    // The placeholder display: its "Origin" at (0, 0), the tablet's place (204, 4) and
    // the handheld's (172, 22); the button at "JumpMoxa" or "JumpQuillet" as it is.
    Case const cases[] = {{device::Model::Tablet, 204, 4, 430, 262}, {device::Model::Handheld, 172, 22, 360, 248}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.model == device::Model::Tablet ? "tablet" : "handheld");
        Start(c.model);
        A1Scene& s = *Scene();
        EXPECT_EQ(s.GetHUD()->GetPosition().x, hv::Fixed(c.hudX));
        EXPECT_EQ(s.GetHUD()->GetPosition().y, hv::Fixed(c.hudY));
        EXPECT_EQ(s.GetProgressMeter()->GetPosition().x, hv::Fixed(c.hudX));
        EXPECT_EQ(s.GetProgressMeter()->GetPosition().y, hv::Fixed(c.hudY));
        EXPECT_EQ(s.GetProgressMeter()->GetDepth(), hv::Fixed(500));
        EXPECT_EQ(s.GetJumpButton()->GetPosition().x, hv::Fixed(c.jumpX));
        EXPECT_EQ(s.GetJumpButton()->GetPosition().y, hv::Fixed(c.jumpY));
        // "Timer" (55, 22) and "Score" (165, 22) of the display plus its offset.
        EXPECT_EQ(s.GetTimerText().m_Position, hv::Vector3(hv::Fixed(c.hudX + 55), hv::Fixed(c.hudY + 22), hv::Fixed(5)));
        EXPECT_EQ(s.GetScoreText().m_Position, hv::Vector3(hv::Fixed(c.hudX + 165), hv::Fixed(c.hudY + 22), hv::Fixed(5)));
        // The layer depth lives in the shared data: every later animation of it has it.
        hv::TileAnimData* data = s.GetAnimDataMap().GetAnimData("A1_JumpButton");
        ASSERT_NE(data->GetLayerEntry(hv::HashString("Body")), nullptr);
        EXPECT_EQ(data->GetLayerEntry(hv::HashString("Body"))->m_rDefaultDepth, hv::Fixed(500));
        EXPECT_EQ(s.GetJumpButton()->GetAnimation()->GetLayerDepth(hv::HashString("Body")), hv::Fixed(500));
        // The stylus animation stands at 450, in front of the button's layer at 500.
        EXPECT_EQ(s.GetStylusAnimation()->GetDepth(), hv::Fixed(450));
        // The two tiles side by side, far behind.
        EXPECT_EQ(s.GetBackground(0)->GetDepth(), hv::Fixed(900));
        // The two tiles are 480 apart, one tile width, the same width at which the wrap test moves
        // them.
        EXPECT_EQ(s.GetBackground(1)->GetPosition().x - s.GetBackground(0)->GetPosition().x, hv::Fixed(480));
        Leave();
    }
}

TEST_F(A1SceneTest, TheStoryShowsNoTimeAndNoScore)
{
    Start(device::Model::Tablet, GameSceneManager::eStoryMode);
    A1Scene& s = *Scene();
    EXPECT_EQ(Inside(s).m_bStoryMode, 1);
    // In the story, the score and time strings stay empty and their texts hold no blocks, even
    // after DrawScore and DrawTimer.
    s.DrawScore(120);
    s.DrawTimer();
    EXPECT_STREQ(s.GetScoreString(), "");
    EXPECT_STREQ(s.GetTimerString(), "");
    EXPECT_TRUE(s.GetTimerText().GetBlocks().empty());
    EXPECT_TRUE(s.GetScoreText().GetBlocks().empty());
    Leave();
    Start();
    EXPECT_EQ(Inside(*Scene()).m_bStoryMode, 0);
    // Back in the activity mode, the score starts as "0".
    EXPECT_STREQ(Scene()->GetScoreString(), "0");
    Freeze();
    // With the play clock paused, the 65000 ms set next stays unchanged until the frame draws it
    // as " 1:05", which is 65 s.
    Scene()->PausePlayTimer();
    Inside(*Scene()).m_PlayTimer.m_uElapsedMs = 65000;
    Frame();
    EXPECT_STREQ(Scene()->GetTimerString(), " 1:05");
    EXPECT_EQ(Scene()->GetTimerText().GetBlocks().size(), 1u);
    Scene()->DrawScore(245);
    EXPECT_STREQ(Scene()->GetScoreString(), "245");
    EXPECT_EQ(Scene()->GetScoreText().GetBlocks().size(), 1u);
}

TEST_F(A1SceneTest, TheRunnerOnlyHearsItsContacts)
{
    Start();
    hv::CollisionPoolMap& pools = Scene()->GetCollisionPoolMap();
    hv::CollisionPool* bear = pools.GetPool(hv::HashString("Bear"));
    hv::CollisionPool* ground = pools.GetPool(hv::HashString("Ground"));
    hv::CollisionPool* obstacle = pools.GetPool(hv::HashString("Obstacle"));
    ASSERT_NE(bear, nullptr);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(bear->m_uColour, 0x00FF00FFu);
    EXPECT_EQ(ground->m_uColour, 0xFF0000FFu);
    EXPECT_EQ(obstacle->m_uColour, 0x0000FFFFu);
    // The runner's pool has two partners, the obstacle pool first and the ground second, and every
    // interaction only notifies.
    ASSERT_EQ(bear->m_partners.size(), 2u);
    EXPECT_EQ(bear->m_partners[0], obstacle);
    EXPECT_EQ(bear->m_partners[1], ground);
    for (auto type : bear->m_interactions)
        EXPECT_EQ(type, hv::InteractionType::eNotify);
    EXPECT_TRUE(bear->Contains(Bear().GetCollisionHull()));
    EXPECT_EQ(Scene()->GetPhysicsEngine().GetDamping(), hv::Fixed(1));
    // The runner's hull is in its pool, the damping is 1, and the scene reports its physics as not
    // active.
    EXPECT_FALSE(Scene()->IsPhysicsActive());
}

TEST(A1SceneMaths, TheSceneryMovesBySpeedAndFrameTime)
{
    // The expected values are the speed times the frame time in truncated fixed seconds. 33 ms is
    // 2162 raw, and 2162 × 180 = 389160. 16 ms is 1048 raw, and 1048 × 180 = 188640.
    EXPECT_EQ(A1Scene::ScrollDistance(hv::Fixed(180), 33).GetRaw(), 389160);
    EXPECT_EQ(A1Scene::ScrollDistance(hv::Fixed(180), 16).GetRaw(), 188640);
    EXPECT_EQ(A1Scene::ScrollDistance(hv::Fixed(180), 0).GetRaw(), 0);
    // A negative speed gives a negative distance, which the backward scroll during a stumble uses.
    EXPECT_LT(A1Scene::ScrollDistance(hv::Fixed(-51), 33).GetRaw(), 0);
}

TEST(A1SceneMaths, TheMeterMovesByWholeSecondsOfTheRound)
{
    struct Case {
        uint32_t seconds;
        int32_t completionRaw;
        uint32_t frame;
    };
    // The cases fit the truncated fixed ratio of seconds to completion time, times 9. 10/90 is
    // 7281 raw, and × 9 = 65529, still below 65536, giving frame 0. 11/90 is 8010 raw, and × 9 =
    // 72090, giving frame 1. Above the completion time, the frame stays at 9.
    Case const cases[] = {
        {0, 90 << 16, 0},  {9, 90 << 16, 0},  {10, 90 << 16, 0}, // 10/90 truncates below 1/9
        {11, 90 << 16, 1}, {45, 90 << 16, 4}, {89, 90 << 16, 8},
        {90, 90 << 16, 9}, {200, 90 << 16, 9}, // never past the last frame
        {89, 5876128, 8},  // a round shortened by a wisp: its end holds the last frame
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(A1Scene::MeterFrame(c.seconds, Raw(c.completionRaw), 10), c.frame);
    }
    // With no frames, the meter frame is 0.
    EXPECT_EQ(A1Scene::MeterFrame(5, hv::Fixed(90), 0), 0u);
}

TEST(A1SceneMaths, TheTimeTextPadsItsMinutesWithABlank)
{
    struct Case {
        uint32_t ms;
        char const* text;
    };
    // Minutes are padded to two places with a blank, seconds to two digits, and the seconds
    // truncate: 59999 ms is " 0:59". Past 99 minutes the text grows: 6000000 ms is "100:00".
    Case const cases[] = {{0, " 0:00"},        {59999, " 0:59"},  {65000, " 1:05"},
                          {599000, " 9:59"},   {600000, "10:00"}, {6000000, "100:00"}};
    for (Case const& c : cases) {
        char text[A1Scene::kTextBuffer];
        A1Scene::FormatTimer(c.ms, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(A1SceneTest, TheTilesWrapAtExactlyOneTileWidth)
{
    Start();
    Freeze();
    A1Scene& s = *Scene();
    hv::TileAnimation* a = s.GetBackground(0);
    hv::TileAnimation* b = s.GetBackground(1);
    // Sets both tiles' x from raw values, at depth 900.
    auto place = [&](int32_t ax, int32_t bx) {
        a->SetPosition(hv::Vector3(Raw(ax), hv::Fixed(0), hv::Fixed(900)));
        b->SetPosition(hv::Vector3(Raw(bx), hv::Fixed(0), hv::Fixed(900)));
    };
    int32_t const tile = 480 << 16;
    // A speed of 0 keeps Update(0) from moving the tiles, so only the wrap acts.
    Bear().m_rSpeed = hv::Fixed(0);

    // A tile at exactly -480 jumps 480 past the other tile; one raw unit further right, it stays
    // where it is.
    place(-tile, 0);
    s.Update(0);
    EXPECT_EQ(a->GetPosition().x, hv::Fixed(480)) << "at exactly -480 the tile goes behind the other";
    place(-tile + 1, 1);
    s.Update(0);
    EXPECT_EQ(a->GetPosition().x.GetRaw(), -tile + 1) << "at -479.99998 it stays";

    // Forward by d, each frame.
    place(0, tile);
    // Speed 180 over 33 ms moves each tile left by 389160 raw, the ScrollDistance value.
    Bear().m_rSpeed = hv::Fixed(180);
    s.Update(33);
    EXPECT_EQ(a->GetPosition().x.GetRaw(), -389160);
    EXPECT_EQ(b->GetPosition().x.GetRaw(), tile - 389160);

    // Backwards only while stumbling: the tile past the right edge goes in front.
    Bear().m_rSpeed = hv::Fixed(-51);
    // During eStumble a negative speed moves the tiles right. The tile past the right edge goes to
    // the other tile's left and lands at b - 480 - d.
    Bear().m_eState = game::A1Bear::eStumble;
    place(tile - 100, -100);
    s.Update(33);
    hv::Fixed const d = A1Scene::ScrollDistance(hv::Fixed(-51), 33);
    EXPECT_EQ(a->GetPosition().x, b->GetPosition().x - hv::Fixed(480) - d);
    Bear().m_eState = game::A1Bear::eIdle;
    // The same placement outside a stumble does not wrap backwards, so the tile stays at or beyond
    // 480.
    place(tile - 100, -100);
    s.Update(33);
    EXPECT_GE(a->GetPosition().x, hv::Fixed(480)) << "no backward wrap outside a stumble";

    // While the runner leaves the scenery stands, but the wrap still holds.
    s.SetBearLeaving(true);
    // While the runner leaves, speed 180 moves nothing, so b stays at 0. The tile a at -480 still
    // wraps to 480.
    Bear().m_rSpeed = hv::Fixed(180);
    place(-tile, 0);
    s.Update(33);
    EXPECT_EQ(b->GetPosition().x, hv::Fixed(0));
    EXPECT_EQ(a->GetPosition().x, hv::Fixed(480));
}

TEST_F(A1SceneTest, ClocksRunOnlyOnceStartedAndWhileNotPaused)
{
    Start();
    Freeze();
    A1Scene& s = *Scene();
    // A fresh StopWatch is not started, so Update leaves it at 0 even though the play clock was
    // started.
    Inside(s).m_GameTimer = hv::StopWatch();
    s.StartPlayTimer();
    s.Update(33);
    EXPECT_EQ(Inside(s).m_GameTimer.m_uElapsedMs, 0u) << "not started";
    s.StartGameTimer();
    s.Update(33);
    EXPECT_EQ(Inside(s).m_GameTimer.m_uElapsedMs, 33u);
    s.StartGameTimer();
    EXPECT_EQ(Inside(s).m_GameTimer.m_uElapsedMs, 33u) << "a second start changes nothing";
    // Pauses do not nest: two pauses are lifted by one resume, after which the clock adds 33 again
    // to reach 66. m_uTicks counts the two updates in which the round clock ran.
    s.PauseGameTimer();
    s.PauseGameTimer();
    s.Update(33);
    EXPECT_EQ(Inside(s).m_GameTimer.m_uElapsedMs, 33u);
    s.ResumeGameTimer();
    s.Update(33);
    EXPECT_EQ(Inside(s).m_GameTimer.m_uElapsedMs, 66u) << "one resume undoes two pauses";
    EXPECT_EQ(Inside(s).m_GameTimer.m_uTicks, 2u);
    // The play clock runs on while the round clock is paused (a stumble).
    uint32_t const play = Inside(s).m_PlayTimer.m_uElapsedMs;
    // Pausing the round clock alone leaves the play clock counting.
    s.PauseGameTimer();
    s.Update(33);
    EXPECT_EQ(Inside(s).m_PlayTimer.m_uElapsedMs, play + 33);
}

TEST_F(A1SceneTest, TheMeterFillsAndTheRoundEndIsAskedForOnce)
{
    Start();
    Ride();
    A1Scene& s = *Scene();
    struct Case {
        uint32_t ms;
        uint32_t frame;
        bool ends;
    };
    // Whole seconds on the round clock drive the meter: 10 s is still frame 0, 11 s is frame 1,
    // and 89.999 s is frame 8. At 90 s, the default completion time, the meter reaches frame 9,
    // the end is queued and the stylus is locked.
    Case const cases[] = {{10000, 0, false}, {11000, 1, false}, {89999, 8, false}, {90000, 9, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.ms);
        // Pausing keeps each set time from moving, so every Update(0) reads exactly c.ms.
        s.PauseGameTimer();
        Inside(s).m_GameTimer.m_uElapsedMs = c.ms;
        s.Update(0);
        EXPECT_EQ(s.GetProgressMeter()->GetCurrentFrame(), c.frame);
        EXPECT_EQ(s.IsRoundEndQueued(), c.ends);
        EXPECT_EQ(s.StylusLocked(), c.ends);
    }
    // The end-of-round script waits for the landing, a clip and 500 ms before the
    // runner leaves: the frames between ask for nothing more.
    ASSERT_TRUE(FramesUntil([] { return State() == QM::eRoundComplete; }, 10));
    ASSERT_TRUE(FramesUntil([&] { return Inside(s).m_bBearLeaving != 0; }, 300));
    EXPECT_EQ(Count(Started(), "KVHRVS0109"), 1u);
    ASSERT_TRUE(FramesUntil([] { return Scenes()->IsChangingScene(); }, 600));
    // Across all the frames up to the scene change, the end clip plays only once, and KVNA0505
    // also plays once.
    EXPECT_EQ(Count(Started(), "KVHRVS0109"), 1u);
    EXPECT_EQ(Count(Started(), "KVNA0505"), 1u);
}

TEST_F(A1SceneTest, TheDemonstrationNeitherMovesTheMeterNorEndsTheRound)
{
    Start();
    Freeze();
    A1Scene& s = *Scene();
    Round().SetState(QM::eInstruction);
    Round().GetSequencer().Empty();
    // 95000 ms is past the 90 s default, yet in eInstruction no end is queued and the meter stays
    // at frame 0.
    Inside(s).m_GameTimer.m_uElapsedMs = 95000;
    s.Update(0);
    EXPECT_FALSE(s.IsRoundEndQueued());
    EXPECT_EQ(s.GetProgressMeter()->GetCurrentFrame(), 0u);
    // The button's fade stands still too.
    hv::Fixed const alpha = Inside(s).m_rJumpButtonAlpha;
    // 400 frames of 33 ms make 13.2 s, past the 5 s wait and the fade after it, and still the
    // alpha has not changed.
    for (int i = 0; i < 400; ++i)
        s.Update(33);
    EXPECT_EQ(Inside(s).m_rJumpButtonAlpha, alpha);
}

TEST_F(A1SceneTest, TheJumpButtonFadesAfterFiveSeconds)
{
    Start();
    Ride();
    A1Scene& s = *Scene();
    // The fade afresh, counted from now in frames of 33 ms.
    Inside(s).m_Tweener.removeTween(&Inside(s).m_JumpButtonFade);
    Inside(s).m_rJumpButtonAlpha = hv::Fixed(1);
    Inside(s).m_Tweener.addTween(Inside(s).m_JumpButtonFade);
    uint32_t t = 0;
    auto until = [&](uint32_t ms) {
        while (t < ms) {
            Inside(s).m_Tweener.Update(33);
            t += 33;
        }
        return Inside(s).m_rJumpButtonAlpha.ToDouble();
    };
    // The alpha holds at 1 for 5 s, is about half at 7.5 s, and is below 0.01 from 10.1 s on.
    EXPECT_EQ(until(5000), 1.0);
    EXPECT_NEAR(until(7500), 0.5, 0.02);
    // The tweener eases up to its last step and stops there.
    EXPECT_LT(until(10100), 0.01);
    EXPECT_LT(until(12000), 0.01);
    // A scene update copies the scene's alpha onto the button's animation.
    s.Update(33);
    EXPECT_EQ(s.GetJumpButton()->GetAnimation()->GetAlpha(), Inside(s).m_rJumpButtonAlpha);
}

TEST_F(A1SceneTest, AWispShortenedRoundEndsAtItsWholeSeconds)
{
    Start();
    Ride();
    A1Scene& s = *Scene();
    // 5876128 raw is about 89.66 s. The end comes once the whole seconds reach 89: at 88999 ms
    // there are 88, and there is no end.
    Inside(s).m_rCompletionTime = Raw(5876128);
    s.PauseGameTimer();
    Inside(s).m_GameTimer.m_uElapsedMs = 88999;
    s.Update(0);
    EXPECT_FALSE(s.IsRoundEndQueued());
    Inside(s).m_GameTimer.m_uElapsedMs = 89000;
    s.Update(0);
    EXPECT_TRUE(s.IsRoundEndQueued());
    EXPECT_EQ(s.GetProgressMeter()->GetCurrentFrame(), 9u);
}

TEST_F(A1SceneTest, StumblesLengthenTheRoundUpToItsLimit)
{
    struct Case {
        int32_t factorRaw;
        uint32_t elapsedMs;
        int32_t completionRaw;
        int32_t wantRaw;
    };
    // A speed factor of 1 (65536 raw) with nothing elapsed adds 3 s, so 90 becomes 93. A factor of
    // 68812 raw after 30 s adds 196560 raw, just under 3 s. The result is capped at 270: 269 gives
    // 270, and 300 also gives 270.
    Case const cases[] = {
        {65536, 0, 90 << 16, 93 << 16},
        {68812, 30000, 90 << 16, (90 << 16) + 196560},
        {65536, 0, 269 << 16, 270 << 16},
        {65536, 0, 300 << 16, 270 << 16},
    };
    Start();
    Freeze();
    A1Scene& s = *Scene();
    for (Case const& c : cases) {
        Bear().m_rSpeedFactor = Raw(c.factorRaw);
        Inside(s).m_GameTimer.m_uElapsedMs = c.elapsedMs;
        Inside(s).m_rCompletionTime = Raw(c.completionRaw);
        s.ResetSpeed();
        EXPECT_EQ(Inside(s).m_rCompletionTime.GetRaw(), c.wantRaw);
    }
}

TEST_F(A1SceneTest, EveryThirdStumbleIsRemarkedOnAndTheLinesReshuffleAfterSixteen)
{
    Start();
    Freeze();
    A1Scene& s = *Scene();
    std::vector<int> remarked;
    // Each stumble plays the impact once. A line starting "KVHRVS01" is added on stumbles 1, 4, 7,
    // 10, 13 and 16. After the 16th the count starts over, so the 17th counts as a first again and
    // the count ends at 1.
    for (int n = 1; n <= 17; ++n) {
        device::ClearAudioRecords();
        s.BearStumbled();
        Frame();
        std::vector<std::string> const started = Started();
        EXPECT_EQ(Count(started, "SFX_ImpactRide"), 1u);
        size_t lines = 0;
        for (std::string const& name : started)
            lines += name.compare(0, 8, "KVHRVS01") == 0 ? 1 : 0;
        if (lines > 0)
            remarked.push_back(n);
    }
    EXPECT_EQ(remarked, (std::vector<int>{1, 4, 7, 10, 13, 16, 17}));
    EXPECT_EQ(Inside(s).m_uStumbleCount, 1);
    // The stumble flag stays set, and that is the flag the round's end reads to drop the perfect
    // bonus.
    EXPECT_EQ(Inside(s).m_bBearStumbled, 1);
}

TEST_F(A1SceneTest, TheRidingLevelIsAlwaysOne)
{
    Enter();
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    // Entering the riding scene sets a saved level of 2 and sublevel of 3 back to 1 and 1.
    save->SetData_ActivityLevel(0, 2);
    save->SetData_ActivitySublevel(0, 3);
    Scenes()->SetGameMode(GameSceneManager::eActivityMode);
    JumpTo(GameSceneManager::eActivity1);
    EXPECT_EQ(save->GetData_ActivityLevel(0), 1);
    EXPECT_EQ(save->GetData_ActivitySublevel(0), 1);
}

TEST_F(A1SceneTest, HomeFreezesTheRideAndNoResumesIt)
{
    Start();
    Ride();
    A1Scene& s = *Scene();
    Frames(5);
    Press(kHome);
    ASSERT_TRUE(Scenes()->IsExitPromptOpen());
    ASSERT_TRUE(s.IsPaused());
    // While the exit prompt is open, both clocks and the scenery hold still across 30 frames.
    uint32_t const game = Inside(s).m_GameTimer.m_uElapsedMs, play = Inside(s).m_PlayTimer.m_uElapsedMs;
    hv::Fixed const x = s.GetBackground(0)->GetPosition().x;
    Frames(30);
    EXPECT_EQ(Inside(s).m_GameTimer.m_uElapsedMs, game);
    EXPECT_EQ(Inside(s).m_PlayTimer.m_uElapsedMs, play);
    EXPECT_EQ(s.GetBackground(0)->GetPosition().x, x);
    // B answers the prompt with no. Once the prompt closes, the scene runs on: the round clock
    // grows and the tiles move left again.
    Press(kB);
    ASSERT_TRUE(FramesUntil([] { return !Scenes()->IsExitPromptOpen(); }, 60));
    EXPECT_FALSE(s.IsPaused());
    Frame();
    EXPECT_GT(Inside(s).m_GameTimer.m_uElapsedMs, game);
    EXPECT_LT(s.GetBackground(0)->GetPosition().x, x);
}

} // namespace
