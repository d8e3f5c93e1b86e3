// The path-building scene: what it builds and where, the HUD on each screen, the cubs'
// depths, the timer and score texts, story mode, highlights, pit tests, its lists, and
// its place in the title's routing.
#include <gtest/gtest.h>

#include <set>

#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "tests/game/a3/A3Fixture.h"
#include "tests/game/a3/A3SceneTestAccess.h"

namespace {

using game::A3Scene;

// Builds a vector from whole pixel and depth values so that positions can be compared exactly.
hv::Vector3 At3(int x, int y, int z)
{
    return hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed(z));
}

class A3SceneViewTest : public A3SceneTest {};

// A freshly built scene puts the background at (240, 136) and depth 110, stopped on Level1 with
// its highlight layer off. The end picture sits hidden at depth 101. The HUD and its planks are at
// depth 0, the frames at 104 and the texts at 103. Charms are at 105, pit planks hidden at 109 and
// the lead at 106, and the followers have delays of 400 and 800.
TEST_F(A3SceneViewTest, EveryPartStandsAtItsDepth)
{
    A3Scene& s = Build();
    EXPECT_EQ(Inside(s).m_pBackground->GetPosition(), At3(240, 136, 110));
    EXPECT_FALSE(Inside(s).m_pBackground->GetLayerEnabled(hv::HashString("Highlights")));
    EXPECT_EQ(Inside(s).m_pBackground->GetCurrentSequenceHash(), hv::HashString("Level1"));
    EXPECT_EQ(Inside(s).m_pBackground->GetPlaybackSpeed(), hv::Fixed(0));
    EXPECT_EQ(Inside(s).m_pNis->GetPosition(), At3(240, 136, 101));
    EXPECT_FALSE(Inside(s).m_pNis->m_bVisible);
    EXPECT_EQ(Inside(s).m_pHud->GetDepth(), hv::Fixed(0));
    for (hv::TileAnimation* plank : Inside(s).m_pHudPlanks)
        EXPECT_EQ(plank->GetDepth(), hv::Fixed(0));
    EXPECT_EQ(Inside(s).m_pTimerFrame->GetDepth(), hv::Fixed(104));
    EXPECT_EQ(Inside(s).m_pScoreFrame->GetDepth(), hv::Fixed(104));
    EXPECT_EQ(Inside(s).m_timerText.m_Position.z, hv::Fixed(103));
    EXPECT_EQ(Inside(s).m_scoreText.m_Position.z, hv::Fixed(103));
    for (game::A3Charm* charm : Inside(s).m_pCharms)
        EXPECT_EQ(charm->m_pAnimation->GetDepth(), hv::Fixed(105));
    for (game::A3Pit* pit : Inside(s).m_pPits) {
        EXPECT_EQ(pit->m_pPlankAnim->GetDepth(), hv::Fixed(109));
        EXPECT_FALSE(pit->m_pPlankAnim->m_bVisible);
    }
    EXPECT_EQ(Inside(s).m_pTriplet->m_pAnimation->GetDepth(), hv::Fixed(106));
    EXPECT_EQ(Inside(s).m_pShadows[0]->m_iDelay, 400);
    EXPECT_EQ(Inside(s).m_pShadows[1]->m_iDelay, 800);
    // The dragged plank is the HUD engine's, drawn over everything, and hidden.
    EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);
    EXPECT_EQ(Inside(s).m_pDraggedPlank->GetCurrentSequenceHash(), hv::HashString("Plank6"));
    // Once shown and moved, the plank sits at the given x and y with depth 0.
    s.ShowDraggedPlank(true);
    s.SetDraggedPlankPosition(hv::Vector2(hv::Fixed(50), hv::Fixed(60)));
    EXPECT_TRUE(Inside(s).m_pDraggedPlank->m_bVisible);
    EXPECT_EQ(Inside(s).m_pDraggedPlank->GetPosition(), At3(50, 60, 0));
    // The lead starts idle on node 0, facing right.
    EXPECT_EQ(Inside(s).m_pTriplet->m_eState, game::eTripletIdle);
    EXPECT_EQ(Inside(s).m_pTriplet->m_eDirection, game::eA3Right);
    EXPECT_EQ(Inside(s).m_pTriplet->m_pCurrentNode, s.GetFirstNode());
    // The path ends at node 14, so the last node is the fifteenth in m_path.
    EXPECT_EQ(s.GetLastNode(), &Inside(s).m_path[14]);
}

