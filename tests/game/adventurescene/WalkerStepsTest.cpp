// The heroine's larger script steps (going to pick up, speaking with a moving mouth,
// shooting) and the quest-complete pop-up, run frame by frame under the manual clock
// in the fixture's zone 5, with the placeholder title's take, shoot and mouth art.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/SayLipFlappedVOSeqItem.h"
#include "src/common/activity/adventure/TargetShootingSeqItem.h"
#include "src/common/activity/adventure/PopUpSeqItem.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace {

using advtest::AdventureSceneTest;
using game::AdventureCharacter;

// Scripted values for the random source, taken in order; SetUp and each speech case reset them
// together with the index below.
std::vector<uint32_t> g_stepDraws;
// Index of the next draw. It keeps counting past the script's end, where the index itself becomes
// the value returned.
size_t g_stepDrawNext = 0;
// With draws {1, 3} and a bound of 4, calls return 1, 3, then 2 % 4 = 2 and 3 % 4 = 3. Consecutive
// fallback indices always differ, so for any bound above 1 a redraw meant to avoid a repeat ends.
uint32_t StepScriptedDraw(uint32_t bound)
{
    // Past the script the draws cycle, so a redraw always finds another value.
    uint32_t const v = g_stepDrawNext < g_stepDraws.size() ? g_stepDraws[g_stepDrawNext] : uint32_t(g_stepDrawNext);
    ++g_stepDrawNext;
    // The result lies in 0..bound-1, and the caller's bound must be nonzero.
    return v % bound;
}

// Each test starts in zone 4 with her at (300, 400) and an empty sequencer. The test's own script
// runs beside hers and is stepped after every scene frame.
class WalkerStepsTest : public AdventureSceneTest {
protected:
    // Runs once for the suite and writes placeholder art and audio into the title's content before
    // any test loads it.
    static void SetUpTestSuite()
    {
        AdventureSceneTest::SetUpTestSuite();
        // Without a title directory there is nowhere to write, so the extra assets are skipped.
        if (Title().empty())
            return;
        std::string const anims = Title() + "/AnimData";
        // 40 x 40, its "Target" 10 pixels above its "Origin".
        content::PlaceholderAnimDesc item{
            "StepItemArt", {{"Idle", 1}}, 40, 40, {}, {}, {}, {{"Origin", 20, 40}, {"Target", 20, 30}}};
        content::PlaceholderAnim::Write(anims, item);
        // A shoot pose whose arrow never lands: only the release marker.
        content::PlaceholderAnimDesc blank{"StepShootNoHit", {{"Shoot0", 6}, {"Hit0", 4}}, 64, 80, {"Origin"},
                                           {}, {"SoundFX"}, {}};
        // The description is built first so its markers can be edited before it is written.
        content::TileAnimDesc noHit = content::PlaceholderAnim::Describe(blank);
        // Every marker value is cleared except frame 1 of the six-frame sequence (Shoot0), which
        // keeps only the release sound. The four-frame Hit0 ends up with no markers at all.
        for (content::AnimSequence& s : noHit.sequences)
            for (content::AnimMarkerSeries& m : s.markers)
                for (size_t f = 0; f < m.values.size(); ++f)
                    m.values[f] = f == 1 && s.frames.size() == 6 ? hv::HashString("SFX_ArrowReleased") : 0;
        content::TileAnimWriter::Write(anims, blank.name, noHit);
        // Three seconds of speech for the scripted mouth.
        uint32_t const rate = 16000;
        // 3 * rate samples at 16000 Hz gives three seconds. The short line below has rate samples,
        // one second.
        content::WriteOgg(Title() + "/Audio/Dialogue/placeholder.ogg", content::Tone(3 * rate, rate, 500.0), 1, rate);
        content::WriteOgg(Title() + "/Audio/Dialogue/StepShortLine.ogg", content::Tone(rate, rate, 520.0), 1, rate);
    }

