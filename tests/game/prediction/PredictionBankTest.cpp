// The prediction question bank: every question's record, the display order, copies,
// and the answer words' clips.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "engine/core/RandomExhaustiveList.h"
#include "src/common/activity/adventure/prediction/PredictionData.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "tests/support/DeviceFixture.h"

namespace {

using game::PredictionData;
using Strings = std::vector<std::string>;

// One expected bank record. The fields are compared one by one against what
// PredictionData::FromBank builds for the same name and zone.
struct BankCase {
    int zone;
    char const* name;
    Strings questions;
    Strings answers; // correct first
    char const* feedback;
    char const* sfx;
    // Compared with m_loggingId. Two questions in different zones can share a value, such as 29
    // for both acorn questions.
    int32_t id;
};

// The whole bank, zone by zone, in the "en-us" locale.
std::vector<BankCase> const& Bank()
{
    // A function-local static built on the first call. Within a zone the rows are in slot order,
    // which the zone lists must match except for "Z4_Rock".
    static std::vector<BankCase> const cases = {
        {0, "MouseHole", {"KVNAVS0029", "KVNAVS0030"}, {"Mouse", "Flower", "Butterfly"}, "KVNAVS0035", "", 8},
        {0, "RaspberryPlant", {"KVNAVS0029", "KVNAVS0041"}, {"Raspberries", "Onion", "Corn"}, "KVNAVS0045", "", 14},
        {0, "PeaPlant", {"KVNAVS0029", "KVNAVS0036"}, {"Peas", "Potatoes", "Garlic"}, "KVNAVS0040", "", 13},
        {0, "Bowl", {"KVNAVS0051"}, {"Ice", "Rocks", "WaterStaySame"}, "KVNAVS0055", "SFX_FreezeWater", 19},
        {0, "Bucket", {"KVNAVS0046"}, {"LessWater", "MoreWater", "SameWater"}, "KVNAVS0050", "SFX_BucketSlosh", 17},
        {0, "Arrow", {"KVNAVS0056"}, {"Flint", "Wood", "Leaves"}, "KVNAVS0058", "", 92},
        {1, "Creek", {"KVNAVS0029", "KVNA0199"}, {"Salmon", "Rabbit", "Butterfly"}, "KVNA0202", "SFX_FishSplash", 2},
        {1, "Tree_Level", {"KVNAVS0029", "KVNA0203"}, {"Lichen", "Bird", "Frog"}, "KVNA0207", "", 3},
        {1, "Leaf", {"KVNAVS0029", "KVNA0208"}, {"Caterpillar", "Carrot", "Potato"}, "KVNA0212", "", 6},
        {1, "Nest", {"KVNAVS0029", "KVNA0213"}, {"BabyBird", "Fish", "Flower"}, "KVNA0216", "SFX_BabyBirdChirp", 9},
        {1, "Puddle", {"KVNAVS0029", "KVNA0217"}, {"Worm", "Fish", "Flower"}, "KVNA0219", "SFX_WormWriggles", 12},
        {1, "Branches_Level", {"KVNA0220"}, {"Branches", "L2_Rocks", "Water"}, "KVNA0223", "", 21},
        {1, "Arrow_Level", {"KVNA0224"}, {"Branches", "Rock", "BladeOfGrass"}, "KVNA0223", "SFX_ArrowHit", 22},
        {1, "Lichen_Level", {"KVNA0227"}, {"OnATree", "OnAFrog", "OnASalmon"}, "KVNA0231", "", 25},
        {1, "Acorn_Level", {"KVNA0232"}, {"Seedling", "Acorn", "YoungOak"}, "KVNA0236", "", 29},
        {1, "Ladybug_Level", {"KVNA0237"}, {"Larva", "Pupa", "Ladybug"}, "KVNA0241", "SFX_LadybugFlies", 32},
        {1, "Spider_Level", {"KVNA0242"}, {"Spider", "Caterpillar", "Moth"}, "KVNA0245", "", 93},
        {2, "Rock", {"KVNAVS0029", "KVNA0307"}, {"Snake", "Rabbit", "Flower"}, "KVNA0309", "SFX_SlitheringSnake", 1},
        {2, "Rock2", {"KVNAVS0029", "KVNA0203"}, {"Lichen", "Fern", "Flower"}, "KVNA0341", "", 4},
        {2, "Hole", {"KVNAVS0029", "KVNA0337"}, {"Rabbit", "Bird", "Pig"}, "KVNA0339", "", 5},
        {2, "NestInTallGrass", {"KVNAVS0029", "KVNA0213"}, {"Duckling", "Rabbit", "Fish"}, "KVNA0336", "SFX_DucklingPeeps", 10},
        {2, "Woodpecker_TreeHole", {"KVNAVS0029", "KVNA0331"}, {"Woodpecker", "Flower", "Badger"}, "KVNA0334", "SFX_WoodPecking", 11},
        {2, "Creek", {"KVNAVS0029", "KVNA0199"}, {"Salmon", "Rabbit", "Butterfly"}, "KVNA0202", "SFX_FishSplash", 2},
        {2, "Stream", {"KVNA0326"}, {"Stream_Overflowing", "Stream_Empty", "Stream_Ice"}, "KVNA0330", "SFX_StreamSplash", 20},
        {2, "Plant", {"KVNA0321"}, {"Forest_Sunny", "Forest_Dark", "River"}, "KVNA0325", "", 24},
        {2, "Cocoon", {"KVNA0318"}, {"Butterfly", "Cocoon", "Caterpillar"}, "KVNA0320", "", 27},
        {2, "Seedling", {"KVNA0313"}, {"Young_Oak", "Acorn", "Old_Oak"}, "KVNA0317", "SFX_SeedlingRustle", 30},
        {2, "Frog", {"KVNA0237"}, {"Tadpole", "Froglet", "Frog"}, "KVNA0312", "", 31},
        {2, "MumBear", {"KVNA0342"}, {"Salmon", "Wood", "Rock"}, "KVNA0344", "", 94},
        {3, "Z4_Rock", {"KVNAVS0029", "KVNA0307"}, {"Snake", "Rabbit", "Flower"}, "KVNA0309", "SFX_SlitheringSnake", 1},
        {3, "Z4_DarkCorner", {"KVNAVS0029", "KVNA0414"}, {"Bat", "Badger", "Frog"}, "KVNA0416", "SFX_BatFlaps", 15},
        {3, "Z4_Spiderweb", {"KVNAVS0029", "KVNA0417"}, {"Spider", "Bird", "Lichen"}, "KVNA0245", "", 16},
        {3, "Z4_Bat", {"KVNA0418"}, {"InACave", "InAStream", "InANest"}, "KVNA0422", "SFX_BatFlaps", 26},
        {3, "Z4_Froglet", {"KVNA0423"}, {"Frog", "Tadpole", "Froglet"}, "KVNA0424", "SFX_FrogletSwim", 95},
        {3, "Z4_Acorn", {"KVNA0232"}, {"Seedling", "Acorn", "YoungOak"}, "KVNA0236", "SFX_AcornWobble", 29},
        {3, "Z4_Snake", {"KVNA0426"}, {"Snake", "Salmon", "Spider"}, "KVNA0427", "", 96},
        {4, "Z5_Windowsill", {"KVNAVS0029", "KVNA0489"}, {"Ladybug", "Woodpecker", "Fish"}, "KVNA0490", "SFX_LadybugFlies", 7},
        {4, "Z5_Spiderweb", {"KVNAVS0029", "KVNA0417"}, {"Spider", "Bird", "Lichen"}, "KVNA0245", "", 16},
        {4, "Z5_Ice", {"KVNA0492"}, {"Bucket_Water", "Bucket_Ice", "Bucket_Flower"}, "KVNA0496", "SFX_IceMelts", 18},
        {4, "Z5_Bucket_Lid", {"KVNA0497"}, {"Bucket_Same_Waterline", "Bucket_High_Waterline", "Bucket_Low_Waterline"}, "KVNA0498", "SFX_BucketLid", 23},
        {4, "Z5_LadybugPupa", {"KVNA0499"}, {"Larva", "Spider", "Caterpiller"}, "KVNA0241", "", 28},
        {4, "Z5_RedBook", {"KVNA0501"}, {"Wood", "Leaves", "Rock"}, "KVNA0502", "", 97},
    };
    // Returns a reference to the static, so every caller sees the same 42 rows.
    return cases;
}

// Answers and pointers agree: the correct one and the wrong ones cover every answer
// once, all inside the record itself.
void ExpectLinked(PredictionData const& d, std::string const& correct)
{
    // A null correct pointer marks a record with no answers; the ASSERT ends only this helper, not
    // the calling test.
    ASSERT_NE(d.m_pCorrectAnswer, nullptr);
    EXPECT_EQ(*d.m_pCorrectAnswer, correct);
    // With three answers there must be exactly two wrong ones.
    ASSERT_EQ(d.m_wrongAnswers.size(), d.m_answers.size() - 1);
    // Addresses, not strings, are collected so the check proves the pointers aim into this
    // record's own m_answers.
    std::set<std::string const*> seen{d.m_pCorrectAnswer};
    for (std::string const* w : d.m_wrongAnswers)
        seen.insert(w);
    std::set<std::string const*> own;
    for (std::string const& a : d.m_answers)
        own.insert(&a);
    // Equal sets of three addresses also rule out duplicates, since a repeated pointer would leave
    // one answer out.
    EXPECT_EQ(seen, own);
}

// Each test runs in "en-us" with shuffling on. TearDown puts back the default random source and
// empties the word-to-clip table, which otherwise keeps the locale of its first lookup.
class PredictionBankTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetLocale("en-us");
        hv::RandomExhaustiveBase::ms_disableAllShuffling = false;
    }
    void TearDown() override
    {
        hv::RandomExhaustiveBase::ms_disableAllShuffling = false;
        // Undoes the scripted draws installed by the shuffling test.
        hv::GameHost::SetRandomSource(nullptr);
        game::PredictionWindow::ClearWordToVOTable();
        DeviceTest::TearDown();
    }
};

