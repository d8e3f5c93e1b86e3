// Zone 4's first story quest: the start's satchel, the touches by stage, the drops, the
// scale's arrivals, the grate, the pillar, the chair and the hints.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/interactables/StepUpChair.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "tests/game/zone4/Zone4Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;
using G1 = game::GetTheGate1KeyQuest;

namespace zone4test {

namespace {

// The fixed order that Q13Items reports in. The expected vectors in these tests are written in
// this order, not in satchel order.
const char* const kQ13Items[] = {"Rock1", "Rock2", "Rock3", "Rock4", "Rock5", "Chair", "Gate1Key"};

// Keeps only the quest's own items, in kQ13Items order. For example, a satchel of {"Gate1Key",
// "Rock1", "Other"} gives {"Rock1", "Gate1Key"}.
std::vector<std::string> Q13Items(std::vector<std::string> const& satchel)
{
    std::vector<std::string> mine;
    for (char const* name : kQ13Items)
        if (std::find(satchel.begin(), satchel.end(), name) != satchel.end())
            mine.push_back(name);
    return mine;
}

// A slot at or past the list size means the name was not found, and the result is null. It is also
// null when the slot's item is not an AdventureInventoryItem.
game::AdventureInventoryItem* Q13Item(char const* name)
{
    game::AbstractAdventureInventory* satchel = game::AdventureQuest::GetInventory();
    unsigned short const slot = satchel->FindByName(name);
    return slot < satchel->GetListSize() ? dynamic_cast<game::AdventureInventoryItem*>(satchel->at(slot)) : nullptr;
}

} // namespace

// Adds nothing to Zone4Test. It exists so these tests are grouped under the quest's name.
class GetTheGate1KeyQuestTest : public Zone4Test {};

// at() gives a clip's first index, or the list size when the clip is absent. The one ASSERT plus
// the chain of EXPECT_LT therefore proves that all four clips played, in the order KVHR0145,
// SFX_MumWorry, KVHR0146, SFX_MumCareful.
TEST_F(GetTheGate1KeyQuestTest, AFreshStartPlaysTheIntroAndAResumedOneDoesNot)
{
    EnterZone4(0, false);
    ASSERT_NE(Q13(), nullptr);
    EXPECT_TRUE(Manager().IsQuestActive(13));
    RunScript();
    std::vector<std::string> const fresh = Started();
    auto at = [&fresh](char const* clip) { return std::find(fresh.begin(), fresh.end(), clip) - fresh.begin(); };
    ASSERT_LT(at("SFX_MumCareful"), static_cast<long>(fresh.size()));
    EXPECT_LT(at("KVHR0145"), at("SFX_MumWorry"));
    EXPECT_LT(at("SFX_MumWorry"), at("KVHR0146"));
    EXPECT_LT(at("KVHR0146"), at("SFX_MumCareful"));
    ASSERT_NE(Q13()->GetArrowAnimation(), nullptr);
    EXPECT_FALSE(Q13()->GetArrowAnimation()->m_bVisible);

    // Re-entering with kGateSeen set stands for a resumed quest, and the intro line must not play
    // at all.
    EnterZone4(G1::kGateSeen.Mask());
    RunScript();
    std::vector<std::string> const resumed = Started();
    EXPECT_EQ(std::count(resumed.begin(), resumed.end(), std::string("KVHR0145")), 0);
}

TEST_F(GetTheGate1KeyQuestTest, TheStartRebuildsTheSatchelFromTheBits)
{
    struct Case {
        char const* what;
        unsigned long long bits;
        std::vector<std::string> items;
    };
    // Taking an item adds it to the satchel, while placing it on the scale, or placing the chair,
    // removes it again. With the chair placed, kRock5Taken yields Rock5 instead.
    std::vector<Case> const cases = {
        {"rocks 1 and 2 picked up", (G1::kRock1Taken | G1::kRock2Taken).Mask(), {"Rock1", "Rock2"}},
        {"rock 1 on the scale: added and erased at once", (G1::kRock1Taken | G1::kRock1OnScale).Mask(), {}},
        {"rocks 3 and 4, rock 4 on the scale", (G1::kRock3Taken | G1::kRock4Taken | G1::kRock4OnScale).Mask(), {"Rock3"}},
        {"the chair picked up", G1::kChairTaken.Mask(), {"Chair"}},
        {"the chair placed", (G1::kChairTaken | G1::kChairPlaced).Mask(), {}},
        {"the chair climbed: rock 5 instead", (G1::kChairTaken | G1::kChairPlaced | G1::kRock5Taken).Mask(), {"Rock5"}},
        {"rock 5 on the scale", (G1::kRock5Taken | G1::kRock5OnScale).Mask(), {}},
        {"the key taken", (G1::kAllOnScale | G1::kKeyTaken).Mask(), {"Gate1Key"}},
    };
    // Each case re-enters the zone, so the satchel is rebuilt from that case's bits alone. The
    // quest stays active in every case.
    for (Case const& c : cases) {
        EnterZone4(c.bits);
        EXPECT_EQ(Q13Items(Satchel()), c.items) << c.what;
        EXPECT_TRUE(Manager().IsQuestActive(13)) << c.what;
    }
}

TEST_F(GetTheGate1KeyQuestTest, AStartWithTheKeyUsedReplaysTheEndingAndCompletesTheQuest)
{
    // The key taken and used: the satchel must hold no quest item, and running the script must
    // hand over from quest 13 to quest 14.
    EnterZone4((G1::kAllOnScale | G1::kKeyTaken | G1::kGateOpened).Mask());
    EXPECT_TRUE(Q13Items(Satchel()).empty()) << "the key is not given again";
    RunScript();
    EXPECT_TRUE(Manager().IsQuestComplete(13));
    EXPECT_FALSE(Manager().IsQuestActive(13));
    EXPECT_TRUE(Manager().IsQuestActive(14));
    // The completion is also written to the save, not only to the manager.
    EXPECT_EQ(Save().Get(game::GameSaveData::kQuestComplete, 13), 1);
    std::vector<std::string> const clips = Started();
    auto at = [&clips](char const* clip) { return std::find(clips.begin(), clips.end(), clip) - clips.begin(); };
    // Asserting that the ending line is present makes the next comparison fail when the gate sound
    // is missing or comes later.
    ASSERT_LT(at("KVNA0949c"), static_cast<long>(clips.size()));
    EXPECT_LT(at("SFX_GateSwingsOpen"), at("KVNA0949c"));
}

TEST_F(GetTheGate1KeyQuestTest, TouchesAnswerByStageHeldAndBusy)
{
    EnterZone4(0);
    RunScript();
    struct Row {
        char const* name;
        unsigned long long bits;
        bool held, busy;
        bool handled;      // the touch went on to the default (or was claimed); false: an early return
        char const* clip;  // the one clip the answer plays; "" none; "*" any one (a random line)
        unsigned long long after;
    };
    // Held and busy rows expect an early return that changes no bits and plays no line. The
    // exception is the pillar once rubbed, which is handled even when held and busy. Touching the
    // grate, the scale or Gate1 can set kGateSeen and kPillarNoticed, as the after column shows.
    std::vector<Row> const rows = {
        {"MumBear", 0, false, false, true, "KVHR0306+", 0},
        {"MumBear", 0, true, false, false, "", 0},
        {"MumBear", 0, false, true, false, "", 0},
        {"Grate", 0, false, false, true, "KVHR0151", 0},
        {"Grate", G1::kGateSeen.Mask(), false, false, true, "KVHR0154", (G1::kGateSeen | G1::kPillarNoticed).Mask()},
        {"Grate", (G1::kGateSeen | G1::kPillarNoticed).Mask(), false, false, true, "KVNA0948",
         (G1::kGateSeen | G1::kPillarNoticed).Mask()},
        {"Grate", (G1::kGateSeen | G1::kPillarNoticed).Mask(), true, false, false, "", (G1::kGateSeen | G1::kPillarNoticed).Mask()},
        {"Grate", (G1::kGateSeen | G1::kPillarNoticed).Mask(), false, true, false, "", (G1::kGateSeen | G1::kPillarNoticed).Mask()},
        {"Grate", (G1::kGateSeen | G1::kPillarNoticed | G1::kRock5OnScale).Mask(), false, false, true, "",
         (G1::kGateSeen | G1::kPillarNoticed | G1::kRock5OnScale).Mask()},
        {"KeyGadget", 0, false, false, true, "KVHR0151", 0},
        {"KeyGadget", G1::kGateSeen.Mask(), false, false, true, "KVHR0154", (G1::kGateSeen | G1::kPillarNoticed).Mask()},
        {"KeyGadget",
         (G1::kGateSeen | G1::kPillarNoticed | G1::kRock1OnScale | G1::kRock2OnScale | G1::kRock3OnScale |
             G1::kRock4OnScale).Mask(),
         false, false, true, "KVNA0948",
         (G1::kGateSeen | G1::kPillarNoticed | G1::kRock1OnScale | G1::kRock2OnScale | G1::kRock3OnScale |
             G1::kRock4OnScale).Mask()},
        {"KeyGadget", (G1::kGateSeen | G1::kPillarNoticed | G1::kAllOnScale).Mask(), false, false, true, "",
         (G1::kGateSeen | G1::kPillarNoticed | G1::kAllOnScale).Mask()},
        {"KeyGadget", G1::kGateSeen.Mask(), false, true, false, "", G1::kGateSeen.Mask()},
        {"Gate1", 0, false, false, true, "KVHR0152", G1::kGateSeen.Mask()},
        {"Gate1", G1::kGateSeen.Mask(), false, false, true, "KVNA0947", G1::kGateSeen.Mask()},
        {"Gate1", (G1::kGateSeen | G1::kKeyTaken).Mask(), false, false, true, "KVNA0950", (G1::kGateSeen | G1::kKeyTaken).Mask()},
        {"Gate1", G1::kGateSeen.Mask(), true, false, false, "", G1::kGateSeen.Mask()},
        {"Gate1", G1::kGateSeen.Mask(), false, true, false, "", G1::kGateSeen.Mask()},
        {"Pillar", G1::kGateSeen.Mask(), false, false, true, "*", G1::kGateSeen.Mask()},
        {"Pillar", G1::kGateSeen.Mask(), true, false, false, "", G1::kGateSeen.Mask()},
        {"Pillar", (G1::kGateSeen | G1::kPillarNoticed | G1::kPillarRubbed).Mask(), true, true, true, "",
         (G1::kGateSeen | G1::kPillarNoticed | G1::kPillarRubbed).Mask()},
        {"Alcove", G1::kGateSeen.Mask(), false, false, true, "*", G1::kGateSeen.Mask()},
        {"Alcove", G1::kGateSeen.Mask(), false, true, false, "", G1::kGateSeen.Mask()},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.bits) + (row.held ? " held" : "") +
                     (row.busy ? " busy" : ""));
        // The bits are reset and the global script emptied, so the previous row's state and queued
        // steps do not leak into this row.
        SetBits(13, row.bits);
        L4()->GetGlobalSeq().Empty();
        // A long delay makes the script busy for the touch. It is emptied again before RunScript,
        // so the run does not wait it out.
        if (row.busy)
            L4()->SeqDelay(60000);
        // The flag is cleared so the check reads only this row's touch.
        Manager().SetHandledBaseCase(false);
        // The character is owned by the test and freed at the end of each row.
        std::unique_ptr<game::AdventureCharacter> c = Named(row.name);
        Q13()->OnTouch(*c, hv::Vector2(), row.held);
        EXPECT_EQ(Manager().HasHandledBaseCase(), row.handled);
        EXPECT_EQ(Q13()->GetBitset(), row.after);
        if (row.busy)
            L4()->GetGlobalSeq().Empty();
        device::ClearAudioRecords();
        RunScript();
        // The quests' lines only: a stand-in's default touch may sound too.
        std::vector<std::string> clips;
        for (std::string const& clip : Started())
            if (clip.compare(0, 2, "KV") == 0)
                clips.push_back(clip);
        // Four forms of clip: "KVHR0306+" checks only the first line; "*" needs exactly one line
        // of any name; "" needs none; any other value must be the only line.
        if (std::string(row.clip) == "KVHR0306+") {
            ASSERT_FALSE(clips.empty());
            EXPECT_EQ(clips.front(), "KVHR0306");
        } else if (std::string(row.clip) == "*")
            EXPECT_EQ(clips.size(), 1u);
        else if (std::string(row.clip).empty())
            EXPECT_TRUE(clips.empty());
        else
            EXPECT_EQ(clips, std::vector<std::string>{row.clip});
    }
}

