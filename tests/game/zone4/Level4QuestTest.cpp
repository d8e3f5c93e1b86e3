// Zone 4's base quest: its tap table, the scale count, the area set-up, the sound-marker
// listener, the two breakable rocks, the barrel and the first sensor box's line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/TypeInfo.h"
#include "framework/app/AnimationListener.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/GetTheGate1KeyQuest.h"
#include "src/common/activity/adventure/quests/GetTheGate2KeyQuest.h"
#include "src/common/activity/adventure/quests/Level4Quest.h"
#include "src/common/activity/adventure/quests/PlaceTheRegaliaQuest.h"
#include "tests/game/zone4/Zone4Fixture.h"
#include "tests/support/QuestBitsNow.h"

using G1 = game::GetTheGate1KeyQuest;
using R = game::PlaceTheRegaliaQuest;
using G2 = game::GetTheGate2KeyQuest;
using L4Q = game::Level4Quest;

namespace zone4test {

namespace {

// True when the clip started anywhere in the list, whatever its position.
bool L4Played(std::vector<std::string> const& clips, char const* clip)
{
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

} // namespace

// No set-up of its own; each test enters the zone itself.
class Level4QuestTest : public Zone4Test {};

TEST_F(Level4QuestTest, TheTapTableClaimsAndAnswersByRowHeldBusyAndBits)
{
    EnterZone4(0);
    RunScript();
    // The QuestData pointers for quests 14 and 15 are kept and written through by the row closures
    // below.
    game::QuestData* regalia = Manager().GetQuestData(14);
    game::QuestData* gate2 = Manager().GetQuestData(15);
    ASSERT_NE(regalia, nullptr);
    ASSERT_NE(gate2, nullptr);
    struct Row {
        char const* name;
        std::function<void()> bits;  // the bits and states of the row
        bool held, busy;
        bool claimed, answered;  // the touch claimed; steps appended to the zone script
    };
    // Each helper returns a closure that captures its arguments by value. The row carries its own
    // set-up and runs it only inside the loop, after the queue is emptied.
    auto q = [](uint32_t id, unsigned long long mask) { return [id, mask] { SetBits(id, mask); }; };
    auto none = [] {};
    // Besides the bits, toggles quest 15's inProgress on its QuestData, which the SandTile rows
    // depend on.
    auto progress15 = [gate2](bool on, unsigned long long mask) {
        return [gate2, on, mask] {
            gate2->inProgress = on ? 1 : 0;
            SetBits(15, mask);
        };
    };
    // Sets only quest 14's complete flag; its bits stay as the previous reset left them.
    auto regaliaDone = [regalia](bool on) { return [regalia, on] { regalia->complete = on ? 1 : 0; }; };
    // claimed is HasHandledBaseCase after the touch, and answered is whether the zone script grew.
    // A row that is claimed without an answer, like the held Rod, takes the touch from the quests
    // but says nothing.
    std::vector<Row> const rows = {
        {"Z4_Bat", none, false, false, false, false},
        {"MushroomPTT", none, false, false, false, true},
        {"MushroomPTT", none, true, false, false, false},
        {"MushroomPTT", none, false, true, false, false},
        {"OwlFact", none, false, false, false, true},
        {"OwlFact", none, false, true, false, false},
        // Not yet: claimed even held or busy, answered only on an idle press.
        {"Crown", q(14, 0), false, false, true, true},
        {"Rod", q(14, 0), true, false, true, false},
        {"Orb", q(14, 0), false, true, true, false},
        {"Crown", q(14, R::eRegaliaAltarSeen.Mask()), false, false, false, false},
        {"Rock1", q(13, 0), false, false, true, true},
        {"Rock3", q(13, G1::kPillarNoticed.Mask()), false, false, false, false},
        {"Chair", q(13, 0), false, true, true, false},
        // The barrel's not-yet claims nothing.
        {"Barrel", q(15, 0), false, false, false, true},
        {"Barrel", q(15, 0), true, false, false, false},
        {"Barrel", q(15, G2::eGate2MouseHoleNoticed.Mask()), false, false, false, false},
        // Swallow rows never test held or busy.
        {"SandTile", progress15(false, 0), true, true, true, false},
        {"SandTile", progress15(true, 0), false, false, false, false},
        {"SandTile", progress15(true, G2::eGate2TileBroken.Mask()), false, false, true, false},
        {"Pillar", q(13, G1::kPillarRubbed.Mask()), true, true, true, false},
        {"Pillar", q(13, 0), false, false, false, false},
        {"KeyGadget", q(13, G1::kAllOnScale.Mask()), false, true, true, false},
        {"KeyGadget", q(13, (G1::kRock1OnScale | G1::kRock2OnScale | G1::kRock3OnScale | G1::kRock4OnScale).Mask()), false,
         false, false, false},
        {"Gate1", q(13, 0), false, true, true, false},
        {"Gate1", q(13, G1::kGateOpened.Mask()), false, false, false, false},
        {"Alcove", q(13, G1::kRock5Taken.Mask()), false, false, true, false},
        {"Alcove", q(13, 0), false, false, false, false},
        {"MouseHole", q(15, 0), false, false, true, false},
        {"MouseHole", q(15, G2::eGate2TileTapped.Mask()), false, false, false, false},
        {"MouseHole", q(15, (G2::eGate2TileTapped | G2::eGate2MouseFed).Mask()), false, false, true, false},
        {"Grate", q(13, G1::kKeyTaken.Mask()), false, false, true, false},
        {"Grate", q(13, G1::kRock5OnScale.Mask()), false, false, false, false},
        {"Propped_Inter", q(12, L4Q::kProppedRockGone.Mask()), true, false, true, false},
        {"Propped_Inter", q(12, 0), false, false, false, false},
        {"ChairSlot", q(13, G1::kRock5Taken.Mask()), false, false, true, false},
        {"ChairSlot", q(13, G1::kChairPlaced.Mask()), false, false, false, false},
        {"AltarRoomEntrance", q(14, 0), false, false, true, true},
        {"AltarRoomEntrance", q(14, 0), true, false, false, false},
        {"AltarRoomEntrance", q(14, R::eRegaliaPlateSunk.Mask()), false, false, false, false},
        {"Altar", regaliaDone(true), false, false, true, false},
        {"Pillow1", regaliaDone(true), false, false, true, false},
        {"Pillow2", regaliaDone(false), false, false, false, false},
    };
    // SandTile rows claim whenever quest 15 is not in progress, held or busy alike; while it is in
    // progress they claim only once TileBroken is set. MouseHole claims with no bits and again
    // once MouseFed, but not with TileTapped alone.
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.held ? " held" : "") + (row.busy ? " busy" : ""));
        L4()->GetGlobalSeq().Empty();
        // The row's closure runs after the queue is emptied and before the delay, so in busy rows
        // the delay is the only pending step.
        row.bits();
        if (row.busy)
            L4()->SeqDelay(60000);
        // Length taken before the touch, so answered means this touch appended steps.
        size_t const before = ScriptLength();
        // Reset so the flag reflects only this touch.
        Manager().SetHandledBaseCase(false);
        std::unique_ptr<game::AdventureCharacter> c = Named(row.name);
        L4()->OnTouch(*c, hv::Vector2(), row.held);
        EXPECT_EQ(Manager().HasHandledBaseCase(), row.claimed);
        EXPECT_EQ(ScriptLength() > before, row.answered);
        // Restore the states the rows share.
        L4()->GetGlobalSeq().Empty();
        SetBits(12, 0);
        SetBits(13, 0);
        SetBits(14, 0);
        SetBits(15, 0);
        regalia->complete = 0;
        gate2->inProgress = 0;
    }
}

