/*
 * Tests SightHelper, which decides whether an owner character sees its target in one of two ways:
 * a ray between the two characters' particles that boxes in listed collision pools can block, or a
 * box around the owner that reaches ahead and behind, in whole pixels, according to its facing. It
 * also tests TargetDetector, which searches the arena holding the owner for the nearest living,
 * enabled platformer character of a listed type. Characters come from Place, which joins them to
 * the arena only when MakeArena has already made one. Every box added to the fixture's pools is
 * followed by Step before any ray is traced. A detector given a SightHelper uses that helper's
 * range and sight test and borrows its target slot during a search; afterwards it hands the old
 * target back and leaves the ray unaimed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "framework/extras/SightHelper.h"
#include "framework/extras/TargetDetector.h"
#include "framework/world/Arena.h"
#include "framework/world/WorldScene.h"
#include "tests/support/content/LevelWriter.h"
#include "ExtrasFixture.h"

namespace extras_test {
namespace {

using hvfw::SightHelper;
using hvfw::TargetDetector;

// Just enough of a world scene to hold an arena.
class HoldingScene : public hvfw::WorldScene {
public:
    // Passes 0 to the base and answers every scene hook with nothing: no views, no context pool
    // set-up and no action on completion.
    HoldingScene() : hvfw::WorldScene(0) {}
    void InitializeContextPool() override {}
    void StageComplete() override {}
    uint32_t GetNumViews() override { return 0; }
    hv::Window* GetView(uint32_t) override { return nullptr; }
};

// An entity that is no platformer character.
class Crate : public hv::Entity {
public:
    // It does nothing on update, ignores moves and always stands at the origin. TypesAndTheArena
    // puts it in an arena to show that listing Entity as a target type still does not make it a
    // candidate.
    explicit Crate(hv::ContextPool& pool) : hv::Entity(pool) {}
    void Update(uint32_t) override {}
    void SetPosition(Vector3 const&) override {}
    Vector3 GetPosition() const override { return Vector3(); }
};

// Adds a scene and an optional arena to the extras fixture, because TargetDetector searches the
// arena holding its owner. Sight tests that need no arena never call MakeArena.
class SightTest : public ExtrasTest {
protected:
    // Place handed the arena raw pointers to the fixture's characters, so the arena is destroyed
    // before the base teardown runs.
    void TearDown() override
    {
        m_pArena.reset();
        ExtrasTest::TearDown();
    }

    // Builds the arena from the text of an empty LevelArena inside m_Scene. Calling it again
    // replaces the previous arena, which the reset destroys, so TheNearestLivingCandidateInRange
    // can start each case afresh.
    hvfw::Arena& MakeArena()
    {
        std::istringstream in(content::LevelWriter::ArenaText(content::LevelArena()));
        m_pArena.reset(new hvfw::Arena(m_Scene, in));
        return *m_pArena;
    }
    // Its box's centre (the particle) is 16 above (x, y).
    TestCharacter& Place(double x, double y)
    {
        TestCharacter& c = MakeCharacter(x, y);
        // A character placed before MakeArena stays outside every arena unless it is added by
        // hand, as TypesAndTheArena does with its owner.
        if (m_pArena)
            m_pArena->AddExternalAgent(&c);
        return c;
    }
    // Used between region cases so that the target's new spot has gone through PrePhysics before
    // CanSee and RegionDetect look at it.
    static void Move(TestCharacter& c, Vector3 const& p)
    {
        c.SetPosition(p);
        c.PrePhysics();
    }

    // Declared before m_pArena, so an arena still held when the fixture is destroyed goes before
    // the scene it was built in.
    HoldingScene m_Scene;
    std::unique_ptr<hvfw::Arena> m_pArena;
};

// Owner and target stand 30 apart on one row, so with a range of 30 the target sits exactly on the
// limit.
TEST_F(SightTest, RayCastSeesUpToTheRangeUnlessAListedPoolBlocks)
{
    TestCharacter& owner = Place(0, 100);
    TestCharacter& target = Place(30, 100);
    SightHelper sight(owner, F(30));
    EXPECT_EQ(sight.m_iSightMode, SightHelper::eSightRay);
    sight.m_pTarget = &target;
    EXPECT_TRUE(sight.CanSee()) << "exactly at the range, no pools";
    // In ray mode CanSee leaves the ray aimed at the target.
    EXPECT_TRUE(sight.IsRayAimed());
    // Lowering the range by one raw fixed-point unit puts the target just past it: the limit is
    // inclusive but exact.
    sight.m_rSightRange = F(30) - Raw(1);
    EXPECT_FALSE(sight.RayCast()) << "a raw unit beyond the range";
    sight.m_rSightRange = F(30);

    // The box stands at x 15, halfway between the two characters, and at y 84, the particles'
    // height (100 less 16), so it lies on the ray. It goes in the ground pool.
    AddBox(m_pGround, 15, 84, 4, 10);
    Step();
    // Only listed pools are tested, so listing the wall pool alone leaves the ground box ignored.
    sight.m_SightRay.addToIntersectableVector(m_pWall);
    EXPECT_TRUE(sight.RayCast()) << "the box is in a pool not listed";
    sight.m_SightRay.addToIntersectableVector(m_pGround);
    EXPECT_FALSE(sight.RayCast()) << "a listed pool blocks";
    sight.m_SightRay.clearIntersectableVector();
    EXPECT_TRUE(sight.RayCast()) << "an empty list sees everything in range";
}

TEST_F(SightTest, AnAimedRayKeepsItsTargetUntilUnaimed)
{
    TestCharacter& owner = Place(0, 100);
    TestCharacter& clear = Place(30, 100);
    TestCharacter& hidden = Place(-30, 100);
    // The wall box stands halfway to the hidden character on the left, so only the ray to the left
    // is blocked.
    AddBox(m_pWall, -15, 84, 4, 10);
    Step();
    SightHelper sight(owner, F(30));
    sight.m_SightRay.addToIntersectableVector(m_pWall);
    sight.m_pTarget = &clear;
    EXPECT_TRUE(sight.RayCast());
    sight.m_pTarget = &hidden;
    // Changing m_pTarget does not re-aim an aimed ray; the trace still runs to the first target's
    // particle, as the next line confirms.
    EXPECT_TRUE(sight.RayCast()) << "still the segment to the first target";
    EXPECT_EQ(sight.m_SightRay.getDestinationPosition(), clear.GetParticle().m_vPosition);
    // DeInitRay unaims the ray. The next RayCast aims it at the current target, now the hidden
    // one, and the wall blocks it.
    sight.DeInitRay();
    EXPECT_FALSE(sight.RayCast());
    EXPECT_EQ(sight.m_SightRay.getDestinationPosition(), hidden.GetParticle().m_vPosition);
    // InitRay on a ray that is already aimed leaves its destination unchanged.
    sight.InitRay();
    EXPECT_EQ(sight.m_SightRay.getDestinationPosition(), hidden.GetParticle().m_vPosition) << "aimed: kept";
}

TEST_F(SightTest, RegionIsABoxReachingFurtherAhead)
{
    TestCharacter& owner = Place(100, 100); // 16 wide: 8 either side
    TestCharacter& target = Place(0, 0);
    // The owner-only constructor leaves the mode at none, so nothing is seen until a mode is set.
    SightHelper sight(owner);
    EXPECT_EQ(sight.m_iSightMode, SightHelper::eSightNone);
    sight.m_pTarget = &target;
    EXPECT_FALSE(sight.CanSee()) << "no mode: sees nothing";
    sight.m_iSightMode = SightHelper::eSightRegion;
    struct Case {
        char const* name;
        hvfw::Facing::eFacing facing;
        uint32_t front, back;
        double x, y;
        bool seen;
    };
    using F_ = hvfw::Facing;
    // Reaches are measured from the owner's edge, not its centre. Facing right, front 20 gives a
    // limit of 100 + 8 + 20 = 128 and back 10 gives 100 - 8 - 10 = 82. Facing left swaps the
    // sides: 72 ahead and 118 behind. Positions count by whole pixels, so 128.99 counts as 128. A
    // target at the owner's own x counts as behind. Vertically the box reaches the front reach
    // both above and below (100 ± 20), whatever the back reach.
    Case const cases[] = {
        {"ahead, at the reach", F_::eFacingRight, 20, 10, 128, 100, true},
        {"ahead, a pixel past it", F_::eFacingRight, 20, 10, 129, 100, false},
        {"ahead, under a pixel past: whole pixels", F_::eFacingRight, 20, 10, 128.99, 100, true},
        {"behind, at the back reach", F_::eFacingRight, 20, 10, 82, 100, true},
        {"behind, past it", F_::eFacingRight, 20, 10, 81, 100, false},
        {"facing left mirrors it", F_::eFacingLeft, 20, 10, 72, 100, true},
        {"facing left, behind past the back reach", F_::eFacingLeft, 20, 10, 119, 100, false},
        {"front reach 0 sees nothing ahead", F_::eFacingRight, 0, 10, 101, 100, false},
        {"back reach 0 sees nothing behind", F_::eFacingRight, 20, 0, 99, 100, false},
        {"the same x is behind", F_::eFacingRight, 20, 0, 100, 100, false},
        {"the same x with a back reach", F_::eFacingRight, 20, 1, 100, 100, true},
        {"as far below as the front reach", F_::eFacingRight, 20, 10, 110, 120, true},
        {"a pixel lower", F_::eFacingRight, 20, 10, 110, 121, false},
        {"behind and within the back reach, but higher than the front reach", F_::eFacingRight, 20, 30, 95, 79,
         false},
        {"behind, as high as the front reach", F_::eFacingRight, 20, 30, 95, 80, true},
    };
    // Each case changes only the facing, the reaches and the target's spot. CanSee and
    // RegionDetect must agree because the mode is region.
    for (Case const& k : cases) {
        owner.SetDirection(k.facing);
        sight.m_uFrontReach = k.front;
        sight.m_uBackReach = k.back;
        Move(target, V3(k.x, k.y));
        EXPECT_EQ(sight.CanSee(), k.seen) << k.name;
        EXPECT_EQ(sight.RegionDetect(), k.seen) << k.name;
    }
}

TEST_F(SightTest, InstantRayCheckNeedsNoHelper)
{
    // A tall box at x 50 stands across the ray from (0, 84) to (100, 84); the ray at y 0 passes
    // clear of it.
    hv::RectangleHull& wall = AddBox(m_pWall, 50, 84, 4, 40);
    Step();
    std::vector<hv::CollisionPool*> pools{m_pGround, m_pWall};
    Vector3 from = V3(0, 84), to = V3(100, 84);
    Vector3 hit = V3(-1, -1);
    // A blocked trace returns false and writes the contact point through the hit pointer. Its x is
    // the wall's left side, where the ray first meets the box.
    EXPECT_FALSE(SightHelper::InstantRayCheck(from, to, pools, &hit, nullptr));
    EXPECT_EQ(hit.x, wall.GetLeft());
    // The hit pointer and the last argument may both be null, and the single-pool overload gives
    // the same answer for the wall pool.
    EXPECT_FALSE(SightHelper::InstantRayCheck(from, to, pools, nullptr, nullptr));
    EXPECT_FALSE(SightHelper::InstantRayCheck(from, to, m_pWall, nullptr, nullptr));
    // Tracing the ground pool alone misses the wall box, returns true and sets the hit to the end
    // point.
    EXPECT_TRUE(SightHelper::InstantRayCheck(from, to, m_pGround, &hit, nullptr));
    EXPECT_EQ(hit, to) << "a pool traced and missed leaves the end";

    Vector3 high = V3(0, 0), highEnd = V3(100, 0);
    hit = V3(-1, -1);
    EXPECT_TRUE(SightHelper::InstantRayCheck(high, highEnd, pools, &hit, nullptr));
    EXPECT_EQ(hit, highEnd);
    std::vector<hv::CollisionPool*> none;
    // An empty pool list, or a null single pool, has nothing to block, so both traces succeed.
    EXPECT_TRUE(SightHelper::InstantRayCheck(from, to, none, nullptr, nullptr));
    EXPECT_TRUE(SightHelper::InstantRayCheck(from, to, static_cast<hv::CollisionPool*>(nullptr), nullptr, nullptr));
}

TEST_F(SightTest, WithoutATargetNothingIsSeenAndOneDiagnosticSaysSo)
{
    TestCharacter& owner = Place(0, 100);
    SightHelper sight(owner, F(100));
    // Clears the debug lines so the count at the end covers only the calls in this test.
    device::ClearDebugLines();
    EXPECT_FALSE(sight.CanSee());
    EXPECT_FALSE(sight.RayCast());
    sight.m_iSightMode = SightHelper::eSightRegion;
    sight.m_uFrontReach = 100;
    EXPECT_FALSE(sight.RegionDetect());
    sight.InitRay();
    EXPECT_FALSE(sight.IsRayAimed());
    // The four calls above all ran without a target, across both modes and InitRay, yet only one
    // "no target" line was written.
    EXPECT_EQ(CountLines("no target"), 1);
}

using TargetDetectorTest = SightTest;

TEST_F(TargetDetectorTest, TheNearestLivingCandidateInRange)
{
    struct Spot {
        double x, y;
        int health;
        bool enabled;
    };
    struct Case {
        char const* name;
        std::vector<Spot> spots; // the owner stands at (0, 100)
        double range;            // -1: none
        bool ignoreAbove;
        int expected;            // index into spots, -1 for none
    };
    // One raw fixed-point unit, used to place a candidate the smallest possible step higher than
    // the owner.
    double const raw = 1.0 / 65536;
    // Distances are from the owner at (0, 100). In "the nearest" the second spot is 10 away
    // against 20. Ties at 10 on either side go to the earlier spot. With range 29, a candidate at
    // 29 is found and one at 30 is not. With ignoreAbove, a y smaller than 100 (higher) is
    // skipped, while an equal or larger y is kept.
    Case const cases[] = {
        {"the nearest", {{20, 100, 5, true}, {10, 100, 5, true}}, 50, false, 1},
        {"a dead one is never chosen", {{10, 100, 0, true}, {20, 100, 5, true}}, 50, false, 1},
        {"a disabled one is no candidate", {{10, 100, 5, false}, {20, 100, 5, true}}, 50, false, 1},
        {"ignore above keeps equal height", {{10, 100, 5, true}}, 50, true, 0},
        {"and lower ones", {{20, 100, 5, true}, {0, 110, 5, true}}, 50, true, 1},
        {"a raw unit higher is skipped", {{10, 100 - raw, 5, true}, {20, 100, 5, true}}, 50, true, 1},
        {"ties keep the earlier", {{10, 100, 5, true}, {-10, 100, 5, true}}, 50, false, 0},
        {"ties keep the earlier, reversed", {{-10, 100, 5, true}, {10, 100, 5, true}}, 50, false, 0},
        {"out of range", {{30, 100, 5, true}}, 29, false, -1},
        {"exactly at the range", {{29, 100, 5, true}}, 29, false, 0},
        {"range -1 finds none", {{0, 100, 5, true}}, -1, false, -1},
        {"range 0: only the owner's own spot", {{1, 100, 5, true}, {0, 100, 5, true}}, 0, false, 1},
    };
    for (Case const& k : cases) {
        // A fresh arena per case, made before the case's characters so that Place adds each of
        // them to it.
        hvfw::Arena& arena = MakeArena();
        // Drops the previous case's characters; the arena that listed them was reset at the end of
        // that case.
        m_Characters.clear();
        TestCharacter& owner = Place(0, 100);
        std::vector<TestCharacter*> spots;
        for (Spot const& s : k.spots) {
            TestCharacter& c = Place(s.x, s.y);
            c.SetHealth(s.health);
            c.Enable(s.enabled);
            spots.push_back(&c);
        }
        (void)arena;
        TargetDetector detector(owner, F(k.range), k.ignoreAbove);
        // With an empty type list no agent qualifies, whatever the case.
        EXPECT_EQ(detector.GetTarget(), nullptr) << k.name << ": no types listed";
        detector.m_TargetTypes.push_back(&hvfw::PlatformerCharacter::typeInfo);
        TestCharacter* expected = k.expected < 0 ? nullptr : spots[k.expected];
        EXPECT_EQ(detector.GetTarget(), expected) << k.name;
        EXPECT_EQ(detector.GetClosestTarget(), expected) << k.name;
        // Reset before the next case clears the characters this arena lists.
        m_pArena.reset();
    }
}

TEST_F(TargetDetectorTest, TypesAndTheArena)
{
    TestCharacter& owner = Place(0, 100);
    TargetDetector detector(owner, F(50), false);
    detector.m_TargetTypes.push_back(&hv::Entity::typeInfo);
    // The owner was placed before any arena existed, so the detector has nothing to search.
    EXPECT_EQ(detector.GetTarget(), nullptr) << "not held by an arena";

    hvfw::Arena& arena = MakeArena();
    // The crate is added first. The owner then needs adding by hand because it was placed before
    // the arena.
    Crate crate(m_Context);
    arena.AddExternalAgent(&crate);
    arena.AddExternalAgent(&owner);
    TestCharacter& other = Place(40, 100);
    EXPECT_EQ(detector.GetTarget(), &other) << "an entity that is no platformer character is passed over";
    detector.m_TargetTypes.clear();
    // With StateBase as the only listed type, none of the arena's agents match.
    detector.m_TargetTypes.push_back(&hv::StateBase::typeInfo);
    EXPECT_EQ(detector.GetTarget(), nullptr) << "no agent of that type";
    // The arena goes before the crate, a local that would otherwise be destroyed while the arena
    // still lists it.
    m_pArena.reset();
}

TEST_F(TargetDetectorTest, WithASightHelper)
{
    MakeArena();
    TestCharacter& owner = Place(0, 100);
    TestCharacter& far = Place(20, 100);
    TestCharacter& hidden = Place(-10, 100);
    TestCharacter& remembered = Place(-40, 100);
    // A narrow wall stands between the owner and everything on its left: hidden at -10 and
    // remembered at -40 are both cut off, while far at 20 is not.
    AddBox(m_pWall, -5, 84, 2, 10);
    Step();
    SightHelper sight(owner, F(50));
    sight.m_SightRay.addToIntersectableVector(m_pWall);
    // The helper starts with a target of its own and an aimed ray, blocked by the wall.
    sight.m_pTarget = &remembered;
    EXPECT_FALSE(sight.RayCast()) << "behind the wall";
    TargetDetector detector(owner, &sight, false);
    // Given a helper, the detector keeps no range of its own and follows the helper's, as the
    // range-19 check below shows.
    EXPECT_EQ(detector.m_rRange, TargetDetector::kNoRange);
    detector.m_TargetTypes.push_back(&hvfw::PlatformerCharacter::typeInfo);

    // Pinned without a target: null, and no search touched the helper.
    detector.EnableTargetFixed(true);
    // Pinned with no fixed target, GetTarget returns null without searching, so the helper's ray
    // stays aimed.
    EXPECT_EQ(detector.GetTarget(), nullptr);
    EXPECT_TRUE(sight.IsRayAimed());
    detector.m_pFixedTarget = &hidden;
    // A pinned fixed target is returned even though the wall hides it from the owner.
    EXPECT_EQ(detector.GetTarget(), &hidden);
    detector.EnableTargetFixed(false);

    // Unpinned, the search skips hidden and remembered, both behind the wall, and returns far
    // although hidden is nearer.
    EXPECT_EQ(detector.GetTarget(), &far) << "the nearer one is behind the wall";
    EXPECT_EQ(sight.m_pTarget, &remembered) << "given back";
    // After a search the helper has its old target back but its ray is left unaimed, so the next
    // RayCast re-aims at remembered and fails on the wall.
    EXPECT_FALSE(sight.IsRayAimed());
    EXPECT_FALSE(sight.RayCast());
    EXPECT_EQ(sight.m_SightRay.getDestinationPosition(), remembered.GetParticle().m_vPosition);

    // Out of the helper's range, whatever its mode.
    sight.m_rSightRange = F(19);
    // Far, at 20, now lies past the helper's range of 19, and the others are hidden, so nothing
    // qualifies.
    EXPECT_EQ(detector.GetTarget(), nullptr);
    // Range 0, as the owner-only helper leaves it: only a candidate on the owner's spot.
    SightHelper blind(owner);
    blind.m_iSightMode = SightHelper::eSightRay;
    TargetDetector near(owner, &blind, false);
    near.m_TargetTypes.push_back(&hvfw::PlatformerCharacter::typeInfo);
    // With range 0, every character away from the owner's spot is out of range.
    EXPECT_EQ(near.GetTarget(), nullptr);
    TestCharacter& onTop = Place(0, 100);
    // A character on the owner's own spot is at distance 0 and so in range.
    EXPECT_EQ(near.GetTarget(), &onTop);
    // The helper's target, null before the search, is null again after it.
    EXPECT_EQ(blind.m_pTarget, nullptr);
    m_pArena.reset();
}

} // namespace
} // namespace extras_test