// Two taps per scene must give the hint exactly once. Re-entering the zone starts a new scene,
// which gives it once more.
TEST_F(GetTheGate1KeyQuestTest, ThePillarHintComesOncePerScene)
{
    EnterZone4((G1::kGateSeen | G1::kPillarNoticed).Mask());
    RunScript();
    std::unique_ptr<game::AdventureCharacter> pillar = Named("Pillar");
    for (int scene = 0; scene < 2; ++scene) {
        device::ClearAudioRecords();
        for (int tap = 0; tap < 2; ++tap) {
            Q13()->OnTouch(*pillar, hv::Vector2(), false);
            RunScript();
        }
        std::vector<std::string> const clips = Started();
        EXPECT_EQ(std::count(clips.begin(), clips.end(), std::string("KVHR0156")), 1) << "scene " << scene;
        EXPECT_TRUE(Q13()->PillarHintGiven());
        EnterZone4((G1::kGateSeen | G1::kPillarNoticed).Mask());
        RunScript();
        // The pillar is fetched again for the newly entered scene.
        pillar = Named("Pillar");
    }
}

TEST_F(GetTheGate1KeyQuestTest, TheHintFollowsTheRocksCollectedAndPlaced)
{
    EnterZone4(G1::kGateSeen.Mask());
    RunScript();
    unsigned long long const seen = (G1::kGateSeen | G1::kPillarNoticed).Mask();
    // These two sets differ only in rock 4 against rock 5. Rocks 1–4 without rock 5 move the hint
    // to KVNA0948b, while the set missing rock 4 stays on KVNA0948.
    unsigned long long const fourNoRock5 = (G1::kRock1Taken | G1::kRock2Taken | G1::kRock3Taken | G1::kRock4Taken).Mask();
    unsigned long long const fourWithRock5 = (G1::kRock1Taken | G1::kRock2Taken | G1::kRock3Taken | G1::kRock5Taken).Mask();
    unsigned long long const all = fourNoRock5 | G1::kRock5Taken.Mask();
    struct Case {
        unsigned long long bits;
        char const* line;
    };
    // Each press must start exactly one clip: the line for that stage. Bits are printed in hex on
    // failure.
    Case const cases[] = {
        {0, "KVNA0946b"},
        {G1::kGateSeen.Mask(), "KVNA0947"},
        {seen, "KVNA0948"},
        {seen | fourNoRock5, "KVNA0948b"},
        {seen | fourWithRock5, "KVNA0948"},
        {seen | all | (G1::kRock1OnScale | G1::kRock2OnScale | G1::kRock3OnScale | G1::kRock4OnScale).Mask(), "KVNA0948"},
        {seen | all | G1::kAllOnScale.Mask(), "KVNA0949"},
        {seen | all | (G1::kAllOnScale | G1::kKeyTaken).Mask(), "KVNA0950"},
    };
    for (Case const& c : cases) {
        SetBits(13, c.bits);
        device::ClearAudioRecords();
        Q13()->OnPressedHintButton();
        RunScript();
        EXPECT_EQ(Started(), std::vector<std::string>{c.line}) << std::hex << c.bits;
    }
}

