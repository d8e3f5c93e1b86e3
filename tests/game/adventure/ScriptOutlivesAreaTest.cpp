// A quest's script may still wait (on a question to the child) when the area it was built
// in goes, and its agents with it. Zone 3's opening waits on its question in the mother
// bear's area; the area changes under it; answered, the script runs on to its end and no
// later step reaches for the bear it was built to face or whose mouth it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/HashString.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/StoryProgress.h"
#include "tests/support/SceneHarness.h"

namespace {

// What the script holds when its area goes: the opening's own steps, or steps built on a
// quest of the zone with the bear at hand (her line faced, her sound with her mouth).
enum class Held { Opening, FacedLineAndMouth };

struct OutlivesCase {
    char const* name;
    Held held;
    // A sound the script plays after the question, so it ran on past it.
    char const* after;
};

OutlivesCase const kOutlivesCases[] = {
    {"the opening's last line, faced to her", Held::Opening, "KVHR0080"},
    {"a line faced to her and her sound", Held::FacedLineAndMouth, "SFX_MumSad"},
};

class ScriptOutlivesAreaTest : public SceneHarness {
protected:
    static game::AdventureScene* Adventure()
    {
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }

    // The quests' one script (the zone's base quest's).
    static bool ScriptOver(game::AdventureScene& scene)
    {
        game::AdventureQuest* base = scene.GetQuestManager().GetGlobalQuest();
        return base == nullptr || base->GetGlobalSeq().IsEmpty();
    }

    // Frames until the question is up, or the script is over.
    void RunToQuestion(game::AdventureScene& scene)
    {
        for (int i = 0; i < 900 && !scene.GetPredictionWindow().IsOpen() &&
                        !ScriptOver(scene);
             ++i)
            Frame();
    }

    // The child answers, trying the pictures in turn until the window is gone; then the
    // script runs to its end.
    void AnswerAndRunOn(game::AdventureScene& scene)
    {
        game::PredictionWindow& window = scene.GetPredictionWindow();
        int tries = 0;
        for (int i = 0; i < 1800 && window.IsOpen(); ++i) {
            hv::TileAnimation* picture = window.m_pChoices[tries % game::PredictionWindow::kChoices];
            if (i % 40 == 39 && picture != nullptr) {
                Tap(picture->GetPosition());
                ++tries;
            } else {
                Frame();
            }
        }
        for (int i = 0; i < 900 && !ScriptOver(scene); ++i)
            Frame();
    }
};

TEST_F(ScriptOutlivesAreaTest, AScriptWaitingWhenItsAreaGoesRunsOnWithoutTheAgentsThatWentWithIt)
{
    for (OutlivesCase const& c : kOutlivesCases) {
        Enter(device::Model::Tablet);
        // Zone 3 from its start: its first story's opening, in the bear's area.
        game::StoryProgress::RestartZone(Save(), 2);
        JumpTo(game::SceneIds::eAdventure);
        game::AdventureScene* scene = Adventure();
        ASSERT_NE(scene, nullptr) << c.name;
        ASSERT_EQ(scene->GetCurrentArea(), 1u) << c.name;
        RunToQuestion(*scene);
        ASSERT_TRUE(scene->GetPredictionWindow().IsOpen()) << c.name << ": the opening asks no question";
        if (c.held == Held::FacedLineAndMouth) {
            // The opening answered; then a script built with her at hand waits on a
            // question of its own.
            AnswerAndRunOn(*scene);
            game::AdventureQuest* quest =
                scene->GetQuestManager().GetAdventureQuest(game::StoryProgress::QuestOf(2, 1));
            ASSERT_NE(quest, nullptr) << c.name;
            auto* bear = quest->GetAgentFromScene<game::AdventureCharacter>("MumBear");
            ASSERT_NE(bear, nullptr) << c.name;
            quest->SeqPrediction("MumBear", nullptr);
            quest->SeqTamsraVO("KVHR0076", bear, true);
            quest->SeqMumBearVO("SFX_MumSad", true);
            RunToQuestion(*scene);
            ASSERT_TRUE(scene->GetPredictionWindow().IsOpen()) << c.name;
        }
        // The area goes while the script waits.
        scene->TransitionToArena(2, hv::HashString("Tamsra_0"), hv::Vector2(), 1);
        for (int i = 0; i < 300 && scene->IsTransitionUnderway(); ++i)
            Frame();
        ASSERT_EQ(scene->GetCurrentArea(), 2u) << c.name;
        device::ClearAudioRecords();
        AnswerAndRunOn(*scene);
        EXPECT_TRUE(ScriptOver(*scene)) << c.name << ": the script did not end";
        std::vector<std::string> const started = Started();
        EXPECT_NE(std::find(started.begin(), started.end(), c.after), started.end())
            << c.name << ": the script did not run on past the question";
        Leave();
    }
}

} // namespace
