// The title's question manager: levels adapting to first-try answers over windows of
// two rounds, kept in the save from one visit to the next; hints; points.
#include "src/common/activity/shared/GameQuestionManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/SoundManager.h"
#include "framework/app/SceneManager.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/shell/RewardNotices.h"
#include "tests/engine/sound/SoundFixture.h"
#include "tests/framework/curriculum/UsageLogRecords.h"
#include "tests/game/save/SaveGameFixture.h"

namespace {

using game::GameQuestionManager;
using hvfw::QuestionManager;

// Counts level-up notices while ignoring badges; SetUp installs it as RewardNotices::s_pCurrent,
// so the tests can check that each LevelUp record brought exactly one notice.
class LevelUpCount : public game::RewardNotices {
public:
    void ShowBadge(uint8_t) override {}
    // Each call adds one, and the tests expect no call for a LevelDown record.
    void ShowLevelUp() override { ++levelUps; }
    int levelUps = 0;
};

// Archery's manager as far as levels go: it knows its id and its level table.
class Archery : public GameQuestionManager {
public:
    // 17 is also the scene id that SetUp gives the scene manager; the save slot these tests read
    // is kArchery, index 1.
    uint32_t GetActivityId() override { return 17; }
    // Level n, counting from 1, gets sublevels[n-1] sublevels, so {3, 3} makes two levels of three
    // sublevels each. As LimitsSetByTheActivityReachTheSave shows, these setters clamp the held
    // level and write it to the save.
    void SetTable(uint32_t maxLevel, std::vector<uint32_t> const& sublevels)
    {
        SetMaxLevel(maxLevel);
        for (size_t i = 0; i < sublevels.size(); ++i)
            SetSublevelsPerLevel(static_cast<uint32_t>(i + 1), sublevels[i]);
    }
    // A round of first-try answers.
    void PlayRound(uint32_t right, uint32_t wrong)
    {
        // Each answer is a question setup followed by its feedback. The first `right` answers are
        // correct and the rest wrong, so (4, 1) gives four eFeedbackCa and then one eFeedbackWa.
        for (uint32_t i = 0; i < right + wrong; ++i) {
            SetState(eSetupQuestion);
            SetState(i < right ? eFeedbackCa : eFeedbackWa);
        }
        // Completing the round is what the tests expect to count the round and, on a window's
        // second round, to judge the level.
        SetState(eRoundComplete);
    }
};

// "LevelUp 1.2", "LevelDown 3.1": the level records written so far.
std::vector<std::string> LevelRecords()
{
    // Each level record yields its kind and the level text between the quotes after the key. For
    // example `"record":"LevelUp","level":"1.2"` gives "LevelUp 1.2"; records of any other kind
    // give nothing.
    std::vector<std::string> out;
    for (std::string const& r : UntimedLogRecords()) {
        for (char const* kind : {"LevelUp", "LevelDown"}) {
            std::string const key = std::string("\"record\":\"") + kind + "\",\"level\":\"";
            size_t const at = r.find(key);
            if (at != std::string::npos)
                out.push_back(std::string(kind) + " " +
                              r.substr(at + key.size(), r.find('"', at + key.size()) - at - key.size()));
        }
    }
    return out;
}

// SetUp installs an owned scene manager on scene 17, loads a fresh save, creates the logger and
// points the notices at m_notices. TearDown undoes these steps in reverse order, clearing
// s_pCurrent before m_notices goes away.
class GameQuestionManagerTest : public GameSaveTest {
protected:
    static constexpr int kArchery = 1; // its index in the save

    void SetUp() override
    {
        GameSaveTest::SetUp();
        m_pScenes.reset(new hvfw::SceneManager());
        hvfw::SceneManager::sm_pInstance = m_pScenes.get();
        // The scene must be set before any manager is built, because a manager takes its activity
        // from the scene being created.
        OnScene(17);
        Fresh();
        hvfw::Logger::Create();
        game::RewardNotices::s_pCurrent = &m_notices;
        device::ClearLogRecords();
        device::ClearDebugLines();
    }
    void TearDown() override
    {
        game::RewardNotices::s_pCurrent = nullptr;
        hvfw::Logger::Destroy();
        m_pScenes.reset();
        GameSaveTest::TearDown();
    }

