#ifndef TESTS_GAME_ENEMIES_ENEMYFIXTURE_H
#define TESTS_GAME_ENEMIES_ENEMYFIXTURE_H

// Zone-1 enemies and companions on the light harness: the adventure scene of the
// adventure-scene suite's zone-5 fixture (the heroine at (100, 400) in area 1), with
// small art of the suite's own written into the copied title:
//   "TestGuard":   40 x 60, "Facing<Dir>" (2 frames) and every "<Dir>To<Dir>" turn
//                  (2 frames), its sight "Hotspot0" over the top third of the frame;
//   "TestBear":    "GrumvaldBush_Idle" (3 frames), "_Tell0" and "_Tell1" (2 frames),
//                  "_Alert" and "_Return" (2 frames), a "HitBox" over the whole frame;
//   "TestBearPlain": "GrumvaldWall_Idle", "_Tell", "_Alert", "_Return", no numbered tell;
//   "TestLookout": 40 x 40, "FacingDown" and "GrumvaldWall_Idle" (1 frame), its sight
//                  the whole frame, its "TouchRect" the middle 20 x 20;
//   "TestStepper": "GrumvaldBush_Idle" (4 frames) with "SoundFX" markers: SFX_Step1,
//                  SFX_GrumvaldQuiet, a name of no sound, none;
//   "TestMum":     "Mum_Idle", "Mum_Anxious", "LipFlap4", "LipFlap5" (2 frames), the
//                  point "Crown" at (20, 4) on every frame but "Mum_Anxious"'s second;
//   "InteractivesZone1" (replacing the title's): 40 x 40, the pantry's door sequences
//                  ("_Open" and "_Close" 2 frames) with "PantryDoor" (4, 4)-(36, 36),
//                  "Hanging_Meat" bounded by (10, 10)-(20, 20) and
//                  "StoreRoom_Pantry_Mouse" (2 frames) by (24, 28)-(34, 38).
// Enemies are driven directly, one step being the enemy's update and then its body's,
// as the scene runs them; at 1000 frames a second every step shows the next frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"

namespace enemytest {

inline std::vector<std::string> Directions()
{
    return {"Up", "Down", "Left", "Right"};
}

inline content::PlaceholderAnimDesc GuardArt()
{
    content::PlaceholderAnimDesc d{"TestGuard", {}, 40, 60, {"Origin"}, {"TouchRect", "Collision0"}, {}, {}};
    for (std::string const& a : Directions()) {
        d.sequences.push_back({"Facing" + a, 2});
        for (std::string const& b : Directions())
            d.sequences.push_back({a + "To" + b, 2});
    }
    d.placedRects = {{"Hotspot0", {{0, 0, 40, 20}}}};
    return d;
}

inline void WriteEnemyArt(std::string const& title)
{
    std::string const dir = title + "/AnimData";
    content::PlaceholderAnim::Write(dir, GuardArt());
    content::PlaceholderAnim::Write(
        dir, {"TestBear",
              {{"GrumvaldBush_Idle", 3}, {"GrumvaldBush_Tell0", 2}, {"GrumvaldBush_Tell1", 2}, {"GrumvaldBush_Alert", 2},
               {"GrumvaldBush_Return", 2}},
              40, 40, {"Origin"}, {"HitBox", "TouchRect", "Collision0"}, {}, {}});
    content::PlaceholderAnim::Write(
        dir, {"TestBearPlain",
              {{"GrumvaldWall_Idle", 3}, {"GrumvaldWall_Tell", 2}, {"GrumvaldWall_Alert", 2}, {"GrumvaldWall_Return", 2}},
              40, 40, {"Origin"}, {"TouchRect", "Collision0"}, {}, {}});
    content::PlaceholderAnimDesc lookout{"TestLookout", {{"FacingDown", 1}, {"GrumvaldWall_Idle", 1}}, 40, 40,
                                         {"Origin"}, {"Hotspot0", "Collision0"}, {}, {}};
    lookout.placedRects = {{"TouchRect", {{10, 10, 30, 30}}}};
    content::PlaceholderAnim::Write(dir, lookout);

    content::PlaceholderAnimDesc stepper{"TestStepper", {{"GrumvaldBush_Idle", 4}}, 40, 40, {"Origin"}, {}, {}, {}};
    content::TileAnimDesc anim = content::PlaceholderAnim::Describe(stepper);
    anim.sequences.front().markers.push_back(
        {hv::HashString("SoundFX"),
         {hv::HashString("SFX_Step1"), hv::HashString("SFX_GrumvaldQuiet"), hv::HashString("SFX_NoSuchSound"), 0}});
    content::TileAnimWriter::Write(dir, "TestStepper", anim);

    content::PlaceholderAnimDesc mum{"TestMum", {{"Mum_Idle", 2}, {"Mum_Anxious", 2}, {"LipFlap4", 2}, {"LipFlap5", 2}},
                                     40, 40, {"Origin"}, {}, {}, {{"Crown", 20, 4}}};
    content::TileAnimDesc mumAnim = content::PlaceholderAnim::Describe(mum);
    for (content::AnimSequence& seq : mumAnim.sequences) {
        if (seq.name != hv::HashString("Mum_Anxious"))
            continue;
        for (content::AnimPointSeries& points : seq.points) {
            if (points.name == hv::HashString("Crown"))
                points.points.resize(1); // the writer leaves the second frame without it
        }
    }
    content::TileAnimWriter::Write(dir, "TestMum", mumAnim);

    content::PlaceholderAnimDesc pantry{"InteractivesZone1",
                                        {{"StoreRoom_Pantry_Closed", 1},
                                         {"StoreRoom_Pantry_Open", 2},
                                         {"StoreRoom_Pantry_Opened", 1},
                                         {"StoreRoom_Pantry_Close", 2},
                                         {"Hanging_Meat", 1},
                                         {"StoreRoom_Pantry_Mouse", 2}},
                                        40, 40, {"Origin"}, {}, {}, {}};
    pantry.placedRects = {{"PantryDoor", {{4, 4, 36, 36}}}};
    content::TileAnimDesc pantryAnim = content::PlaceholderAnim::Describe(pantry);
    for (content::AnimSequence& seq : pantryAnim.sequences) {
        for (content::AnimRectSeries& rects : seq.rects) {
            if (rects.name != content::PlaceholderAnim::kDefaultBounds)
                continue;
            if (seq.name == hv::HashString("Hanging_Meat"))
                rects.rects.assign(seq.frames.size(), content::AnimRect{10, 10, 20, 20});
            if (seq.name == hv::HashString("StoreRoom_Pantry_Mouse"))
                rects.rects.assign(seq.frames.size(), content::AnimRect{24, 28, 34, 38});
        }
    }
    content::TileAnimWriter::Write(dir, "InteractivesZone1", pantryAnim);
}

class EnemyTest : public advtest::AdventureSceneTest {
protected:
    static void SetUpTestSuite()
    {
        advtest::AdventureSceneTest::SetUpTestSuite();
        if (!Title().empty())
            WriteEnemyArt(Title());
    }

