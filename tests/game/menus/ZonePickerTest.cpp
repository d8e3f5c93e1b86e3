// The zone picker in the running title: the zones the save has opened, their rune counts
// and star forms, the greeting, choosing a zone, and the keys that only click or go back.
#include "src/common/activity/menus/ZonePicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/ui/Button.h"
#include "framework/curriculum/BadgeManager.h"
#include "device/DeviceAudio.h"
#include "tests/game/menus/PickerFixture.h"

namespace {

using game::GameSaveData;
using game::GameSceneManager;
using game::ZonePicker;

// Where the placeholder background stands the zone buttons (bottom centre).
const int kZoneX[] = {112, 176, 240, 304, 368};
// kZoneY is the y that every zone button is placed at, and kZoneX gives the x of zones 0 to 4,
// indexed by zone.
const int kZoneY = 150;

// Gives a tap point on the button's x and 20 pixels above its y, so zone 2 gives (240, 130). The
// tests rely on this point hitting that button. zone must be 0 to 4 because it indexes kZoneX
// directly.
hv::Vector3 InsideZone(int zone)
{
    return hv::Vector3(hv::Fixed(kZoneX[zone]), hv::Fixed(kZoneY - 20), hv::Fixed());
}

class ZonePickerTest : public PickerTest {
protected:
    // Returns null when the current menu is not a ZonePicker, so every test asserts on it before
    // use.
    ZonePicker* Menu() { return dynamic_cast<ZonePicker*>(Scenes()->GetCurrentMenu()); }

    // Writes all five flags, opening zones 0 to zones - 1 and closing the rest, so one case's
    // openings never carry into the next. For example, 3 opens zones 0, 1 and 2.
    void Unlock(int zones)
    {
        for (uint32_t z = 0; z < 5; ++z)
            Save().Set(GameSaveData::kZoneUnlocked, z, z < static_cast<uint32_t>(zones) ? 1 : 0);
    }

    // Runs with the picker as the scene being left and next as the requested scene, and returns
    // the scene reached. The choosing test checks the target and the save only when this is
    // non-zero.
    uint32_t RunUntilLeft(uint32_t next) { return PickerTest::RunUntilLeft(GameSceneManager::eZonePicker, next); }
};

TEST_F(ZonePickerTest, OnlyTheZonesTheSaveOpenedCanBeChosenEachWithItsCount)
{
    struct Case {
        int unlocked;
        uint32_t runes[5];
        char const* counts[5];
    };
    // A zone's count is the number of set bits among the low 20 of its rune word: 0x7 counts 3,
    // 0x80001 counts 2 and 0xFFFFF counts 20. Only 0xFFFFF earns the "Star" suffix. Closed zones
    // keep their count text, but it is hidden.
    Case const cases[] = {
        {1, {0, 0, 0, 0, 0}, {"0/20", "0/20", "0/20", "0/20", "0/20"}},
        {3, {0xFFFFF, 0x7, 0x80001, 0, 0}, {"20/20", "3/20", "2/20", "0/20", "0/20"}},
        {5, {0xFFFFF, 0xFFFFF, 0xFFFFF, 0xFFFFF, 0x1}, {"20/20", "20/20", "20/20", "20/20", "1/20"}},
    };
    // Every case runs on both device models, re-entering the title each time, because positions,
    // states and counts must match on each.
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        Reenter(model);
        for (Case const& c : cases) {
            SCOPED_TRACE(c.unlocked);
            Unlock(c.unlocked);
            for (uint32_t z = 0; z < 5; ++z)
                Save().Set(GameSaveData::kRuneStones, z, c.runes[z]);
            // Jumping to the picker after the save is written makes the new menu read the values
            // just set.
            JumpTo(GameSceneManager::eZonePicker);
            ZonePicker* menu = Menu();
            ASSERT_NE(menu, nullptr);
            for (int z = 0; z < 5; ++z) {
                SCOPED_TRACE(z);
                hvfw::Button* b = menu->GetZoneButton(z);
                ASSERT_NE(b, nullptr);
                // Button ids are zone + 1, so zone 0 has id 1. The choosing test expects the same
                // ids back from GetSelectedId.
                EXPECT_EQ(b->m_uId, static_cast<uint32_t>(z + 1));
                EXPECT_EQ(b->GetPosition().x.ToInt(), kZoneX[z]);
                EXPECT_EQ(b->GetPosition().y.ToInt(), kZoneY);
                bool const open = z < c.unlocked;
                std::string const star = c.runes[z] == 0xFFFFF ? "Star" : "";
                EXPECT_EQ(menu->GetSuffix(z), star);
                EXPECT_EQ(b->IsEnabled(), open);
                // Open zones show "Active" or "ActiveStar", and closed ones show "Inactive"
                // whatever their rune word.
                EXPECT_EQ(b->GetState(), open ? "Active" + star : std::string("Inactive"));
                EXPECT_EQ(menu->GetCountText(z), c.counts[z]);
                EXPECT_EQ(menu->GetCountSurface(z).m_bVisible, open);
                if (open) {
                    // The count stands on the button's "Runes" point, below it.
                    EXPECT_EQ(menu->GetCountSurface(z).m_Position.x.ToInt(), kZoneX[z]);
                    EXPECT_GT(menu->GetCountSurface(z).m_Position.y.ToInt(), kZoneY);
                }
            }
            // A tap on a closed zone: the dead click and nothing else.
            if (c.unlocked < 5) {
                // Zone 4 is closed whenever fewer than five zones are open, so only those cases
                // tap it. The audio log is cleared first so that only this tap's sounds are
                // compared.
                device::ClearAudioRecords();
                Tap(InsideZone(4));
                // Only sounds whose names start with h_QUIL are compared, so greeting clips
                // playing at the same time do not disturb the check.
                EXPECT_EQ(StartingWith(Started(), {"h_QUIL"}), Names{"h_QUIL_DeadClickSfx_6"});
                EXPECT_FALSE(menu->IsInputLocked());
                EXPECT_STREQ(menu->GetZoneButton(4)->GetState(), "Inactive");
                // Thirty frames later the scene id is still the picker, which shows the dead tap
                // started no scene change.
                Frames(30);
                EXPECT_EQ(Scenes()->GetSceneId(), static_cast<uint32_t>(GameSceneManager::eZonePicker));
            }
        }
    }
}

