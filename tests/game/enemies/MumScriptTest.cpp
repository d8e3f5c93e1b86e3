/*
 * Tests the quest script that voices the mother bear. SeqMumBearVO and the relax item queue lock
 * steps, a streaming sound and one lip-flap step per mouth on the quest's global sequencer. Each
 * test first renames the level's own bear, so that lookup by "MumBear" finds only the one PlaceMum
 * adds. It then runs the global sequencer and her body together, recording the sequences her body
 * starts and the sounds the audio device starts. From the table, a sound takes three steps, lock
 * adds two more, and each mouth adds one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/Device.h"
#include "device/DeviceAudio.h"
#include "engine/core/Settings.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/interactables/MumBearRelaxSeqItem.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

class MumScriptTest : public enemytest::EnemyTest {
protected:
    // Resets the voice setting before the base teardown because the settings object is static and
    // one test turns it on. Without this, later scripts would lose their sound.
    void TearDown() override
    {
        if (hv::Settings::s_pSettings != nullptr)
            hv::Settings::s_pSettings->SetBoolValue("Disable Most VOs", false);
        enemytest::EnemyTest::TearDown();
    }

    // The zone, with the level's own mother bear (she waits in the bedroom) renamed, so
    // the only "MumBear" is the one a test places.
    void EnterWithoutTheLevelsBear()
    {
        EnterZone(5);
        // With no global quest, or no agent named "MumBear", nothing is renamed.
        if (game::AdventureQuest* quest = Scene()->GetQuestManager().GetGlobalQuest())
            if (hv::Agent* level = quest->GetAgentFromScene<hv::Agent>(hv::HashString("MumBear")))
                level->HandleAction(hv::Agent::kKeyId, hv::HashString("LevelMumBear"));
    }
    // The mother bear named "MumBear", placed in the current area (which owns her).
    game::MumBear* PlaceMum()
    {
        game::MumBear* mum =
            new game::MumBear(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData("TestMum"));
        mum->SetPosition(hv::Vector3(hv::Fixed(300), hv::Fixed(300), hv::Fixed()));
        mum->HandleAction(hv::Agent::kKeyId, hv::HashString("MumBear"));
        mum->Init();
        // At 1000 frames per second a 33 ms update covers about 33 frames, so sequences end within
        // a few updates, well inside RunScript's 300-step cap.
        mum->GetTileAnimation()->SetFramesPerSecond(hv::Fixed(1000));
        Scene()->GetCurrentArena()->AddExternalAgent(mum);
        return mum;
    }
    static game::AdventureQuest& Quest() { return *Scene()->GetQuestManager().GetGlobalQuest(); }
    static std::vector<hvfw::SequencerItem*> Script()
    {
        std::vector<hvfw::SequencerItem*> items;
        // Copies the queued items in order so tests can count them and pick out the sound step by
        // index.
        for (auto it = Quest().GetGlobalSeq().begin(); it != Quest().GetGlobalSeq().end(); ++it)
            items.push_back(*it);
        return items;
    }
    // Runs the zone's script (and the bear's body) to its end; the sequences the body
    // starts, a play after an ended one counting again.
    static std::vector<std::string> RunScript(game::MumBear* mum, int max = 300)
    {
        std::vector<std::string> plays;
        uint32_t last = 0;
        bool lastEnded = false;
        for (int i = 0; i < max; ++i) {
            // Stops once the script is empty and, when a bear is given, she has no lip flap left;
            // with a null bear only the script is stepped.
            bool const idle = Quest().GetGlobalSeq().IsEmpty() && (mum == nullptr || mum->DoneLipflapping());
            if (idle)
                break;
            // Script, bear and body are each advanced 33 ms per step, script first.
            Quest().GetGlobalSeq().Update(33);
            if (mum == nullptr)
                continue;
            mum->Update(33);
            hv::TileAnimation& body = *mum->GetTileAnimation();
            body.Update(33);
            uint32_t const seq = body.GetCurrentSequenceHash();
            // Same rule as the anxious-loop recorder: a new hash, or the same sequence starting
            // again after it ended, adds an entry; hashes outside the list become "?".
            if (seq != last || (lastEnded && !body.IsAnimEnded())) {
                std::string name = "?";
                for (char const* n : {"Mum_Idle", "LipFlap4", "LipFlap5", "LipFlap6", "LipFlap7", "Mum_Roar_Bravely"}) {
                    if (hv::HashString(n) == seq)
                        name = n;
                }
                plays.push_back(name);
            }
            last = seq;
            lastEnded = body.IsAnimEnded();
        }
        return plays;
    }
    static std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        // Keeps only start records and cuts each source after its last '/'; a source with no '/'
        // stays whole, since npos plus one wraps to 0.
        for (device::AudioRecord const& r : device::AudioRecords()) {
            if (r.kind == device::AudioRecord::Kind::Start)
                heard.push_back(r.source.substr(r.source.find_last_of('/') + 1));
        }
        return heard;
    }
};

// A row gives the sound, whether her own lock pair is added, the expected step count, the index of
// the sound step and the mouths her body should play.
struct BearVoice {
    char const* sfx;
    bool lock;
    std::size_t steps;
    std::size_t soundAt;
    std::vector<std::string> mouths;
};

class MumVoiceTest : public MumScriptTest, public ::testing::WithParamInterface<BearVoice> {};

TEST_P(MumVoiceTest, HerSoundStartsWithoutWaitingAndHandsHerTheMouthsOfTheTable)
{
    EnterWithoutTheLevelsBear();
    BearVoice const& v = GetParam();
    game::MumBear* mum = PlaceMum();
    ASSERT_NE(Scene()->GetQuestManager().GetGlobalQuest(), nullptr);
    ASSERT_TRUE(Quest().GetGlobalSeq().IsEmpty());
    Quest().SeqMumBearVO(v.sfx, v.lock);
    std::vector<hvfw::SequencerItem*> const steps = Script();
    ASSERT_EQ(steps.size(), v.steps);
    // The sound step is at index 1, or 2 when her lock push comes first.
    EXPECT_NE(dynamic_cast<hvfw::PlayStreamingSoundSeqItem*>(steps[v.soundAt]), nullptr);
    // Cleared here so Heard sees only this script's sound.
    device::ClearAudioRecords();
    std::vector<std::string> plays = RunScript(mum);
    EXPECT_TRUE(mum->DoneLipflapping());
    std::vector<std::string> expected = v.mouths;
    // With no mouths nothing took her body away, so no idle is put back and nothing is expected.
    if (!expected.empty())
        expected.push_back("Mum_Idle"); // put back after the last
    EXPECT_EQ(plays, expected);
    EXPECT_EQ(Heard(), std::vector<std::string>{std::string(v.sfx) + ".ogg"});
    // Every lock the script pushed must be popped by its end.
    EXPECT_EQ(Quest().GetInputLockStackSize(), 0);
    EXPECT_FALSE(Scene()->IsInputLocked());
}

// Step counts: the growl with lock and no mouths has 3 + 2 = 5; the laugh with four mouths has 3 +
// 4 = 7; the roar has 5 + 1 = 6; the content sound has 3 + 2 = 5.
INSTANTIATE_TEST_SUITE_P(
    Sounds, MumVoiceTest,
    ::testing::Values(
        // Her own lock pair around the sound's: push, push, sound, pop, pop.
        BearVoice{"SFX_MumTumGrowl", true, 5, 2, {}},
        // The sound's pair, then one step per mouth.
        BearVoice{"SFX_MumLaughs", false, 7, 1, {"LipFlap4", "LipFlap4", "LipFlap7", "LipFlap6"}},
        BearVoice{"SFX_BearRoar", true, 6, 2, {"Mum_Roar_Bravely"}},
        BearVoice{"SFX_BearContent", false, 5, 1, {"LipFlap5", "LipFlap4"}}));

TEST_F(MumScriptTest, WithoutHerTheSoundStillPlaysAndTheMouthsAreLeftOut)
{
    EnterWithoutTheLevelsBear();
    device::ClearDebugLines();
    Quest().SeqMumBearVO("SFX_MumLaughs", false);
    // Without a bear only the sound's three steps are queued, and the debug log says "no MumBear".
    EXPECT_EQ(Script().size(), 3u);
    bool said = false;
    for (std::string const& line : device::DebugLines())
        said = said || line.find("no MumBear") != std::string::npos;
    EXPECT_TRUE(said);
    device::ClearAudioRecords();
    RunScript(nullptr);
    EXPECT_EQ(Heard(), std::vector<std::string>{"SFX_MumLaughs.ogg"});
}

TEST_F(MumScriptTest, WithMostVoicesOffOnlyTheLockPairIsLeft)
{
    EnterWithoutTheLevelsBear();
    game::MumBear* mum = PlaceMum();
    hv::Settings::s_pSettings->SetBoolValue("Disable Most VOs", true);
    Quest().SeqMumBearVO("SFX_MumLaughs", true);
    // The first call, with lock, queues only its lock pair; the second, without lock, queues
    // nothing, so the count stays 2.
    EXPECT_EQ(Script().size(), 2u);
    Quest().SeqMumBearVO("SFX_MumLaughs", false);
    EXPECT_EQ(Script().size(), 2u);
    RunScript(mum);
    // No mouth was ever handed to her.
    EXPECT_TRUE(mum->GetLipflapSequencer().IsEmpty());
}

TEST_F(MumScriptTest, TheRelaxItemQueuesHerContentSoundAndTwoMouthsBackToHerIdle)
{
    EnterWithoutTheLevelsBear();
    game::MumBear* mum = PlaceMum();
    mum->GetTileAnimation()->SetLoop(true);
    // The constructor queues its eight steps at once, before the item itself is appended; 7 is
    // only the item's own id.
    game::MumBearRelaxSeqItem* relax = new game::MumBearRelaxSeqItem(&Quest(), mum, 7);
    EXPECT_EQ(relax->GetID(), 7u);
    // Push, the sound, pop, loop off, two mouths, the idle, loop on.
    ASSERT_EQ(Script().size(), 8u);
    EXPECT_NE(dynamic_cast<hvfw::PlayStreamingSoundSeqItem*>(Script()[1]), nullptr);
    Quest().GetGlobalSeq().AppendItem(relax);
    device::ClearAudioRecords();
    std::vector<std::string> plays = RunScript(mum);
    // The same mouths as the SFX_BearContent row of the voice table, then the idle put back; the
    // last step turns looping on again.
    EXPECT_EQ(plays, (std::vector<std::string>{"LipFlap5", "LipFlap4", "Mum_Idle"}));
    EXPECT_TRUE(mum->GetTileAnimation()->GetLoop());
    EXPECT_EQ(Heard(), std::vector<std::string>{"SFX_BearContent.ogg"});
    EXPECT_TRUE(Quest().GetGlobalSeq().IsEmpty());
    // The mouth table can also be read directly: the eating sound maps to the single "Mum_Eat"
    // sequence.
    std::vector<char const*> const eats = game::MumBearMouthsFor("SFX_MumEats");
    ASSERT_EQ(eats.size(), 1u);
    EXPECT_STREQ(eats[0], "Mum_Eat");
}

} // namespace