TEST_F(Level4QuestTest, TheScaleCountsWhicheverOfQuest13sRockBitsAreSet)
{
    EnterZone4(0);
    struct Case {
        unsigned long long bits;
        int count;
    };
    // Every bit quest 13 has below the scale's.
    unsigned long long const belowScale = (G1::kGateSeen | G1::kAreaOneEntered | G1::kPillarNoticed | G1::kRock1Taken |
                                          G1::kRock2Taken | G1::kRock3Taken | G1::kPillarRubbed | G1::kRock4Taken |
                                          G1::kChairTaken | G1::kChairPlaced | G1::kRock5Taken | G1::kNeverSet).Mask();
    Case const cases[] = {
        {0, 0},
        {G1::kRock1OnScale.Mask(), 1},
        {G1::kRock5OnScale.Mask(), 1},
        {(G1::kRock3OnScale | G1::kRock5OnScale).Mask(), 2},
        {(G1::kRock2OnScale | G1::kRock4OnScale).Mask(), 2},
        {(G1::kRock3OnScale | G1::kRock4OnScale | G1::kRock5OnScale).Mask(), 3},
        {(G1::kRock2OnScale | G1::kRock3OnScale | G1::kRock4OnScale | G1::kRock5OnScale).Mask(), 4},
        {G1::kAllOnScale.Mask(), 5},
        {belowScale | (G1::kAllOnScale | G1::kKeyTaken).Mask(), 5},
        {belowScale | G1::kKeyTaken.Mask(), 0},
    };
    // ScaleCount counts the set OnScale bits in any mix: Rock3 with Rock5 gives 2, just as Rock2
    // with Rock4 does.
    for (Case const& c : cases) {
        SetBits(13, c.bits);
        EXPECT_EQ(L4()->ScaleCount(), c.count) << std::hex << c.bits;
    }
}

