/*
 * Builds the test content and a gtest fixture for the castle quests 16 and 17 on the scene
 * harness. SetUpTestSuite runs once per suite and writes into the harness's title folder: the
 * level from Zone5QuestLevel, one placeholder animation shared by every object, and an Ogg tone
 * for each name Zone5Sounds lists. Each test calls EnterCastle, which writes the zone, the area
 * and both quests' condition bits into the save and then jumps to the adventure scene, so the
 * scene starts from those values. Tests act through Touch and advance the quest script with
 * RunScript. They check results through the static helpers, which read sequences, visibility,
 * satchel contents and the saved bits back from the scene and the save.
 */
#ifndef TESTS_GAME_ZONE5_ZONE5FIXTURE_H
#define TESTS_GAME_ZONE5_ZONE5FIXTURE_H

// The castle's quests on the light harness. Zone 5's level is replaced by eight small
// areas (area index n spans x 500 n .. 500 n + 500, spawn points "Tamsra_0" and
// "Tamsra_1" in each) holding the objects the quests look up; every clip and sound
// they play is a short tone in the copied title.
//   0: Wardrobe, rsWardrobe (stone 3), Triplets, ChairSlot, Chest
//   1: Table, Dinner_Meat, Chair, Mirror, TripletsDoor (3 taps), LibraryDoor
//   3: barrels b0 (index 0), b1 (1, drop rsBarrel1), b2 (6, drop Key), b4 (4, drop
//      rsBarrel4), b5 (5, no drop); stones rsBarrel1 (5) and rsBarrel4 (7); Key; targets
//      Shootable7 (bit 2) and Shootable (bit 3)
//   4: MoatGate, Moat, MumBearBush, MumBear, Well, Drawbridge
//   2: Bookshelf, BookSlot1..3, TripletsLibrary, BookBlue under Cushion
//   5: Dog, BookRed, TrophyDoor, Flagstone, Dirtpile
//   6: TapestryRoomDoor (to area 7), CursedCharms, ChestKey;  7: Tapestry
// Every object draws "Quest1_Zone5": 40 x 40 frames, "Hotspot0" at (10, 10)..(30, 30) of the
// frame, the sequences the quests play (three frames each), a "BoneDropPt" and a "KeyDropPt".
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/quests/GetToTheTripletsQuest.h"
#include "src/common/activity/adventure/quests/Level5Quest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/QuestData.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace zone5test {

using Lines = std::vector<std::string>;

// Quest 17 with every bit it sets.
constexpr unsigned long long kTripletsDone =
    (game::GetToTheTripletsQuest::kBearHidden | game::GetToTheTripletsQuest::kGateCrossed |
    game::GetToTheTripletsQuest::kDogFact | game::GetToTheTripletsQuest::kDoorTried |
    game::GetToTheTripletsQuest::kMeatTaken | game::GetToTheTripletsQuest::kMeatGiven |
    game::GetToTheTripletsQuest::kDiagramPending | game::GetToTheTripletsQuest::kKeyRewarded |
    game::GetToTheTripletsQuest::kHasKey | game::GetToTheTripletsQuest::kDoorUnlocked |
    game::GetToTheTripletsQuest::kToldToKnock | game::GetToTheTripletsQuest::kDoorOpen).Mask();

// Makes one object entry drawn with the shared Quest1_Zone5 style. Its first attribute is always
// "id", holding the hash of the id, and any extra attributes follow in the order given. x and y
// are local to the area here, and Zone5QuestLevel adds the area's left edge later.
inline content::LevelEntry Z5Entry(char const* element, char const* id, int x, int y,
                                   std::vector<content::LevelAttribute> more = {})
{
    content::LevelEntry e;
    e.elementType = content::LevelHash(element);
    e.style = content::LevelHash("Quest1_Zone5");
    e.x = x;
    e.y = y;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(id))}};
    // Extra attributes are appended after "id", so an entry never lacks its id even when more is
    // empty.
    e.attributes.insert(e.attributes.end(), more.begin(), more.end());
    return e;
}

