// Pits and planks: which plank fits, dropping and taking planks, the links they cut and
// join, and the highlight.
#include <gtest/gtest.h>

#include "tests/game/a3/A3Fixture.h"
#include "tests/game/a3/A3SceneTestAccess.h"

namespace {

using game::A3Node;
using game::A3Pit;
using game::A3PlankType;

// Each test borrows the built scene's first pit and sets it up on the fixture's own three nodes,
// so the pit never touches the scene's path.
class A3PitTest : public A3SceneTest {
protected:
    void SetUp() override
    {
        A3SceneTest::SetUp();
        Build();
        m_pPit = Inside(*m_pScene).m_pPits[0];
    }

    // A chain previous - node - next around (100, 100); the pit set up on the node.
    void Chain(hv::Vector3 previous, hv::Vector3 next)
    {
        // Every link is rewritten on each call, because the previous SetupPit cut the middle
        // node's links and every table row must start from a whole chain.
        m_nodes[0].m_Position = previous;
        m_nodes[1].m_Position = A3At(100, 100);
        m_nodes[2].m_Position = next;
        m_nodes[0].m_pNext = &m_nodes[1];
        m_nodes[1].m_pPrevious = &m_nodes[0];
        m_nodes[1].m_pNext = &m_nodes[2];
        m_nodes[2].m_pPrevious = &m_nodes[1];
        m_nodes[0].m_pPrevious = nullptr;
        m_nodes[2].m_pNext = nullptr;
        // SetupPit comes last because it reads the neighbours' positions to choose the plank and
        // cuts the links just set.
        m_pPit->SetupPit(&m_nodes[1]);
    }

    A3Pit* m_pPit = nullptr;
    A3Node m_nodes[3];
};

// The plank's two ends face the previous and next nodes as seen from the pit. With (95, 95), the
// offset is (-5, -5), a tie, so it counts as left; with the next node below, that gives LeftDown.
// In the row "both neighbours one way", (80, 110) gives (-20, 10), which is left again, so no
// plank fits.
TEST_F(A3PitTest, WhichPlankFollowsThePathAroundTheGap)
{
    struct Row {
        char const* name;
        int px, py, nx, ny;
        A3PlankType::A3PlankName plank;
    } const rows[] = {
        {"from the left to the right", 60, 100, 140, 100, A3PlankType::eLeftRight},
        {"from the left to below", 60, 100, 100, 140, A3PlankType::eLeftDown},
        {"from above to the right", 100, 60, 140, 100, A3PlankType::eUpRight},
        {"from below to above", 100, 140, 100, 60, A3PlankType::eUpDown},
        {"from the right to above", 140, 100, 100, 60, A3PlankType::eUpRight},
        {"a tie counts as horizontal", 95, 95, 100, 140, A3PlankType::eLeftDown},
        {"a tie on the other side", 105, 105, 60, 100, A3PlankType::eLeftRight},
        {"both neighbours one way", 60, 100, 80, 110, A3PlankType::eNoPlank},
        {"from below to the right", 100, 140, 140, 100, A3PlankType::eDownRight},
        {"from the left to above", 60, 100, 100, 60, A3PlankType::eUpLeft},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.name);
        Chain(A3At(r.px, r.py), A3At(r.nx, r.ny));
        EXPECT_EQ(m_pPit->m_eRightPlank, r.plank);
        // WhichPlank, given the next node, is expected to agree with the m_eRightPlank that
        // SetupPit chose.
        EXPECT_EQ(m_pPit->WhichPlank(&m_nodes[2]), r.plank);
    }
    // A zero offset counts as left: toward the pit's own node from a path coming from
    // above is the up-left corner, from the left no plank at all.
    Chain(A3At(100, 60), A3At(140, 100));
    EXPECT_EQ(m_pPit->WhichPlank(&m_nodes[1]), A3PlankType::eUpLeft);
    Chain(A3At(60, 100), A3At(140, 100));
    EXPECT_EQ(m_pPit->WhichPlank(&m_nodes[1]), A3PlankType::eNoPlank);
}