TEST_F(Level4QuestTest, AreaOneShowsTheScaleByCountAndTheGrateOnceTheKeyIsTaken)
{
    struct Case {
        unsigned long long bits;
        char const* scale;   // the sequence the scale rests on (its last frame)
        char const* grate;   // null: the grate untouched
        bool grateLastFrame;
    };
    // Each count from 0 to 5 picks its own scale sequence, and only the five-rock one disables
    // highlighting. The grate stays "Grate" below five and rests on the last frame of Grate_CA at
    // five. Once the key is taken it shows Grate_Open_KeyGone, not on its last frame.
    Case const cases[] = {
        {(G1::kAreaOneEntered | G1::kPillarNoticed).Mask(), "Scale", nullptr, false},
        {(G1::kAreaOneEntered | G1::kPillarNoticed | G1::kRock2OnScale).Mask(), "Scale_1_Rocks_CA", nullptr, false},
        {(G1::kAreaOneEntered | G1::kPillarNoticed | G1::kRock1OnScale | G1::kRock4OnScale).Mask(), "Scale_2_Rocks_CA", nullptr,
         false},
        {(G1::kAreaOneEntered | G1::kPillarNoticed | G1::kRock2OnScale | G1::kRock3OnScale | G1::kRock5OnScale).Mask(),
         "Scale_3Rocks_CA", nullptr, false},
        {(G1::kAreaOneEntered | G1::kPillarNoticed | G1::kRock2OnScale | G1::kRock3OnScale | G1::kRock4OnScale |
             G1::kRock5OnScale).Mask(),
         "Scale_4Rocks_CA", nullptr, false},
        {(G1::kAreaOneEntered | G1::kPillarNoticed | G1::kAllOnScale).Mask(), "Scale_5Rocks_CA", "Grate_CA", true},
        {(G1::kAreaOneEntered | G1::kPillarNoticed | G1::kAllOnScale | G1::kKeyTaken).Mask(), "Scale_5Rocks_CA",
         "Grate_Open_KeyGone", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bits);
        // Each case enters the zone anew, so area 1's set-up runs from the case's bits.
        EnterZone4(c.bits);
        GoToArea(1);
        game::AdventureCharacter* scale = InArea("KeyGadget");
        game::AdventureCharacter* grate = InArea("Grate");
        ASSERT_NE(scale, nullptr);
        ASSERT_NE(grate, nullptr);
        EXPECT_EQ(Shows(scale), hv::HashString(c.scale));
        EXPECT_TRUE(OnLastFrame(scale));
        // Compares sequence names rather than counts, so highlighting is off exactly for the
        // five-rock sequence.
        EXPECT_EQ(scale->IsHighlightingDisabled(), std::string(c.scale) == "Scale_5Rocks_CA");
        if (c.grate != nullptr) {
            EXPECT_EQ(Shows(grate), hv::HashString(c.grate));
            EXPECT_EQ(OnLastFrame(grate), c.grateLastFrame);
        } else {
            EXPECT_EQ(Shows(grate), hv::HashString("Grate"));
        }
    }
}

