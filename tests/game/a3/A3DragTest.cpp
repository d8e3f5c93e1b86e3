// Building the path by touch: planks picked from the HUD and dropped into the nearest
// pit in reach, planks lifted out again, charms tapped, the dead click, a drag cut off
// by Pause or Menu, the demonstration's narrower rules, and the step that moves the
// demonstration's stylus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/a3/A3RoundFixture.h"
#include "tests/game/a3/A3SceneTestAccess.h"

namespace {

using game::A3PlankType;
using game::A3Scene;

// Builds a 2D point from whole pixels, so expected positions compare exactly with the Fixed values
// read back from animations.
hv::Vector2 A3Pt(int x, int y)
{
    return hv::Vector2(hv::Fixed(x), hv::Fixed(y));
}

// Adds nothing to A3RoundTest; the tests use its helpers, such as Answering, Visit, Qm, Inside,
// Started and Drawn.
class A3DragTest : public A3RoundTest {};

// Level 1's first layout: pit 0 on (120, 120), pit 1 on (200, 160), pit 2 on (320, 160)
// between left and right (plank 4), pit 3 on (360, 120).
TEST_F(A3DragTest, ADropGoesToTheNearestEmptyPitInReachOrSnapsBack)
{
    // Each row is one drop. For example, lifting at (320, 234) is 74 pixels below pit 2 and fills
    // it, while (320, 235) is 75 below and snaps back. So the reach ends between 74 and 75 pixels.
    struct Row {
        char const* name;
        // The layout decides which shape each pit needs, so the negative values are resolved at
        // run time from the pit's m_eRightPlank.
        int plank;  // -1: pit 2's right plank; -2: pit 3's
        int x, y;   // where the stylus is lifted
        int filled; // the pit that took it, -1 none
    } const rows[] = {
        {"74 pixels below pit 2", 4, 320, 234, 2},
        {"75 pixels below pit 2", 4, 320, 235, -1},
        {"the wrong shape on pit 2", 1, 320, 160, -1},
        {"far from every pit", 4, 20, 200, -1},
        {"equally far from pits 2 and 3: pit 2", -1, 320, 120, 2},
        {"equally far, the plank for pit 3: still pit 2, which refuses it", -2, 320, 120, -1},
        {"nearer pit 3", -2, 330, 125, 3},
    };
    // A fresh scene per row, reset at the end, so a plank placed by one row can't sway the next.
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        A3Scene& s = Answering();
        // A plank given by number is used as it stands, both as the HUD index and as the expected
        // m_draggedPlank.
        int const plank = r.plank == -1   ? int(Inside(s).m_pPits[2]->m_eRightPlank)
                          : r.plank == -2 ? int(Inside(s).m_pPits[3]->m_eRightPlank)
                                          : r.plank;
        // The rows use 4 for pit 2's shape, so this holds pit 2's plank to eLeftRight, whose int
        // value is also its HUD index.
        ASSERT_EQ(Inside(s).m_pPits[2]->m_eRightPlank, A3PlankType::eLeftRight);
        // A press on a HUD plank starts the drag: the dragged plank shows, takes the picked type
        // and plays its "Plank<n>" sequence.
        Qm().StylusDown(Inside(s).m_pHudPlanks[plank]->GetPosition().xy());
        ASSERT_TRUE(Inside(s).m_pDraggedPlank->m_bVisible);
        EXPECT_EQ(int(Qm().m_draggedPlank), plank);
        EXPECT_EQ(Inside(s).m_pDraggedPlank->GetCurrentSequenceHash(), hv::HashString("Plank" + std::to_string(plank)));
        // Holding moves the plank exactly to the touch. The lift is 3 pixels further on, and the
        // 74/75 rows only split if the drop is judged at the lift point: from the held points both
        // would be within reach.
        Qm().StylusHeld(A3Pt(r.x - 3, r.y - 3));
        EXPECT_EQ(Inside(s).m_pDraggedPlank->GetPosition().xy(), A3Pt(r.x - 3, r.y - 3));
        Qm().StylusUp(A3Pt(r.x, r.y));
        // Whether a pit takes the plank or not, the dragged copy is hidden on lift.
        EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);
        // Only the expected pit holds a plank; every other pit stays eNoPlank.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Inside(s).m_pPits[k]->m_ePlacedPlank != A3PlankType::eNoPlank, k == r.filled) << k;
        // Each drop makes exactly one sound: the click when a pit takes the plank, the snap-back
        // otherwise.
        std::vector<std::string> const heard = Started();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], r.filled >= 0 ? "SFX_TripletsPathClick" : "SFX_PathSnapBack");
        m_pScene.reset();
    }
}

