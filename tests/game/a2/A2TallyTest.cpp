// The archery score board through the window manager: the read-out by score and locale
// with its fanfare band and sparkle, the mid-round form, closing by itself, and the
// music the fanfare lowers coming back however the board is closed.
#include "src/common/activity/minigames/a2/A2TallyScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/shared/ScoreReadOut.h"
#include "tests/support/SceneHarness.h"

namespace {

using game::A2TallyScreen;

// Each test enters the harness, then starts menu music looping at volume 77. Any lowering and
// restoring by the fanfare then shows as a change from that known value.
class A2TallyTest : public SceneHarness {
protected:
    static constexpr uint32_t kMusicVolume = 77;

    void SetUp() override
    {
        SceneHarness::SetUp();
        Enter();
        hv::SoundManager::sm_pInstance->PlayBackgroundMusic("MUS_Menu", true);
        ASSERT_NE(Music(), nullptr);
        Music()->SetVolume(kMusicVolume);
    }
    void TearDown() override
    {
        // The board is destroyed before the harness's own teardown runs.
        m_pWindow.reset();
        SceneHarness::TearDown();
    }
    A2TallyScreen* Open(uint32_t score, bool final)
    {
        // Replaces any earlier board. Audio records are cleared before opening, so Started() lists
        // only what this board begins.
        m_pWindow.reset(new A2TallyScreen(score, final));
        device::ClearAudioRecords();
        hv::WindowManager::sm_pInstance->OpenWindow(m_pWindow.get(), false);
        return m_pWindow.get();
    }
    static hv::StreamingSound* Music() { return hv::SoundManager::sm_pInstance->GetBackgroundMusic(); }
    // Frames until the board has closed (at most n); the music volumes seen on the way.
    std::vector<uint32_t> RunToClose(int n = 3000)
    {
        std::vector<uint32_t> volumes;
        // Stops on eClosed or after n frames. Only changes of volume are recorded, so a fanfare
        // that lowers and then restores the music reads {77, 0, 77}.
        for (int i = 0; i < n && m_pWindow->GetWindowState() != hv::Window::eClosed; ++i) {
            Frame();
            if (volumes.empty() || volumes.back() != Music()->GetVolume())
                volumes.push_back(Music()->GetVolume());
        }
        return volumes;
    }

