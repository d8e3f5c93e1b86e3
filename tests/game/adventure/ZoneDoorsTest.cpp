// No door of the placeholder title is a picture that does nothing. Zone 1 at each point of
// its story a child can walk its areas (the bedroom once its story is over, the back hall,
// the guards), and every later zone from its start once its opening is over: every door
// drawn in every area is tapped from the place nearest to it that a door or the zone sets
// the heroine down, and she must go through it to the area it names, or the quest must
// say why not yet: a line spoken, not the click every tap on anything plays. And every
// door of every zone leads to a place in another area of its zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/HashString.h"
#include "engine/display/Camera.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundRule.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/world/Arena.h"
#include "framework/world/SpawnPoint.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/StoryProgress.h"
#include "tests/game/adventure/PlainQuestsHarness.h"
#include "tests/support/DoorOnScreen.h"
#include "tests/support/SceneHarness.h"

namespace {

// A point of a zone's story: the zone's first `done` stories over, the next one under way
// or not yet begun, and the base quest's bits. None over, none under way and no bits: the
// zone from its start, where it begins, as a child enters it.
struct DoorStage {
    char const* name;
    uint32_t zone;
    uint32_t firstQuest;
    uint32_t done;
    bool underWay;
    uint64_t baseBits;
    // Only these areas (from 1), when the stage holds the child in part of the zone.
    std::vector<uint32_t> areas;
};

DoorStage const kDoorStages[] = {
    // The bedroom once its story is over: the way out is the only thing left to do there.
    {"zone 1 after the bedroom's story", 0, 1, 1, false, game::Level1Quest::eMumsPrideFinished.Mask(), {1}},
    {"zone 1, the back hall", 0, 1, 1, true, game::Level1Quest::eMumsPrideFinished.Mask(), {}},
    {"zone 1, the guards", 0, 1, 2, true, game::Level1Quest::eMumsPrideFinished.Mask(), {}},
    // The later zones from their start (as unlocked or picked again), their first story's
    // opening over: every area a child can walk to then.
    {"zone 2 at its opening", 1, 5, 0, false, 0, {}},
    {"zone 3 at its opening", 2, 9, 0, false, 0, {}},
    {"zone 4 at its opening", 3, 13, 0, false, 0, {}},
    {"zone 5 at its opening", 4, 17, 0, false, 0, {}},
};

// A clip's name without its folder or extension, as the device's records give it.
std::string ClipName(std::string const& name)
{
    std::string const base = name.substr(name.find_last_of('/') + 1);
    return base.substr(0, base.find('.'));
}

// The lines spoken while it lives: every clip the voice category admits. A tap's own
// click and the quests' effects play in other categories.
class SpokenLines : public hv::SoundRule {
public:
    SpokenLines()
        : hv::SoundRule(kAny, game::eVoiceCategory, game::eVoiceCategory, kPrePlay),
          m_pManager(hv::SoundManager::sm_pInstance)
    {
        if (m_pManager != nullptr)
            m_pManager->AddRule(this);
    }
    ~SpokenLines() override
    {
        if (m_pManager != nullptr && m_pManager == hv::SoundManager::sm_pInstance)
            m_pManager->RemoveRule(this);
    }
    SpokenLines(SpokenLines const&) = delete;
    SpokenLines& operator=(SpokenLines const&) = delete;

    bool Apply(hv::Sound* sound, hv::SoundCategoryData*, hv::SoundCategoryData*, hv::SoundRuleResult&) override
    {
        if (sound != nullptr)
            m_vClips.push_back(ClipName(sound->GetName()));
        return true;
    }
    // One of them started on the device: heard, not only asked for.
    bool AnyHeard(std::vector<std::string> const& started) const
    {
        for (std::string const& clip : m_vClips)
            if (std::find(started.begin(), started.end(), clip) != started.end())
                return true;
        return false;
    }

private:
    hv::SoundManager* m_pManager;
    std::vector<std::string> m_vClips;
};

// What a tap set going, for a failure's message; the touch click named as such.
std::string Heard(std::vector<std::string> const& started)
{
    if (started.empty())
        return "no sound";
    std::string out;
    for (std::string const& clip : started) {
        out += out.empty() ? "" : ", ";
        out += clip;
        if (clip == game::AdventureCharacter::kDefaultTouchSound)
            out += " (the touch click)";
    }
    return out;
}

// The places the zone and its doors set her down.
char const* const kArrivals[] = {"Tamsra", "Tamsra_0", "Tamsra_1", "Tamsra_2", "Tamsra_3", "Tamsra_4"};

class ZoneDoorsTest : public SceneHarness {
protected:
    static game::AdventureScene* Adventure()
    {
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }

    game::AdventureScene* EnterStage(device::Model model, DoorStage const& stage)
    {
        Enter(model);
        // The save outlives Leave: the zone's quests are set afresh.
        if (stage.done == 0 && !stage.underWay && stage.baseBits == 0) {
            // From the zone's start: where it begins, its first story begun by the scene.
            game::StoryProgress::RestartZone(Save(), static_cast<int>(stage.zone));
            JumpTo(game::SceneIds::eAdventure);
            game::AdventureScene* scene = Adventure();
            if (scene != nullptr)
                SettleArea(*scene);
            return scene;
        }
        Save().Set(game::GameSaveData::kCurrentZone, stage.zone);
        for (uint32_t q = 0; q < 3; ++q) {
            Save().Set(game::GameSaveData::kQuestConditions, stage.firstQuest + q, 0);
            Save().SetQuest(stage.firstQuest + q,
                            game::QuestData(stage.underWay && q == stage.done, q < stage.done));
        }
        Save().Set(game::GameSaveData::kQuestConditions, stage.firstQuest - 1, stage.baseBits);
        JumpTo(game::SceneIds::eAdventure);
        game::AdventureScene* scene = Adventure();
        if (scene != nullptr)
            SettleArea(*scene);
        return scene;
    }

    // Frames until she is free to walk, a quest's script holding the input included (an
    // area left while the story still speaks there is a way no child can take); a
    // question the story asks meanwhile is answered as a child does, trying its pictures
    // in turn.
    void SettleArea(game::AdventureScene& scene)
    {
        game::PredictionWindow& window = scene.GetPredictionWindow();
        int tries = 0;
        for (int i = 0; i < 1800 && (scene.IsTransitionUnderway() || !scene.GetSceneSequencer().IsEmpty() ||
                                     scene.GetWalker().IsInputDisabled() || scene.IsInputLocked() ||
                                     scene.IsQuestInputLocked() || window.IsOpen());
             ++i) {
            hv::TileAnimation* picture = window.m_pChoices[tries % game::PredictionWindow::kChoices];
            if (window.IsOpen() && i % 40 == 39 && picture != nullptr) {
                Tap(picture->GetPosition());
                ++tries;
            } else {
                Frame();
            }
        }
        Frames(10);
    }

    // The arrival point of the area nearest to the door.
    static uint32_t NearestArrival(game::AdventureScene& scene, uint32_t area, game::Transition const& door)
    {
        hvfw::Arena* arena = scene.GetArena(static_cast<int32_t>(area - 1));
        uint32_t best = hv::HashString("Tamsra_0");
        long bestDistance = -1;
        for (char const* name : kArrivals) {
            hvfw::SpawnPoint* spawn = game::AdventureScene::FindSpawnPoint(*arena, hv::HashString(name));
            if (spawn == nullptr)
                continue;
            long const dx = spawn->GetPosition().x.ToInt() - door.GetPosition().x.ToInt();
            long const dy = spawn->GetPosition().y.ToInt() - door.GetPosition().y.ToInt();
            if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = hv::HashString(name);
            }
        }
        return best;
    }

