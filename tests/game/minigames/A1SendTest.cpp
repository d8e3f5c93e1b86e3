// The riding field in the scene: the spacing test, the send step, obstacles and their
// bonuses, the arch, collecting, the look-ahead of the automatic jump and clearing
// the field. Random draws come from a script of (bound, value) pairs that a case
// lists, and each case checks that its draws were made as listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/physics/CollisionInfo.h"
#include "src/common/activity/minigames/a1/A1Collectible.h"
#include "src/common/activity/minigames/a1/A1Obstacle.h"
#include "tests/game/minigames/A1Fixture.h"
#include "tests/game/minigames/A1SceneTestAccess.h"

namespace {

using game::A1Bear;
using game::A1Collectible;
using game::A1Obstacle;
using game::A1Scene;
typedef A1Collectible::State PickupState;
constexpr int kFirstCharmSlot = A1Scene::kFirstCharm;

hv::Fixed SendRaw(int32_t raw)
{
    return hv::Fixed::FromRaw(raw);
}

// The scripted generator: each draw takes the next (bound, value) of the script and
// notes a bound other than the scripted one; -1 or an empty script: any value.
std::deque<std::pair<uint32_t, int>> g_Script;
std::vector<std::string> g_ScriptFaults;

uint32_t ScriptedDraw(uint32_t bound)
{
    if (g_Script.empty())
        return static_cast<uint32_t>(std::rand()) % bound;
    std::pair<uint32_t, int> const d = g_Script.front();
    g_Script.pop_front();
    if (d.first != bound)
        g_ScriptFaults.push_back("drew " + std::to_string(bound) + " where " + std::to_string(d.first) + " was scripted");
    return d.second >= 0 ? static_cast<uint32_t>(d.second) : static_cast<uint32_t>(std::rand()) % bound;
}

// Scripts the next draws; always true, so cases read as before.
bool Script(std::vector<std::pair<uint32_t, int>> const& draws)
{
    g_Script.assign(draws.begin(), draws.end());
    g_ScriptFaults.clear();
    return true;
}

class A1SendTest : public A1Test {
protected:
    // The ride under way, then nothing queued, the runner on the ground at its
    // default speed and the field empty.
    void SetUp() override
    {
        A1Test::SetUp();
        Start();
        Ride();
        Reset();
        hv::GameHost::SetRandomSource(&ScriptedDraw);
    }
    void TearDown() override
    {
        hv::GameHost::SetRandomSource(nullptr);
        g_Script.clear();
        A1Test::TearDown();
    }
    // Every scripted draw made, with its bound, and no other of those before.
    static void ExpectScriptUsed()
    {
        EXPECT_TRUE(g_Script.empty()) << g_Script.size() << " scripted draws left";
        for (std::string const& f : g_ScriptFaults)
            ADD_FAILURE() << f;
        g_ScriptFaults.clear();
    }
    static void Reset()
    {
        Freeze();
        A1Scene& s = *Scene();
        s.RemoveEverything();
        for (A1Obstacle* o : Inside(s).m_pObstacles)
            o->SetPlaced(false);
        Inside(s).m_bObstacleActive = 0;
        Inside(s).m_bBonusWithObstacle = 0;
        Inside(s).m_bTrailsAllowed = 1;
        Inside(s).m_uTrailCount = 0;
        Bear().m_eState = A1Bear::eIdle;
        Bear().m_rSpeed = Inside(s).m_rDefaultSpeed;
        Bear().m_rSpeedFactor = hv::Fixed(1);
    }
    static A1Collectible& Pickup(int i) { return *Inside(*Scene()).m_pCollectibles[i]; }
    static A1Obstacle& Obstacle(int i) { return *Inside(*Scene()).m_pObstacles[i]; }
    static int OutCount()
    {
        int n = 0;
        for (A1Collectible* c : Inside(*Scene()).m_pCollectibles)
            n += c->GetState() != PickupState::Queue ? 1 : 0;
        return n;
    }
    // Locked with the ground at (x, y).
    static void Out(int i, hv::Fixed x, hv::Fixed y = hv::Fixed(100))
    {
        Pickup(i).SetState(PickupState::Lock);
        Pickup(i).SetPosition(hv::Vector2(x, y));
    }
    // Puts pickup i so that its hotspot's left edge is at the runner's hotspot's right
    // edge plus gap, at the runner's height.
    static void NextToBear(int i, hv::Fixed gap)
    {
        hv::Rectangle const b = Bear().GetHotspot();
        Out(i, hv::Fixed(0), hv::Fixed(0));
        hv::Rectangle const p = Pickup(i).GetHotspot();
        Pickup(i).ShiftXPos(b.right - p.left + gap);
        Pickup(i).ShiftYPos(b.top - p.top + hv::Fixed(10));
    }
};

TEST_F(A1SendTest, TheFieldIsBuiltParked)
{
    A1Scene& s = *Scene();
    char const* const sequences[] = {"Wisp0", "Wisp1", "Wisp2", "Charm0", "Charm1", "Charm2"};
    for (int i = 0; i < A1Scene::kCollectibleCount; ++i) {
        EXPECT_EQ(Pickup(i).GetState(), PickupState::Queue) << i;
        EXPECT_EQ(Pickup(i).GetPosition().x, hv::Fixed(600)) << i;
        EXPECT_EQ(Pickup(i).Anim()->GetCurrentSequenceHash(), hv::HashString(sequences[i])) << i;
    }
    for (A1Obstacle* o : Inside(s).m_pObstacles) {
        EXPECT_EQ(o->GetPosition().x, hv::Fixed(-200));
        EXPECT_FALSE(o->IsPlaced());
    }
}

TEST_F(A1SendTest, SpacingTestLine)
{
    A1Scene& s = *Scene();
    struct Case {
        char const* what;
        hv::Fixed speed;
        hv::Fixed pickupX; // 0 with none out
        bool pickupOut;
        bool want;
    };
    hv::Fixed const def = Inside(s).m_rDefaultSpeed;
    Case const cases[] = {
        {"standing: nothing out", hv::Fixed(0), hv::Fixed(0), false, true},
        {"standing: at 75 does not block", hv::Fixed(0), hv::Fixed(75), true, true},
        {"standing: past 75 blocks", hv::Fixed(0), hv::Fixed(75) + SendRaw(1), true, false},
        {"default speed: at 0 does not block", def, hv::Fixed(0), true, true},
        {"default speed: at half a pixel blocks", def, SendRaw(0x8000), true, false},
        {"faster: a little behind 0 blocks", def + def, hv::Fixed(-10), true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        s.RemoveEverything();
        Bear().m_rSpeed = c.speed;
        if (c.pickupOut)
            Out(4, c.pickupX);
        EXPECT_EQ(s.CanSendNewObject(), c.want);
    }
    s.RemoveEverything();
    Bear().m_rSpeed = def;
    // Placed obstacles count; parked ones do not, wherever they stand.
    Obstacle(1).SetPosition(hv::Vector3(hv::Fixed(100), hv::Fixed(210), hv::Fixed(0)));
    EXPECT_TRUE(s.CanSendNewObject());
    Obstacle(1).SetPlaced(true);
    EXPECT_FALSE(s.CanSendNewObject());
    Obstacle(1).Remove();
    // The runner off its running state, or a hint playing, blocks.
    for (A1Bear::State st : {A1Bear::eJump, A1Bear::eLand, A1Bear::eStumble, A1Bear::eRecover}) {
        Bear().m_eState = st;
        EXPECT_FALSE(s.CanSendNewObject()) << st;
    }
    Bear().m_eState = A1Bear::eIdle;
    s.SetHintPlaying(true);
    EXPECT_FALSE(s.CanSendNewObject());
    s.SetHintPlaying(false);
    EXPECT_TRUE(s.CanSendNewObject());
}

TEST_F(A1SendTest, SendStepInPlay)
{
    A1Scene& s = *Scene();
    // Rows: second, round length, draws scripted, then what went out.
    struct Case {
        char const* what;
        uint32_t second;
        int32_t roundLength;
        std::vector<std::pair<uint32_t, int>> draws;
        bool obstacle;
        bool trail;
    };
    Case const cases[] = {
        {"first second: nothing", 0, 90, {}, false, false},
        {"second 11: no obstacle, a trail on 1", 11, 90, {{6, 0}, {6, 1}}, false, true},
        {"second 11: a trail on 4", 11, 90, {{6, 5}, {6, 4}}, false, true},
        {"second 11: no trail on 3", 11, 90, {{6, 5}, {6, 3}}, false, false},
        {"second 12, draw 3 divides", 12, 90, {{6, 1}, {2, 0}, {50, -1}, {2, -1}, {100, 99}, {100, 99}}, true, false},
        {"second 12, draw 5 does not", 12, 90, {{6, 3}, {6, 2}}, false, false},
        {"second 12, draw 7 does not", 12, 90, {{6, 5}, {6, 0}}, false, false},
        {"at Ts - 5 nothing", 85, 90, {{6, 3}}, false, false},
        {"just before Ts - 5", 84, 90, {{6, 2}, {2, 0}, {50, -1}, {2, -1}, {100, 99}, {100, 99}}, true, false},
        {"a 4 s round: no obstacle, trail's time test wraps", 12, 4, {{6, 1}, {6, 1}}, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Inside(s).m_rCompletionTime = hv::Fixed(c.roundLength);
        ASSERT_TRUE(Script(c.draws));
        s.SendStep(c.second * 1000, c.second);
        ExpectScriptUsed();
        EXPECT_EQ(Inside(s).m_bObstacleActive != 0, c.obstacle);
        EXPECT_EQ(Obstacle(0).IsPlaced(), c.obstacle);
        EXPECT_EQ(Inside(s).m_uTrailCount, c.trail ? 1 : 0);
        EXPECT_EQ(OutCount(), c.trail ? 5 : 0);
    }
}

TEST_F(A1SendTest, ThreeTrailsThenTheWindowClosesUntilTheNextObstacle)
{
    A1Scene& s = *Scene();
    for (int trail = 1; trail <= 3; ++trail) {
        s.RemoveEverything();
        ASSERT_TRUE(Script({{6, 0}, {6, 1}}));
        s.SendStep(11000, 11);
        EXPECT_EQ(OutCount(), 5) << trail;
    }
    EXPECT_EQ(Inside(s).m_uTrailCount, 0);
    EXPECT_EQ(Inside(s).m_bTrailsAllowed, 0);
    s.RemoveEverything();
    ASSERT_TRUE(Script({{6, 0}}));
    s.SendStep(11000, 11);
    ExpectScriptUsed();
    EXPECT_EQ(OutCount(), 0);
    // An obstacle opens it again.
    ASSERT_TRUE(Script({{6, 0}, {2, 0}, {50, -1}, {2, -1}, {100, 99}, {100, 99}}));
    s.SendStep(12000, 12);
    EXPECT_EQ(Inside(s).m_bTrailsAllowed, 1);
    EXPECT_EQ(Inside(s).m_uTrailCount, 0);
}

TEST_F(A1SendTest, RecyclingWhenBothHavePassedMinus200)
{
    A1Scene& s = *Scene();
    ASSERT_TRUE(Script({{6, 0}, {2, 1}, {50, 0}, {2, -1}, {100, 99}, {100, 99}, {2, -1}, {100, 99}, {100, 99}}));
    s.SendStep(12000, 12);
    ASSERT_TRUE(Obstacle(0).IsPlaced());
    ASSERT_TRUE(Obstacle(1).IsPlaced());
    Inside(s).m_bBonusWithObstacle = 1;
    Obstacle(0).SetPosition(hv::Vector3(hv::Fixed(-200), hv::Fixed(210), hv::Fixed(0)));
    Obstacle(1).SetPosition(hv::Vector3(hv::Fixed(-200) + SendRaw(1), hv::Fixed(210), hv::Fixed(0)));
    s.SendStep(13000, 13);
    EXPECT_EQ(Inside(s).m_bObstacleActive, 1);
    Obstacle(1).SetPosition(hv::Vector3(hv::Fixed(-200), hv::Fixed(210), hv::Fixed(0)));
    s.SendStep(13000, 13);
    EXPECT_EQ(Inside(s).m_bObstacleActive, 0);
    EXPECT_FALSE(Obstacle(0).IsPlaced());
    EXPECT_FALSE(Obstacle(1).IsPlaced());
    EXPECT_EQ(Inside(s).m_bBonusWithObstacle, 0);
}

TEST_F(A1SendTest, PairDistanceGrowsWithSpeed)
{
    A1Scene& s = *Scene();
    struct Case {
        int wisps;
        hv::Fixed want;
    };
    Case const cases[] = {{0, hv::Fixed(1000)}, {3, hv::Fixed(1074.981689453125)}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.wisps);
        Reset();
        for (int i = 0; i < c.wisps; ++i)
            Bear().WispCollected();
        ASSERT_TRUE(Script({{2, 1}, {50, 7}, {2, 0}, {100, 99}, {100, 99}, {2, 1}, {100, 99}, {100, 99}}));
        s.PlaceObstacle();
        ExpectScriptUsed();
        EXPECT_EQ(Obstacle(0).GetPosition().x, hv::Fixed(607));
        EXPECT_EQ(Obstacle(0).GetType(), A1Obstacle::Log);
        EXPECT_EQ(Obstacle(1).GetPosition().x, hv::Fixed(600) + c.want);
        EXPECT_EQ(Obstacle(1).GetType(), A1Obstacle::Rock);
        EXPECT_EQ(OutCount(), 0);
    }
}

TEST_F(A1SendTest, BonusChancesAreTakenOnDrawAtMostTheChance)
{
    A1Scene& s = *Scene();
    // Defaults: 70 on top, 15 for the arch.
    struct Case {
        char const* what;
        std::vector<std::pair<uint32_t, int>> draws;
        int out;
        bool demonstration;
    };
    Case const cases[] = {
        {"70 takes the single bonus", {{2, 0}, {50, 0}, {2, 0}, {100, 70}, {101, 50}, {4, -1}}, 1, false},
        {"71 misses, 15 takes the arch", {{2, 0}, {50, 0}, {2, 0}, {100, 71}, {100, 15}, {2, -1}}, 5, false},
        {"71 and 16 send nothing", {{2, 0}, {50, 0}, {2, 0}, {100, 71}, {100, 16}}, 0, false},
        {"the demonstration draws both and sends nothing", {{2, 0}, {50, 0}, {2, 0}, {100, 0}, {100, 0}}, 0, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.demonstration)
            Round().SetState(QM::eInstruction);
        Freeze();
        ASSERT_TRUE(Script(c.draws));
        s.PlaceObstacle();
        ExpectScriptUsed();
        EXPECT_EQ(OutCount(), c.out);
        EXPECT_EQ(Inside(s).m_bBonusWithObstacle != 0, c.out > 0);
        Round().SetState(QM::eWaitForAnswer);
        Freeze();
    }
}

TEST_F(A1SendTest, SingleBonusRidesAboveItsObstacle)
{
    A1Scene& s = *Scene();
    // Variance 50: draw 101 of 101 is +50; k odd sends a charm.
    ASSERT_TRUE(Script({{101, 100}, {4, 3}}));
    s.SendLockedCollectable(hv::Fixed(20));
    EXPECT_EQ(Pickup(3).GetState(), PickupState::Lock);
    EXPECT_EQ(Pickup(3).GetPosition().x, hv::Fixed(670));
    ASSERT_TRUE(Script({{101, 0}, {4, 2}}));
    s.SendLockedCollectable(hv::Fixed(20));
    EXPECT_EQ(Pickup(0).GetState(), PickupState::Lock);
    EXPECT_EQ(Pickup(0).GetPosition().x, hv::Fixed(570));
    EXPECT_EQ(OutCount(), 2);
}

TEST_F(A1SendTest, ArchOfFive)
{
    A1Scene& s = *Scene();
    std::set<std::pair<int32_t, int32_t>> const want = {{180, 125}, {240, 105}, {300, 85}, {360, 105}, {420, 125}};
    for (int coins : {0, 1}) {
        SCOPED_TRACE(coins);
        s.RemoveEverything();
        ASSERT_TRUE(Script({{2, coins}, {2, coins}, {2, coins}}));
        s.SendLockedPattern(hv::Fixed(300));
        // Six parked: three steps fill the arch and the rest draw nothing.
        ExpectScriptUsed();
        EXPECT_TRUE(g_Script.empty());
        std::set<std::pair<int32_t, int32_t>> got;
        int parked = -1;
        for (int i = 0; i < A1Scene::kCollectibleCount; ++i) {
            if (Pickup(i).GetState() == PickupState::Queue) {
                parked = i;
                continue;
            }
            got.insert({Pickup(i).GetPosition().x.ToInt(), Pickup(i).GetPosition().y.ToInt()});
        }
        EXPECT_EQ(got, want);
        // The sixth stays parked at the arch's base: coins of 1 try wisps first, so
        // the charm of slot 2 is left; coins of 0 leave the wisp of slot 2.
        EXPECT_EQ(parked, coins == 1 ? 5 : 2);
        EXPECT_EQ(Pickup(parked).GetPosition().x, hv::Fixed(300));
        EXPECT_EQ(Pickup(parked).GetPosition().y, hv::Fixed(125));
        // Charms first put charm 0 leftmost.
        EXPECT_EQ(Pickup(coins == 1 ? 0 : 3).GetPosition().x, hv::Fixed(180));
    }
    // Fewer parked: the arch is cut short on the right.
    s.RemoveEverything();
    Out(0, hv::Fixed(50));
    Out(3, hv::Fixed(50));
    ASSERT_TRUE(Script({{2, 1}, {2, 1}, {2, 1}}));
    s.SendLockedPattern(hv::Fixed(300));
    EXPECT_EQ(OutCount(), 6);
    EXPECT_EQ(Pickup(5).GetPosition().x, hv::Fixed(360));
    EXPECT_EQ(Pickup(5).GetPosition().y, hv::Fixed(105));
    // The trail is an arch centred on the spawn line.
    s.RemoveEverything();
    s.CreateATrailOfBonuses();
    EXPECT_EQ(OutCount(), 5);
    hv::Fixed left(10000);
    for (A1Collectible* c : Inside(s).m_pCollectibles)
        if (c->GetState() != PickupState::Queue)
            left = std::min(left, c->GetPosition().x);
    EXPECT_EQ(left, hv::Fixed(480));
}

TEST_F(A1SendTest, CollectingWispsAndCharms)
{
    A1Scene& s = *Scene();
    int32_t const points = Round().GetPoints();
    Inside(s).m_rCompletionTime = hv::Fixed(90);
    device::ClearAudioRecords();
    // Two wisps in one frame: both taken, each a step faster and a shorter round.
    NextToBear(0, hv::Fixed(0));
    NextToBear(1, hv::Fixed(-5));
    // A parked one on top of the runner is not.
    NextToBear(2, hv::Fixed(-5));
    Pickup(2).SetState(PickupState::Queue);
    Pickup(2).SetPosition(hv::Vector2(Bear().GetHotspot().left, Bear().GetHotspot().top));
    // Just past the edge is not either.
    NextToBear(4, SendRaw(1));
    hv::Fixed const speed = Bear().m_rSpeed;
    s.CheckForCollectable();
    EXPECT_EQ(Round().GetPoints(), points + 80);
    EXPECT_EQ(Pickup(0).GetState(), PickupState::Queue);
    EXPECT_EQ(Pickup(1).GetState(), PickupState::Queue);
    EXPECT_EQ(Pickup(4).GetState(), PickupState::Lock);
    EXPECT_EQ(Bear().m_rSpeed, speed + game::PercentSpeedIncrease * Bear().m_rBearDefaultSpeed * hv::Fixed(2));
    EXPECT_LT(Inside(s).m_rCompletionTime, hv::Fixed(90));
    EXPECT_EQ(Inside(s).m_uCollectCount, 2);

    // A charm: 25 points; a setting change counts from the next pickup.
    hv::Settings::s_pSettings->SetU32Value("Charms are worth: ", 3);
    NextToBear(3, hv::Fixed(0));
    s.CheckForCollectable();
    EXPECT_EQ(Round().GetPoints(), points + 83);
    EXPECT_EQ(std::string(s.GetScoreString()), std::to_string(points + 83));
    Frame();
    std::vector<std::string> const clips = Started();
    EXPECT_EQ(Count(clips, "SFX_WispCollect"), 2u);
    EXPECT_EQ(Count(clips, "SFX_CharmCollect"), 1u);
}

TEST_F(A1SendTest, FirstWispAtTheDefaultSpeedShortensA90SecondRound)
{
    A1Scene& s = *Scene();
    Inside(s).m_rCompletionTime = hv::Fixed(90);
    NextToBear(0, hv::Fixed(0));
    s.CheckForCollectable();
    EXPECT_EQ(Inside(s).m_rCompletionTime, hv::Fixed(90) - SendRaw(22112));
    EXPECT_EQ(Inside(s).m_rCompletionTime.ToInt(), 89);
    // Below the default speed the round gets longer.
    Bear().m_rSpeed = hv::Fixed(100);
    hv::Fixed const before = Inside(s).m_rCompletionTime;
    NextToBear(1, hv::Fixed(0));
    s.CheckForCollectable();
    EXPECT_GT(Inside(s).m_rCompletionTime, before);
}

TEST_F(A1SendTest, RemarksOnTheFirstAndEveryFifthCollection)
{
    A1Scene& s = *Scene();
    std::vector<int> remarked;
    for (int n = 1; n <= 32; ++n) {
        uint32_t const before = Inside(s).m_CollectLines.GetPosition();
        NextToBear(3, hv::Fixed(0));
        s.CheckForCollectable();
        // A remark reads the list; the reshuffle at the wrap sets it back to the start.
        if (Inside(s).m_CollectLines.GetPosition() != before)
            remarked.push_back(n);
    }
    EXPECT_EQ(remarked, (std::vector<int>{1, 6, 11, 16, 21, 26, 27, 32}));
}

TEST_F(A1SendTest, DemonstrationCharmShowsTwentyWithoutPoints)
{
    A1Scene& s = *Scene();
    int32_t const points = Round().GetPoints();
    Round().SetState(QM::eInstruction);
    Freeze();
    for (bool jumped : {false, true}) {
        SCOPED_TRACE(jumped);
        Inside(s).m_bUserCompletedJumpOverObstacle = jumped ? 1 : 0;
        Inside(s).m_bUserCollectBonus = 0;
        NextToBear(3, hv::Fixed(0));
        s.CheckForCollectable();
        EXPECT_EQ(Round().GetPoints(), points);
        EXPECT_STREQ(s.GetScoreString(), "20");
        EXPECT_EQ(Inside(s).m_bUserCollectBonus != 0, jumped);
    }
}

TEST_F(A1SendTest, LookAheadOfTheAutomaticJump)
{
    A1Scene& s = *Scene();
    hv::Fixed const bx = Bear().GetPosition().x;
    hv::Rectangle const hot = Bear().GetHotspot();
    hv::Fixed const half = (hot.right - hot.left) / hv::Fixed(2);
    // 25 / 180 truncated, times 180: 24.99939, not 25.
    hv::Fixed const reach = SendRaw(1638360);
    EXPECT_EQ((hv::Fixed(25) / Inside(s).m_rDefaultSpeed * Inside(s).m_rDefaultSpeed).GetRaw(), 1638360);
    struct Case {
        char const* what;
        hv::Fixed gap;
        bool want;
    };
    Case const cases[] = {
        {"just inside", reach - SendRaw(1), true},
        {"at the reach", reach, false},
        {"25 itself", hv::Fixed(25), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        s.RemoveEverything();
        EXPECT_FALSE(s.IsBearInRangeOfBonus());
        Out(4, bx + half + c.gap);
        EXPECT_EQ(s.IsBearInRangeOfBonus(), c.want);
        // Parked, or behind the runner, it does not count.
        Pickup(4).SetState(PickupState::Queue);
        Pickup(4).SetPosition(hv::Vector2(bx + half, hv::Fixed(100)));
        EXPECT_FALSE(s.IsBearInRangeOfBonus());
    }
    Out(1, bx - hv::Fixed(1));
    EXPECT_FALSE(s.IsBearInRangeOfBonus());

    // Obstacles: their half width counts, and 25 more; only placed ones.
    s.RemoveEverything();
    Obstacle(0).SetType(A1Obstacle::Log);
    hv::Fixed const halfObstacle = Obstacle(0).GetWidth() / hv::Fixed(2);
    Obstacle(0).SetPosition(hv::Vector3(bx + half + halfObstacle + reach + hv::Fixed(25) - SendRaw(1), hv::Fixed(210),
                                        hv::Fixed(0)));
    EXPECT_FALSE(s.IsBearInRangeOfObstacle());
    Obstacle(0).SetPlaced(true);
    EXPECT_TRUE(s.IsBearInRangeOfObstacle());
    Obstacle(0).SetPosition(Obstacle(0).GetPosition() + hv::Vector3(SendRaw(1), hv::Fixed(0), hv::Fixed(0)));
    EXPECT_FALSE(s.IsBearInRangeOfObstacle());
}

TEST_F(A1SendTest, AutomaticJumpByTheLookAhead)
{
    // Rows of (setting, runner state, what is in range, bonus with an obstacle) ->
    // jumped in the frame. A pickup only counts while no bonus rides with an obstacle.
    struct Case {
        char const* what;
        bool autoJump;
        A1Bear::State state;
        bool obstacle, pickup, bonusWithObstacle;
        bool jumps;
    };
    Case const cases[] = {
        {"off", false, A1Bear::eIdle, true, true, false, false},
        {"obstacle ahead", true, A1Bear::eIdle, true, false, false, true},
        {"obstacle ahead, bonus on it", true, A1Bear::eIdle, true, false, true, true},
        {"pickup ahead", true, A1Bear::eIdle, false, true, false, true},
        {"pickup ahead, bonus on an obstacle", true, A1Bear::eIdle, false, true, true, false},
        {"both, bonus on an obstacle", true, A1Bear::eIdle, true, true, true, true},
        {"nothing ahead", true, A1Bear::eIdle, false, false, false, false},
        {"recovering", true, A1Bear::eRecover, true, true, false, false},
        {"landing", true, A1Bear::eLand, true, true, false, false},
    };
    A1Scene& s = *Scene();
    hv::Fixed const bx = Bear().GetPosition().x;
    hv::Rectangle const hot = Bear().GetHotspot();
    hv::Fixed const half = (hot.right - hot.left) / hv::Fixed(2);
    size_t jumps = Diagnostics("Jump at speed");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // Back on the ground from the last row's jump: its box and leave to jump.
        Bear().Anim()->Play(hv::HashString("Running"), 0);
        Bear().m_bCanJump = 1;
        Inside(s).m_bAutoJump = c.autoJump ? 1 : 0;
        Inside(s).m_bBonusWithObstacle = c.bonusWithObstacle ? 1 : 0;
        Bear().m_eState = c.state;
        if (c.obstacle) {
            Obstacle(0).SetType(A1Obstacle::Log);
            Obstacle(0).SetPosition(hv::Vector3(bx + half + Obstacle(0).GetWidth() / hv::Fixed(2) + hv::Fixed(40),
                                                hv::Fixed(210), hv::Fixed(0)));
            Obstacle(0).SetPlaced(true);
            Inside(s).m_bObstacleActive = 1;
        }
        // A charm high above the runner: ahead within reach, out of touch.
        if (c.pickup)
            Out(kFirstCharmSlot, bx + half + hv::Fixed(15), hv::Fixed(40));
        Frame();
        EXPECT_EQ(Bear().m_eState == A1Bear::eJump, c.jumps) << Bear().m_eState;
        EXPECT_EQ(Diagnostics("Jump at speed"), c.jumps ? jumps + 1 : jumps);
        jumps = Diagnostics("Jump at speed");
    }
}

TEST_F(A1SendTest, ClearedFieldLeavesNoHullAndReArmsOnlyOnTheGround)
{
    A1Scene& s = *Scene();
    ASSERT_TRUE(Script({{2, 0}, {50, 0}, {2, 0}, {100, 99}, {100, 99}}));
    Inside(s).m_bObstacleActive = 1;
    s.PlaceObstacle();
    // Armed in the next frame, with the runner on the ground.
    Bear().m_eState = A1Bear::eJump;
    Frame();
    Freeze();
    EXPECT_FALSE(Obstacle(0).IsCollidable());
    Bear().m_eState = A1Bear::eIdle;
    Frame();
    Freeze();
    EXPECT_TRUE(Obstacle(0).IsCollidable());
    EXPECT_LT(Obstacle(0).GetPosition().x, hv::Fixed(600));
    // A hint clears the field: box and animation go off it together.
    s.RemoveEverything();
    EXPECT_EQ(OutCount(), 0);
    EXPECT_EQ(Obstacle(0).GetPosition().x, hv::Fixed(-200));
    EXPECT_EQ(Obstacle(0).hvfw::Volume::GetPosition().x, hv::Fixed(-200));
    // The same frame's re-arming arms the hull where it now is, off the field.
    Frame();
    EXPECT_EQ(Obstacle(0).hvfw::Volume::GetPosition().x, hv::Fixed(-200));
    // A hit one stays harmless until placed again.
    Obstacle(1).SetType(A1Obstacle::Rock);
    Obstacle(1).Place(hv::Fixed(0));
    Obstacle(1).OnCollision(hv::CollisionInfo());
    Inside(s).m_bObstacleActive = 1;
    Frame();
    EXPECT_FALSE(Obstacle(1).IsCollidable());
}

} // namespace