// Each row rebuilds the scene on a different screen. A tablet whose height is forced to 240 must
// lay out exactly like the 320 x 240 handheld, so in these rows the height alone decides the
// spots.
TEST_F(A3SceneViewTest, TheHudTakesItsSpotsFromTheScreenSize)
{
    // The placeholder bar's spots: origin (0, 0); bar, timer and score per screen; the
    // planks at x 130 + 44 i, y 20; the timer and score texts 6, 2 into their spots.
    struct Row {
        char const* name;
        device::Model model;
        uint16_t height; // 0: the model's own
        int hudX, hudY, timerX, timerY, scoreX, scoreY;
    } const rows[] = {
        {"480 x 272", device::Model::Tablet, 0, 80, 230, 56, 6, 344, 6},
        {"320 x 240", device::Model::Handheld, 0, 80, 214, 88, 20, 312, 20},
        {"480 x 240", device::Model::Tablet, 240, 80, 214, 88, 20, 312, 20},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        // The scene is dropped and the title left and entered again so that each row starts on its
        // own model's screen.
        m_pScene.reset();
        Leave();
        Enter(r.model);
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
        hv::Screen* screen = hv::ScreenManager::Get();
        uint16_t const height = screen->m_uHeight;
        // The height is overridden only for the build and restored right after, so later rows and
        // tests see the model's own.
        if (r.height != 0)
            screen->m_uHeight = r.height;
        A3Scene& s = Build();
        screen->m_uHeight = height;
        EXPECT_EQ(Inside(s).m_pHud->GetPosition(), At3(r.hudX, r.hudY, 0));
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            // The planks follow the bar's height: each one sits 20 below hudY.
            EXPECT_EQ(Inside(s).m_pHudPlanks[i]->GetPosition().xy(), At3(130 + 44 * i, 20 + r.hudY, 0).xy());
            EXPECT_EQ(Inside(s).m_pHudPlanks[i]->GetCurrentSequenceHash(), hv::HashString("Plank" + std::to_string(i)));
            // Plank 4 has a different horizontal scale and plank 1 a different vertical scale;
            // every other scale shares one raw value.
            EXPECT_EQ(Inside(s).m_pHudPlanks[i]->GetHScale().GetRaw(), i == 4 ? 0x3333 : 0x451E);
            EXPECT_EQ(Inside(s).m_pHudPlanks[i]->GetVScale().GetRaw(), i == 1 ? 0x3333 : 0x451E);
        }
        EXPECT_EQ(Inside(s).m_pTimerFrame->GetPosition(), At3(r.timerX, r.timerY, 104));
        EXPECT_EQ(Inside(s).m_timerText.m_Position, At3(r.timerX + 6, r.timerY + 2, 103));
        // The score frame sits at the same point as its text, whereas the timer frame stays at the
        // timer spot itself.
        EXPECT_EQ(Inside(s).m_pScoreFrame->GetPosition(), At3(r.scoreX + 6, r.scoreY + 2, 104));
        EXPECT_EQ(Inside(s).m_scoreText.m_Position, At3(r.scoreX + 6, r.scoreY + 2, 103));
        EXPECT_TRUE(Inside(s).m_pTimerFrame->m_bVisible);
        EXPECT_TRUE(Inside(s).m_pScoreFrame->m_bVisible);
    }
}

TEST_F(A3SceneViewTest, OnlyTheVerticalHudOffsetMovesThePlanksAndOnlyTheTimerTextIsRounded)
{
    // A bar whose origin is at (100, 100) and its tablet spot 12 right and 20 up of it.
    A3LayoutFrame hud;
    // HudMoxa (112, 80) minus Origin (100, 100) gives the bar's position (12, -20).
    hud.points = {{"Origin", {100, 100}}, {"HudMoxa", {112, 80}},    {"TimerMoxa", {110, 110}},
                  {"ScoreMoxa", {130, 90}}, {"Timer", {3, 4}},        {"Score", {5, 6}}};
    for (int i = 0; i < 6; ++i)
        hud.points.push_back({"Plank" + std::to_string(i), {int16_t(200 + 10 * i), 150}});
    WriteLayout("A3_Hud", {hud});
    A3Scene& s = Build();
    EXPECT_EQ(Inside(s).m_pHud->GetPosition(), At3(12, -20, 0));
    // Planks laid out at (200 + 10 i, 150) end at y 130: only the bar's -20 is added, not its 12
    // to the right.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Inside(s).m_pHudPlanks[i]->GetPosition().xy(), At3(200 + 10 * i, 130, 0).xy()) << i;
    // Timer offset (10, 10): its frame at the origin plus it, its text at "Timer" plus it.
    EXPECT_EQ(Inside(s).m_pTimerFrame->GetPosition(), At3(110, 110, 104));
    // Timer (3, 4) plus the offset (10, 10) gives (13, 14).
    EXPECT_EQ(Inside(s).m_timerText.m_Position, At3(13, 14, 103));
    // Score offset (30, -10): frame and text both at "Score" plus it.
    EXPECT_EQ(Inside(s).m_pScoreFrame->GetPosition(), At3(35, -4, 104));
    // Score (5, 6) plus (30, -10) gives (35, -4) for both the frame and the text.
    EXPECT_EQ(Inside(s).m_scoreText.m_Position, At3(35, -4, 103));
}