    // The scene at the stage, in the area: entered again when a door or an area's opening
    // has led out of the adventure.
    game::AdventureScene* ReachArea(device::Model model, DoorStage const& stage, uint32_t area, uint32_t arrival)
    {
        game::AdventureScene* scene = Adventure();
        if (scene == nullptr)
            scene = EnterStage(model, stage);
        if (scene == nullptr)
            return nullptr;
        scene->TransitionToArena(area, arrival, hv::Vector2(), 1);
        SettleArea(*scene);
        if (Adventure() != scene) {
            Leave();
            scene = EnterStage(model, stage);
            if (scene == nullptr)
                return nullptr;
            scene->TransitionToArena(area, arrival, hv::Vector2(), 1);
            SettleArea(*scene);
        }
        return Adventure() == scene && scene->GetCurrentArea() == area ? scene : nullptr;
    }

    // Every door of every area the stage reaches, tapped where it shows from the place
    // nearest to it; each failure names its door.
    void TapEveryDoor(device::Model model, DoorStage const& stage)
    {
        std::string const modelName = model == device::Model::Tablet ? "tablet" : "handheld";
        game::AdventureScene* scene = EnterStage(model, stage);
        ASSERT_NE(scene, nullptr) << modelName << " " << stage.name;
        int tapped = 0;
        std::vector<uint32_t> areas = stage.areas;
        if (areas.empty())
            for (uint32_t a = 1; a <= scene->GetNumArenas(); ++a)
                areas.push_back(a);
        for (uint32_t area : areas) {
            std::string const here = modelName + " " + stage.name + ", area " + std::to_string(area);
            // An area's agents are there while it is the current one.
            scene = ReachArea(model, stage, area, hv::HashString("Tamsra_0"));
            if (scene == nullptr) {
                ADD_FAILURE() << here << ": she cannot be set down there";
                continue;
            }
            std::vector<uint32_t> doors;
            for (hv::Agent* agent : scene->GetArena(static_cast<int32_t>(area - 1))->GetAgents())
                if (hv::dynamic_downcast<game::Transition>(static_cast<hv::RTTIBase*>(agent)) != nullptr)
                    doors.push_back(agent->GetName());
            for (uint32_t name : doors) {
                scene = ReachArea(model, stage, area, hv::HashString("Tamsra_0"));
                ASSERT_NE(scene, nullptr) << here;
                auto* door = scene->GetArena(static_cast<int32_t>(area - 1))->GetAgentByName<game::Transition>(name);
                ASSERT_NE(door, nullptr) << here;
                uint32_t const to = door->GetArena();
                std::string const where = here + ": the door to area " + std::to_string(to) + " at (" +
                                          std::to_string(door->GetPosition().x.ToInt()) + ", " +
                                          std::to_string(door->GetPosition().y.ToInt()) + ")";
                scene = ReachArea(model, stage, area, NearestArrival(*scene, area, *door));
                ASSERT_NE(scene, nullptr) << where << ": she cannot be set down by it";
                door = scene->GetArena(static_cast<int32_t>(area - 1))->GetAgentByName<game::Transition>(name);
                ASSERT_NE(door, nullptr) << where;
                if (!door->IsEnabled())
                    continue; // hidden: not drawn
                // The part of it on the screen; where none shows from there (the handheld's
                // view is small), the view is taken to it, as a child's walk towards it would.
                int const marginX = (480 - device::ScreenWidth()) / 2, marginY = (272 - device::ScreenHeight()) / 2;
                auto visible = [&] {
                    testsupport::DoorOnScreen r = testsupport::DoorOnLayout(*scene, *door);
                    r.left = std::max(r.left, marginX);
                    r.top = std::max(r.top, marginY);
                    r.right = std::min(r.right, 480 - marginX);
                    r.bottom = std::min(r.bottom, 272 - marginY);
                    return r;
                };
                testsupport::DoorOnScreen shown = visible();
                bool const moved = shown.right - shown.left < 8 || shown.bottom - shown.top < 8;
                if (moved) {
                    scene->EnableCameraTracking(false);
                    scene->GetCamera().SnapToPosition(door->GetPosition());
                    Frame();
                    shown = visible();
                }
                if (shown.right - shown.left < 8 || shown.bottom - shown.top < 8) {
                    scene->EnableCameraTracking(true);
                    ADD_FAILURE() << where << " does not show even with the view on it";
                    continue;
                }
                device::ClearAudioRecords();
                SpokenLines const lines;
                Tap(shown.Centre());
                ++tapped;
                if (moved)
                    scene->EnableCameraTracking(true);
                for (int f = 0; f < 600 && Adventure() == scene &&
                                (scene->GetCurrentArea() == area || scene->IsTransitionUnderway());
                     ++f)
                    Frame();
                if (Adventure() != scene) {
                    ADD_FAILURE() << where << ": it led out of the adventure";
                    continue;
                }
                if (scene->GetCurrentArea() == to)
                    continue;
                if (scene->GetCurrentArea() != area) {
                    ADD_FAILURE() << where << ": it led to area " << scene->GetCurrentArea();
                    continue;
                }
                std::vector<std::string> const started = Started();
                EXPECT_TRUE(lines.AnyHeard(started))
                    << where << ": a dead door: she is still in area " << area << " and no line is spoken ("
                    << Heard(started) << ")";
            }
        }
        // A stage whose doors all hide proves nothing.
        EXPECT_GT(tapped, 0) << modelName << " " << stage.name << ": no door tapped";
        Leave();
    }
};

