// The heroine's pose choosers and the character's walk-to and pick-up that use them, in
// the fixture's zone 5 (area 1: a wall block at x 420..440, y 300..500). The item stands
// at (200, 400) with its "Target" 10 pixels above its "Origin": its world target is
// (200, 390) and its target height 10. She stands at (300, 400).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/core/HashString.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using advtest::AdventureSceneTest;
using game::AdventureCharacter;

// One pose sequence: its "Target" at (tx, 30); its "Origin" so that the stand point is
// the item's target + (dx, 10), i.e. her origin lands at (200 + dx, 400); its reference
// point ("Pick" or "Shoot") at 30 + ry.
struct PoseRow {
    char const* name;
    int dx;
    int ry;
};

content::PlaceholderAnimDesc PoseFile(char const* file, char const* reference, std::vector<PoseRow> const& rows,
                                      bool withReference = true)
{
    content::PlaceholderAnimDesc d;
    d.name = file;
    d.width = 16;
    d.height = 16;
    for (PoseRow const& r : rows) {
        d.sequences.push_back({r.name, 1});
        int const tx = 300;
        d.placedPoints.push_back({"Target", int16_t(tx), 30, {}, r.name});
        d.placedPoints.push_back({"Origin", int16_t(tx + r.dx), 40, {}, r.name});
        if (withReference)
            d.placedPoints.push_back({reference, int16_t(tx), int16_t(30 + r.ry), {}, r.name});
    }
    return d;
}

// Stand points: dx -40 gives (160, 400), -50 (150, 400), +50 (250, 400), +130 (330, 400)
// and +230 (430, 400), inside the wall.
std::vector<content::PlaceholderAnimDesc> PoseFiles()
{
    return {
        // Heights 4, 12, 12 and 30 against 10: the middle family; TakeMid1 is nearer to
        // her but inside the wall.
        PoseFile("PoseTakeFamilies", "Pick",
                 {{"TakeLow0", 130, -4}, {"TakeMid0", -40, -12}, {"TakeMid1", 230, 12}, {"TakeHigh0", 50, -30}}),
        // Equal differences (8 and 12 against 10): the earlier family; of its two free
        // poses the one nearer to her.
        PoseFile("PoseTakeTie", "Pick", {{"TakeLow0", -50, -8}, {"TakeLow1", 130, 8}, {"TakeMid0", 50, -12}}),
        // Every pose of the family in the wall.
        PoseFile("PoseTakeWalled", "Pick", {{"TakeMid0", 230, -10}}),
        // Points without "Pick".
        PoseFile("PoseTakeBare", "Pick", {{"TakeMid0", -40, -10}}, false),
        // Shoot heights are signed: Shoot0's -10 is 20 away from 10; Shoot1 and Shoot2 tie
        // at 0 and the lower number wins though Shoot2 is nearer.
        PoseFile("PoseShootTie", "Shoot", {{"Shoot0", 50, -10}, {"Shoot1", -50, 10}, {"Shoot2", 130, 10}}),
        // The best ones walled: Shoot0 is the fallback.
        PoseFile("PoseShootFallback", "Shoot", {{"Shoot0", -40, -10}, {"Shoot1", 230, 10}}),
        // All walled.
        PoseFile("PoseShootWalled", "Shoot", {{"Shoot0", 230, -10}, {"Shoot1", 230, 10}}),
        // No Shoot0 at all.
        PoseFile("PoseShootNone", "Shoot", {{"Shoot1", -40, 10}}),
        // The character's own take file: TakeMid0 fits.
        PoseFile("TamsraTake", "Pick", {{"TakeMid0", -40, -10}}),
    };
}

class PoseChoiceTest : public AdventureSceneTest {
protected:
    static void SetUpTestSuite()
    {
        AdventureSceneTest::SetUpTestSuite();
        if (Title().empty())
            return;
        std::string const dir = Title() + "/AnimData";
        content::PlaceholderAnimDesc item{
            "PoseItemArt", {{"Idle", 1}}, 40, 40, {}, {}, {}, {{"Origin", 20, 40}, {"Target", 20, 30}}};
        content::PlaceholderAnim::Write(dir, item);
        content::PlaceholderAnimDesc bare{"PoseItemBareArt", {{"Idle", 1}}, 40, 40, {"Origin"}, {}, {}, {}};
        content::PlaceholderAnim::Write(dir, bare);
        for (content::PlaceholderAnimDesc const& d : PoseFiles())
            content::PlaceholderAnim::Write(dir, d);
    }

    void SetUp() override
    {
        AdventureSceneTest::SetUp();
        EnterZone(4);
        ASSERT_NE(Scene(), nullptr);
        PlaceAt(300, 400);
        Frame();
        Walker().GetSequencer().Empty();
    }

    std::unique_ptr<AdventureCharacter> Item(char const* art = "PoseItemArt")
    {
        std::unique_ptr<AdventureCharacter> c(
            new AdventureCharacter(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData(art)));
        c->SetPosition(hv::Vector3(hv::Fixed(200), hv::Fixed(400), hv::Fixed()));
        return c;
    }

    template <class T>
    static T* Queued(int nth = 0)
    {
        for (hvfw::SequencerItem* i : Walker().GetSequencer())
            if (T* t = dynamic_cast<T*>(i))
                if (nth-- == 0)
                    return t;
        return nullptr;
    }
};