// The depths come from the three cubs' screen y values. The last two rows show they are not a
// strict ranking, since two cubs can share 106 or 108.
TEST_F(A3SceneViewTest, TheCubsDepthsFollowTheirScreenY)
{
    A3Scene& s = Build();
    struct Row {
        int leadY, firstY, secondY;
        int lead, first, second;
    } const rows[] = {
        {100, 110, 120, 108, 107, 106}, // each lower one in front
        {100, 100, 100, 106, 107, 108}, // ties: the one ahead in front
        {120, 110, 100, 106, 107, 108},
        {100, 90, 95, 106, 107, 106},
        {100, 130, 130, 108, 107, 108},
    };
    for (Row const& r : rows) {
        // The trace packs the three y values into one number; for example, 100, 110 and 120 give
        // 1011120.
        SCOPED_TRACE(r.leadY * 10000 + r.firstY * 100 + r.secondY);
        Inside(s).m_pTriplet->SetPosition(At3(100, r.leadY, 0));
        Inside(s).m_pShadows[0]->m_pAnimation->SetPosition(hv::Vector2(hv::Fixed(90), hv::Fixed(r.firstY)));
        Inside(s).m_pShadows[1]->m_pAnimation->SetPosition(hv::Vector2(hv::Fixed(80), hv::Fixed(r.secondY)));
        s.Update(33); // the lead is idle: the followers are held where they stand
        EXPECT_EQ(Inside(s).m_pTriplet->m_pAnimation->GetDepth(), hv::Fixed(r.lead));
        EXPECT_EQ(Inside(s).m_pShadows[0]->m_pAnimation->GetDepth(), hv::Fixed(r.first));
        EXPECT_EQ(Inside(s).m_pShadows[1]->m_pAnimation->GetDepth(), hv::Fixed(r.second));
        // The follower's y is unchanged, so the depths come from the positions set above and not
        // from any movement.
        EXPECT_EQ(Inside(s).m_pShadows[0]->m_pAnimation->GetPosition().y, hv::Fixed(r.firstY));
        EXPECT_EQ(Inside(s).m_pShadows[1]->m_pAnimation->GetPlaybackSpeed(), hv::Fixed(0));
    }
}

// The level time is passed as minutes and seconds split from milliseconds: 59,999 ms gives 0 and
// 59, and 6,000,000 ms gives 100 minutes, which shows as dashes.
TEST_F(A3SceneViewTest, TheTimerShowsMinutesAndSecondsUpToOneHundredMinutes)
{
    A3Scene& s = Build();
    // The first update draws the start of the level's time.
    s.Update(33);
    EXPECT_EQ(s.GetTimerString(), " 00:00 ");
    EXPECT_FALSE(Inside(s).m_timerText.GetBlocks().empty());
    struct Row {
        uint32_t ms;
        char const* text;
    } const rows[] = {{59999, " 00:59 "}, {60000, " 01:00 "}, {5999999, " 99:59 "}, {6000000, " --:-- "}};
    for (Row const& r : rows) {
        // For example, 5,999,999 ms gives 99 minutes; 5,999,999 % 60,000 = 59,999, and dividing by
        // 1000 gives 59 seconds.
        s.UpdateTimer(r.ms / 60000, r.ms % 60000 / 1000);
        EXPECT_EQ(s.GetTimerString(), r.text) << r.ms;
    }
    // The score text holds the plain number, without the spaces that pad the timer's text.
    s.DrawScore(12);
    EXPECT_EQ(s.GetScoreString(), "12");
    EXPECT_FALSE(Inside(s).m_scoreText.GetBlocks().empty());
}

