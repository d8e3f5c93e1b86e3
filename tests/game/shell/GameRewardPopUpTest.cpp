// The reward pop-up: notices queued one behind the other (picture, sound, the frame's
// run, picture hidden), the every-badge clip, input left to the scene, and where it
// draws on both screen models.
#include "src/common/activity/shell/GameRewardPopUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/engine/sound/SoundFixture.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using game::GameRewardPopUp;

// A flat quad at fixed virtual pixels under the screen's projection.
class QuadWindow : public hv::Window {
public:
    // Only the modelview is reset, so the quad lands at virtual (80, 16) to (96, 32) only if the
    // projection that earlier windows leave behind is still the screen's. The depth test is off so
    // nothing drawn before can hide it, and the push and pop hand the modelview back unchanged to
    // any window drawn after.
    void Draw() override
    {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        DrawQuad(hv::Fixed(80), hv::Fixed(16), hv::Fixed(96), hv::Fixed(32), hv::Fixed(0), kRed);
        glPopMatrix();
    }
};

// Fixture that writes placeholder art and sounds into the title folder, creates a sound manager,
// and starts on the tablet model; the pop-up itself is built lazily by PopUp().
class RewardPopUpTest : public SoundTestBase {
protected:
    void SetUp() override
    {
        SoundTestBase::SetUp();
        // The frame's run: three frames at 10 a second.
        content::PlaceholderAnimDesc const art[] = {
            {"RewardPopUp", {{"Badge", 3}}, 64, 48, {"BadgeText"}, {}, {}, {}},
            {"RewardPopUpText", {{"Achieved", 35}}, 32, 16, {"Origin"}, {}, {}, {}},
            {"LevelUpText", {{"Achieved", 1}}, 32, 16, {"Origin"}, {}, {}, {}},
        };
        // A failed write ends SetUp with a fatal failure, and gtest then skips the test body
        // instead of running it against missing art.
        for (content::PlaceholderAnimDesc const& desc : art)
            ASSERT_TRUE(content::PlaceholderAnim::Write(TitleFolder() + "/AnimData", desc));
        // These are the three sounds the expected trails name; RunNotices reports each one by its
        // file name without folder or extension.
        WriteOgg("Audio/SFX/h_QUIL_BadgeSfx_6.ogg", 200);
        WriteOgg("Audio/SFX/h_QUIL_Level_Up_6.ogg", 200);
        WriteOgg("Audio/Dialogue/KVNA0106.ogg", 500);
        // Parallel arrays for the sound manager: ids 0 to 12, thirteen entries, each paired with a
        // slot count of 4.
        std::vector<uint32_t> ids, slots;
        for (uint32_t c = 0; c <= 12; ++c) {
            ids.push_back(c);
            slots.push_back(4);
        }
        hv::SoundManager::Create(static_cast<uint32_t>(ids.size()), ids.data(), slots.data());
        // At 10 frames a second, the three-frame "Badge" run of RewardPopUp lasts 300 ms, which is
        // the figure ANoticeLastsAboutAsLongAsTheFramesRun checks against.
        hv::TileAnimation::SetDefaultFramesPerSecond(hv::Fixed(10));
        StartScreen(device::Model::Tablet);
    }
    // The pop-up is dropped first, while the managers it was made under still exist; the managers
    // then go in the reverse of their creation order before the base tears down.
    void TearDown() override
    {
        m_pPopUp.reset();
        hv::WindowManager::Destroy();
        hv::ScreenManager::Destroy();
        hv::SoundManager::Destroy();
        SoundTestBase::TearDown();
    }

    // Drops the pop-up and both managers, sets the model, and recreates the managers, so the next
    // PopUp() call builds a fresh pop-up under the new model.
    void StartScreen(device::Model model)
    {
        m_pPopUp.reset();
        hv::WindowManager::Destroy();
        hv::ScreenManager::Destroy();
        device::SetModel(model);
        hv::ScreenManager::Create();
        hv::WindowManager::Create();
    }
    // Built on first use, so after m_pPopUp.reset() the next call gives a new pop-up with an empty
    // script.
    GameRewardPopUp& PopUp()
    {
        if (!m_pPopUp)
            m_pPopUp.reset(new GameRewardPopUp());
        return *m_pPopUp;
    }

