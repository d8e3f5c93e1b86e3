// The walking cubs, frame by frame on small paths: legs, turns, distress before a gap,
// walking back, crossing a bridged gap, finishing, and the followers' history.
#include <gtest/gtest.h>

#include "tests/game/a3/A3Fixture.h"
#include "tests/game/a3/A3SceneTestAccess.h"

namespace {

using game::A3Triplet;
using game::A3TripletShadow;
using game::TripletHistory;

// Milliseconds per scene update. At the lead's speed of 50 pixels a second, one update moves it 50
// × 33 / 1000 = 1.65 pixels.
const uint32_t kDt = 33;

// Nodes along y = 100 from x = 40, 40 pixels apart.
std::vector<hv::Vector3> Straight()
{
    // Fifteen nodes, so the last stands at x = 40 + 40 × 14 = 600.
    std::vector<hv::Vector3> p;
    for (int i = 0; i < 15; ++i)
        p.push_back(A3At(40 + 40 * i, 100));
    return p;
}

class A3TripletTest : public A3SceneTest {
protected:
    void SetUp() override
    {
        A3SceneTest::SetUp();
        Build();
    }
    // The scene's lead cub, reached through the test access view. The reference stays valid only
    // while m_pScene holds the same scene.
    A3Triplet& Lead() { return *Inside(*m_pScene).m_pTriplet; }
    // Scene updates until the lead is in the state, at most n; the number taken.
    int UntilState(game::A3TripletStates state, int n = 2000)
    {
        // Counting from 1 makes the return value the number of updates taken. The state is checked
        // only after an update, so a state that already holds before the call is seen once one
        // update ends in it.
        for (int i = 1; i <= n; ++i) {
            m_pScene->Update(kDt);
            if (Lead().m_eState == state)
                return i;
        }
        ADD_FAILURE() << "state " << state << " not reached";
        return -1;
    }
    int UntilNode(int node, int n = 2000)
    {
        for (int i = 1; i <= n; ++i) {
            m_pScene->Update(kDt);
            // The current node is the one the lead walks towards. It becomes `node` just after the
            // lead passes node - 1.
            if (IndexOf(Lead().m_pCurrentNode) == node)
                return i;
        }
        ADD_FAILURE() << "node " << node << " not reached";
        return -1;
    }
};

TEST_F(A3TripletTest, AStraightLegMovesAtTheSettingsSpeed)
{
    LayPath(Straight());
    StartLevel();
    A3Triplet& lead = Lead();
    // Once the level starts, the lead already heads for node 1 and walks forward.
    EXPECT_EQ(IndexOf(lead.m_pCurrentNode), 1);
    EXPECT_EQ(lead.m_bWalkingForward, 1);
    EXPECT_EQ(lead.m_eState, game::eTripletWalking);
    EXPECT_EQ(lead.m_eDirection, game::eA3Right);
    EXPECT_EQ(lead.m_Velocity, A3At(50, 0));
    int32_t const x0 = lead.m_Position.x.GetRaw();
    // Fixed values are 16.16, so 10 × 65536 raw is 10 pixels.
    EXPECT_EQ(x0, 10 * 65536);
    m_pScene->Update(kDt);
    // 1.65 pixels is 108134.4 raw, truncated to 108134.
    EXPECT_EQ(lead.m_Position.x.GetRaw() - x0, 108134);
    EXPECT_EQ(lead.m_Position.y, hv::Fixed(100));
    // The picture stands exactly on the path position, since no offset has been set yet.
    EXPECT_EQ(lead.m_pAnimation->GetPosition().xy(), lead.m_Position.xy());
    // Passing a node on a straight path keeps walking.
    UntilNode(2);
    EXPECT_EQ(lead.m_eState, game::eTripletWalking);
    // Node 2 becomes current only after node 1, at x = 80, is passed.
    EXPECT_GT(lead.m_Position.x, hv::Fixed(80));
}

TEST_F(A3TripletTest, ABendTurnsForOneUpdateAndStartsTheNewWalkFromItsFirstFrame)
{
    std::vector<hv::Vector3> p;
    for (int i = 0; i < 15; ++i)
        p.push_back(i <= 4 ? A3At(40 + 40 * i, 100) : A3At(200, 100 + 40 * (i - 4)));
    LayPath(p);
    StartLevel();
    A3Triplet& lead = Lead();
    UntilState(game::eTripletTurning);
    // At the corner the lead turns towards node 5, so it now faces down.
    EXPECT_EQ(IndexOf(lead.m_pCurrentNode), 5);
    EXPECT_EQ(lead.m_eDirection, game::eA3Down);
    EXPECT_EQ(lead.m_ePreviousDirection, game::eA3Right);
    EXPECT_EQ(lead.m_pAnimation->GetCurrentSequenceHash(), hv::HashString("Walking_Down"));
    EXPECT_EQ(lead.m_pAnimation->GetCurrentFrame(), 0u);
    // It overshot the node by less than one update and was not put back on it.
    EXPECT_GT(lead.m_Position.x, hv::Fixed(200));
    // A step is 1.65 pixels, so the overshoot past x = 200 is under 2.
    EXPECT_LT(lead.m_Position.x, hv::Fixed(200) + hv::Fixed(2));
    hv::Vector3 const at = lead.m_Position;
    m_pScene->Update(kDt);
    EXPECT_EQ(lead.m_eState, game::eTripletWalking);
    // The update that leaves Turning does not move the lead. Movement downward starts on the
    // update after it.
    EXPECT_EQ(lead.m_Position, at);
    m_pScene->Update(kDt);
    EXPECT_GT(lead.m_Position.y, at.y);
}

TEST_F(A3TripletTest, AtWaypointIsPassingStrictlyAlongTheDirection)
{
    A3Triplet& lead = Lead();
    struct Row {
        game::A3_DIRECTIONS direction;
        int dx, dy;
        bool passed;
    } const rows[] = {
        {game::eA3Right, 0, 0, false}, {game::eA3Right, 1, 0, true},   {game::eA3Right, -1, 50, false},
        {game::eA3Left, 0, 0, false},  {game::eA3Left, -1, 0, true},   {game::eA3Down, 0, 1, true},
        {game::eA3Down, 50, 0, false}, {game::eA3Up, 0, -1, true},     {game::eA3Up, 0, 0, false},
    };
    for (Row const& r : rows) {
        lead.m_eDirection = r.direction;
        lead.m_Waypoint = A3At(100, 100);
        lead.m_Position = hv::Vector3(hv::Fixed(100) + hv::Fixed::FromRaw(r.dx), hv::Fixed(100) + hv::Fixed::FromRaw(r.dy),
                                      hv::Fixed(0));
        EXPECT_EQ(lead.AtWaypoint(), r.passed) << r.direction << " " << r.dx << " " << r.dy;
    }
    // A direction value outside the four named ones is never reported as passed, even far from the
    // waypoint.
    lead.m_eDirection = static_cast<game::A3_DIRECTIONS>(4);
    lead.m_Position = A3At(500, 500);
    EXPECT_FALSE(lead.AtWaypoint());
}

TEST_F(A3TripletTest, AnOpenPitStopsTheLeadInDistressUntilItEndsThenItWalksBackAndTurnsAtTheStart)
{
    LayPath(Straight());
    // A pit on node 5, at x = 240, so the open gap lies between nodes 4 and 5.
    Inside(*m_pScene).m_pPits[0]->SetupPit(&Inside(*m_pScene).m_path[5]);
    StartLevel();
    A3Triplet& lead = Lead();
    UntilState(game::eTripletDistress);
    // Having reached node 4, the lead has turned back towards node 3 and no longer walks forward.
    EXPECT_EQ(IndexOf(lead.m_pCurrentNode), 3);
    EXPECT_EQ(IndexOf(lead.m_pPreviousNode), 4);
    EXPECT_EQ(lead.m_bWalkingForward, 0);
    EXPECT_EQ(lead.m_bDistress, 1);
    EXPECT_EQ(lead.m_Waypoints.size(), 1u);
    // It stands just past node 4, at x = 200, where it overshot.
    EXPECT_GT(lead.m_Position.x, hv::Fixed(200));
    EXPECT_EQ(lead.m_pAnimation->GetPlaybackSpeed(), hv::Fixed(0));
    hv::Vector3 const at = lead.m_Position;
    hv::Vector3 const follower = Inside(*m_pScene).m_pShadows[1]->m_pAnimation->GetPosition();
    // About 3.3 seconds of updates, to show that distress alone never ends.
    for (int i = 0; i < 100; ++i)
        m_pScene->Update(kDt);
    EXPECT_EQ(lead.m_eState, game::eTripletDistress);
    EXPECT_EQ(lead.m_Position, at);
    // The followers stand while the lead does.
    EXPECT_EQ(Inside(*m_pScene).m_pShadows[1]->m_pAnimation->GetPosition(), follower);
    EXPECT_EQ(Inside(*m_pScene).m_pShadows[1]->m_pAnimation->GetPlaybackSpeed(), hv::Fixed(0));

    lead.EndDistress();
    m_pScene->Update(kDt);
    // A single update after EndDistress puts the lead into a left turn, with the matching walk
    // sequence.
    EXPECT_EQ(lead.m_eState, game::eTripletTurning);
    EXPECT_EQ(lead.m_eDirection, game::eA3Left);
    EXPECT_EQ(lead.m_pAnimation->GetCurrentSequenceHash(), hv::HashString("Walking_Left"));
    // Back to the first node, where it turns forward again without distress.
    UntilNode(0);
    // The turn at the first node comes after node 0 is passed. It then heads for node 1 again.
    int const turn = UntilState(game::eTripletTurning);
    EXPECT_GT(turn, 0);
    EXPECT_EQ(IndexOf(lead.m_pCurrentNode), 1);
    EXPECT_EQ(lead.m_bWalkingForward, 1);
    EXPECT_EQ(lead.m_eDirection, game::eA3Right);
    EXPECT_EQ(lead.m_bDistress, 0);
    // It overshot node 0, at x = 40, on the way back.
    EXPECT_LT(lead.m_Position.x, hv::Fixed(40));
}

TEST_F(A3TripletTest, ABridgedPitIsCrossedAndWalkingBackTurnsAtTheNodeAfterIt)
{
    LayPath(Straight());
    game::A3Pit& first = *Inside(*m_pScene).m_pPits[0];
    game::A3Pit& second = *Inside(*m_pScene).m_pPits[1];
    // Pits on node 5 (x = 240) and node 9 (x = 400).
    first.SetupPit(&Inside(*m_pScene).m_path[5]);
    second.SetupPit(&Inside(*m_pScene).m_path[9]);
    StartLevel();
    A3Triplet& lead = Lead();
    UntilState(game::eTripletDistress);
    EXPECT_EQ(IndexOf(lead.m_pPreviousNode), 4);
    // Bridged while it walks back: the next forward pass crosses.
    lead.EndDistress();
    m_pScene->Update(kDt);
    // The first pit's right plank must be in place after that one update. Otherwise the next
    // forward pass meets the first pit again.
    ASSERT_TRUE(first.PlankPlaced(first.m_eRightPlank));
    UntilState(game::eTripletDistress);
    // The second, unbridged pit at node 9 stops the lead just past node 8, at x = 360.
    EXPECT_EQ(IndexOf(lead.m_pPreviousNode), 8);
    EXPECT_GT(lead.m_Position.x, hv::Fixed(360));
    lead.EndDistress();
    // Walking back it turns at node 6, whose way back the plank does not give.
    UntilNode(6);
    UntilState(game::eTripletTurning);
    EXPECT_EQ(lead.m_bWalkingForward, 1);
    EXPECT_EQ(IndexOf(lead.m_pCurrentNode), 7);
    EXPECT_EQ(lead.m_bDistress, 0);
    // Node 6 is at x = 280, and the overshoot is under one 1.65-pixel step, so the lead lies
    // between 270 and 280.
    EXPECT_LT(lead.m_Position.x, hv::Fixed(280));
    EXPECT_GT(lead.m_Position.x, hv::Fixed(270));
}

TEST_F(A3TripletTest, TheWalkEndsBesideTheNodeBeforeTheLast)
{
    LayPath(Straight());
    StartLevel();
    A3Triplet& lead = Lead();
    UntilState(game::eTripletFinished);
    // Finishing is reported with node 14 current, while the lead stands just past node 13.
    EXPECT_EQ(IndexOf(lead.m_pCurrentNode), 14);
    EXPECT_EQ(IndexOf(lead.m_pPreviousNode), 13);
    EXPECT_TRUE(lead.m_Waypoints.empty());
    // Node 13 is at x = 560, and the lead passes it by under 2 pixels.
    EXPECT_GT(lead.m_Position.x, hv::Fixed(560));
    EXPECT_LT(lead.m_Position.x, hv::Fixed(562));
    hv::Vector3 const at = lead.m_Position;
    hv::Vector3 const follower = Inside(*m_pScene).m_pShadows[0]->m_pAnimation->GetPosition();
    // About a second of updates, in which neither the lead nor its first follower moves.
    for (int i = 0; i < 30; ++i)
        m_pScene->Update(kDt);
    EXPECT_EQ(lead.m_eState, game::eTripletFinished);
    EXPECT_EQ(lead.m_Position, at);
    EXPECT_EQ(Inside(*m_pScene).m_pShadows[0]->m_pAnimation->GetPosition(), follower);
}

TEST_F(A3TripletTest, PausingTwiceAndResumingOnceGoesBackToTheStateBefore)
{
    LayPath(Straight());
    StartLevel();
    A3Triplet& lead = Lead();
    m_pScene->Update(kDt);
    ASSERT_EQ(lead.m_eState, game::eTripletWalking);
    lead.Pause();
    // The second Pause must not record Paused as the state to go back to. Otherwise the Resume
    // below would leave the lead paused.
    lead.Pause();
    EXPECT_EQ(lead.m_eState, game::eTripletPaused);
    EXPECT_EQ(lead.m_pAnimation->GetPlaybackSpeed(), hv::Fixed(0));
    hv::Vector3 const at = lead.m_Position;
    m_pScene->Update(kDt);
    EXPECT_EQ(lead.m_Position, at);
    lead.Resume();
    EXPECT_EQ(lead.m_eState, game::eTripletWalking);
    EXPECT_NE(lead.m_pAnimation->GetPlaybackSpeed(), hv::Fixed(0));
    // A Resume with nothing paused leaves the state alone.
    lead.Resume();
    EXPECT_EQ(lead.m_eState, game::eTripletWalking);

    // Distress resumed is distress again, its flag set anew.
    lead.SetState(game::eTripletDistress);
    lead.Pause();
    // An EndDistress made while paused does not last: resuming restores Distress and sets
    // m_bDistress to 1 again.
    lead.EndDistress();
    lead.Resume();
    EXPECT_EQ(lead.m_eState, game::eTripletDistress);
    EXPECT_EQ(lead.m_bDistress, 1);
}

TEST_F(A3TripletTest, ChangeOffsetGlidesAtTwentyPixelsASecondAndSnapsWithinTwo)
{
    A3Triplet& lead = Lead();
    lead.ChangeOffset(hv::Vector2(hv::Fixed(10), hv::Fixed(0)), game::eBearLead);
    // A target 10 pixels away is approached at 20 pixels a second.
    EXPECT_EQ(lead.m_OffsetVelocity, hv::Vector2(hv::Fixed(20), hv::Fixed(0)));
    lead.MoveOffset(100);
    // 131000 raw is just under 2 pixels (2 pixels is 131072 raw).
    EXPECT_EQ(lead.m_Offset.x.GetRaw(), 131000);
    lead.MoveOffset(100);
    lead.MoveOffset(100);
    lead.MoveOffset(100);
    // 524000 raw is 7.996 pixels, still more than 2 from the target of 10.
    EXPECT_EQ(lead.m_Offset.x.GetRaw(), 524000); // 2.004 short: not yet
    // This fifth move snaps the offset onto the target and stops the glide.
    lead.MoveOffset(100);
    EXPECT_EQ(lead.m_Offset, hv::Vector2(hv::Fixed(10), hv::Fixed(0)));
    EXPECT_EQ(lead.m_OffsetVelocity, hv::Vector2());
    // The offset moves the picture, not the path position.
    lead.SetPosition(A3At(50, 60));
    // The picture shows at position plus offset: (50 + 10, 60 + 0) = (60, 60).
    EXPECT_EQ(lead.m_pAnimation->GetPosition().xy(), hv::Vector2(hv::Fixed(60), hv::Fixed(60)));
    EXPECT_EQ(lead.m_Position, A3At(50, 60));
    // Only the lead's own id counts.
    lead.SetOffset(hv::Vector2(hv::Fixed(3), hv::Fixed(3)), game::eBearFirstFollower);
    EXPECT_EQ(lead.m_Offset, hv::Vector2(hv::Fixed(10), hv::Fixed(0)));
    lead.SetOffset(hv::Vector2(hv::Fixed(3), hv::Fixed(3)), game::eBearLead);
    EXPECT_EQ(lead.m_Offset, hv::Vector2(hv::Fixed(3), hv::Fixed(3)));
    EXPECT_EQ(lead.m_TargetOffset, lead.m_Offset);
}

TEST_F(A3TripletTest, LegsOfNoLengthArePassedOneAnUpdate)
{
    // A layout without its path points: every node at the origin, where the lead stands.
    LayPath(std::vector<hv::Vector3>(15, hv::Vector3()));
    A3Triplet& lead = Lead();
    lead.EmptyWaypoints();
    lead.SetPosition(hv::Vector3());
    lead.m_pCurrentNode = m_pScene->GetFirstNode();
    // With every node at the origin, the leg towards node 1 has no length. The lead walks with
    // zero velocity.
    lead.NextNode();
    EXPECT_EQ(lead.m_eState, game::eTripletWalking);
    EXPECT_EQ(lead.m_Velocity, hv::Vector3());
    // Each update passes exactly one zero-length node, from node 2 through node 13.
    for (int node = 2; node < 14; ++node) {
        m_pScene->Update(kDt);
        EXPECT_EQ(IndexOf(lead.m_pCurrentNode), node);
        EXPECT_EQ(lead.m_eState, game::eTripletWalking);
    }
    m_pScene->Update(kDt);
    // One more update reaches Finished, and the lead has never moved from the origin.
    EXPECT_EQ(lead.m_eState, game::eTripletFinished);
    EXPECT_EQ(lead.m_Position, hv::Vector3());
}

TEST_F(A3TripletTest, AFollowerShowsTheRecordOneDelayOldAndForgetsOlderOnes)
{
    // A follower with a 100-millisecond delay. Its history starts with a single record at x = 0,
    // facing right, aged 0.
    A3TripletShadow shadow(100, TripletHistory{hv::Vector2(), game::eA3Right, 0}, *m_pScene->GetContextPool());
    struct Row {
        int x;
        game::A3_DIRECTIONS direction;
        int shownX;
        std::vector<uint32_t> ages;
    } const rows[] = {
        {1, game::eA3Right, 0, {0, 40}},          // none old enough: the oldest
        {2, game::eA3Down, 0, {0, 40, 80}},
        {3, game::eA3Down, 0, {0, 40, 80}},       // the start is 120 old: shown, then erased
        {4, game::eA3Left, 1, {0, 40, 80}},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.x);
        // Each update adds 40 milliseconds to every record's age and pushes the new record, aged
        // 0, to the front.
        shadow.Update(hv::Vector2(hv::Fixed(r.x), hv::Fixed(0)), r.direction, 40);
        // The record shown is the newest one at least 100 old. If none is that old, the oldest is
        // shown. Records older than the one shown are dropped.
        EXPECT_EQ(shadow.m_pAnimation->GetPosition().x, hv::Fixed(r.shownX));
        std::vector<uint32_t> ages;
        for (TripletHistory const& h : shadow.m_History)
            ages.push_back(h.m_uAge);
        EXPECT_EQ(ages, r.ages);
        EXPECT_EQ(shadow.m_History.front().m_Position.x, hv::Fixed(r.x));
    }
    // The record shown last, at x = 1, faced right.
    EXPECT_EQ(shadow.m_pAnimation->GetCurrentSequenceHash(), hv::HashString("Walking_Right"));
    shadow.Update(hv::Vector2(hv::Fixed(5), hv::Fixed(0)), game::eA3Left, 40);
    // Now the record at x = 2, facing down, reaches the delay. The changed direction restarts the
    // walk from frame 0.
    EXPECT_EQ(shadow.m_pAnimation->GetCurrentSequenceHash(), hv::HashString("Walking_Down"));
    EXPECT_EQ(shadow.m_pAnimation->GetCurrentFrame(), 0u);
}

