// The story quests' own script steps: a condition change, a lit slot, the satchel rolled
// up, a tweened point, and the two one-flag thunks.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"
#include "tests/support/QuestScene.h"

namespace {

using game::AbstractAdventureInventory;

// A story quest that counts its saves.
class SaveCountingQuest : public game::AdventureQuest {
public:
    SaveCountingQuest(uint32_t id, game::AdventureQuestManager* manager) : game::AdventureQuest(4, id, manager) {}
    void Save() override
    {
        ++saves;
        game::AdventureQuest::Save();
    }
    int saves = 0;

    typedef game::QuestBit<SaveCountingQuest> Bit;
    static constexpr Bit kFirst = Bit::At(2);
    static constexpr Bit kSecond = Bit::At(3);
    static constexpr Bit kThird = Bit::At(4);
};

class QuestScriptStepsTest : public questscene::QuestScene {
protected:
    static void SetUpTestSuite()
    {
        QuestScene::SetUpTestSuite();
        if (!Title().empty())
            WriteZoneLevel(1, questscene::ZoneLevel(1));
    }
    void StartZone()
    {
        UseQuest<SaveCountingQuest>(5);
        Start(1);
        ASSERT_TRUE(RunScript());
    }
    game::SatchelInventory& Satchel() { return Scene()->GetSatchel(); }
    // Frames until the script is empty; how many it took.
    int Frames(int limit = 600)
    {
        int n = 0;
        while (!Script().IsEmpty() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
};

// A condition step by mask or by the quest's named bits: on 0x81, each sets, then clears,
// only the bits it names, with one save each, when the script reaches it.
TEST_F(QuestScriptStepsTest, ConditionStepChangesExactlyItsBitsWithOneSave)
{
    using Q = SaveCountingQuest;
    struct Case {
        char const* what;
        std::function<game::SetConditionSeqItem*(Q*)> set, clear;
        unsigned long long afterSet, afterClear;
    } const cases[] = {
        {"a mask", [](Q* q) { return new game::SetConditionSeqItem(q, 0x1C, true); },
         [](Q* q) { return new game::SetConditionSeqItem(q, 0x85, false); }, 0x9D, 0x18},
        {"named bits", [](Q* q) { return new game::SetQuestBitSeqItem(q, Q::kFirst | Q::kSecond | Q::kThird, true); },
         [](Q* q) { return new game::SetQuestBitSeqItem(q, Q::kFirst | Q::kThird, false); }, 0x9D, 0x89},
    };
    StartZone();
    auto* quest = QuestOf<Q>(5);
    ASSERT_NE(quest, nullptr);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        quest->resetConditions();
        quest->setCondition(0x81, true);
        int const before = quest->saves;
        Script().AppendItem(c.set(quest));
        EXPECT_EQ(quest->GetBitset(), 0x81u) << "nothing until the script reaches it";
        Frames();
        EXPECT_EQ(quest->GetBitset(), c.afterSet);
        EXPECT_EQ(quest->saves, before + 1);
        EXPECT_EQ(Condition(5), c.afterSet) << "in the save record at once";

        // Either is a condition step to whoever reads the script.
        Script().AppendItem(c.clear(quest));
        EXPECT_NE(dynamic_cast<game::SetConditionSeqItem*>(*Script().begin()), nullptr);
        Frames();
        EXPECT_EQ(quest->GetBitset(), c.afterClear);
        EXPECT_EQ(quest->saves, before + 2);
    }
}

TEST_F(QuestScriptStepsTest, SlotHighlightLightsAValidSlotOnlyAndEndsAtOnce)
{
    StartZone();
    Script().AppendItem(new game::InventorySlotHighlightSeqItem(&Satchel(), 2, true));
    EXPECT_EQ(Frames(), 1);
    EXPECT_TRUE(Satchel().GetHighlightFlag(2));
    Script().AppendItem(new game::InventorySlotHighlightSeqItem(&Satchel(), 2, false));
    Frames();
    EXPECT_FALSE(Satchel().GetHighlightFlag(2));

    // A name lookup for an item that has gone answers the slot count.
    device::ClearDebugLines();
    uint32_t const gone = Satchel().FindByName("Crown");
    ASSERT_EQ(gone, Satchel().GetListSize());
    for (uint32_t slot : {gone, 0xFFFFu, 0x10000u}) {
        Script().AppendItem(new game::InventorySlotHighlightSeqItem(&Satchel(), slot, true));
        EXPECT_EQ(Frames(), 1);
    }
    for (unsigned short k = 0; k < Satchel().GetListSize(); ++k)
        EXPECT_FALSE(Satchel().GetHighlightFlag(k)) << k;
    EXPECT_EQ(Diagnostics("InventorySlotHighlightSeqItem"), 3u);
}

// The hide step always plays the roll-up, even on a hidden satchel.
TEST_F(QuestScriptStepsTest, HideStepRollsUpWhateverTheSatchelIsDoing)
{
    struct Row {
        char const* what;
        uint32_t start;
    } const rows[] = {{"open", AbstractAdventureInventory::kVisible},
                      {"hidden", AbstractAdventureInventory::kHidden},
                      {"unrolling", AbstractAdventureInventory::kHiddenToVisible}};
    StartZone();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        Satchel().SwitchToState(AbstractAdventureInventory::kVisible);
        Satchel().SwitchToState(row.start);
        ASSERT_EQ(Satchel().GetState(), row.start);
        Script().AppendItem(new game::HideInventorySeqItem(Satchel()));
        Frame();
        EXPECT_FALSE(Script().IsEmpty());
        EXPECT_EQ(Satchel().GetState(), AbstractAdventureInventory::kVisibleToHidden);
        int const frames = Frames();
        EXPECT_GT(frames, 1);
        EXPECT_LT(frames, 600);
        EXPECT_EQ(Satchel().GetState(), AbstractAdventureInventory::kHidden);
    }
    // The show step after a hide step, reached during the roll-up, unrolls at once.
    Satchel().SwitchToState(AbstractAdventureInventory::kVisible);
    Script().AppendItem(new game::HideInventorySeqItem(Satchel()));
    Script().AppendItem(new game::ShowInventorySeqItem(AbstractAdventureInventory::kVisible, &Satchel()));
    Frame();
    Script().PopItem();
    Frame();
    EXPECT_EQ(Satchel().GetState(), AbstractAdventureInventory::kHiddenToVisible);
    Frames();
    EXPECT_EQ(Satchel().GetState(), AbstractAdventureInventory::kVisible);
}

// Every frame from the one the script reaches it to the completion hands a value to the
// function; the frame after ends the step silently.
TEST(QuestTweenStepTest, HandsEveryFramesValueAndEndsTheFrameAfterCompletion)
{
    std::vector<hv::Vector2> seen;
    hvfw::Sequencer script;
    hv::Vector2 const from(hv::Fixed(100), hv::Fixed(200)), to(hv::Fixed(300), hv::Fixed(100));
    script.AppendItem(new game::TweenVectorFunctionSeqItem<hv::Vector2>(
        [&](hv::Vector2 const& v) { seen.push_back(v); }, 1000, from, to, 0));
    script.Update(100);
    ASSERT_EQ(seen.size(), 1u) << "called in the frame the script reaches it";
    EXPECT_EQ(seen[0].x, from.x) << "the tween starts in that frame";
    EXPECT_EQ(seen[0].y, from.y);
    int frames = 1;
    while (!script.IsEmpty() && frames < 100) {
        size_t const calls = seen.size();
        script.Update(100);
        ++frames;
        if (script.IsEmpty()) {
            EXPECT_EQ(seen.size(), calls) << "the frame after completion calls nothing";
        }
    }
    EXPECT_EQ(frames, 12) << "the start, ten frames of 100 ms, then the one that ends it";
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_GT(seen[1].x, from.x);
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].x, seen[i - 1].x) << i;
        EXPECT_LE(seen[i].y, seen[i - 1].y) << i;
    }
    // The last value is where the tweener leaves its targets: within one step of the end.
    EXPECT_LE((to.x - seen.back().x).ToInt(), 20);
    EXPECT_LE((seen.back().y - to.y).ToInt(), 10);

    // Nothing to ease over: the end value once, and the step is done.
    seen.clear();
    for (int duration : {0, -5}) {
        script.AppendItem(new game::TweenVectorFunctionSeqItem<hv::Vector2>(
            [&](hv::Vector2 const& v) { seen.push_back(v); }, duration, from, to, 0));
        script.Update(16);
        EXPECT_TRUE(script.IsEmpty()) << duration;
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].x, to.x);
    EXPECT_EQ(seen[1].y, to.y);
}