    void SetUp() override
    {
        AdventureSceneTest::SetUp();
        EnterZone(4);
        ASSERT_NE(Scene(), nullptr);
        PlaceAt(300, 400);
        Frame();
        // Leftover steps from entering the zone and placing her would otherwise run alongside the
        // step under test.
        Walker().GetSequencer().Empty();
        g_stepDraws.clear();
        g_stepDrawNext = 0;
    }
    void TearDown() override
    {
        // The random source is restored so scripted draws never reach later tests.
        hv::GameHost::SetRandomSource(nullptr);
        // Script items hold pointers to her and the scene, so they are destroyed before the base
        // fixture tears down.
        m_Script.Empty();
        AdventureSceneTest::TearDown();
    }

    // Builds an item with the 40 x 40 art, owned by the caller, identified by the hash of name, at
    // (x, y).
    std::unique_ptr<AdventureCharacter> Thing(char const* name, int x = 200, int y = 400)
    {
        std::unique_ptr<AdventureCharacter> c(
            new AdventureCharacter(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData("StepItemArt")));
        // In the shooting cases below, ids "Shootable0" and "Target" count as fun targets and
        // "Lantern" does not.
        c->HandleAction(hv::HashString("id"), hv::HashString(name));
        c->SetPosition(hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed()));
        return c;
    }

    // A frame of the scene with the test's own script stepped after it, as a quest's.
    void Step()
    {
        Frame();
        // The script sees the same frame time as the scene, and only after the scene's frame has
        // run.
        m_Script.Update(kFrameMs);
    }
    // Names of the sounds started since the last clear. Clearing them means each call reports only
    // new starts.
    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> s = Started();
        device::ClearAudioRecords();
        return s;
    }

    // Ends and stops carry only the sound's id: names come from the starts seen so far.
    struct Heard {
        std::string name;
        device::AudioRecord::Kind kind;
    };
    // Walks the records in order. A Start maps its id to its source, so later End and Stop records
    // with that id get the name, and unseen ids get "". With no '/', find_last_of returns npos,
    // npos + 1 wraps to 0, and the whole name is kept.
    std::vector<Heard> Drain()
    {
        std::vector<Heard> out;
        for (device::AudioRecord const& r : device::AudioRecords()) {
            if (r.kind == device::AudioRecord::Kind::Start)
                m_Names[r.id] = r.source;
            std::string const name = m_Names.count(r.id) != 0 ? m_Names[r.id] : std::string();
            out.push_back({name.substr(name.find_last_of('/') + 1), r.kind});
        }
        device::ClearAudioRecords();
        return out;
    }

    hvfw::Sequencer m_Script;
    // The id-to-source map persists across Drain calls within a test, so an End can arrive many
    // frames after its Start.
    std::map<uint32_t, std::string> m_Names;
};