TEST_F(A3TripletTest, AtTheDefaultSpeedTheFollowersTrailByAboutTwentyAndFortyPixels)
{
    LayPath(Straight());
    StartLevel();
    for (int i = 0; i < 60; ++i)
        m_pScene->Update(kDt);
    ASSERT_EQ(Lead().m_eState, game::eTripletWalking);
    float const lead = Lead().m_Position.x.ToFloat();
    float const first = Inside(*m_pScene).m_pShadows[0]->m_pAnimation->GetPosition().x.ToFloat();
    float const second = Inside(*m_pScene).m_pShadows[1]->m_pAnimation->GetPosition().x.ToFloat();
    // At 50 pixels a second, a 20-pixel gap is 400 milliseconds of delay and a 40-pixel gap is
    // 800.
    EXPECT_NEAR(lead - first, 20.0f, 2.0f);
    EXPECT_NEAR(lead - second, 40.0f, 2.0f);
    // About delay / frame time records each.
    EXPECT_NEAR(static_cast<double>(Inside(*m_pScene).m_pShadows[0]->m_History.size()), 12.0, 1.0);
    EXPECT_NEAR(static_cast<double>(Inside(*m_pScene).m_pShadows[1]->m_History.size()), 24.0, 1.0);
}

TEST(A3ShadowTest, GetDirStringNamesTheWalkOfEachDirection)
{
    // Direction value 4 also names the upward walk.
    char const* const names[] = {"Walking_Up", "Walking_Left", "Walking_Down", "Walking_Right", "Walking_Up"};
    for (uint32_t d = 0; d < 5; ++d)
        EXPECT_EQ(A3TripletShadow::GetDirString(static_cast<game::A3_DIRECTIONS>(d)), names[d]) << d;
}

} // namespace
