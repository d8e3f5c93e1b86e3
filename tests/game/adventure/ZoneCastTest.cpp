// Whoever a zone's scripts speak through stands in the placeholder title's level: each
// zone entered as its first story begins, on both models, its opening run to its end, and
// no script step may report that the one it moves is not in the scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "device/Device.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"

namespace {

// A zone at the start of one of its stories: the stories before it in the zone done (the
// scene begins a zone's first story itself; the later ones begin where the one before
// ends).
struct CastStage {
    uint32_t zone;
    uint32_t firstQuest; // the zone's first story quest; the base quest is the one before
    uint32_t done;       // how many of the zone's stories are over
};

CastStage const kCastStages[] = {{0, 1, 0}, {1, 5, 0}, {2, 9, 0}, {3, 13, 0}, {4, 17, 0}};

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
};

TEST_F(ZoneCastTest, EveryZonesOpeningsFindWhomTheirScriptsMove)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        char const* const modelName = model == device::Model::Tablet ? "tablet" : "handheld";
        for (CastStage const& stage : kCastStages) {
            Enter(model);
            Save().Set(game::GameSaveData::kCurrentZone, stage.zone);
            // The save outlives Leave: the zone's base quest and stories start afresh.
            for (uint32_t q = stage.firstQuest - 1; q < stage.firstQuest + 3; ++q) {
                Save().Set(game::GameSaveData::kQuestConditions, q, 0);
                Save().SetQuest(q, game::QuestData(false, q >= stage.firstQuest && q < stage.firstQuest + stage.done));
            }
            JumpTo(game::SceneIds::eAdventure);
            auto* scene = hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
            ASSERT_NE(scene, nullptr) << modelName << " zone " << stage.zone + 1;
            // The opening's steps, to the first that waits for the child.
            for (int i = 0; i < 900 && (scene->IsTransitionUnderway() || !scene->GetSceneSequencer().IsEmpty() ||
                                        scene->GetWalker().IsInputDisabled());
                 ++i)
                Frame();
            for (std::string const& line : MissingCast())
                ADD_FAILURE() << modelName << " zone " << stage.zone + 1 << " after " << stage.done
                              << " of its stories: " << line;
            Leave();
        }
    }
}

} // namespace
