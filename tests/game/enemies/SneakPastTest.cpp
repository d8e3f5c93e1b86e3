/*
 * Tests the enemy the heroine must sneak past: how its sight catches her, which flee line it
 * picks, where it can be touched, its collision hulls, its sound markers and its factory. A catch
 * is tested by placing the sight rectangle, read from the current frame, against her bounds and
 * running one update. Caught, she has input locked and flight queued on her sequencer. Tests that
 * make several enemies clear m_enemies between them, and clearing also takes their hulls out of
 * the pools. The touch area comes from its own frame series and is the only hull the logical pool
 * gains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/DeviceAudio.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/AttributeList.h"
#include "engine/physics/CollisionPool.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemyFactory.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// Series read from the body's current frame: the sight and the touch area.
constexpr uint32_t kSightSeries = hv::HashString("Hotspot0");
constexpr uint32_t kTouchSeries = hv::HashString("TouchRect");

class SneakPastTest : public enemytest::EnemyTest {
protected:
    static hv::Rectangle BodyRect(game::SneakPastEnemy& e, uint32_t series)
    {
        return e.GetTileAnimation()->GetRect(series, -1, hv::TileAnimation::CurrentSequence);
    }
    // Moves the enemy so that its sight's top-left corner is at (left, top).
    static void PutSight(game::SneakPastEnemy& e, hv::Fixed left, hv::Fixed top)
    {
        // Moves the whole enemy by the offset between its current sight corner and the target, so
        // the sight lands there wherever it sits in the art; z is set to 0. A corner at (120, 80)
        // with target (100, 100) shifts the enemy by (-20, +20).
        hv::Rectangle const s = BodyRect(e, kSightSeries);
        hv::Vector3 const p = e.GetPosition();
        e.SetPosition(hv::Vector3(p.x + (left - s.left), p.y + (top - s.top), hv::Fixed()));
    }
};

// Where the enemy's sight (40 x 40) stands against the heroine's bounds H, whose
// lower third starts at L (two thirds down).
struct CatchCase {
    char const* what;
    int sightLeft; // 0: left edge on H.left; 1: right edge on H.left; 2: left edge on H.right
    // Whole pixels added to the chosen left edge; -1 or +1 turns touching edges into a one-pixel
    // gap.
    int leftNudge;
    int sightTop;  // 0: bottom edge on L; 1: top edge on H.bottom; 2: top edge on L
    int topNudge;
    bool caught;
};

class CatchRuleTest : public SneakPastTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(CatchRuleTest, TheSightMustMeetTheLowerThirdOfHerBoundsEdgesIncluded)
{
    EnterZone(5);
    CatchCase const& c = GetParam();
    hv::Rectangle const h =
        Walker().GetTileAnimation()->GetRect(game::AdventureCharacter::kBoundsSeries, -1, hv::TileAnimation::CurrentSequence);
    // The lower third starts two thirds down, which for her 72-high bounds is 48 below h.top.
    hv::Fixed const lowerTop = h.top + (h.bottom - h.top) * hv::Fixed(2) / hv::Fixed(3);
    ASSERT_EQ((h.bottom - h.top) * hv::Fixed(2) / hv::Fixed(3), hv::Fixed(48)); // her art: 72 high
    // The same rectangles catch the same way whatever the kind.
    for (char const* kind : {"GuardTall", "GrumvaldWall", "Nobody"}) {
        game::SneakPastEnemy* e = MakeEnemy("TestLookout", kind, 1);
        hv::Fixed const w = BodyRect(*e, kSightSeries).right - BodyRect(*e, kSightSeries).left;
        // With a 40-wide sight, choice 1 puts the left edge at h.left - 40 so the right edge
        // touches h.left; a nudge of -1 leaves a one-pixel gap and no catch.
        hv::Fixed const left = (c.sightLeft == 0 ? h.left : c.sightLeft == 1 ? h.left - w : h.right) + hv::Fixed(c.leftNudge);
        // Choice 0 uses the width as the height, since the sight is square, so its bottom edge
        // lies on the lower third's top.
        hv::Fixed const top = (c.sightTop == 0 ? lowerTop - w : c.sightTop == 1 ? h.bottom : lowerTop) + hv::Fixed(c.topNudge);
        PutSight(*e, left, top);
        ASSERT_FALSE(Scene()->IsInputLocked());
        e->Update(0);
        EXPECT_EQ(Scene()->IsInputLocked(), c.caught) << c.what << " / " << kind;
        if (c.caught) {
            EXPECT_FALSE(Walker().GetSequencer().IsEmpty()) << "she flees";
        }
        // Unlocking input, emptying her sequencer and dropping the enemy let the next kind start
        // from the unlocked state asserted above.
        Scene()->UnlockInput();
        Walker().GetSequencer().Empty();
        m_enemies.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CatchRuleTest,
    ::testing::Values(CatchCase{"its right edge on her left edge", 1, 0, 2, 0, true},
                      CatchCase{"a pixel left of her", 1, -1, 2, 0, false},
                      CatchCase{"its left edge on her right edge", 2, 0, 2, 0, true},
                      CatchCase{"a pixel right of her", 2, 1, 2, 0, false},
                      CatchCase{"its bottom on the top of her lower third", 0, 0, 0, 0, true},
                      CatchCase{"only her upper two thirds", 0, 0, 0, -1, false},
                      CatchCase{"its top on her feet", 0, 0, 1, 0, true},
                      CatchCase{"a pixel below her feet", 0, 0, 1, 1, false}));

TEST_F(SneakPastTest, TheFleeLineFollowsTheKindAndEveryCallTakesTheNextLine)
{
    EnterZone(5);
    struct Row {
        char const* kind;
        std::vector<std::string> lines;
    };
    // Each row's lines come from a three-entry range of a shared list, so both Grumvald kinds
    // expect one list and the guard another.
    for (Row const& r : {Row{"GuardTall", {game::GuardFleeVOs, game::GuardFleeVOs + 3}},
                         Row{"GrumvaldBush", {game::GrumvaldFleeVOs, game::GrumvaldFleeVOs + 3}},
                         Row{"GrumvaldWall", {game::GrumvaldFleeVOs, game::GrumvaldFleeVOs + 3}}}) {
        game::SneakPastEnemy* e = MakeEnemy("TestLookout", r.kind, 1);
        std::vector<std::string> heard;
        for (int i = 0; i < 3; ++i)
            heard.push_back(e->GetCaughtVO());
        // Three calls take the three lines of the list, in its shuffled order.
        std::vector<std::string> sorted = heard;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::string> want = r.lines;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(sorted, want) << r.kind;
    }
}

TEST_F(SneakPastTest, TouchesCountInsideTheTouchRectNotTheSight)
{
    EnterZone(5);
    game::SneakPastEnemy* e = MakeEnemy("TestLookout", "GrumvaldWall", 1);
    e->Update(0);
    hv::Rectangle const t = BodyRect(*e, kTouchSeries);
    // The sight's extents are read from the sight rig after an update, not from the frame series;
    // the touch area is half as wide.
    hv::Rectangle const s = e->GetSightRig().GetMaxExtents();
    ASSERT_EQ(t.right - t.left, hv::Fixed(20));
    ASSERT_EQ(s.right - s.left, hv::Fixed(40));
    struct Row {
        hv::Vector2 p;
        bool on;
    };
    hv::Fixed const one(1);
    for (Row const& r : {Row{t.GetCenter(), true}, Row{hv::Vector2(t.left, t.top), true},
                         Row{hv::Vector2(t.right, t.bottom), true}, Row{hv::Vector2(t.left - one, t.top), false},
                         Row{hv::Vector2(t.right, t.bottom + one), false},
                         Row{hv::Vector2(s.left + one, s.top + one), false}})
        EXPECT_EQ(e->IsWithinLogicalRigExtents(r.p), r.on) << r.p.x.ToInt() << "," << r.p.y.ToInt();
}

TEST_F(SneakPastTest, TheTouchHullLeavesItsPoolWhileTheEnemyIsDisabled)
{
    EnterZone(5);
    hv::CollisionPool* logical = Scene()->GetCollisionPoolMap().GetPool(hv::HashString("InteractableLogical"));
    hv::CollisionPool* solid = Scene()->GetCollisionPoolMap().GetPool(hv::HashString("Interactable"));
    ASSERT_NE(logical, nullptr);
    ASSERT_NE(solid, nullptr);
    uint32_t const before = logical->GetCount();
    game::SneakPastEnemy* e = MakeEnemy("TestLookout", "GuardTall", 1);
    // Creating the enemy adds one hull to the logical pool and its collision hull to the solid
    // pool.
    EXPECT_EQ(logical->GetCount(), before + 1); // the touch hull; the sight is in no pool
    EXPECT_TRUE(solid->Contains(e->GetCollisionHull()));
    EXPECT_EQ(e->GetTouchRig().GetHullCount(), 1u);
    // Disabling takes both hulls out and enabling puts both back.
    e->Enable(false);
    EXPECT_EQ(logical->GetCount(), before);
    EXPECT_FALSE(solid->Contains(e->GetCollisionHull()));
    e->Enable(true);
    EXPECT_EQ(logical->GetCount(), before + 1);
    EXPECT_TRUE(solid->Contains(e->GetCollisionHull()));
    // Destroying the enemy takes its touch hull out too.
    m_enemies.clear();
    EXPECT_EQ(logical->GetCount(), before);
    // "type" and "sight" are kept and change nothing.
    game::SneakPastEnemy* typed = MakeEnemy("TestLookout", "GuardTall", 1);
    // Type and sight are stored as given and read back.
    typed->HandleAction(game::SneakPastEnemy::kKeyType, 7);
    typed->HandleAction(game::SneakPastEnemy::kKeySight, 300);
    EXPECT_EQ(typed->GetType(), 7u);
    EXPECT_EQ(typed->GetSight(), 300u);
    EXPECT_EQ(typed->GetTouchSFX(), "");
}

TEST_F(SneakPastTest, SoundMarkersPlayTheirSoundsAndUnknownOnesNothing)
{
    EnterZone(5);
    game::SneakPastEnemy* e = MakeEnemy("TestStepper", "GrumvaldBush", 1);
    device::ClearAudioRecords();
    std::vector<std::string> shown;
    Step(*e, 9, shown, {"GrumvaldBush_Idle"});
    std::vector<std::string> started;
    for (device::AudioRecord const& r : device::AudioRecords()) {
        if (r.kind != device::AudioRecord::Kind::Start)
            continue;
        std::string const name = r.source.substr(r.source.find_last_of('/') + 1);
        started.push_back(name);
    }
    // Only the two known sounds start, so markers naming anything else start nothing. The quiet
    // sound must directly follow the first step sound.
    ASSERT_GE(started.size(), 3u);
    for (std::string const& s : started)
        EXPECT_TRUE(s == "SFX_Step1.ogg" || s == "SFX_GrumvaldQuiet.ogg") << s;
    EXPECT_NE(std::find(started.begin(), started.end(), "SFX_Step1.ogg"), started.end());
    auto first = std::find(started.begin(), started.end(), "SFX_Step1.ogg");
    ASSERT_NE(first + 1, started.end());
    EXPECT_EQ(*(first + 1), "SFX_GrumvaldQuiet.ogg");
}

TEST_F(SneakPastTest, TheFactoryBuildsTheEnemyOnGrumvaldWithoutAStyle)
{
    EnterZone(5);
    game::SneakPastEnemyFactory factory;
    EXPECT_EQ(factory.GetElementTypeId(), hv::HashString("SneakPastEnemy"));
    hv::AgentEntry entry;
    entry.m_uElementType = factory.GetElementTypeId();
    entry.m_vPosition = hv::Vector3(hv::Fixed(300), hv::Fixed(300), hv::Fixed());
    entry.m_pScene = Scene();
    // Only a name and a pattern are given, with no style key; the result still takes the
    // "Grumvald" anim data.
    hv::KeyValuePair const pairs[] = {{hv::HashString("name"), hv::HashString("GrumvaldWall")},
                                      {game::SneakPastEnemy::kKeyPattern, 1}};
    // The unique_ptr owns the agent, which is added neither to the scene nor to m_enemies.
    std::unique_ptr<hv::Agent> agent(factory.CreateAgent(&entry, nullptr, hv::AttributeList(pairs, 2)));
    auto* e = hv::dynamic_downcast<game::SneakPastEnemy>(agent.get());
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsA<game::AdventureInteractable>());
    EXPECT_EQ(e->GetTileAnimation()->GetTileAnimData(), Scene()->GetAnimDataMap().GetAnimData("Grumvald"));
    EXPECT_EQ(e->GetEnemyName(), "GrumvaldWall");
    EXPECT_EQ(e->GetState(), hv::HashString("Idle"));
    EXPECT_EQ(e->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("GrumvaldWall_Idle"));
    EXPECT_TRUE(e->GetTileAnimation()->GetLoop());
}

} // namespace
