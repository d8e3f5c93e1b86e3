/*
 * Checks the extras menu on the running title: for each extra an add-on package is written and
 * registered for player 1 before the title starts, then the menu is reached by JumpTo. Each extra
 * has an icon, a check and a cross, tapped at points derived from kPlaces, and the tests read the
 * check and cross animations' sequences, the save data and the clips started. The per-run flag
 * enteredMicromodsMenuDuringThisSession decides whether the menu greets, so each test resets it.
 * Install must come before Enter.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "src/common/activity/menus/M4Dialogue.h"
#include "src/common/activity/menus/MicroModMenu.h"
#include "src/common/activity/menus/ModData.h"
#include "tests/game/menus/ExtrasMenusFixture.h"
#include "tests/support/content/AddOnPackageWriter.h"

namespace {

typedef game::GameSaveData Data;

// Where the placeholder background puts each extra's icon (its bottom centre).
struct Place {
    int x, y;
};
// Index i of kPlaces and of kKeys is extra i, so both tables must keep the same seven-entry order.
const Place kPlaces[] = {{120, 80}, {200, 80}, {280, 80}, {360, 80}, {150, 175}, {240, 175}, {330, 175}};
const char* const kKeys[] = {"000001", "000002", "000003", "000004", "000005", "000006", "000007"};

class MicroModMenuTest : public ExtrasMenusTest {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        // Each test is a fresh run of the program.
        game::enteredMicromodsMenuDuringThisSession = false;
    }
    // Installs the packages for player 1 before the title starts (it looks once).
    void Install(std::vector<int> const& mods)
    {
        for (int mod : mods) {
            std::string error;
            // Each package lives in a folder named after its key, for example
            // Root()/Downloads/1/000004 for extra 3.
            std::string const folder = Root() + "/Downloads/1/" + kKeys[mod];
            ASSERT_TRUE(content::WriteAddOnPackage(folder, kKeys[mod], error)) << error;
            device::AddPackage(1, folder);
        }
    }
    void Open(std::vector<int> const& mods = {})
    {
        Install(mods);
        Enter();
        JumpTo(game::GameSceneManager::eMicroModMenu);
        ASSERT_NE(Menu(), nullptr);
    }
    static game::MicroModMenu* Menu() { return dynamic_cast<game::MicroModMenu*>(Scenes()->GetCurrentMenu()); }
    static game::ModData& Mod(int i) { return Menu()->GetMods()[i]; }
    static uint32_t Look(hv::TileAnimation* a) { return a->GetCurrentSequenceHash(); }
    // Example for extra 4 at (150, 175): icon (150, 155), check (136, 200), cross (164, 200).
    static hv::Vector3 Icon(int i) { return P(kPlaces[i].x, kPlaces[i].y - 20); }
    static hv::Vector3 Check(int i) { return P(kPlaces[i].x - 14, kPlaces[i].y + 25); }
    static hv::Vector3 Cross(int i) { return P(kPlaces[i].x + 14, kPlaces[i].y + 25); }
    // Frames until the script is empty (at most 20 s).
    void RunScript()
    {
        // 600 frames at 33 ms is the 20 s limit; it also stops once the current menu is no longer
        // a MicroModMenu.
        for (int i = 0; i < 600 && Menu() != nullptr && !Menu()->GetSequencer().IsEmpty(); ++i)
            Frame();
    }
    // unlocked is the one extra expected open; -1 expects every extra locked. Example:
    // ExpectOnly(3) wants extra 3's check not "Locked" and its cross visible, and all six others
    // locked with hidden crosses.
    void ExpectOnly(int unlocked)
    {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            bool const locked = Look(Mod(i).m_pCheck.get()) == hv::HashString("Locked");
            EXPECT_EQ(locked, i != unlocked);
            // Only extras 3 and 4 show a cross.
            bool const crossShown = i == unlocked && (i == 3 || i == 4);
            EXPECT_EQ(Mod(i).m_pCross->m_bVisible, crossShown);
        }
    }
};

class EachExtraTest : public MicroModMenuTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(EachExtraTest, ItsPackageUnlocksItAndItActs)
{
    int const mod = GetParam();
    Open({mod});
    ExpectOnly(mod);
    Data& save = Save();
    switch (mod) {
    // Zeroing the flag and visiting again shows the menu sets it anew on entry.
    case 0: // set again on every visit, without a tap
        EXPECT_EQ(save.Get(Data::kTripletMap), 1);
        EXPECT_EQ(save.Get(Data::kA3LevelRequest), -1);
        save.Set(Data::kTripletMap, 0);
        JumpTo(game::GameSceneManager::eMainMenu);
        JumpTo(game::GameSceneManager::eMicroModMenu);
        EXPECT_EQ(save.Get(Data::kTripletMap), 1);
        break;
    case 1:
        EXPECT_EQ(save.Get(Data::kGoMomGo), 1);
        break;
    case 2:
        EXPECT_EQ(save.Get(Data::kExtraArrows), 1);
        break;
    case 3:
    case 4: {
        // Extra 3 is a flag in the save; extra 4 is the menu skin's hash.
        auto on = [&] {
            return mod == 3 ? save.IsSet(Data::kLogSkin) : save.Get(Data::kMenuSkin) == hv::HashString("WhispModSkin");
        };
        EXPECT_FALSE(on());
        EXPECT_EQ(Look(Mod(mod).m_pCheck.get()), hv::HashString("UnlitY"));
        device::ClearAudioRecords();
        // Tapping the check switches the extra on; Frames(3) lets the change and its clip start.
        Tap(Check(mod));
        Frames(3);
        EXPECT_TRUE(on());
        EXPECT_EQ(Started().front(), "KVNA0052");
        EXPECT_EQ(Look(Mod(mod).m_pCheck.get()), hv::HashString("LitY"));
        EXPECT_EQ(Look(Mod(mod).m_pCross.get()), hv::HashString("UnlitX"));
        // The next visit shows the state from the save.
        JumpTo(game::GameSceneManager::eMainMenu);
        JumpTo(game::GameSceneManager::eMicroModMenu);
        EXPECT_EQ(Look(Mod(mod).m_pCheck.get()), hv::HashString("LitY"));
        // The cross switches it off again; for extra 4 the skin goes back to "Idle".
        Tap(Cross(mod));
        Frames(3);
        EXPECT_FALSE(on());
        EXPECT_EQ(Started().front(), "KVNA0053");
        EXPECT_EQ(Look(Mod(mod).m_pCheck.get()), hv::HashString("UnlitY"));
        EXPECT_EQ(Look(Mod(mod).m_pCross.get()), hv::HashString("LitX"));
        if (mod == 4) {
            EXPECT_EQ(save.Get(Data::kMenuSkin), hv::HashString("Idle"));
        }
        break;
    }
    case 5:
    case 6: {
        Tap(Icon(mod));
        EXPECT_TRUE(Menu()->IsInputLocked());
        // Nothing else is taken while the clip plays.
        Press(kB);
        EXPECT_EQ(Scenes()->GetSceneId(), 31u);
        // The script runs out and the menu's exit then plays through before the scene is read.
        RunScript();
        Settle();
        EXPECT_EQ(Said(), std::vector<std::string>{mod == 5 ? "KVNA0056" : "KVNA0057"});
        if (mod == 5) {
            EXPECT_EQ(Scenes()->GetSceneId(), 38u);
        } else {
            // The diagram activity shows the horse: its request is used once and marks
            // the object as requested.
            EXPECT_EQ(Scenes()->GetSceneId(), 19u);
            EXPECT_EQ(save.Get(Data::kA4RequestedObject), 36);
            EXPECT_TRUE(save.IsSet(Data::kA4Requested, 26));
        }
        break;
    }
    }
}

// One run per extra, 0 to 6.
INSTANTIATE_TEST_SUITE_P(Mods, EachExtraTest, ::testing::Range(0, 7));

TEST_F(MicroModMenuTest, WithNothingInstalledEveryExtraIsLockedAndSaysSo)
{
    Open();
    ExpectOnly(-1);
    // Only the first visit of the run greets.
    Frames(2);
    EXPECT_EQ(Said(), std::vector<std::string>{"KVNA0036"});
    Data& save = Save();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        device::ClearAudioRecords();
        // A locked check starts nothing.
        Tap(Check(i));
        Frames(2);
        EXPECT_TRUE(Started().empty());
        Tap(Icon(i));
        // A locked icon says the extra's locked clip, then one shared clip, and the menu is not
        // left.
        RunScript();
        std::vector<std::string> const said = Said();
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0], Menu()->GetClips().LockedClip(i));
        EXPECT_EQ(said[1], "KVNA0037");
        EXPECT_EQ(Scenes()->GetSceneId(), 31u);
    }
    EXPECT_FALSE(save.IsSet(Data::kTripletMap));
    EXPECT_FALSE(save.IsSet(Data::kGoMomGo));
    EXPECT_FALSE(save.IsSet(Data::kExtraArrows));
    // The second visit of the run, 30 frames long, stays silent.
    JumpTo(game::GameSceneManager::eMainMenu);
    JumpTo(game::GameSceneManager::eMicroModMenu);
    Frames(30);
    EXPECT_TRUE(Said().empty());
}

TEST_F(MicroModMenuTest, AnyUnlockedExtraMeansNoGreetingButTheRunStillCounts)
{
    Open({1});
    Frames(30);
    EXPECT_TRUE(Said().empty());
    // The flag is set even though no greeting plays.
    EXPECT_TRUE(game::enteredMicromodsMenuDuringThisSession);
}

TEST_F(MicroModMenuTest, APackageMissingItsFilesOrRefusedLeavesItsExtraLockedWithADiagnostic)
{
    // Three broken packages, each expected to yield exactly one diagnostic as the title starts,
    // and none to unlock anything.
    std::string error;
    // "000004": the folder is there, its meta.inf is not.
    std::string const empty = Root() + "/Downloads/1/000004";
    ASSERT_TRUE(content::WriteAddOnPackage(empty, "000004", error)) << error;
    ASSERT_EQ(std::remove((empty + "/meta.inf").c_str()), 0);
    device::AddPackage(1, empty);
    // "000005": a meta.inf the device refuses (no product id).
    std::string const broken = Root() + "/Downloads/1/000005";
    ASSERT_TRUE(content::WriteAddOnPackage(broken, "000005", error)) << error;
    // Overwriting meta.inf with only a PackageId drops the ProductId.
    WriteFile("Downloads/1/000005/meta.inf", "PackageId=" + content::AddOnPackageId("000005") + "\n");
    device::AddPackage(1, broken);
    // "000006": a package id too short to hold a key.
    std::string const shortId = Root() + "/Downloads/1/000006";
    ASSERT_TRUE(content::WriteAddOnPackage(shortId, "000006", error)) << error;
    WriteFile("Downloads/1/000006/meta.inf", "ProductId=1\nPackageId=SHORT\n");
    device::AddPackage(1, shortId);
    // Cleared before Enter so only the diagnostics of this start are counted.
    device::ClearDebugLines();
    Enter();
    EXPECT_EQ(Diagnostics(empty + " has no meta.inf"), 1u);
    EXPECT_EQ(Diagnostics(broken + " is refused"), 1u);
    EXPECT_EQ(Diagnostics(shortId + " is too short"), 1u);
    JumpTo(game::GameSceneManager::eMicroModMenu);
    ExpectOnly(-1);
}

TEST_F(MicroModMenuTest, TheLessonBlinksBothMarkersAndATapCutsIt)
{
    Open({3});
    game::ModData& log = Mod(3);
    device::ClearAudioRecords();
    Tap(Icon(3));
    Frames(2);
    EXPECT_EQ(Look(log.m_pCheck.get()), hv::HashString("UnlitY"));
    EXPECT_EQ(Look(log.m_pCross.get()), hv::HashString("UnlitX"));
    // Count the check's lit frames while it blinks, then the cross's.
    int checkLit = 0, crossLit = 0;
    uint32_t lastCheck = 0, lastCross = 0;
    for (int i = 0; i < 600 && !Menu()->GetSequencer().IsEmpty(); ++i) {
        Frame();
        uint32_t const c = Look(log.m_pCheck.get()), x = Look(log.m_pCross.get());
        checkLit += c != lastCheck && c == hv::HashString("LitY") ? 1 : 0;
        crossLit += x != lastCross && x == hv::HashString("LitX") ? 1 : 0;
        lastCheck = c;
        lastCross = x;
    }
    EXPECT_EQ(checkLit, 4);
    EXPECT_EQ(crossLit, 4 + 1); // the last step shows the saved state: off
    EXPECT_EQ(Said(), (std::vector<std::string>{"KVNA0048", "KVNA0050"}));
    EXPECT_EQ(Look(log.m_pCheck.get()), hv::HashString("UnlitY"));
    EXPECT_EQ(Look(log.m_pCross.get()), hv::HashString("LitX"));

    // A tap on the check during the lesson cuts it short and switches the extra on.
    Tap(Icon(3));
    Frames(5);
    Tap(Check(3));
    RunScript();
    EXPECT_TRUE(Save().IsSet(Data::kLogSkin));
    EXPECT_EQ(Look(log.m_pCheck.get()), hv::HashString("LitY"));
    EXPECT_EQ(Look(log.m_pCross.get()), hv::HashString("UnlitX"));
}

TEST_F(MicroModMenuTest, KeysOnlyClickAndBackOrHomeLeave)
{
    Open({0});
    for (uint32_t key : {kUp, kDown, kLeft, kRight, kA, kLeftShoulder, kRightShoulder, kHint}) {
        device::ClearAudioRecords();
        Press(key);
        // Each key only gives the default click; none moves or leaves.
        EXPECT_EQ(Started(), std::vector<std::string>{"h_QUIL_DefaultClickSfx_6"}) << key;
    }
    device::ClearAudioRecords();
    Press(kB);
    Settle();
    // B plays the back sound and leads to scene 28.
    EXPECT_EQ(Started().front(), "h_QUIL_BackSfx_6");
    EXPECT_EQ(Scenes()->GetSceneId(), 28u);
}

TEST_F(MicroModMenuTest, LeavingHoldsThroughAPauseUntilARefusedChangeTakesItBack)
{
    Open({5});
    Tap(Icon(5));
    ASSERT_TRUE(Menu()->IsChoiceMade());
    Menu()->Pause();
    Menu()->Resume();
    EXPECT_TRUE(Menu()->IsInputLocked());
    // The scene manager's unlock after a refused change: the child may choose again,
    // and a later pause must not lock the menu for good.
    Menu()->GetSequencer().Empty();
    Menu()->UnlockInput();
    EXPECT_FALSE(Menu()->IsChoiceMade());
    Menu()->Pause();
    Menu()->Resume();
    EXPECT_FALSE(Menu()->IsInputLocked());
}