TEST_F(ZonePickerTest, SavedValuesOutOfRangeAreKeptInRange)
{
    // A zero-filled record is written byte by byte through Bytes(), not through Set, so
    // out-of-range values reach the static readers.
    GameSaveData save;
    std::memset(&save, 0, sizeof save);
    struct RuneCase {
        uint32_t word;
        uint32_t count;
    };
    // RuneCount keeps only the low 20 bits: 0xFFFFFFFF counts 20 like 0xFFFFF does, and 0xFFF00001
    // counts 1.
    for (RuneCase const& c : {RuneCase{0, 0}, RuneCase{0xFFFFF, 20}, RuneCase{0xFFFFFFFFu, 20},
                              RuneCase{0xFFF00001u, 1}}) {
        SCOPED_TRACE(c.word);
        // Written past the save's own checks, as a damaged record in memory could be.
        uint32_t const at = GameSaveData::kRuneStones.ElementOffset(2);
        std::memcpy(save.Bytes() + at, &c.word, sizeof c.word);
        EXPECT_EQ(ZonePicker::RuneCount(save, 2), c.count);
    }
    // CurrentZone returns 0 to 4 unchanged and returns 0 for anything larger, including 5, 9 and
    // the all-ones word.
    for (uint32_t zone : {0u, 3u, 4u, 5u, 9u, 0xFFFFFFFFu}) {
        uint32_t const at = GameSaveData::kCurrentZone.GetOffset();
        std::memcpy(save.Bytes() + at, &zone, sizeof zone);
        EXPECT_EQ(ZonePicker::CurrentZone(save), zone <= 4 ? static_cast<int>(zone) : 0) << zone;
    }
    // A flag byte of 7 rather than 1 still reads as unlocked.
    uint8_t const odd = 7;
    std::memcpy(save.Bytes() + GameSaveData::kZoneUnlocked.ElementOffset(1), &odd, 1);
    EXPECT_TRUE(ZonePicker::IsZoneUnlocked(save, 1));
}