TEST_F(PredictionBankTest, EveryQuestionOfTheBankInTheBanksOrderWithShufflingOff)
{
    // With shuffling off, the answers keep bank order, so the correct one stays at index 0.
    hv::RandomExhaustiveBase::ms_disableAllShuffling = true;
    ASSERT_EQ(Bank().size(), 42u);
    for (BankCase const& c : Bank()) {
        SCOPED_TRACE(c.name);
        PredictionData const d = PredictionData::FromBank(c.name, c.zone);
        EXPECT_EQ(d.m_name, c.name);
        EXPECT_EQ(d.m_questionVOs, c.questions);
        EXPECT_EQ(d.m_answers, c.answers);
        EXPECT_EQ(d.m_feedbackVOs, Strings{c.feedback});
        EXPECT_EQ(d.m_animationSFX, c.sfx);
        EXPECT_EQ(d.m_loggingId, c.id);
        // The asset is numbered from one: zone 0 gives "PredictionsZone1".
        EXPECT_EQ(d.m_assetName, "PredictionsZone" + std::to_string(c.zone + 1));
        EXPECT_FALSE(d.m_bAnsweredCorrectly);
        EXPECT_TRUE(d.IsAskable());
        ExpectLinked(d, c.answers[0]);
        // Pointer identity with element 0, not just an equal string.
        EXPECT_EQ(d.m_pCorrectAnswer, &d.m_answers[0]) << "shuffling off shows the correct answer first";
        // Every answer word has its clip.
        for (std::string const& a : d.m_answers)
            EXPECT_FALSE(game::PredictionWindow::WordToVO(a).empty()) << a;
    }
}

