// The level layout: the path, its pits and the charms read from a layout frame, and the
// scene's direction rule.
#include <gtest/gtest.h>

#include "tests/game/a3/A3Fixture.h"
#include "tests/game/a3/A3SceneTestAccess.h"

namespace {

using game::A3Node;
using game::A3PlankType;

class A3LayoutTest : public A3SceneTest {};

// SetupPath is expected to put node i at x = 20 + 20 i and y = 100, and to link each node to its
// neighbours. SetupPits then cuts the links on both sides of each pit's node. Running SetupPath
// again must rejoin them, so it can reset the path between layouts.
TEST_F(A3LayoutTest, SetupPathPlacesAndLinksEveryNodeAndJoinsWhatPitsCut)
{
    game::A3Scene& s = Build();
    A3LayoutFrame frame = PathFrame(StraightPath());
    // Node 2 sits at x = 20 + 20 * 2 = 60, which lies inside 56..64. Node 8 sits at x = 180,
    // inside 176..184. No other node falls in either rectangle.
    frame.rects = {{"Pit0", {56, 90, 64, 110}}, {"Pit1", {176, 90, 184, 110}}}; // nodes 2 and 8
    WriteLayout("A3_TestPath", {frame});
    UseLayout("A3_TestPath");

    s.SetupPath();
    // The last node is node 14 at x = 300. The depth expected here is 110, while a pit's plank is
    // expected one step nearer, at 109.
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        // z is the background's depth, as the point reads.
        EXPECT_EQ(Inside(s).m_path[i].m_Position, hv::Vector3(hv::Fixed(20 + 20 * i), hv::Fixed(100), hv::Fixed(110)));
        // IndexOf is expected to give -1 at both ends: node 14 has no next node and node 0 has no
        // previous one.
        EXPECT_EQ(IndexOf(Inside(s).m_path[i].m_pNext), i < 14 ? i + 1 : -1);
        EXPECT_EQ(IndexOf(Inside(s).m_path[i].m_pPrevious), i > 0 ? i - 1 : -1);
    }
    s.SetupPits();
    EXPECT_EQ(IndexOf(Inside(s).m_pPits[0]->m_pNode), 2);
    EXPECT_EQ(IndexOf(Inside(s).m_pPits[1]->m_pNode), 8);
    // A pit cuts the link into its node from the node before, and the link back into its node from
    // the node after. For pits at 2 and 8, that cuts node 1's forward link and node 9's back link.
    EXPECT_EQ(Inside(s).m_path[1].m_pNext, nullptr);
    EXPECT_EQ(Inside(s).m_path[9].m_pPrevious, nullptr);

    // Calling SetupPath a second time has to restore all 14 forward and 14 back links, including
    // the four that SetupPits cut.
    s.SetupPath();
    for (int i = 1; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Inside(s).m_path[i - 1].m_pNext, &Inside(s).m_path[i]);
        EXPECT_EQ(Inside(s).m_path[i].m_pPrevious, &Inside(s).m_path[i - 1]);
    }
    EXPECT_EQ(Inside(s).m_path[0].m_pPrevious, nullptr);
    EXPECT_EQ(Inside(s).m_path[14].m_pNext, nullptr);
}

// Each row of the table becomes its own layout frame, and row r is checked against frame r.
struct PitsRow {
    char const* name;
    std::vector<std::pair<std::string, A3Box>> rects;
    int nodes[4];        // the node each pit takes, -1 none
    size_t diagnostics;  // pits left out for lying where no pit can
};