// In story mode both frames are hidden, and neither text gets any content, even after an update
// and explicit timer and score calls.
TEST_F(A3SceneViewTest, StoryModeHidesTheFramesAndDrawsNoTexts)
{
    Scenes()->SetGameMode(game::GameSceneManager::eStoryMode);
    A3Scene& s = Build();
    EXPECT_TRUE(Inside(s).m_bStoryMode);
    EXPECT_FALSE(Inside(s).m_pTimerFrame->m_bVisible);
    EXPECT_FALSE(Inside(s).m_pScoreFrame->m_bVisible);
    s.Update(33);
    s.UpdateTimer(1, 2);
    s.DrawScore(3);
    EXPECT_EQ(s.GetTimerString(), "");
    EXPECT_EQ(s.GetScoreString(), "");
    EXPECT_TRUE(Inside(s).m_timerText.GetBlocks().empty());
    EXPECT_TRUE(Inside(s).m_scoreText.GetBlocks().empty());
}

// The pit highlight toggles the background's Highlights layer. The HUD highlight swaps each plank
// to its _Highlight sequence, and turning it off returns each one to its plain sequence at frame
// 0, stopped and still looping. HighlightHTPCA changes plank 3 alone.
TEST_F(A3SceneViewTest, HighlightsLightAndRestoreTheirAnimations)
{
    A3Scene& s = Build();
    s.HighlightPits(true);
    EXPECT_TRUE(Inside(s).m_pBackground->GetLayerEnabled(hv::HashString("Highlights")));
    s.HighlightPits(false);
    EXPECT_FALSE(Inside(s).m_pBackground->GetLayerEnabled(hv::HashString("Highlights")));

    s.HighlightHudPlanks(true);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Inside(s).m_pHudPlanks[i]->GetCurrentSequenceHash(),
                  hv::HashString("Plank" + std::to_string(i) + "_Highlight"));
        EXPECT_TRUE(Inside(s).m_pHudPlanks[i]->GetLoop());
    }
    s.HighlightHudPlanks(false);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Inside(s).m_pHudPlanks[i]->GetCurrentSequenceHash(), hv::HashString("Plank" + std::to_string(i)));
        EXPECT_EQ(Inside(s).m_pHudPlanks[i]->GetCurrentFrame(), 0u);
        EXPECT_EQ(Inside(s).m_pHudPlanks[i]->GetPlaybackSpeed(), hv::Fixed(0));
        EXPECT_TRUE(Inside(s).m_pHudPlanks[i]->GetLoop());
    }
    s.HighlightHTPCA(true);
    EXPECT_EQ(Inside(s).m_pHudPlanks[3]->GetCurrentSequenceHash(), hv::HashString("Plank3_Highlight"));
    EXPECT_EQ(Inside(s).m_pHudPlanks[2]->GetCurrentSequenceHash(), hv::HashString("Plank2"));
    s.HighlightHTPCA(false);
    EXPECT_EQ(Inside(s).m_pHudPlanks[3]->GetCurrentSequenceHash(), hv::HashString("Plank3"));
}

// IsTripletOnPit must hold when the lead's current or previous node is the pit's node, or when the
// second follower stands on it; the first follower alone never makes it true. IsLeadTripletOnPit
// goes by where the lead stands.
TEST_F(A3SceneViewTest, PitTestsCountTheLeadsNodesAndTheLastFollowerOnly)
{
    A3Scene& s = Build();
    s.SetupPath();
    s.SetupPits();
    game::A3Pit* pit = Inside(s).m_pPits[0];
    ASSERT_NE(pit->m_pNode, nullptr);
    hv::Vector2 const far(hv::Fixed(470), hv::Fixed(10));
    hv::Vector2 const on = pit->m_pNode->m_Position.xy();
    game::A3Triplet& lead = *Inside(s).m_pTriplet;
    // All three cubs start far from the pit with the lead's nodes on node 0, so neither test can
    // hold at first.
    lead.SetPosition(hv::Vector3(far.x, far.y, hv::Fixed(0)));
    lead.m_pCurrentNode = &Inside(s).m_path[0];
    lead.m_pPreviousNode = &Inside(s).m_path[0];
    Inside(s).m_pShadows[0]->m_pAnimation->SetPosition(far);
    Inside(s).m_pShadows[1]->m_pAnimation->SetPosition(far);
    EXPECT_FALSE(s.IsTripletOnPit(pit));
    EXPECT_FALSE(s.IsLeadTripletOnPit(pit));

    Drawn(pit->m_pPlankAnim);
    Drawn(Inside(s).m_pPits[1]->m_pPlankAnim);
    lead.m_pPreviousNode = pit->m_pNode;
    EXPECT_TRUE(s.IsTripletOnPit(pit));
    lead.m_pPreviousNode = &Inside(s).m_path[0];
    lead.m_pCurrentNode = pit->m_pNode;
    EXPECT_TRUE(s.IsTripletOnPit(pit));
    lead.m_pCurrentNode = &Inside(s).m_path[0];

    Inside(s).m_pShadows[0]->m_pAnimation->SetPosition(on);
    EXPECT_FALSE(s.IsTripletOnPit(pit)) << "the first follower is not tested";
    Inside(s).m_pShadows[1]->m_pAnimation->SetPosition(on);
    EXPECT_TRUE(s.IsTripletOnPit(pit));

    // With the lead placed on pit 0's node, only pit 0 reports the lead.
    lead.SetPosition(pit->m_pNode->m_Position);
    EXPECT_TRUE(s.IsLeadTripletOnPit(pit));
    EXPECT_FALSE(s.IsLeadTripletOnPit(Inside(s).m_pPits[1]));
}