    // Runs frames of 20 ms until the script is empty, and tells what happened, in
    // order: pictures shown and hidden, the badge picture's frame, sounds started and
    // the frame's runs ending.
    std::vector<std::string> RunNotices(int maxFrames = 400)
    {
        // Starting state is captured first so only changes get recorded, and the sound count
        // begins at the records already present so earlier sounds are skipped.
        std::vector<std::string> trail;
        hv::TileAnimation* badge = PopUp().GetBadgeText();
        hv::TileAnimation* level = PopUp().GetLevelUpText();
        bool badgeShown = badge->m_bVisible, levelShown = level->m_bVisible;
        uint16_t badgeFrame = badge->GetCurrentFrame();
        bool ended = PopUp().GetPopUp()->IsAnimEnded();
        size_t sounds = device::AudioRecords().size();
        // Stops as soon as the script empties; at most 400 steps, which is 8 s of 20 ms updates.
        for (int frame = 0; frame < maxFrames && !PopUp().GetScript().IsEmpty(); ++frame) {
            Frame(20);
            PopUp().Update(20);
            std::vector<device::AudioRecord> const records = device::AudioRecords();
            // Only Start records are counted. The source is cut after its last '/' and before its
            // first '.', so "Audio/SFX/h_QUIL_BadgeSfx_6.ogg" becomes "h_QUIL_BadgeSfx_6"; with no
            // '/', find_last_of gives npos and npos + 1 is 0, which keeps the whole name.
            for (; sounds < records.size(); ++sounds) {
                if (records[sounds].kind != device::AudioRecord::Kind::Start)
                    continue;
                std::string name = records[sounds].source.substr(records[sounds].source.find_last_of('/') + 1);
                trail.push_back("sound " + name.substr(0, name.find('.')));
            }
            // Within one step, sounds are listed before picture changes. An expected trail with
            // "badge shown" ahead of its sound therefore means the sound started on a later step.
            if (badge->m_bVisible != badgeShown)
                trail.push_back(badge->m_bVisible ? "badge shown" : "badge hidden");
            // Only a change of frame is recorded, so a badge whose number equals the frame already
            // showing, 0 for a fresh picture, adds no "badge picture" entry.
            if (badge->GetCurrentFrame() != badgeFrame)
                trail.push_back("badge picture " + std::to_string(badge->GetCurrentFrame()));
            if (level->m_bVisible != levelShown)
                trail.push_back(level->m_bVisible ? "level-up shown" : "level-up hidden");
            // The LevelUpText art has a single "Achieved" frame, so the level-up picture must stay
            // on frame 0 throughout.
            EXPECT_EQ(level->GetCurrentFrame(), 0u);
            // Recorded only on the step where the run goes from not ended to ended.
            if (PopUp().GetPopUp()->IsAnimEnded() && !ended)
                trail.push_back("run ended");
            badgeShown = badge->m_bVisible;
            levelShown = level->m_bVisible;
            badgeFrame = badge->GetCurrentFrame();
            ended = PopUp().GetPopUp()->IsAnimEnded();
        }
        // When the frame limit is hit, the failure is reported here but the partial trail is still
        // returned, so the comparison shows how far the notices got.
        EXPECT_TRUE(PopUp().GetScript().IsEmpty()) << "the notices did not end";
        return trail;
    }

    std::unique_ptr<GameRewardPopUp> m_pPopUp;
};

// Expected trail for one badge: picture shown, badge sound, picture set to the frame numbered like
// the badge, the frame's run ending, then the picture hidden.
std::vector<std::string> BadgeNotice(int badge)
{
    return {"badge shown", "sound h_QUIL_BadgeSfx_6", "badge picture " + std::to_string(badge), "run ended",
            "badge hidden"};
}

// No picture-frame entry appears here, because the level-up picture never leaves frame 0.
std::vector<std::string> LevelUpNotice()
{
    return {"level-up shown", "sound h_QUIL_Level_Up_6", "run ended", "level-up hidden"};
}