TEST_F(A3DragTest, WhereHudPlanksOverlapTheHigherShapeIsPicked)
{
    A3Scene& s = Answering();
    // Laying plank 1 on plank 4's spot makes one press hit both; the pick must still be plank 4's
    // shape.
    Inside(s).m_pHudPlanks[1]->SetPosition(Inside(s).m_pHudPlanks[4]->GetPosition().xy());
    Qm().StylusDown(Inside(s).m_pHudPlanks[4]->GetPosition().xy());
    EXPECT_EQ(Qm().m_draggedPlank, A3PlankType::eLeftRight);
    // A new press during a drag starts a new drag.
    Qm().StylusDown(Inside(s).m_pHudPlanks[0]->GetPosition().xy());
    // No lift came between the two presses, yet the second press's plank replaces the first and
    // the drag goes on.
    EXPECT_EQ(Qm().m_draggedPlank, A3PlankType::eUpLeft);
    EXPECT_TRUE(Inside(s).m_pDraggedPlank->m_bVisible);
}

TEST_F(A3DragTest, PressingAPitLiftsItsPlankUnlessACubStandsThere)
{
    struct Row {
        char const* name;
        bool filled, cubOnIt;
        bool lifted;
    } const rows[] = {
        {"a filled pit, the cubs elsewhere", true, false, true},
        {"a filled pit under the lead", true, true, false},
        {"an empty pit", false, false, false},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        A3Scene& s = Answering();
        // Pit 1 is used in every row; PlankPlaced with its own right plank must succeed for the
        // filled rows.
        game::A3Pit* pit = Inside(s).m_pPits[1];
        if (r.filled) {
            ASSERT_TRUE(pit->PlankPlaced(pit->m_eRightPlank));
        }
        if (r.cubOnIt)
            Inside(s).m_pTriplet->m_pCurrentNode = pit->m_pNode;
        // Cleared so the silence check below sees only this press.
        device::ClearAudioRecords();
        // Draws the pit's plank animation so a press on it can hit.
        Drawn(pit->m_pPlankAnim);
        Qm().StylusDown(pit->m_pNode->m_Position.xy());
        EXPECT_EQ(Inside(s).m_pDraggedPlank->m_bVisible, r.lifted);
        // The pit ends empty when its plank was lifted or it was never filled; under the lead it
        // keeps its plank.
        EXPECT_EQ(pit->m_ePlacedPlank == A3PlankType::eNoPlank, r.lifted || !r.filled);
        if (r.lifted) {
            EXPECT_EQ(Qm().m_draggedPlank, pit->m_eRightPlank);
            // Cut again: the node before no longer leads on.
            EXPECT_EQ(pit->m_pPreviousNode->m_pNext, nullptr);
        }
        // Lifting is silent. A press on an empty pit is silent too: it does not play the dead
        // click.
        EXPECT_TRUE(Started().empty());
        if (r.lifted) {
            // Dropped where no pit takes it, it is gone.
            Qm().StylusUp(A3Pt(20, 200));
            EXPECT_EQ(pit->m_ePlacedPlank, A3PlankType::eNoPlank);
        }
        m_pScene.reset();
    }
}

TEST_F(A3DragTest, APressOnTwoCharmsCollectsBothAndCheersHalfASecondLater)
{
    A3Scene& s = Answering();
    for (int k : {0, 1}) {
        // Both charms sit on one spot, so one press hits both of them.
        Inside(s).m_pCharms[k]->m_pAnimation->SetPosition(A3Pt(60, 200));
        Inside(s).m_pCharms[k]->SetState(game::CharmState::eShown);
        Drawn(Inside(s).m_pCharms[k]->m_pAnimation);
    }
    // Each charm adds one point, so a single press gives a score of 2.
    Qm().StylusDown(A3Pt(60, 200));
    EXPECT_EQ(Qm().m_score, 2);
    EXPECT_EQ(s.GetScoreString(), "2");
    EXPECT_EQ(Inside(s).m_pCharms[0]->m_eState, game::CharmState::eVanishing);
    EXPECT_EQ(Inside(s).m_pCharms[1]->m_eState, game::CharmState::eVanishing);
    EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);
    // The charm sounds run on their own script, whatever the round's holds.
    std::vector<std::pair<std::string, uint32_t>> starts;
    // 80 frames of 20 ms give 1600 ms. The charm sequencer is updated by hand beside each frame,
    // because its script is separate from the round's.
    for (int i = 0; i < 80; ++i) {
        Frame(0, 20);
        Qm().m_charmSequencer.Update(20);
    }
    for (device::AudioRecord const& a : device::AudioRecords())
        if (a.kind == device::AudioRecord::Kind::Start)
            starts.push_back({a.source.substr(a.source.find_last_of('/') + 1), a.clockMs});
    // Each charm gives a collect then a cheer. The cheer starts 500 to 560 ms after the collect,
    // which allows up to three 20 ms frames of lateness.
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0].first, "SFX_CharmCollect.ogg");
    EXPECT_EQ(starts[1].first.compare(0, 17, "SFX_TripletsCharm"), 0) << starts[1].first;
    EXPECT_GE(starts[1].second - starts[0].second, 500u);
    EXPECT_LE(starts[1].second - starts[0].second, 560u);
    EXPECT_EQ(starts[2].first, "SFX_CharmCollect.ogg");
    EXPECT_EQ(starts[3].first.compare(0, 17, "SFX_TripletsCharm"), 0) << starts[3].first;
    // The two cheers must be different clips.
    EXPECT_NE(starts[1].first, starts[3].first);
}

