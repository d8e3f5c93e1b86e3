/*
 * Checks the music player reached from the extras menu: ten icons, each standing on a layout point
 * given in kIcons, play their own track on the screen's own stream, not on the sound manager's
 * background music. Taps land 20 pixels above an icon's bottom centre. The tests also cover
 * restarting and replacing a track, keys that only click, Back (and the handheld's on-screen back
 * button) leading to scene 31 while stopping the track, and a paused or locked player that ignores
 * all input.
 */
#include <string>
#include <vector>

#include "engine/sound/SoundManager.h"
#include "framework/ui/Button.h"
#include "src/common/activity/menus/MusicPlayer.h"
#include "tests/game/menus/ExtrasMenusFixture.h"

namespace {

class MusicPlayerTest : public ExtrasMenusTest {
protected:
    // From the extras menu, as the child gets there.
    void Open(device::Model model = device::Model::Tablet)
    {
        Enter(model);
        // The player is opened from the extras menu, in the same order a child reaches it.
        JumpTo(game::GameSceneManager::eMicroModMenu);
        JumpTo(game::GameSceneManager::eMusicPlayer);
    }
    static game::MusicPlayer* Player() { return dynamic_cast<game::MusicPlayer*>(Scenes()->GetCurrentMenu()); }
};

// The icons stand on their "Origin" (bottom centre) at these points of the layout.
struct Icon {
    char const* name;
    int x, y;
    char const* track;
};
const Icon kIcons[] = {
    {"Zone1", 130, 110, "MUS_Castle_Zone1"},        {"Zone2", 185, 110, "MUS_Forest_Zone2"},
    {"Zone3", 240, 110, "MUS_Forest_Zone3"},        {"Zone4", 295, 110, "MUS_Ruins_Zone4"},
    {"Zone5", 350, 110, "MUS_Castle_Zone5"},        {"Riding", 130, 190, "MUS_MiniGame_Riding"},
    {"Archery", 185, 190, "MUS_MiniGame_Archery"},  {"Triplets", 240, 190, "MUS_MiniGame_Triplets"},
    {"PinTheTail", 295, 190, "MUS_MiniGame_PinTheTail"}, {"Menu", 350, 190, "MUS_Menu"},
};

hv::Vector3 On(Icon const& icon)
{
    // 20 above the bottom centre lands inside the icon; for Zone1 that is (130, 90).
    return hv::Vector3(hv::Fixed(icon.x), hv::Fixed(icon.y - 20), hv::Fixed());
}

} // namespace

TEST_F(MusicPlayerTest, EachIconPlaysItsOwnTrackOnTheScreensStream)
{
    Open();
    game::MusicPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    // No track plays when the screen opens, and the game's music is off here.
    EXPECT_FALSE(player->GetStream().IsPlaying());
    // The track list matches kIcons one to one.
    ASSERT_EQ(player->GetTracks().size(), 10u);
    for (Icon const& icon : kIcons) {
        SCOPED_TRACE(icon.name);
        device::ClearAudioRecords();
        Tap(On(icon));
        EXPECT_EQ(Started(), std::vector<std::string>{icon.track});
        EXPECT_TRUE(player->GetStream().IsPlaying());
        EXPECT_NE(player->GetStream().GetPath().find(std::string(icon.track) + ".ogg"), std::string::npos);
        // The screen's own stream: not the background music of the sound manager.
        hv::StreamingSound* music = hv::SoundManager::sm_pInstance->GetBackgroundMusic();
        EXPECT_TRUE(music == nullptr || !music->IsPlaying());
        EXPECT_EQ(Scenes()->GetSceneId(), 38u);
    }
}

TEST_F(MusicPlayerTest, ASecondTouchRestartsAndAnotherIconReplaces)
{
    Open();
    Tap(On(kIcons[2]));
    Frames(10);
    Tap(On(kIcons[2]));
    // The second tap on the same icon stops it once and starts it again.
    EXPECT_EQ(Count(device::AudioRecord::Kind::Stop, "MUS_Forest_Zone3"), 1);
    EXPECT_EQ(Count(device::AudioRecord::Kind::Start, "MUS_Forest_Zone3"), 2);
    Tap(On(kIcons[9]));
    // The records are not cleared, so the counts build up: replacing the track makes the second
    // stop.
    EXPECT_EQ(Count(device::AudioRecord::Kind::Stop, "MUS_Forest_Zone3"), 2);
    EXPECT_EQ(Count(device::AudioRecord::Kind::Start, "MUS_Menu"), 1);
    // A touch beside every icon plays nothing.
    device::ClearAudioRecords();
    // Y 240 is below every icon, whose lowest bottom edge is at 190.
    Tap(hv::Vector3(hv::Fixed(240), hv::Fixed(240), hv::Fixed()));
    EXPECT_TRUE(Started().empty());
}

TEST_F(MusicPlayerTest, KeysOnlyClickAndBackLeavesToTheExtrasStoppingTheTrack)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        // Leave then Open restarts the title on each model in turn.
        Leave();
        Open(model);
        ASSERT_NE(Player(), nullptr);
        // Only the handheld has an on-screen back button.
        EXPECT_EQ(Player()->GetBackButton() != nullptr, model == device::Model::Handheld);
        for (uint32_t key : {kUp, kDown, kLeft, kRight, kA, kLeftShoulder, kRightShoulder, kHint}) {
            SCOPED_TRACE(key);
            device::ClearAudioRecords();
            Press(key);
            EXPECT_EQ(Started(), std::vector<std::string>{"h_QUIL_DefaultClickSfx_6"});
            EXPECT_EQ(Scenes()->GetSceneId(), 38u);
        }
        device::ClearAudioRecords();
        Tap(On(kIcons[0]));
        Press(kB);
        Settle();
        // Index 1 because the icon tap started the track first.
        EXPECT_EQ(Started()[1], "h_QUIL_BackSfx_6");
        EXPECT_EQ(Scenes()->GetSceneId(), 31u);
        EXPECT_EQ(Count(device::AudioRecord::Kind::Stop, "MUS_Castle_Zone1"), 1);
    }
}

TEST_F(MusicPlayerTest, TheHandheldsBackButtonLeaves)
{
    Open(device::Model::Handheld);
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Player()->GetBackButton(), nullptr);
    EXPECT_EQ(Player()->GetBackButton()->m_uId, 1u);
    device::ClearAudioRecords();
    // The handheld back button's point on the 480 x 272 layout.
    Tap(hv::Vector3(hv::Fixed(110), hv::Fixed(235), hv::Fixed()));
    Settle();
    EXPECT_EQ(Scenes()->GetSceneId(), 31u);
    EXPECT_EQ(Started().front(), "h_QUIL_BackSfx_6");
}

TEST_F(MusicPlayerTest, PausedOrLockedTakesEverythingAndDoesNothing)
{
    Open();
    game::MusicPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    // The same input is tried once while paused and once while locked.
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "paused" : "locked");
        if (pause)
            player->Pause();
        else
            player->LockInput();
        device::ClearAudioRecords();
        Tap(On(kIcons[4]));
        Press(kB);
        Press(kA);
        Frames(5);
        EXPECT_TRUE(Started().empty());
        EXPECT_EQ(Scenes()->GetSceneId(), 38u);
        // Resume is called after each pass, before the next one starts.
        player->Resume();
    }
}
