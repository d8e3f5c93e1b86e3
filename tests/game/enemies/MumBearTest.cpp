/*
 * Tests the mother bear's anxious loop, her lip flaps, her crown and her naming, ticking her one
 * step at a time through the shared enemy fixture. Prime puts her body on "LipFlap5", so every
 * recorded list begins with that primer. Plays then logs each sequence the body starts as she is
 * ticked. A fixed random cycle length comes from a seed whose first draw gives the wanted fidget
 * count, set again just before the loop starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameHost.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/interactables/MumBearFactory.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// Names a body hash may stand for; Look logs any other hash as "?".
char const* const kMumNames[] = {"Mum_Idle", "Mum_Anxious", "LipFlap4", "LipFlap5"};

class MumBearTest : public enemytest::EnemyTest {
protected:
    game::MumBear* MakeMum() { return Make<game::MumBear>("TestMum"); }

    // Every play the body starts (a new sequence, or one after the last had ended).
    struct Plays {
        std::vector<std::string> names;
        uint32_t lastSeq = 0;
        bool lastEnded = false;
        // Called once per tick after the body updates. It adds an entry when the hash differs from
        // the last one seen, or when the same sequence plays again after it was seen ended. So a
        // non-looping idle played twice in a row counts twice.
        void Look(hv::TileAnimation& body)
        {
            uint32_t const seq = body.GetCurrentSequenceHash();
            bool const ended = body.IsAnimEnded();
            if (seq != lastSeq || (lastEnded && !ended)) {
                std::string name = "?";
                // Hashes matching no name keep "?"; if several matched, the last would win.
                for (char const* n : kMumNames) {
                    if (hv::HashString(n) == seq)
                        name = n;
                }
                names.push_back(name);
            }
            // Both values are saved on every call, so the restart check only ever compares against
            // the previous tick.
            lastSeq = seq;
            lastEnded = ended;
        }
    };
    // Shows "LipFlap5" on its last frame, so that any play after it counts.
    static void Prime(game::MumBear& mum, Plays& plays)
    {
        // Frame 1 is passed as the start frame; Look then logs "LipFlap5" first, since lastSeq
        // starts at 0.
        mum.GetTileAnimation()->Play(hv::HashString("LipFlap5"), 1);
        plays.Look(*mum.GetTileAnimation());
    }
    static void Run(game::MumBear& mum, Plays& plays, int steps)
    {
        // One Tick then one Look per step, so a sequence that both starts and is replaced within a
        // single tick is never logged.
        for (int i = 0; i < steps; ++i) {
            Tick(mum);
            plays.Look(*mum.GetTileAnimation());
        }
    }
    // A seed whose first draw of 0..2 is n.
    static uint32_t SeedDrawing(uint32_t n)
    {
        // Tries seeds 1 to 999 in order and returns the first whose first GetRandomU32(3) equals
        // n; 0 means none matched. The search leaves the generator advanced, so callers set the
        // seed again before the draw that matters.
        for (uint32_t seed = 1; seed < 1000; ++seed) {
            hv::GameHost::SetRandomSeed(seed);
            if (hv::GameHost::GetRandomU32(3) == n)
                return seed;
        }
        return 0;
    }
};

// A parameter row: the fidget count the seed is picked for and the plays expected from the primer
// to the start of the second cycle.
struct AnxiousCycle {
    uint32_t fidgets;
    std::vector<std::string> plays; // the first cycle and the start of the next
};

class MumAnxiousTest : public MumBearTest, public ::testing::WithParamInterface<AnxiousCycle> {};

TEST_P(MumAnxiousTest, EachCycleIsAnIdleAndZeroToTwoFidgetsChosenAtRandom)
{
    EnterZone(5);
    game::MumBear* mum = MakeMum();
    uint32_t const seed = SeedDrawing(GetParam().fidgets);
    ASSERT_NE(seed, 0u);
    Plays plays;
    Prime(*mum, plays);
    // Re-seeding right before StartAnxious makes its first draw the one SeedDrawing checked.
    hv::GameHost::SetRandomSeed(seed);
    mum->StartAnxious();
    EXPECT_TRUE(mum->IsAnxious());
    EXPECT_FALSE(mum->GetTileAnimation()->GetLoop());
    // The cycle queued: the idle, the fidgets, the step that queues the next.
    int queued = 0;
    // With 0 fidgets two items are queued, with 2 fidgets four.
    for (auto it = mum->GetAnxiousSequencer().begin(); it != mum->GetAnxiousSequencer().end(); ++it)
        ++queued;
    EXPECT_EQ(queued, static_cast<int>(GetParam().fidgets) + 2);
    // Ticks until one more play than expected is seen, or 200 ticks pass; the resize then drops
    // the extra entry. For 0 fidgets the list is the primer, the idle, then the next cycle's idle,
    // counted again because the first ended.
    for (int i = 0; i < 200 && plays.names.size() <= GetParam().plays.size(); ++i)
        Run(*mum, plays, 1);
    plays.names.resize(GetParam().plays.size());
    EXPECT_EQ(plays.names, GetParam().plays);
    EXPECT_FALSE(mum->GetAnxiousSequencer().IsEmpty()); // it renews itself

    // Stopping empties the sequencer and puts the idle back on a loop, the reverse of StartAnxious
    // turning looping off.
    mum->StopAnxious();
    EXPECT_FALSE(mum->IsAnxious());
    EXPECT_TRUE(mum->GetAnxiousSequencer().IsEmpty());
    EXPECT_TRUE(mum->GetTileAnimation()->GetLoop());
    EXPECT_EQ(mum->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Mum_Idle"));
}

INSTANTIATE_TEST_SUITE_P(Fidgets, MumAnxiousTest,
                         ::testing::Values(AnxiousCycle{0, {"LipFlap5", "Mum_Idle", "Mum_Idle"}},
                                           AnxiousCycle{2, {"LipFlap5", "Mum_Idle", "Mum_Anxious", "Mum_Anxious", "Mum_Idle"}}));

TEST_F(MumBearTest, ALipFlapPausesTheAnxiousLoopWhichThenGoesOnFromWhereItStood)
{
    EnterZone(5);
    game::MumBear* mum = MakeMum();
    Plays plays;
    Prime(*mum, plays);
    // Zero fidgets, so each cycle is an idle and the renewing step.
    hv::GameHost::SetRandomSeed(SeedDrawing(0));
    mum->StartAnxious();
    EXPECT_TRUE(mum->DoneLipflapping());
    Run(*mum, plays, 2); // the first idle has started
    ASSERT_EQ(plays.names.back(), "Mum_Idle");
    mum->PlayLipflap("LipFlap4");
    EXPECT_TRUE(mum->IsLipflapping());
    EXPECT_FALSE(mum->DoneLipflapping());
    // A snapshot of what the sequencer reports for id 0, compared after each step to show the loop
    // makes no progress during the flap.
    std::size_t const queued = mum->GetAnxiousSequencer().HasSeqID(0);
    int steps = 0;
    // Capped at 50 steps so a flap that never ends fails the assertion below instead of hanging.
    while (!mum->DoneLipflapping() && steps < 50) {
        Run(*mum, plays, 1);
        ++steps;
        // The loop stands still meanwhile.
        EXPECT_EQ(mum->GetAnxiousSequencer().HasSeqID(0), queued);
    }
    ASSERT_TRUE(mum->DoneLipflapping());
    // Seen in the update that ran the last step: the idle is back, not looping (anxious).
    EXPECT_FALSE(mum->IsLipflapping());
    EXPECT_EQ(mum->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Mum_Idle"));
    EXPECT_FALSE(mum->GetTileAnimation()->GetLoop());
    Run(*mum, plays, 30);
    // The lip flap, the idle it put back (which the paused item waited on), then the next cycles.
    ASSERT_GE(plays.names.size(), 5u);
    // Index 0 is the primer. Entry 3 is the idle the flap restored, and entry 4 is the next
    // cycle's idle, counted because the restored one was not looping and ended.
    EXPECT_EQ(std::vector<std::string>(plays.names.begin() + 1, plays.names.begin() + 5),
              (std::vector<std::string>{"Mum_Idle", "LipFlap4", "Mum_Idle", "Mum_Idle"}));
    EXPECT_TRUE(mum->IsAnxious());
}

TEST_F(MumBearTest, StoppingTheLoopDuringALipFlapLetsTheLipFlapEnd)
{
    EnterZone(5);
    game::MumBear* mum = MakeMum();
    Plays plays;
    Prime(*mum, plays);
    mum->StartAnxious();
    mum->PlayLipflap("LipFlap5");
    mum->PlayLipflap("LipFlap4"); // behind the first
    // After two ticks the first flap is still on the body, so StopAnxious lands mid-flap.
    Run(*mum, plays, 2);
    mum->StopAnxious();
    EXPECT_TRUE(mum->GetAnxiousSequencer().IsEmpty());
    EXPECT_EQ(mum->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("LipFlap5"));
    for (int i = 0; i < 50 && !mum->DoneLipflapping(); ++i)
        Run(*mum, plays, 1);
    EXPECT_TRUE(mum->DoneLipflapping());
    // The second "LipFlap5" is the queued flap replaying the primer's ended sequence. The idle
    // comes only after both flaps.
    EXPECT_EQ(plays.names, (std::vector<std::string>{"LipFlap5", "LipFlap5", "LipFlap4", "Mum_Idle"}));
    EXPECT_TRUE(mum->GetTileAnimation()->GetLoop());
    Run(*mum, plays, 10);
    // The looping idle is never seen ended here, so Look adds nothing more.
    EXPECT_EQ(plays.names.size(), 4u); // she idles on, looping
    EXPECT_TRUE(mum->GetAnxiousSequencer().IsEmpty());
}

TEST_F(MumBearTest, TheCrownFollowsItsPointFrameByFrameOnceEnabled)
{
    EnterZone(5);
    game::MumBear* mum = MakeMum();
    hv::TileAnimation& body = *mum->GetTileAnimation();
    hv::TileAnimation& crown = *mum->GetCrown();
    body.SetLoop(true);
    body.Play(hv::HashString("Mum_Anxious"), 0);
    Tick(*mum, 0);
    EXPECT_FALSE(crown.m_bVisible); // not enabled yet
    mum->EnableCrown(true);
    struct Row {
        uint16_t frame;
        bool shown;
    };
    // Frame 0 shows the crown and frame 1 hides it; going back to 0 checks it returns.
    for (Row const& r : {Row{0, true}, Row{1, false}, Row{0, true}}) {
        body.Play(hv::HashString("Mum_Anxious"), r.frame);
        mum->Update(0);
        EXPECT_EQ(crown.m_bVisible != 0, r.shown) << r.frame;
        if (r.shown) {
            // The crown takes the body's "Crown" point on the current frame. Its depth is set
            // below the body's by the same raw amount the pantry uses for its mouse and meat.
            hv::Vector3 const p = body.GetPoint(hv::HashString("Crown"), -1, hv::TileAnimation::CurrentSequence);
            EXPECT_EQ(crown.GetPosition().x, p.x);
            EXPECT_EQ(crown.GetPosition().y, p.y);
            EXPECT_EQ(crown.GetDepth(), body.GetDepth() - hv::Fixed::FromRaw(6553));
        }
    }
    // Disabled, it stays drawn where it was last placed.
    hv::Vector3 const placed = crown.GetPosition();
    mum->EnableCrown(false);
    // The bear moves and the body goes to the crownless frame, yet the crown keeps its last place
    // and stays visible, so updates no longer touch it.
    mum->SetPosition(hv::Vector3(hv::Fixed(350), hv::Fixed(320), hv::Fixed()));
    body.Play(hv::HashString("Mum_Anxious"), 1);
    mum->Update(0);
    EXPECT_TRUE(crown.m_bVisible);
    EXPECT_EQ(crown.GetPosition(), placed);
}

TEST_F(MumBearTest, APressurePlateIdOnlyNamesTheBear)
{
    EnterZone(5);
    for (uint32_t id : {hv::HashString("PressurePlate"), hv::HashString("MumBear")}) {
        // Built by hand so the id key is set before Init; m_agents takes ownership.
        game::MumBear* mum = new game::MumBear(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData("TestMum"));
        m_agents.emplace_back(mum);
        mum->HandleAction(hv::Agent::kKeyId, id);
        mum->Init();
        EXPECT_EQ(mum->GetName(), id);
        EXPECT_FALSE(mum->IsHighlightingDisabled());
    }
    EXPECT_EQ(game::MumBearFactory().GetElementTypeId(), hv::HashString("MumBear"));
    EXPECT_STREQ(game::MumBear::kDefaultAnimData, "ItemsZone2");
}

} // namespace