TEST(QuestTweenStepTest, ADelayHoldsTheStartValue)
{
    std::vector<hv::Vector2> seen;
    hvfw::Sequencer script;
    hv::Vector2 const from(hv::Fixed(0), hv::Fixed(0)), to(hv::Fixed(100), hv::Fixed(0));
    script.AppendItem(new game::TweenVectorFunctionSeqItem<hv::Vector2>(
        [&](hv::Vector2 const& v) { seen.push_back(v); }, 200, from, to, 300));
    for (int i = 0; i < 3; ++i)
        script.Update(100);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].x, from.x) << "still in the delay";
    for (int i = 0; i < 10 && !script.IsEmpty(); ++i)
        script.Update(100);
    EXPECT_TRUE(script.IsEmpty());
    EXPECT_GT(seen.back().x, hv::Fixed(40));
}

TEST_F(QuestScriptStepsTest, ThunksFlashTheJournalAndLockTheSatchel)
{
    StartZone();
    game::AdventureQuest* base = Quest(4);
    hv::TileAnimation* journal = Satchel().GetJournalButton()->GetAnimation();
    ASSERT_NE(journal, nullptr);
    AbstractAdventureInventory* satchel = &Satchel();
    Script().AppendItem(new game::BoolFuncSeqItem(game::kFlashJournalThunk, satchel, true));
    Script().AppendItem(new game::BoolFuncSeqItem(game::kLockInventoryThunk, base, true));
    Frames();
    EXPECT_TRUE(journal->GetLoop()) << "flashing";
    EXPECT_TRUE(Satchel().IsInputLocked());
    Script().AppendItem(new game::BoolFuncSeqItem(game::kFlashJournalThunk, satchel, false));
    Script().AppendItem(new game::BoolFuncSeqItem(game::kLockInventoryThunk, base, false));
    Frames();
    EXPECT_FALSE(journal->GetLoop());
    EXPECT_FALSE(Satchel().IsInputLocked());
}

} // namespace