// Z5Attr stores a plain number. Z5Name stores the hash of another name, as the barrels' "drop"
// does to point at the id of the object they release.
inline content::LevelAttribute Z5Attr(char const* key, int32_t value) { return {content::LevelHash(key), value}; }
inline content::LevelAttribute Z5Name(char const* key, char const* name)
{
    return {content::LevelHash(key), static_cast<int32_t>(content::LevelHash(name))};
}

// Makes a named point with no style. ArenaScaler points also get a "scale" of 100, and every other
// type, such as spawn points, carries only its id.
inline content::LevelEntry Z5Point(char const* name, int x, int y, uint32_t type)
{
    content::LevelEntry e;
    e.elementType = type;
    e.x = x;
    e.y = y;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))}};
    if (type == content::LevelHash("ArenaScaler"))
        e.attributes.push_back({content::LevelHash("scale"), 100});
    return e;
}

// Returns the level as text: a Global arena first, then one arena per area in index order.
// Matching that order, each Transition's "arena" value is one more than the index of the area it
// leads to. For example, LibraryDoor's 3 reaches area 2 and TapestryRoomDoor's 8 reaches area 7.
inline std::string Zone5QuestLevel()
{
    using E = std::vector<content::LevelEntry>;
    // One list per area index, with positions local to the area. The loop below shifts x by 500 n,
    // so Dinner_Meat at x 300 in area 1 lands at 800.
    E const areas[8] = {
        {Z5Entry("AdventureInteractable", "Wardrobe", 300, 300), Z5Entry("RuneStone", "rsWardrobe", 350, 350, {Z5Attr("index", 3)}),
         Z5Entry("AdventureInteractable", "Triplets", 200, 250), Z5Entry("StepUpChair", "ChairSlot", 400, 300),
         Z5Entry("AdventureInteractable", "Chest", 420, 250)},
        {Z5Entry("AdventureInteractable", "Table", 200, 300), Z5Entry("AdventureCharacter", "Dinner_Meat", 300, 300),
         Z5Entry("AdventureItem", "Chair", 250, 350), Z5Entry("AdventureInteractable", "Mirror", 350, 250),
         Z5Entry("Transition", "TripletsDoor", 420, 300, {Z5Attr("taps", 3), Z5Attr("arena", 1)}),
         Z5Entry("Transition", "LibraryDoor", 60, 300, {Z5Attr("arena", 3)})},
        {Z5Entry("AdventureInteractable", "Bookshelf", 300, 250), Z5Entry("AdventureInteractable", "BookSlot1", 250, 300),
         Z5Entry("AdventureInteractable", "BookSlot2", 300, 300), Z5Entry("AdventureInteractable", "BookSlot3", 350, 300),
         Z5Entry("AdventureInteractable", "TripletsLibrary", 150, 300), Z5Entry("AdventureItem", "BookBlue", 420, 350),
         Z5Entry("AdventureItem", "Cushion", 420, 350)},
        {Z5Entry("Barrel", "b0", 100, 300, {Z5Attr("index", 0), Z5Attr("taps", 3)}),
         Z5Entry("Barrel", "b1", 150, 300, {Z5Attr("index", 1), Z5Name("drop", "rsBarrel1"), Z5Attr("taps", 3)}),
         Z5Entry("Barrel", "b2", 200, 300, {Z5Attr("index", 6), Z5Name("drop", "Key"), Z5Attr("taps", 3)}),
         Z5Entry("Barrel", "b4", 250, 300, {Z5Attr("index", 4), Z5Name("drop", "rsBarrel4"), Z5Attr("taps", 3)}),
         Z5Entry("Barrel", "b5", 300, 300, {Z5Attr("index", 5), Z5Attr("taps", 3)}),
         Z5Entry("RuneStone", "rsBarrel1", 150, 350, {Z5Attr("index", 5)}),
         Z5Entry("RuneStone", "rsBarrel4", 250, 350, {Z5Attr("index", 7)}),
         Z5Entry("AdventureCharacter", "Key", 200, 350),
         Z5Entry("AdventureCharacter", "Shootable7", 400, 200, {Z5Attr("bit", 2)}),
         Z5Entry("AdventureCharacter", "Shootable", 450, 200, {Z5Attr("bit", 3)})},
        {Z5Entry("AdventureInteractable", "MoatGate", 300, 250), Z5Entry("AdventureCharacter", "Moat", 200, 350),
         Z5Entry("AdventureInteractable", "MumBearBush", 400, 300), Z5Entry("AdventureCharacter", "MumBear", 350, 320),
         Z5Entry("AdventureInteractable", "Well", 100, 250), Z5Entry("AdventureCharacter", "Drawbridge", 250, 200)},
        {Z5Entry("AdventureCharacter", "Dog", 300, 320), Z5Entry("AdventureItem", "BookRed", 200, 350),
         Z5Entry("Transition", "TrophyDoor", 420, 300, {Z5Attr("arena", 7)}),
         Z5Entry("AdventureInteractable", "Flagstone", 150, 300), Z5Entry("AdventureInteractable", "Dirtpile", 100, 350)},
        {Z5Entry("Transition", "TapestryRoomDoor", 420, 300, {Z5Attr("arena", 8)}),
         Z5Entry("AdventureInteractable", "CursedCharms", 300, 250), Z5Entry("AdventureItem", "ChestKey", 200, 350)},
        {Z5Entry("AdventureInteractable", "Tapestry", 300, 250)},
    };
    content::LevelArena global;
    global.name = "Global";
    // 4000 is eight areas of 500, so Global spans every area.
    global.right = 4000;
    global.bottom = 600;
    content::LevelWriter w;
    w.AddArena(global, true);
    uint32_t const spawn = content::LevelElements::kSpawnPointId;
    uint32_t const scaler = content::LevelHash("ArenaScaler");
    for (int n = 0; n < 8; ++n) {
        int const left = 500 * n;
        content::LevelArena a;
        a.left = left;
        a.right = left + 500;
        a.top = 0;
        a.bottom = 600;
        // Each entry is copied by value, so shifting x leaves the const table unchanged.
        for (content::LevelEntry e : areas[n]) {
            e.x += left;
            a.entries.push_back(e);
        }
        // Every area gets the same two spawn points and two scalers, at fixed offsets from its own
        // left edge. Tests can therefore rely on "Tamsra_0" and "Tamsra_1" in whichever area they
        // enter.
        a.entries.push_back(Z5Point("Tamsra_0", left + 60, 420, spawn));
        a.entries.push_back(Z5Point("Tamsra_1", left + 120, 420, spawn));
        a.entries.push_back(Z5Point("topscaler", left + 10, 200, scaler));
        a.entries.push_back(Z5Point("bottomscaler", left + 10, 500, scaler));
        w.AddArena(a);
    }
    return w.Text();
}