// All five rocks are held. Arrival 0 carries no rock hash and gives only the clang.
TEST_F(GetTheGate1KeyQuestTest, TheScaleAnswersEveryArrivalByCountWhicheverRockCame)
{
    EnterZone4((G1::kGateSeen | G1::kPillarNoticed | G1::kRock1Taken | G1::kRock2Taken | G1::kRock3Taken |
               G1::kRock4Taken | G1::kRock5Taken).Mask());
    GoToArea(1);
    RunScript();
    game::AdventureCharacter* scale = InArea("KeyGadget");
    game::AdventureCharacter* grate = InArea("Grate");
    ASSERT_NE(scale, nullptr);
    ASSERT_NE(grate, nullptr);
    // An arrival with no rock: only the clang.
    device::ClearAudioRecords();
    Q13()->OnReachedCharacter(*scale, 0);
    RunScript();
    EXPECT_EQ(Started(), std::vector<std::string>{"SFX_RockClang"});
    struct Step {
        int rock;
        char const* anim;
        std::vector<std::string> clips;
    };
    // The rocks arrive out of order (3, 5, 1, 4, 2), yet the art and the lines follow the count on
    // the scale. The third arrival adds a short grind, the fourth a long grind, and the fifth the
    // grate rising.
    std::vector<Step> const steps = {
        {3, "Scale_1_Rocks_CA", {"SFX_QuestItemUse", "SFX_RockClang", "KVHR0161"}},
        {5, "Scale_2_Rocks_CA", {"SFX_QuestItemUse", "SFX_RockClang", "KVHR0162"}},
        {1, "Scale_3Rocks_CA", {"SFX_QuestItemUse", "SFX_RockClang", "SFX_ShortGrind", "KVHR0163"}},
        {4, "Scale_4Rocks_CA", {"SFX_QuestItemUse", "SFX_RockClang", "SFX_LongGrind", "KVHR0164"}},
        {2, "Scale_5Rocks_CA", {"SFX_QuestItemUse", "SFX_RockClang", "SFX_GrateRises", "KVHR0165"}},
    };
    for (Step const& s : steps) {
        SCOPED_TRACE(s.rock);
        std::string const name = game::NumberedName("Rock", s.rock);
        ASSERT_NE(Q13Item(name.c_str()), nullptr);
        // Dropped on the scale, the rock stays in the satchel until she arrives.
        Q13()->DroppedItemOnCharacter(*Q13Item(name.c_str()), *scale);
        EXPECT_NE(Q13Item(name.c_str()), nullptr);
        device::ClearAudioRecords();
        // The arrival hash names the rock, e.g. "DroppingRock" with 3. The bit is set and the item
        // removed at arrival, before the script runs.
        Q13()->OnReachedCharacter(*scale, game::NumberedHash("DroppingRock", s.rock));
        EXPECT_TRUE(QuestHas(G1::RockOnScaleBit(s.rock)));
        EXPECT_EQ(Q13Item(name.c_str()), nullptr);
        RunScript();
        EXPECT_EQ(Started(), s.clips);
        EXPECT_EQ(Shows(scale), hv::HashString(s.anim));
    }
    // After the fifth rock the grate shows its change and the scale can no longer be highlighted.
    EXPECT_EQ(Shows(grate), hv::HashString("Grate_CA"));
    EXPECT_TRUE(scale->IsHighlightingDisabled());
}