TEST_F(Level4QuestTest, AreaSetUpHidesTakenThingsAndLaysTheRegaliaOnTheirPillows)
{
    // Entered with four taken bits; Rock1 and the fleeing bats in the starting area are already
    // hidden.
    EnterZone4((G1::kRock1Taken | G1::kRock2Taken | G1::kChairTaken | G1::kRock3Taken).Mask());
    EXPECT_FALSE(Visible(InArea("Rock1")));
    EXPECT_FALSE(Visible(InArea("BatsFleeing")));
    // Quest 15's bit 11 shows the bread-crumb wisps.
    SetBits(15, G2::eGate2TabletSeen.Mask());
    // The bit is set before moving to area 1 so that area's set-up sees it. It is cleared before
    // area 4, whose wisps stay invisible.
    GoToArea(1);
    std::vector<game::Wisp*> wisps;
    Scene()->GetCurrentArena()->GetAgentsByType<game::Wisp>(wisps);
    ASSERT_FALSE(wisps.empty());
    for (game::Wisp* w : wisps)
        EXPECT_EQ(w->GetState(), game::Wisp::kIdle);
    SetBits(15, 0);
    GoToArea(4);
    wisps.clear();
    Scene()->GetCurrentArena()->GetAgentsByType<game::Wisp>(wisps);
    ASSERT_FALSE(wisps.empty());
    for (game::Wisp* w : wisps)
        EXPECT_EQ(w->GetState(), game::Wisp::kInvisible);

    GoToArea(3);
    EXPECT_FALSE(Visible(InArea("Rock2")));
    EXPECT_FALSE(Visible(InArea("Chair")));
    EXPECT_FALSE(Visible(InArea("BatsBlocking")));
    EXPECT_TRUE(Visible(InArea("Barrel")));

    GoToArea(5);
    EXPECT_FALSE(Visible(InArea("Rock3")));
    EXPECT_FALSE(Visible(InArea("ChairSlot"))) << "hidden until the chair is placed";
    EXPECT_FALSE(InArea("Gate1")->IsHighlightingDisabled());

    // The regalia: the crown on pillow 1, the orb on pillow 2, the rod on pillow 0; an item
    // placed with no pillow bit lies nowhere.
    SetBits(14, (1ull << 15) | (1ull << 17) | (1ull << 19) | (1ull << 22) | (1ull << 11) | (1ull << 12));
    GoToArea(7);
    EXPECT_EQ(Shows(InArea("Pillow0")), hv::HashString("PillowRod"));
    EXPECT_EQ(Shows(InArea("Pillow1")), hv::HashString("PillowCrownGrumvald"));
    EXPECT_EQ(Shows(InArea("Pillow2")), hv::HashString("PillowOrb"));
    // With only bit 15 left, all three pillows go back to plain. Leaving for area 6 and returning
    // re-runs area 7's set-up.
    SetBits(14, 1ull << 15);
    GoToArea(6);
    GoToArea(7);
    for (char const* pillow : {"Pillow0", "Pillow1", "Pillow2"})
        EXPECT_EQ(Shows(InArea(pillow)), hv::HashString("Pillow")) << pillow;
}