TEST_F(PoseChoiceTest, TakePosesByHeightFamilyFreeSpaceAndNearness)
{
    struct Case {
        char const* file;
        char const* art;
        bool found;
        char const* sequence;
        int x, y;
    };
    Case const cases[] = {
        {"PoseTakeFamilies", "PoseItemArt", true, "TakeMid0", 160, 400},
        {"PoseTakeTie", "PoseItemArt", true, "TakeLow1", 330, 400},
        {"PoseTakeWalled", "PoseItemArt", false, "", 0, 0},
        {"PoseTakeBare", "PoseItemArt", false, "", 0, 0},
        {"PoseTakeFamilies", "PoseItemBareArt", false, "", 0, 0},
        {"NoSuchPoseFile", "PoseItemArt", false, "", 0, 0},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(std::string(k.file) + " / " + k.art);
        std::unique_ptr<AdventureCharacter> item = Item(k.art);
        hv::Vector2 stand = P(-1, -1);
        std::string seq = "unchanged";
        EXPECT_EQ(Walker().CheckSelectTakeAnim(*item, k.file, stand, seq), k.found);
        if (k.found) {
            EXPECT_EQ(seq, k.sequence);
            EXPECT_EQ(stand, P(k.x, k.y));
        } else {
            EXPECT_EQ(seq, "unchanged");
            EXPECT_EQ(stand, P(-1, -1));
        }
    }
    // She and the item are untouched.
    EXPECT_EQ(At(), P(300, 400));
}

TEST_F(PoseChoiceTest, ShootPosesBySignedHeightLowestNumberAndTheShoot0Fallback)
{
    struct Case {
        char const* file;
        bool found;
        char const* sequence;
        int x, y;  // the stand point left written (-1: untouched)
    };
    Case const cases[] = {
        {"PoseShootTie", true, "Shoot1", 150, 400},
        {"PoseShootFallback", true, "Shoot0", 160, 400},
        {"PoseShootWalled", false, "unchanged", 430, 400},
        {"PoseShootNone", false, "unchanged", -1, -1},
        {"PoseTakeFamilies", false, "unchanged", -1, -1},
    };
    std::unique_ptr<AdventureCharacter> target = Item();
    for (Case const& k : cases) {
        SCOPED_TRACE(k.file);
        hv::Vector2 stand = P(-1, -1);
        std::string seq = "unchanged";
        EXPECT_EQ(Walker().CheckSelectShootingAnim(*target, k.file, stand, seq), k.found);
        EXPECT_EQ(seq, k.sequence);
        EXPECT_EQ(stand, P(k.x, k.y));
    }
}

TEST_F(PoseChoiceTest, GoWalkToWalksToTheTakeStandOrTheNearerWalkToPoint)
{
    std::unique_ptr<AdventureCharacter> item = Item();
    item->GoWalkTo(7);
    EXPECT_EQ(Scene()->GetWalkTarget(), item.get());
    EXPECT_EQ(Scene()->GetWalkTargetID(), 7u);
    EXPECT_TRUE(Walker().IsKeepWalking());
    game::WalkToSeqItem* walk = Queued<game::WalkToSeqItem>();
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetTarget(), P(160, 400));
    EXPECT_NE(Queued<game::FaceToSeqItem>(), nullptr);
    EXPECT_NE(Queued<game::ClearKeepWalkingSeqItem>(), nullptr);
    RunScript();
    EXPECT_FALSE(Walker().IsKeepWalking());
    Scene()->SetWalkTarget(nullptr, 0xFFFFFFFFu);

    // No take pose: the art has no walk-to points either, so both read (0, 0).
    std::unique_ptr<AdventureCharacter> bare = Item("PoseItemBareArt");
    bare->GoWalkTo(8);
    walk = Queued<game::WalkToSeqItem>();
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetTarget(), P(0, 0));
    Walker().GetSequencer().Empty();
    Scene()->SetWalkTarget(nullptr, 0xFFFFFFFFu);
}

TEST_F(PoseChoiceTest, PickUpPlaysTheChosenPoseOrForcedTheMiddleOneOrOnlyTurns)
{
    struct Case {
        char const* what;
        char const* art;
        bool force;
        bool takeFileHasMid0;
        char const* played;  // null: she only turns
    };
    Case const cases[] = {
        {"a fitting pose", "PoseItemArt", false, true, "TakeMid0"},
        {"no pose, not forced", "PoseItemBareArt", false, true, nullptr},
        {"no pose, forced", "PoseItemBareArt", true, true, "TakeMid0"},
        {"no pose, forced, no TakeMid0 in the file", "PoseItemBareArt", true, false, nullptr},
    };
    std::string const dir = Title() + "/AnimData";
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        if (!k.takeFileHasMid0)
            content::PlaceholderAnim::Write(dir, PoseFile("TamsraTake", "Pick", {{"TakeLow0", -40, -10}}));
        device::ClearDebugLines();
        std::unique_ptr<AdventureCharacter> item = Item(k.art);
        item->PickUp(k.force);
        game::PlaySpecialAnimationSeqItem* play = Queued<game::PlaySpecialAnimationSeqItem>();
        if (k.played != nullptr) {
            ASSERT_NE(play, nullptr);
            EXPECT_EQ(play->GetFile(), "TamsraTake");
            EXPECT_EQ(play->GetSeq(), hv::HashString(k.played));
            EXPECT_EQ(Queued<game::FaceToSeqItem>(), nullptr);
        } else {
            EXPECT_EQ(play, nullptr);
            EXPECT_NE(Queued<game::FaceToSeqItem>(), nullptr);
        }
        EXPECT_NE(Queued<game::ClearKeepWalkingSeqItem>(), nullptr);
        bool warned = false;
        for (std::string const& line : device::DebugLines())
            warned = warned || line.find("TakeMid0") != std::string::npos;
        EXPECT_EQ(warned, !k.takeFileHasMid0);
        Walker().GetSequencer().Empty();
    }
    content::PlaceholderAnim::Write(dir, PoseFiles().back());
}

} // namespace
