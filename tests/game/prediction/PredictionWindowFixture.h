#ifndef TESTS_GAME_PREDICTION_PREDICTIONWINDOWFIXTURE_H
#define TESTS_GAME_PREDICTION_PREDICTIONWINDOWFIXTURE_H

// The prediction window on the light harness: its own HUD engine and animation cache
// over the placeholder title's art, driven frame by frame under the manual clock as the
// adventure scene drives it (input first, then the title's update, then the window's).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/RandomExhaustiveList.h"
#include "src/common/activity/adventure/prediction/PredictionData.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/adventure/prediction/PredictionWindowState.h"
#include "tests/support/SceneHarness.h"

// Hears the window's events in order.
class PwRecorder : public hv::EventListener<game::PredictionWindow> {
public:
    void OnEventOccurred(game::PredictionWindow* window, hv::EventData const* data) override
    {
        events.push_back(data->m_uEventId);
        loadedWhenTold = window->m_pHud != nullptr;
        if (leaveOnEvent)
            window->RemoveEventListener(this);
    }
    std::vector<uint32_t> events;
    bool loadedWhenTold = false;
    bool leaveOnEvent = true;
};

class PredictionWindowTest : public SceneHarness {
protected:
    typedef game::PredictionWindow W;

    void SetUp() override
    {
        SceneHarness::SetUp();
        hv::RandomExhaustiveBase::ms_disableAllShuffling = true;
        game::PredictionWindowState::ms_bHomeHack = 0;
    }
    void TearDown() override
    {
        m_window.reset();
        hv::RandomExhaustiveBase::ms_disableAllShuffling = false;
        game::PredictionWindowState::ms_bHomeHack = 0;
        SceneHarness::TearDown();
    }

    // The services on the model, and a closed window.
    void Start(device::Model model = device::Model::Tablet)
    {
        m_window.reset();
        Enter(model);
        m_context = {&m_engine, &m_cache};
        m_pool = {1, nullptr, &m_context, &m_context, nullptr, nullptr};
        m_window.reset(new W(m_pool, m_engine));
        device::ClearAudioRecords();
        device::ClearLogRecords();
    }
    // Opens the window on a question of zone index 0..4 (Mouse, Flower, Butterfly for
    // "MouseHole": shuffling is off).
    void Open(char const* name = "MouseHole", int zone = 0)
    {
        m_window->SetQuestion(game::PredictionData::FromBank(name, zone));
        m_window->SetState(W::kOpening);
    }
    // One frame as the adventure scene runs it.
    void Step(uint32_t ms = kFrameMs)
    {
        device::AdvanceClock(ms);
        m_title.HandleInput();
        m_window->HandleInput();
        m_title.Update();
        m_window->Update(ms);
        m_engine.Update(ms);
    }
    // Frames until the window is in state, at most n; the number of frames run.
    int StepUntil(uint32_t state, int n = 400)
    {
        int i = 0;
        while (m_window->GetState() != state && i < n) {
            Step();
            ++i;
        }
        return i;
    }
    // A tap at a point of the 480 x 272 layout: down in one frame, up in the next.
    void TapAt(int x, int y)
    {
        int const dx = x - (480 - device::ScreenWidth()) / 2, dy = y - (272 - device::ScreenHeight()) / 2;
        device::PushTouch(dx, dy, true);
        Step();
        device::PushTouch(dx, dy, false);
        Step();
    }
    // The centre of picture k.
    hv::Vector3 PictureAt(int k) const { return m_window->m_pChoices[k]->GetPosition(); }
    void TapPicture(int k)
    {
        hv::Vector3 const p = PictureAt(k);
        TapAt(p.x.ToInt(), p.y.ToInt());
    }
    bool Highlighted(int k) const
    {
        return m_window->m_pChoices[k]->GetCurrentSequenceHash() ==
               hv::HashString((m_window->m_question.m_answers[k] + "_Highlight").c_str());
    }
    size_t AnimsInEngine() const { return m_engine.GetAnimations().size(); }
    // The usage log's records since the last clear, without their times.
    static std::vector<std::string> Records()
    {
        std::vector<std::string> out;
        for (std::string r : device::LogRecords()) {
            size_t const at = r.find("\"time\":");
            if (at != std::string::npos)
                r.erase(at, r.find(',', at) + 1 - at);
            out.push_back(r);
        }
        return out;
    }
    static std::string Exit(int code)
    {
        return R"({"record":"ActivityExit","value":0,"exitCode":)" + std::to_string(code) + "}";
    }

    hv::AnimDataMap m_cache;
    hv::AnimationEngine m_engine;
    hv::AnimationContext m_context{};
    hv::ContextPool m_pool{};
    std::unique_ptr<W> m_window;
};

#endif