TEST_F(GetTheGate1KeyQuestTest, TheGrateGivesTheKeyOnlyWithFiveRocksOnTheScale)
{
    // With only rocks 5 and 2 on the scale, touching the grate falls to the default touch: no
    // quest line plays and the key is not taken.
    EnterZone4((G1::kGateSeen | G1::kPillarNoticed | G1::kRock5OnScale | G1::kRock2OnScale).Mask());
    GoToArea(1);
    RunScript();
    game::AdventureCharacter* grate = InArea("Grate");
    ASSERT_NE(grate, nullptr);
    device::ClearAudioRecords();
    Q13()->OnTouch(*grate, hv::Vector2(), false);
    RunScript();
    for (std::string const& clip : Started())
        EXPECT_NE(clip.compare(0, 2, "KV"), 0) << clip << ": only the default touch";
    EXPECT_FALSE(QuestHas(G1::kKeyTaken));

    EnterZone4((G1::kGateSeen | G1::kPillarNoticed | G1::kAllOnScale).Mask());
    GoToArea(1);
    RunScript();
    grate = InArea("Grate");
    // With all rocks on the scale, reaching the grate with the pickup hash sets kKeyTaken at once.
    // The satchel and the art change only after the script runs.
    Q13()->OnReachedCharacter(*grate, hv::HashString("PickingUpGate1Key"));
    EXPECT_TRUE(QuestHas(G1::kKeyTaken));
    RunScript();
    EXPECT_EQ(Q13Items(Satchel()), std::vector<std::string>{"Gate1Key"});
    EXPECT_EQ(Shows(grate), hv::HashString("Grate_Open_KeyGone"));
}