TEST_F(Level4QuestTest, TheListenerFollowsTheFrogletOverTheEyesAndPlaysOnlyMappedMarkers)
{
    EnterZone4((G1::kAreaOneEntered | G1::kPillarNoticed).Mask());
    struct Case {
        int area;
        char const* on;  // whose animation the listener watches; null: none
    };
    // Area 2 holds both, area 4 the froglet, area 6 the eyes, area 1 neither.
    Case const cases[] = {{2, "Z4_Froglet"}, {1, nullptr}, {6, "EyesInter"}, {4, "Z4_Froglet"}, {3, nullptr}};
    for (Case const& c : cases) {
        GoToArea(c.area);
        hvfw::AnimationListener* listener = L4()->GetListener();
        if (c.on == nullptr) {
            EXPECT_EQ(listener, nullptr) << c.area;
            continue;
        }
        ASSERT_NE(listener, nullptr) << c.area;
        // The listener must watch that character's own tile animation, not merely exist.
        EXPECT_EQ(listener->GetAnimation(), InArea(c.on)->GetTileAnimation()) << c.area;
    }
    // The eyes join and blink again, looping, on a press; a held touch does nothing.
    GoToArea(6);
    RunScript();
    game::AdventureCharacter* eyes = InArea("EyesInter");
    ASSERT_NE(eyes, nullptr);
    // A held touch on the eyes queues nothing; only the press adds steps.
    L4()->OnTouch(*eyes, hv::Vector2(), true);
    EXPECT_TRUE(L4()->GetGlobalSeq().IsEmpty());
    L4()->OnTouch(*eyes, hv::Vector2(), false);
    EXPECT_FALSE(L4()->GetGlobalSeq().IsEmpty());
    RunScript();
    EXPECT_EQ(Shows(eyes), hv::HashString("Eyes_blink"));
    EXPECT_TRUE(eyes->GetTileAnimation()->GetLoop());
    device::ClearAudioRecords();
    // Only the "SoundFX" event with a mapped clip name plays a sound; an unknown name or another
    // event starts nothing. The first argument is null here.
    L4()->AnimationListenerCallback(nullptr, hv::HashString("SoundFX"), hv::HashString("SFX_Unknown"));
    L4()->AnimationListenerCallback(nullptr, hv::HashString("Other"), hv::HashString("SFX_BlinksIn"));
    EXPECT_TRUE(Started().empty());
    L4()->AnimationListenerCallback(nullptr, hv::HashString("SoundFX"), hv::HashString("SFX_BlinksIn"));
    EXPECT_EQ(Started(), std::vector<std::string>{"SFX_BlinksIn"});
}

TEST_F(Level4QuestTest, TheRocksCrumbleOnceAndASecondGestureDuringTheScriptDoesNothing)
{
    struct Case {
        int area;
        char const* rock;
        L4Q::Bit bit;
        std::function<void(game::AdventureCharacter&)> act, fail;
        char const* failLine;
        char const* line;
    };
    // Each rock pairs a gesture with its fail gesture: rubbing for the propped rock in area 6,
    // multi-tap for the broken rock in area 4. Each sets its own bit of quest 12.
    std::vector<Case> const cases = {
        {6, "Propped_Inter", L4Q::kProppedRockGone, [](game::AdventureCharacter& r) { L4()->OnInteractableRubbed(r); },
         [](game::AdventureCharacter& r) { L4()->OnInteractableRubFail(r); }, "KVNAVS0003", "KVHR0143b"},
        {4, "Broken_Inter", L4Q::kBrokenRockGone, [](game::AdventureCharacter& r) { L4()->OnMultiTap(r); },
         [](game::AdventureCharacter& r) { L4()->OnMultiTapFail(r, 2); }, "KVNAVS0002", "KVHR0143"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.rock);
        // Each case enters the zone anew so the first rock's state does not carry into the second.
        EnterZone4((G1::kAreaOneEntered | G1::kPillarNoticed).Mask());
        GoToArea(c.area);
        RunScript();
        game::AdventureCharacter* rock = InArea(c.rock);
        ASSERT_NE(rock, nullptr);
        // The fail gesture is tried first, while the rock stands, and must speak its fail line.
        c.fail(*rock);
        RunScript();
        EXPECT_TRUE(L4Played(Started(), c.failLine));
        c.act(*rock);
        EXPECT_TRUE(testsupport::QuestHas(c.bit)) << "set before the script runs";
        // The bit is checked in quest 12's saved conditions as well, already written before any
        // script runs.
        EXPECT_EQ(Save().Get(game::GameSaveData::kQuestConditions, 12) & static_cast<int64_t>(c.bit.Mask()),
                  static_cast<int64_t>(c.bit.Mask()));
        size_t const length = ScriptLength();
        // A second gesture while the first script is pending adds no steps.
        c.act(*rock);
        EXPECT_EQ(ScriptLength(), length);
        device::ClearAudioRecords();
        RunScript();
        EXPECT_TRUE(L4Played(Started(), c.line));
        EXPECT_EQ(Shows(rock), hv::HashString("Rock_Broken_Crumbled"));
        EXPECT_FALSE(rock->IsCollidable());
        device::ClearAudioRecords();
        c.fail(*rock);
        RunScript();
        EXPECT_TRUE(Started().empty()) << "no failure line once crumbled";
        // The next entry shows the rubble at once.
        GoToArea(c.area == 6 ? 5 : 3);
        GoToArea(c.area);
        EXPECT_EQ(Shows(InArea(c.rock)), hv::HashString("Rock_Broken_Crumbled"));
        EXPECT_FALSE(InArea(c.rock)->IsCollidable());
    }
}

