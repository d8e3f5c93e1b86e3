// What an archery shot hits: the target's line, wisps and the flying charm; where the
// target and the wisps stand for the next shot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "tests/game/a2/A2SceneFixture.h"
#include "tests/game/a2/A2SceneTestAccess.h"

namespace {

using game::A2Charm;
using game::A2Scene;

// Each test begins after the fixture's Start, Play and Freeze. The tests then drive shots by
// calling the scene's checks, such as CheckTarget and CheckForWisps, themselves.
class A2ShotsTest : public A2SceneTest {
protected:
    void SetUp() override
    {
        A2SceneTest::SetUp();
        Start();
        Play();
        Freeze();
    }
    // Dereferences the fixture's scene pointer, so it is only usable once Start has made a scene.
    static A2Scene& S() { return *Scene(); }
    // The arrow in the air, level (its tail 47 pixels behind its head), head at p.
    static void HeadAt(hv::Vector2 p, double rotation = 0)
    {
        // Anchoring on Tip makes SetPosition place the arrow's head, not its tail, at p.
        Arrow().SetAnchor(hv::HashString("Tip"));
        // Degrees become 16.16 fixed by multiplying by 65536; -10 becomes raw -655360.
        Arrow().SetRotation(hv::Fixed::FromRaw(static_cast<int32_t>(rotation * 65536)));
        Arrow().SetPosition(p);
        // Cleared so that a hit left over from an earlier case cannot pass for this one.
        Arrow().m_bHitTarget = false;
    }
    static hv::Vector2 TargetPoint(char const* name) { return XY(S().GetTarget().GetPoint(hv::HashString(name))); }
};

TEST_F(A2ShotsTest, TheTargetLineIsCrossedBetweenItsEnds)
{
    S().GetTarget().SetHeight(hv::HashString("Idle"));
    hv::Vector2 const top = TargetPoint("Top");
    hv::Vector2 const bottom = TargetPoint("Bottom");
    hv::Fixed const unit = hv::Fixed::FromRaw(1);
    struct Case {
        char const* name;
        hv::Vector2 head;
        double rotation;
        bool hits;
    };
    // With the head 10 past the line, the arrow straddles it. At 60 past, the tail is beyond it
    // too, and one unit short the head has not reached it. Both ends of the line count as on it,
    // but one pixel below Bottom does not. An upright arrow runs parallel to the line, and one
    // pointing back crosses it tail first; neither is a hit.
    Case const cases[] = {
        {"level through the middle", hv::Vector2(top.x + hv::Fixed(10), (top.y + bottom.y) / hv::Fixed(2)), 0, true},
        {"at the top", hv::Vector2(top.x + hv::Fixed(10), top.y), 0, true},
        {"at the bottom", hv::Vector2(top.x + hv::Fixed(10), bottom.y), 0, true},
        {"a hair below", hv::Vector2(top.x + hv::Fixed(10), bottom.y + hv::Fixed(1)), 0, false},
        {"short of the target", hv::Vector2(top.x - unit, (top.y + bottom.y) / hv::Fixed(2)), 0, false},
        {"tail past the target", hv::Vector2(top.x + hv::Fixed(60), (top.y + bottom.y) / hv::Fixed(2)), 0, false},
        {"upright, parallel", hv::Vector2(top.x + hv::Fixed(10), top.y + hv::Fixed(20)), 90, false},
        {"pointing back", hv::Vector2(top.x + hv::Fixed(10), (top.y + bottom.y) / hv::Fixed(2)), 180, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HeadAt(c.head, c.rotation);
        S().CheckTarget();
        EXPECT_EQ(Arrow().m_bHitTarget, c.hits);
        // A hit snaps the head back onto the line's x.
        if (c.hits) {
            EXPECT_EQ(Arrow().GetPosition().x, top.x) << "moved back to the target's line";
        }
    }
}

TEST_F(A2ShotsTest, ASlantedArrowIsMovedBackAlongItsLine)
{
    hv::Vector2 const top = TargetPoint("Top");
    hv::Vector2 const bottom = TargetPoint("Bottom");
    hv::Vector2 const mid(top.x, (top.y + bottom.y) / hv::Fixed(2));
    // Falling at 10 degrees, head 12 pixels past the target.
    HeadAt(mid + At(12, 2), -10);
    hv::Vector2 const o = XY(Arrow().GetPoint(hv::HashString("Origin")));
    hv::Vector2 const a = XY(Arrow().GetPosition());
    S().CheckTarget();
    ASSERT_TRUE(Arrow().m_bHitTarget);
    // Slope from the tail (Origin) to the head. Pulling the head back 12 pixels in x along that
    // line moves y by slope × 12. A falling arrow has its tail above its head, so o.y < a.y, the
    // slope is negative, and want lies above a.y.
    double const slope = (o.y.ToDouble() - a.y.ToDouble()) / (a.x.ToDouble() - o.x.ToDouble());
    double const want = a.y.ToDouble() + slope * 12.0;
    EXPECT_EQ(Arrow().GetPosition().x, top.x);
    EXPECT_NEAR(Arrow().GetPosition().y.ToDouble(), want, 0.01);
    EXPECT_LT(Arrow().GetPosition().y, a.y) << "back up the line it fell along";
}

TEST_F(A2ShotsTest, TwoWispsInOneFrameScoreTenAndSoundOnce)
{
    // Wisps 2 to 4 are parked at (-200,-200). That leaves only wisps 0 and 1, 20 pixels apart, in
    // front of a head at (240,60).
    for (A2Charm* w : {S().GetWisp(2), S().GetWisp(3), S().GetWisp(4)})
        w->SetPosition(At(-200, -200));
    S().GetWisp(0)->SetPosition(At(200, 60));
    S().GetWisp(1)->SetPosition(At(220, 60));
    S().GetWisp(0)->SetState(A2Charm::Placed);
    S().GetWisp(1)->SetState(A2Charm::Placed);
    HeadAt(At(240, 60));
    int32_t const before = Round().GetPoints();
    device::ClearAudioRecords();
    S().CheckForWisps();
    // The two wisps together add 10 points. The comment count and the collect sound rise only once
    // for the shot, and each wisp's label is shown where that wisp stood.
    EXPECT_EQ(Round().GetPoints(), before + 10);
    EXPECT_EQ(Inside(S()).m_nShotWispPoints, 10);
    EXPECT_EQ(Round().m_uCollectCommentCount, 1) << "one shot counts once";
    EXPECT_EQ(Count(Started(), "SFX_CharmCollect"), 1u);
    for (int k : {0, 1}) {
        EXPECT_EQ(S().GetWisp(k)->m_eState, A2Charm::Vanishing);
        EXPECT_TRUE(S().GetWispPoints(k).m_bVisible) << "activity mode shows the label";
        EXPECT_EQ(XY(S().GetWispPoints(k).m_Position), XY(S().GetWisp(k)->GetPosition()));
    }
    EXPECT_EQ(S().GetScoreString(), std::to_string(before + 10));
    // Vanishing wisps are not collected again.
    S().CheckForWisps();
    EXPECT_EQ(Round().GetPoints(), before + 10);
    // The labels go after 300 ms.
    Frames(12);
    EXPECT_EQ(XY(S().GetWispPoints(0).m_Position), At(-99, -99));
}

TEST_F(A2ShotsTest, TheCharmDoublesOnlyACountedShot)
{
    // Runs once in the counted round and once after switching the round to its instruction state.
    // In both, the charm sounds, queues and shows its label, but only the counted run sets double
    // points.
    for (bool counted : {true, false}) {
        SCOPED_TRACE(counted);
        if (!counted) {
            Round().SetState(QM::eInstruction);
            Freeze();
        }
        Round().m_bDoublePoints = false;
        S().GetCharm()->SetPosition(At(250, 80));
        S().GetCharm()->m_eState = A2Charm::Floating;
        HeadAt(At(260, 80));
        device::ClearAudioRecords();
        S().CheckForCharm();
        EXPECT_EQ(Round().m_bDoublePoints, counted);
        EXPECT_EQ(Count(Started(), "SFX_FlyingCharm"), 1u);
        EXPECT_EQ(S().GetCharm()->m_eState, A2Charm::Queued);
        // A hit charm goes to (-100,-100), and its points label takes the charm's old place.
        EXPECT_EQ(XY(S().GetCharm()->GetPosition()), At(-100, -100));
        EXPECT_EQ(XY(S().GetCharmPoints().m_Position), At(250, 80));
        EXPECT_TRUE(S().GetCharmPoints().m_bVisible);
    }
}

TEST_F(A2ShotsTest, TheTargetCyclesItsPlacesAndHeightsWithoutReshuffling)
{
    std::vector<std::pair<hv::Vector2, uint32_t>> seen;
    // Six relocations make two rounds of three places. The second three must repeat the first
    // three exactly, and each relocation places wisp 0.
    for (int i = 0; i < 6; ++i) {
        S().RelocateTarget();
        seen.push_back({XY(S().GetTarget().GetPosition()), Seq(S().GetTarget().Anim())});
        EXPECT_EQ(S().GetWisp(0)->m_eState, A2Charm::Placed);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(seen[i], seen[i + 3]) << i;
    std::set<uint32_t> heights;
    std::set<int32_t> places;
    for (int i = 0; i < 3; ++i) {
        heights.insert(seen[i].second);
        // Places are told apart by their raw x alone.
        places.insert(seen[i].first.x.GetRaw());
    }
    EXPECT_EQ(heights.size(), 3u);
    EXPECT_EQ(places.size(), 3u);
    // Practice: the middle place, low, no wisps out.
    Round().SetState(QM::eInstruction);
    Freeze();
    S().RelocateTarget();
    EXPECT_EQ(XY(S().GetTarget().GetPosition()), S().BackgroundPoint("Target2"));
    EXPECT_EQ(Seq(S().GetTarget().Anim()), hv::HashString("Idle"));
    for (int k = 0; k < A2Scene::kWisps; ++k)
        EXPECT_EQ(S().GetWisp(k)->m_eState, A2Charm::Queued);
    // The diagnostic drops the fractions.
    Inside(S()).m_pBackground->SetPosition(XY(Inside(S()).m_pBackground->GetPosition()) + At(12.75, 4.5));
    hv::Vector2 const place = S().BackgroundPoint("Target2");
    device::ClearDebugLines();
    S().RelocateTarget();
    char line[64];
    // GetRaw() >> 16 keeps the integer part of a 16.16 value. The 12.75 shift leaves a fraction in
    // x, which the next check confirms, so the truncation is really exercised.
    std::snprintf(line, sizeof line, "Target at (%d, %d)", static_cast<int>(place.x.GetRaw() >> 16),
                  static_cast<int>(place.y.GetRaw() >> 16));
    EXPECT_NE(place.x.GetRaw() & 0xFFFF, 0);
    // Exactly one debug line with the truncated coordinates is expected.
    EXPECT_EQ(Diagnostics(line), 1u);
}

TEST_F(A2ShotsTest, TheWispsStandOnAnArcTowardsTheTarget)
{
    // A seed whose first draw of 200 is 100.
    uint32_t seed = 1;
    // Tries seeds 1 to 99999 with std::srand until the first rand() % 200 is 100. The same seed is
    // then handed to SetRandomSeed before the wisps are set up.
    for (; seed < 100000; ++seed) {
        std::srand(seed);
        if (std::rand() % 200 == 100)
            break;
    }
    S().GetTarget().SetHeight(hv::HashString("Idle"));
    // Offset from the target's position to its Center point, so that the next line can put the
    // centre itself at (380,130).
    hv::Vector2 const centreOffset = TargetPoint("Center") - XY(S().GetTarget().GetPosition());
    S().GetTarget().SetPosition(At(380, 130) - centreOffset);
    Arrow().SetAnchor(hv::HashString("Origin"));
    Arrow().SetRotation(hv::Fixed(0));
    Arrow().SetPosition(At(100, 150));
    hv::GameHost::SetRandomSeed(seed);
    S().SetupWisps();
    // With the arrow origin at (100,150) and the centre at (380,130), the five wisps are expected
    // 40 apart from x 180 to 340. They stand higher in the middle (y 115.2 at x 260) than at the
    // ends (123.2 and 122.1).
    double const want[5][2] = {{180, 123.2}, {220, 117.3}, {260, 115.2}, {300, 116.8}, {340, 122.1}};
    for (int k = 0; k < A2Scene::kWisps; ++k) {
        SCOPED_TRACE(k);
        hv::Vector3 const w = S().GetWisp(k)->GetPosition();
        EXPECT_NEAR(w.x.ToDouble(), want[k][0], 0.05);
        EXPECT_NEAR(w.y.ToDouble(), want[k][1], 0.05);
        EXPECT_EQ(S().GetWisp(k)->m_eState, A2Charm::Placed);
        EXPECT_TRUE(S().GetWisp(k)->m_pAnimation->GetLoop());
    }
}

// Built on the plain fixture, not A2ShotsTest, so that it can start in story mode at zone 0.
// There, no wisp is placed, and SendCharm leaves the charm queued with no "Charm sent" line.
TEST_F(A2SceneTest, TheStorysFirstZoneHasNoWispsAndNoCharm)
{
    Visit v;
    v.mode = game::GameSceneManager::eStoryMode;
    v.zone = 0;
    Start(v);
    Play();
    Freeze();
    for (int k = 0; k < A2Scene::kWisps; ++k)
        EXPECT_NE(Scene()->GetWisp(k)->m_eState, A2Charm::Placed) << k;
    device::ClearDebugLines();
    Scene()->SendCharm();
    EXPECT_EQ(Scene()->GetCharm()->m_eState, A2Charm::Queued);
    EXPECT_EQ(Diagnostics("Charm sent"), 0u);
}

} // namespace
