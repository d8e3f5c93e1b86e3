/*
 * Tests doors (Transition) and plain interactive volumes in the adventure scene. SetUp writes a
 * zone 5 level before any zone is entered. Door builds a free-standing Transition from a
 * rectangle, setting size and keys through HandleAction and the centre as position before Init, so
 * each case controls its geometry. The tests check where the heroine is sent when crossing a door,
 * the facing she arrives with, highlighting, a touch that carries her to another area, and which
 * volumes join the logical collision pool. Settle steps frames until nothing in the scene is busy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "src/common/activity/adventure/InteractiveVolume.h"
#include "src/common/activity/adventure/InteractiveVolumeFactory.h"
#include "src/common/activity/adventure/Transition.h"
#include "tests/game/interactables/InteractablesFixture.h"

namespace {

using game::InteractiveVolume;
using game::Transition;
using interacttest::Attr;
using interacttest::AttrName;
using interacttest::Placed;

// Converts each whole-number coordinate to Fixed; the tests use it for start points and expected
// points alike.
hv::Vector2 PtD(int x, int y)
{
    return hv::Vector2(hv::Fixed(x), hv::Fixed(y));
}

class DoorTest : public interacttest::InteractablesTest {
protected:
    void SetUp() override
    {
        InteractablesTest::SetUp();
        // The level holds three placements in area 1. "East" is a 40 x 120 door at (460, 380)
        // leading to arena 2 and spawn "Tamsra_1". "Sign" is a volume with an id. The third volume
        // has none.
        WriteZone5(interacttest::PlacedLevel(
            {Placed("Transition", 460, 380,
                    {AttrName("id", "East"), Attr("width", 40), Attr("height", 120), Attr("arena", 2),
                     AttrName("sp", "Tamsra_1")}),
             Placed("InteractiveVolume", 300, 250, {AttrName("id", "Sign"), Attr("width", 40), Attr("height", 20)}),
             Placed("InteractiveVolume", 350, 250, {Attr("width", 40), Attr("height", 20)})}));
    }
    // A door of the rectangle given, made on the scene's services and not placed.
    std::unique_ptr<Transition> Door(int l, int t, int r, int b, uint32_t type, uint32_t wt, uint32_t fd = 0)
    {
        // A door of (100, 200, 140, 260) gets width 40, height 60 and position (120, 230).
        std::unique_ptr<Transition> d(new Transition(*Scene()->GetContextPool(),
                                                     Scene()->GetAnimDataMap().GetAnimData("NullAnimation")));
        d->HandleAction(hvfw::Volume::kKeyWidth, static_cast<uint32_t>(r - l));
        d->HandleAction(hvfw::Volume::kKeyHeight, static_cast<uint32_t>(b - t));
        d->HandleAction(Transition::kKeyType, type);
        d->HandleAction(Transition::kKeyWt, wt);
        d->HandleAction(Transition::kKeyFd, fd);
        // The sum is converted to Fixed before halving, so an odd l + r keeps its half unit.
        d->SetPosition(hv::Vector3(hv::Fixed(l + r) / 2, hv::Fixed(t + b) / 2, hv::Fixed()));
        // Init runs last, so it sees the size, keys and position already set.
        d->Init();
        return d;
    }
    void Settle(int n = 600)
    {
        for (int i = 0; i < n; ++i) {
            // Stops at the first frame where the scene, quests and walker are idle and no arena
            // change is underway, so n is only a ceiling.
            if (Scene()->GetSceneSequencer().IsEmpty() && !Scene()->IsAnyQuestBusy() &&
                Walker().GetSequencer().IsEmpty() && !Walker().IsWalking() && !Scene()->IsTransitionUnderway())
                return;
            Frame();
        }
    }
};

// For the side door spanning 100..140, y is the centre 230 plus h. A point far left (x 20) or
// right (x 400) with wt 0 ends at x 70, 30 left of the left edge. A point at x 90 keeps x 90. With
// wt 1 the point lands at 170, 30 right of the right edge. An unknown type gives (0, 0).
TEST_F(DoorTest, TheWalkToPointCrossesTheDoorAlongItsCentreLine)
{
    EnterZone(4);
    hv::Fixed const h(18); // half the heroine's height, added for side doors
    struct Case {
        char const* name;
        int l, t, r, b;
        uint32_t type, wt;
        int px, py;
        hv::Vector2 expected;
    } const cases[] = {
        {"side door, far off: capped", 100, 200, 140, 260, 0, 0, 20, 300, hv::Vector2(hv::Fixed(70), hv::Fixed(230) + h)},
        {"side door, near: only onto the line", 100, 200, 140, 260, 0, 0, 90, 300,
         hv::Vector2(hv::Fixed(90), hv::Fixed(230) + h)},
        {"side door, beyond it", 100, 200, 140, 260, 0, 0, 400, 300, hv::Vector2(hv::Fixed(70), hv::Fixed(230) + h)},
        {"bottom door", 100, 230, 140, 260, 1, 1, 300, 100, PtD(120, 200)},
        {"side door passed leftward", 100, 200, 140, 260, 0, 1, 400, 300,
         hv::Vector2(hv::Fixed(170), hv::Fixed(230) + h)},
        {"top door", 100, 230, 140, 260, 1, 0, 300, 250, PtD(120, 250)},
        {"a type no door has", 100, 230, 140, 260, 7, 0, 300, 250, PtD(0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Transition> d = Door(c.l, c.t, c.r, c.b, c.type, c.wt);
        // The second argument is the half-height to add for side doors.
        EXPECT_EQ(d->WalktoPointFrom(PtD(c.px, c.py), h), c.expected);
    }
    // From where she stands, with her own height.
    std::unique_ptr<Transition> d = Door(100, 200, 140, 260, 0, 0);
    PlaceAt(20, 300);
    // The expected point is worked out from her current bounds rectangle, so the test holds
    // whatever size the heroine's art has.
    hv::Rectangle const bounds = Walker().GetTileAnimation()->GetRect(game::AdventureCharacter::kBoundsSeries, -1,
                                                                       hv::TileAnimation::CurrentSequence);
    EXPECT_EQ(d->GetMyWalktoPoint(), hv::Vector2(hv::Fixed(70), hv::Fixed(230) + (bounds.bottom - bounds.top) / 2));
}

// Reading the cases: a nonzero fd is taken as the facing. Otherwise type and wt choose it: 0/0
// gives 1, 0/1 gives 3, 1/1 gives 2, and 1/0 gives 0. The unknown type 9 gives 0.
TEST_F(DoorTest, AnArrivalFacingIsDerivedOnceFromTheWayThroughTheDoor)
{
    EnterZone(4);
    struct Case {
        uint32_t type, wt, fd, facing;
    } const cases[] = {{0, 0, 0, 1}, {0, 1, 0, 3}, {1, 1, 0, 2}, {1, 0, 0, 0}, {0, 0, 2, 2}, {9, 1, 0, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.wt << " " << c.fd);
        std::unique_ptr<Transition> d = Door(100, 200, 140, 260, c.type, c.wt, c.fd);
        // Area 0 is none: the scene refuses the change; the facing is the door's.
        d->OnReached();
        EXPECT_EQ(d->GetArrivalFacing(), c.facing);
    }
    // Every door here names area 0, so no OnReached above starts an arena change.
    EXPECT_FALSE(Scene()->IsTransitionUnderway());
}

// With no sparkles value given, the global setting decides. A value of 0 turns highlighting off,
// and 1 or more turns it on, whatever the setting is.
TEST_F(DoorTest, DoorHighlightsFollowSparklesElseTheSetting)
{
    struct Case {
        bool settingOn;
        int sparkles; // -1: none given
        bool highlighted;
    } const cases[] = {{true, -1, false}, {false, -1, true}, {true, 0, false}, {false, 0, false},
                       {true, 1, true},   {true, 2, true},   {false, 2, true}};
    EnterZone(4);
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.settingOn << " " << c.sparkles);
        // The setting is global and is written again on every case, so each case sees only its own
        // value.
        hv::Settings::s_pSettings->SetBoolValue("Disable Door Highlights", c.settingOn);
        // No art and no Init: the flag is read straight after construction and HandleAction.
        std::unique_ptr<Transition> d(new Transition(*Scene()->GetContextPool(), nullptr));
        if (c.sparkles >= 0) {
            EXPECT_TRUE(d->HandleAction(Transition::kKeySparkles, static_cast<uint32_t>(c.sparkles)));
        }
        EXPECT_EQ(d->IsHighlightingDisabled(), !c.highlighted);
    }
}

TEST_F(DoorTest, ATouchedDoorTakesHerThroughToItsSpawnPoint)
{
    EnterZone(4);
    Transition* door = Named<Transition>("East");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetArena(), 2u);
    EXPECT_EQ(door->GetEntry(), hv::HashString("Tamsra_1"));
    EXPECT_EQ(door->GetTypeInfo()->m_uId, hv::HashString("Transition"));
    // She starts in area 1, away from the door. The press and the release go on separate frames at
    // the door's screen position, taken from the camera.
    PlaceAt(200, 400);
    Frame();
    hv::Vector3 const s = Scene()->GetCamera().WorldToScreen(hv::Vector3(hv::Fixed(460), hv::Fixed(380), hv::Fixed()));
    device::PushTouch(s.x.ToInt(), s.y.ToInt(), true);
    Frame();
    device::PushTouch(s.x.ToInt(), s.y.ToInt(), false);
    Frame();
    EXPECT_EQ(Scene()->GetWalkTarget(), door);
    Settle();
    // The door's arena 2 ends in area index 1, where the fixture puts "Tamsra_1" at (700, 300).
    EXPECT_EQ(Scene()->GetCurrentArenaIndex(), 1u);
    EXPECT_EQ(At(), PtD(700, 300));
    EXPECT_EQ(Walker().GetLastIdleDir(), 1u);
}

TEST_F(DoorTest, AVolumeWithAnIdIsTouchableAndOneWithoutLiesInNoPool)
{
    EnterZone(4);
    hv::CollisionPool* logical = Scene()->GetCollisionPoolMap().GetPool(hv::HashString("InteractableLogical"));
    ASSERT_NE(logical, nullptr);
    InteractiveVolume* sign = nullptr;
    InteractiveVolume* plain = nullptr;
    // Transitions also come back as InteractiveVolumes and are skipped. Of the rest, the one named
    // "Sign" goes to sign and the other to plain.
    for (InteractiveVolume* v : AgentsOf<InteractiveVolume>()) {
        if (hv::dynamic_downcast<Transition>(static_cast<hv::RTTIBase*>(v)) != nullptr)
            continue;
        (v->GetName() == hv::HashString("Sign") ? sign : plain) = v;
    }
    ASSERT_TRUE(sign != nullptr && plain != nullptr);
    EXPECT_EQ(sign->GetVolume().GetPoolId(), hv::HashString("InteractableLogical"));
    EXPECT_TRUE(logical->Contains(&sign->GetVolume().GetHull()));
    // A volume without an id gets pool id 0 and stays out of the logical pool.
    EXPECT_EQ(plain->GetVolume().GetPoolId(), 0u);
    EXPECT_FALSE(logical->Contains(&plain->GetVolume().GetHull()));
    // No record of its own: seen as an interactable.
    EXPECT_EQ(sign->GetTypeInfo()->m_uId, hv::HashString("AdventureInteractable"));
    EXPECT_TRUE(sign->IsHighlightingDisabled());
    EXPECT_TRUE(sign->GetTileAnimation()->m_bVisible);
    // 40 x 20 about (300, 250): edges in, a unit beyond out.
    hv::Fixed const e = hv::Fixed::FromRaw(1);
    EXPECT_TRUE(sign->IsWithinLogicalRigExtents(PtD(280, 240)));
    EXPECT_TRUE(sign->IsWithinLogicalRigExtents(PtD(320, 260)));
    EXPECT_FALSE(sign->IsWithinLogicalRigExtents(hv::Vector2(hv::Fixed(320) + e, hv::Fixed(250))));
    EXPECT_FALSE(sign->IsWithinLogicalRigExtents(hv::Vector2(hv::Fixed(300), hv::Fixed(240) - e)));
    // SetCollidable is mirrored at once onto the volume's hull, in both directions.
    sign->SetCollidable(false);
    EXPECT_FALSE(sign->GetCollidable());
    EXPECT_FALSE(sign->GetVolume().GetHull().m_bCollidable);
    sign->SetCollidable(true);
    EXPECT_TRUE(sign->GetVolume().GetHull().m_bCollidable);
}

} // namespace