TEST_F(A3PitTest, PlacingThePlankJoinsTheWalkingSideAndTakingItOutCutsBothSides)
{
    // SetupPit is expected to show the empty-pit sequence "Plank6" at depth 109 and to leave the
    // node cut off on both sides.
    Chain(A3At(60, 100), A3At(100, 140));
    ASSERT_EQ(m_pPit->m_eRightPlank, A3PlankType::eLeftDown);
    EXPECT_TRUE(m_pPit->m_pPlankAnim->m_bVisible);
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentSequenceHash(), hv::HashString("Plank6"));
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetPosition(), hv::Vector3(hv::Fixed(100), hv::Fixed(100), hv::Fixed(109)));

    // The wrong plank: refused, nothing changes.
    EXPECT_FALSE(m_pPit->PlankPlaced(A3PlankType::eLeftRight));
    // After a refusal, all four links stay cut, as SetupPit left them.
    EXPECT_EQ(m_pPit->m_ePlacedPlank, A3PlankType::eNoPlank);
    EXPECT_EQ(m_nodes[0].m_pNext, nullptr);
    EXPECT_EQ(m_nodes[1].m_pNext, nullptr);
    EXPECT_EQ(m_nodes[1].m_pPrevious, nullptr);
    EXPECT_EQ(m_nodes[2].m_pPrevious, nullptr);
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentSequenceHash(), hv::HashString("Plank6"));

    // The right one: shown, three links back; the node after keeps no way back.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // Placing the right plank twice has the same effect both times. Sequences are named by
        // plank value: LeftDown is plank 3, so the placed plank shows "Plank3".
        EXPECT_TRUE(m_pPit->PlankPlaced(A3PlankType::eLeftDown));
        EXPECT_EQ(m_pPit->m_ePlacedPlank, A3PlankType::eLeftDown);
        EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentSequenceHash(), hv::HashString("Plank3"));
        EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentFrame(), 0u);
        EXPECT_EQ(m_nodes[0].m_pNext, &m_nodes[1]);
        EXPECT_EQ(m_nodes[1].m_pNext, &m_nodes[2]);
        EXPECT_EQ(m_nodes[1].m_pPrevious, &m_nodes[0]);
        // Only the walking direction is rejoined: node 2 gets no back link, so the bridge is
        // crossed one way only.
        EXPECT_EQ(m_nodes[2].m_pPrevious, nullptr);
    }

    // Taken out: returned, the gap shows, both sides cut; again from the empty pit: none.
    EXPECT_EQ(m_pPit->RemovePlank(), A3PlankType::eLeftDown);
    EXPECT_EQ(m_pPit->m_ePlacedPlank, A3PlankType::eNoPlank);
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentSequenceHash(), hv::HashString("Plank6"));
    EXPECT_EQ(m_nodes[0].m_pNext, nullptr);
    EXPECT_EQ(m_nodes[1].m_pNext, nullptr);
    EXPECT_EQ(m_nodes[1].m_pPrevious, nullptr);
    EXPECT_EQ(m_nodes[2].m_pPrevious, nullptr);
    // Removing from a pit that is already empty returns eNoPlank and changes nothing.
    EXPECT_EQ(m_pPit->RemovePlank(), A3PlankType::eNoPlank);

    // The how-to-play forms do the same.
    m_pPit->HTPPlankPlaced(A3PlankType::eLeftDown);
    // The how-to-play forms are expected to join and cut the same links as PlankPlaced and
    // RemovePlank.
    EXPECT_EQ(m_nodes[0].m_pNext, &m_nodes[1]);
    m_pPit->HTPRemovePlank();
    EXPECT_EQ(m_nodes[0].m_pNext, nullptr);
}

