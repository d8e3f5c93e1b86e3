#ifndef TESTS_GAME_A4_A4FIXTURE_H
#define TESTS_GAME_A4_A4FIXTURE_H

// The labelled-diagram scene on the scene harness: a visit of the test's own built for a
// chosen object (through the save's request) and level, frames that run the title's
// services and then the scene, the states the round passed through, and drops made as
// a child would make them.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "src/common/activity/minigames/a4/A4QuestionManager.h"
#include "src/common/activity/minigames/a4/A4Scene.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/game/a4/A4SceneTestAccess.h"
#include "tests/support/SceneHarness.h"

// Puts a manager in a state without running the state's handler.
struct A4StateProbe : game::A4QuestionManager {
    static void Force(hvfw::QuestionManager& qm, hvfw::QuestionManager::eState state)
    {
        qm.*(&A4StateProbe::m_eState) = state;
    }
};

class A4SceneTest : public SceneHarness {
protected:
    typedef hvfw::QuestionManager QuestionManager;
    typedef game::GameSaveData GameSaveData;
    typedef game::A4Tails::A4TailNumber Tail;

    void SetUp() override
    {
        SceneHarness::SetUp();
        Enter();
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
        // The scene being made is the labelled-diagram activity, as when the title makes it.
        Scenes()->SetSceneData(Scenes()->GetSceneDataFromTable(game::SceneIds::eActivity4));
    }
    void TearDown() override
    {
        m_pScene.reset();
        SceneHarness::TearDown();
    }

    // A visit to the object at a level (0: the save's), the demonstration due or not;
    // not entered.
    game::A4Scene& Build(uint32_t object, uint32_t level = 1, bool teach = false)
    {
        m_pScene.reset();
        Save().Set(GameSaveData::kA4ShowHowToPlay, teach ? 1 : 0);
        Save().Set(GameSaveData::kA4RequestedObject, object);
        hv::Settings::s_pSettings->SetU32Value("A4_Level", level);
        m_pScene.reset(new game::A4Scene(false));
        m_states.clear();
        return *m_pScene;
    }
    // Built, entered and run to the first question with the script run out.
    game::A4Scene& Answering(uint32_t object, uint32_t level = 1)
    {
        game::A4Scene& s = Build(object, level);
        s.Enter();
        Note();
        EXPECT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
        EXPECT_TRUE(RunUntil([&] { return Qm().GetSequencer().IsEmpty(); }));
        device::ClearAudioRecords();
        device::ClearLogRecords();
        return s;
    }
    game::A4QuestionManager& Qm() { return Inside(*m_pScene).m_questionManager; }
    hv::TileAnimation* TailAnim(uint32_t k) { return Inside(*m_pScene).m_pTails[k]; }
    hv::Vector2 At(hv::TileAnimation* a) { return a->GetPosition().xy(); }
    hv::Vector2 PlaceOf(uint32_t k) { return m_pScene->GetTailPlace(static_cast<Tail>(k)).xy(); }

    // Picks tail k up where it stands and lets go at p.
    void Drop(uint32_t k, hv::Vector2 p)
    {
        TailAnim(k)->Draw();
        for (hv::TileAnimation* slot : Inside(*m_pScene).m_pSlots)
            slot->Draw();
        Qm().StylusDown(At(TailAnim(k)));
        ASSERT_EQ(Qm().m_draggedTail, k);
        Qm().StylusHeld(p);
        Qm().StylusUp(p);
    }

    // One frame: the title's services (the sounds end), then the scene.
    void Step(uint32_t ms = 100)
    {
        Frame(0, ms);
        m_pScene->Update(ms);
        Note();
    }
    void Note()
    {
        uint32_t const s = Qm().GetState();
        if (m_states.empty() || m_states.back() != s)
            m_states.push_back(s);
    }
    template <class F>
    bool RunUntil(F done, int frames = 600, uint32_t ms = 100)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Step(ms);
        }
        return done();
    }
    bool RunToState(uint32_t state, int frames = 600)
    {
        return RunUntil([&] { return Qm().GetState() == state; }, frames);
    }
    static size_t Count(std::vector<std::string> const& v, std::string const& s)
    {
        return static_cast<size_t>(std::count(v.begin(), v.end(), s));
    }
    static size_t Records(std::string const& part)
    {
        size_t n = 0;
        for (std::string const& r : device::LogRecords())
            n += r.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::unique_ptr<game::A4Scene> m_pScene;
    std::vector<uint32_t> m_states;
};

#endif