TEST_F(WalkerStepsTest, GoPickUpLastsUntilHerOwnScriptHasTakenTheItem)
{
    std::unique_ptr<AdventureCharacter> item = Thing("Apple");
    // Her input is disabled first, so the check after one step shows that the step itself enabled
    // it again.
    Walker().SetInputDisabled(true);
    m_Script.AppendItem(new game::GoPickUpSeqItem(&Walker(), item.get()));
    Step();
    EXPECT_FALSE(Walker().IsInputDisabled());
    EXPECT_EQ(Scene()->GetWalkTarget(), item.get());
    // HasSeqID counts matches: exactly one finish marker sits on her own sequencer.
    EXPECT_EQ(Walker().GetSequencer().HasSeqID(game::GoPickUpSeqItem::kFinishId), 1u);
    // The low take fits (10 against 4, 24, 48); of its two poses the one reaching left
    // stands nearer to her at (238, 395) (her origin is on the frame's last row, 79).
    int frames = 0;
    bool tookOnTheWay = false;
    // The 300-frame cap turns a step that never ends into a failure rather than an endless loop.
    while (!m_Script.IsEmpty() && frames++ < 300) {
        // Her sequencer is scanned every frame because the take item lives there only while it
        // plays.
        for (hvfw::SequencerItem* i : Walker().GetSequencer())
            if (game::PlaySpecialAnimationSeqItem* take = dynamic_cast<game::PlaySpecialAnimationSeqItem*>(i))
                tookOnTheWay = tookOnTheWay || take->GetSeq() == hv::HashString("TakeLow1");
        Step();
    }
    EXPECT_TRUE(m_Script.IsEmpty());
    EXPECT_TRUE(tookOnTheWay);
    EXPECT_TRUE(Walker().GetSequencer().IsEmpty());
    EXPECT_EQ(At(), P(238, 395));
    EXPECT_FALSE(Walker().IsKeepWalking());
    // A null target with 0xFFFFFFFF also resets the stored id to 0, so nothing carries into the
    // second half.
    Scene()->SetWalkTarget(nullptr, 0xFFFFFFFFu);

    // A step dropped before her script ends leaves a marker that calls nothing.
    m_Script.AppendItem(new game::GoPickUpSeqItem(&Walker(), item.get()));
    Step();
    // Emptying the script deletes the step while her finish marker is still queued. Her own
    // sequencer must then drain within 200 frames.
    m_Script.Empty();
    for (int i = 0; i < 200 && !Walker().GetSequencer().IsEmpty(); ++i)
        Frame();
    EXPECT_TRUE(Walker().GetSequencer().IsEmpty());
    Scene()->SetWalkTarget(nullptr, 0xFFFFFFFFu);
}

TEST_F(WalkerStepsTest, SpeechMovesHerMouthUntilTheLineEndsAndFacesTheChild)
{
    struct Case {
        char const* what;
        uint32_t facing;
        char const* clip;
        std::vector<uint32_t> draws;
        std::vector<uint32_t> firstShapes;  // the rows shown, in order, at the start
        bool turned;
    };
    // Facing right with draws {2, 2, 2, 0, 0, 4}: the first row is 4 * 2 + 1 = 9, the next two 2s
    // repeat it and are redrawn, 0 gives 1, the following 0 repeats, and 4 gives 17.
    Case const cases[] = {
        // Random shapes: 4 x draw; a draw equal to the last one is drawn again.
        {"facing right", 1, "StepShortLine", {2, 2, 2, 0, 0, 4}, {8 | 1, 0 | 1, 16 | 1}, false},
        {"facing up turns her down", 0, "StepShortLine", {1, 3}, {4 | 2, 12 | 2}, true},
        {"the scripted clip", 3, "placeholder", {}, {3, 7, 3, 15, 22, 21, 19, 20, 3}, false},
    };
    // Installed once for all cases; TearDown removes it.
    hv::GameHost::SetRandomSource(&StepScriptedDraw);
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        g_stepDraws = k.draws;
        g_stepDrawNext = 0;
        // She stands showing the idle of that facing.
        Walker().GetTileAnimation()->Play(hv::HashString(("Idle" + std::to_string(k.facing)).c_str()), 0);
        // The speech step reads her facing from the last idle direction, so it is set together
        // with the idle shown.
        Walker().SetLastIdleDir(k.facing);
        Frame();
        device::ClearAudioRecords();
        game::SayLipFlappedVOSeqItem* say = new game::SayLipFlappedVOSeqItem(&Walker(), k.clip);
        m_Script.AppendItem(say);
        Step();
        ASSERT_NE(say->GetLipFlapAnimation(), nullptr);
        // Her body is hidden while the lip-flap animation takes its place.
        EXPECT_FALSE(Walker().GetTileAnimation()->m_bVisible);
        EXPECT_EQ(say->IsTurned(), k.turned);
        EXPECT_EQ(Sounds(), std::vector<std::string>{k.clip});
        std::vector<uint32_t> rows;
        uint32_t shown = 0;
        int frames = 0;
        while (!m_Script.IsEmpty() && frames++ < 400) {
            uint32_t const now = say->GetLipFlapAnimation()->GetCurrentSequenceHash();
            // A row is recorded when the shape changes. A restart at frame 0 adds a row only if
            // none is recorded yet, so holding one shape never duplicates a row.
            if (now != shown || say->GetLipFlapAnimation()->GetCurrentFrame() == 0) {
                // The row is the shape's index among the 26 lip-flap hashes.
                for (uint32_t r = 0; r < 26; ++r)
                    if (game::LipflapHashes[r].hash == now && (rows.empty() || now != shown))
                        rows.push_back(r);
                shown = now;
            }
            Step();
        }
        ASSERT_TRUE(m_Script.IsEmpty());
        ASSERT_GE(rows.size(), k.firstShapes.size());
        EXPECT_EQ(std::vector<uint32_t>(rows.begin(), rows.begin() + k.firstShapes.size()), k.firstShapes);
        // Random shapes never repeat back to back.
        for (size_t i = k.firstShapes.size(); i < rows.size(); ++i)
            EXPECT_NE(rows[i], rows[i - 1]) << i;
        EXPECT_TRUE(Walker().GetTileAnimation()->m_bVisible);
        // Turned cases end facing 2, down; the others keep their facing.
        EXPECT_EQ(Walker().GetLastIdleDir(), k.turned ? 2u : k.facing);
        if (k.turned) {
            EXPECT_EQ(Shown(), hv::HashString("Idle2"));
        }
        EXPECT_FALSE(Walker().AreIdlesSuspended());
    }
}

