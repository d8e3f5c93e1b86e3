// Whoever a zone's scripts speak through stands in the placeholder title's level: each
// zone entered as a child enters it (unlocked by the story or picked again: its quests
// cleared, the heroine where the zone begins), on both models, its opening run to its end,
// and no script step may report that the one it moves is not in the scene; each of the
// mother bear's sounds that has a mouth moves hers, the top of her (her face) in the view.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/interactables/MumBearRelaxSeqItem.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/StoryProgress.h"
#include "tests/support/SceneHarness.h"

namespace {

class ZoneCastTest : public SceneHarness {
protected:
    // The lines a step logs when the agent it moves is missing.
    static std::vector<std::string> MissingCast()
    {
        std::vector<std::string> missing;
        for (std::string const& line : device::DebugLines())
            if (line.find("in the scene") != std::string::npos && line.find(" no ") != std::string::npos)
                missing.push_back(line);
        return missing;
    }
    static bool IsMouth(uint32_t sequence)
    {
        for (int k = 0; k < 8; ++k)
            if (sequence == hv::HashString(("LipFlap" + std::to_string(k)).c_str()))
                return true;
        return false;
    }
    // The top band of the animation's frame (where a face is) inside the model's view:
    // the handheld shows the middle 320 x 240 of the 480 x 272 layout.
    static bool TopInView(game::AdventureScene& scene, hv::TileAnimation const& anim)
    {
        hv::Rectangle const r =
            anim.GetRect(hv::TileAnimation::DefaultBoundsRect, -1, hv::TileAnimation::CurrentSequence);
        hv::Screen const* screen = scene.GetAdventureView().GetScreen();
        int const l = screen != nullptr ? screen->GetVirtualPixelLeft().ToInt() : 0;
        int const t = screen != nullptr ? screen->GetVirtualPixelTop().ToInt() : 0;
        hv::Vector3 const a = scene.GetCamera().WorldToScreen(hv::Vector3(r.left, r.top, hv::Fixed()));
        hv::Vector3 const b = scene.GetCamera().WorldToScreen(hv::Vector3(r.right, r.top + hv::Fixed(24), hv::Fixed()));
        int const marginX = (480 - device::ScreenWidth()) / 2, marginY = (272 - device::ScreenHeight()) / 2;
        int const left = a.x.ToInt() + 2 * l, top = a.y.ToInt() + 2 * t;
        int const right = b.x.ToInt() + 2 * l, bottom = b.y.ToInt() + 2 * t;
        return top >= marginY && bottom <= 272 - marginY && right > marginX && left < 480 - marginX;
    }
    // The mother bear of the current area or of the whole zone, if any.
    static game::MumBear* Bear(game::AdventureScene& scene)
    {
        uint32_t const name = hv::HashString("MumBear");
        for (hvfw::Arena* arena : {scene.GetCurrentArena(), scene.GetGlobalArena()})
            if (arena != nullptr)
                if (auto* bear = arena->GetAgentByName<game::MumBear>(name))
                    return bear;
        return nullptr;
    }
};

TEST_F(ZoneCastTest, EveryZonesOpeningsFindWhomTheirScriptsMove)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        char const* const modelName = model == device::Model::Tablet ? "tablet" : "handheld";
        for (int zone = 0; zone < game::GameSaveData::kZones; ++zone) {
            Enter(model);
            // The save outlives Leave: the zone starts afresh, its first story begun by
            // the scene.
            game::StoryProgress::RestartZone(Save(), zone);
            JumpTo(game::SceneIds::eAdventure);
            auto* scene = hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
            ASSERT_NE(scene, nullptr) << modelName << " zone " << zone + 1;
            // The opening's steps, to the first that waits for the child; the bear's
            // sequences as they show.
            std::set<uint32_t> bearShowed;
            bool faceHidden = false;
            for (int i = 0; i < 900 && (scene->IsTransitionUnderway() || !scene->GetSceneSequencer().IsEmpty() ||
                                        scene->GetWalker().IsInputDisabled());
                 ++i) {
                Frame();
                game::MumBear* bear = Bear(*scene);
                hv::TileAnimation* anim = bear != nullptr ? bear->GetTileAnimation() : nullptr;
                if (anim == nullptr)
                    continue;
                bearShowed.insert(anim->GetCurrentSequenceHash());
                if (IsMouth(anim->GetCurrentSequenceHash()) && !scene->IsTransitionUnderway() && !TopInView(*scene, *anim))
                    faceHidden = true;
            }
            EXPECT_FALSE(faceHidden) << modelName << " zone " << zone + 1
                                     << ": the bear's mouth moves with the top of her out of the view";
            for (std::string const& sound : Started()) {
                std::vector<char const*> const mouths = game::MumBearMouthsFor(sound);
                bool moved = mouths.empty();
                for (char const* mouth : mouths)
                    moved = moved || bearShowed.count(hv::HashString(mouth)) > 0;
                EXPECT_TRUE(moved) << modelName << " zone " << zone + 1 << ": " << sound
                                   << " played without the bear's mouth moving";
            }
            // Its first story began, so its opening ran.
            EXPECT_TRUE(scene->GetQuestManager().IsQuestInProgress(game::StoryProgress::QuestOf(zone, 1)))
                << modelName << " zone " << zone + 1;
            for (std::string const& line : MissingCast())
                ADD_FAILURE() << modelName << " zone " << zone + 1 << ", area " << scene->GetCurrentArea()
                              << ": " << line;
            Leave();
        }
    }
}

} // namespace
