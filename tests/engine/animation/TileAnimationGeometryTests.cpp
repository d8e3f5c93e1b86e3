// Tile-animation geometry: the anchor and world origin, named points and rectangles in
// the view under anchor, flips, rotation and scale, the tile-exact and bounds hit
// tests, on-screen and overlap tests, and the entity under a point.
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/agents/AgentContainer.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/Entity.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "tests/engine/animation/AnimTestSupport.h"
#include "tests/support/FixedPointHelpers.h"

namespace hv {
inline std::ostream& operator<<(std::ostream& os, Rectangle const& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace hv

namespace {

using hv::Fixed;
using hv::Rectangle;
using hv::TileAnimation;
using hv::Vector2;
using hv::Vector3;

constexpr uint32_t kPose = hv::HashString("Pose");   // 2 frames
constexpr uint32_t kOther = hv::HashString("Other"); // 1 frame, no points
constexpr uint32_t kBare = hv::HashString("Bare");   // 1 frame, no series at all
using animtest::kOrigin;
constexpr uint32_t kHalf = hv::HashString("Half");
constexpr uint32_t kBox = hv::HashString("Box");
constexpr uint32_t kBounds = TileAnimation::DefaultBoundsRect;
constexpr int16_t kNil = -0x8000;

// Close to within tolerance raw units on every side (sines come from a table).
::testing::AssertionResult Near(Rectangle const& a, Rectangle const& b, int32_t tolerance = 16)
{
    int32_t const d[4] = {a.left.GetRaw() - b.left.GetRaw(), a.top.GetRaw() - b.top.GetRaw(),
                          a.right.GetRaw() - b.right.GetRaw(), a.bottom.GetRaw() - b.bottom.GetRaw()};
    for (int32_t v : d)
        if (std::abs(v) > tolerance)
            return ::testing::AssertionFailure() << a << " is not " << b;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(Vector3 const& a, Vector3 const& b, int32_t tolerance)
{
    if (std::abs(a.x.GetRaw() - b.x.GetRaw()) > tolerance || std::abs(a.y.GetRaw() - b.y.GetRaw()) > tolerance ||
        std::abs(a.z.GetRaw() - b.z.GetRaw()) > tolerance)
        return ::testing::AssertionFailure() << a << " is not " << b;
    return ::testing::AssertionSuccess();
}

Rectangle R(double l, double t, double r, double b)
{
    return Rectangle(Fixed(l), Fixed(t), Fixed(r), Fixed(b));
}

// How an animation is placed and transformed in one row of a table.
struct Placement {
    bool anchor = false;
    double x = 0, y = 0;
    bool hFlip = false, vFlip = false;
    double rotZ = 0, hScale = 1, vScale = 1;
};

class TileAnimationGeometryTest : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // Pose frame 0: one tile at (0, 0); frame 1: tiles at (0, 0) and (16, 0).
        content::AnimSequence pose = animtest::PlainSequence(kPose, 2);
        pose.frames[1].blocks[0].tiles.push_back({16, 0, 0, 0});
        pose.points.push_back({kOrigin, {{5, 10}, {20, 30}}});
        pose.points.push_back({kHalf, {{kNil, 5}}}); // frame 1 padded with the nil point
        pose.rects.push_back({kBounds, {{0, 0, 10, 20}, {0, 0, 24, 8}}});
        pose.rects.push_back({kBox, {{2, 2, 6, 6}}});
        content::AnimSequence other = animtest::PlainSequence(kOther, 1);
        other.rects.push_back({kBounds, {{0, 0, 4, 4}}});
        Write("Geo", animtest::PlainAnim({pose, other, animtest::PlainSequence(kBare, 1)}));
        m_pData.reset(new hv::TileAnimData("Geo", false, false));
        ASSERT_TRUE(m_pData->IsLoaded());
    }

    void TearDown() override
    {
        m_pData.reset();
        AnimTest::TearDown();
    }

    std::unique_ptr<TileAnimation> Make(Placement const& p, uint32_t sequence = kPose, int frame = 0)
    {
        std::unique_ptr<TileAnimation> a = m_pData->CreateCellAnimation();
        a->Hold(sequence, frame, p.hFlip, p.vFlip);
        if (p.anchor)
            a->SetAnchor(kOrigin);
        a->SetPosition(Fixed(p.x), Fixed(p.y), Fixed(7));
        a->SetZRotation(Fixed(p.rotZ));
        a->SetHScale(Fixed(p.hScale));
        a->SetVScale(Fixed(p.vScale));
        return a;
    }

    // Loads the frame shown, as a draw does; hit tests look at the loaded frame.
    static void Show(TileAnimation& a)
    {
        hv::RenderBuffer2D buffer;
        a.DrawBuffered(buffer);
    }

    std::unique_ptr<hv::TileAnimData> m_pData;
};

// The bounds rectangle (0, 0, 10, 20) of frame 0 and the anchor point (5, 10), placed
// and transformed; the anchor point itself always lands on the position.
TEST_F(TileAnimationGeometryTest, RectanglesAndTheAnchorUnderTransforms)
{
    struct Case {
        char const* what;
        Placement p;
        Rectangle rect;
        Vector2 origin;
    };
    Case const cases[] = {
        {"plain", {false, 5, 5}, R(5, 5, 15, 25), Vector2(5, 5)},
        {"scale2", {false, 5, 5, false, false, 0, 2, 2}, R(5, 5, 25, 45), Vector2(5, 5)},
        // -90 degrees about the origin: x' = y, y' = -x.
        {"rot90", {false, 0, 0, false, false, 90}, R(0, -10, 20, 0), Vector2(0, 0)},
        {"hFlip", {false, 0, 0, true}, R(-10, 0, 0, 20), Vector2(0, 0)},
        {"vFlip", {false, 0, 0, false, true}, R(0, -20, 10, 0), Vector2(0, 0)},
        {"anchor", {true, 100, 100}, R(95, 90, 105, 110), Vector2(95, 90)},
        {"anchorHFlip", {true, 100, 100, true}, R(95, 90, 105, 110), Vector2(105, 90)},
        {"anchorVFlip", {true, 100, 100, false, true}, R(95, 90, 105, 110), Vector2(95, 110)},
        {"anchorRot90", {true, 100, 100, false, false, 90}, R(90, 95, 110, 105), Vector2(95, 90)},
        {"anchorHScale2", {true, 100, 100, false, false, 0, 2, 1}, R(90, 90, 110, 110), Vector2(95, 90)},
        {"anchorVScaleHalf", {true, 100, 100, false, false, 0, 1, 0.5}, R(95, 95, 105, 105), Vector2(95, 90)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TileAnimation> a = Make(c.p);
        EXPECT_TRUE(Near(a->GetRect(kBounds, -1, TileAnimation::CurrentSequence), c.rect));
        EXPECT_TRUE(Near(a->GetCellBoundingRect(), c.rect));
        EXPECT_EQ(a->GetWorldOrigin().xy(), c.origin);
        if (c.p.anchor) {
            EXPECT_TRUE(Near(a->GetPoint(kOrigin, -1, TileAnimation::CurrentSequence),
                             Vector3(Fixed(c.p.x), Fixed(c.p.y), Fixed(7)), 16));
        }
        // The local rectangle ignores placement.
        EXPECT_EQ(a->GetLocalRect(kBounds, -1, kPose), R(0, 0, 10, 20));
    }
}

TEST_F(TileAnimationGeometryTest, AnchorFollowsFramesAndSequences)
{
    // The anchor point of frame 1 is (20, 30).
    std::unique_ptr<TileAnimation> a = Make({true, 100, 50}, kPose, 1);
    EXPECT_TRUE(a->IsAnchorEnabled());
    EXPECT_EQ(a->GetAnchorHash(), kOrigin);
    EXPECT_EQ(a->GetWorldOrigin(), Vector3(Fixed(80), Fixed(20), Fixed(7)));
    a->SetHFlip(true);
    EXPECT_EQ(a->GetWorldOrigin().xy(), Vector2(120, 20));
    a->SetHFlip(false);

    // A frame step moves the origin with the new frame's anchor point.
    a->SetLoop(true);
    a->Play(kPose, 1);
    a->Update(1000);
    EXPECT_EQ(a->GetCurrentFrame(), 0);
    EXPECT_EQ(a->GetWorldOrigin().xy(), Vector2(95, 40));

    // A sequence without the anchor's series pins its top-left corner, at once.
    a->Play(kOther, 0);
    EXPECT_TRUE(a->IsAnchorEnabled());
    EXPECT_EQ(a->GetWorldOrigin().xy(), Vector2(100, 50));
    EXPECT_EQ(a->GetRect(kBounds, -1, TileAnimation::CurrentSequence), R(100, 50, 104, 54));

    // Back in a sequence that has it, and switched off and on.
    a->Play(kPose, 0);
    EXPECT_EQ(a->GetWorldOrigin().xy(), Vector2(95, 40));
    a->SetAnchorEnabled(false);
    EXPECT_EQ(a->GetWorldOrigin().xy(), Vector2(100, 50));
    a->SetAnchorEnabled(true);
    EXPECT_EQ(a->GetWorldOrigin().xy(), Vector2(95, 40));

    // A name the sequence lacks turns the anchor off and forgets the name.
    a->SetAnchor(hv::HashString("Nowhere"));
    EXPECT_FALSE(a->IsAnchorEnabled());
    EXPECT_EQ(a->GetAnchorHash(), 0u);
    a->SetAnchorEnabled(true);
    EXPECT_FALSE(a->IsAnchorEnabled()) << "no name to anchor on";
}

TEST_F(TileAnimationGeometryTest, NamedSeriesQueries)
{
    std::unique_ptr<TileAnimation> a = Make({false, 10, 20});
    uint32_t const cur = TileAnimation::CurrentSequence;
    // A point with one coordinate nil is still a point; the padded frame is not.
    EXPECT_TRUE(a->HasPoint(kHalf, 0, cur));
    EXPECT_FALSE(a->HasPoint(kHalf, 1, cur));
    EXPECT_TRUE(a->HasPoint(kOrigin, -1, kPose));
    EXPECT_FALSE(a->HasPoint(hv::HashString("Nope"), 0, cur));
    EXPECT_TRUE(a->HasPointSeries(kOrigin, cur));
    EXPECT_FALSE(a->HasPointSeries(kOrigin, kOther));
    EXPECT_EQ(a->GetPointSeries(kOrigin, kOther), nullptr);

    EXPECT_TRUE(a->HasRect(kBox, 0, cur));
    EXPECT_FALSE(a->HasRect(kBox, 1, cur)) << "nil rectangle";
    EXPECT_TRUE(a->HasRectSeries(kBox, cur));
    EXPECT_FALSE(a->HasRectSeries(kBox, kOther));

    // View-space values of the position (10, 20) at depth 7; nil entries give zeros.
    EXPECT_EQ(a->GetPoint(kOrigin, 0, cur), Vector3(Fixed(15), Fixed(30), Fixed(7)));
    EXPECT_EQ(a->GetPoint(kHalf, 1, cur), Vector3());
    EXPECT_EQ(a->GetAnimationPoint(a->GetPointSeries(kOrigin, cur), 1), Vector3(Fixed(20), Fixed(30), Fixed(0)));
    EXPECT_EQ(a->GetAnimationPoint(nullptr, 0), Vector3());
    EXPECT_EQ(a->GetRect(kBox, 0, cur), R(12, 22, 16, 26));
    EXPECT_EQ(a->GetRect(kBox, 1, cur), Rectangle());
    EXPECT_EQ(a->GetLocalRect(kBox, 1, cur), Rectangle());
    // Another sequence by name, while Pose plays.
    EXPECT_EQ(a->GetRect(kBounds, 0, kOther), R(10, 20, 14, 24));
    EXPECT_EQ(a->GetRect(kBounds, 1, cur), R(10, 20, 34, 28));
}

// Frame 1: tiles over x 0-8 and 16-24 (each tested one pixel wider), bounds (0, 0, 24, 8).
TEST_F(TileAnimationGeometryTest, TileHitsUnderTransforms)
{
    struct Case {
        char const* what;
        Placement p;
        Vector2 point;
        bool hit;
    };
    Case const cases[] = {
        {"inTile", {false, 10, 20}, Vector2(14, 24), true},
        {"pastLastColumn", {false, 10, 20}, Vector2(18, 24), true},
        {"gap", {false, 10, 20}, Vector2(19, 24), false},
        {"secondTile", {false, 10, 20}, Vector2(26, 24), true},
        {"boundsCorner", {false, 10, 20}, Vector2(34, 28), true},
        {"outsideBounds", {false, 10, 20}, Vector2(35, 24), false},
        {"hFlip", {false, 10, 20, true}, Vector2(6, 24), true},
        {"hFlipGap", {false, 10, 20, true}, Vector2(0, 24), false},
        {"hFlipSecond", {false, 10, 20, true}, Vector2(-8, 24), true},
        {"rot90", {false, 0, 0, false, false, 90}, Vector2(4, -4), true},
        {"rot90Gap", {false, 0, 0, false, false, 90}, Vector2(4, -12), false},
        {"rot90Second", {false, 0, 0, false, false, 90}, Vector2(4, -20), true},
        {"scale2", {false, 0, 0, false, false, 0, 2, 2}, Vector2(8, 8), true},
        {"scale2Gap", {false, 0, 0, false, false, 0, 2, 2}, Vector2(20, 8), false},
        {"scale2Second", {false, 0, 0, false, false, 0, 2, 2}, Vector2(40, 8), true},
        // Anchor (20, 30) on (100, 100): the frame's corner is at (80, 70).
        {"anchor", {true, 100, 100}, Vector2(84, 74), true},
        {"anchorGap", {true, 100, 100}, Vector2(92, 74), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TileAnimation> a = Make(c.p, kPose, 1);
        EXPECT_FALSE(a->HitTest(c.point)) << "nothing loaded before the first draw";
        Show(*a);
        EXPECT_EQ(a->HitTest(c.point), c.hit);
        EXPECT_EQ(a->IsPointInFrameTiles(&c.point), c.hit);
    }
}

TEST_F(TileAnimationGeometryTest, BoundsScreenAndOverlap)
{
    std::unique_ptr<TileAnimation> a = Make({false, 10, 20}, kPose, 1);
    // Bounds (10, 20, 34, 28), inclusive on every edge.
    EXPECT_TRUE(a->HitTestBounds(Vector2(34, 28)));
    EXPECT_TRUE(a->HitTestBounds(Vector2(10, 20)));
    EXPECT_FALSE(a->HitTestBounds(Vector2(Fixed(34) + Fixed::FromRaw(1), Fixed(28))));
    EXPECT_FALSE(a->HitTestBounds(Vector2(13, 23), kBox)) << "Box is only on frame 0";
    a->SetCurrentFrame(0);
    EXPECT_TRUE(a->HitTestBounds(Vector2(13, 23), kBox));
    EXPECT_FALSE(a->HitTestBounds(Vector2(17, 23), kBox));
    a->SetCurrentFrame(1);

    EXPECT_TRUE(a->IsOnScreen(R(34, 28, 100, 100)));
    EXPECT_FALSE(a->IsOnScreen(R(35, 0, 100, 100)));
    EXPECT_FALSE(a->IsOnScreen(R(0, 0, 100, 19)));

    // Touching at one edge intersects, with an overlap of no width.
    std::unique_ptr<TileAnimation> b = Make({false, 34, 20}, kPose, 1);
    Rectangle overlap = R(1, 1, 1, 1);
    EXPECT_TRUE(a->IntersectsTileAnim(*b));
    EXPECT_TRUE(a->GetOverlap(*b, overlap));
    EXPECT_EQ(overlap, R(34, 20, 34, 28));
    b->SetPosition(Fixed(20), Fixed(24));
    EXPECT_TRUE(b->GetOverlap(*a, overlap));
    EXPECT_EQ(overlap, R(20, 24, 34, 28));
    b->SetPosition(Fixed(35), Fixed(20));
    EXPECT_FALSE(a->IntersectsTileAnim(*b));
    EXPECT_FALSE(a->GetOverlap(*b, overlap));
    EXPECT_EQ(overlap, Rectangle());
    // By a named series: Box is nil on frame 1, so both boxes are (0, 0, 0, 0).
    EXPECT_TRUE(a->IntersectsTileAnim(*b, kBox));

    // Without a bounds series the bounds are the point (0, 0).
    std::unique_ptr<TileAnimation> bare = Make({false, 50, 50}, kBare, 0);
    EXPECT_TRUE(bare->IsOnScreen(R(-10, -10, 10, 10)));
    EXPECT_FALSE(bare->IsOnScreen(R(1, 1, 100, 100)));
    EXPECT_TRUE(bare->HitTestBounds(Vector2(0, 0)));
    EXPECT_FALSE(bare->HitTestBounds(Vector2(50, 50)));
    EXPECT_EQ(bare->GetCellBoundingRect(), R(50, 50, 51, 51));
}

// World to animation space undoes animation to world space, rotations and all; a
// scale of 0 puts that coordinate at 0 instead of dividing.
TEST_F(TileAnimationGeometryTest, InverseTransform)
{
    struct Case {
        char const* what;
        bool anchor, hFlip, vFlip;
        double rx, ry, rz, hs, vs;
    };
    Case const cases[] = {
        {"flips", false, true, true, 0, 0, 0, 1, 1},
        {"anchorRotZ", true, false, false, 0, 0, 30, 1, 1},
        {"allTurns", true, true, false, 20, 45, 100, 1.5, 0.75},
    };
    Vector3 const points[] = {Vector3(Fixed(3), Fixed(4), Fixed(0)), Vector3(Fixed(-12), Fixed(25), Fixed(0))};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TileAnimation> a = Make({c.anchor, 40, 60, c.hFlip, c.vFlip, c.rz, c.hs, c.vs});
        a->SetXRotation(Fixed(c.rx));
        a->SetYRotation(Fixed(c.ry));
        for (Vector3 const& p : points) {
            Vector3 const w = a->VectorAnimationSpaceToWorld(p, -1);
            EXPECT_TRUE(Near(a->VectorWorldSpaceToAnimation(w, -1), p, 0x1000)) << "from " << w;
        }
    }
    std::unique_ptr<TileAnimation> flat = Make({false, 10, 10, false, false, 0, 0, 1});
    Vector3 const q = flat->VectorWorldSpaceToAnimation(Vector3(Fixed(50), Fixed(60), Fixed(0)), -1);
    EXPECT_EQ(q.xy(), Vector2(0, 50));
}

// The entity whose tile animation is under a point, reached from the agent layer.
class AnimatedEntity : public hv::Entity {
public:
    AnimatedEntity(hv::ContextPool& pool, std::unique_ptr<TileAnimation> animation)
        : hv::Entity(pool), m_pAnimation(std::move(animation))
    {
    }
    void Update(uint32_t) override {}
    void SetPosition(Vector3 const& position) override { m_pAnimation->SetPosition(position); }
    Vector3 GetPosition() const override { return m_pAnimation->GetPosition(); }
    TileAnimation* GetAnimation() override { return m_pAnimation.get(); }

private:
    std::unique_ptr<TileAnimation> m_pAnimation;
};

TEST_F(TileAnimationGeometryTest, EntityAtPointUsesTheTileHitTest)
{
    hv::ContextPool pool{};
    hv::AgentContainer container(nullptr);
    AnimatedEntity left(pool, Make({false, 0, 0}, kPose, 1));
    AnimatedEntity right(pool, Make({false, 20, 0}, kPose, 1));
    for (AnimatedEntity* e : {&left, &right}) {
        e->Init();
        e->Enable(true);
        container.AddAgent(e);
        Show(*e->GetAnimation());
    }
    // (22, 4) lies on left's second tile and on right's first: the list order decides.
    EXPECT_EQ(container.FindEntityAtPoint(Vector2(22, 4)), &left);
    // In left's gap, and short of right's bounds.
    EXPECT_EQ(container.FindEntityAtPoint(Vector2(12, 4)), nullptr);
    EXPECT_EQ(container.FindEntityAtPoint(Vector2(26, 4)), &right);
    left.Enable(false);
    EXPECT_EQ(container.FindEntityAtPoint(Vector2(22, 4)), &right);
    EXPECT_EQ(container.FindEntityAtPoint(Vector2(100, 100)), nullptr);
    container.RemoveAllAgents();
}

} // namespace