TEST_F(WalkerStepsTest, SpeechCutsAOneOffAnimationShortAndAMissingClipEndsAtOnce)
{
    // A one-off animation queues an item with kSpecialAnimationId on her sequencer.
    Walker().PlaySpecialAnimation("TamsraTake", hv::HashString("TakeMid0"));
    Frame();
    ASSERT_EQ(Walker().GetSequencer().HasSeqID(game::AdventureWalker::kSpecialAnimationId), 1u);
    m_Script.AppendItem(new game::SayLipFlappedVOSeqItem(&Walker(), "StepShortLine"));
    // Update(0) starts the speech without advancing time; starting it already removes the one-off
    // animation.
    m_Script.Update(0);
    EXPECT_EQ(Walker().GetSequencer().HasSeqID(game::AdventureWalker::kSpecialAnimationId), 0u);
    EXPECT_FALSE(Walker().GetTileAnimation()->m_bVisible);
    // Destroying the unfinished speech step shows her body again.
    m_Script.Empty();
    EXPECT_TRUE(Walker().GetTileAnimation()->m_bVisible);

    // A clip with no file ends the step in its first update, and she stays visible.
    m_Script.AppendItem(new game::SayLipFlappedVOSeqItem(&Walker(), "NoSuchLine"));
    Step();
    EXPECT_TRUE(m_Script.IsEmpty());
    EXPECT_TRUE(Walker().GetTileAnimation()->m_bVisible);
}