TEST_F(ZonePickerTest, TheGreetingHighlightsTheLastZoneOrAllOfThemOnceTheStoryIsDone)
{
    struct Case {
        char const* what;
        uint32_t current;
        bool storyBadge;
        char const* greeting;
        std::vector<int> highlighted;
    };
    // Only current zone 4 with badge 30 earned gives KVNA0108 and lights all five buttons. Zone 4
    // without the badge, or the badge at zone 2, gives KVNA0107 and lights only the current zone.
    Case const cases[] = {
        {"zone 2", 1, false, "KVNA0107", {1}},
        {"zone 5, story not done", 4, false, "KVNA0107", {4}},
        {"zone 5, story done", 4, true, "KVNA0108", {0, 1, 2, 3, 4}},
        {"zone 3 with the story badge", 2, true, "KVNA0107", {2}},
    };
    Enter();
    Unlock(5);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Save().Set(GameSaveData::kCurrentZone, c.current);
        // Badge 30 is set per case and cleared after the loop, so later tests start with it
        // unearned.
        hvfw::BadgeManager::sm_pInstance->GetBadges()[30].m_uEarned = c.storyBadge ? 1 : 0;
        JumpTo(GameSceneManager::eZonePicker);
        ZonePicker* menu = Menu();
        ASSERT_NE(menu, nullptr);
        // Steps up to 200 frames until a clip starting with KVNA has started, so that the
        // highlight check below runs while the greeting plays.
        for (int i = 0; i < 200 && StartingWith(Started(), {"KVNA"}).empty(); ++i)
            Frame();
        EXPECT_EQ(StartingWith(Started(), {"KVNA"}), Names{c.greeting});
        // While the greeting is said.
        for (int z = 0; z < 5; ++z) {
            bool const lit = std::find(c.highlighted.begin(), c.highlighted.end(), z) != c.highlighted.end();
            EXPECT_EQ(menu->GetZoneButton(z)->GetAnimation()->GetCurrentSequenceHash() == hv::HashString("Highlight"),
                      lit)
                << z;
        }
    }
    hvfw::BadgeManager::sm_pInstance->GetBadges()[30].m_uEarned = 0;
}

TEST_F(ZonePickerTest, ChoosingAZoneCutsTheGreetingShortAndSaysTheZone)
{
    // The clip expected after choosing zone z, indexed by zone.
    char const* const clips[] = {"KVNA0108b", "KVNA0108c", "KVNA0108d", "KVNA0108e", "KVNA0108f"};
    Enter();
    Unlock(5);
    for (int z = 0; z < 5; ++z) {
        SCOPED_TRACE(z);
        JumpTo(GameSceneManager::eZonePicker);
        // Chosen while the greeting is said.
        for (int i = 0; i < 100 && StartingWith(Started(), {"KVNA"}).empty(); ++i)
            Frame();
        // The tap comes after the greeting has started, or after 100 frames, so the choice cuts
        // into it.
        Tap(InsideZone(z));
        ZonePicker* menu = Menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetSelectedId(), static_cast<uint32_t>(z + 1));
        EXPECT_TRUE(menu->IsInputLocked());
        // The chosen button plays "Activate" and input is locked, and the lock is what makes the
        // next tap leave the selection unchanged.
        EXPECT_STREQ(menu->GetZoneButton(z)->GetState(), "Activate");
        // A second tap while the choice plays out is not a choice.
        Tap(InsideZone((z + 1) % 5));
        EXPECT_EQ(menu->GetSelectedId(), static_cast<uint32_t>(z + 1));
        // A new save: the zone opens with its intro cut-scene.
        uint32_t const reached = RunUntilLeft(39 + z);
        Names const said = StartingWith(Started(), {"KVNA", "h_QUIL_MenuSelectSfx_6"});
        EXPECT_EQ(said, (Names{"KVNA0107", "h_QUIL_MenuSelectSfx_6", clips[z]}));
        // A refused change leaves the save as it was.
        if (reached != 0) {
            // When a scene was reached, it must be the requested one, and the save's current zone
            // must now be z.
            EXPECT_EQ(reached, static_cast<uint32_t>(39 + z));
            EXPECT_EQ(Save().Get(GameSaveData::kCurrentZone), z);
        }
    }
}

TEST_F(ZonePickerTest, KeysOnlyClickWhileBAndHomeGoBackToTheMainMenu)
{
    Enter();
    JumpTo(GameSceneManager::eZonePicker);
    // Each of these keys, pressed alone, only plays the default click and leaves nothing selected.
    for (uint32_t keys : {kUp, kDown, kLeft, kRight, kA, kLeftShoulder, kRightShoulder}) {
        SCOPED_TRACE(keys);
        device::ClearAudioRecords();
        Press(keys);
        EXPECT_EQ(StartingWith(Started(), {"h_QUIL"}), Names{"h_QUIL_DefaultClickSfx_6"});
        EXPECT_EQ(Menu()->GetSelected(), nullptr);
    }
    struct Case {
        uint32_t key;
        char const* sound;
    };
    // B and Home both settle on the main menu, and each must start its own h_QUIL sound first.
    for (Case const& c : {Case{kB, "h_QUIL_BackSfx_6"}, Case{kHome, "h_QUIL_HomeSfx_6"}}) {
        SCOPED_TRACE(c.sound);
        // The picker is entered again for each case, because the previous case left it for the
        // main menu.
        JumpTo(GameSceneManager::eZonePicker);
        device::ClearAudioRecords();
        Press(c.key);
        Settle();
        EXPECT_EQ(Scenes()->GetSceneId(), static_cast<uint32_t>(GameSceneManager::eMainMenu));
        EXPECT_EQ(StartingWith(Started(), {"h_QUIL"}).front(), c.sound);
    }
}

} // namespace
