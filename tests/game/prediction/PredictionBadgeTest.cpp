// The prediction badge bookkeeping on the save bytes, and the composite classes under it.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/Settings.h"
#include "src/common/activity/adventure/prediction/PredictionComposite.h"
#include "src/common/activity/adventure/prediction/PredictionData.h"
#include "src/common/activity/adventure/prediction/PredictionLeaf.h"
#include "src/common/activity/shared/Composite.h"
#include "src/common/activity/shell/GameTitle.h"
#include "tests/support/SceneHarness.h"

namespace {

using game::PredictionData;

const uint32_t kPbFirstByte = 1682;

class PredictionBadgeTest : public SceneHarness {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        Enter();
    }
    static uint8_t Byte(uint32_t offset) { return Save().Bytes()[offset]; }
    static void SetByte(uint32_t offset, uint8_t v) { Save().Bytes()[offset] = v; }
    static bool Earned(uint32_t badge) { return game::GameTitle::s_Badges[badge].m_uEarned != 0; }
    static size_t InProfile(uint32_t badge)
    {
        std::vector<uint32_t> const all = device::Badges(0);
        return static_cast<size_t>(std::count(all.begin(), all.end(), badge));
    }
    // Marks every listed question of the zone but the one in slot skip.
    static void AnswerAllBut(int zone, int skip)
    {
        for (int j = 0; j < game::GetNumberOfPredictions(zone); ++j)
            if (j != skip)
                SetByte(kPbFirstByte + 12 * zone + j, 1);
    }
};

TEST_F(PredictionBadgeTest, TheLastQuestionOfAZoneAwardsItsBadgeOnce)
{
    AnswerAllBut(0, 5);
    PredictionData::SetPredictionOKForBadge(0, "MouseHole");
    EXPECT_FALSE(Earned(14)) << "Arrow is still open";
    PredictionData::SetPredictionOKForBadge(0, "Arrow");
    EXPECT_EQ(Byte(kPbFirstByte + 5), 1);
    EXPECT_TRUE(Earned(14));
    size_t const once = InProfile(game::GameBadge::eBadgePredictions);
    PredictionData::SetPredictionOKForBadge(0, "Arrow");
    PredictionData::SetPredictionOKForBadge(0, "Bowl");
    EXPECT_EQ(InProfile(game::GameBadge::eBadgePredictions), once);
    EXPECT_FALSE(Earned(15));
}

// Each call reads the save bytes as they are: answers from before a restart count, and a
// save cleared meanwhile (a reset, another player) is not overruled by earlier answers.
TEST_F(PredictionBadgeTest, EveryCallReadsTheSaveBytesAfresh)
{
    // Answers that reach the save some other way (a restart reads them from the file)
    // count at the next answer.
    PredictionData::SetPredictionOKForBadge(3, "Z4_DarkCorner");
    for (uint32_t j = 1; j <= 4; ++j)
        SetByte(kPbFirstByte + 36 + j, 1);
    PredictionData::SetPredictionOKForBadge(3, "Z4_Snake");
    EXPECT_TRUE(Earned(17));

    // A save cleared meanwhile (a reset, another player) is not overruled by answers
    // recorded before.
    for (char const* name : {"Z5_Windowsill", "Z5_Spiderweb", "Z5_Ice", "Z5_Bucket_Lid", "Z5_LadybugPupa"})
        PredictionData::SetPredictionOKForBadge(4, name);
    EXPECT_EQ(Byte(1732), 1);
    SetByte(kPbFirstByte + 48, 0);
    PredictionData::SetPredictionOKForBadge(4, "Z5_RedBook");
    EXPECT_FALSE(Earned(18)) << "Z5_Windowsill was cleared from the save";
    PredictionData::SetPredictionOKForBadge(4, "Z5_Windowsill");
    EXPECT_TRUE(Earned(18));
}