TEST_F(WalkerStepsTest, AShotWaitsForTheArrowOnlyAtAFunTargetThatWasHit)
{
    struct Case {
        char const* target;
        char const* file;
        bool fun;
        bool hit;
        bool arrowShown;
    };
    // StepShootNoHit's edited art never fires the hit, so with it even a fun target is never hit.
    Case const cases[] = {
        {"Shootable0", "TamsraShoot", true, true, true},
        {"Lantern", "TamsraShoot", false, true, false},
        {"Target", "StepShootNoHit", true, false, false},
        {"Lantern", "StepShootNoHit", false, false, false},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(std::string(k.target) + " / " + k.file);
        PlaceAt(300, 400);
        Frame();
        std::unique_ptr<AdventureCharacter> target = Thing(k.target, 360, 300);
        game::TargetShootingSeqItem* shot = new game::TargetShootingSeqItem(
            *target, P(280, 400), k.file, "Shoot0", Walker(), "SFX_ArrowHit", 0);
        bool onHitRan = false;
        // The callback flips the flag only if the shot's on-hit items run.
        shot->AddOnHitSeqItem(new hvfw::FunctionSeqItem([&onHitRan] { onHitRan = true; }, 0));
        EXPECT_EQ(shot->IsTargetFunTarget(), k.fun);
        m_Script.AppendItem(shot);
        device::ClearAudioRecords();
        Step();
        EXPECT_TRUE(Walker().IsInputDisabled());
        hv::TileAnimation* arrow = shot->GetArrowAnimation();
        ASSERT_NE(arrow, nullptr);
        EXPECT_FALSE(arrow->m_bVisible);
        EXPECT_EQ(arrow->GetCurrentSequenceHash(), hv::HashString("Hit0"));
        // 0x1999 raw is just under 0.1 in 16.16 fixed point, putting the arrow just in front of
        // the target.
        EXPECT_EQ(arrow->m_Position.z, target->GetTileAnimation()->GetDepth() - hv::Fixed::FromRaw(0x1999));
        bool arrowSeen = false, poseEndedFirst = false;
        int frames = 0;
        while (!m_Script.IsEmpty() && frames++ < 400) {
            arrowSeen = arrowSeen || arrow->m_bVisible;
            // Her pose lasts as long as the special animation item remains on her sequencer.
            bool const posing = Walker().GetSequencer().HasSeqID(game::AdventureWalker::kSpecialAnimationId) != 0;
            // Counted only where the arrow shows: the pose is gone, the hit has happened and the
            // arrow is still playing.
            if (!posing && shot->HasHit() && k.arrowShown && !arrow->IsAnimEnded())
                poseEndedFirst = true;
            Step();
        }
        ASSERT_TRUE(m_Script.IsEmpty());
        EXPECT_EQ(onHitRan, k.hit);
        EXPECT_EQ(arrowSeen, k.arrowShown);
        // The fun target's arrow outlives the pose: the step waited for it.
        EXPECT_EQ(poseEndedFirst, k.arrowShown);
        EXPECT_EQ(At(), P(280, 400));
        EXPECT_FALSE(Walker().IsInputDisabled());
        std::vector<std::string> want = {"SFX_ArrowReleased"};
        if (k.hit)
            want.push_back("SFX_ArrowHit");
        EXPECT_EQ(Sounds(), want);
        // Her sequencer is cleared so nothing from one case runs into the next.
        Walker().GetSequencer().Empty();
    }
}

TEST_F(WalkerStepsTest, ThePopUpStaysOneSecondAfterTheFanfareAndTheLine)
{
    hv::AnimationEngine& hud = Scene()->GetHUDAnimationEngine();
    game::PopUpSeqItem* popUp = new game::PopUpSeqItem(hud, 5);
    m_Script.AppendItem(popUp);
    device::ClearAudioRecords();
    Step();
    Drain();
    hv::TileAnimation* picture = popUp->GetAnimation();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetCurrentSequenceHash(), hv::HashString("Idle"));
    // Depth 1 is checked for the picture on the HUD engine.
    EXPECT_EQ(picture->m_Position.z, hv::Fixed(1));
    // The line waits for the fanfare; then a second of frame time, counted from the
    // frame that finds both done.
    uint32_t fanfareEnd = 0, lineStart = 0, lineEnd = 0;
    // Starts at one frame because the Step above has already run.
    uint32_t elapsed = kFrameMs;
    int frames = 0;
    while (!m_Script.IsEmpty() && frames++ < 400) {
        EXPECT_EQ(picture->GetCurrentFrame(), 0u);
        // An End or Stop that is not the line counts as the fanfare's end; only the first of each
        // kind is kept.
        for (Heard const& h : Drain()) {
            bool const line = h.name.find("KVNAVS0012") != std::string::npos;
            bool const start = h.kind == device::AudioRecord::Kind::Start;
            if (start && line)
                lineStart = elapsed;
            else if (!start && !line && fanfareEnd == 0)
                fanfareEnd = elapsed;
            else if (!start && line && lineEnd == 0)
                lineEnd = elapsed;
        }
        Step();
        elapsed += kFrameMs;
    }
    ASSERT_TRUE(m_Script.IsEmpty());
    EXPECT_GT(fanfareEnd, 0u);
    EXPECT_GE(lineStart, fanfareEnd);
    EXPECT_GT(lineEnd, lineStart);
    // One second after the line ends, give or take the frame that notices it (that
    // frame's time counts).
    EXPECT_GE(elapsed - lineEnd, 1000u - kFrameMs);
    // The upper bound allows up to three frames of slack for when the end is noticed.
    EXPECT_LE(elapsed - lineEnd, 1000u + 3 * kFrameMs);
}

