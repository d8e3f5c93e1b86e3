// A quest's script may still wait (on a question to the child) when the area it was built
// in goes, and its agents with it. Zone 3's opening asks its question in the mother bear's
// area; then, for each kind of step that acts on an agent of an area, a script built with
// her at hand waits on a question with the step behind it. The area changes under it;
// answered, the script runs on to its end, the step is skipped with a line, and nothing of
// it is played on whatever the new area holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/physics/Character.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/StoryProgress.h"
#include "tests/support/SceneHarness.h"

namespace {

// What waits when the area goes: the opening's own steps, the question itself (on her
// animation), or a step queued behind a question.
enum class Held { Opening, Question, Behind };

struct OutlivesCase {
    char const* name;
    Held held;
    // Queues the step behind the question (Held::Behind).
    std::function<void(game::AdventureQuest&, game::MumBear&)> queue;
    // The skip line (after "AdventureQuest <id> " where it starts so).
    std::string line;
    // A sound the script plays after the step, so it ran on past it.
    char const* after;
    // A sequence the step would play on her: no agent of the new area shows it.
    char const* sequence;
};

constexpr char kEnd[] = "SFX_BearContent";

hv::TileAnimation& Body(game::MumBear& bear) { return *bear.GetTileAnimation(); }

std::vector<OutlivesCase> const& Cases()
{
    static std::vector<OutlivesCase> const cases = {
        {"the opening's last line, faced to her", Held::Opening, nullptr,
         ": the character to face has gone with its area; she does not turn", "KVHR0080", nullptr},
        {"a line faced to her", Held::Behind,
         [](game::AdventureQuest& q, game::MumBear& bear) { q.SeqTamsraVO("KVHR0076", &bear, true); },
         ": the character to face has gone with its area; she does not turn", kEnd, nullptr},
        {"her sound with her mouth", Held::Behind,
         [](game::AdventureQuest& q, game::MumBear&) { q.SeqMumBearVO("SFX_MumSad", true); },
         ": the MumBear of SeqMumBearVO has gone with its area; LipFlap7 is skipped", kEnd, "LipFlap7"},
        {"the question on her own animation", Held::Question, nullptr,
         "PredictionActivitySeqItem MumBear: its animation has gone with its area; MumBear_CA is skipped", kEnd,
         "MumBear_CA"},
        {"SeqAnim", Held::Behind,
         [](game::AdventureQuest& q, game::MumBear& bear) { q.SeqAnim(Body(bear), "Mum_Eat", false); },
         " SeqAnim \"Mum_Eat\": its animation has gone; the step is skipped", kEnd, "Mum_Eat"},
        {"SeqWaitAnim", Held::Behind,
         [](game::AdventureQuest& q, game::MumBear& bear) { q.SeqWaitAnim(Body(bear)); },
         " SeqWaitAnim: its animation has gone; the step is skipped", kEnd, nullptr},
        {"SeqLoopAnim", Held::Behind,
         [](game::AdventureQuest& q, game::MumBear& bear) { q.SeqLoopAnim(Body(bear), false); },
         " SeqLoopAnim: its animation has gone; the step is skipped", kEnd, nullptr},
        {"SeqVisible", Held::Behind,
         [](game::AdventureQuest& q, game::MumBear& bear) { q.SeqVisible(Body(bear), false); },
         " SeqVisible: its animation has gone; the step is skipped", kEnd, nullptr},
        {"SeqAnimWhileListeningForSFX", Held::Behind,
         [](game::AdventureQuest& q, game::MumBear& bear) {
             q.SeqAnimWhileListeningForSFX({"SFX_MumEats"}, Body(bear), "Mum_Eat");
         },
         " SeqAnimWhileListeningForSFX \"Mum_Eat\": its animation has gone; the step is skipped", kEnd, "Mum_Eat"},
        // No witch stands in an area of the zone that the test can leave under a question:
        // the step is built on the bear, who does.
        {"the witch's lip-flap", Held::Behind,
         [](game::AdventureQuest& q, game::MumBear& bear) {
             q.GetGlobalSeq().AppendItem(new game::WitchLipFlappedVOSeqItem("KVHR0076", &bear, true));
         },
         "WitchLipFlappedVOSeqItem KVHR0076: the witch has gone with her area; the line plays alone", "KVHR0076",
         nullptr},
        {"a call on her", Held::Behind,
         [](game::AdventureQuest& q, game::MumBear& bear) {
             q.SeqAgentCall(bear, "the MumBear", [](game::MumBear& b) { b.StopAnxious(); });
         },
         ": the MumBear has gone with its area; the step is skipped", kEnd, nullptr},
    };
    return cases;
}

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
        for (int i = 0; i < 900 && !scene.GetPredictionWindow().IsOpen() && !ScriptOver(scene); ++i)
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

