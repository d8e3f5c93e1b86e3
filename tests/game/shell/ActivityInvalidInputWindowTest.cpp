// The wrong-input reminder: the full reminder and the dead click in turn, one reminder
// per trigger, its blinking under the manual clock, the sounds it holds back, and
// where it stands on both screen models.
#include "src/common/activity/shared/ActivityInvalidInputWindow.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/SceneManager.h"
#include "tests/engine/sound/SoundFixture.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using game::ActivityInvalidInputWindow;

// Counts how often the scene is resumed.
class ResumingSceneManager : public hvfw::SceneManager {
public:
    void ResumeScene() override { ++resumes; }
    int resumes = 0;
};

class ReminderTest : public SoundTestBase {
protected:
    void SetUp() override
    {
        SoundTestBase::SetUp();
        // The handheld's picture has one frame of "Show", the tablet's two, so a test
        // can tell which was loaded.
        for (auto const& art : {std::make_pair("Stylus", 1), std::make_pair("Stylus_Mox", 2)}) {
            content::PlaceholderAnimDesc desc;
            desc.name = art.first;
            desc.sequences = {{"Show", static_cast<uint16_t>(art.second)}, {"Blank", 1}};
            desc.points = {"Origin"};
            ASSERT_TRUE(content::PlaceholderAnim::Write(TitleFolder() + "/AnimData", desc));
        }
        WriteOgg("Audio/Dialogue/KVNA0666.ogg", 3000);
        WriteOgg("Audio/SFX/h_QUIL_DeadClickSfx_6.ogg", 100);
        WriteOgg("Audio/SFX/Other.ogg", 5000);
        std::vector<uint32_t> ids, slots;
        for (uint32_t c = 0; c <= 12; ++c) {
            ids.push_back(c);
            slots.push_back(2);
        }
        hv::SoundManager::Create(static_cast<uint32_t>(ids.size()), ids.data(), slots.data());
        hvfw::SceneManager::sm_pInstance = &m_scenes;
        StartScreen(device::Model::Tablet);
    }
    void TearDown() override
    {
        m_pWindow.reset();
        hvfw::SceneManager::sm_pInstance = nullptr;
        hv::WindowManager::Destroy();
        hv::ScreenManager::Destroy();
        hv::SoundManager::Destroy();
        SoundTestBase::TearDown();
    }

    void StartScreen(device::Model model)
    {
        m_pWindow.reset();
        hv::WindowManager::Destroy();
        hv::ScreenManager::Destroy();
        device::SetModel(model);
        hv::ScreenManager::Create();
        hv::WindowManager::Create();
    }
    ActivityInvalidInputWindow& Window()
    {
        if (!m_pWindow)
            m_pWindow.reset(new ActivityInvalidInputWindow());
        return *m_pWindow;
    }
    // What the scene manager does on a d-pad press: open the reminder on top, then ask.
    void PressDPad()
    {
        if (Window().GetWindowState() != hv::Window::eClosed)
            return;
        hv::WindowManager::sm_pInstance->OpenWindow(&Window(), true);
        Window().DPadIsInvalid();
    }
    size_t ScriptLength() { return std::distance(Window().GetScript().begin(), Window().GetScript().end()); }
    bool IsOpen() { return Window().GetWindowState() != hv::Window::eClosed; }
    // One frame of the reminder (and of the sounds) under the manual clock.
    void Step(uint32_t ms)
    {
        Frame(ms);
        Window().Update(ms);
    }
    static std::vector<std::string> StartedSounds()
    {
        std::vector<std::string> out;
        for (device::AudioRecord const& r : device::AudioRecords())
            if (r.kind == device::AudioRecord::Kind::Start)
                out.push_back(r.source.substr(r.source.find_last_of('/') + 1));
        return out;
    }
    // A sound of its own playing in a category, to watch it be held back.
    hv::StreamingSound* PlayIn(uint32_t category)
    {
        m_sounds.emplace_back(new hv::StreamingSound("Other", true));
        EXPECT_TRUE(hv::SoundManager::sm_pInstance->Play(m_sounds.back().get(), category, false)) << category;
        return m_sounds.back().get();
    }

    ResumingSceneManager m_scenes;
    std::unique_ptr<ActivityInvalidInputWindow> m_pWindow;
    std::vector<std::unique_ptr<hv::StreamingSound>> m_sounds;
};

TEST_F(ReminderTest, TheFullReminderBlinksTheStylusFourTimesThenCloses)
{
    device::ClearAudioRecords();
    PressDPad();
    EXPECT_TRUE(IsOpen());
    hv::TileAnimation* stylus = Window().GetStylusPicture();
    ASSERT_NE(stylus, nullptr);
    EXPECT_TRUE(stylus->m_bVisible);

    // The held sequence, frame by frame, as runs: "S250" is Show for 250 ms.
    uint32_t const show = hv::HashString("Show");
    std::vector<std::string> runs;
    uint32_t elapsed = 0, closedAt = 0;
    for (int frame = 0; frame < 400 && IsOpen(); ++frame) {
        Step(10);
        elapsed += 10;
        if (!IsOpen()) {
            closedAt = elapsed;
            break;
        }
        std::string const held = stylus->GetCurrentSequenceHash() == show ? "S" : "B";
        if (runs.empty() || runs.back()[0] != held[0])
            runs.push_back(held + "0");
        runs.back() = held + std::to_string(std::stoi(runs.back().substr(1)) + 10);
    }
    ASSERT_EQ(runs.size(), 8u) << ::testing::PrintToString(runs);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i][0], i % 2 == 0 ? 'S' : 'B') << i;
        // 250 ms each, and the frames the steps around the wait take (the first
        // also starts the voice and shows the picture).
        int const ms = std::stoi(runs[i].substr(1));
        EXPECT_GE(ms, 250) << i;
        EXPECT_LE(ms, 290) << i;
    }
    EXPECT_GE(closedAt, 2000u);
    EXPECT_LE(closedAt, 2150u);
    EXPECT_EQ(StartedSounds(), std::vector<std::string>{"KVNA0666.ogg"});
    EXPECT_FALSE(stylus->m_bVisible);
    EXPECT_EQ(m_scenes.resumes, 1);
    EXPECT_TRUE(hv::WindowManager::sm_pInstance->GetTopWindows().empty());
}