TEST_F(PredictionBankTest, TheZoneListsNameTheirQuestionsInSlotOrder)
{
    struct {
        int zone;
        int count;
    } const lists[] = {{0, 6}, {1, 11}, {2, 12}, {3, 6}, {4, 6}, {5, 0}, {-1, 0}};
    for (auto const& l : lists) {
        EXPECT_EQ(game::GetNumberOfPredictions(l.zone), l.count) << l.zone;
        EXPECT_EQ(game::GetPredictionList(l.zone) == nullptr, l.count == 0) << l.zone;
    }
    // The lists hold the bank in order, less "Z4_Rock".
    for (int zone = 0; zone < 5; ++zone) {
        // Zone 3 has seven bank rows but six listed names, because "Z4_Rock" is not in the list.
        Strings listed, bank;
        for (int j = 0; j < game::GetNumberOfPredictions(zone); ++j)
            listed.push_back(game::GetPredictionList(zone)[j]);
        for (BankCase const& c : Bank())
            if (c.zone == zone && std::string(c.name) != "Z4_Rock")
                bank.push_back(c.name);
        EXPECT_EQ(listed, bank) << zone;
    }
}

TEST_F(PredictionBankTest, NamesAreLookedUpInThePlayedZoneOnlyAndCaseMatters)
{
    // Lookup needs the exact name in the given zone: "Creek" is found in zones 1 and 2 but not 0,
    // and "mousehole" fails on case.
    struct {
        char const* name;
        int zone;
        bool found;
    } const cases[] = {
        {"Creek", 1, true},   {"Creek", 2, true},    {"Creek", 0, false},    {"Z4_Rock", 3, true},
        {"mousehole", 0, false}, {"MouseHole", 5, false}, {"MouseHole", -1, false}, {"", 0, false},
    };
    for (auto const& c : cases) {
        PredictionData const d = PredictionData::FromBank(c.name, c.zone);
        EXPECT_EQ(d.IsAskable(), c.found) << c.name << " " << c.zone;
        EXPECT_EQ(d.m_name, c.name);
        // A failed lookup keeps the asked name but is otherwise empty, with logging id -1 like a
        // default-constructed record.
        if (!c.found) {
            EXPECT_TRUE(d.m_answers.empty());
            EXPECT_TRUE(d.m_questionVOs.empty());
            EXPECT_EQ(d.m_pCorrectAnswer, nullptr);
            EXPECT_EQ(d.m_loggingId, -1);
            EXPECT_EQ(d.m_assetName, "");
        }
    }
    // Shuffling off, so the answer vectors of the two records compare in the same order.
    hv::RandomExhaustiveBase::ms_disableAllShuffling = true;
    // "Creek" differs by its asset only; the two acorn questions by asset and effect.
    PredictionData const a = PredictionData::FromBank("Creek", 1), b = PredictionData::FromBank("Creek", 2);
    EXPECT_EQ(a.m_answers, b.m_answers);
    EXPECT_EQ(a.m_questionVOs, b.m_questionVOs);
    EXPECT_EQ(a.m_animationSFX, b.m_animationSFX);
    // Zone 1 gives "PredictionsZone2" and zone 2 gives "PredictionsZone3".
    EXPECT_NE(a.m_assetName, b.m_assetName);
    PredictionData const c = PredictionData::FromBank("Acorn_Level", 1), d = PredictionData::FromBank("Z4_Acorn", 3);
    EXPECT_EQ(c.m_answers, d.m_answers);
    EXPECT_EQ(c.m_loggingId, 29);
    EXPECT_EQ(d.m_loggingId, 29);
    // "Acorn_Level" has no effect clip, while "Z4_Acorn" has "SFX_AcornWobble".
    EXPECT_NE(c.m_animationSFX, d.m_animationSFX);
}

