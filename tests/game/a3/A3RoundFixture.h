#ifndef TESTS_GAME_A3_A3ROUNDFIXTURE_H
#define TESTS_GAME_A3_A3ROUNDFIXTURE_H

// The path-building scene with its round running: a visit of the test's own, frames
// that run the title's services (so sounds end) and then the scene, and a record of
// the states the round passed through.
#include <algorithm>
#include <string>
#include <vector>

#include "src/common/activity/minigames/a3/A3QuestionManager.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/game/a3/A3Fixture.h"
#include "tests/game/a3/A3SceneTestAccess.h"

// Puts a manager in a state without running the state's handler.
struct A3StateProbe : game::A3QuestionManager {
    static void Force(hvfw::QuestionManager& qm, hvfw::QuestionManager::eState state)
    {
        qm.*(&A3StateProbe::m_eState) = state;
    }
};

class A3RoundTest : public A3SceneTest {
protected:
    typedef hvfw::QuestionManager QuestionManager;
    typedef game::GameSaveData GameSaveData;

    void SetUp() override
    {
        A3SceneTest::SetUp();
        // The scene being made is the path-building activity, as when the title makes it.
        Scenes()->SetSceneData(Scenes()->GetSceneDataFromTable(game::SceneIds::eActivity3));
    }

    // A visit of its own: the first one teaches; level 0 lets the save choose.
    game::A3Scene& Visit(bool firstVisit, uint32_t level = 1)
    {
        Save().Set(GameSaveData::kA3ShowHowToPlay, firstVisit ? 1 : 0);
        hv::Settings::s_pSettings->SetU32Value("A3_Level", level);
        Build();
        m_states.clear();
        m_pScene->Enter();
        Note();
        return *m_pScene;
    }
    // A later visit's first puzzle laid out and waiting for answers, the script empty and
    // the cubs standing still on the first node.
    game::A3Scene& Answering()
    {
        game::A3Scene& s = Visit(false);
        Qm().GetSequencer().Empty();
        Qm().SetupLevel();
        A3StateProbe::Force(Qm(), QuestionManager::eWaitForAnswer);
        Inside(s).m_pTriplet->EmptyWaypoints();
        Inside(s).m_pTriplet->SetState(game::eTripletIdle);
        Inside(s).m_pTriplet->m_pCurrentNode = s.GetFirstNode();
        Inside(s).m_pTriplet->m_pPreviousNode = nullptr;
        device::ClearAudioRecords();
        return s;
    }
    game::A3QuestionManager& Qm() { return Inside(*m_pScene).m_questionManager; }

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
    void BridgeAll()
    {
        for (game::A3Pit* pit : Inside(*m_pScene).m_pPits)
            if (pit->m_pNode != nullptr)
                pit->PlankPlaced(pit->m_eRightPlank);
    }
    // The demonstration played as a child would: plank 3 into pit 0, then the charm.
    void PlayTheLesson()
    {
        game::A3Scene& s = *m_pScene;
        ASSERT_TRUE(RunUntil(
            [&] { return Inside(s).m_pHudPlanks[3]->GetCurrentSequenceHash() == hv::HashString("Plank3_Highlight"); }));
        Step();
        Drawn(Inside(s).m_pHudPlanks[3]);
        Qm().StylusDown(Inside(s).m_pHudPlanks[3]->GetPosition().xy());
        ASSERT_TRUE(Inside(s).m_pDraggedPlank->m_bVisible);
        Qm().StylusUp(Inside(s).m_pPits[0]->m_pNode->m_Position.xy());
        ASSERT_TRUE(Qm().m_bUserInputPlank);
        ASSERT_TRUE(RunUntil([&] { return Inside(s).m_pCharms[1]->m_eState == game::CharmState::eTutorial; }));
        Step();
        Drawn(Inside(s).m_pCharms[1]->m_pAnimation);
        Qm().StylusDown(Inside(s).m_pCharms[1]->m_pAnimation->GetPosition().xy());
        ASSERT_TRUE(Qm().m_bUserInputCharm);
    }
    // One puzzle solved: every pit bridged, the cubs walk to the end.
    void SolvePuzzle()
    {
        // Bridged as soon as the puzzle shows, before the cubs reach the first gap.
        ASSERT_TRUE(RunToState(QuestionManager::eAskQuestion));
        BridgeAll();
        ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
        ASSERT_TRUE(RunUntil([&] { return Qm().GetState() != QuestionManager::eWaitForAnswer; }));
    }
    static size_t Count(std::vector<std::string> const& v, std::string const& s)
    {
        size_t n = 0;
        for (std::string const& e : v)
            n += e == s ? 1 : 0;
        return n;
    }

    std::vector<uint32_t> m_states;
};

#endif
