// The later zones' placed objects on the placeholder title's zone 4, whose test area
// (the tenth) holds a step-up chair, two bushes (type 1 with "loop" 0, type 2 flipped and looping),
// a geode of type 1 and three wisps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/interactables/AdventureBush.h"
#include "src/common/activity/adventure/interactables/AdventureGeode.h"
#include "src/common/activity/adventure/interactables/StepUpChair.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/WispHuntQuest.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"

namespace laterzone {

// Zone 4's base quest as the test's: it writes down each chair it hears of, with the
// scene's lock and the heroine's look at that moment.
struct ChairLog {
    // Calls of OnTamsraChairReach since the log was last reset; each test case resets it by
    // assigning a fresh ChairLog.
    int grabs = 0;
    // Whether the scene reported input locked during the latest call; also false when the chair's
    // scene is not an AdventureScene.
    bool lockedAtGrab = false;
    // Whether the heroine's body animation was hidden during the latest call, as it is while the
    // climb is shown.
    bool heroineHiddenAtGrab = false;
};

ChairLog& TheChairLog()
{
    // A function-local static, so the quest that the quest manager builds and the test body reach
    // the same log without passing a pointer between them.
    static ChairLog log;
    return log;
}

class ChairHearingQuest : public game::AdventureQuest {
public:
    ChairHearingQuest(uint32_t id, game::AdventureQuestManager* manager) : game::AdventureQuest(0, id, manager) {}
    // Records instead of acting, so the test sees how many times, and in what scene state, the
    // chair reported the grab.
    void OnTamsraChairReach(game::StepUpChair& chair) override
    {
        ChairLog& log = TheChairLog();
        ++log.grabs;
        // The scene is found through the chair's context pool; dynamic_downcast gives null for any
        // other scene type, which the next line turns into false.
        game::AdventureScene* scene = hv::dynamic_downcast<game::AdventureScene>(chair.GetContextPool().m_pScene);
        log.lockedAtGrab = scene != nullptr && scene->IsInputLocked();
        hv::TileAnimation* body = GetTamsra() != nullptr ? GetTamsra()->GetTileAnimation() : nullptr;
        log.heroineHiddenAtGrab = body != nullptr && !body->m_bVisible;
    }
};

class LaterZoneObjects : public SceneHarness {
protected:
    // Zero-based: the save's current zone and the quest constructor slots are indexed by it, four
    // slots per zone, so zone 4's base quest sits at 12 and its first story quest at 13.
    static constexpr uint32_t kZone4 = 3;
    // The level's test area beyond the zone's nine.
    static constexpr uint32_t kObjectsArea = 9;

    // The objects alone: zone 4's own quests would dress the area (its wisps hidden) and
    // lock it for their opening.
    void SetUp() override
    {
        // SetConstructor hands back what the slot held, kept so TearDown can restore the table for
        // later tests; the base slot gets a plain quest and the story slot none.
        SceneHarness::SetUp();
        m_zoneQuest = game::AdventureQuestManager::SetConstructor(4 * kZone4, &game::AdventureQuestManager::ConstructPlainQuest);
        m_firstStory = game::AdventureQuestManager::SetConstructor(4 * kZone4 + 1, nullptr);
    }
    void TearDown() override
    {
        // The harness goes down first, while the replaced constructors are still in place; then
        // both slots get their earlier constructors back.
        SceneHarness::TearDown();
        game::AdventureQuestManager::SetConstructor(4 * kZone4, m_zoneQuest);
        game::AdventureQuestManager::SetConstructor(4 * kZone4 + 1, m_firstStory);
    }
    game::AdventureQuestManager::Constructor m_zoneQuest = nullptr;
    game::AdventureQuestManager::Constructor m_firstStory = nullptr;