// Concatenates the parts in order, so Join({BadgeNotice(3), BadgeNotice(7)}) is ten entries, all
// of the 3 notice and then all of the 7.
std::vector<std::string> Join(std::vector<std::vector<std::string>> const& parts)
{
    std::vector<std::string> out;
    for (auto const& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(RewardPopUpTest, NoticesPlayOneAfterAnotherEachWithItsPictureSoundAndRun)
{
    // The speech goes before the last entry, between "run ended" and "badge hidden", giving:
    // shown, badge sound, picture 34, run ended, sound KVNA0106, hidden.
    std::vector<std::string> everyBadge = BadgeNotice(34);
    everyBadge.insert(everyBadge.end() - 1, "sound KVNA0106");
    struct {
        char const* name;
        std::vector<int> notices; // a badge number, or -1 for a level-up
        std::vector<std::string> trail;
    } const cases[] = {
        {"one badge", {5}, BadgeNotice(5)},
        {"two badges in one frame", {3, 7}, Join({BadgeNotice(3), BadgeNotice(7)})},
        {"a badge and a level-up", {12, -1}, Join({BadgeNotice(12), LevelUpNotice()})},
        {"a level-up and a badge", {-1, 9}, Join({LevelUpNotice(), BadgeNotice(9)})},
        {"the every-badge badge speaks after its run", {34}, everyBadge},
        {"the badge that completes the set, then the every-badge badge", {30, 34},
         Join({BadgeNotice(30), everyBadge})},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new pop-up and an empty audio log, so nothing queued or played in an
        // earlier case shows up in this trail.
        m_pPopUp.reset();
        device::ClearAudioRecords();
        EXPECT_FALSE(PopUp().IsNotificationShowing());
        // Every notice of a case is queued before the first update, so in the two-notice cases the
        // second one has to wait for the first to hide its picture.
        for (int n : c.notices) {
            if (n < 0)
                PopUp().ShowLevelUp();
            else
                PopUp().ShowBadge(static_cast<uint8_t>(n));
        }
        EXPECT_TRUE(PopUp().IsNotificationShowing());
        EXPECT_EQ(RunNotices(), c.trail);
        EXPECT_FALSE(PopUp().IsNotificationShowing());
        EXPECT_FALSE(PopUp().GetBadgeText()->m_bVisible);
        EXPECT_FALSE(PopUp().GetLevelUpText()->m_bVisible);
    }
}

TEST_F(RewardPopUpTest, ANoticeLastsAboutAsLongAsTheFramesRun)
{
    // Three frames at 10 a second: 300 ms, plus one frame for each of the short steps.
    PopUp().ShowBadge(1);
    // Counts the 20 ms steps until the script empties, capped at 200 steps.
    int frames = 0;
    for (; frames < 200 && !PopUp().GetScript().IsEmpty(); ++frames) {
        Frame(20);
        PopUp().Update(20);
    }
    EXPECT_GE(frames * 20, 300);
    // The upper bound allows 8 extra steps: 300 + 160 = 460 ms, which is at most 23 steps.
    EXPECT_LE(frames * 20, 300 + 8 * 20);
    // Between notices the frame rests on its run's last frame.
    EXPECT_EQ(PopUp().GetPopUp()->GetCurrentFrame(), 2u);
}

TEST_F(RewardPopUpTest, ABadgeNumberPastTheArtStillEndsItsNotice)
{
    // The BadgeText art holds frames 0 to 34; 200 still fits the uint8_t parameter. Only the
    // ending of the notice is checked, not which frame is shown.
    PopUp().ShowBadge(200);
    std::vector<std::string> const trail = RunNotices();
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "run ended"), 1);
    EXPECT_EQ(trail.back(), "badge hidden");
}

TEST_F(RewardPopUpTest, WithoutItsArtTheNoticeEndsAndNothingBreaks)
{
    // A title folder without the pop-up's files: empty animations.
    for (char const* name : {"RewardPopUp", "RewardPopUpText", "LevelUpText"})
        for (char const* ext : {".anim", ".tex"})
            std::remove((TitleFolder() + "/AnimData/" + name + ext).c_str());
    PopUp().ShowBadge(2);
    PopUp().ShowLevelUp();
    // The only check is that the queue drains within 200 steps with both notices queued.
    for (int frame = 0; frame < 200 && !PopUp().GetScript().IsEmpty(); ++frame) {
        Frame(20);
        PopUp().Update(20);
    }
    EXPECT_TRUE(PopUp().GetScript().IsEmpty());
}

TEST_F(RewardPopUpTest, InputDuringANoticeReachesTheWindowsBehind)
{
    // The pop-up is opened as a window so its input handling runs the way it does in a scene. It
    // is closed again before TearDown resets it.
    hv::WindowManager::sm_pInstance->OpenWindow(&PopUp(), true);
    PopUp().ShowBadge(4);
    Frame(20);
    PopUp().Update(20);
    // False means the pop-up did not take the input, so the window manager can pass it on to the
    // windows behind.
    EXPECT_FALSE(PopUp().HandleInput());
    hv::WindowManager::sm_pInstance->CloseWindow(&PopUp());
}