TEST_F(GetTheGate1KeyQuestTest, TheChairOnTheAlcoveThenItsClimbGivesRockFive)
{
    EnterZone4((G1::kGateSeen | G1::kPillarNoticed | G1::kChairTaken).Mask());
    GoToArea(5);
    RunScript();
    game::AdventureCharacter* alcove = InArea("Alcove");
    game::StepUpChair* chair = dynamic_cast<game::StepUpChair*>(InArea("ChairSlot"));
    ASSERT_NE(alcove, nullptr);
    ASSERT_NE(chair, nullptr);
    // The chair slot stays hidden until the chair is placed on the alcove.
    EXPECT_FALSE(Visible(chair));
    // Anything but the chair is not taken.
    Q13()->DroppedItemOnCharacter(*Q13Item("Chair"), *InArea("Gate1"));
    EXPECT_FALSE(QuestHas(G1::kChairPlaced));
    Q13()->DroppedItemOnCharacter(*Q13Item("Chair"), *alcove);
    EXPECT_TRUE(QuestHas(G1::kChairPlaced));
    EXPECT_TRUE(Q13Items(Satchel()).empty());
    EXPECT_TRUE(Visible(chair));
    // A reach of the chair while a script runs gets nothing.
    L4()->SeqDelay(60000);
    size_t const before = ScriptLength();
    Q13()->OnReachedCharacter(*chair, 0);
    EXPECT_EQ(ScriptLength(), before);
    L4()->GetGlobalSeq().Empty();
    // With the script cleared, the climb gives rock 5, changes the alcove's art and turns off its
    // highlighting.
    Q13()->OnTamsraChairReach(*chair);
    EXPECT_TRUE(QuestHas(G1::kRock5Taken));
    EXPECT_EQ(Q13Items(Satchel()), std::vector<std::string>{"Rock5"});
    EXPECT_EQ(Shows(alcove), hv::HashString("AlcoveRockGone"));
    EXPECT_TRUE(alcove->IsHighlightingDisabled());
}