    void EnterZone4()
    {
        // The save is written after Enter and before the jump, so the adventure scene loads
        // straight into the tenth area of zone 4.
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, kZone4);
        Save().Set(game::GameSaveData::kZoneAreaIndex, kZone4, kObjectsArea);
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
    }
    static game::AdventureScene* Scene()
    {
        // Null when there is no scene manager or the current scene is not an adventure scene;
        // callers assert on it before use.
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    template <class T>
    static std::vector<T*> Placed()
    {
        // Left empty when the scene has no current arena, so counts then read 0 instead of
        // failing.
        std::vector<T*> out;
        if (hvfw::Arena* arena = Scene()->GetCurrentArena())
            arena->GetAgentsByType<T>(out);
        return out;
    }
    template <class T>
    static T* PlacedOfType(uint32_t type)
    {
        // The first placed object of T whose type matches; null when none does, which the tests
        // catch with ASSERT_NE.
        for (T* t : Placed<T>())
            if (t->GetType() == type)
                return t;
        return nullptr;
    }
    // 0 for a missing animation, so a comparison with a sequence hash fails instead of
    // dereferencing null.
    static uint32_t Seq(hv::TileAnimation* anim) { return anim != nullptr ? anim->GetCurrentSequenceHash() : 0; }
    static game::AdventureWalker& Heroine() { return Scene()->GetWalker(); }
    static void PlaceHeroine(hv::Vector2 const& at)
    {
        Heroine().SetPosition(hv::Vector3(at.x, at.y, hv::Fixed()));
    }
    static hv::Vector2 PositionOf(hv::Character& c)
    {
        hv::Vector3 const p = c.GetPosition();
        return hv::Vector2(p.x, p.y);
    }
    // Well away from every object of the area.
    static hv::Vector2 FarAway() { return hv::Vector2(hv::Fixed(250), hv::Fixed(500)); }
    // Frames until the wisp is in the state (at most n); the frames it took.
    int RunWispUntil(game::Wisp& wisp, uint32_t state, int n = 200)
    {
        int frames = 0;
        // Stops at n frames even if the state never comes; callers check the returned count or the
        // state afterwards to catch that.
        while (wisp.GetState() != state && frames < n) {
            Frame();
            ++frames;
        }
        return frames;
    }
    void MakeInvisible(game::Wisp& wisp)
    {
        // She is moved off first so that walking through the wisp cannot be what vanishes it; the
        // records are cleared last so later sound checks see only what follows.
        PlaceHeroine(FarAway());
        wisp.MakeVanish();
        RunWispUntil(wisp, game::Wisp::kInvisible);
        ASSERT_EQ(wisp.GetState(), game::Wisp::kInvisible);
        device::ClearAudioRecords();
    }
    static std::string SatchelNames()
    {
        game::SatchelInventory& s = Scene()->GetSatchel();
        std::string out;
        // Five slots read in order, empty ones as "-": a satchel holding only the stone in its
        // first slot reads "MagicStone - - - -".
        for (unsigned int k = 0; k < 5; ++k)
            out += (k ? " " : "") + (s.at(k) ? s.at(k)->GetName() : std::string("-"));
        return out;
    }
};

} // namespace laterzone

