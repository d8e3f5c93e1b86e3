/*
 * Exercises JournalFactTouch::Touch on the satchel fixture, with the test owning the script
 * sequencer that Touch fills. Touch returns the clip chosen for the fact and queues it in that
 * script under kFactLineId. RunToEnd then steps the frame and the script together, noting whether
 * the journal button lit at any point. Found reads a fact as found when its kFactNotFound bit is
 * clear, and the tests compare save fields, badges and started sounds.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/adventure/JournalFactTouch.h"
#include "src/common/activity/shell/GameBadge.h"
#include "tests/game/adventure/SatchelFixture.h"

namespace {

typedef game::GameSaveData TouchSave;
typedef game::JournalFactId::FactId TouchFact;

class JournalFactTouchTest : public satchel_test::SatchelTest {
protected:
    void SetUp() override
    {
        SatchelTest::SetUp();
        Build();
    }
    std::string Touch(int fact)
    {
        // The int is cast straight to the fact enum, so ids outside the table such as -1 reach
        // Touch unchanged.
        return game::JournalFactTouch::Touch(static_cast<TouchFact>(fact), m_Script, m_pSatchel.get());
    }
    // Runs the quest's script to its end; whether the journal button was lit in between.
    bool RunToEnd()
    {
        bool lit = false;
        // Capped at 600 frames. Each pass advances the fixture, then the script by one frame's
        // time, and ORs in the highlight so a brief lighting still counts.
        for (int i = 0; i < 600 && !m_Script.IsEmpty(); ++i) {
            Frame();
            m_Script.Update(kFrameMs);
            lit = lit || m_pSatchel->IsJournalHighlighted();
        }
        return lit;
    }
    static bool Found(int fact) { return !Save().IsSet(TouchSave::kFactNotFound, fact); }

    hvfw::Sequencer m_Script;
};

TEST_F(JournalFactTouchTest, TheFirstFindUnlocksTheFactLightsTheJournalAndSparkles)
{
    // The flag is cleared first so the check below proves this touch raised it. The audio is
    // cleared so Started holds only this touch's sounds.
    Save().Set(TouchSave::kNewJournalContent, 0);
    device::ClearAudioRecords();
    std::string const line = Touch(2);
    game::JournalFactItem const mouse = game::Journal::GetFactFromId(static_cast<TouchFact>(2));
    EXPECT_NE(std::find(mouse.m_vClipIds.begin(), mouse.m_vClipIds.end(), line), mouse.m_vClipIds.end()) << line;
    EXPECT_TRUE(Found(2));
    EXPECT_TRUE(Save().IsSet(TouchSave::kNewJournalContent));
    // The first touch moves fact 2's rotation position from 0 to 1.
    EXPECT_EQ(Save().Get(TouchSave::kFactPosition, 2), 1);
    EXPECT_TRUE(game::GameBadge::IsEarned(game::GameBadge::eBadgeFactFound));
    // Exactly one script entry carries the fact-line id before the script runs.
    EXPECT_EQ(m_Script.HasSeqID(game::JournalFactTouch::kFactLineId), 1u);
    EXPECT_TRUE(RunToEnd());
    EXPECT_FALSE(m_pSatchel->IsJournalHighlighted());
    std::vector<std::string> const heard = Started();
    // The clip plays before the sparkle, and nothing else starts.
    EXPECT_EQ(heard, (std::vector<std::string>{line, "SFX_InventorySparkle"}));
}

TEST_F(JournalFactTouchTest, ARepeatSpeaksTheNextClipWithoutTheFirstFindsShow)
{
    // The first touch runs to its end so its script and highlight are gone before the repeat.
    std::string const first = Touch(2);
    RunToEnd();
    Save().Set(TouchSave::kNewJournalContent, 0);
    device::ClearAudioRecords();
    std::string const second = Touch(2);
    EXPECT_NE(second, first);
    EXPECT_FALSE(Save().IsSet(TouchSave::kNewJournalContent));
    EXPECT_FALSE(RunToEnd()) << "the journal lights only on the first find";
    EXPECT_EQ(Started(), std::vector<std::string>{second});
}

TEST_F(JournalFactTouchTest, ANewTouchCutsOffAFactLineStillWaiting)
{
    Touch(4);
    Touch(5);
    // Touching 5 while fact 4's line waits leaves one fact-line entry, not two.
    EXPECT_EQ(m_Script.HasSeqID(game::JournalFactTouch::kFactLineId), 1u);
    device::ClearAudioRecords();
    RunToEnd();
    // The first find's sparkles stay; only the earlier line goes.
    std::vector<std::string> heard = Started();
    game::JournalFactItem const wheat = game::Journal::GetFactFromId(static_cast<TouchFact>(4));
    game::JournalFactItem const chicken = game::Journal::GetFactFromId(static_cast<TouchFact>(5));
    int lines = 0;
    for (std::string const& clip : heard) {
        EXPECT_EQ(std::find(wheat.m_vClipIds.begin(), wheat.m_vClipIds.end(), clip), wheat.m_vClipIds.end()) << clip;
        lines += std::find(chicken.m_vClipIds.begin(), chicken.m_vClipIds.end(), clip) != chicken.m_vClipIds.end();
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(JournalFactTouchTest, TheLastFactOfAGroupEarnsTheGroupBadge)
{
    // Marking 16 to 22 found leaves 23 as the only one missing, so touching it completes the
    // group.
    for (int f = 16; f < 23; ++f)
        Save().Set(TouchSave::kFactNotFound, f, 0);
    EXPECT_FALSE(game::GameBadge::IsEarned(static_cast<game::GameBadge::eGameBadge>(3)));
    Touch(23);
    EXPECT_TRUE(game::GameBadge::IsEarned(static_cast<game::GameBadge::eGameBadge>(3)));
    EXPECT_FALSE(game::GameBadge::IsEarned(static_cast<game::GameBadge::eGameBadge>(1)));
}

TEST_F(JournalFactTouchTest, AnIdOutsideTheTableDoesNothingButSayIt)
{
    // Snapshot of every save byte, to show the bad ids write nothing.
    std::vector<uint8_t> const before(Save().Bytes(), Save().Bytes() + TouchSave::kSize);
    for (int fact : {40, 41, -1}) {
        EXPECT_EQ(Touch(fact), "");
        EXPECT_TRUE(m_Script.IsEmpty());
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Save().Bytes()));
    // One diagnostic per bad id: three.
    EXPECT_EQ(Diagnostics("JournalFactTouch: no fact"), 3u);
    EXPECT_FALSE(game::GameBadge::IsEarned(game::GameBadge::eBadgeFactFound));
}

} // namespace
