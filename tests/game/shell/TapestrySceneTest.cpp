// The zone cut-scenes on the manual clock, built by the scene manager from tiny levels:
// the camera glides from stop to stop with a clip at each, the scene marks itself seen
// and ends; skipping only once seen; pausing; levels that lack what the script needs.
#include "src/common/activity/cutscenes/TapestryScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "device/Device.h"
#include "device/DeviceAudio.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/Screen.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/world/StyleManager.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace {

using game::TapestryScene;
typedef game::GameSaveData Data;

using testsupport::kFrameMs;
const uint32_t kTapestryClipMs = 200;
const uint32_t kSpawnIdKey = 0x760076c6u;
const int kWidth = 1024;
const int kHeight = 544;

struct Stop {
    int x, y;
};

// Stop i of the test levels: far enough apart for a glide of several frames.
Stop StopAt(int i)
{
    return Stop{300 + 110 * i, i % 2 == 0 ? 150 : 330};
}

// The six cut-scenes as the title plays them.
struct Case {
    uint32_t id;
    char const* level;
    std::vector<char const*> glides; // one clip per stop glided to
    char const* jump;                // the outro's last clip, at a stop shown without gliding
};
std::vector<Case> const kCases = {
    {39, "NIS_Zone_1_Intro", {"KVHRVS0023", "KVHRVS0024", "KVHRVS0025", "KVHRVS0026", "KVHRVS0027", "KVHRVS0028"},
     nullptr},
    {40, "NIS_Zone_2_Intro", {"KVHR0002", "KVHR0003"}, nullptr},
    {41, "NIS_Zone_3_Intro", {"KVHR0074", "KVHR0075"}, nullptr},
    {42, "NIS_Zone_4_Intro", {"KVHR0141", "KVHR0142"}, nullptr},
    {43, "NIS_Zone_5_Intro", {"KVHR0217", "KVHR0218"}, nullptr},
    {44, "NIS_Zone_5_Outro", {"KVHR0294", "KVHR0295", "KVHR0296"}, "KVHR0297"},
};

Case const& CaseOf(uint32_t id)
{
    return kCases[id - TapestryScene::kFirstSceneId];
}

// One clip start seen by the test, with where the camera was and who was playing.
struct Heard {
    std::string clip;
    int frame;
    int x, y;
    bool inGlideCategory, inVoiceCategory;
};

class TapestrySceneTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        hv::Input::Create(1);
        hv::PathRegistry::Create();
        hvfw::StyleManager::Create();
        WriteClip("Audio/SFX/h_QUIL_DefaultClickSfx_6.ogg", 100);
        for (Case const& c : kCases) {
            for (char const* clip : c.glides)
                WriteClip(std::string("Audio/Dialogue/") + clip + ".ogg", kTapestryClipMs);
            if (c.jump != nullptr)
                WriteClip(std::string("Audio/Dialogue/") + c.jump + ".ogg", kTapestryClipMs);
        }
        // Where the cut-scenes lead: stand-ins.
        M().buildable = {13, 28};
        device::ClearDebugLines();
        device::ClearAudioRecords();
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        hvfw::StyleManager::Destroy();
        hv::PathRegistry::Destroy();
        hv::Input::Destroy();
    }

    void WriteClip(std::string const& relative, uint32_t ms) const
    {
        EXPECT_TRUE(content::WriteOgg(TitleFolder() + "/" + relative, content::Tone(ms * 16, 16000, 300.0), 1, 16000));
    }

    // The level of a case: a wall along the foot and the stops the script visits,
    // Pan0 upwards, leaving out the one named by skip (-1: none).
    void WriteLevel(Case const& c, int skip = -1, bool global = true) const
    {
        content::LevelArena arena;
        arena.name = "Global";
        arena.right = kWidth;
        arena.bottom = kHeight;
        int const stops = static_cast<int>(c.glides.size()) + (c.jump != nullptr ? 1 : 0);
        for (int i = 0; i < stops; ++i) {
            if (i == skip)
                continue;
            char name[32];
            std::snprintf(name, sizeof name, "Pan%d", i);
            content::LevelEntry entry;
            entry.elementType = content::LevelElements::kSpawnPointId;
            entry.name = name;
            std::map<int, Stop>::const_iterator const moved = m_Moved.find(i);
            Stop const at = moved != m_Moved.end() ? moved->second : StopAt(i);
            entry.x = at.x;
            entry.y = at.y;
            entry.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))},
                                {kSpawnIdKey, i + 1}};
            arena.entries.push_back(entry);
        }
        content::LevelWall foot;
        foot.shapes = {{{0, kHeight - 8}, {kWidth, kHeight - 8}, {kWidth, kHeight}, {0, kHeight}}};
        content::LevelWriter level;
        level.AddElement(content::LevelElements::kWallId, content::LevelElements::WallText(foot));
        if (global)
            level.AddArena(arena, true);
        ASSERT_TRUE(level.Write(TitleFolder() + "/Levels/" + c.level + ".fun"));
    }

    // One frame as the title runs it.
    void Frame()
    {
        device::AdvanceClock(kFrameMs);
        hv::SoundPlayer::m_pSoundPlayer->Update(kFrameMs);
        M().Update(kFrameMs);
        hv::WindowManager::sm_pInstance->Update(kFrameMs);
        hv::SoundManager::sm_pInstance->Update(kFrameMs);
        ++m_iFrame;
    }

    TapestryScene* Scene() { return dynamic_cast<TapestryScene*>(M().GetScene()); }
    Stop Camera()
    {
        hv::Vector3 const p = Scene()->GetTapestryView().GetCamera().GetPosition();
        return Stop{p.x.ToInt(), p.y.ToInt()};
    }

    // Frames until the scene asks to end (the change starts) or the limit; the clips
    // started meanwhile, and the camera at every frame.
    std::vector<Heard> PlayToEnd(int limit = 2000)
    {
        std::vector<Heard> heard;
        size_t seen = device::AudioRecords().size();
        for (int i = 0; i < limit && !M().IsChangingScene(); ++i) {
            Frame();
            if (M().IsChangingScene())
                break;
            m_Path[m_iFrame] = Camera();
            std::vector<device::AudioRecord> const records = device::AudioRecords();
            for (; seen < records.size(); ++seen) {
                device::AudioRecord const& r = records[seen];
                if (r.kind != device::AudioRecord::Kind::Start || r.source.find("Dialogue") == std::string::npos)
                    continue;
                std::string clip = r.source.substr(r.source.rfind('/') + 1);
                clip = clip.substr(0, clip.find('.'));
                hv::SoundManager& sound = *hv::SoundManager::sm_pInstance;
                heard.push_back(
                    Heard{clip, m_iFrame, Camera().x, Camera().y, sound.IsPlaying(9), sound.IsPlaying(1)});
            }
            bool const playing = hv::SoundManager::sm_pInstance->IsPlaying(9) || hv::SoundManager::sm_pInstance->IsPlaying(1);
            if (playing)
                m_iQuiet = -1;
            else if (m_iQuiet < 0 && !heard.empty())
                m_iQuiet = m_iFrame;
        }
        return heard;
    }

    // The scene's view handles one update's input; the answer.
    bool Press(uint32_t buttons, bool touch) { return HandleInputWith(*M().GetScene()->GetView(0), buttons, touch); }
    static long Started(std::string const& part, device::AudioRecord::Kind kind = device::AudioRecord::Kind::Start)
    {
        std::vector<device::AudioRecord> const records = device::AudioRecords();
        return std::count_if(records.begin(), records.end(), [&](device::AudioRecord const& r) {
            return r.kind == kind && r.source.find(part) != std::string::npos;
        });
    }
    static long Clicks() { return Started("DefaultClickSfx"); }
    // Stops of the sounds started from the file.
    static long Stopped(std::string const& part)
    {
        std::vector<device::AudioRecord> const records = device::AudioRecords();
        std::vector<uint32_t> ids;
        long n = 0;
        for (device::AudioRecord const& r : records) {
            if (r.kind == device::AudioRecord::Kind::Start && r.source.find(part) != std::string::npos)
                ids.push_back(r.id);
            else if (r.kind == device::AudioRecord::Kind::Stop && std::count(ids.begin(), ids.end(), r.id) != 0)
                ++n;
        }
        return n;
    }

    int m_iFrame = 0;
    int m_iQuiet = -1; // the first frame of the silence that follows the last clip
    std::map<int, Stop> m_Path;  // the camera at each frame
    std::map<int, Stop> m_Moved; // stops the level places elsewhere than StopAt
};