TEST_F(WalkerStepsTest, ThePopUpEndsInTheUpdateThatJumpsPastASecondAndCleansUpWhenDropped)
{
    hv::AnimationEngine& hud = Scene()->GetHUDAnimationEngine();
    // The update that finds both sounds done counts its own frame time: 999 ms in all
    // keeps the picture up, one more ends it; a jump of 1,500 ms ends it at once.
    struct Case {
        std::vector<uint32_t> afterLine;
        std::vector<bool> running;
    };
    // {999, 1}: 999 ms keeps it up and one more reaches 1000 and ends it. {500, 499, 2}: 999 after
    // two updates, then 2 ends it.
    Case const cases[] = {{{999, 1}, {true, false}}, {{1500}, {false}}, {{500, 499, 2}, {true, true, false}}};
    for (Case const& k : cases) {
        // Built on the stack and updated by hand, not through the script, so each update's frame
        // time is chosen by the case.
        game::PopUpSeqItem popUp(hud, 0);
        popUp.Initialize();
        device::ClearAudioRecords();
        bool lineEnded = false;
        for (int i = 0; i < 400 && !lineEnded; ++i) {
            Frame();
            for (Heard const& h : Drain())
                lineEnded = lineEnded || (h.kind == device::AudioRecord::Kind::End && h.name == "KVNAVS0012.ogg");
            if (!lineEnded) {
                // Until the line ends, every update must keep the pop-up running.
                ASSERT_TRUE(popUp.Update(kFrameMs));
            }
        }
        ASSERT_TRUE(lineEnded);
        for (size_t i = 0; i < k.afterLine.size(); ++i)
            EXPECT_EQ(popUp.Update(k.afterLine[i]), k.running[i]) << i;
        // Ending does not remove the picture from the HUD engine while the step object lives.
        EXPECT_TRUE(hud.HasAnimation(popUp.GetAnimation()));
    }
    // Dropped while the fanfare plays: the picture goes, the fanfare stops and the line
    // never plays.
    game::PopUpSeqItem* dropped = new game::PopUpSeqItem(hud, 0);
    m_Script.AppendItem(dropped);
    Step();
    ASSERT_TRUE(hud.HasAnimation(dropped->GetAnimation()));
    // Emptying the script deletes the step, which must remove exactly this one animation.
    size_t const shown = hud.GetAnimations().size();
    Drain();
    m_Script.Empty();
    EXPECT_EQ(hud.GetAnimations().size(), shown - 1);
    // Sixty frames give the stopped fanfare time to be recorded, and give a wrongly started line
    // time to show up.
    Frames(60);
    bool stopped = false, line = false;
    for (Heard const& h : Drain()) {
        stopped = stopped || (h.kind == device::AudioRecord::Kind::Stop && h.name == "h_QUIL_Level_Up_6.ogg");
        line = line || h.name == "KVNAVS0012.ogg";
    }
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(line);
}

} // namespace