TEST_F(GetTheGate1KeyQuestTest, TheKeyOnGateOneOpensItStartsQuest14AndEndsThisOne)
{
    EnterZone4((G1::kGateSeen | G1::kPillarNoticed | G1::kAllOnScale | G1::kKeyTaken).Mask());
    GoToArea(5);
    RunScript();
    game::AdventureCharacter* gate = InArea("Gate1");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(Q13Item("Gate1Key"), nullptr);
    // The drop sets kGateOpened and removes the key at once. Completion, quest 14 and the gate's
    // art follow only after the script runs.
    Q13()->DroppedItemOnCharacter(*Q13Item("Gate1Key"), *gate);
    EXPECT_TRUE(QuestHas(G1::kGateOpened));
    EXPECT_EQ(Q13Item("Gate1Key"), nullptr);
    device::ClearAudioRecords();
    RunScript();
    EXPECT_TRUE(Manager().IsQuestComplete(13));
    EXPECT_TRUE(Manager().IsQuestActive(14));
    EXPECT_EQ(Shows(gate), hv::HashString("Gate01_CA"));
    std::vector<std::string> const clips = Started();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "SFX_GateSwingsOpen"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "KVNA0949c"), clips.end());
}

TEST_F(GetTheGate1KeyQuestTest, ThePillarRubDropsRockFourAndAFailedRubBouncesTheArrowOffItsTarget)
{
    EnterZone4((G1::kGateSeen | G1::kPillarNoticed).Mask());
    GoToArea(1);
    RunScript();
    game::AdventureCharacter* pillar = InArea("Pillar");
    ASSERT_NE(pillar, nullptr);
    hv::TileAnimation* art = pillar->GetTileAnimation();
    // The pillar's Target point is read at rest, before the failed rub, to compare with where the
    // arrow is placed.
    hv::Vector3 const target =
        art->GetPoint(hv::HashString("Target"), art->GetCurrentFrame(), art->GetCurrentSequenceHash());
    Q13()->OnInteractableRubFail(*pillar);
    hv::TileAnimation* arrow = Q13()->GetArrowAnimation();
    ASSERT_NE(arrow, nullptr);
    // A script longer than two items is taken to mean the failed shot was queued. Otherwise the
    // test records that no shooting pose reached the pillar.
    if (ScriptLength() > 2) {
        EXPECT_EQ(arrow->GetPosition().x, target.x);
        EXPECT_EQ(arrow->GetPosition().y, target.y);
        EXPECT_EQ(arrow->GetCurrentSequenceHash(), hv::HashString("Arrow_Bounce_CA"));
        device::ClearAudioRecords();
        RunScript();
        std::vector<std::string> const clips = Started();
        auto at = [&clips](char const* clip) { return std::find(clips.begin(), clips.end(), clip) - clips.begin(); };
        // KVHR0157 must come before KVNA0251b, and KVNA0251b must have played. The arrow is hidden
        // once the bounce is over.
        EXPECT_LT(at("KVHR0157"), at("KVNA0251b"));
        EXPECT_LT(at("KVNA0251b"), static_cast<long>(clips.size()));
        EXPECT_FALSE(arrow->m_bVisible);
    } else {
        ADD_FAILURE() << "no shooting pose reaches the pillar";
    }
    // Clears what is left of the failed shot before the real rub.
    L4()->GetGlobalSeq().Empty();

    Q13()->OnInteractableRubbed(*pillar);
    EXPECT_TRUE(QuestHas(G1::kPillarRubbed));
    size_t const length = ScriptLength();
    // A rub during the fall must queue nothing, so the script length is unchanged.
    Q13()->OnInteractableRubbed(*pillar);
    EXPECT_EQ(ScriptLength(), length) << "a second rub during the fall does nothing";
    RunScript();
    EXPECT_EQ(Shows(pillar), hv::HashString("Rock_Fall_Pillar_Idle3"));
    // After the fall the pillar shows its final art and rock 4 lies free in the world.
    EXPECT_NE(Scene()->GetWorldItemManager().GetFreeFloatingItem("Rock4"), nullptr) << "the fallen rock lies there";
}

} // namespace zone4test

