// A zone's level read by the adventure scene of the title itself: its factories build the
// areas' agents, the quests of the zone start and look their agents up, and the zone plays
// a few frames with taps. The input is a 16-byte set-up, then the level text:
//   0 zone, 1 saved area index, 2 story quest in progress (0: none), 3 flags (1: the bow,
//   2: Hint pressed), 4..15 four taps of (frame, x, y), each in 256ths of the frames
//   played or of the screen.
// Building the scene is most of an input's cost, and each frame played adds to it. The
// quests look their agents up as the scene is entered, so by default an input plays 4
// frames (the taps land in the last three), and a short run tries many levels; the
// fixed art's textures are unpacked once a process (FuzzUnpackMemo.h). With
// ZONE_FUZZ_PLAY=1 in the environment each plays 240 (the heroine walks through doors,
// onto volumes and to characters), for long runs that look past the loaders, e.g.
//   ZONE_FUZZ_PLAY=1 FUZZ_FLAGS=-entropic=1 FUZZ_TARGETS=ZoneLevelFuzz scripts/fuzz 3600
// (ZoneLevelFuzz.options says why the short runs go without the entropic schedule). A
// corpus serves both.
// Promises:
// - a level without an area sends the scene back to the menu; one with areas is played;
// - the heroine starts in the saved area, area 1 when the level lacks it, at its spawn
//   point "Tamsra_0" when it has one;
// - outside an area change exactly the current area is loaded, and it is the area the
//   scene says it is in; the scene and its agents go without a trace (ASan).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/HashString.h"
#include "framework/world/Arena.h"
#include "framework/world/SpawnPoint.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/QuestData.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScenes.h"
#include "tests/fuzz/FuzzUnpackMemo.h"

namespace {

using fuzz::Require;
typedef game::GameSaveData Data;

const size_t kSetUp = 16;
const int kPlayFrames = 240;
const int kQuickFrames = 4;
const uint32_t kZones = 5;
const uint32_t kQuestsPerZone = 4;
const uint32_t kHint = 0x200;

struct Tap {
    int frame, x, y;
};

int FramesPlayed()
{
    static int const frames = [] {
        char const* play = std::getenv("ZONE_FUZZ_PLAY");
        return play != nullptr && std::string(play) == "1" ? kPlayFrames : kQuickFrames;
    }();
    return frames;
}

bool Leaving()
{
    game::GameSceneManager* scenes = fuzz::FuzzScenes::Scenes();
    return scenes->IsChangingScene() || scenes->HasHeldEnd();
}

void CheckAreas(game::AdventureScene& scene)
{
    uint32_t const area = scene.GetCurrentArea();
    Require(area >= 1 && area <= scene.GetNumArenas());
    if (scene.IsTransitionUnderway())
        return;
    uint32_t loaded = 0;
    for (uint32_t i = 0; i < scene.GetNumArenas(); ++i)
        loaded += scene.GetArena(static_cast<int32_t>(i))->IsLoaded() ? 1u : 0u;
    hvfw::Arena* current = scene.GetCurrentArena();
    Require(loaded == 1 && current == scene.GetArena(static_cast<int32_t>(area - 1)) && current->IsLoaded());
}

void CheckStart(game::AdventureScene& scene, uint32_t savedArea)
{
    uint32_t const area = savedArea < scene.GetNumArenas() ? savedArea + 1 : 1;
    Require(scene.GetCurrentArea() == area);
    hvfw::SpawnPoint* spawn = game::AdventureScene::FindSpawnPoint(*scene.GetArena(static_cast<int32_t>(area - 1)),
                                                                   hv::HashString("Tamsra_0"));
    if (spawn != nullptr) {
        hv::Vector3 const at = scene.GetWalker().GetPosition();
        Require(at.x == spawn->GetPosition().x && at.y == spawn->GetPosition().y);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzScenes& title = fuzz::FuzzScenes::Begin();
    fuzz::InputReader in(data, size);
    uint32_t const zone = in.Byte() % kZones;
    uint32_t const savedArea = in.Byte() % 8;
    uint32_t const story = in.Byte() % kQuestsPerZone;
    uint8_t const flags = in.Byte();
    int const frames = FramesPlayed();
    Tap taps[4];
    for (Tap& t : taps) {
        t.frame = 1 + in.Byte() * (frames - 1) / 256;
        t.x = in.Byte() * 480 / 256;
        t.y = in.Byte() * 272 / 256;
    }
    size_t const skip = size < kSetUp ? size : kSetUp;
    title.WriteLevel(game::AdventureScene::GetLevelPathName(0, zone), data + skip, size - skip);

    Data& save = fuzz::FuzzScenes::FreshSave();
    save.Set(Data::kCurrentZone, zone);
    save.Set(Data::kZoneAreaIndex, zone, savedArea);
    save.Set(Data::kBowUnlocked, (flags & 1) != 0 ? 1 : 0);
    // The zone's story so far: the quests before the one in progress are done.
    for (uint32_t q = 1; q < story; ++q)
        save.SetQuest(zone * kQuestsPerZone + q, game::QuestData(false, true));
    if (story != 0)
        save.SetQuest(zone * kQuestsPerZone + story, game::QuestData(true, false));
    game::AdventureQuest::ResetOncePerRunLines();

    Require(title.Start(game::SceneIds::eAdventure));
    game::AdventureScene* scene =
        hv::dynamic_downcast<game::AdventureScene>(fuzz::FuzzScenes::Scenes()->GetScene());
    Require(scene != nullptr);
    if (scene->GetNumArenas() != 0)
        CheckStart(*scene, savedArea);
    title.Frame();
    if (scene->GetNumArenas() == 0) {
        Require(Leaving());
        title.End();
        return 0;
    }
    for (int frame = 1; frame < frames && !Leaving(); ++frame) {
        for (Tap const& t : taps) {
            if (t.frame == frame)
                device::PushTouch(t.x, t.y, true);
            else if (t.frame + 1 == frame)
                device::PushTouch(t.x, t.y, false);
        }
        title.Frame((flags & 2) != 0 && frame == frames / 4 ? kHint : 0);
        CheckAreas(*scene);
    }
    title.End();
    return 0;
}