bool Near(Stop a, Stop b, int within = 1)
{
    return std::abs(a.x - b.x) <= within && std::abs(a.y - b.y) <= within;
}

// Every cut-scene glides to its stops in order and starts each clip only once the
// camera has arrived; the outro then jumps to its last stop; after half a second of
// quiet the scene marks itself seen (its own byte only) and ends finished.
TEST_F(TapestrySceneTest, EachCutSceneVisitsItsStopsWithTheirClipsThenEndsSeen)
{
    for (Case const& c : kCases) {
        SCOPED_TRACE(c.id);
        WriteLevel(c);
        Fresh();
        device::ClearAudioRecords();
        m_Path.clear();
        m_iQuiet = -1;
        std::string const before = RecordBytes();
        StartOn(c.id);
        ASSERT_NE(Scene(), nullptr);

        std::vector<Heard> const heard = PlayToEnd();
        ASSERT_TRUE(M().IsChangingScene()) << "the scene never ended";
        size_t const clips = c.glides.size() + (c.jump != nullptr ? 1 : 0);
        ASSERT_EQ(heard.size(), clips);
        for (size_t i = 0; i < c.glides.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(heard[i].clip, c.glides[i]);
            EXPECT_TRUE(Near(Stop{heard[i].x, heard[i].y}, StopAt(static_cast<int>(i))))
                << heard[i].x << "," << heard[i].y;
            EXPECT_TRUE(heard[i].inGlideCategory);
            EXPECT_FALSE(heard[i].inVoiceCategory);
            if (i > 0) {
                EXPECT_GT(heard[i].frame - heard[i - 1].frame, int((kTapestryClipMs + kFrameMs - 1) / kFrameMs))
                    << "a glide takes frames after the clip before it";
            }
        }
        if (c.jump != nullptr) {
            Heard const& last = heard.back();
            EXPECT_EQ(last.clip, c.jump);
            EXPECT_FALSE(last.inGlideCategory);
            EXPECT_TRUE(last.inVoiceCategory);
            // Exactly there, straight from the stop before: no frame in between.
            int const stop = static_cast<int>(c.glides.size());
            EXPECT_TRUE(Near(Stop{last.x, last.y}, StopAt(stop), 0));
            for (std::map<int, Stop>::const_iterator it = m_Path.lower_bound(heard[clips - 2].frame);
                 it != m_Path.end(); ++it)
                EXPECT_TRUE(Near(it->second, StopAt(stop - 1)) || Near(it->second, StopAt(stop), 0))
                    << "frame " << it->first << " at " << it->second.x << "," << it->second.y;
        }
        // The camera starts at (160, 120) and glides at most six pixels a frame.
        ASSERT_FALSE(m_Path.empty());
        EXPECT_TRUE(Near(m_Path.begin()->second, Stop{160, 120}, 6));
        for (std::map<int, Stop>::const_iterator it = std::next(m_Path.begin()); it != m_Path.end(); ++it) {
            Stop const from = std::prev(it)->second;
            bool const jump = c.jump != nullptr && Near(it->second, StopAt(static_cast<int>(c.glides.size())), 0);
            if (!jump) {
                EXPECT_TRUE(Near(it->second, from, 6)) << "frame " << it->first;
            }
        }
        // Half a second of quiet (to the frame) before the end.
        ASSERT_GE(m_iQuiet, 0);
        int const quietMs = (m_iFrame - m_iQuiet) * static_cast<int>(kFrameMs);
        EXPECT_GE(quietMs, 500);
        EXPECT_LE(quietMs, 500 + 3 * static_cast<int>(kFrameMs));

        // Seen: this scene's byte, no other scene's.
        std::string const after = RecordBytes();
        for (uint32_t id = 39; id <= 44; ++id) {
            size_t const byte = 1868 + (id - 39);
            EXPECT_EQ(int(after[byte]), id == c.id ? 1 : int(before[byte])) << id;
        }

        // Finished: the next scene is the one its record gives for reason 2.
        uint32_t const next = T(c.id).m_auNext[ExitReason::eFinished];
        Finish();
        EXPECT_EQ(M().GetSceneId(), next);
        EXPECT_EQ(DiagnosticsWith("no camera stop"), 0u);
    }
}