    // The scene being created, whose manager is made now.
    void OnScene(uint32_t id)
    {
        // The data is value-initialised, so every field except the id stays zero.
        hvfw::SceneData data{};
        data.m_uId = id;
        m_pScenes->SetSceneData(data);
    }
    // Writes archery's save slot, and managers built afterwards start from these values.
    void SaveLevel(uint8_t level, uint8_t sublevel)
    {
        Save().SetData_ActivityLevel(kArchery, level);
        Save().SetData_ActivitySublevel(kArchery, sublevel);
    }
    // The save keeps what the manager holds.
    void ExpectSaved(GameQuestionManager const& qm)
    {
        // Checks all five held values against the save, so every round must reach the save
        // immediately rather than only on a later write.
        EXPECT_EQ(Save().GetData_ActivityLevel(kArchery), qm.GetLevel());
        EXPECT_EQ(Save().GetData_ActivitySublevel(kArchery), qm.GetSublevel());
        EXPECT_EQ(Save().GetData_ActivityRound(kArchery), qm.GetRoundCount());
        EXPECT_EQ(Save().GetData_ActivityCa(kArchery), qm.GetCaCount());
        EXPECT_EQ(Save().GetData_ActivityWa(kArchery), qm.GetWaCount());
    }

    std::unique_ptr<hvfw::SceneManager> m_pScenes;
    LevelUpCount m_notices;
};

// One round's answers and the expected state after that round.
struct Round {
    uint32_t right, wrong;
    uint32_t level, sublevel; // afterwards
    char const* record;       // the level record it writes, or ""
};

// Each case sets a level table, a saved starting point and a run of rounds.
struct LevelCase {
    char const* name;
    uint32_t maxLevel;
    std::vector<uint32_t> sublevels; // of levels 1, 2, ...
    uint8_t level, sublevel;         // saved before the visit
    std::vector<Round> rounds;
};

class LevelAdaptation : public GameQuestionManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelAdaptation, EveryTwoRoundsTheSublevelMovesByTheFirstTries)
{
    // In the case "EightyPercentGoesUpASublevel", round 1 (4 right, 1 wrong) changes nothing.
    // Round 2 brings the window to 8 of 10 right, which is 80%, so the sublevel moves from 1.1 to
    // 1.2 and "LevelUp 1.2" is written.
    LevelCase const& c = GetParam();
    SaveLevel(c.level, c.sublevel);
    Archery qm;
    qm.SetTable(c.maxLevel, c.sublevels);
    std::vector<std::string> records;
    int levelUps = 0;
    for (size_t i = 0; i < c.rounds.size(); ++i) {
        Round const& r = c.rounds[i];
        SCOPED_TRACE("round " + std::to_string(i + 1));
        qm.PlayRound(r.right, r.wrong);
        EXPECT_EQ(qm.GetLevel(), r.level);
        EXPECT_EQ(qm.GetSublevel(), r.sublevel);
        std::string const record = r.record;
        if (!record.empty())
            records.push_back(record);
        // Only LevelUp records should bring a notice; a LevelDown is silent.
        if (record.compare(0, 7, "LevelUp") == 0)
            ++levelUps;
        EXPECT_EQ(LevelRecords(), records);
        EXPECT_EQ(m_notices.levelUps, levelUps);
        // Every second round starts a new window, whatever happened.
        uint32_t const inWindow = i % 2 == 0 ? 1 : 0;
        // After a window's first round (even i) the counts hold that round alone. After its second
        // round they are back to zero.
        EXPECT_EQ(qm.GetRoundCount(), inWindow);
        EXPECT_EQ(qm.GetCaCount(), inWindow * r.right);
        EXPECT_EQ(qm.GetWaCount(), inWindow * r.wrong);
        ExpectSaved(qm);
    }
}

