// The bonus charms: their timed cycle under a seeded generator, the start delay, large
// steps, collecting, switching on and off, the tutorial state and what can be touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/GameHost.h"
#include "tests/game/a3/A3Fixture.h"

namespace {

using game::A3Charm;
using game::CharmState;

// Steps of 125 ms: a fade's 1000 ms is exactly eight of them in 16.16.
const uint32_t kStep = 125;

// Each test builds the scene first. NewCharm makes a charm on that scene and its context pool,
// with the given start delay in ms.
class A3CharmTest : public A3SceneTest {
protected:
    void SetUp() override
    {
        A3SceneTest::SetUp();
        Build();
    }
    std::unique_ptr<A3Charm> NewCharm(uint32_t delay)
    {
        return std::unique_ptr<A3Charm>(new A3Charm(m_pScene.get(), *m_pScene->GetContextPool(), delay));
    }
    static std::set<uint32_t> Looks()
    {
        // The three looks a switched-on charm may take. Charm0 is also the look a new charm starts
        // with.
        return {hv::HashString("Charm0"), hv::HashString("Charm1"), hv::HashString("Charm2")};
    }
};

TEST_F(A3CharmTest, TheCycleHidesFadesInShowsAndFadesOutWithRandomWaits)
{
    for (uint32_t seed : {1u, 7u, 12345u, 99u}) {
        SCOPED_TRACE(seed);
        // Seeds, draws once to predict the first hidden length as 2000 + rand() % 2000, then
        // reseeds so the charm draws the same value. A draw of 4321, for example, gives 2000 + 321
        // = 2321 ms.
        hv::GameHost::SetRandomSeed(seed);
        uint32_t const expectedHidden = 2000 + static_cast<uint32_t>(std::rand()) % 2000;
        hv::GameHost::SetRandomSeed(seed);
        std::unique_ptr<A3Charm> charm = NewCharm(0);
        EXPECT_EQ(charm->m_eState, CharmState::eHidden);
        EXPECT_EQ(charm->m_uStateLength, expectedHidden);
        EXPECT_EQ(charm->m_pAnimation->GetAlpha(), hv::Fixed(0));
        EXPECT_EQ(charm->m_pAnimation->GetCurrentSequenceHash(), hv::HashString("Charm0"));
        // Phase lengths over two cycles, in steps.
        std::vector<std::pair<CharmState::CharmStateEnum, uint32_t>> phases;
        CharmState::CharmStateEnum state = charm->m_eState;
        uint32_t length = charm->m_uStateLength, steps = 0;
        std::vector<uint32_t> lengths{length};
        // Steps 125 ms at a time until eight state changes, two full cycles, have been seen.
        // lengths[i] is the planned length of phase i, taken on entering it.
        while (phases.size() < 8) {
            charm->Update(kStep);
            ++steps;
            if (charm->m_eState != state) {
                phases.push_back({state, steps * kStep});
                state = charm->m_eState;
                lengths.push_back(charm->m_uStateLength);
                steps = 0;
            }
        }
        for (size_t i = 0; i < phases.size(); ++i) {
            SCOPED_TRACE(i);
            uint32_t const ms = phases[i].second;
            switch (phases[i].first) {
            case CharmState::eHidden:
                EXPECT_GE(lengths[i], 2000u);
                EXPECT_LE(lengths[i], 3999u);
                // A phase ends on the first step whose total reaches its length, so its time is
                // the length rounded up to a multiple of 125. For example, 2321 ms takes 19 steps,
                // or 2375 ms.
                EXPECT_EQ(ms, (lengths[i] + kStep - 1) / kStep * kStep);
                // The phase after a hidden one, wrapping to the first for the last, must be a fade
                // in.
                EXPECT_EQ(phases[(i + 1) % phases.size()].first, CharmState::eFadingIn);
                break;
            case CharmState::eFadingIn:
                // Each fade lasts exactly eight steps.
                EXPECT_EQ(ms, 1000u);
                break;
            case CharmState::eShown:
                EXPECT_GE(lengths[i], 2000u);
                EXPECT_LE(lengths[i], 5999u);
                EXPECT_EQ(ms, (lengths[i] + kStep - 1) / kStep * kStep);
                break;
            case CharmState::eFadingOut:
                EXPECT_EQ(ms, 1000u);
                break;
            default:
                ADD_FAILURE() << "state " << phases[i].first;
            }
        }
        EXPECT_EQ(phases[0].first, CharmState::eHidden);
        EXPECT_EQ(phases[1].first, CharmState::eFadingIn);
        EXPECT_EQ(phases[2].first, CharmState::eShown);
        EXPECT_EQ(phases[3].first, CharmState::eFadingOut);
    }
}

TEST_F(A3CharmTest, TheStartDelayHoldsTheFirstHiddenPhaseWhichMayThenEndAtOnce)
{
    // For each delay, uses the first seed from 1 to 49 that suits it. For 3000 it skips seeds
    // whose hidden length is 3000 or more, so that the delay, not the length, decides when the
    // phase ends.
    for (uint32_t delay : {0u, 1000u, 2000u, 3000u}) {
        // A seed whose first hidden phase is shorter than the longest delay.
        for (uint32_t seed = 1; seed < 50; ++seed) {
            hv::GameHost::SetRandomSeed(seed);
            std::unique_ptr<A3Charm> charm = NewCharm(delay);
            if (delay == 3000 && charm->m_uStateLength >= 3000)
                continue;
            SCOPED_TRACE(delay);
            // The hidden phase cannot end before the step after the delay has run out. For 3000
            // that is 3000/125 + 1 = 25 steps, even when the length alone would need fewer;
            // otherwise it ends after ceil(length / 125) steps.
            uint32_t const firstFree = delay / kStep + 1;
            uint32_t const expected = std::max(firstFree, (charm->m_uStateLength + kStep - 1) / kStep);
            uint32_t update = 0;
            while (charm->m_eState == CharmState::eHidden && update < 100) {
                // A hidden charm is never touched, even at its own position.
                EXPECT_FALSE(charm->HitTest(charm->m_pAnimation->GetPosition().xy()));
                charm->Update(kStep);
                ++update;
            }
            EXPECT_EQ(update, expected);
            EXPECT_EQ(charm->m_eState, CharmState::eFadingIn);
            if (delay == 3000) {
                EXPECT_EQ(update, firstFree);
            }
            break;
        }
    }
}

TEST_F(A3CharmTest, OneLargeStepTakesAFadeToItsEnd)
{
    std::unique_ptr<A3Charm> charm = NewCharm(0);
    charm->SetState(CharmState::eFadingIn);
    charm->Update(kStep);
    // One 125 ms step of the 1000 ms fade gives alpha 1/8, which is raw 8192 (65536 / 8) in 16.16.
    EXPECT_EQ(charm->m_rAlpha, hv::Fixed::FromRaw(8192));
    // A step far longer than the fade ends it at exactly 1, not beyond. The fade out likewise
    // stops at exactly 0, and the animation's alpha follows both.
    charm->Update(60000);
    EXPECT_EQ(charm->m_eState, CharmState::eShown);
    EXPECT_EQ(charm->m_rAlpha, hv::Fixed(1));
    EXPECT_EQ(charm->m_pAnimation->GetAlpha(), hv::Fixed(1));
    charm->SetState(CharmState::eFadingOut);
    charm->Update(5000);
    EXPECT_EQ(charm->m_eState, CharmState::eHidden);
    EXPECT_EQ(charm->m_rAlpha, hv::Fixed(0));
    EXPECT_EQ(charm->m_pAnimation->GetAlpha(), hv::Fixed(0));
}

TEST_F(A3CharmTest, ACollectedCharmVanishesOnceThenStaysOffUntilSwitchedOn)
{
    std::unique_ptr<A3Charm> charm = NewCharm(0);
    charm->SetState(CharmState::eFadingIn);
    // Collecting works even mid fade-in, and the charm switches to a one-shot vanish sequence that
    // cannot be touched.
    charm->CollectCharm();
    EXPECT_EQ(charm->m_eState, CharmState::eVanishing);
    EXPECT_FALSE(charm->m_pAnimation->GetLoop());
    EXPECT_EQ(charm->m_pAnimation->GetCurrentSequenceHash(), hv::HashString("Charm_Vanish"));
    EXPECT_FALSE(charm->HitTest(charm->m_pAnimation->GetPosition().xy()));
    // Both the animation and the charm are stepped, at most 20 times, until the vanish ends. The
    // charm is then off, invisible and looping again.
    for (int i = 0; i < 20 && charm->m_eState == CharmState::eVanishing; ++i) {
        charm->m_pAnimation->Update(kStep);
        charm->Update(kStep);
    }
    EXPECT_EQ(charm->m_eState, CharmState::eOff);
    EXPECT_FALSE(charm->m_pAnimation->m_bVisible);
    EXPECT_TRUE(charm->m_pAnimation->GetLoop());
    // Off: nothing moves on.
    charm->Update(100000);
    EXPECT_EQ(charm->m_eState, CharmState::eOff);
    EXPECT_EQ(charm->m_uTimeInState, 0u);

    // Switching on from off returns the charm to hidden, visible, with one of the three looks.
    charm->SetOn(true);
    EXPECT_EQ(charm->m_eState, CharmState::eHidden);
    EXPECT_TRUE(charm->m_pAnimation->m_bVisible);
    EXPECT_EQ(Looks().count(charm->m_pAnimation->GetCurrentSequenceHash()), 1u);
}

TEST_F(A3CharmTest, SwitchingOnChangesTheLookAndRestartsOnlyACharmThatWasOff)
{
    // Shown: only its look changes.
    std::unique_ptr<A3Charm> shown = NewCharm(0);
    shown->SetState(CharmState::eShown);
    // The planned length and the 125 ms already spent are kept, to show that repeated SetOn(true)
    // leaves a shown charm's timing alone. Across seeds 1 to 19, all three looks appear, each
    // restarting at frame 0.
    uint32_t const length = shown->m_uStateLength;
    shown->Update(kStep);
    std::set<uint32_t> seen;
    for (uint32_t seed = 1; seed < 20; ++seed) {
        hv::GameHost::SetRandomSeed(seed);
        shown->SetOn(true);
        seen.insert(shown->m_pAnimation->GetCurrentSequenceHash());
        EXPECT_EQ(shown->m_pAnimation->GetCurrentFrame(), 0u);
    }
    EXPECT_EQ(seen, Looks());
    EXPECT_EQ(shown->m_eState, CharmState::eShown);
    EXPECT_EQ(shown->m_uStateLength, length);
    EXPECT_EQ(shown->m_uTimeInState, kStep);

    // Off: back in its cycle, hidden.
    shown->SetOn(false);
    EXPECT_EQ(shown->m_eState, CharmState::eOff);
    shown->SetOn(true);
    EXPECT_EQ(shown->m_eState, CharmState::eHidden);

    // Still in its start delay: neither the look nor the state changes, and its delay
    // counts only while it is not off.
    std::unique_ptr<A3Charm> delayed = NewCharm(3000);
    delayed->Update(1000);
    delayed->SetOn(false);
    delayed->Update(5000);
    // The delay clock stopped at 1000 while the charm was off for 5000 ms. Once it is on again,
    // 2000 more ms bring it to 3000.
    EXPECT_EQ(delayed->m_uStartTime, 1000u);
    for (uint32_t seed = 1; seed < 10; ++seed) {
        hv::GameHost::SetRandomSeed(seed);
        delayed->SetOn(true);
        // During the delay, SetOn keeps Charm0 whatever the seed.
        EXPECT_EQ(delayed->m_pAnimation->GetCurrentSequenceHash(), hv::HashString("Charm0"));
    }
    EXPECT_EQ(delayed->m_eState, CharmState::eHidden);
    delayed->Update(2000);
    EXPECT_EQ(delayed->m_uStartTime, 3000u);
}

TEST_F(A3CharmTest, TheTutorialCharmReachesFullOpacityAfterASecondAndStays)
{
    std::unique_ptr<A3Charm> charm = NewCharm(0);
    charm->SetAsTutorialCharm();
    EXPECT_EQ(charm->m_rAlpha, hv::Fixed(0));
    // Seven steps reach 875 ms, still short of 1. The eighth reaches 1000 ms and full opacity,
    // which the tutorial state then holds through any later step.
    for (int i = 0; i < 7; ++i)
        charm->Update(kStep);
    EXPECT_LT(charm->m_rAlpha, hv::Fixed(1));
    charm->Update(kStep);
    EXPECT_EQ(charm->m_rAlpha, hv::Fixed(1));
    charm->Update(100000);
    EXPECT_EQ(charm->m_eState, CharmState::eTutorial);
    EXPECT_EQ(charm->m_pAnimation->GetAlpha(), hv::Fixed(1));
}

TEST_F(A3CharmTest, OnlyACharmThatCanBeSeenIsTouched)
{
    std::unique_ptr<A3Charm> charm = NewCharm(0);
    hv::Vector2 const on = charm->m_pAnimation->GetPosition().xy();
    hv::Vector2 const away(on.x + hv::Fixed(100), on.y);
    struct Row {
        CharmState::CharmStateEnum state;
        bool touched;
    } const rows[] = {
        {CharmState::eHidden, false},   {CharmState::eFadingIn, true}, {CharmState::eShown, true},
        {CharmState::eFadingOut, true}, {CharmState::eOff, false},     {CharmState::eTutorial, true},
        {CharmState::eVanishing, false},
    };
    for (Row const& r : rows) {
        // Each row restores a looping Charm0 and marks the animation as drawn, so every row starts
        // from the same sequence before its hit test.
        charm->m_pAnimation->SetLoop(true);
        charm->m_pAnimation->Play(hv::HashString("Charm0"), 0);
        charm->SetState(r.state);
        Drawn(charm->m_pAnimation);
        EXPECT_EQ(charm->HitTest(on), r.touched) << r.state;
        EXPECT_FALSE(charm->HitTest(away)) << r.state;
    }
    // Just begun fading in, at alpha 0, it is touched already.
    charm->SetState(CharmState::eHidden);
    charm->SetState(CharmState::eFadingIn);
    EXPECT_EQ(charm->m_rAlpha, hv::Fixed(0));
    // Touchability follows the state, not the alpha.
    EXPECT_TRUE(charm->HitTest(on));
}

} // namespace