// Returns a static array, so the pointer stays valid after the call, and stores its length in n.
inline char const* const* Zone5Sounds(size_t& n)
{
    static char const* const names[] = {
        "KVHR0219", "KVHR0220", "KVHR0221", "KVHR0222", "KVHR0223", "KVHR0224", "KVHR0226", "KVHR0227", "KVHR0228",
        "KVHR0229", "KVHR0230", "KVHR0232", "KVHR0233", "KVHR0235", "KVHR0237", "KVHR0240", "KVHR0241", "KVHR0245",
        "KVHR0246", "KVHR0247", "KVHR0298", "KVNA0503", "KVNA0503b", "KVNA0958", "KVNA0959", "KVNA0959b",
        "KVNA0959c", "KVNA0960", "KVNA0961", "KVNA0962", "KVNA0963", "KVNA0964", "KVNA0965", "KVNA0966",
        "KVNA0888", "KVNA0889", "KVNA0890", "KVNA0891", "KVNAVS0002", "KVHRVS0001", "KVHRVS0101", "KVHRVS0009",
        "SFX_MumConcern", "SFX_MumBush", "SFX_BushRustling", "SFX_DoorRattle", "SFX_DogBark",
        "SFX_DogsBreakfastLoop", "SFX_KeyClicks", "SFX_DoorKnock", "SFX_DoorOpens", "SFX_DresserOpen",
        "SFX_DresserClose", "SFX_BarrelBreaks", "SFX_LockClicks", "SFX_ArrowHit", "SFX_QuestItemUse",
        "SFX_MumResponse1", "SFX_MumResponse2", "SFX_MumResponse3", "SFX_MumResponse4", "SFX_MumResponse5",
        // The last two stories.
        "KVHR0248", "KVNA0967", "KVHR0250", "KVHR0251", "KVHR0252", "KVHR0253", "KVNA0968", "KVHR0255", "KVHR0256",
        "KVHR0257", "KVNA0504", "KVNA0949b", "KVHR0261", "KVNA0969", "KVNA0970", "KVNA0971", "KVHR0264", "KVNA0967b",
        "KVNA0972", "KVNA0971b", "KVHR0266", "KVHR0267", "KVNA0973", "KVNA0975", "KVNA0976", "KVHR0273", "KVNA0977",
        "KVHR0275", "KVNA0978", "KVHR0277", "KVNA0979", "KVHR0279", "KVNA0980", "KVHR0281", "KVHR0282", "KVHR0283",
        "KVNA0981", "KVHR0285", "KVHR0286", "KVHR0287", "KVNA0982", "KVHR0289", "KVHR0290", "KVNA0983", "KVHR0292",
        "KVHR0293", "KVNA0978b", "KVNA0971c", "SFX_TripletsAgreeable", "SFX_TripletsEnthused", "SFX_TripletsAmused",
        "SFX_DiggingLoop", "SFX_LockClickDoor", "SFX_FlagstoneCrash", "SFX_ChestLock", "SFX_SecretClick",
        "SFX_BookcaseGrind", "SFX_CreepyHoverLoop", "SFX_BearFight"};
    // Counts the entries from the array's size, so adding a name needs no other change.
    n = sizeof names / sizeof names[0];
    return names;
}

