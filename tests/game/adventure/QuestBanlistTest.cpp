/*
 * Tests the quest banlist, whose entries pair a hashed name and an interaction kind with a quest
 * and a list of conditions, each condition a bit mask plus a flag. Cases are written as plain data
 * (BanEntry, BanCondition, BanCase). Each run builds two quests with the given bits, wraps the
 * entries in a fresh list, and asks whether the name and kind may interact. A second test calls
 * the three functors one at a time on a single entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HashString.h"
#include "src/common/activity/adventure/Quest.h"
#include "src/common/activity/adventure/interactables/QuestBanlist.h"

namespace {

using game::QuestBanlist;

// In the shown cases, the outcome depends on whether every bit of the mask is held; the flag is
// simply passed on to the condition.
struct BanCondition {
    uint32_t mask;
    bool flag;
};

struct BanEntry {
    char const* name;
    game::QuestInteractionType kind;
    // An entry with -1 gets a null quest, and the table expects it to block its pair.
    int quest; // index into the test's quests; -1 none
    std::vector<BanCondition> conditions;
};

struct BanCase {
    char const* what;
    std::vector<BanEntry> entries;
    // Each value is set on its quest with setCondition(bits, true), with bits[0] on quest id 0 and
    // bits[1] on quest id 1.
    uint64_t bits[2]; // the two quests' bits
    char const* name;
    game::QuestInteractionType kind;
    bool allowed;
};

} // namespace

// Only entries with both the same name and the same kind count. One unmet condition on any of them
// blocks the pair, for example needing 0x30 while holding 0x13 lacks 0x20. A mask of 0 needs
// nothing, and bit 32 does not satisfy mask 0x1.
TEST(QuestBanlistTest, AnInteractionIsAllowedOnlyWhenEveryMatchingEntrysQuestHoldsEveryCondition)
{
    using game::eQuestInteractionRub;
    using game::eQuestInteractionTouch;
    std::vector<BanCase> const cases = {
        {"an empty list", {}, {0, 0}, "Door", eQuestInteractionTouch, true},
        {"an entry without conditions", {{"Door", eQuestInteractionTouch, 0, {}}}, {0, 0}, "Door",
         eQuestInteractionTouch, true},
        {"every bit of every condition held",
         {{"Door", eQuestInteractionTouch, 0, {{0x3, false}, {0x10, true}}}},
         {0x13, 0},
         "Door",
         eQuestInteractionTouch,
         true},
        {"one bit of the second condition missing",
         {{"Door", eQuestInteractionTouch, 0, {{0x3, false}, {0x30, false}}}},
         {0x13, 0},
         "Door",
         eQuestInteractionTouch,
         false},
        {"a condition with mask 0", {{"Door", eQuestInteractionTouch, 0, {{0x0, true}}}}, {0, 0}, "Door",
         eQuestInteractionTouch, true},
        {"another kind for the same name", {{"Door", eQuestInteractionRub, 0, {{0x1, false}}}}, {0, 0}, "Door",
         eQuestInteractionTouch, true},
        {"another name", {{"Gate", eQuestInteractionTouch, 0, {{0x1, false}}}}, {0, 0}, "Door",
         eQuestInteractionTouch, true},
        {"two quests on one pair, the second unsatisfied",
         {{"Door", eQuestInteractionTouch, 0, {{0x1, false}}}, {"Door", eQuestInteractionTouch, 1, {{0x4, false}}}},
         {0x1, 0x2},
         "Door",
         eQuestInteractionTouch,
         false},
        {"two quests on one pair, both satisfied",
         {{"Door", eQuestInteractionTouch, 0, {{0x1, false}}}, {"Door", eQuestInteractionTouch, 1, {{0x4, false}}}},
         {0x1, 0x4},
         "Door",
         eQuestInteractionTouch,
         true},
        {"a bit above 31 of the quest does not stand in for a low one",
         {{"Door", eQuestInteractionTouch, 0, {{0x1, false}}}},
         {0x100000000ull, 0},
         "Door",
         eQuestInteractionTouch,
         false},
        {"an entry without a quest", {{"Door", eQuestInteractionTouch, -1, {{0x1, false}}}}, {0, 0}, "Door",
         eQuestInteractionTouch, false},
    };
    for (BanCase const& c : cases) {
        // New quests and a new list for each case, so no bits or entries carry over.
        game::Quest a(32, 0, nullptr), b(32, 1, nullptr);
        a.setCondition(c.bits[0], true);
        b.setCondition(c.bits[1], true);
        game::Quest* quests[] = {&a, &b};
        QuestBanlist list;
        for (BanEntry const& e : c.entries) {
            // The entry points at a or b, which live until the end of this iteration.
            QuestBanlist::BanlistEntry entry(hv::HashString(e.name), e.kind, e.quest < 0 ? nullptr : quests[e.quest]);
            for (BanCondition const& cond : e.conditions)
                entry.AddCondition(QuestBanlist::BanlistCondition(cond.mask, cond.flag));
            list.AddEntry(entry);
        }
        EXPECT_EQ(list.AllowsInteraction(hv::HashString(c.name), c.kind), c.allowed) << c.what;
        // Asking twice changes nothing.
        EXPECT_EQ(list.AllowsInteraction(hv::HashString(c.name), c.kind), c.allowed) << c.what;
    }
}

// CompareEntryToInput matches on name and kind together. QuestInvalidatesEntry is true when the
// quest lacks any bit of the mask: with 0x5 held, 0x4 passes, and 0x6 fails on 0x2.
// CheckConditionsForQuestsBlocking is true only once some condition fails, so it stays false with
// no conditions or with 0x1, and turns true when 0x8 is added.
TEST(QuestBanlistTest, TheFunctorsTestOneEntryAtATime)
{
    game::Quest quest(32, 3, nullptr);
    quest.setCondition(0x5, true);
    QuestBanlist::BanlistEntry entry(hv::HashString("Bush"), game::eQuestInteractionRub, &quest);
    EXPECT_TRUE(game::QuestBanlistFunctor::CompareEntryToInput(entry, hv::HashString("Bush"), game::eQuestInteractionRub));
    EXPECT_FALSE(
        game::QuestBanlistFunctor::CompareEntryToInput(entry, hv::HashString("Bush"), game::eQuestInteractionTouch));
    EXPECT_FALSE(game::QuestBanlistFunctor::QuestInvalidatesEntry(quest, QuestBanlist::BanlistCondition(0x4, false)));
    EXPECT_TRUE(game::QuestBanlistFunctor::QuestInvalidatesEntry(quest, QuestBanlist::BanlistCondition(0x6, true)));
    EXPECT_FALSE(game::QuestBanlistFunctor::CheckConditionsForQuestsBlocking(entry));
    entry.AddCondition(QuestBanlist::BanlistCondition(0x1, false));
    EXPECT_FALSE(game::QuestBanlistFunctor::CheckConditionsForQuestsBlocking(entry));
    entry.AddCondition(QuestBanlist::BanlistCondition(0x8, false));
    EXPECT_TRUE(game::QuestBanlistFunctor::CheckConditionsForQuestsBlocking(entry));
}