using laterzone::LaterZoneObjects;
using H = game::WispHuntQuest;
using laterzone::ChairHearingQuest;
using laterzone::ChairLog;
using laterzone::TheChairLog;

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
    // The bush's hull must be in the Interactable pool as well as in the logical one checked next.
    hv::CollisionPool* interactables = Scene()->GetCollisionPoolMap().GetPool(hv::HashString("Interactable"));
    ASSERT_NE(interactables, nullptr);
    EXPECT_TRUE(interactables->Contains(bush->GetCollisionHull()));
    // Also where the stylus sensor looks: a tap or a rub must reach them.
    hv::CollisionPool* logical = Scene()->GetCollisionPoolMap().GetPool(hv::HashString("InteractableLogical"));
    ASSERT_NE(logical, nullptr);
    EXPECT_TRUE(logical->Contains(bush->GetCollisionHull()));
    game::AdventureGeode* geode = Placed<game::AdventureGeode>().front();
    EXPECT_EQ(geode->GetType(), 1u);
    EXPECT_EQ(Seq(geode->GetTileAnimation()), hv::HashString("Geode1_Idle"));
    // A type-1 geode is placed with 3 hit points, which the taps test counts down.
    EXPECT_EQ(geode->GetHitPoints(), 3);
    EXPECT_TRUE(interactables->Contains(geode->GetCollisionHull()));
    EXPECT_TRUE(logical->Contains(geode->GetCollisionHull()));
    // "type" stops at the object; everything else reaches the character.
    EXPECT_TRUE(geode->HandleAction(hv::HashString("type"), 0));
    // The geode reports type 0 afterwards, so the object itself took the value.
    EXPECT_EQ(geode->GetType(), 0u);
    // This action returns true as well, and the required tap count reads back 3.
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
    // Type 1 is the level's "loop" 0 bush and type 2 the flipped looping one; loopAfter is what
    // GetLoop must read once the shake is over.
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
        // One frame after the rub, the shake sequence shows and exactly one shake-wait entry is
        // queued on the bush's sequencer.
        bush->OnRub();
        Frame();
        EXPECT_EQ(Seq(body), hv::HashString((prefix + "_Shake").c_str())) << c.what;
        EXPECT_EQ(bush->GetSequencer().HasSeqID(game::AdventureBush::kShakeWaitId), 1u) << c.what;
        if (c.secondRubMidShake) {
            Frame();
            // A rub while the wait entry is still queued must not add a second one, so the shake
            // plays only once.
            bush->OnRub();
            EXPECT_EQ(bush->GetSequencer().HasSeqID(game::AdventureBush::kShakeWaitId), 1u)
                << c.what << ": nothing more queued";
        }
        int frames = 0;
        // The shake is over when the sequencer empties; the 200-frame cap keeps a shake that never
        // ends from hanging the test.
        while (!bush->GetSequencer().IsEmpty() && frames < 200) {
            Frame();
            ++frames;
        }
        EXPECT_LT(frames, 200) << c.what << ": the shake ends";
        // Six frames at 12 a second: about half a second, and no second pass.
        EXPECT_LE(frames * kFrameMs, 1000u) << c.what;
        EXPECT_EQ(Seq(body), hv::HashString((prefix + "_Idle").c_str())) << c.what;
        // The bush comes to rest on frame 0 of its idle sequence.
        EXPECT_EQ(body->GetCurrentFrame(), 0) << c.what;
        EXPECT_FALSE(body->GetHFlip()) << c.what << ": the idle frame shows unflipped after a shake";
        // The loop flag must read the level's value again: on for the type-2 bush, off for type 1.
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
    // fullBefore 5 fills all five slots, so the fourth tap has nowhere to put the stone and the
    // geode stays on Break1 instead of moving to Break0.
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
        // The filler items share the InventoryItems art and frame 0; only their names differ in
        // the satchel readout.
        hv::TileAnimData* items = Scene()->GetAnimDataMap().GetAnimData("InventoryItems");
        char const* const names[] = {"Ring", "Seed", "Crown", "Orb", "Rod"};
        for (int i = 0; i < c.fullBefore; ++i)
            Scene()->GetSatchel().AddItem(names[i], items, 0);
        // Captured before any tap, so the check after the taps shows that a geode tap leaves the
        // walk target as it was.
        game::AdventureCharacter* target = Scene()->GetWalkTarget();
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // One frame per tap lets the new sequence show: hit points go 3, 2, 1, 0 and stay at
            // 0, with Crack0, Crack1, then Break1 at zero.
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
            // No frame runs before the checks: the stone is given within the tap itself.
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

