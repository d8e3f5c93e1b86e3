// The later zones' placed objects on the placeholder title's zone 4, whose first area
// holds a step-up chair, two bushes (type 1 with "loop" 0, type 2 flipped and looping),
// a geode of type 1 and three wisps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureInventoryItem.h"
#include "src/common/activity/adventure/interactables/AdventureBush.h"
#include "src/common/activity/adventure/interactables/AdventureGeode.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"

namespace laterzone {

class LaterZoneObjects : public SceneHarness {
protected:
    static constexpr uint32_t kZone4 = 3;

    void EnterZone4()
    {
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, kZone4);
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
    }
    static game::AdventureScene* Scene()
    {
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    template <class T>
    static std::vector<T*> Placed()
    {
        std::vector<T*> out;
        if (hvfw::Arena* arena = Scene()->GetCurrentArena())
            arena->GetAgentsByType<T>(out);
        return out;
    }
    template <class T>
    static T* PlacedOfType(uint32_t type)
    {
        for (T* t : Placed<T>())
            if (t->GetType() == type)
                return t;
        return nullptr;
    }
    static uint32_t Seq(hv::TileAnimation* anim) { return anim != nullptr ? anim->GetCurrentSequenceHash() : 0; }
    static std::string SatchelNames()
    {
        game::SatchelInventory& s = Scene()->GetSatchel();
        std::string out;
        for (unsigned int k = 0; k < 5; ++k)
            out += (k ? " " : "") + (s.at(k) ? s.at(k)->GetName() : std::string("-"));
        return out;
    }
};

} // namespace laterzone

using laterzone::LaterZoneObjects;

TEST_F(LaterZoneObjects, TheLevelPlacesEveryObjectOnItsArt)
{
    EnterZone4();
    ASSERT_EQ(Placed<game::AdventureBush>().size(), 2u);
    ASSERT_EQ(Placed<game::AdventureGeode>().size(), 1u);
    game::AdventureBush* bush = PlacedOfType<game::AdventureBush>(2);
    ASSERT_NE(bush, nullptr);
    EXPECT_EQ(Seq(bush->GetTileAnimation()), hv::HashString("Bush2_Idle"));
    EXPECT_TRUE(bush->GetTileAnimation()->GetHFlip()) << "Init keeps the level's flip";
    EXPECT_TRUE(bush->IsCollidable());
    EXPECT_TRUE(bush->GetParticle().m_bFixed);
    EXPECT_EQ(bush->GetCollider(), hv::HashString("Hotspot0"));
    hv::CollisionPool* interactables = Scene()->GetCollisionPoolMap().GetPool(hv::HashString("Interactable"));
    ASSERT_NE(interactables, nullptr);
    EXPECT_TRUE(interactables->Contains(bush->GetCollisionHull()));
    game::AdventureGeode* geode = Placed<game::AdventureGeode>().front();
    EXPECT_EQ(geode->GetType(), 1u);
    EXPECT_EQ(Seq(geode->GetTileAnimation()), hv::HashString("Geode1_Idle"));
    EXPECT_EQ(geode->GetHitPoints(), 3);
    EXPECT_TRUE(interactables->Contains(geode->GetCollisionHull()));
    // "type" stops at the object; everything else reaches the character.
    EXPECT_TRUE(geode->HandleAction(hv::HashString("type"), 0));
    EXPECT_EQ(geode->GetType(), 0u);
    EXPECT_TRUE(geode->HandleAction(hv::HashString("taps"), 3));
    EXPECT_EQ(geode->GetRequiredTaps(), 3u);
}