TEST_F(ReminderTest, RequestsAlternateBetweenTheReminderAndTheDeadClick)
{
    // Press by press: the sound started, and whether the window is still open after
    // one frame.
    struct {
        char const* sound;
        bool openAfterAFrame;
    } const presses[] = {
        {"KVNA0666.ogg", true},
        {"h_QUIL_DeadClickSfx_6.ogg", false},
        {"KVNA0666.ogg", true},
        {"h_QUIL_DeadClickSfx_6.ogg", false},
    };
    int resumes = 0;
    for (auto const& p : presses) {
        SCOPED_TRACE(p.sound);
        device::ClearAudioRecords();
        PressDPad();
        Step(10);
        EXPECT_EQ(StartedSounds(), std::vector<std::string>{p.sound});
        EXPECT_EQ(IsOpen(), p.openAfterAFrame);
        for (int frame = 0; frame < 300 && IsOpen(); ++frame)
            Step(10);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(m_scenes.resumes, ++resumes);
    }
}

TEST_F(ReminderTest, ATriggerWhileTheReminderIsOpenDoesNothing)
{
    PressDPad();
    size_t const steps = ScriptLength();
    Window().DPadIsInvalid();
    Window().StylusIsInvalid();
    EXPECT_EQ(ScriptLength(), steps);
    for (int frame = 0; frame < 300 && IsOpen(); ++frame)
        Step(10);

    // The dead click's window stays open until its next update: asking again in
    // between neither clicks twice nor turns it into a full reminder.
    device::ClearAudioRecords();
    PressDPad();
    Window().DPadIsInvalid();
    Window().DPadIsInvalid();
    EXPECT_TRUE(Window().GetScript().IsEmpty());
    Step(10);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(StartedSounds(), std::vector<std::string>{"h_QUIL_DeadClickSfx_6.ogg"});

    // The toggles were untouched: the next press is the full reminder.
    device::ClearAudioRecords();
    PressDPad();
    Step(10);
    EXPECT_EQ(StartedSounds(), std::vector<std::string>{"KVNA0666.ogg"});
}

TEST_F(ReminderTest, EverySoundButTheReminderWaitsWhileItShows)
{
    std::vector<hv::StreamingSound*> playing(13, nullptr);
    for (uint32_t c = 0; c <= 12; ++c)
        playing[c] = PlayIn(c);
    hv::StreamingSound music("Other", true);
    hv::SoundManager::sm_pInstance->SetBackgroundMusic(&music);
    ASSERT_TRUE(music.Play());
    Step(10);

    PressDPad();
    for (uint32_t c = 0; c <= 12; ++c)
        EXPECT_EQ(playing[c]->IsPaused(), c >= 1 && c <= 11 && c != 8) << "category " << c;
    EXPECT_TRUE(music.IsPaused());

    for (int frame = 0; frame < 300 && IsOpen(); ++frame)
        Step(10);
    ASSERT_FALSE(IsOpen());
    for (uint32_t c = 0; c <= 12; ++c) {
        EXPECT_FALSE(playing[c]->IsPaused()) << "category " << c;
        EXPECT_TRUE(playing[c]->IsPlaying()) << "category " << c;
    }
    EXPECT_FALSE(music.IsPaused());
    hv::SoundManager::sm_pInstance->SetBackgroundMusic(nullptr);
}

TEST_F(ReminderTest, TheStylusStandsInTheMiddleOfWhatTheScreenShows)
{
    // The title maps its virtual pixels onto the handheld's screen as a window on the
    // middle of the tablet's: the reminder follows the mapping, not the device size.
    struct {
        char const* name;
        device::Model model;
        hv::Rectangle mapping; // none: the screen's own
        int x, y;
        uint16_t showFrames; // 2: the tablet's art
    } const cases[] = {
        {"tablet", device::Model::Tablet, {}, 240, 136, 2},
        {"handheld", device::Model::Handheld, {}, 160, 120, 1},
        {"handheld, mapped", device::Model::Handheld,
         hv::Rectangle(hv::Fixed(80), hv::Fixed(16), hv::Fixed(400), hv::Fixed(256)), 240, 136, 1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        StartScreen(c.model);
        if (c.mapping != hv::Rectangle())
            hv::ScreenManager::Get()->m_rVirtualPixels = c.mapping;
        hv::TileAnimation* stylus = Window().GetStylusPicture();
        ASSERT_NE(stylus, nullptr);
        EXPECT_EQ(stylus->m_Position.x, hv::Fixed(c.x));
        EXPECT_EQ(stylus->m_Position.y, hv::Fixed(c.y));
        EXPECT_EQ(stylus->m_Position.z, hv::Fixed(1));
        EXPECT_EQ(stylus->GetTotalFrames(), c.showFrames);
        EXPECT_FALSE(stylus->m_bVisible);
    }
}

} // namespace
