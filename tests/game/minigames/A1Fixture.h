#ifndef TESTS_GAME_MINIGAMES_A1FIXTURE_H
#define TESTS_GAME_MINIGAMES_A1FIXTURE_H

// The riding activity on the light scene harness: the scene made current at once in
// the mode a test asks for, under the manual clock.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/minigames/a1/A1Scene.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"

class A1Test : public SceneHarness {
protected:
    typedef game::GameSceneManager::GameMode Mode;
    typedef hvfw::QuestionManager QM;

    // The services, the settings asked for, then scene 16 in the mode; the
    // demonstration only when m_bHowToPlay asks for it (a fresh save has it).
    void Start(device::Model model = device::Model::Tablet, Mode mode = game::GameSceneManager::eActivityMode)
    {
        Enter(model);
        Save().Set(game::GameSaveData::kA1ShowHowToPlay, m_bHowToPlay ? 1 : 0);
        Scenes()->SetGameMode(mode);
        for (auto const& s : m_Settings)
            hv::Settings::s_pSettings->SetU32Value(s.first.c_str(), s.second);
        JumpTo(game::GameSceneManager::eActivity1);
        ASSERT_NE(Scene(), nullptr);
    }
    void Set(char const* name, uint32_t value) { m_Settings.push_back({name, value}); }

    static game::A1Scene* Scene() { return dynamic_cast<game::A1Scene*>(Scenes()->GetScene()); }
    static game::A1Bear& Bear() { return Scene()->GetBear(); }
    static game::A1QuestionManager& Round() { return Scene()->GetQuestionManager(); }
    static uint32_t State() { return static_cast<uint32_t>(Round().GetState()); }

    // Frames until the test holds (at most n); whether it came to hold.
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
    // The ride under way: the runner up to speed and allowed to jump.
    void Ride()
    {
        ASSERT_TRUE(FramesUntil([] { return State() == QM::eWaitForAnswer && Bear().m_bCanJump != 0; }, 200));
    }
    // Nothing queued any more: the runner and the round stand where the test puts them.
    static void Freeze()
    {
        Round().GetSequencer().Empty();
        Bear().GetSequencer().Empty();
    }
    static size_t Count(std::vector<std::string> const& names, std::string const& name)
    {
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }

    std::vector<std::pair<std::string, uint32_t>> m_Settings;
    bool m_bHowToPlay = false;
};

#endif
