// A cut-scene's level read and played by the title's tapestry scene: the camera glides to
// the level's stops with a clip at each, for a few hundred frames. The input is a 4-byte
// set-up, then the level text:
//   0 which cut-scene (of six), 1 flags (1: watched before, so it may be skipped),
//   2 the frame A is pressed on (0: never), 3 the frame the screen is touched on (0: never).
// Promises:
// - a level without a global arena ends the scene at once, unwatched;
// - a cut-scene is marked watched exactly when it ran to its end, and one not watched
//   before is never cut short by a press or a touch;
// - the scene and its agents go without a trace (ASan).
#include <cstdint>

#include "src/common/activity/cutscenes/TapestryScene.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScenes.h"

namespace {

using fuzz::Require;
typedef game::GameSaveData Data;

const size_t kSetUp = 4;
const int kFrames = 300;
const uint32_t kCutScenes = 6;
const uint32_t kButtonA = 0x10;

bool Leaving()
{
    game::GameSceneManager* scenes = fuzz::FuzzScenes::Scenes();
    return scenes->IsChangingScene() || scenes->HasHeldEnd();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzScenes& title = fuzz::FuzzScenes::Begin();
    fuzz::InputReader in(data, size);
    uint32_t const index = in.Byte() % kCutScenes;
    bool const watched = (in.Byte() & 1) != 0;
    int const press = in.Byte();
    int const touch = in.Byte();
    uint32_t const id = game::TapestryScene::kFirstSceneId + index;
    size_t const skip = size < kSetUp ? size : kSetUp;
    title.WriteLevel(game::TapestryScene::GetLevelPathName(id), data + skip, size - skip);

    Data& save = fuzz::FuzzScenes::FreshSave();
    save.Set(Data::kTapestrySeen, index, watched ? 1 : 0);

    Require(title.Start(id));
    game::TapestryScene* scene = hv::dynamic_downcast<game::TapestryScene>(fuzz::FuzzScenes::Scenes()->GetScene());
    Require(scene != nullptr);
    bool const global = scene->GetGlobalArena() != nullptr;
    bool leaving = false;
    bool marked = false;
    for (int frame = 1; frame < kFrames && !leaving; ++frame) {
        if (frame == touch)
            device::PushTouch(240, 136, true);
        else if (frame == touch + 1)
            device::PushTouch(240, 136, false);
        title.Frame(frame == press ? kButtonA : 0);
        leaving = Leaving();
        bool const seen = save.IsSet(Data::kTapestrySeen, index);
        if (!global) {
            // Ended at the first update; it never played.
            Require(leaving && seen == watched);
        } else if (!watched) {
            // Marked by the step before the last: the scene ends on the next frame.
            Require(!leaving || seen);
            Require(!marked || leaving);
            marked = seen;
        } else {
            Require(seen);
        }
    }
    title.End();
    return 0;
}
