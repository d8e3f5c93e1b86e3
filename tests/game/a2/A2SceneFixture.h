#ifndef TESTS_GAME_A2_A2SCENEFIXTURE_H
#define TESTS_GAME_A2_A2SCENEFIXTURE_H

// The archery scene on the scene harness: made current at once in the mode, zone and
// save a test asks for, under the manual clock with a seeded generator.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "framework/curriculum/QuestionManager.h"
#include "src/common/activity/minigames/a2/A2Scene.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"

class A2SceneTest : public SceneHarness {
protected:
    typedef game::GameSceneManager::GameMode Mode;
    typedef hvfw::QuestionManager QM;
    typedef game::GameSaveData Data;

    struct Visit {
        Mode mode = game::GameSceneManager::eActivityMode;
        uint32_t zone = 1;
        bool extraArrows = false;
        bool howToPlay = false;
        device::Model model = device::Model::Tablet;
        uint32_t seed = 7;
    };

    // The services, the save as the visit asks, then scene 17.
    void Start(Visit const& v)
    {
        Enter(v.model);
        Scenes()->SetGameMode(v.mode);
        Save().Set(Data::kCurrentZone, v.zone);
        Save().Set(Data::kExtraArrows, v.extraArrows ? 1 : 0);
        Save().Set(Data::kA2ShowHowToPlay, v.howToPlay ? 1 : 0);
        hv::GameHost::SetRandomSeed(v.seed);
        JumpTo(game::GameSceneManager::eActivity2);
        ASSERT_NE(Scene(), nullptr);
    }
    void Start() { Start(Visit()); }

    static game::A2Scene* Scene() { return dynamic_cast<game::A2Scene*>(Scenes()->GetScene()); }
    static game::A2QuestionManager& Round() { return Scene()->GetQuestionManager(); }
    static game::A2Arrow& Arrow() { return Scene()->GetArrow(); }
    static uint32_t State() { return static_cast<uint32_t>(Round().GetState()); }

    template <class F>
    bool FramesUntil(F done, int n = 3000)
    {
        for (int i = 0; i < n; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    // Play under way: the round waits for a shot and the stylus is free.
    void Play()
    {
        ASSERT_TRUE(FramesUntil([] {
            return State() == QM::eWaitForAnswer && !Scene()->StylusLocked() && Scene()->GetBowSequencer().IsEmpty() &&
                   Round().GetSequencer().IsEmpty();
        }));
    }
    // Nothing queued any more: the scene stands where the test puts it.
    static void Freeze()
    {
        Round().GetSequencer().Empty();
        Round().GetSideSequencer().Empty();
        Scene()->GetBowSequencer().Empty();
        Scene()->GetArmSequencer().Empty();
        Scene()->GetEffectSequencer().Empty();
    }
    static size_t Count(std::vector<std::string> const& names, std::string const& name)
    {
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    static hv::Vector2 At(double x, double y)
    {
        return hv::Vector2(hv::Fixed::FromRaw(static_cast<int32_t>(x * 65536.0)),
                           hv::Fixed::FromRaw(static_cast<int32_t>(y * 65536.0)));
    }
    static hv::Vector2 XY(hv::Vector3 const& v) { return hv::Vector2(v.x, v.y); }
    static uint32_t Seq(hv::TileAnimation const* a) { return a->GetCurrentSequenceHash(); }
};

#endif