// The dialogue list must hold 24 distinct entries, most of them ten-character names starting with
// KVNAVS. In the sound list, entries 2 and 12 are the same wrong-answer sound, and the set of
// distinct names has 14.
TEST(A3ListsTest, TheVoiceAndSoundListsHoldTheirEntriesInOrder)
{
    game::A3Dialogue const d;
    std::set<std::string> ids;
    for (int n = 0; n < game::A3Dialogue::kCount; ++n)
        ids.insert(d.Entry(n));
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(d.Entry(0), "KVNAVS0089");
    EXPECT_EQ(d.Entry(7), "KVNAVS0093");
    EXPECT_EQ(d.Entry(14), "KVNAVS0133");
    EXPECT_EQ(d.Entry(20), "KVNAVS0101");
    EXPECT_EQ(d.Entry(21), "");
    EXPECT_EQ(d.Entry(22), "KVNAVS0100");
    EXPECT_EQ(d.Entry(23), "KVNAVS0120b");
    // Entries 21 and 23 are skipped because they do not follow the ten-character pattern.
    for (int n = 0; n < game::A3Dialogue::kCount; ++n) {
        if (n != 21 && n != 23) {
            EXPECT_EQ(d.Entry(n).size(), 10u) << n;
            EXPECT_EQ(d.Entry(n).compare(0, 6, "KVNAVS"), 0) << n;
        }
    }
    EXPECT_EQ(d.Entry(24), "");

    game::A3Sfx const f;
    std::set<std::string> names;
    for (int n = 0; n < game::A3Sfx::kCount; ++n)
        names.insert(f.Entry(n));
    EXPECT_EQ(names.size(), 14u);
    EXPECT_EQ(f.Entry(2), f.Entry(12));
    EXPECT_EQ(f.Entry(2), "h_QUIL_WrongAnswerSfx_6");
    EXPECT_EQ(f.Entry(5), "SFX_CharmCollect");
    EXPECT_EQ(f.Entry(6), "SFX_TripletsPathClick");
    EXPECT_EQ(f.Entry(13), "SFX_TripletsEnd");
    EXPECT_EQ(f.Entry(14), "SFX_TripletsWA");
}

// Jumping to the intro and running up to 900 frames must land on a finished change into an
// A3Scene, with no creation diagnostics and with the minigame music started.
TEST_F(A3SceneViewTest, TheIntroLeadsToThePathBuildingSceneWithItsMusic)
{
    JumpTo(game::SceneIds::eIntroA3);
    // The loop also keeps running while a scene change is in progress, so reaching the id alone
    // does not end it early.
    for (int i = 0; i < 900 && (Scenes()->GetSceneId() != game::SceneIds::eActivity3 || Scenes()->IsChangingScene());
         ++i)
        Frame();
    EXPECT_EQ(Scenes()->GetSceneId(), static_cast<uint32_t>(game::SceneIds::eActivity3));
    EXPECT_NE(dynamic_cast<A3Scene*>(Scenes()->GetScene()), nullptr);
    EXPECT_EQ(Diagnostics("cannot be created"), 0u);
    std::vector<std::string> const started = Started();
    EXPECT_NE(std::find(started.begin(), started.end(), "MUS_MiniGame_Triplets"), started.end());
}

} // namespace