TEST_F(LaterZoneObjects, AWispTakesItsLooksAndItsCollisionRectangleFromItsAttributes)
{
    struct Case {
        char const* what;
        uint32_t type;
        int sensor; // -1: none
        char const* collider;
        bool collidable;
    };
    // Sensor 1 selects the AxisY collider and sensors 0 and 2 AxisX; any sensor leaves the wisp
    // armed and not collidable, while none keeps Hotspot0 and collision.
    std::vector<Case> const cases = {
        {"type 2, no sensor", 2, -1, "Hotspot0", true},
        {"sensor 1", 3, 1, "AxisY", false},
        {"sensor 0", 1, 0, "AxisX", false},
        {"sensor 2", 1, 2, "AxisX", false},
    };
    EnterZone4();
    hv::TileAnimData* data = Scene()->GetAnimDataMap().GetAnimData("Wisps");
    for (Case const& c : cases) {
        // Built by hand so its attributes can be set before Init applies them; before Init it
        // already shows type 1's idle.
        std::unique_ptr<game::Wisp> wisp(new game::Wisp(*Scene()->GetContextPool(), data));
        EXPECT_EQ(Seq(wisp->GetTileAnimation()), hv::HashString("Wisp1_idle")) << c.what << ": built as type 1";
        EXPECT_EQ(wisp->GetState(), game::Wisp::kIdle);
        wisp->HandleAction(game::Wisp::kKeyType, c.type);
        if (c.sensor >= 0) {
            // The sensor action must report true; the type action's return is not checked.
            EXPECT_TRUE(wisp->HandleAction(game::Wisp::kKeySensor, static_cast<uint32_t>(c.sensor)));
        }
        wisp->SetPosition(hv::Vector3(hv::Fixed(300), hv::Fixed(250), hv::Fixed()));
        // Init reads the type and sensor set above; the checks after it show the type's looping
        // idle sequence, visible and fixed in place.
        wisp->Init();
        EXPECT_EQ(Seq(wisp->GetTileAnimation()), hv::HashString(("Wisp" + std::to_string(c.type) + "_idle").c_str()))
            << c.what;
        EXPECT_TRUE(wisp->GetTileAnimation()->GetLoop()) << c.what;
        EXPECT_TRUE(wisp->GetTileAnimation()->m_bVisible) << c.what;
        EXPECT_EQ(wisp->GetCollider(), hv::HashString(c.collider)) << c.what;
        EXPECT_EQ(wisp->IsCollidable(), c.collidable) << c.what;
        EXPECT_EQ(wisp->IsSensorArmed(), c.sensor >= 0) << c.what;
        EXPECT_TRUE(wisp->GetParticle().m_bFixed) << c.what;
    }
    // The placed ones: the wisps' hulls are for notification only.
    hv::CollisionPool* logical = Scene()->GetCollisionPoolMap().GetPool(hv::HashString("InteractableLogical"));
    // The level places three wisps, each with its hull in the logical pool.
    ASSERT_EQ(Placed<game::Wisp>().size(), 3u);
    for (game::Wisp* wisp : Placed<game::Wisp>())
        EXPECT_TRUE(logical->Contains(wisp->GetCollisionHull()));
    // Of the placed wisps, type 2 belongs to a quest and type 1 does not.
    EXPECT_TRUE(PlacedOfType<game::Wisp>(2)->IsForQuest());
    EXPECT_FALSE(PlacedOfType<game::Wisp>(1)->IsForQuest());
}

TEST_F(LaterZoneObjects, AWispVanishesWithTheSoundOfWhatMadeItVanish)
{
    struct Case {
        char const* what;
        uint32_t type;
        bool heroineWalksIn; // else a quest's MakeVanish
        char const* sound;
        bool disarmed;
    };
    // Each cause has its own vanish sound; the armed type-3 sensor is the only case in which
    // vanishing disarms the wisp.
    std::vector<Case> const cases = {
        {"the heroine walks through an idle wisp", 1, true, "SFX_WispThrough", false},
        {"a quest makes an idle wisp vanish", 2, false, "SFX_WispRub", false},
        {"the heroine reaches an armed sensor", 3, true, "SFX_WispCollect", true},
    };
    for (Case const& c : cases) {
        EnterZone4();
        game::Wisp* wisp = PlacedOfType<game::Wisp>(c.type);
        ASSERT_NE(wisp, nullptr) << c.what;
        // She is moved away and a frame run first so no earlier overlap counts; the records are
        // cleared so Started() holds only this vanish's sound.
        PlaceHeroine(FarAway());
        Frame();
        device::ClearAudioRecords();
        if (c.heroineWalksIn)
            PlaceHeroine(PositionOf(*wisp));
        else
            wisp->MakeVanish();
        Frame();
        EXPECT_EQ(wisp->GetState(), game::Wisp::kVanishing) << c.what;
        EXPECT_EQ(Started(), std::vector<std::string>{c.sound}) << c.what;
        // After it plays, the stored vanish sound is back to VanishingSfx whatever the cause was.
        EXPECT_EQ(wisp->GetVanishSound(), game::WispSfx::VanishingSfx) << c.what << ": back for the next vanish";
        EXPECT_EQ(Seq(wisp->GetTileAnimation()), hv::HashString(("Wisp" + std::to_string(c.type) + "_vanish").c_str()));
        // Under 60 frames from vanishing to invisible; once invisible it is neither drawn nor
        // collidable.
        EXPECT_LT(RunWispUntil(*wisp, game::Wisp::kInvisible), 60) << c.what;
        EXPECT_FALSE(wisp->GetTileAnimation()->m_bVisible) << c.what;
        EXPECT_FALSE(wisp->IsCollidable()) << c.what;
        // Only a wisp with a sensor can be armed, and only the collecting case disarms it.
        EXPECT_EQ(wisp->IsSensorArmed(), wisp->HasSensor() && !c.disarmed) << c.what;
        // Without the wisp hunt begun, nothing brings it back, even with the heroine on it.
        PlaceHeroine(PositionOf(*wisp));
        for (int i = 0; i < 20; ++i)
            Frame();
        EXPECT_EQ(wisp->GetState(), game::Wisp::kInvisible) << c.what;
        // Still one: the vanish sound recorded above, with nothing new in 20 frames.
        EXPECT_EQ(Started().size(), 1u) << c.what;
    }
}

