// Agents of the current scene by name and type, in the current area first and then in
// the global arena; showing and hiding them.
#include "engine/animation/TileAnimation.h"
#include "engine/physics/RectangleHull.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "framework/world/Arena.h"
#include "framework/world/SpawnPoint.h"
#include "tests/game/quests/QuestFixture.h"

namespace questtest {
namespace {

class LookupTest : public QuestTest {
protected:
    // A null arena yields null instead of a lookup; names are matched through their HashString.
    static hv::Agent* InArena(hvfw::Arena* arena, char const* name)
    {
        return arena != nullptr ? arena->GetAgentByName(hv::HashString(name)) : nullptr;
    }
};

TEST_F(LookupTest, NameAndTypeAcrossBothArenas)
{
    EnterQuestZone();
    game::AdventureQuest* q = Quest(4);
    hvfw::Arena* global = Scene()->GetGlobalArena();
    ASSERT_NE(InArena(global, "Twin"), nullptr);
    ASSERT_NE(InArena(global, "Solo"), nullptr);

    // Each row pairs a lookup with the agent it should return. The rows show that the current
    // area's arena is asked first, that an agent of the wrong type there is passed over for the
    // global arena's, and that a type or name matched by neither gives null.
    struct Row {
        char const* what;
        hv::Agent* found;
        hv::Agent* expected;
    };
    // Area 1: "Twin" there is a spawn point; the global "Twin" is a character.
    Row const area1[] = {
        {"a spawn point asked as one: the area's", q->GetAgentFromScene<hvfw::SpawnPoint>("Twin"),
         InArena(Scene()->GetCurrentArena(), "Twin")},
        {"a character: the area's is none, the global one answers",
         q->GetAgentFromScene<game::AdventureCharacter>("Twin"), InArena(global, "Twin")},
        {"by hash as well", q->GetAgentFromScene<hv::Character>(hv::HashString("Twin")), InArena(global, "Twin")},
        {"only in the global arena", q->GetAgentFromScene<game::AdventureCharacter>("Solo"), InArena(global, "Solo")},
        {"a type neither is", q->GetAgentFromScene<game::AdventureWalker>("Twin"), nullptr},
        {"a name nobody has", q->GetAgentFromScene<hv::Agent>("Nobody"), nullptr},
    };
    for (Row const& row : area1)
        EXPECT_EQ(row.found, row.expected) << row.what;

    // The loop waits up to 120 frames for the transition; the check is against GetArena(1), the
    // arena the transition should have made current.
    Scene()->TransitionToArena(2, hv::HashString("Tamsra_0"), hv::Vector2(), 2);
    for (int i = 0; i < 120 && Scene()->GetCurrentArena() != Scene()->GetArena(1); ++i)
        Frame();
    ASSERT_EQ(Scene()->GetCurrentArena(), Scene()->GetArena(1));
    // In this area, "Twin" is a separate character from the global one, so the character lookup
    // returns the area's agent. The spawn-point lookup finds no spawn point there and returns
    // null.
    hv::Agent* areaTwin = InArena(Scene()->GetCurrentArena(), "Twin");
    ASSERT_NE(areaTwin, nullptr);
    ASSERT_NE(areaTwin, InArena(global, "Twin"));
    EXPECT_EQ(q->GetAgentFromScene<game::AdventureCharacter>("Twin"), areaTwin);
    EXPECT_EQ(q->GetAgentFromScene<hvfw::SpawnPoint>("Twin"), nullptr);
}

TEST_F(LookupTest, EnableAndDisableShowAndHideWithTheirCollision)
{
    EnterQuestZone();
    game::AdventureQuest* q = Quest(4);
    hv::Character* solo = q->GetAgentFromScene<hv::Character>("Solo");
    ASSERT_NE(solo, nullptr);
    ASSERT_NE(solo->GetTileAnimation(), nullptr);
    ASSERT_NE(solo->GetCollisionHull(), nullptr);

    // Disabling hides the tile animation and turns off collision, but it leaves the agent in its
    // arena.
    EXPECT_TRUE(q->DisableAgentFromScene(hv::HashString("Solo")));
    EXPECT_FALSE(solo->GetTileAnimation()->m_bVisible);
    EXPECT_FALSE(solo->GetCollisionHull()->m_bCollidable);
    // Still in its arena, still found.
    EXPECT_EQ(q->GetAgentFromScene<hv::Character>("Solo"), solo);

    EXPECT_TRUE(q->EnableAgentFromScene("Solo", true));
    EXPECT_TRUE(solo->GetTileAnimation()->m_bVisible);
    EXPECT_TRUE(solo->GetCollisionHull()->m_bCollidable);

    // A spawn point is no character; a missing name neither.
    EXPECT_FALSE(q->EnableAgentFromScene("Nobody", false));
    // This succeeds because the lookup passes over the area's spawn point and reaches the global
    // "Twin" character.
    EXPECT_TRUE(q->EnableAgentFromScene("Twin", false));

    // The queued form acts when its step is reached.
    q->SeqDisableAgentFromScene(hv::HashString("Solo"));
    // The queued disable has not run yet; the next frame reaches its step.
    EXPECT_TRUE(solo->GetTileAnimation()->m_bVisible);
    Frame();
    EXPECT_FALSE(solo->GetTileAnimation()->m_bVisible);
}

TEST_F(LookupTest, TouchOnACharacterByItsCollisionRectangle)
{
    EnterQuestZone();
    game::AdventureQuest* q = Quest(4);
    // The heroine's art has a collision rectangle.
    game::AdventureCharacter* her = &Walker();
    hv::RectangleHull* hull = her->GetCollisionHull();
    ASSERT_NE(hull, nullptr);
    // With the width above 2, a one-unit offset from the centre still lies inside the rectangle.
    ASSERT_GT(hull->GetWidth(), hv::Fixed(2));
    EXPECT_FALSE(q->CurrentTouchCollidesWithCharacter(her)) << "no touch";
    EXPECT_FALSE(q->CurrentTouchCollidesWithCharacter(nullptr));
    // Touch points are in screen space, so the hull's world position is converted with the scene
    // camera before the offsets are added.
    hv::Vector3 const centre = Scene()->GetCamera().WorldToScreen(hull->m_pParticle->m_vPosition);
    hv::Screen* screen = hv::ScreenManager::Get();
    hv::Screen::MultiTouchState touch;
    touch.m_bDown = 1;
    struct Row {
        int dx, dy;
        bool hits;
    };
    // Offsets of (0,0) and (1,1) fall inside the rectangle; 200 to the side and 150 up fall
    // outside.
    Row const rows[] = {{0, 0, true}, {1, 1, true}, {200, 0, false}, {0, -150, false}};
    for (Row const& row : rows) {
        touch.m_vCurrent = hv::Vector2(centre.x + hv::Fixed(row.dx), centre.y + hv::Fixed(row.dy));
        // Replaces the screen's touch list with this single touch for each row.
        screen->m_TouchStates.assign(1, touch);
        EXPECT_EQ(q->CurrentTouchCollidesWithCharacter(her), row.hits) << row.dx << "," << row.dy;
    }
    // The screen manager is shared, so the fake touch is removed before later tests run.
    screen->m_TouchStates.clear();
}

} // namespace
} // namespace questtest