TEST_F(PredictionBadgeTest, SlotsAreTheZoneListsPositions)
{
    struct {
        unsigned zone;
        char const* name;
        uint32_t byte;
    } const cases[] = {
        {0, "MouseHole", 1682}, {1, "Creek", 1694}, {2, "Creek", 1711}, {2, "MumBear", 1717},
        {3, "Z4_Snake", 1723},  {4, "Z5_Ice", 1732}, {4, "Z5_RedBook", 1735},
    };
    for (auto const& c : cases) {
        std::vector<uint8_t> before(Save().Bytes() + kPbFirstByte, Save().Bytes() + kPbFirstByte + 60);
        PredictionData::SetPredictionOKForBadge(c.zone, c.name);
        EXPECT_EQ(Byte(c.byte), 1) << c.name;
        before[c.byte - kPbFirstByte] = 1;
        EXPECT_EQ(std::vector<uint8_t>(Save().Bytes() + kPbFirstByte, Save().Bytes() + kPbFirstByte + 60), before)
            << c.name << ": only its own byte changes";
    }
}

TEST_F(PredictionBadgeTest, UnlistedQuestionsAndZonesRecordNothing)
{
    AnswerAllBut(3, 0);
    std::vector<uint8_t> const before(Save().Bytes() + kPbFirstByte, Save().Bytes() + kPbFirstByte + 60);
    PredictionData::SetPredictionOKForBadge(3, "Z4_Rock");
    PredictionData::SetPredictionOKForBadge(5, "MouseHole");
    PredictionData::SetPredictionOKForBadge(0, "Creek");
    EXPECT_EQ(std::vector<uint8_t>(Save().Bytes() + kPbFirstByte, Save().Bytes() + kPbFirstByte + 60), before);
    EXPECT_FALSE(Earned(17)) << "Z4_Rock must not stand in for the zone's first question";
}

TEST_F(PredictionBadgeTest, AwardAllBadgesSkipsTheAwardButKeepsTheAnswer)
{
    hv::Settings::s_pSettings->SetBoolValue("Award All Badges", true);
    AnswerAllBut(1, 10);
    PredictionData::SetPredictionOKForBadge(1, "Spider_Level");
    EXPECT_EQ(Byte(kPbFirstByte + 12 + 10), 1);
    EXPECT_FALSE(Earned(15));
    // Once the setting is off again, any later answer of the complete zone awards it.
    hv::Settings::s_pSettings->SetBoolValue("Award All Badges", false);
    PredictionData::SetPredictionOKForBadge(1, "Leaf");
    EXPECT_TRUE(Earned(15));
}

TEST(PredictionCompositeTest, ChildrenLeavesAndFinding)
{
    composite::Composite root;
    EXPECT_EQ(root.getChild(-1).get(), nullptr);
    boost::shared_ptr<game::PredictionComposite> zone0(new game::PredictionComposite());
    boost::shared_ptr<game::PredictionComposite> zone1(new game::PredictionComposite());
    root.add(zone0);
    root.add(zone1);
    EXPECT_EQ(root.getChild(-1).get(), zone0.get());
    EXPECT_EQ(root.getChild(1).get(), zone1.get());
    EXPECT_EQ(root.getChild(5).get(), nullptr);
    EXPECT_TRUE(zone1->HasPlayedOnce()) << "no children: nothing left to answer";

    boost::shared_ptr<game::PredictionLeaf> a(new game::PredictionLeaf("A", true, 0));
    boost::shared_ptr<game::PredictionLeaf> b(new game::PredictionLeaf("B", false, 0));
    zone0->add(a);
    zone0->add(b);
    EXPECT_FALSE(zone0->HasPlayedOnce());
    b->SetPlayed(true);
    EXPECT_TRUE(zone0->HasPlayedOnce());

    game::PredictionLeaf key("B", false, 0);
    EXPECT_EQ(zone0->GetLeafIndex(&key), 1);
    game::PredictionLeaf stranger("C", false, 0);
    EXPECT_EQ(zone0->GetLeafIndex(&stranger), -1);
    // find goes by identity: a leaf of the same name is not found, the very leaf is.
    EXPECT_EQ(root.find(&key), nullptr);
    EXPECT_EQ(root.find(b.get()), b.get());
    EXPECT_EQ(root.find(nullptr), nullptr);
    zone0->remove(a);
    EXPECT_EQ(zone0->getChild(0).get(), b.get());
}

} // namespace