TEST_F(LaterZoneObjects, AStylusPressOnAnArmedSensorWispPlaysItsSoundOnce)
{
    EnterZone4();
    game::Wisp* wisp = PlacedOfType<game::Wisp>(3);
    ASSERT_NE(wisp, nullptr);
    PlaceHeroine(FarAway());
    Frame();
    // The press point is the centre of the wisp's Hotspot0 rectangle in its current sequence,
    // mapped to the screen by the camera.
    hv::Rectangle const r =
        wisp->GetTileAnimation()->GetRect(hv::HashString("Hotspot0"), -1, hv::TileAnimation::CurrentSequence);
    hv::Vector3 const world((r.left + r.right) / hv::Fixed(2), (r.top + r.bottom) / hv::Fixed(2), hv::Fixed());
    hv::Vector3 const screen = Scene()->GetCamera().WorldToScreen(world);
    // The screen point is shifted by half of each difference between 480 by 272 and the device
    // screen size before it is pushed as a touch.
    int const x = screen.x.ToInt() - (480 - device::ScreenWidth()) / 2;
    int const y = screen.y.ToInt() - (272 - device::ScreenHeight()) / 2;
    device::ClearAudioRecords();
    // Two press-and-release pairs, each state held for one frame.
    for (int press = 0; press < 2; ++press) {
        device::PushTouch(x, y, true);
        Frame();
        device::PushTouch(x, y, false);
        Frame();
    }
    EXPECT_EQ(Started(), std::vector<std::string>{"SFX_WispThrough"}) << "the second press came while it played";
    // Pressing it neither collects it nor vanishes it: the wisp stays idle and its sensor stays
    // armed.
    EXPECT_EQ(wisp->GetState(), game::Wisp::kIdle);
    EXPECT_TRUE(wisp->IsSensorArmed());
}

TEST_F(LaterZoneObjects, MakeAppearAndMakeVanishLeaveAWispAlreadyOnItsWay)
{
    EnterZone4();
    game::Wisp* wisp = PlacedOfType<game::Wisp>(2);
    PlaceHeroine(FarAway());
    Frame();
    device::ClearAudioRecords();
    // Only an invisible wisp starts appearing; an idle one is left as it is.
    wisp->MakeAppear();
    EXPECT_EQ(wisp->GetState(), game::Wisp::kIdle) << "idle: no appearance";
    wisp->MakeVanish();
    Frame();
    // A second MakeVanish one frame into the vanish leaves it vanishing and adds no sound.
    wisp->MakeVanish();
    EXPECT_EQ(wisp->GetState(), game::Wisp::kVanishing);
    RunWispUntil(*wisp, game::Wisp::kInvisible);
    // MakeVanish on an invisible wisp changes nothing.
    wisp->MakeVanish();
    EXPECT_EQ(wisp->GetState(), game::Wisp::kInvisible);
    EXPECT_EQ(Started(), std::vector<std::string>{"SFX_WispRub"});
    wisp->MakeAppear();
    // Appearing starts from alpha 0 and fades in over the following frames.
    EXPECT_EQ(wisp->GetState(), game::Wisp::kAppearing);
    EXPECT_EQ(wisp->GetTileAnimation()->GetAlpha(), hv::Fixed(0));
    for (int i = 0; i < 10; ++i)
        Frame();
    hv::Fixed const faded = wisp->GetTileAnimation()->GetAlpha();
    EXPECT_GT(faded, hv::Fixed(0));
    // A second MakeAppear mid-fade keeps the current alpha rather than starting again from 0.
    wisp->MakeAppear();
    EXPECT_EQ(wisp->GetTileAnimation()->GetAlpha(), faded) << "an appearing wisp does not start again";
    EXPECT_EQ(Started(), (std::vector<std::string>{"SFX_WispRub", "SFX_WispsAppear"}));
    int const frames = RunWispUntil(*wisp, game::Wisp::kIdle);
    // With 10 frames already run, the total time to idle must come within two frames of 3000 ms.
    EXPECT_NEAR((10 + frames) * static_cast<int>(kFrameMs), 3000, 2 * static_cast<int>(kFrameMs)) << "a 3 s fade";
    // The fade stops a step short of its end.
    EXPECT_GT(wisp->GetTileAnimation()->GetAlpha(), hv::Fixed(0.95));
}

