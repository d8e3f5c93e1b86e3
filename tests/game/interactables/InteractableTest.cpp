/*
 * Tests the base AdventureInteractable and Barrel. SetUp writes a level with an interactable
 * "Plate" and two barrels, one dropping "Key" and one with no drop, then enters the zone, so every
 * test starts inside area 1. Make builds a free-standing interactable on the fixture's rig art,
 * whose name encodes the hotspots it carries. The tests check rig boxes and their pool
 * registration, extent tests, collidable propagation, the pressure-plate highlight rule, and that
 * level placements go through the right factories.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Rectangle.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureInteractableFactory.h"
#include "src/common/activity/adventure/interactables/Barrel.h"
#include "src/common/activity/adventure/interactables/BarrelFactory.h"
#include "tests/game/interactables/InteractablesFixture.h"

namespace {

using game::AdventureInteractable;
using interacttest::Attr;
using interacttest::AttrName;
using interacttest::Placed;

class InteractableBaseTest : public interacttest::InteractablesTest {
protected:
    void SetUp() override
    {
        InteractablesTest::SetUp();
        WriteZone5(interacttest::PlacedLevel(
            {Placed("AdventureInteractable", 250, 300, {AttrName("id", "Plate"), Attr("loop", 0)}),
             Placed("Barrel", 300, 300, {AttrName("id", "Full"), AttrName("drop", "Key")}),
             Placed("Barrel", 350, 300, {AttrName("id", "Empty")})}));
        EnterZone(4);
    }

    // An interactable on the art named, at (200, 300), updated once.
    std::unique_ptr<AdventureInteractable> Make(std::string const& art)
    {
        // The interactable is positioned, initialised and updated once with zero elapsed time, so
        // its rig and hulls exist before the test reads them.
        std::unique_ptr<AdventureInteractable> i(
            new AdventureInteractable(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData(art)));
        i->SetPosition(hv::Vector3(hv::Fixed(200), hv::Fixed(300), hv::Fixed()));
        i->Init();
        i->Update(0);
        return i;
    }
    static hv::CollisionPool* Pool(char const* name)
    {
        return Scene()->GetCollisionPoolMap().GetPool(hv::HashString(name));
    }
};

// Boxes are counted up to the first missing digit: "RigArt013" has hotspots 0 and 1, then 2 is
// missing, so 2 boxes. The "3" is ignored.
TEST_F(InteractableBaseTest, TheRigHasOneBoxPerHotspotUpToTheFirstMissingDigit)
{
    struct Case {
        char const* art;
        int boxes;
    } const cases[] = {{"RigArt", 0}, {"RigArt0", 1}, {"RigArt01", 2}, {"RigArt013", 2}, {"RigArt0123456789", 10}};
    hv::CollisionPool* logical = Pool("InteractableLogical");
    hv::CollisionPool* body = Pool("Interactable");
    ASSERT_NE(logical, nullptr);
    ASSERT_NE(body, nullptr);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.art);
        // The pool count is taken before each build, so boxes left from earlier cases or from the
        // level do not matter.
        uint32_t const before = logical->GetCount();
        std::unique_ptr<AdventureInteractable> i = Make(c.art);
        ASSERT_EQ(i->GetLogicalRig().GetHullCount(), c.boxes);
        // Each box registers in the logical pool, and destroying the interactable removes exactly
        // those boxes again.
        EXPECT_EQ(logical->GetCount(), before + static_cast<uint32_t>(c.boxes));
        for (int k = 0; k < c.boxes; ++k) {
            EXPECT_TRUE(i->GetLogicalRig().GetHullAtIndex(k)->m_bCollidable);
            EXPECT_EQ(i->GetLogicalRig().GetHullAtIndex(k)->m_pOwner, i.get());
        }
        EXPECT_TRUE(body->Contains(i->GetCollisionHull()));
        EXPECT_TRUE(i->GetParticle().m_bFixed);
        EXPECT_EQ(i->GetCollider(), hv::HashString("Collision0"));
        // The hull pointer is kept before reset only so it can be compared with the pool's
        // contents after destruction. It is not dereferenced.
        AdventureInteractable* raw = i.get();
        hv::RectangleHull* hull = raw->GetCollisionHull();
        i.reset();
        EXPECT_EQ(logical->GetCount(), before);
        EXPECT_FALSE(body->Contains(hull));
    }
}

// Box 0 spans (0, 0)-(10, 10) and box 1 spans (20, 5)-(30, 15), giving extents 30 x 15. The point
// at left + 15, top + 2 lies in neither box but is inside the extents, so the test is against the
// bounding rectangle.
TEST_F(InteractableBaseTest, ThePointsWithinTheRigAreTheUnionOfItsBoxesEdgesIncluded)
{
    std::unique_ptr<AdventureInteractable> i = Make("RigArt01");
    hv::Rectangle const r = i->GetLogicalRig().GetMaxExtents();
    // Box 0 is 10 x 10 at (0, 0) of the frame, box 1 10 x 10 at (20, 5).
    EXPECT_EQ(r.right - r.left, hv::Fixed(30));
    EXPECT_EQ(r.bottom - r.top, hv::Fixed(15));
    hv::Fixed const e = hv::Fixed::FromRaw(1);
    struct Case {
        char const* name;
        hv::Fixed x, y;
        bool within;
    } const cases[] = {
        {"top left", r.left, r.top, true},
        {"bottom right", r.right, r.bottom, true},
        {"between the boxes", r.left + hv::Fixed(15), r.top + hv::Fixed(2), true},
        {"left of it", r.left - e, r.top, false},
        {"right of it", r.right + e, r.bottom, false},
        {"above it", r.left, r.top - e, false},
        {"below it", r.right, r.bottom + e, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(i->IsWithinLogicalRigExtents(hv::Vector2(c.x, c.y)), c.within);
    }
}

// With no boxes the extents shrink to the point (0, 0). Even the object's own position (200, 300)
// is outside them.
TEST_F(InteractableBaseTest, WithoutHotspotsOnlyTheOriginIsWithin)
{
    std::unique_ptr<AdventureInteractable> i = Make("RigArt");
    EXPECT_TRUE(i->IsWithinLogicalRigExtents(hv::Vector2()));
    EXPECT_FALSE(i->IsWithinLogicalRigExtents(hv::Vector2(hv::Fixed(1), hv::Fixed())));
    EXPECT_FALSE(i->IsWithinLogicalRigExtents(hv::Vector2(hv::Fixed(200), hv::Fixed(300))));
}

TEST_F(InteractableBaseTest, TheRigFollowsTheBodysCollidableFlag)
{
    std::unique_ptr<AdventureInteractable> i = Make("RigArt01");
    // The rig takes the body's flag during Update, which is why each change is followed by
    // Update(0).
    i->SetCollidable(false);
    i->Update(0);
    EXPECT_FALSE(i->GetLogicalRig().GetHullAtIndex(0)->m_bCollidable);
    EXPECT_FALSE(i->GetLogicalRig().GetHullAtIndex(1)->m_bCollidable);
    i->SetCollidable(true);
    i->Update(0);
    EXPECT_TRUE(i->GetLogicalRig().GetHullAtIndex(1)->m_bCollidable);
}

// Only the exact id "PressurePlate" turns highlighting off. "Pressure" and "Plate" keep it on. The
// id is set before Init.
TEST_F(InteractableBaseTest, OnlyAPressurePlateLosesItsSparkle)
{
    struct Case {
        char const* id;
        bool sparkleOff;
    } const cases[] = {{"PressurePlate", true}, {"Plate", false}, {"Pressure", false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<AdventureInteractable> i(
            new AdventureInteractable(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData("RigArt0")));
        EXPECT_TRUE(i->HandleAction(AdventureInteractable::kKeyId, hv::HashString(c.id)));
        i->Init();
        EXPECT_EQ(i->GetName(), hv::HashString(c.id));
        EXPECT_EQ(i->IsHighlightingDisabled(), c.sparkleOff);
        // When an indicator exists, asking it to highlight must still leave it hidden.
        if (c.sparkleOff && i->GetIndicator() != nullptr) {
            i->Highlight(true);
            EXPECT_FALSE(i->GetIndicator()->m_bVisible);
        }
    }
}

TEST_F(InteractableBaseTest, TheLevelPlacesInteractablesAndBarrelsThroughTheirFactories)
{
    EXPECT_EQ(game::AdventureInteractableFactory().GetElementTypeId(), hv::HashString("AdventureInteractable"));
    EXPECT_EQ(game::BarrelFactory().GetElementTypeId(), hv::HashString("Barrel"));
    AdventureInteractable* plate = Named<AdventureInteractable>("Plate");
    ASSERT_NE(plate, nullptr);
    // Plate is a plain interactable, while a Barrel is also an AdventureInteractable.
    EXPECT_FALSE(plate->IsA<game::Barrel>());
    EXPECT_EQ(plate->GetTypeInfo()->m_uId, hv::HashString("AdventureInteractable"));
    // The level's attributes reached it ("loop" 0 on the body).
    ASSERT_NE(plate->GetTileAnimation(), nullptr);
    EXPECT_FALSE(plate->GetTileAnimation()->GetLoop());

    struct Case {
        char const* name;
        uint32_t target;
    } const cases[] = {{"Full", hv::HashString("Key")}, {"Empty", game::Barrel::kNoTarget}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        game::Barrel* barrel = Named<game::Barrel>(c.name);
        ASSERT_NE(barrel, nullptr);
        EXPECT_EQ(barrel->GetTypeInfo()->m_uId, hv::HashString("Barrel"));
        EXPECT_TRUE(barrel->IsA<AdventureInteractable>());
        EXPECT_EQ(barrel->GetTarget(), c.target);
        // A barrel's art is the zone's interactives unless a style names other art.
        ASSERT_NE(barrel->GetTileAnimation(), nullptr);
    }
    EXPECT_EQ(game::Barrel::kNoTarget, 0u);
}

TEST_F(InteractableBaseTest, DropStaysWithTheBarrel)
{
    game::Barrel* barrel = Named<game::Barrel>("Empty");
    ASSERT_NE(barrel, nullptr);
    uint32_t const name = barrel->GetName();
    // "drop" is the barrel's own: the name and the body's sequence stay as they were.
    uint32_t const shown = barrel->GetTileAnimation()->GetCurrentSequenceHash();
    // Setting the drop changes only the target.
    EXPECT_TRUE(barrel->HandleAction(game::Barrel::kKeyDrop, hv::HashString("Stick")));
    EXPECT_EQ(barrel->GetTarget(), hv::HashString("Stick"));
    EXPECT_EQ(barrel->GetName(), name);
    EXPECT_EQ(barrel->GetTileAnimation()->GetCurrentSequenceHash(), shown);
}

} // namespace
