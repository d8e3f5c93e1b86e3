#ifndef TESTS_FRAMEWORK_APP_SCENEFIXTURE_H
#define TESTS_FRAMEWORK_APP_SCENEFIXTURE_H

// Scenes and a scene manager that write what happens to them into one log ("10:enter",
// "10:leave", "create 11 failed", "fade out:init"...), over a small table of scenes:
//   10 Logo    -> finished: 11
//   11 Menu    -> leave: 1 (the end), finished: 12, side trip: 13
//   12 Game    -> back: 11, finished: 11, no correct answer: 14, menu back: 11, side trip: 13
//   13 Journal -> nothing given: back to where it came from
//   14 Retry   -> finished: 12
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/SceneManager.h"
#include "framework/app/SimpleScene.h"
#include "tests/framework/WindowFixture.h"
#include "tests/framework/sequencer/ProbeItem.h"

using SceneLog = std::vector<std::string>;

class TestScene : public hvfw::SimpleScene {
public:
    TestScene(uint32_t id, SceneLog& log, hv::Window* view) : m_sId(std::to_string(id)), m_log(log)
    {
        SetView(view);
    }
    ~TestScene() override { m_log.push_back(m_sId + ":del"); }
    void Update(uint32_t) override { m_log.push_back(m_sId + ":update"); }
    void Enter() override { m_log.push_back(m_sId + ":enter"); }
    void Leave() override { m_log.push_back(m_sId + ":leave"); }
    void Play() override { m_log.push_back(m_sId + ":play"); }

private:
    std::string m_sId;
    SceneLog& m_log;
};

class TestSceneManager : public hvfw::SceneManager {
public:
    static hvfw::SceneData const kTable[5];

    explicit TestSceneManager(SceneLog& log) : m_log(log)
    {
        for (hvfw::SceneData const& record : kTable)
            RegisterSceneData(&record);
    }

    // The views die with this part, so the scene goes first.
    ~TestSceneManager() override { DestroyScene(); }

    // Builds the scenes of the table and the settings scene (3); an id with failures
    // left fails that many times first.
    bool CreateScene(uint32_t id) override
    {
        if (m_mFailures[id] > 0) {
            --m_mFailures[id];
            m_log.push_back("create " + std::to_string(id) + " failed");
            return false;
        }
        if (id != 3 && (id < 10 || id > 14))
            return false;
        hv::Window* view = m_mSharedViews.count(id) != 0 ? m_mSharedViews[id] : NewView();
        SetScene(new TestScene(id, m_log, view));
        EnterScene();
        return true;
    }

    // -1 uses the framework's own fade step.
    hvfw::SequencerItem* NewScreenFadeItem(bool fadeIn, uint16_t ms) override
    {
        if (fadeFrames < 0)
            return hvfw::SceneManager::NewScreenFadeItem(fadeIn, ms);
        return new ProbeItem(fadeIn ? "fade in" : "fade out", m_log, fadeFrames - 1);
    }

    // Starts on a scene of the table, as the title does: no fade.
    void Start(uint32_t id)
    {
        SetSceneData(GetSceneDataFromTable(id));
        CreateCurrScene();
    }

    hvfw::SceneData Pending() const { return m_PendingData; }

    int fadeFrames = 2;
    std::map<uint32_t, int> m_mFailures;
    std::map<uint32_t, hv::Window*> m_mSharedViews;  // a view the test keeps

private:
    hv::Window* NewView()
    {
        m_vViews.emplace_back(new TestView());
        return m_vViews.back().get();
    }

    SceneLog& m_log;
    std::vector<std::unique_ptr<TestView>> m_vViews;  // outlive the scenes
};

inline hvfw::SceneData const TestSceneManager::kTable[5] = {
    {10, "Logo", {0, 0, 11, 0, 0, 0, 0}, 0},
    {11, "Menu", {0, 1, 12, 0, 0, 0, 13}, 0},
    {12, "Game", {11, 0, 11, 14, 0, 11, 13}, 0},
    {13, "Journal", {0, 0, 0, 0, 0, 0, 0}, 0},
    {14, "Retry", {0, 0, 12, 0, 0, 0, 0}, 0},
};

using SceneTest = WindowTest;

#endif