TEST_F(LaterZoneObjects, ARubShakesTheBushOnceThenItRestsOnItsIdleFrame)
{
    struct Case {
        char const* what;
        uint32_t type;
        bool secondRubMidShake;
        bool loopAfter; // the level's flag, put back
    };
    std::vector<Case> const cases = {
        {"loop 0", 1, false, false},
        {"looping on: the shake still ends", 2, false, true},
        {"a second rub during the shake", 1, true, false},
    };
    for (Case const& c : cases) {
        EnterZone4();
        game::AdventureBush* bush = PlacedOfType<game::AdventureBush>(c.type);
        ASSERT_NE(bush, nullptr) << c.what;
        hv::TileAnimation* body = bush->GetTileAnimation();
        std::string const prefix = "Bush" + std::to_string(c.type);
        bush->OnRub();
        Frame();
        EXPECT_EQ(Seq(body), hv::HashString((prefix + "_Shake").c_str())) << c.what;
        EXPECT_EQ(bush->GetSequencer().HasSeqID(game::AdventureBush::kShakeWaitId), 1u) << c.what;
        if (c.secondRubMidShake) {
            Frame();
            bush->OnRub();
            EXPECT_EQ(bush->GetSequencer().HasSeqID(game::AdventureBush::kShakeWaitId), 1u)
                << c.what << ": nothing more queued";
        }
        int frames = 0;
        while (!bush->GetSequencer().IsEmpty() && frames < 200) {
            Frame();
            ++frames;
        }
        EXPECT_LT(frames, 200) << c.what << ": the shake ends";
        // Six frames at 12 a second: about half a second, and no second pass.
        EXPECT_LE(frames * kFrameMs, 1000u) << c.what;
        EXPECT_EQ(Seq(body), hv::HashString((prefix + "_Idle").c_str())) << c.what;
        EXPECT_EQ(body->GetCurrentFrame(), 0) << c.what;
        EXPECT_FALSE(body->GetHFlip()) << c.what << ": the idle frame shows unflipped after a shake";
        EXPECT_EQ(body->GetLoop(), c.loopAfter) << c.what;
        // A later rub shakes again.
        bush->OnRub();
        Frame();
        EXPECT_EQ(Seq(body), hv::HashString((prefix + "_Shake").c_str())) << c.what;
    }
}

TEST_F(LaterZoneObjects, TapsCrackAndBreakTheGeodeAndTheFourthGivesTheStone)
{
    struct Case {
        char const* what;
        int fullBefore; // items put in the satchel first
        std::vector<std::string> shown;  // after each tap
        std::vector<int> hitPoints;
        std::string satchel;             // after the taps
    };
    std::vector<Case> const cases = {
        {"five taps",
         0,
         {"Geode1_Crack0", "Geode1_Crack1", "Geode1_Break1", "Geode1_Break0", "Geode1_Break0"},
         {2, 1, 0, 0, 0},
         "MagicStone - - - -"},
        {"a full satchel keeps the stone in the geode",
         5,
         {"Geode1_Crack0", "Geode1_Crack1", "Geode1_Break1", "Geode1_Break1"},
         {2, 1, 0, 0},
         "Ring Seed Crown Orb Rod"},
    };
    for (Case const& c : cases) {
        EnterZone4();
        game::AdventureGeode* geode = Placed<game::AdventureGeode>().front();
        hv::TileAnimData* items = Scene()->GetAnimDataMap().GetAnimData("InventoryItems");
        char const* const names[] = {"Ring", "Seed", "Crown", "Orb", "Rod"};
        for (int i = 0; i < c.fullBefore; ++i)
            Scene()->GetSatchel().AddItem(names[i], items, 0);
        game::AdventureCharacter* target = Scene()->GetWalkTarget();
        for (size_t i = 0; i < c.shown.size(); ++i) {
            geode->OnTouch(hv::Vector2());
            Frame();
            EXPECT_EQ(Seq(geode->GetTileAnimation()), hv::HashString(c.shown[i].c_str())) << c.what << " tap " << i + 1;
            EXPECT_EQ(geode->GetHitPoints(), c.hitPoints[i]) << c.what << " tap " << i + 1;
        }
        EXPECT_EQ(SatchelNames(), c.satchel) << c.what;
        EXPECT_EQ(Scene()->GetWalkTarget(), target) << c.what << ": a tap on a geode sends nobody walking";
        if (c.fullBefore == 5) {
            EXPECT_FALSE(geode->IsStoneGiven());
            // Room again: the next tap gives the stone.
            Scene()->GetSatchel().Erase(2);
            geode->OnTouch(hv::Vector2());
            EXPECT_TRUE(geode->IsStoneGiven()) << c.what;
            EXPECT_EQ(SatchelNames(), "Ring Seed MagicStone Orb Rod") << c.what;
            EXPECT_EQ(Seq(geode->GetTileAnimation()), hv::HashString("Geode1_Break0")) << c.what;
        } else {
            EXPECT_TRUE(geode->IsStoneGiven());
        }
        // Holding or rubbing it does nothing.
        uint32_t const before = Seq(geode->GetTileAnimation());
        geode->OnHeld(hv::Vector2());
        geode->OnRub();
        EXPECT_EQ(Seq(geode->GetTileAnimation()), before) << c.what;
    }
}