// Skipping needs a cut-scene watched once: before that no input skips; after it the pad,
// A, B, Hint and a touch click, stop the clip and end the scene on the next frame.
// Home, Pause and the shoulders never skip.
TEST_F(TapestrySceneTest, SkipOnlyOnceSeenAndOnlyWithItsInputs)
{
    struct Input {
        char const* what;
        uint32_t buttons;
        bool touch;
        bool skips; // once seen
    } const inputs[] = {
        {"A", 0x10, false, true},      {"B", 0x20, false, true},          {"Hint", 0x200, false, true},
        {"up", 0x1, false, true},      {"down", 0x2, false, true},        {"right", 0x4, false, true},
        {"left", 0x8, false, true},    {"a touch", 0, true, true},        {"Home", 0x100, false, false},
        {"Pause", 0x400, false, false}, {"shoulders", 0x40 | 0x80, false, false},
    };
    Case const& zone1 = CaseOf(39);
    WriteLevel(zone1);
    for (bool seen : {false, true}) {
        for (Input const& in : inputs) {
            SCOPED_TRACE(std::string(in.what) + (seen ? ", seen" : ", not seen"));
            D().Set(Data::kTapestrySeen, 0, seen ? 1 : 0);
            device::ClearAudioRecords();
            StartOn(39);
            ASSERT_NE(Scene(), nullptr);
            // Into the first clip.
            for (int i = 0; i < 200 && !hv::SoundManager::sm_pInstance->IsPlaying(9); ++i)
                Frame();
            ASSERT_TRUE(hv::SoundManager::sm_pInstance->IsPlaying(9));
            long const clicks = Clicks();

            EXPECT_FALSE(Press(in.buttons, in.touch));
            bool const skips = seen && in.skips;
            EXPECT_EQ(Clicks() - clicks, skips ? 1 : 0);
            EXPECT_EQ(Stopped(zone1.glides[0]), skips ? 1 : 0);
            Frame();
            EXPECT_EQ(M().IsChangingScene(), skips);
            if (skips) {
                EXPECT_EQ(Started("Dialogue"), 1) << "no later clip played";
                EXPECT_EQ(D().Get(Data::kTapestrySeen, 0), 1);
                Finish();
                EXPECT_EQ(M().GetSceneId(), 13u) << "ends finished";
            } else {
                EXPECT_TRUE(hv::SoundManager::sm_pInstance->IsPlaying(9));
                EXPECT_EQ(D().Get(Data::kTapestrySeen, 0), seen ? 1 : 0);
            }
            if (!skips)
                End(ExitReason::eBack);
        }
    }
}

// Paused, the camera stops mid-glide and the script waits; resumed, the glide goes on
// from where it stood.
TEST_F(TapestrySceneTest, PauseFreezesCameraAndScript)
{
    WriteLevel(CaseOf(40));
    StartOn(40);
    ASSERT_NE(Scene(), nullptr);
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_TRUE(Scene()->GetTapestryView().GetCamera().IsPanning());
    Stop const at = Camera();
    M().PauseScene();
    EXPECT_TRUE(Press(0x10, false)) << "a paused scene takes input and does nothing";
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_TRUE(Near(Camera(), at, 0));
    EXPECT_EQ(Started("Dialogue"), 0);
    M().ResumeScene();
    Frame();
    Stop const moved = Camera();
    EXPECT_FALSE(Near(moved, at, 0));
    EXPECT_TRUE(Near(moved, at, 6)) << "one step of the glide";
    std::vector<Heard> const heard = PlayToEnd();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(Near(Stop{heard[0].x, heard[0].y}, StopAt(0)));
}

// The view is kept inside the tapestry's global arena: a stop beyond its right and top
// edges is shown from the corner.
TEST_F(TapestrySceneTest, CameraIsKeptInsideTheTapestry)
{
    m_Moved[0] = Stop{kWidth + 300, -200};
    WriteLevel(CaseOf(42));
    StartOn(42);
    ASSERT_NE(Scene(), nullptr);
    hv::Camera& camera = Scene()->GetTapestryView().GetCamera();
    int const halfWidth = camera.GetViewWidth().ToInt() / 2, halfHeight = camera.GetViewHeight().ToInt() / 2;
    for (int i = 0; i < 400 && !hv::SoundManager::sm_pInstance->IsPlaying(9); ++i)
        Frame();
    ASSERT_TRUE(hv::SoundManager::sm_pInstance->IsPlaying(9)) << "the camera reached the stop";
    EXPECT_TRUE(Near(Camera(), m_Moved[0]));
    hv::Vector3 const shown = camera.GetAbsolutePosition();
    // Within the pixel the camera's inclusive right edge allows.
    EXPECT_NEAR(shown.x.ToInt(), kWidth - halfWidth, 1);
    EXPECT_NEAR(shown.y.ToInt(), halfHeight, 1);
}