// Worked rows: x 90..125 holds nodes 4 (x 100) and 5 (x 120), and the pit takes node 4. A
// zero-size rectangle at (100, 100) still holds node 4. Nodes 4 and 5 are neighbours, so the later
// pit is left out with one diagnostic. Pits need both neighbours, so nodes 0 and 14 are refused.
TEST_F(A3LayoutTest, SetupPitsGivesEachPitTheFirstNodeInsideItsRectangle)
{
    // Nodes at x = 20 + 20 i, y = 100.
    PitsRow const rows[] = {
        {"a node on the border belongs to the pit", {{"Pit0", {60, 100, 70, 120}}}, {2, -1, -1, -1}, 0},
        {"two nodes inside: the lower", {{"Pit0", {90, 95, 125, 105}}}, {4, -1, -1, -1}, 0},
        {"none inside: hidden, out of play", {{"Pit0", {61, 50, 79, 60}}, {"Pit1", {100, 100, 100, 100}}},
         {-1, 4, -1, -1}, 0},
        {"node 0 cannot hold a pit", {{"Pit0", {10, 90, 30, 110}}, {"Pit1", {90, 90, 110, 110}}}, {-1, 4, -1, -1}, 1},
        {"node 14 cannot hold a pit", {{"Pit2", {300, 90, 320, 110}}}, {-1, -1, -1, -1}, 1},
        {"a neighbour of an earlier pit", {{"Pit0", {95, 95, 105, 105}}, {"Pit1", {115, 95, 125, 105}}},
         {4, -1, -1, -1}, 1},
        {"one node for two rectangles", {{"Pit0", {95, 95, 105, 105}}, {"Pit3", {98, 98, 102, 102}}},
         {4, -1, -1, -1}, 1},
        {"four pits apart", {{"Pit0", {60, 100, 60, 100}}, {"Pit1", {100, 100, 100, 100}},
                             {"Pit2", {140, 100, 140, 100}}, {"Pit3", {280, 100, 280, 100}}},
         {2, 4, 6, 13}, 0},
    };
    game::A3Scene& s = Build();
    std::vector<A3LayoutFrame> frames;
    for (PitsRow const& row : rows) {
        A3LayoutFrame f = PathFrame(StraightPath());
        f.rects = row.rects;
        frames.push_back(f);
    }
    WriteLayout("A3_TestPits", frames);
    for (size_t r = 0; r < std::size(rows); ++r) {
        PitsRow const& row = rows[r];
        SCOPED_TRACE(row.name);
        UseLayout("A3_TestPits", static_cast<uint32_t>(r));
        // Debug lines are cleared on each row, so Diagnostics counts only the messages of this
        // row.
        device::ClearDebugLines();
        // SetupPath runs first on each row, which rejoins the links the previous row's pits cut.
        s.SetupPath();
        s.SetupPits();
        int inUse = 0;
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            game::A3Pit const& pit = *Inside(s).m_pPits[k];
            EXPECT_EQ(IndexOf(pit.m_pNode), row.nodes[k]);
            // A pit's plank animation shows only when the pit has a node. A pit that is in use is
            // expected to hold no placed plank but to know its right plank: on a straight path,
            // that is always eLeftRight.
            EXPECT_EQ(pit.m_pPlankAnim->m_bVisible, row.nodes[k] >= 0);
            EXPECT_EQ(pit.m_ePlacedPlank, A3PlankType::eNoPlank);
            EXPECT_EQ(pit.m_eRightPlank, row.nodes[k] >= 0 ? A3PlankType::eLeftRight : A3PlankType::eNoPlank);
            if (row.nodes[k] >= 0) {
                ++inUse;
                A3Node const& n = Inside(s).m_path[row.nodes[k]];
                EXPECT_EQ(n.m_pNext, nullptr);
                EXPECT_EQ(n.m_pPrevious, nullptr);
                // Only these two neighbour links are checked, because a pit node always has a node
                // before and after it.
                EXPECT_EQ(Inside(s).m_path[row.nodes[k] - 1].m_pNext, nullptr);
                EXPECT_EQ(Inside(s).m_path[row.nodes[k] + 1].m_pPrevious, nullptr);
                EXPECT_EQ(pit.m_pPlankAnim->GetPosition(),
                          hv::Vector3(hv::Fixed(20 + 20 * row.nodes[k]), hv::Fixed(100), hv::Fixed(109)));
            }
        }
        // Every link not cut by a pit in use is whole.
        int cut = 0;
        // Only forward links are counted. Each pit in use cuts two of them: the one into its node
        // and the one out of it. The row with four pits therefore expects 8.
        for (int i = 1; i < 15; ++i)
            cut += Inside(s).m_path[i - 1].m_pNext == nullptr ? 1 : 0;
        EXPECT_EQ(cut, 2 * inUse);
        // Each left-out pit adds one message, and the same messages must also name the frame they
        // came from.
        EXPECT_EQ(Diagnostics("which cannot hold a pit"), row.diagnostics);
        if (row.diagnostics != 0) {
            EXPECT_EQ(Diagnostics("layout frame " + std::to_string(r)), row.diagnostics);
        }
    }
}