TEST_F(LaterZoneObjects, AnInvisibleWispComesBackWhileTheHuntHasBegunAndHasNotCountedIt)
{
    struct Case {
        char const* what;
        int32_t index;
        H::Bit bits;
        bool heroineOnIt;
        bool back;
    };
    // Only indices 0 to 19 name hunt wisps; -1 and 20 never come back and each logs the "not one
    // of the hunt's" line once. A counted wisp, or the heroine standing on it, also keeps it away.
    std::vector<Case> const cases = {
        {"hunt not begun", 0, H::Bit::None(), false, false},
        {"hunt begun, wisp 0 not counted", 0, H::kWispsCalled, false, true},
        {"hunt begun, wisp 7 not counted", 7, H::kWispsCalled | H::kWisp0Collected, false, true},
        {"hunt begun, wisp 0 counted", 0, H::kWispsCalled | H::kWisp0Collected, false, false},
        {"hunt begun, wisp 19 counted", 19, H::kWispsCalled | H::kWisp19Collected, false, false},
        {"hunt begun, the heroine on it", 0, H::kWispsCalled, true, false},
        {"index -1", -1, H::kWispsCalled, false, false},
        {"index 20", 20, H::kWispsCalled, false, false},
    };
    // The wisp hunt, as a plain quest: the wisps read only its bits.
    struct HuntInTable {
        // A member initialiser swaps the wisp-hunt slot, and the destructor puts the old
        // constructor back even when an ASSERT returns early.
        game::AdventureQuestManager::Constructor old = game::AdventureQuestManager::SetConstructor(
            game::eQuestWispHunt, &game::AdventureQuestManager::ConstructPlainQuest);
        ~HuntInTable() { game::AdventureQuestManager::SetConstructor(game::eQuestWispHunt, old); }
    } hunt;
    for (Case const& c : cases) {
        EnterZone4();
        game::Wisp* wisp = PlacedOfType<game::Wisp>(1);
        ASSERT_NE(wisp, nullptr) << c.what;
        // -1 passes through the cast as 4294967295, an index out of range like 20.
        wisp->SetIndex(static_cast<uint32_t>(c.index));
        MakeInvisible(*wisp);
        // Cleared after the wisp is made invisible, so the count below covers only the frames
        // after the hunt bits are set.
        device::ClearDebugLines();
        game::AdventureQuestManager& quests = Scene()->GetQuestManager();
        ASSERT_NE(quests.GetAdventureQuest(game::eQuestWispHunt), nullptr) << c.what;
        // The bits are written after the scene is entered, so the wisp sees them only on the
        // following frames.
        game::QuestBits<H>(quests).Set(c.bits);
        if (c.heroineOnIt)
            PlaceHeroine(PositionOf(*wisp));
        // Five frames are enough for a returning wisp to reach its appearing state.
        for (int i = 0; i < 5; ++i)
            Frame();
        EXPECT_EQ(wisp->GetState() == game::Wisp::kAppearing, c.back) << c.what;
        EXPECT_EQ(Diagnostics("is not one of the hunt's"), c.index < 0 || c.index >= 20 ? 1u : 0u) << c.what;
    }
}