TEST_F(A3DragTest, APressOnNothingClicksDead)
{
    A3Scene& s = Answering();
    // The spot where the charms sat, now empty: only the dead click plays, with no drag and no
    // score.
    Qm().StylusDown(A3Pt(60, 200));
    EXPECT_EQ(Started(), (std::vector<std::string>{"h_QUIL_DeadClickSfx_6"}));
    EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);
    EXPECT_EQ(Qm().m_score, 0);
}

TEST_F(A3DragTest, PauseOrMenuEndsADragWithoutADrop)
{
    // Runs once for Pause and once for Menu, each on a fresh scene.
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu" : "pause");
        A3Scene& s = Answering();
        Qm().StylusDown(Inside(s).m_pHudPlanks[4]->GetPosition().xy());
        ASSERT_TRUE(Inside(s).m_pDraggedPlank->m_bVisible);
        if (menu)
            s.PressedMenu();
        else
            s.PressedPause();
        EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);
        // Pit 2 would take plank 4 in a live drag, so an empty pit and no sound show that the cut
        // drag leaves no drop behind.
        Qm().StylusUp(Inside(s).m_pPits[2]->m_pNode->m_Position.xy());
        EXPECT_EQ(Inside(s).m_pPits[2]->m_ePlacedPlank, A3PlankType::eNoPlank);
        EXPECT_TRUE(Started().empty());
        m_pScene.reset();
    }
}

TEST_F(A3DragTest, AfterTheRoundTheSceneKeepsTouchAndPauseFromTheRound)
{
    A3Scene& s = Answering();
    // Marks the round as over directly. The presses below go to the scene itself, not to Qm.
    Inside(s).m_bRoundOver = true;
    s.StylusDown(Inside(s).m_pHudPlanks[4]->GetPosition().xy());
    // Neither the HUD press nor the empty press reacts: no drag and no dead click.
    EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);
    s.StylusDown(A3Pt(60, 200));
    EXPECT_TRUE(Started().empty());
    // Hint doesn't reach the question manager, which stays in eWaitForAnswer.
    s.PressedHint();
    EXPECT_EQ(Qm().GetState(), hvfw::QuestionManager::eWaitForAnswer);
}