// The cases put the edges at 80% for going up: in SeventyNineStaysFiftyNineGoesDown, rounds 1 and
// 2 give 79 of 100 and stay, while rounds 3 and 4 give 59 of 100 and go down. In
// JudgedOverBothRoundsOfTheWindow, 0/5 and then 5/0 gives 50%, which moves 2.1 down to 1.2, the
// last sublevel of level 1. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Rounds, LevelAdaptation,
    ::testing::Values(
        LevelCase{"EightyPercentGoesUpASublevel", 2, {3, 3}, 1, 1, {{4, 1, 1, 1, ""}, {4, 1, 1, 2, "LevelUp 1.2"}}},
        LevelCase{"JudgedOverBothRoundsOfTheWindow",
                  3,
                  {2, 2, 2},
                  2,
                  1,
                  {{0, 5, 2, 1, ""}, {5, 0, 1, 2, "LevelDown 1.2"}, {5, 0, 1, 2, ""}, {5, 0, 2, 1, "LevelUp 2.1"}}},
        LevelCase{"SeventyAndSixtyStay",
                  2,
                  {3, 3},
                  1,
                  2,
                  {{4, 1, 1, 2, ""}, {3, 2, 1, 2, ""}, {3, 2, 1, 2, ""}, {3, 2, 1, 2, ""}}},
        LevelCase{"FiftyGoesDownWithoutANotice", 2, {3, 3}, 1, 2, {{3, 2, 1, 2, ""}, {2, 3, 1, 1, "LevelDown 1.1"}}},
        LevelCase{"SeventyNineStaysFiftyNineGoesDown",
                  1,
                  {3},
                  1,
                  2,
                  {{40, 10, 1, 2, ""}, {39, 11, 1, 2, ""}, {30, 20, 1, 2, ""}, {29, 21, 1, 1, "LevelDown 1.1"}}},
        LevelCase{
            "TheLastSublevelLeadsToTheNextLevel", 2, {2, 3}, 1, 2, {{5, 0, 1, 2, ""}, {5, 0, 2, 1, "LevelUp 2.1"}}},
        LevelCase{"DownFromALevelsFirstSublevelLandsOnTheLowerLevelsLast",
                  2,
                  {3, 2},
                  2,
                  1,
                  {{1, 4, 2, 1, ""}, {0, 5, 1, 3, "LevelDown 1.3"}}},
        LevelCase{"TheTopOfTheTopLevelStaysSilently", 2, {2, 2}, 2, 2, {{5, 0, 2, 2, ""}, {5, 0, 2, 2, ""}}},
        LevelCase{"TheBottomStaysSilently", 2, {2, 2}, 1, 1, {{0, 5, 1, 1, ""}, {0, 5, 1, 1, ""}}},
        LevelCase{"NoAnswersNoRule", 2, {2, 2}, 2, 1, {{0, 0, 2, 1, ""}, {0, 0, 2, 1, ""}}},
        LevelCase{"TheEndsOfTheFortyLevelTable",
                  40,
                  std::vector<uint32_t>(40, 1),
                  39,
                  1,
                  {{5, 0, 39, 1, ""},
                   {5, 0, 40, 1, "LevelUp 40.1"},
                   {5, 0, 40, 1, ""},
                   {5, 0, 40, 1, ""},
                   {0, 5, 40, 1, ""},
                   {0, 5, 39, 1, "LevelDown 39.1"}}}),
    [](::testing::TestParamInfo<LevelCase> const& info) { return std::string(info.param.name); });

TEST_F(GameQuestionManagerTest, AWindowBegunInOneVisitEndsInTheNext)
{
    // The first manager plays 5 right and is then destroyed. WriteAllData and Fresh reload the
    // save, and the second manager resumes the window at round 1 with 5 right; adding 3/2 gives 8
    // of 10 right, so the sublevel goes up.
    SaveLevel(1, 1);
    {
        Archery qm;
        qm.SetTable(2, {3, 3});
        qm.PlayRound(5, 0);
    }
    ASSERT_TRUE(Save().WriteAllData());
    Fresh();

    Archery qm;
    qm.SetTable(2, {3, 3});
    EXPECT_EQ(qm.GetRoundCount(), 1u);
    EXPECT_EQ(qm.GetCaCount(), 5u);
    qm.PlayRound(3, 2);
    EXPECT_EQ(qm.GetSublevel(), 2u);
    EXPECT_EQ(LevelRecords(), std::vector<std::string>{"LevelUp 1.2"});
}