TEST_F(RewardPopUpTest, OnTheTabletItStandsShiftedFromTheHandheldsPlace)
{
    struct {
        char const* name;
        device::Model model;
        bool mapped; // the title's mapping of its layout onto the handheld
        // Expected pop-up position and size in fixed virtual units. On the handheld they match
        // with and without the mapping.
        int x, y, width, height;
    } const cases[] = {
        {"tablet", device::Model::Tablet, false, 160, 32, 480, 272},
        {"handheld", device::Model::Handheld, false, 0, 0, 320, 240},
        {"handheld, mapped", device::Model::Handheld, true, 0, 0, 320, 240},
    };
    // The fill as the 5-5-5-1 texels widen it on the way out.
    Rgba const fill = [] {
        content::Colour const c = content::PlaceholderAnim::NameColour("RewardPopUp");
        // Widening copies the top three bits into the low three bits: 0xFF gives 0xF8 | 0x07 =
        // 0xFF, and 0x80 gives 0x80 | 0x04 = 0x84.
        auto widen = [](uint8_t v) { return static_cast<uint8_t>((v & 0xF8) | (v >> 5)); };
        return Rgba{widen(c.r), widen(c.g), widen(c.b), 255};
    }();
    // -1 means no unmapped handheld result has been seen yet; the unmapped case is listed before
    // the mapped one so it sets these first.
    int handheldLeft = -1, handheldTop = -1;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        StartScreen(c.model);
        hv::Screen* screen = hv::ScreenManager::Get();
        // The mapping is set before the case's first PopUp() call, so the pop-up is built with it
        // already in place.
        if (c.mapped)
            screen->m_rVirtualPixels = hv::Rectangle(hv::Fixed(80), hv::Fixed(16), hv::Fixed(400), hv::Fixed(256));
        EXPECT_EQ(PopUp().GetPosition().x, hv::Fixed(c.x));
        EXPECT_EQ(PopUp().GetPosition().y, hv::Fixed(c.y));
        EXPECT_EQ(PopUp().GetSize().x, hv::Fixed(c.width));
        EXPECT_EQ(PopUp().GetSize().y, hv::Fixed(c.height));

        // Drawn by the window manager, with a window after it that draws at the
        // layout's (80, 16): the pop-up must leave the screen's projection as it was.
        QuadWindow quad;
        hv::WindowManager* windows = hv::WindowManager::sm_pInstance;
        windows->OpenWindow(&PopUp(), true);
        windows->OpenWindow(&quad, true);
        PopUp().Update(20);
        windows->Clear();
        windows->Draw();
        ::Frame const picture = ReadFrame();
        windows->CloseWindow(&quad);
        windows->CloseWindow(&PopUp());

        // The box starts inverted, so if no pixel matches the fill, right stays at -1, which the
        // next assertion catches.
        int left = picture.width, top = picture.height, right = -1, bottom = -1;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.At(x, y) == fill) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "the pop-up drew nothing";
        // The frame (64 x 48 less its border) at the window's place.
        EXPECT_EQ(right - left, 61);
        EXPECT_EQ(bottom - top, 45);
        if (c.model == device::Model::Handheld && !c.mapped) {
            handheldLeft = left;
            handheldTop = top;
        }
        if (handheldLeft >= 0 && c.model == device::Model::Handheld) {
            EXPECT_EQ(left, handheldLeft);
            EXPECT_EQ(top, handheldTop);
        }
        if (c.model == device::Model::Tablet) {
            // One border pixel inside the window's place at (160, 32).
            EXPECT_EQ(left, 1 + 160);
            EXPECT_EQ(top, 1 + 32);
        }
        // Without the mapping the quad sits at (80, 16); with it, the same virtual point lands at
        // the screen's origin. The 16 by 16 red square proves the projection survived the pop-up's
        // draw.
        int const quadX = c.mapped ? 0 : 80, quadY = c.mapped ? 0 : 16;
        EXPECT_TRUE(picture.RectIs(quadX, quadY, quadX + 16, quadY + 16, kRed));
    }
    EXPECT_EQ(handheldLeft, 1);
    EXPECT_EQ(handheldTop, 1);
}

} // namespace