TEST_F(A3DragTest, TheDemonstrationTakesOnlyItsPlankNearItsPitAndOnlyItsCharm)
{
    // Visit(true) enters with the demonstration. The test waits until HUD plank 3 is highlighted,
    // then steps once more.
    A3Scene& s = Visit(true);
    ASSERT_TRUE(RunUntil(
        [&] { return Inside(s).m_pHudPlanks[3]->GetCurrentSequenceHash() == hv::HashString("Plank3_Highlight"); }));
    Step();
    device::ClearAudioRecords();
    for (game::A3Charm* charm : Inside(s).m_pCharms)
        Drawn(charm->m_pAnimation);
    Drawn(Inside(s).m_pHudPlanks[1]);
    Drawn(Inside(s).m_pHudPlanks[3]);
    hv::Vector3 const pit = Inside(s).m_pPits[0]->m_pNode->m_Position;

    // Another plank is named, not picked.
    Qm().StylusDown(Inside(s).m_pHudPlanks[1]->GetPosition().xy());
    EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);
    EXPECT_EQ(Started(), (std::vector<std::string>{"KVNAVS0120b"}));
    // 71 pixels off: back it snaps and the lesson waits.
    Qm().StylusDown(Inside(s).m_pHudPlanks[3]->GetPosition().xy());
    ASSERT_TRUE(Inside(s).m_pDraggedPlank->m_bVisible);
    EXPECT_EQ(Inside(s).m_pDraggedPlank->GetCurrentSequenceHash(), hv::HashString("Plank3"));
    // 71 pixels below pit 0 is refused here, although the round reaches 74, so the demonstration's
    // reach ends between 69 and 71 pixels.
    Qm().StylusUp(hv::Vector2(pit.x, pit.y + hv::Fixed(71)));
    EXPECT_FALSE(Qm().m_bUserInputPlank);
    EXPECT_EQ(Inside(s).m_pPits[0]->m_ePlacedPlank, A3PlankType::eNoPlank);
    EXPECT_EQ(Started().back(), "SFX_PathSnapBack");
    // 69 pixels off: placed, silently.
    device::ClearAudioRecords();
    Qm().StylusDown(Inside(s).m_pHudPlanks[3]->GetPosition().xy());
    // At 69 pixels, plank 3 goes into pit 0 as eLeftDown and sets m_bUserInputPlank, with no
    // click.
    Qm().StylusUp(hv::Vector2(pit.x, pit.y + hv::Fixed(69)));
    EXPECT_TRUE(Qm().m_bUserInputPlank);
    EXPECT_EQ(Inside(s).m_pPits[0]->m_ePlacedPlank, A3PlankType::eLeftDown);
    EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);
    EXPECT_TRUE(Started().empty());
    // Once placed, the HUD planks take no press.
    Qm().StylusDown(Inside(s).m_pHudPlanks[3]->GetPosition().xy());
    EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);

    // Only charm 1, and it scores nothing.
    Inside(s).m_pCharms[0]->m_pAnimation->SetPosition(A3Pt(60, 200));
    Inside(s).m_pCharms[0]->SetState(game::CharmState::eShown);
    Qm().StylusDown(A3Pt(60, 200));
    EXPECT_EQ(Inside(s).m_pCharms[0]->m_eState, game::CharmState::eShown);
    Inside(s).m_pCharms[1]->SetState(game::CharmState::eTutorial);
    Drawn(Inside(s).m_pCharms[1]->m_pAnimation);
    Qm().StylusDown(Inside(s).m_pCharms[1]->m_pAnimation->GetPosition().xy());
    EXPECT_TRUE(Qm().m_bUserInputCharm);
    EXPECT_EQ(Inside(s).m_pCharms[1]->m_eState, game::CharmState::eVanishing);
    EXPECT_EQ(Qm().m_score, 0);
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(Qm().m_charmSequencer.IsEmpty());
}

TEST_F(A3DragTest, TheStylusStepMovesInAStraightLineAndEndsOnItsTarget)
{
    A3Scene& s = Answering();
    hv::TileAnimation* hand = s.GetStylusAnimation();
    hv::TileAnimation* moved = Inside(s).m_pDraggedPlank;
    moved->SetPosition(A3Pt(100, 50));
    // Moves 100 pixels in 2000 ms, which is 0.05 pixels per ms. Initialize shows the plank and
    // puts the hand at the plank plus (30, -10): (130, 40).
    game::DragAnimSeqItem step(hand, moved, A3Pt(200, 50), 2000);
    step.Initialize();
    EXPECT_TRUE(moved->m_bVisible);
    EXPECT_EQ(hand->GetPosition().xy(), A3Pt(130, 40));
    // 100 ms at 0.05 pixels per ms gives 5 pixels: the plank is at 105, and the hand keeps its
    // offset at 135.
    EXPECT_TRUE(step.Update(100));
    EXPECT_EQ(moved->GetPosition().xy(), A3Pt(105, 50));
    EXPECT_EQ(hand->GetPosition().xy(), A3Pt(135, 40));
    // Nineteen updates give 1900 ms, still running. The twentieth reaches 2000 ms, returns false
    // and lands exactly on (200, 50).
    for (int i = 0; i < 18; ++i)
        EXPECT_TRUE(step.Update(100));
    EXPECT_FALSE(step.Update(100));
    EXPECT_EQ(moved->GetPosition().xy(), A3Pt(200, 50));

    // No time to move in: on the target at the first update.
    moved->SetPosition(A3Pt(10, 10));
    // A null hand and a zero duration: the velocity stays zero, and the first update snaps the
    // plank onto the target and ends.
    game::DragAnimSeqItem jump(nullptr, moved, A3Pt(50, 90), 0);
    jump.Initialize();
    EXPECT_EQ(jump.m_Velocity, hv::Vector2());
    EXPECT_FALSE(jump.Update(16));
    EXPECT_EQ(moved->GetPosition().xy(), A3Pt(50, 90));
}

} // namespace