// Highlight(true) switches to the "_Highlight" form of the current sequence and plays it in a
// loop. Highlight(false) goes back to the plain sequence at frame 0 with speed 0.
TEST_F(A3PitTest, HighlightLoopsTheLitSequenceOfWhatLiesInThePit)
{
    Chain(A3At(60, 100), A3At(140, 100));
    m_pPit->Highlight(true);
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentSequenceHash(), hv::HashString("Plank6_Highlight"));
    EXPECT_TRUE(m_pPit->m_pPlankAnim->GetLoop());
    EXPECT_NE(m_pPit->m_pPlankAnim->GetPlaybackSpeed(), hv::Fixed(0));
    m_pPit->Highlight(false);
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentSequenceHash(), hv::HashString("Plank6"));
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentFrame(), 0u);
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetPlaybackSpeed(), hv::Fixed(0));

    // Once LeftRight (plank 4) is placed, the highlight follows the placed plank:
    // "Plank4_Highlight" instead of the empty "Plank6".
    ASSERT_TRUE(m_pPit->PlankPlaced(A3PlankType::eLeftRight));
    m_pPit->Highlight(true);
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentSequenceHash(), hv::HashString("Plank4_Highlight"));
    m_pPit->Highlight(false);
    EXPECT_EQ(m_pPit->m_pPlankAnim->GetCurrentSequenceHash(), hv::HashString("Plank4"));
}

TEST_F(A3PitTest, APitLeftOutOfTheLevelRefusesEveryPlank)
{
    m_pPit->SetupPit(nullptr);
    EXPECT_FALSE(m_pPit->m_pPlankAnim->m_bVisible);
    EXPECT_EQ(m_pPit->m_eRightPlank, A3PlankType::eNoPlank);
    // Values 0..6 cover all seven planks, including plank 6, which has no ends.
    for (uint32_t n = 0; n <= 6; ++n)
        EXPECT_FALSE(m_pPit->PlankPlaced(static_cast<A3PlankType::A3PlankName>(n))) << n;
    EXPECT_EQ(m_pPit->RemovePlank(), A3PlankType::eNoPlank);

    // A node without both neighbours is refused the same way, and the path stays whole.
    A3Node a, b;
    a.m_pNext = &b;
    b.m_pPrevious = &a;
    // Node a has no previous node, so the pit is refused: m_pNode stays null and the links a <-> b
    // are not cut.
    m_pPit->SetupPit(&a);
    EXPECT_EQ(m_pPit->m_pNode, nullptr);
    EXPECT_EQ(a.m_pNext, &b);
    EXPECT_EQ(b.m_pPrevious, &a);
    EXPECT_FALSE(m_pPit->m_pPlankAnim->m_bVisible);
}

// The directions Up, Left, Down and Right are taken as 0..3 and the bits 1, 2, 4 and 8. For
// example, plank 3 = 2 | 4 has paths left and down. Direction 4 is no side, so it never has a
// path.
TEST(A3PlankTest, PlankHasPathExactlyForTheEndsOfEachShape)
{
    // Bits of up, left, down, right; plank 6 has no ends.
    int const ends[7] = {1 | 2, 1 | 4, 1 | 8, 2 | 4, 2 | 8, 4 | 8, 0};
    for (uint32_t plank = 0; plank < 7; ++plank) {
        for (uint32_t direction = 0; direction < 5; ++direction) {
            bool const expected = direction < 4 && (ends[plank] & (1 << direction)) != 0;
            EXPECT_EQ(A3Pit::PlankHasPath(static_cast<game::A3_DIRECTIONS>(direction),
                                          static_cast<A3PlankType::A3PlankName>(plank)),
                      expected)
                << plank << " " << direction;
        }
    }
    // Plank 7 is past the last shape and has no path in any direction.
    EXPECT_FALSE(A3Pit::PlankHasPath(game::eA3Up, static_cast<A3PlankType::A3PlankName>(7)));
}

} // namespace