class Zone5Test : public SceneHarness {
protected:
    // Zone index written as the current zone, and also the key under which the area index is
    // saved.
    static const uint32_t kZone = 4;
    static constexpr unsigned long long kQ17 = 0;

    static void SetUpTestSuite()
    {
        SceneHarness::SetUpTestSuite();
        // With an empty Title() nothing is written.
        if (Title().empty())
            return;
        // Overwrites the zone's level file with the small quest level.
        content::WriteText(Title() + "/Levels/Adv_Zone_5.fun", Zone5QuestLevel());
        // Each pair is a sequence name and its frame count. All sequences share 40 x 40 frames and
        // the three named points listed after the size.
        content::PlaceholderAnimDesc art{"Quest1_Zone5",
                                         {{"Idle", 1},
                                          {"Dresser_Open", 1},
                                          {"Dresser_Closed", 1},
                                          {"Dresser_CA", 3},
                                          {"Dresser_Closes_CA", 3},
                                          {"Barrel_Idle", 1},
                                          {"Barrel0_Break_CA", 3},
                                          {"Mirror", 1},
                                          {"Mirror_CA", 3},
                                          {"TripletsDoor_CA", 4},
                                          {"DogDance_CA", 3},
                                          {"Dog_eat_Start", 3},
                                          {"Dog_eat_Key_Loop_CA", 3},
                                          {"Dog_eat_NoKey_Loop_CA", 3},
                                          {"Dog_Idles_NoKey", 2},
                                          {"Door_Opened", 1},
                                          {"BushRustle_CA", 3},
                                          {"Mum_Walk", 3},
                                          {"ChestOnShelfOpen", 1},
                                          {"ChestOnGround", 1},
                                          {"ChestOnGroundOpen", 1},
                                          {"LookAtEachOther", 3},
                                          {"scnd_Flagstone_Glint", 1},
                                          {"FlagStone_Flipped", 3},
                                          {"FlagStone_Flipped_Glinting", 1},
                                          {"FlagStone_Flipped_Dig", 3},
                                          {"Flagstone_Key_Gone", 1},
                                          {"Dirtpile_Idle", 3},
                                          {"Dirtpile_Dig", 3},
                                          {"Door_Open_CA", 3},
                                          {"ChestOnShelfOpening", 3},
                                          {"ChestOnGround_Opens", 3},
                                          {"BookShelfOpening", 3},
                                          {"BookShelfOpen", 1},
                                          {"LiftKey", 3},
                                          {"TapestryRoomDoor_CA", 3},
                                          {"CursedCharms", 3},
                                          {"CursedCharmsIdle", 2},
                                          {"BookSlot_Empty", 1},
                                          {"BookSlot_Red", 1},
                                          {"BookSlot_Blue", 1},
                                          {"BookSlot_Green", 1}},
                                         40,
                                         40,
                                         {"Origin", "BoneDropPt", "KeyDropPt"},
                                         {},
                                         {},
                                         {}};
        art.placedRects.push_back({"Hotspot0", {{10, 10, 30, 30}}});
        // The collision rectangle covers the whole 40 x 40 frame, while the hotspot is its inner
        // 20 x 20.
        art.placedRects.push_back({"Collision0", {{0, 0, 40, 40}}});
        content::PlaceholderAnim::Write(Title() + "/AnimData", art);
        size_t n = 0;
        char const* const* names = Zone5Sounds(n);
        const uint32_t rate = 16000;
        for (size_t i = 0; i < n; ++i) {
            std::string const name = names[i];
            // Names starting with "SFX" go to Audio/SFX and all others to Audio/Dialogue. A name
            // shorter than three characters simply fails the prefix compare.
            std::string const dir = name.compare(0, 3, "SFX") == 0 ? "/Audio/SFX/" : "/Audio/Dialogue/";
            // create_directories does nothing when the folder exists, so calling it once per name
            // is harmless.
            std::filesystem::create_directories(Title() + dir);
            // rate / 20 is 800 at 16000. The frequency 400 + 5 i gives each file its own pitch:
            // index 0 gets 400, index 10 gets 450.
            content::WriteOgg(Title() + dir + name + ".ogg", content::Tone(rate / 20, rate, 400.0 + 5 * i), 1, rate);
        }
    }