TEST_F(PredictionBankTest, TheBritishLocaleChangesTwoZoneFiveClips)
{
    struct {
        char const* locale;
        char const* windowsillFeedback;
        char const* pupaQuestion;
    } const cases[] = {{"en-gb", "KVNA0491", "KVNA0500"}, {"en-us", "KVNA0490", "KVNA0499"}, {"fr-fr", "KVNA0490", "KVNA0499"}};
    for (auto const& c : cases) {
        device::SetLocale(c.locale);
        EXPECT_EQ(PredictionData::FromBank("Z5_Windowsill", 4).m_feedbackVOs, Strings{c.windowsillFeedback}) << c.locale;
        EXPECT_EQ(PredictionData::FromBank("Z5_LadybugPupa", 4).m_questionVOs, Strings{c.pupaQuestion}) << c.locale;
    }
}

// Scripted draws: i = 1 swaps with j1 (0 or 1), i = 2 with j2 (0 to 2); all six orders
// of three answers come out, the correct pointer following its answer.
TEST_F(PredictionBankTest, ShufflingGivesEveryOrderAndTheCorrectPointerFollows)
{
    // Static so the lambda can read them without captures.
    static uint32_t draws[2];
    static int next;
    // Each call ignores its argument and returns draws[0] and draws[1] in turn.
    hv::GameHost::SetRandomSource([](uint32_t) -> uint32_t { return draws[next++ % 2]; });
    std::set<Strings> orders;
    // The 2 × 3 = 6 draw pairs give one shuffle each.
    for (uint32_t j1 = 0; j1 < 2; ++j1) {
        for (uint32_t j2 = 0; j2 < 3; ++j2) {
            draws[0] = j1;
            draws[1] = j2;
            next = 0;
            PredictionData const d = PredictionData::FromBank("MouseHole", 0);
            orders.insert(d.m_answers);
            ExpectLinked(d, "Mouse");
        }
    }
    // Six distinct orders means every permutation of three answers came out.
    EXPECT_EQ(orders.size(), 6u);
    // One swap explicitly: j1 = 0 swaps the first two; j2 = 2 leaves the third.
    draws[0] = 0;
    draws[1] = 2;
    next = 0;
    // Start with Mouse, Flower, Butterfly; i = 1 swaps with 0, giving Flower, Mouse, Butterfly; i
    // = 2 swaps with itself, leaving that order.
    EXPECT_EQ(PredictionData::FromBank("MouseHole", 0).m_answers, (Strings{"Flower", "Mouse", "Butterfly"}));
}