TEST_F(LaterZoneObjects, TheHeroineClimbsTheChairUnderALockAndTheQuestsHearTheGrabOnce)
{
    struct Case {
        char const* what;
        int arrivedAt; // the walk-to point she reached
    };
    std::vector<Case> const cases = {{"arrived at walk-to point 0", 0}, {"arrived at walk-to point 1", 1}};
    uint32_t const base = 4 * kZone4;
    // Puts ChairHearingQuest in zone 4's base slot for this test; its destructor restores the
    // plain quest SetUp put there, and TearDown then restores the original.
    struct QuestInTable {
        uint32_t id;
        game::AdventureQuestManager::Constructor old;
        explicit QuestInTable(uint32_t i)
            : id(i), old(game::AdventureQuestManager::SetConstructor(
                         i, &game::AdventureQuestManager::Construct<ChairHearingQuest>))
        {
        }
        ~QuestInTable() { game::AdventureQuestManager::SetConstructor(id, old); }
    } quest(base);
    for (Case const& c : cases) {
        // A fresh log per case, so the grab counts below start at 0.
        TheChairLog() = ChairLog();
        EnterZone4();
        ASSERT_EQ(Placed<game::StepUpChair>().size(), 1u);
        game::StepUpChair& chair = *Placed<game::StepUpChair>().front();
        // Where the climb is expected to be shown, whichever walk-to point she arrived at.
        hv::Vector2 const stand = chair.GetWalkToPoint(0);
        PlaceHeroine(chair.GetWalkToPoint(c.arrivedAt));
        Frame();
        for (int climb = 1; climb <= 2; ++climb) {
            // Each climb runs the zone's global quest sequence and is over when that sequence
            // empties.
            chair.OnReached();
            int frames = 0, lockedFrames = 0;
            bool moved = false;
            game::AdventureQuest* zone = Scene()->GetQuestManager().GetGlobalQuest();
            ASSERT_NE(zone, nullptr);
            while (!zone->GetGlobalSeq().IsEmpty() && frames < 200) {
                Frame();
                ++frames;
                // Frames spent locked; at most one may be unlocked, the last, when the sequence
                // finishes.
                lockedFrames += Scene()->IsInputLocked() ? 1 : 0;
                hv::TileAnimation* body = Heroine().GetTileAnimation();
                if (body != nullptr && !body->m_bVisible) {
                    // The climbing animation stands where she was put: the chair's point 0.
                    EXPECT_EQ(PositionOf(Heroine()), stand) << c.what;
                    moved = true;
                }
            }
            EXPECT_LT(frames, 200) << c.what;
            EXPECT_TRUE(moved) << c.what << ": the climb was shown";
            EXPECT_GE(lockedFrames, frames - 1) << c.what << ": locked from before the climb until after it";
            EXPECT_FALSE(Scene()->IsInputLocked()) << c.what;
            EXPECT_TRUE(Heroine().GetTileAnimation()->m_bVisible) << c.what;
            // One more grab per climb: 1 after the first, 2 after the second.
            EXPECT_EQ(TheChairLog().grabs, climb) << c.what << ": once per climb";
            EXPECT_TRUE(TheChairLog().lockedAtGrab) << c.what;
            EXPECT_TRUE(TheChairLog().heroineHiddenAtGrab) << c.what << ": during the climb, not at its end";
        }
    }
}

TEST_F(LaterZoneObjects, AStylusRubShakesABushOnlyWhenItsLevelRecordAllowsRubs)
{
    struct Case {
        char const* what;
        uint32_t rub;
        bool shakes;
    };
    // The bush's rub attribute is set through HandleAction before the strokes, overriding what the
    // level gave the type-1 bush.
    std::vector<Case> const cases = {{"rub 1, over more than two seconds of one hold", 1, true},
                                     {"rub 0", 0, false}};
    for (Case const& c : cases) {
        EnterZone4();
        game::AdventureBush* bush = PlacedOfType<game::AdventureBush>(1);
        ASSERT_NE(bush, nullptr);
        bush->HandleAction(game::AdventureCharacter::kKeyRub, c.rub);
        hv::TileAnimation* body = bush->GetTileAnimation();
        hv::Rectangle const r = body->GetRect(game::AdventureCharacter::kBoundsSeries, -1,
                                              hv::TileAnimation::CurrentSequence);
        // Strokes run 12 units either side of the centre of the bush's bounds rectangle, so each
        // hold crosses its middle.
        hv::Vector2 const centre = r.GetCenter();
        hv::Vector2 const side(hv::Fixed(12), hv::Fixed(0));
        bool shook = false;
        bush->OnTouch(centre - side);
        // Slow strokes: one crossing of the middle every few frames, 90 frames in all.
        for (int i = 0; i < 90; ++i) {
            // A hold every third frame, alternating sides: 30 holds, each a crossing, spread over
            // all 90 frames.
            if (i % 3 == 0)
                bush->OnHeld((i / 3) % 2 == 0 ? centre + side : centre - side);
            Frame();
            // A shake that starts and ends within the strokes still counts, since any frame
            // showing Bush1_Shake sets shook.
            shook = shook || Seq(body) == hv::HashString("Bush1_Shake");
        }
        bush->OnRelease(centre);
        EXPECT_EQ(shook, c.shakes) << c.what;
    }
}