TEST_F(GameQuestionManagerTest, LimitsSetByTheActivityReachTheSave)
{
    // The constructor reads 5.4 from the save. SetMaxLevel(3) then clamps the level to 3, and
    // three sublevels at level 3 clamp 4 down to 2, both written to the save.
    SaveLevel(5, 4);
    Archery qm;
    EXPECT_EQ(qm.GetLevel(), 5u);
    EXPECT_EQ(qm.GetSublevel(), 4u);
    qm.SetMaxLevel(3);
    qm.SetSublevelsPerLevel(3, 2);
    EXPECT_EQ(Save().GetData_ActivityLevel(kArchery), 3);
    EXPECT_EQ(Save().GetData_ActivitySublevel(kArchery), 2);
    // Other activities keep theirs.
    EXPECT_EQ(Save().GetData_ActivityLevel(0), 2);
    // Activities 0 and 2 keep the level 2 that the fresh save gave them.
    EXPECT_EQ(Save().GetData_ActivityLevel(2), 2);
}

TEST_F(GameQuestionManagerTest, AFreshSaveStartsAtLevelOneOrMoreWhateverTheGrade)
{
    // 99 is the grade a reset writes: a profile giving it must not leave level 0.
    struct {
        int grade;
        uint32_t level;
    } const grades[] = {{3, 2}, {99, 1}, {0, 1}, {255, 1}};
    for (auto const& g : grades) {
        device::SetGrade(1, g.grade);
        Fresh();
        Archery qm;
        EXPECT_EQ(qm.GetLevel(), g.level) << "grade " << g.grade;
        EXPECT_EQ(qm.GetSublevel(), 1u) << "grade " << g.grade;
    }
}

TEST_F(GameQuestionManagerTest, LevelsFromACorruptSaveAreWithinTheTable)
{
    for (uint8_t bad : {0, 41, 200}) {
        // The file bytes get an out-of-range level and sublevel 0. Put and Fresh then load them as
        // the save a manager starts from.
        std::string bytes = DistinctRecord();
        bytes[FrameworkData::kActivityLevel.ElementOffset(kArchery)] = static_cast<char>(bad);
        bytes[FrameworkData::kActivitySublevel.ElementOffset(kArchery)] = 0;
        Put(MainPath(), bytes);
        Fresh();
        Archery qm;
        EXPECT_GE(qm.GetLevel(), 1u) << int(bad);
        EXPECT_LE(qm.GetLevel(), QuestionManager::kLevelCount) << int(bad);
        EXPECT_EQ(qm.GetSublevel(), 1u) << int(bad);
    }
}

TEST_F(GameQuestionManagerTest, LevelsChangedInMemoryAreClampedToTheTable)
{
    struct {
        uint8_t level, sublevel;
        uint32_t startLevel, startSublevel;
    } const cases[] = {{0, 0, 1, 1}, {41, 2, 40, 2}, {255, 7, 40, 7}, {40, 1, 40, 1}};
    for (auto const& c : cases) {
        SaveLevel(c.level, c.sublevel);
        Archery qm;
        EXPECT_EQ(qm.GetLevel(), c.startLevel) << int(c.level);
        EXPECT_EQ(qm.GetSublevel(), c.startSublevel) << int(c.level);
    }
}

TEST_F(GameQuestionManagerTest, AManagerOutsideAnActivityKeepsNothing)
{
    // Scene 12 is not an activity, so the index is -1 and the level starts at 1. Rounds still move
    // the sublevel, but the record bytes stay unchanged.
    OnScene(12);
    std::string const before = RecordBytes();
    Archery qm;
    EXPECT_EQ(qm.GetActivityIndex(), -1);
    EXPECT_EQ(qm.GetLevel(), 1u);
    qm.SetTable(2, {2, 2});
    qm.PlayRound(5, 0);
    qm.PlayRound(5, 0);
    EXPECT_EQ(qm.GetSublevel(), 2u);
    EXPECT_EQ(RecordBytes(), before);
}

TEST_F(GameQuestionManagerTest, PointsNeverGoBelowZeroNorOverflow)
{
    Archery qm;
    struct {
        int32_t add;
        int32_t points;
    } const steps[] = {{3, 3}, {-5, 0}, {7, 7}, {INT32_MAX, INT32_MAX}, {1, INT32_MAX}, {INT32_MIN, 0}};
    for (auto const& s : steps)
        EXPECT_EQ(qm.AddPoints(s.add), s.points) << s.add;
    device::ClearDebugLines();
    qm.AddPoints(-5);
    EXPECT_EQ(device::DebugLines(), std::vector<std::string>{"AddPoints(-5) Points=[0]\n"});
}