namespace zone4test {

TEST_F(GetTheGate1KeyQuestTest, TheAlcoveSendsHerOnceThenHintsAndTheAltarRoomStaysShut)
{
    EnterZone4((G1::kGateSeen | G1::kPillarNoticed).Mask());
    GoToArea(5);
    RunScript();
    game::AdventureCharacter* alcove = InArea("Alcove");
    ASSERT_NE(alcove, nullptr);
    std::vector<std::string> lines;
    // Two taps on the alcove: the first sends her, with KVHR0158, and the second gives a hint,
    // KVNA0948b. Only "KV" clips are gathered.
    for (int tap = 0; tap < 2; ++tap) {
        device::ClearAudioRecords();
        Q13()->OnTouch(*alcove, hv::Vector2(), false);
        RunScript();
        for (std::string const& clip : Started())
            if (clip.compare(0, 2, "KV") == 0)
                lines.push_back(clip);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"KVHR0158", "KVNA0948b"}));

    GoToArea(4);
    RunScript();
    game::AdventureCharacter* door = InArea("AltarRoomEntrance");
    ASSERT_NE(door, nullptr);
    // Touching the entrance is claimed by the base case, yet after 90 frames she is still in area
    // 4.
    Manager().SetHandledBaseCase(false);
    Manager().OnTouch(*door, hv::Vector2());
    EXPECT_TRUE(Manager().HasHandledBaseCase());
    Frames(90);
    EXPECT_EQ(Scene()->GetCurrentArena(), Scene()->GetArena(4)) << "the entrance is not taken";
}

TEST_F(GetTheGate1KeyQuestTest, EachItemReachingTheSatchelSetsItsBit)
{
    EnterZone4((G1::kGateSeen | G1::kPillarNoticed).Mask());
    RunScript();
    struct Case {
        char const* item;
        unsigned long long bit;
    };
    // A plain "Rock" sets no bit: only the named quest items map to a bit.
    Case const cases[] = {
        {"Rock1", G1::kRock1Taken.Mask()}, {"Rock2", G1::kRock2Taken.Mask()},
        {"Rock3", G1::kRock3Taken.Mask()}, {"Rock4", G1::kRock4Taken.Mask()},
        {"Rock5", G1::kRock5Taken.Mask()}, {"Chair", G1::kChairTaken.Mask()}, {"Gate1Key", G1::kKeyTaken.Mask()}, {"Rock", 0}};
    for (Case const& c : cases) {
        // Each case starts from the same two bits, so the expected bitset is those two plus at
        // most one new bit.
        SetBits(13, (G1::kGateSeen | G1::kPillarNoticed).Mask());
        Q13()->ManuallyAddItemToInventory(c.item, "InventoryItems", -1);
        EXPECT_EQ(Q13()->GetBitset(), (G1::kGateSeen | G1::kPillarNoticed).Mask() | c.bit) << c.item;
        game::AbstractAdventureInventory* satchel = game::AdventureQuest::GetInventory();
        // The item is erased after each case so the satchel does not grow from case to case.
        // RunScript then drains anything the addition queued.
        satchel->Erase(satchel->FindByName(c.item));
        RunScript();
    }
}

} // namespace zone4test