    void TearDown() override
    {
        m_enemies.clear();
        m_agents.clear();
        advtest::AdventureSceneTest::TearDown();
    }

    // An enemy of the art with the level attributes "name" and "pattern", at (x, y)
    // (its "Origin", the frame's bottom centre), initialised, its body at 1000 fps.
    game::SneakPastEnemy* MakeEnemy(char const* art, char const* name, uint32_t pattern, int x = 400, int y = 250)
    {
        game::SneakPastEnemy* e =
            new game::SneakPastEnemy(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData(art));
        m_enemies.emplace_back(e);
        e->SetPosition(hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed()));
        e->HandleAction(hv::HashString("name"), hv::HashString(name));
        e->HandleAction(game::SneakPastEnemy::kKeyPattern, pattern);
        e->Init();
        e->GetTileAnimation()->SetFramesPerSecond(hv::Fixed(1000));
        return e;
    }

    // n steps of the enemy; each change of the sequence its body shows is recorded.
    static void Step(game::SneakPastEnemy& e, int n, std::vector<std::string>& shown,
                     std::vector<std::string> const& names, uint32_t dt = 33)
    {
        for (int i = 0; i < n; ++i) {
            e.Update(dt);
            e.GetTileAnimation()->Update(dt);
            Record(e, shown, names);
        }
    }
    static void Record(game::SneakPastEnemy& e, std::vector<std::string>& shown, std::vector<std::string> const& names)
    {
        uint32_t const now = e.GetTileAnimation()->GetCurrentSequenceHash();
        if (!shown.empty() && hv::HashString(shown.back().c_str()) == now)
            return;
        std::string name = "?";
        for (std::string const& n : names) {
            if (hv::HashString(n.c_str()) == now)
                name = n;
        }
        shown.push_back(name);
    }

    static std::vector<std::string> GuardSequences()
    {
        std::vector<std::string> names;
        for (content::PlaceholderSequence const& s : GuardArt().sequences)
            names.push_back(s.name);
        return names;
    }

    // Any placed object of the art at (x, y), initialised.
    template <class T>
    T* Make(char const* art, int x = 300, int y = 300)
    {
        T* t = new T(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData(art));
        m_agents.emplace_back(t);
        t->SetPosition(hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed()));
        t->Init();
        t->GetTileAnimation()->SetFramesPerSecond(hv::Fixed(1000));
        return t;
    }
    // One step of an object and its body, as the scene runs them.
    template <class T>
    static void Tick(T& t, uint32_t dt = 33)
    {
        t.Update(dt);
        t.GetTileAnimation()->Update(dt);
    }

    std::vector<std::unique_ptr<game::SneakPastEnemy>> m_enemies;
    std::vector<std::unique_ptr<hv::Agent>> m_agents;
};

} // namespace enemytest

#endif