    // Whether an agent of the current area shows the sequence.
    static bool AreaShows(game::AdventureScene& scene, char const* sequence)
    {
        hvfw::Arena* arena = scene.GetCurrentArena();
        if (arena == nullptr)
            return false;
        for (hv::Agent* agent : arena->GetAgents()) {
            auto* character = dynamic_cast<hv::Character*>(agent);
            hv::TileAnimation* anim = character != nullptr ? character->GetTileAnimation() : nullptr;
            if (anim != nullptr && anim->GetCurrentSequenceHash() == hv::HashString(sequence))
                return true;
        }
        return false;
    }
};

TEST_F(ScriptOutlivesAreaTest, AScriptWaitingWhenItsAreaGoesRunsOnAndSkipsTheStepsOnWhatWentWithIt)
{
    for (OutlivesCase const& c : Cases()) {
        SCOPED_TRACE(c.name);
        Enter(device::Model::Tablet);
        // Zone 3 from its start: its first story's opening, in the bear's area.
        game::StoryProgress::RestartZone(Save(), 2);
        JumpTo(game::SceneIds::eAdventure);
        game::AdventureScene* scene = Adventure();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->GetCurrentArea(), 1u);
        RunToQuestion(*scene);
        ASSERT_TRUE(scene->GetPredictionWindow().IsOpen()) << "the opening asks no question";
        game::AdventureQuest* quest =
            scene->GetQuestManager().GetAdventureQuest(game::StoryProgress::QuestOf(2, 1));
        ASSERT_NE(quest, nullptr);
        if (c.held != Held::Opening) {
            // The opening answered; then a script built with her at hand waits on a
            // question of its own.
            AnswerAndRunOn(*scene);
            auto* bear = quest->GetAgentFromScene<game::MumBear>("MumBear");
            ASSERT_NE(bear, nullptr);
            ASSERT_NE(bear->GetTileAnimation(), nullptr);
            quest->SeqPrediction("MumBear", c.held == Held::Question ? bear->GetTileAnimation() : nullptr);
            if (c.queue)
                c.queue(*quest, *bear);
            quest->SeqSfx(kEnd, false, true);
            RunToQuestion(*scene);
            ASSERT_TRUE(scene->GetPredictionWindow().IsOpen());
        }
        // The area goes while the script waits.
        scene->TransitionToArena(2, hv::HashString("Tamsra_0"), hv::Vector2(), 1);
        for (int i = 0; i < 300 && scene->IsTransitionUnderway(); ++i)
            Frame();
        ASSERT_EQ(scene->GetCurrentArea(), 2u);
        device::ClearAudioRecords();
        device::ClearDebugLines();
        AnswerAndRunOn(*scene);
        EXPECT_TRUE(ScriptOver(*scene)) << "the script did not end";
        std::vector<std::string> const started = Started();
        EXPECT_NE(std::find(started.begin(), started.end(), c.after), started.end())
            << "the script did not run on past the step";
        std::string const line =
            c.line[0] == ':' || c.line[0] == ' ' ? "AdventureQuest " + std::to_string(quest->GetID()) + c.line : c.line;
        EXPECT_GE(Diagnostics(line), 1u) << "no line: " << line;
        if (c.sequence != nullptr) {
            EXPECT_FALSE(AreaShows(*scene, c.sequence)) << c.sequence << " played in the new area";
        }
        Leave();
    }
}

} // namespace
