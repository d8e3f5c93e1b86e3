// Moving between the areas of a zone behind the fade, the scale lines of each area, the
// sensor boxes she passes, and the launches the scene refuses.
#include <gtest/gtest.h>

#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/sequencer/FaderSeqItem.h"

#include <string>
#include "tests/game/adventurescene/AdventureSceneFixture.h"

namespace {

using advtest::AdventureSceneTest;
using game::GameSaveData;

class AreaChangeTest : public AdventureSceneTest {};

TEST_F(AreaChangeTest, FrameByFrameBehindTheFade)
{
    EnterZone(4);
    game::AdventureScene& scene = *Scene();
    scene.SetWalkTarget(&Walker(), 5);
    scene.TransitionToArena(2, hv::HashString("Tamsra_2"), P(0, 0), 2);
    // At once: her input is off and three steps wait on her script.
    EXPECT_TRUE(scene.IsTransitionUnderway());
    EXPECT_TRUE(Walker().IsInputDisabled());
    EXPECT_EQ(Walker().GetSequencer().HasSeqID(game::AdventureScene::kTransitionItemId), 1u);
    // A second request while the first runs is ignored.
    scene.TransitionToArena(1, hv::HashString("Tamsra_1"), P(0, 0), 1);
    EXPECT_EQ(Walker().GetSequencer().HasSeqID(game::AdventureScene::kTransitionItemId), 1u);

    // Her script locks the scene's input and hands the fade to the scene's script.
    Frame();
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_FALSE(scene.GetSceneSequencer().IsEmpty());
    Frame();
    EXPECT_FALSE(scene.IsInputLocked());
    // Still in area 1 while the screen goes dark (500 ms).
    int frames = 0;
    while (scene.IsTransitionUnderway() && frames < 100) {
        EXPECT_EQ(scene.GetCurrentArenaIndex(), 0u);
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 18);
    // The swap: area 2, at "Tamsra_2", facing down, the save holding both.
    EXPECT_EQ(scene.GetCurrentArea(), 2u);
    EXPECT_EQ(scene.GetCurrentArenaIndex(), 1u);
    EXPECT_EQ(At(), P(700, 300));
    EXPECT_EQ(Walker().GetLastIdleDir(), 2u);
    EXPECT_EQ(Shown(), hv::HashString("Idle2"));
    EXPECT_EQ(Save().Get(GameSaveData::kZoneAreaIndex, 4), 1);
    EXPECT_EQ(Save().Get(GameSaveData::kHeroineX, 4), hv::Fixed(700).GetRaw());
    EXPECT_EQ(Save().Get(GameSaveData::kHeroineY, 4), hv::Fixed(300).GetRaw());
    EXPECT_EQ(scene.GetWalkTarget(), nullptr);
    EXPECT_EQ(scene.GetCurrentTouchHeldCharacter(), nullptr);
    EXPECT_TRUE(scene.IsCameraTracking());
    // The fade in, then her input comes back.
    EXPECT_TRUE(Walker().IsInputDisabled());
    for (int i = 0; i < 40 && Walker().IsInputDisabled(); ++i)
        Frame();
    EXPECT_FALSE(Walker().IsInputDisabled());
    EXPECT_TRUE(scene.GetSceneSequencer().IsEmpty());
}

TEST_F(AreaChangeTest, AnAreaTheLevelLacksIsRefusedWhenAsked)
{
    EnterZone(4);
    game::AdventureScene& scene = *Scene();
    for (uint32_t area : {0u, 3u}) {
        scene.TransitionToArena(area, hv::HashString("Tamsra_0"), P(0, 0), 1);
        EXPECT_FALSE(scene.IsTransitionUnderway());
        EXPECT_FALSE(Walker().IsInputDisabled());
        EXPECT_TRUE(Walker().GetSequencer().IsEmpty());
    }
    EXPECT_EQ(Diagnostics("to go to; the heroine stays"), 2u);
    // A later, sound request still works.
    scene.TransitionToArena(2, hv::HashString("Tamsra_0"), P(0, 0), 1);
    EXPECT_TRUE(scene.IsTransitionUnderway());
}

TEST_F(AreaChangeTest, AnArrivalSpawnPointTheAreaLacksFallsBack)
{
    EnterZone(4);
    Scene()->TransitionToArena(2, hv::HashString("Tamsra_4"), P(0, 0), 3);
    for (int i = 0; i < 40 && Scene()->IsTransitionUnderway(); ++i)
        Frame();
    EXPECT_EQ(At(), P(600, 400));
    EXPECT_EQ(Diagnostics("has no spawn point Tamsra_4; its first one is taken"), 1u);
}

TEST_F(AreaChangeTest, ScaleLinesFollowTheScalersWithTheSlopeTruncated)
{
    EnterZone(4, [](GameSaveData& s) { s.Set(GameSaveData::kZoneAreaIndex, 4, 1); });
    game::AdventureScene& scene = *Scene();
    ASSERT_EQ(scene.GetCurrentArea(), 2u);
    ASSERT_FALSE(scene.IsScaleFlat());
    // 50 % at y 200, 150 % at y 500: the slope 1/300 truncates to 218/65536.
    EXPECT_EQ(scene.GetScaleLine(6).GetRaw(), 218);
    struct Case {
        int y;
        int32_t raw;
    };
    Case const cases[] = {
        {200, 32768},            // the top line: its scale
        {500, 32768 + 300 * 218}, // the bottom line, short of 1.5 by the truncation
        {350, 32768 + 150 * 218},
        {650, 32768 + 450 * 218}, // beyond the lines: extrapolated, not clamped
        {50, 32768 - 150 * 218},
    };
    for (Case const& c : cases)
        EXPECT_EQ(scene.GetScale(hv::Fixed(c.y)).GetRaw(), c.raw) << c.y;
    // Walking there she takes the scale of her height.
    PlaceAt(600, 400);
    Walker().WalkToInit(P(650, 400));
    Walker().WalkStep(33);
    EXPECT_EQ(Walker().GetTileAnimation()->GetHScale(), scene.GetScale(hv::Fixed(400)));
}

TEST_F(AreaChangeTest, SensorBoxesPassedBecomeTheRetreatPoints)
{
    EnterZone(4, [](GameSaveData& s) { s.Set(GameSaveData::kZoneAreaIndex, 4, 1); });
    auto last = [&] {
        return P(0, 0) + hv::Vector2(hv::Fixed::FromRaw(static_cast<int32_t>(Save().Get(GameSaveData::kSensorLastX, 4))),
                                     hv::Fixed::FromRaw(static_cast<int32_t>(Save().Get(GameSaveData::kSensorLastY, 4))));
    };
    auto prev = [&] {
        return hv::Vector2(hv::Fixed::FromRaw(static_cast<int32_t>(Save().Get(GameSaveData::kSensorPrevX, 4))),
                           hv::Fixed::FromRaw(static_cast<int32_t>(Save().Get(GameSaveData::kSensorPrevY, 4))));
    };
    PlaceAt(800, 410);
    Frames(2);
    EXPECT_EQ(last(), P(800, 400));
    EXPECT_EQ(Walker().GetLastSensorBox(), 3u);
    PlaceAt(900, 410);
    Frames(2);
    EXPECT_EQ(last(), P(900, 400));
    EXPECT_EQ(prev(), P(800, 400));
    // Moving about inside the same box changes nothing.
    PlaceAt(905, 412);
    Frames(2);
    EXPECT_EQ(last(), P(900, 400));
    EXPECT_EQ(prev(), P(800, 400));
    EXPECT_EQ(Walker().GetLastSensorBoxPos(), P(900, 400));
    EXPECT_EQ(Walker().GetNextToLastSensorBoxPos(), P(800, 400));
}

TEST_F(AreaChangeTest, AFleeFallsBackWhenTheLastRetreatIsBlocked)
{
    // The wall block of area 1 stands between her and a retreat beyond it.
    EnterZone(4, [](GameSaveData& s) {
        s.Set(GameSaveData::kSensorLastX, 4, hv::Fixed(480).GetRaw());
        s.Set(GameSaveData::kSensorLastY, 4, hv::Fixed(400).GetRaw());
        s.Set(GameSaveData::kSensorPrevX, 4, hv::Fixed(150).GetRaw());
        s.Set(GameSaveData::kSensorPrevY, 4, hv::Fixed(400).GetRaw());
    });
    PlaceAt(350, 400);
    Frame();
    game::AdventureScene& scene = *Scene();
    uint32_t const wall = hv::HashString("Wall");
    EXPECT_TRUE(scene.CheckFourCorners(hv::Vector3(hv::Fixed(480), hv::Fixed(400), hv::Fixed()), wall));
    EXPECT_FALSE(scene.CheckFourCorners(hv::Vector3(hv::Fixed(150), hv::Fixed(400), hv::Fixed()), wall));
    // Through the "Interactable" pool (empty here) nothing blocks: the last one is used.
    scene.OnSpottedByEnemy(Walker(), "KVNAVS0005");
    EXPECT_EQ(Walker().GetWalkTarget(), P(480, 400));
}

TEST_F(AreaChangeTest, ARetreatBlockedByAnInteractableFallsBackUnlessBothAre)
{
    struct Case {
        char const* what;
        int blockX;  // a box in the pool "Interactable" at this x (0: none), y 390..410
        int expectX; // where she flees to
    };
    // Last retreat point 300, the one before 100; she stands at 200.
    Case const cases[] = {
        {"nothing in the way: the last", 0, 300},
        {"the last blocked: the one before", 260, 100},
        {"both blocked: the last after all", 0, 300},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EnterZone(4, [](GameSaveData& s) {
            s.Set(GameSaveData::kSensorLastX, 4, hv::Fixed(300).GetRaw());
            s.Set(GameSaveData::kSensorLastY, 4, hv::Fixed(400).GetRaw());
            s.Set(GameSaveData::kSensorPrevX, 4, hv::Fixed(100).GetRaw());
            s.Set(GameSaveData::kSensorPrevY, 4, hv::Fixed(400).GetRaw());
        });
        PlaceAt(200, 400);
        Frame();
        hv::CollisionPool* pool = Scene()->GetCollisionPoolMap().GetPool(hv::HashString("Interactable"));
        ASSERT_NE(pool, nullptr);
        hv::Particle a, b;
        hv::RectangleHull left, right;
        auto block = [&](hv::Particle& p, hv::RectangleHull& h, int x) {
            p.m_vPosition = p.m_vOldPosition = hv::Vector3(hv::Fixed(x), hv::Fixed(395), hv::Fixed());
            p.m_bFixed = true;
            h.Initialize(&p, hv::Fixed(10), hv::Fixed(30), hv::Fixed(1), hv::Fixed(), nullptr, nullptr, hv::Fixed(1000));
            pool->addHull(&h);
        };
        bool const both = c.blockX == 0 && std::string(c.what).find("both") != std::string::npos;
        if (c.blockX != 0)
            block(a, left, c.blockX);
        if (both) {
            block(a, left, 260);
            block(b, right, 140);
        }
        Frame();
        Scene()->OnSpottedByEnemy(Walker(), "KVNAVS0005");
        EXPECT_EQ(Walker().GetWalkTarget(), P(c.expectX, 400));
        if (c.blockX != 0 || both)
            pool->removeHull(&left);
        if (both)
            pool->removeHull(&right);
        Leave();
    }
}

TEST_F(AreaChangeTest, ALaunchOfTheDiagramsLeavesForSceneNineteen)
{
    EnterZone(4);
    game::AdventureScene& scene = *Scene();
    // Every activity has its scene now: the labelled diagrams are launched like the rest.
    scene.TransitionToMiniGame(1, game::eMiniGameDiagrams, 0, 0);
    EXPECT_TRUE(scene.IsTransitionUnderway());
    EXPECT_EQ(Diagnostics("cannot be opened yet"), 0u);
    EXPECT_EQ(Save().Get(GameSaveData::kLaunchGame), 3);
    EXPECT_EQ(Scenes()->GetSideTripScene(), 19u);
}

TEST_F(AreaChangeTest, ALaunchOfABuiltActivityLeavesWithItsRecord)
{
    EnterZone(4);
    Scene()->TransitionToMiniGame(77, game::eMiniGamePathBuilding, 5, 9);
    EXPECT_TRUE(Scene()->IsTransitionUnderway());
    EXPECT_EQ(Save().Get(GameSaveData::kLaunchHash), 77);
    EXPECT_EQ(Save().Get(GameSaveData::kLaunchGame), 2);
    EXPECT_EQ(Save().Get(GameSaveData::kLaunchExtra), 9);
    EXPECT_EQ(Scenes()->GetSideTripScene(), 18u);
}

} // namespace