TEST_F(Level4QuestTest, TheBarrelGivesGrainOnceWhenQuest15WantsItEvenWhileAScriptRuns)
{
    EnterZone4((G1::kAreaOneEntered | G1::kPillarNoticed).Mask());
    GoToArea(3);
    RunScript();
    game::AdventureCharacter* barrel = InArea("Barrel");
    ASSERT_NE(barrel, nullptr);
    struct Case {
        unsigned long long bits;
        bool busy;
        unsigned long long after;
        bool failLines;
    };
    Case const cases[] = {
        {0, false, 0, false}, // not wanted yet
        {G2::eGate2MouseHoleNoticed.Mask(), true, (G2::eGate2MouseHoleNoticed | G2::eGate2BarrelOpen).Mask(),
         false}, // wanted: taken even while busy (a failure then says nothing)
        {(G2::eGate2MouseHoleNoticed | G2::eGate2BarrelOpen).Mask(), false, (G2::eGate2MouseHoleNoticed | G2::eGate2BarrelOpen).Mask(),
         false}, // already given
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bits);
        SetBits(15, c.bits);
        // The queue is emptied before each case, then a long delay marks the busy case.
        L4()->GetGlobalSeq().Empty();
        if (c.busy)
            L4()->SeqDelay(60000);
        size_t const before = ScriptLength();
        L4()->OnMultiTap(*barrel);
        EXPECT_EQ(Quest(15)->GetBitset(), c.after);
        // The script grows exactly when the bits changed, so only the grain-giving case appends
        // steps.
        EXPECT_EQ(ScriptLength() > before, c.after != c.bits);
        L4()->GetGlobalSeq().Empty();
    }
    // The failure speaks only while the grain is wanted and the zone is idle.
    SetBits(15, G2::eGate2MouseHoleNoticed.Mask());
    RunScript();
    Frames(30);
    device::ClearAudioRecords();
    L4()->OnMultiTapFail(*barrel, 1);
    RunScript();
    std::vector<std::string> lines;
    // Only spoken KV clips are compared; sound effects are dropped.
    for (std::string const& clip : Started())
        if (clip.compare(0, 2, "KV") == 0)
            lines.push_back(clip);
    EXPECT_EQ(lines, (std::vector<std::string>{"KVHR0199", "KVNAVS0002"}));
    // With BarrelOpen set the grain is no longer wanted, so the fail is silent.
    SetBits(15, (G2::eGate2MouseHoleNoticed | G2::eGate2BarrelOpen).Mask());
    device::ClearAudioRecords();
    L4()->OnMultiTapFail(*barrel, 1);
    RunScript();
    EXPECT_TRUE(Started().empty());
}