    void SetUp() override
    {
        SceneHarness::SetUp();
        // Runs before every test, so no test inherits what an earlier one left in AdventureQuest's
        // once-per-run lines.
        game::AdventureQuest::ResetOncePerRunLines();
    }

    // Quest 17 in progress with these bits (or not started: inProgress false), quest 16's
    // bits, then the castle in the area of that index.
    template <class Fn>
    void EnterCastle(int area, unsigned long long bits16, unsigned long long bits17, bool q17InProgress, Fn&& more)
    {
        // The save is filled after Enter() and before JumpTo, so the adventure scene is built from
        // these values.
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, kZone);
        Save().Set(game::GameSaveData::kZoneAreaIndex, kZone, area);
        // Masks are stored as int64_t. Bits() converts them back to unsigned long long, so a mask
        // written here reads back unchanged.
        Save().Set(game::GameSaveData::kQuestConditions, 16, static_cast<int64_t>(bits16));
        Save().Set(game::GameSaveData::kQuestConditions, 17, static_cast<int64_t>(bits17));
        // The two QuestData flags are always opposites here.
        Save().SetQuest(17, game::QuestData(q17InProgress, !q17InProgress));
        // more runs last, so it can override anything set above.
        more(Save());
        JumpTo(game::SceneIds::eAdventure);
        // A fatal assertion here only leaves EnterCastle. The calling test goes on unless it
        // checks for the failure.
        ASSERT_NE(Scene(), nullptr);
        // Clears the audio records so streams started while entering the scene do not show up in
        // what the test reads next.
        device::ClearAudioRecords();
    }
    // Defaults: no bits for either quest, quest 17 in progress and no extra save edits.
    void EnterCastle(int area, unsigned long long bits16 = 0, unsigned long long bits17 = 0, bool q17InProgress = true)
    {
        EnterCastle(area, bits16, bits17, q17InProgress, [](game::GameSaveData&) {});
    }

    static game::AdventureScene* Scene()
    {
        // Null when there is no scene manager or the current scene is not an AdventureScene.
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    // Manager, Base and Agent dereference Scene() without a check, so they are only valid after
    // EnterCastle reached the adventure scene.
    static game::AdventureQuestManager& Manager() { return Scene()->GetQuestManager(); }
    // Assumes quest 16 exists and is a Level5Quest, since the result of the cast is dereferenced.
    // Story below returns the pointer instead, so a test can check for null.
    static game::Level5Quest& Base() { return *dynamic_cast<game::Level5Quest*>(Manager().GetAdventureQuest(16)); }
    static game::GetToTheTripletsQuest* Story()
    {
        return dynamic_cast<game::GetToTheTripletsQuest*>(Manager().GetAdventureQuest(17));
    }
    static game::AdventureCharacter* Agent(char const* name)
    {
        // Looks the agent up through quest 16; the helpers below treat null as absent.
        return Base().GetAgentFromScene<game::AdventureCharacter>(name);
    }
    static uint32_t SequenceOf(char const* name)
    {
        game::AdventureCharacter* c = Agent(name);
        hv::TileAnimation* a = c != nullptr ? c->GetTileAnimation() : nullptr;
        // Yields 0 when the agent or its animation is missing, so a test expecting a real sequence
        // hash fails rather than crashing.
        return a != nullptr ? a->GetCurrentSequenceHash() : 0;
    }
    static bool Visible(char const* name)
    {
        game::AdventureCharacter* c = Agent(name);
        // False for a missing agent or animation, as well as for a hidden one.
        return c != nullptr && c->GetTileAnimation() != nullptr && c->GetTileAnimation()->m_bVisible;
    }
    static bool InSatchel(char const* name)
    {
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        // FindByName returns an index, and any value at or past the list size means the item is
        // not held.
        return satchel.FindByName(name) < satchel.GetListSize();
    }
    // The castle quest's bit of the barrel with that level index.
    static unsigned long long BrokenBarrel(int index)
    {
        game::Level5Quest::Bit bit = game::Level5Quest::Bit::None();
        // On failure this EXPECT is non-fatal, so the test continues, and the mask returned is
        // that of Bit::None().
        EXPECT_TRUE(game::Level5Quest::BarrelBit(index, bit)) << index;
        return bit.Mask();
    }
    static unsigned long long Bits(uint32_t id)
    {
        // Reads the condition bits saved for the given quest id, for example Bits(17) after a step
        // of the story quest.
        return static_cast<unsigned long long>(Save().Get(game::GameSaveData::kQuestConditions, id));
    }
    static hv::Vector2 Pt(int x, int y) { return hv::Vector2(hv::Fixed(x), hv::Fixed(y)); }

    // Touches the named agent through the manager, as the scene does.
    void Touch(char const* name, bool held = false)
    {
        game::AdventureCharacter* c = Agent(name);
        ASSERT_NE(c, nullptr) << name;
        // Touches at the agent's own x and y, so the point always lies on the agent. held selects
        // OnHeld instead of OnTouch.
        hv::Vector3 const p = c->GetPosition();
        if (held)
            Manager().OnHeld(*c, hv::Vector2(p.x, p.y));
        else
            Manager().OnTouch(*c, hv::Vector2(p.x, p.y));
    }

    // Frames until the zone's script is empty; the streams started meanwhile.
    Lines RunScript(int limit = 3000)
    {
        // Clears the records first, so the result holds only streams started while the script
        // runs.
        device::ClearAudioRecords();
        // limit caps the wait. A script that never empties returns after limit + 1 frames, 3001 by
        // default.
        for (int i = 0; i < limit && !Base().GetSequencer().IsEmpty(); ++i)
            Frame();
        // One more frame always runs, even when the script was already empty before the loop.
        Frame();
        return Started();
    }
    // Only the voice clips and quest sounds among the streams, in order.
    static Lines Spoken(Lines const& all)
    {
        Lines out;
        for (std::string const& s : all)
            if (s.compare(0, 2, "KV") == 0 || s.compare(0, 4, "SFX_") == 0)
                out.push_back(s);
        return out;
    }
    static bool Heard(Lines const& lines, char const* name)
    {
        // Matches whole names only, so "KVNA0959" does not match "KVNA0959b".
        return std::find(lines.begin(), lines.end(), name) != lines.end();
    }
};

} // namespace zone5test

#endif