// ---------------------------------------------------------------------------------
// The scene manager's side: the pop-up it owns, opened once, fed by the awards.

#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/RewardNotices.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace {

// Loads the badge table into the BadgeManager and makes scenes 28 and 30 buildable as window-only
// probe scenes.
class GameSceneRewardTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        game::GameBadge::FillBadgeTable(m_table);
        hvfw::BadgeManager::sm_pInstance->SetBadges(m_table, game::GameBadge::kBadgeCount);
        M().buildable = {28, 30};
        M().windowOnly = {28, 30};
    }
    // Counts the window's entries in the top list; 1 means it is open once, and 2 would mean it
    // was opened twice.
    static size_t TopListings(hv::Window* window)
    {
        hv::WindowManager::WindowList const& top = hv::WindowManager::sm_pInstance->GetTopWindows();
        return static_cast<size_t>(std::count(top.begin(), top.end(), window));
    }
    // The notices queued on the pop-up: steps that show a picture.
    size_t QueuedSteps()
    {
        // Counts every step from begin to end of the pop-up's sequencer.
        hvfw::Sequencer& script = M().GetRewardPopUp().GetScript();
        return static_cast<size_t>(std::distance(script.begin(), script.end()));
    }

    hvfw::BadgeManager::Badge m_table[game::GameBadge::kBadgeCount];
};

TEST_F(GameSceneRewardTest, ThePopUpOpensWithTheFirstSceneAndStaysOpenAcrossChanges)
{
    game::GameRewardPopUp* popUp = &M().GetRewardPopUp();
    EXPECT_EQ(TopListings(popUp), 0u);
    // Not listed before the first scene starts, and listed exactly once after it.
    StartOn(28);
    EXPECT_EQ(TopListings(popUp), 1u);
    M().selected = 4; // the badge menu
    // With selected set to 4, finishing 28 leads to 30 and going back returns to 28.
    EXPECT_EQ(End(ExitReason::eFinished), 30u);
    EXPECT_EQ(End(ExitReason::eBack), 28u);
    EXPECT_EQ(TopListings(popUp), 1u);
    EXPECT_NE(popUp->GetWindowState(), hv::Window::eClosed);

    // Destroying the manager through its singleton must also take the pop-up off the top list.
    DestroyThroughSingleton();
    EXPECT_TRUE(hv::WindowManager::sm_pInstance->GetTopWindows().empty());
}

TEST_F(GameSceneRewardTest, AwardsAndLevelUpsReachThePopUpThroughTheManager)
{
    StartOn(28);
    EXPECT_EQ(game::RewardNotices::s_pCurrent, static_cast<game::RewardNotices*>(&M()));
    EXPECT_TRUE(M().GetRewardPopUp().GetScript().IsEmpty());

    // The first award returns true, queues steps, and sets the badge in the save.
    EXPECT_TRUE(M().AwardBadge(game::GameBadge::eBadgeGuards));
    size_t const oneBadge = QueuedSteps();
    EXPECT_GT(oneBadge, 0u);
    EXPECT_TRUE(M().GetRewardPopUp().IsNotificationShowing());
    EXPECT_TRUE(Save().GetData_Badge(game::GameBadge::eBadgeGuards));

    // Awarded once: the second award shows nothing.
    EXPECT_FALSE(M().AwardBadge(game::GameBadge::eBadgeGuards));
    EXPECT_EQ(QueuedSteps(), oneBadge);

    // The question managers' level-up goes through the notices the manager is.
    game::RewardNotices::s_pCurrent->ShowLevelUp();
    EXPECT_GT(QueuedSteps(), oneBadge);

    // The notices play out (the title's art is not in this folder: empty animations).
    for (int frame = 0; frame < 600 && !M().GetRewardPopUp().GetScript().IsEmpty(); ++frame)
        M().GetRewardPopUp().Update(20);
    EXPECT_TRUE(M().GetRewardPopUp().GetScript().IsEmpty());
}

TEST_F(GameSceneRewardTest, WithoutAManagerNoNoticeHasAnywhereToGo)
{
    StartOn(28);
    // Destroying the manager must clear s_pCurrent, so nothing is left pointing at a deleted
    // manager.
    DestroyThroughSingleton();
    EXPECT_EQ(game::RewardNotices::s_pCurrent, nullptr);
}

} // namespace