    std::unique_ptr<A2TallyScreen> m_pWindow;
};

TEST_F(A2TallyTest, TheFinalBoardReadsTheScoreWithTheFanfareOfItsBand)
{
    struct Case {
        uint32_t score;
        char const* locale;
        char const* fanfare; // null: none
        char const* closing;
        bool sparkle;
        bool hasAnd;
    };
    // From these rows: 0 has no fanfare; 57 and 100 get fanfare one; 101 and 200 get two; 500 gets
    // three; 501 and 1050 get four. The sparkle shows from 101 up. KVNA0668 appears only in the
    // en-gb read-outs of 101, 200 and 1050.
    Case const cases[] = {
        {0, "en-gb", nullptr, nullptr, false, false},
        {57, "en-gb", "SFX_ArchFanfareOne", "KVNAVS0093", false, false},
        {100, "en-gb", "SFX_ArchFanfareOne", "KVNAVS0093", false, false},
        {101, "en-gb", "SFX_ArchFanfareTwo", "KVNAVS0095", true, true},
        {200, "en-gb", "SFX_ArchFanfareTwo", "KVNAVS0095", true, true},
        {500, "en-us", "SFX_ArchFanfareThree", "KVNA0506", true, false},
        {501, "en-us", "SFX_ArchFanfareFour", "KVNA0507", true, false},
        {1050, "en-gb", "SFX_ArchFanfareFour", "KVNA0507", true, true},
        {1050, "en-us", "SFX_ArchFanfareFour", "KVNA0507", true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " " << c.locale);
        device::SetLocale(c.locale);
        // Preset to 9999 so that the next check shows the opening itself handed c.score to the
        // activity.
        Scenes()->SetActivityScore(9999);
        A2TallyScreen* w = Open(c.score, true);
        EXPECT_EQ(Scenes()->GetActivityScore(), c.score) << "handed over at the opening";
        EXPECT_EQ(w->GetSparkle()->m_bVisible != 0, c.sparkle) << "at once, not as a step";
        EXPECT_EQ(std::to_string(c.score), w->GetString());
        EXPECT_FALSE(w->HandleInput()) << "the input goes on while it reads";
        std::vector<uint32_t> const volumes = RunToClose();
        EXPECT_EQ(w->GetWindowState(), hv::Window::eClosed);

        // Expected clip order: KVNAVS0099, then the read-out's clips for this score and locale,
        // then the fanfare and its closing clip when the band has one.
        std::vector<std::string> want{"KVNAVS0099"};
        for (std::string const& clip : game::ScoreReadOut(c.score, c.locale))
            want.push_back(clip);
        if (c.fanfare != nullptr) {
            want.push_back(c.fanfare);
            want.push_back(c.closing);
        }
        EXPECT_EQ(Started(), want);
        EXPECT_EQ(std::count(want.begin(), want.end(), "KVNA0668") == 1, c.hasAnd);
        if (c.fanfare != nullptr)
            EXPECT_EQ(volumes, (std::vector<uint32_t>{kMusicVolume, 0, kMusicVolume}));
        else
            EXPECT_EQ(volumes, std::vector<uint32_t>{kMusicVolume}) << "the music is left alone";
        // Destroyed at the end of each row so that the next row opens a fresh board.
        m_pWindow.reset();
    }
}

TEST_F(A2TallyTest, TheMidRoundBoardWaitsTwoSecondsAndClosesTheFrameAfter)
{
    Scenes()->SetActivityScore(5);
    A2TallyScreen* w = Open(340, false);
    EXPECT_EQ(Scenes()->GetActivityScore(), 5u);
    EXPECT_STREQ(w->GetString(), "340");
    EXPECT_FALSE(w->GetSparkle()->m_bVisible);
    // Ceiling division of the wait by the frame length. A 2000 ms wait with 30 ms frames, for
    // example, would take 67 updates.
    int const updates = static_cast<int>((A2TallyScreen::kMidRoundMs + kFrameMs - 1) / kFrameMs);
    Frames(updates);
    // After those updates the window reports state 2 with an empty sequencer, and the close comes
    // on the next frame.
    EXPECT_EQ(w->GetWindowState(), 2u) << "the wait has just run out";
    EXPECT_TRUE(w->GetSequencer().IsEmpty());
    Frame();
    EXPECT_EQ(w->GetWindowState(), hv::Window::eClosed);
    // The mid-round board starts no sound and leaves the activity score at 5.
    EXPECT_TRUE(Started().empty());
    // Opened again, it runs a new wait with the new score.
    w->SetScore(410);
    hv::WindowManager::sm_pInstance->OpenWindow(w, false);
    EXPECT_STREQ(w->GetString(), "410");
    EXPECT_FALSE(w->GetSequencer().IsEmpty());
    RunToClose(200);
    EXPECT_EQ(w->GetWindowState(), hv::Window::eClosed);
}

TEST_F(A2TallyTest, ClosedEarlyTheMusicComesBack)
{
    // Closed before the lowering step, while the fanfare plays, and after the raise.
    enum When { kBefore, kBetween, kAfter };
    // kBetween runs frames, at most 2000, until the music reaches 0. kAfter lets the board close
    // itself first, so CloseWindow then meets an already closed board.
    for (When when : {kBefore, kBetween, kAfter}) {
        SCOPED_TRACE(when);
        device::SetLocale("en-us");
        A2TallyScreen* w = Open(150, true);
        if (when == kBetween) {
            for (int i = 0; i < 2000 && Music()->GetVolume() != 0; ++i)
                Frame();
            ASSERT_EQ(Music()->GetVolume(), 0u);
        } else if (when == kAfter) {
            RunToClose();
        }
        hv::WindowManager::sm_pInstance->CloseWindow(w);
        EXPECT_EQ(w->GetWindowState(), hv::Window::eClosed);
        EXPECT_TRUE(w->GetSequencer().IsEmpty());
        // Whichever the moment, closing leaves an empty sequencer and the music at 77, and 100
        // more frames do not lower it.
        EXPECT_EQ(Music()->GetVolume(), kMusicVolume);
        Frames(100);
        EXPECT_EQ(Music()->GetVolume(), kMusicVolume) << "no step left to lower it again";
        m_pWindow.reset();
    }
}

TEST_F(A2TallyTest, DestroyedWhileOpenItLeavesTheManagerAndGivesTheMusicBack)
{
    device::SetLocale("en-us");
    A2TallyScreen* w = Open(600, true);
    for (int i = 0; i < 2000 && Music()->GetVolume() != 0; ++i)
        Frame();
    ASSERT_EQ(Music()->GetVolume(), 0u);
    EXPECT_NE(w->GetWindowState(), hv::Window::eClosed);
    // Destroying the board while the music is at 0 must give back the volume of 77 at once.
    m_pWindow.reset();
    EXPECT_EQ(Music()->GetVolume(), kMusicVolume);
    // The manager no longer holds it: frames run without it.
    Frames(3);
}

TEST_F(A2TallyTest, ATouchNeverClosesItEarly)
{
    A2TallyScreen* w = Open(40, true);
    for (int i = 0; i < 10; ++i) {
        // Ten frames alternate pressed and released touches at (240,136). The board must stay open
        // with steps still queued.
        device::PushTouch(240, 136, i % 2 == 0);
        Frame();
    }
    EXPECT_NE(w->GetWindowState(), hv::Window::eClosed);
    EXPECT_FALSE(w->GetSequencer().IsEmpty());
}

} // namespace