TEST_F(PredictionBankTest, CopiesAndAssignmentsPointIntoTheirOwnAnswers)
{
    PredictionData target;
    // A default record has logging id -1, the same as a failed lookup.
    EXPECT_EQ(target.m_loggingId, -1);
    {
        PredictionData source = PredictionData::FromBank("Z4_Bat", 3);
        source.m_bAnsweredCorrectly = true;
        // The assignment is made while the source is alive; the source is destroyed at the closing
        // brace.
        target = source;
        PredictionData const copy(source);
        ExpectLinked(copy, "InACave");
        EXPECT_TRUE(copy.m_bAnsweredCorrectly);
        // The source goes; the target's pointers must not have pointed into it.
    }
    // After the source is gone, the target's pointers must still match the addresses of its own
    // answers.
    ExpectLinked(target, "InACave");
    EXPECT_TRUE(target.m_bAnsweredCorrectly);
    EXPECT_EQ(target.m_assetName, "PredictionsZone4");
    PredictionData& self = target;
    // Self-assignment must leave the pointers valid.
    target = self;
    ExpectLinked(target, "InACave");
    // An empty record copies as empty.
    target = PredictionData::FromBank("Nowhere", 3);
    EXPECT_EQ(target.m_pCorrectAnswer, nullptr);
    EXPECT_TRUE(target.m_wrongAnswers.empty());
}

TEST_F(PredictionBankTest, WordsTurnIntoTheirClips)
{
    struct {
        char const* word;
        char const* clip;
    } const cases[] = {
        {"Spider", "KVNA0244"},      {"YoungOak", "KVNA0234"},        {"Young_Oak", "KVNA0234"},
        {"Caterpillar", "KVNA0209"}, {"Caterpiller", "KVNA0209"},     {"L2_Rocks", "KVNA0221b"},
        {"MoreWater", "KVNAVS0048"}, {"Bucket_High_Waterline", "KVNAVS0048"}, {"SameWater", "KVNAVS0049"},
        {"Bucket_Same_Waterline", "KVNAVS0049"}, {"LessWater", "KVNAVS0047"}, {"Bucket_Low_Waterline", "KVNAVS0047"},
        {"Thistle", "KVNA0343"},     {"Moth", "KVNA0243"},            {"Mouse", "KVNAVS0031"},
        {"Ladybug", "KVNA0239"},     {"Unicorn", ""},                 {"spider", ""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(game::PredictionWindow::WordToVO(c.word), c.clip) << c.word;
}

TEST_F(PredictionBankTest, TheLadybugClipTakesTheLocaleOfTheFirstLookup)
{
    // Cleared first so the table is filled under "en-gb" by the next lookup.
    game::PredictionWindow::ClearWordToVOTable();
    device::SetLocale("en-gb");
    EXPECT_EQ(game::PredictionWindow::WordToVO("Ladybug"), "KVNA0240");
    device::SetLocale("en-us");
    // Changing the locale has no effect until the table is cleared.
    EXPECT_EQ(game::PredictionWindow::WordToVO("Ladybug"), "KVNA0240") << "the table is filled once";
    game::PredictionWindow::ClearWordToVOTable();
    // The refill uses the locale current now, "en-us".
    EXPECT_EQ(game::PredictionWindow::WordToVO("Ladybug"), "KVNA0239");
}

} // namespace