TEST_F(ZoneDoorsTest, EveryDoorDrawnLeadsWhereItSaysOrAnswersAtEveryPointOfTheStory)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld})
        for (DoorStage const& stage : kDoorStages)
            TapEveryDoor(model, stage);
}

// Every door of every zone as the level lays it out (each zone's base quest a plain one,
// no story running): it leads to another area of its zone, and names a place there.
class ZoneDoorTargetsTest : public PlainQuestsHarness {
protected:
    void SetDown(game::AdventureScene& scene, uint32_t area)
    {
        if (scene.GetCurrentArea() != area)
            scene.TransitionToArena(area, hv::HashString("Tamsra_0"), hv::Vector2(), 1);
        for (int i = 0; i < 200 && (scene.IsTransitionUnderway() || !scene.GetSceneSequencer().IsEmpty()); ++i)
            Frame();
    }
};

TEST_F(ZoneDoorTargetsTest, EveryDoorOfEveryZoneLeadsToAPlaceInAnotherAreaOfItsZone)
{
    struct Door {
        uint32_t from, to, entry;
    };
    Enter(device::Model::Tablet);
    for (uint32_t zone = 0; zone < 5; ++zone) {
        if (zone > 0)
            JumpTo(hvfw::FrameworkSceneData::kSettings);
        Save().Set(game::GameSaveData::kCurrentZone, zone);
        JumpTo(game::SceneIds::eAdventure);
        auto* scene = hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
        ASSERT_NE(scene, nullptr) << "zone " << zone + 1;
        uint32_t const areas = scene->GetNumArenas();
        std::vector<Door> doors;
        for (uint32_t area = 1; area <= areas; ++area) {
            SetDown(*scene, area);
            ASSERT_EQ(scene->GetCurrentArea(), area) << "zone " << zone + 1;
            for (hv::Agent* agent : scene->GetArena(static_cast<int32_t>(area - 1))->GetAgents())
                if (auto* door = hv::dynamic_downcast<game::Transition>(static_cast<hv::RTTIBase*>(agent)))
                    doors.push_back({area, door->GetArena(), door->GetEntry()});
        }
        EXPECT_FALSE(doors.empty()) << "zone " << zone + 1;
        for (Door const& d : doors) {
            std::string const where =
                "zone " + std::to_string(zone + 1) + " area " + std::to_string(d.from) + ", the door to area " +
                std::to_string(d.to);
            EXPECT_TRUE(d.to >= 1 && d.to <= areas && d.to != d.from) << where;
            if (d.to < 1 || d.to > areas)
                continue;
            SetDown(*scene, d.to);
            EXPECT_NE(game::AdventureScene::FindSpawnPoint(*scene->GetArena(static_cast<int32_t>(d.to - 1)), d.entry),
                      nullptr)
                << where << ": it names no place there";
        }
    }
    Leave();
}

} // namespace