// A missing camera stop is reported and the camera stays; the clips play on and the
// scene ends as usual.
TEST_F(TapestrySceneTest, MissingStopLeavesTheCameraAndTheScriptGoesOn)
{
    Case const& zone5 = CaseOf(43);
    WriteLevel(zone5, 1);
    StartOn(43);
    ASSERT_NE(Scene(), nullptr);
    std::vector<Heard> const heard = PlayToEnd();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].clip, zone5.glides[1]);
    EXPECT_TRUE(Near(Stop{heard[1].x, heard[1].y}, StopAt(0))) << "the camera stayed at the stop before";
    EXPECT_EQ(DiagnosticsWith("no camera stop Pan1"), 1u);
    Finish();
    EXPECT_EQ(M().GetSceneId(), 13u);
    EXPECT_EQ(D().Get(Data::kTapestrySeen, 43 - 39), 1);
}

// A level that is missing, or has no global arena, cannot be shown: the scene says why
// and leaves with reason 0, playing nothing and marking nothing.
TEST_F(TapestrySceneTest, UnshowableLevelLeavesBack)
{
    struct Bad {
        char const* what;
        bool file;
    } const bads[] = {{"no level file", false}, {"no Global element", true}};
    for (Bad const& bad : bads) {
        SCOPED_TRACE(bad.what);
        RemoveTree(TitleFolder() + "/Levels");
        if (bad.file)
            WriteLevel(CaseOf(41), -1, false);
        device::ClearDebugLines();
        device::ClearAudioRecords();
        // Made as the title makes its first scene, so that it is seen before it leaves.
        M().SetSceneData(T(41));
        ASSERT_TRUE(M().CreateCurrScene());
        ASSERT_NE(Scene(), nullptr);
        EXPECT_EQ(DiagnosticsWith("has no Global element"), 1u);
        Finish();
        EXPECT_EQ(Started("Dialogue"), 0);
        EXPECT_EQ(M().GetSceneId(), T(41).m_auNext[ExitReason::eBack]);
        EXPECT_EQ(D().Get(Data::kTapestrySeen, 41 - 39), 0);
    }
}

// A level whose first id is damaged is not read at all, its Global element included:
// the scene's line gives that cause, with the file and the line, not a missing element.
TEST_F(TapestrySceneTest, ALevelUnreadFromItsFirstLineSaysWhy)
{
    WriteLevel(CaseOf(41));
    std::string const path = TitleFolder() + "/Levels/NIS_Zone_3_Intro.fun";
    std::string text;
    {
        std::ifstream in(path);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    std::string const wall = std::to_string(content::LevelElements::kWallId);
    ASSERT_EQ(text.compare(0, wall.size(), wall), 0);
    ASSERT_EQ(wall, "2089709429");
    text.replace(0, wall.size(), "20897x9429");
    ASSERT_TRUE(content::WriteText(path, text));

    device::ClearDebugLines();
    device::ClearAudioRecords();
    M().SetSceneData(T(41));
    ASSERT_TRUE(M().CreateCurrScene());
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(DiagnosticsWith("NIS_Zone_3_Intro.fun:1: Level: \"20897x9429\" is no element id; read as id 20897"), 1u);
    EXPECT_EQ(DiagnosticsWith("NIS_Zone_3_Intro.fun:1: Level: \"Walls\" is no element id; reading stops, the rest of "
                              "the file from line 1 on is not read"),
              1u);
    EXPECT_EQ(DiagnosticsWith("NIS_Zone_3_Intro.fun\" was not read from line 1 on (\"20897x9429\" is no element id), "
                              "so it has no Global element; leaving"),
              1u);
    EXPECT_EQ(DiagnosticsWith("\" has no Global element"), 0u);
    Finish();
    EXPECT_EQ(Started("Dialogue"), 0);
    EXPECT_EQ(M().GetSceneId(), T(41).m_auNext[ExitReason::eBack]);
}

} // namespace