TEST_F(GameQuestionManagerTest, TheActivityAndEachAnswerAreTraced)
{
    SaveLevel(2, 3);
    struct Activity : GameQuestionManager {
        uint32_t id = 16;
        uint32_t GetActivityId() override { return id; }
    } qm;
    // eSetup traces the name for ids 16 (A1) and 19 (A4) but nothing for 20. eAskQuestion traces
    // the saved level 2.3, and each piece of feedback is traced. The achievement is the third log
    // record.
    for (uint32_t id : {16u, 19u, 20u}) {
        qm.id = id;
        qm.SetState(QuestionManager::eSetup);
    }
    qm.SetState(QuestionManager::eAskQuestion);
    qm.SetState(QuestionManager::eFeedbackWa);
    qm.SetState(QuestionManager::eFeedbackCa);
    qm.AwardAchievement(44);
    EXPECT_EQ(device::DebugLines(), (std::vector<std::string>{"Name=A1\n", "Name=A4\n", "Level=[2],Sublevel=[3]\n",
                                                              "[Wrong Answer]\n", "[Correct Answer]\n"}));
    std::vector<std::string> const records = UntimedLogRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NE(records[2].find(R"("record":"AchievementEarned","id":44)"), std::string::npos) << records[2];
}

// Hints with the sound manager running: each press is logged and clicks the hint
// sound, one after another.
class GameQuestionManagerHintTest : public SoundTestBase {
protected:
    void SetUp() override
    {
        SoundTestBase::SetUp();
        WriteOgg("Audio/SFX/h_QUIL_HintButtonSfx_6.ogg", 100);
        // One sound id, 12, with two slots; the hint sound file lasts 100 ms.
        uint32_t ids[] = {12};
        uint32_t slots[] = {2};
        hv::SoundManager::Create(1, ids, slots);
        hvfw::Logger::Create();
        device::ClearLogRecords();
    }
    void TearDown() override
    {
        hvfw::Logger::Destroy();
        hv::SoundManager::Destroy();
        SoundTestBase::TearDown();
    }
};

TEST_F(GameQuestionManagerHintTest, EachHintIsLoggedAndPlaysTheHintSoundInTurn)
{
    GameQuestionManager qm;
    qm.SetLoggingId(17);
    qm.SetQuestionText("the red ring");
    qm.SetState(QuestionManager::eSetupQuestion);
    qm.SetState(QuestionManager::ePlayHint);
    qm.SetState(QuestionManager::ePlayHint);
    std::vector<std::string> const records = UntimedLogRecords();
    ASSERT_EQ(records.size(), 2u);
    for (std::string const& r : records)
        EXPECT_NE(r.find(R"("record":"HintRequest","id":17,"text":"the red ring")"), std::string::npos) << r;
    // Asking for hints leaves the question on its first try.
    EXPECT_TRUE(qm.IsFirstTry());

    // Each sound waits for its end before the next starts.
    std::vector<int> startFrames;
    // The loop stops once the sequencer has emptied after at least one frame, or after 30 frames.
    // Each frame advances the sound fixture before updating the manager, and records the frame at
    // which each hint sound starts.
    for (int frame = 0; frame < 30 && !(qm.GetSequencer().IsEmpty() && frame > 0); ++frame) {
        size_t const before = device::AudioRecords().size();
        Frame(33);
        qm.Update(33);
        std::vector<device::AudioRecord> const audio = device::AudioRecords();
        for (size_t i = before; i < audio.size(); ++i)
            if (audio[i].kind == device::AudioRecord::Kind::Start) {
                EXPECT_NE(audio[i].source.find("h_QUIL_HintButtonSfx_6.ogg"), std::string::npos) << audio[i].source;
                startFrames.push_back(frame);
            }
    }
    ASSERT_EQ(startFrames.size(), 2u);
    // 100 ms at 33 ms a frame: the second starts once the first has ended.
    EXPECT_GE(startFrames[1] - startFrames[0], 3);
    EXPECT_TRUE(qm.GetSequencer().IsEmpty());
}

} // namespace
