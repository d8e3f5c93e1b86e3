#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOW_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOW_H

#include <cstdint>
#include <string>

#include "engine/agents/StateMachine.h"
#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/display/Window.h"
#include "src/common/activity/adventure/prediction/PredictionData.h"

namespace hv {
class AnimationEngine;
class AnimDataMap;
class TileAnimation;
struct ContextPool;
} // namespace hv

namespace game {

class PredictionWindowState;

// The adventure's prediction question pop-up: a panel that slides up with three
// pictures, speaks the question and the answers, judges a tap, gives feedback and
// slides out; then its listeners hear "Completed". A window by type only: the
// adventure scene drives it directly and the panel and pictures are drawn by the
// scene's HUD engine while it is open.
class PredictionWindow : public hv::Window, public hv::EventSource<PredictionWindow> {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kChoices = 3;

    PredictionWindow(hv::ContextPool& pool, hv::AnimationEngine& engine);
    ~PredictionWindow() override;

    void Update(uint32_t dt) override;
    void Draw() override {}
    // True while the window is open: it takes the frame's input.
    bool HandleInput() override;
    // True only while it waits for an answer: the question is asked again.
    virtual bool OnHintPressed();
    virtual std::string GetAnimationSFX();
    virtual uint32_t GetQuestionLoggingId();

    uint32_t GetState() const;
    // Switches at once. A question that cannot be asked (no bank question, no zone) is
    // refused "Opening" with a diagnostic, and the window stays closed.
    void SetState(uint32_t id);
    void SetQuestion(std::string const& name);
    void SetQuestion(PredictionData const& data);
    bool IsOpen() const { return GetState() != kClosed; }

    void LoadAnims();
    void UnloadAnims();
    void AlignAnims();
    void HighlightAnswer(unsigned int index, bool on);
    // The answer word's clip; empty for a word the table lacks.
    static std::string WordToVO(std::string const& word);
    // Forgets the word table, so the next lookup fills it again with the locale of then.
    static void ClearWordToVOTable();
    void EmitCompletedQuestion();

    PredictionWindowState* GetCurrentState() const;

    // Where the panel slides: the virtual screen's centre (x and y), its height H with the
    // fraction dropped, and half the panel's bounds height.
    struct Slide {
        hv::Fixed centreX, centreY, screenH, halfPanel;
    };
    Slide GetSlide() const;
    // Puts the panel's registration point there; the pictures follow.
    void PlacePanel(hv::Fixed x, hv::Fixed y);

    static uint32_t const kClosed;
    static uint32_t const kOpening;
    static uint32_t const kAskQuestion;
    static uint32_t const kWaitForAnswer;
    static uint32_t const kFeedbackCA;
    static uint32_t const kFeedbackWA;
    static uint32_t const kClosing;
    static uint32_t const kCompleted;

    PredictionData m_question;
    hv::StateMachine m_stateMachine;
    hv::ContextPool& m_contextPool;
    hv::TileAnimation* m_pHud;
    hv::TileAnimation* m_pChoices[kChoices];
    hv::AnimationEngine& m_animationEngine;
    std::string m_strWrongAnswer;

private:
    hv::AnimDataMap* GetAnimDataMap() const;
};

} // namespace game

#endif