// A charm named in the frame is expected to be eHidden and still visible, while a charm missing
// from the frame is eOff and not visible.
TEST_F(A3LayoutTest, SetupCharmsSwitchesOnOnlyTheCharmsTheFrameHas)
{
    game::A3Scene& s = Build();
    A3LayoutFrame f = PathFrame(StraightPath());
    f.points.push_back({"Charm0", {150, 40}});
    f.points.push_back({"Charm2", {300, 60}});
    A3LayoutFrame all = PathFrame(StraightPath());
    for (int k = 0; k < 4; ++k)
        all.points.push_back({"Charm" + std::to_string(k), {int16_t(100 + 50 * k), 30}});
    WriteLayout("A3_TestCharms", {all, f});
    // Frame 0 names all four charms, so every charm starts as eHidden.
    UseLayout("A3_TestCharms", 0);
    s.SetupCharms();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Inside(s).m_pCharms[k]->m_eState, game::CharmState::eHidden) << k;

    // Loading frame 1 after frame 0 checks that SetupCharms also turns off the charms the new
    // frame lacks, not only that it switches on the ones it has.
    UseLayout("A3_TestCharms", 1);
    s.SetupCharms();
    game::CharmState::CharmStateEnum const expected[] = {game::CharmState::eHidden, game::CharmState::eOff,
                                                         game::CharmState::eHidden, game::CharmState::eOff};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Inside(s).m_pCharms[k]->m_eState, expected[k]);
        EXPECT_EQ(Inside(s).m_pCharms[k]->m_pAnimation->m_bVisible, expected[k] != game::CharmState::eOff);
    }
    EXPECT_EQ(Inside(s).m_pCharms[0]->m_pAnimation->GetPosition().xy(), A3At(150, 40).xy());
    EXPECT_EQ(Inside(s).m_pCharms[2]->m_pAnimation->GetPosition().xy(), A3At(300, 60).xy());
    // Only x and y come from the layout point. The depth is expected to be 105 for every charm.
    EXPECT_EQ(Inside(s).m_pCharms[0]->m_pAnimation->GetPosition().z, hv::Fixed(105));
}

// The larger of |x| and |y| picks the axis, and a tie counts as horizontal. x >= 0 gives Right, so
// (0, 0) and (5, -5) are Right. y grows downward, so (1, 2) is Down.
TEST(A3DirectionTest, DirectionOfTakesTheDominantAxisWithTiesHorizontal)
{
    struct Row {
        int x, y;
        game::A3_DIRECTIONS expected;
    } const rows[] = {
        {0, 0, game::eA3Right}, {5, -5, game::eA3Right}, {5, 5, game::eA3Right}, {-5, 5, game::eA3Left},
        {1, -2, game::eA3Up},   {1, 2, game::eA3Down},   {0, 3, game::eA3Down},  {-7, 0, game::eA3Left},
    };
    for (Row const& r : rows)
        EXPECT_EQ(game::A3Scene::DirectionOf(A3At(r.x, r.y)), r.expected) << r.x << ", " << r.y;
}

TEST_F(A3LayoutTest, ThePlaceholderLevelOneOpensWithItsFourPitsAndCharms)
{
    // The scene manager builds the scene; a later visit's first puzzle lays out frame 0.
    Save().Set(game::GameSaveData::kA3ShowHowToPlay, 0);
    hv::Settings::s_pSettings->SetU32Value("A3_Level", 1);
    JumpTo(game::SceneIds::eActivity3);
    auto* s = dynamic_cast<game::A3Scene*>(Scenes()->GetScene());
    ASSERT_NE(s, nullptr);
    // The wait is capped at 200 frames so a round that never reaches eWaitForAnswer cannot hang
    // the test. The ASSERT below then reports it.
    for (int i = 0; i < 200 && Inside(*s).m_questionManager.GetState() != hvfw::QuestionManager::eWaitForAnswer; ++i)
        Frame();
    ASSERT_EQ(Inside(*s).m_questionManager.GetState(), hvfw::QuestionManager::eWaitForAnswer);
    // Level 1 is expected to show the "Level1" sequence of the background at frame 0, which is the
    // frame the pits and charms were read from.
    EXPECT_EQ(Inside(*s).m_pBackground->GetCurrentSequenceHash(), hv::HashString("Level1"));
    EXPECT_EQ(Inside(*s).m_pBackground->GetCurrentFrame(), 0u);
    int pits = 0;
    for (game::A3Pit* pit : Inside(*s).m_pPits) {
        if (pit->m_pNode != nullptr) {
            ++pits;
            EXPECT_NE(pit->m_eRightPlank, A3PlankType::eNoPlank);
        }
    }
    EXPECT_EQ(pits, 4);
    for (game::A3Charm* charm : Inside(*s).m_pCharms)
        EXPECT_NE(charm->m_eState, game::CharmState::eOff);
    EXPECT_EQ(s->GetScoreString(), "0");
    EXPECT_EQ(Diagnostics("which cannot hold a pit"), 0u);
}

} // namespace