TEST_F(Level4QuestTest, TheFirstSensorBoxSpeaksOnceAcrossScenesOfOneModuleLoad)
{
    EnterZone4((G1::kAreaOneEntered | G1::kPillarNoticed).Mask());
    RunScript();
    std::vector<game::SensorBox*> boxes;
    Scene()->GetCurrentArena()->GetAgentsByType<game::SensorBox>(boxes);
    ASSERT_FALSE(boxes.empty());
    // A zero-initialised collision info. Every call below passes the first sensor box found in the
    // area.
    hv::CollisionInfo info{};
    // Busy: neither plays nor uses it up.
    L4()->SeqDelay(60000);
    L4()->OnWalkerCollision(*boxes.front(), info);
    // grumvaldEncoutered is a global flag, and it stays false while the busy collision is ignored.
    EXPECT_FALSE(game::grumvaldEncoutered);
    L4()->GetGlobalSeq().Empty();
    device::ClearAudioRecords();
    // Two idle collisions yield one KVHR0144: the first sets the flag and the second finds it
    // already set.
    L4()->OnWalkerCollision(*boxes.front(), info);
    L4()->OnWalkerCollision(*boxes.front(), info);
    RunScript();
    std::vector<std::string> const first = Started();
    EXPECT_EQ(std::count(first.begin(), first.end(), std::string("KVHR0144")), 1);
    // A new scene of the same load: no line.
    EnterZone4((G1::kAreaOneEntered | G1::kPillarNoticed).Mask());
    RunScript();
    boxes.clear();
    Scene()->GetCurrentArena()->GetAgentsByType<game::SensorBox>(boxes);
    ASSERT_FALSE(boxes.empty());
    device::ClearAudioRecords();
    // Entering a new scene does not reset the global flag, so this box says nothing.
    L4()->OnWalkerCollision(*boxes.front(), info);
    RunScript();
    std::vector<std::string> const second = Started();
    EXPECT_EQ(std::count(second.begin(), second.end(), std::string("KVHR0144")), 0);
}

} // namespace zone4test

namespace zone4test {

TEST_F(Level4QuestTest, ATargetShotSetsItsBitInByte711WhenQueuedAndTheLastAwardsBadge28Once)
{
    EnterZone4((G1::kAreaOneEntered | G1::kPillarNoticed).Mask());
    // 0xE0 is binary 11100000: the top three bits are set and bits 0 to 4 are clear.
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 3), 0xE0) << "zone 4 has five targets, bits 0 to 4";
    GoToArea(1);
    RunScript();
    game::AdventureCharacter* target = InArea("Shootable");
    ASSERT_NE(target, nullptr);
    // With bit index 1, a hit ORs 0x02 into this byte, so 0xE0 becomes 0xE2.
    ASSERT_EQ(target->GetBitIdx(), 1u);
    struct Case {
        int before;
        bool held, busy;
        int after;
        bool badge;
    };
    // 0xFD has only bit 1 clear, so hitting this target fills the byte to 0xFF and earns badge 28.
    // The final row changes nothing, and badge 28 still reads earned because nothing between rows
    // clears it.
    Case const cases[] = {
        {0xE0, true, false, 0xE0, false},  // held: nothing
        {0xE0, false, true, 0xE0, false},  // busy: nothing
        {0xE0, false, false, 0xE2, false},
        {0xFD, false, false, 0xFF, true},  // the last of the five
        {0xFF, false, false, 0xFF, true},  // again: nothing new
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.before << (c.held ? " held" : "") << (c.busy ? " busy" : ""));
        Save().Set(game::GameSaveData::kTargetsHit, 3, c.before);
        L4()->GetGlobalSeq().Empty();
        if (c.busy)
            L4()->SeqDelay(60000);
        L4()->OnTouch(*target, hv::Vector2(), c.held);
        // The byte is checked right after the touch, before any script runs; the queue is emptied
        // after each case.
        EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 3), c.after) << "recorded when queued";
        EXPECT_EQ(hvfw::BadgeManager::sm_pInstance->GetBadges()[28].m_uEarned != 0, c.badge);
        L4()->GetGlobalSeq().Empty();
    }
}

} // namespace zone4test
