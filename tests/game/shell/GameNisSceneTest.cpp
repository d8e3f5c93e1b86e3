// The title's cut-scenes on the manual clock: each built by its id with its skip rule
// and script, the click each button gives, the exit prompt's cancel, and the boot from
// the first logo to the main menu.
#include "src/common/activity/cutscenes/GameNisScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/DeviceAudio.h"
#include "device/Device.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/menus/MainMenu.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace {

using game::GameNisScene;
typedef game::GameSaveData Data;

using testsupport::kFrameMs;
const uint16_t kIdleFrames = 4;
// Placeholder animations play 12 frames a second.
const uint32_t kIdleMs = kIdleFrames * 1000 / 12;
const uint32_t kTitleClipMs = 1500;

content::PlaceholderAnimDesc Anim(char const* name, std::vector<content::PlaceholderSequence> const& sequences)
{
    content::PlaceholderAnimDesc desc;
    desc.name = name;
    desc.sequences = sequences;
    return desc;
}

int FramesFor(uint32_t ms)
{
    return static_cast<int>((ms + kFrameMs - 1) / kFrameMs);
}

class GameNisSceneTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        hv::Input::Create(1);
        for (char const* file : {"HalvaneLogo", "OrbelleLogo", "TumbrelLogo", "GameTitleCard", "A1_Intro",
                                 "A2_Intro", "A3_Intro", "A4_Intro"})
            ASSERT_TRUE(content::PlaceholderAnim::Write(TitleFolder() + "/AnimData",
                                                        Anim(file, {{"Black", 1}, {"Idle", kIdleFrames}})));
        ASSERT_TRUE(content::PlaceholderAnim::Write(
            TitleFolder() + "/AnimData",
            Anim("IntroOutro", {{"A1_Outro1", 6}, {"A2_Outro1", 6}, {"A3_Outro1", 6}, {"A4_Outro1", 6}})));
        WriteClip("Audio/SFX/h_QUIL_DefaultClickSfx_6.ogg", 100);
        WriteClip("Audio/Dialogue/KVNA0001.ogg", kTitleClipMs);
        for (char const* clip : {"SFX_GrumvaldsComing", "KVHR0309", "KVHR0310", "KVHR0313", "KVHR0314"})
            WriteClip(std::string("Audio/Dialogue/") + clip + ".ogg", 600);
        device::ClearDebugLines();
        device::ClearAudioRecords();
    }
    void TearDown() override
    {
        hv::Input::Destroy();
        GameSceneTest::TearDown();
    }

    void WriteClip(std::string const& relative, uint32_t ms) const
    {
        EXPECT_TRUE(content::WriteOgg(TitleFolder() + "/" + relative, content::Tone(ms * 16, 16000, 300.0), 1, 16000));
    }

    // One frame: the clock (the mix follows it), the sound player, then the manager.
    void Frame()
    {
        device::AdvanceClock(kFrameMs);
        hv::SoundPlayer::m_pSoundPlayer->Update(kFrameMs);
        M().Update(kFrameMs);
    }
    // Frames until another scene is current and its change has ended (or the limit);
    // the frames it took.
    int FramesUntilChange(int limit = 600)
    {
        uint32_t const id = M().GetSceneId();
        int frames = 0;
        while ((M().GetSceneId() == id || M().IsChangingScene()) && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    GameNisScene* Cut() { return dynamic_cast<GameNisScene*>(M().GetScene()); }
    // The cut-scene's view handles one update's input with these triggered buttons.
    void Press(uint32_t buttons, bool touch = false)
    {
        EXPECT_TRUE(HandleInputWith(*M().GetScene()->GetView(0), buttons, touch));
    }
    static long Started(std::string const& part)
    {
        std::vector<device::AudioRecord> const records = device::AudioRecords();
        return std::count_if(records.begin(), records.end(), [&](device::AudioRecord const& r) {
            return r.kind == device::AudioRecord::Kind::Start && r.source.find(part) != std::string::npos;
        });
    }
    static long Clicks() { return Started("DefaultClickSfx"); }
    static std::string Playing()
    {
        hv::StreamingSound* music = hv::SoundManager::sm_pInstance->GetBackgroundMusic();
        return music->IsPlaying() ? music->GetName() : "-";
    }
};

// Each cut-scene id builds its class on its file, skippable by its rule, and its script
// plays its sequence.
TEST_F(GameNisSceneTest, EachCutSceneIsBuiltWithItsSkipRule)
{
    struct Case {
        uint32_t id;
        bool firstActivation;
        uint16_t activityCount; // of the cut-scene's activity
        bool skippable;
        char const* sequence;
    } const cases[] = {
        {9, true, 0, false, "Idle"},       {9, false, 0, true, "Idle"},      {10, false, 0, false, "Idle"},
        {11, false, 0, false, "Idle"},     {12, false, 0, false, "Idle"},    {20, false, 0, false, "Idle"},
        {20, false, 1, true, "Idle"},      {21, false, 0, true, "A1_Outro1"}, {22, false, 0, false, "Idle"},
        {22, false, 2, true, "Idle"},      {23, false, 0, false, "A2_Outro1"}, {23, false, 1, true, "A2_Outro1"},
        {24, false, 0, false, "Idle"},     {24, false, 1, true, "Idle"},      {25, false, 0, true, "A3_Outro1"},
        {26, false, 0, false, "Idle"},     {26, false, 1, true, "Idle"},      {27, false, 0, false, "A4_Outro1"},
        {27, false, 1, true, "A4_Outro1"},
    };
    // The title card's ending builds the main menu: a stand-in here, whose files are
    // not this test's.
    M().buildable = {28};
    M().windowOnly = {28};
    // The activity whose plays a cut-scene's rule counts.
    auto activityOf = [](uint32_t id) { return 16 + (id - 20) / 2; };
    for (Case const& c : cases) {
        Save().SetData_FirstActivation(c.firstActivation);
        for (int scene = 16; scene <= 19; ++scene)
            Save().SetData_SceneCount(scene, 0);
        if (c.id >= 20)
            Save().SetData_SceneCount(static_cast<int>(activityOf(c.id)), c.activityCount);
        StartOn(c.id);
        ASSERT_NE(Cut(), nullptr) << c.id;
        EXPECT_EQ(Cut()->IsSkippable(), c.skippable) << c.id << " count " << c.activityCount;
        Frame();
        EXPECT_EQ(Cut()->GetAnimation()->GetCurrentSequenceHash(), hv::HashString(c.sequence)) << c.id;
        Finish(); // an ending has already asked for the next scene
    }
    EXPECT_EQ(DiagnosticsWith("not found"), 0u) << "every cut-scene found its file";
}

// Which buttons click and which skip: the d-pad and Hint click without skipping; A
// skips with one click; B clicks, and clicks again when it skips.
TEST_F(GameNisSceneTest, ButtonsClickAndSkip)
{
    struct Case {
        char const* what;
        uint32_t buttons;
        bool touch;
        bool skippable;
        long clicks;
        bool completes;
    } const cases[] = {
        {"up", 0x1, false, true, 1, false},
        {"down", 0x2, false, false, 1, false},
        {"right and left", 0x4 | 0x8, false, true, 1, false},
        {"Hint", 0x200, false, false, 1, false},
        {"Home and Pause", 0x100 | 0x400, false, true, 0, false},
        {"A", 0x10, false, true, 1, true},
        {"A, not skippable", 0x10, false, false, 0, false},
        {"B", 0x20, false, true, 2, true},
        {"B, not skippable", 0x20, false, false, 1, false},
        {"a shoulder", 0x40, false, true, 1, true},
        {"a touch", 0, true, true, 1, true},
        {"a touch, not skippable", 0, true, false, 0, false},
    };
    M().buildable = {28};
    M().windowOnly = {28};
    for (Case const& c : cases) {
        StartOn(21);
        Cut()->SetSkippable(c.skippable);
        device::ClearAudioRecords();
        Press(c.buttons, c.touch);
        EXPECT_EQ(Clicks(), c.clicks) << c.what;
        EXPECT_EQ(Cut()->IsComplete(), c.completes) << c.what;
        Press(0x10);
        // A clicks only when it skips; once the change has begun nothing skips.
        EXPECT_EQ(Clicks(), c.clicks + (c.skippable && !c.completes ? 1 : 0)) << c.what;
        Finish();
        EXPECT_EQ(M().GetSceneId(), c.skippable ? 22u : 21u) << c.what;
    }
}

// A skip while the cut-scene is still coming in (its change not over) ends it: the end
// waits for the change, then the scene is left for the next one as after any skip.
TEST_F(GameNisSceneTest, SkipWhileTheCutSceneComesInEndsItAfterTheChange)
{
    M().buildable = {22};
    M().SetSceneData(M().GetSceneDataFromTable(21));
    ASSERT_TRUE(M().CreateCurrScene());
    ASSERT_TRUE(M().IsChangingScene());
    Cut()->SetSkippable(true);
    Press(0x10);
    EXPECT_TRUE(Cut()->IsComplete());
    EXPECT_TRUE(M().HasHeldEnd());
    EXPECT_LT(FramesUntilChange(20), 20);
    EXPECT_EQ(M().GetSceneId(), 22u);
    EXPECT_FALSE(M().HasHeldEnd());
    EXPECT_EQ(M().GetSceneData().m_uPrevious, 21u);
}

// A skip ends the cut-scene at once, but the clip it was waiting for plays on until the
// scene is destroyed by the change.
TEST_F(GameNisSceneTest, SkippedClipStopsWithTheScene)
{
    M().buildable = {16};
    Save().SetData_SceneCount(16, 1);
    StartOn(20);
    ASSERT_TRUE(Cut()->IsSkippable());
    for (int i = 0; i < 10 && Started("SFX_GrumvaldsComing") == 0; ++i)
        Frame();
    ASSERT_EQ(Started("SFX_GrumvaldsComing"), 1);
    auto stops = [] {
        std::vector<device::AudioRecord> const records = device::AudioRecords();
        uint32_t clip = 0;
        long n = 0;
        for (device::AudioRecord const& r : records) {
            if (r.kind == device::AudioRecord::Kind::Start && r.source.find("SFX_GrumvaldsComing") != std::string::npos)
                clip = r.id;
            else if (r.kind == device::AudioRecord::Kind::Stop && r.id == clip)
                ++n;
        }
        return n;
    };
    Press(0x10);
    EXPECT_TRUE(Cut()->IsComplete());
    EXPECT_EQ(stops(), 0) << "still playing after the skip";
    Finish();
    EXPECT_EQ(M().GetSceneId(), 16u);
    EXPECT_EQ(stops(), 1) << "stopped with the scene";
    EXPECT_EQ(Started("KVHR0309"), 0) << "the rest of the script never ran";
}

// The exit prompt's cancel drops the rest of an introduction: it no longer ends.
TEST_F(GameNisSceneTest, CancelledIntroductionNeverEnds)
{
    StartOn(22);
    for (int i = 0; i < 3; ++i)
        Frame();
    Cut()->Cancel();
    EXPECT_TRUE(Cut()->IsScriptEmpty());
    EXPECT_EQ(FramesUntilChange(200), 200);
    EXPECT_EQ(M().GetSceneId(), 22u);
    EXPECT_FALSE(Cut()->IsComplete());
}

// Boot: the first logo, the second, the title card with its clip, then the main menu,
// in the order of the records; the logos cannot be skipped and play no music.
TEST_F(GameNisSceneTest, BootRunsTheLogosAndTheTitleCardToTheMainMenu)
{
    M().buildable = {28};
    M().windowOnly = {28};
    StartOn(10);
    ASSERT_EQ(M().GetSceneId(), 10u);
    EXPECT_FALSE(Cut()->IsSkippable());
    EXPECT_EQ(Playing(), "-");
    Press(0x10 | 0x40 | 0x80);
    EXPECT_FALSE(Cut()->IsComplete()) << "the boot logos cannot be skipped";

    // "Idle" then 2000 ms; a frame or so more per step.
    int const orbelle = FramesUntilChange();
    EXPECT_GE(orbelle, FramesFor(kIdleMs) + FramesFor(2000));
    EXPECT_LE(orbelle, FramesFor(kIdleMs) + FramesFor(2000) + 6);
    ASSERT_EQ(M().GetSceneId(), 11u);
    ASSERT_NE(Cut(), nullptr);
    EXPECT_FALSE(Cut()->IsSkippable());
    EXPECT_EQ(FramesUntilChange(), orbelle) << "the second logo lasts as long";

    ASSERT_EQ(M().GetSceneId(), 12u);
    ASSERT_NE(Cut(), nullptr);
    EXPECT_FALSE(Cut()->IsSkippable());
    int const card = FramesUntilChange();
    EXPECT_EQ(Started("KVNA0001"), 1);
    EXPECT_GE(card, FramesFor(kIdleMs) + FramesFor(kTitleClipMs)) << "the card waits for its clip";
    EXPECT_LE(card, FramesFor(kIdleMs) + FramesFor(kTitleClipMs) + 8);

    EXPECT_EQ(M().GetSceneId(), 28u);
    EXPECT_EQ(Playing(), "MUS_Menu");
    EXPECT_TRUE(M().WasVisited(10) && M().WasVisited(11) && M().WasVisited(12));
    EXPECT_FALSE(M().WasVisited(9));
}

// The title card leads to the real main menu, which comes up even when none of its
// files are there (each missing file is reported).
TEST_F(GameNisSceneTest, TitleCardLeadsToTheMainMenuEvenWithoutItsFiles)
{
    StartOn(12);
    FramesUntilChange(FramesFor(kTitleClipMs) + 60);
    Finish();
    EXPECT_EQ(M().GetSceneId(), 28u);
    EXPECT_NE(dynamic_cast<game::MainMenu*>(M().GetCurrentMenu()), nullptr);
    EXPECT_EQ(DiagnosticsWith("cannot be created"), 0u);
    EXPECT_GE(DiagnosticsWith("M1_Background"), 1u);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(M().GetSceneId(), 28u);
}

// A cut-scene whose files are missing still runs its script and ends.
TEST_F(GameNisSceneTest, MissingFilesDoNotStopACutScene)
{
    M().buildable = {16, 22};
    RemoveTree(TitleFolder() + "/AnimData");
    RemoveTree(TitleFolder() + "/Audio/Dialogue");
    StartOn(21);
    EXPECT_LT(FramesUntilChange(), 20);
    EXPECT_EQ(M().GetSceneId(), 22u);
    StartOn(20);
    EXPECT_LT(FramesUntilChange(), FramesFor(1000) + 20);
    EXPECT_EQ(M().GetSceneId(), 16u);
}

} // namespace
