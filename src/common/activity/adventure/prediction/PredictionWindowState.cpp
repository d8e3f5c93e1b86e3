/*
 * Holds what every prediction window state shares: reaching the window through the state's
 * context, judging taps on the answer pictures and writing the activity's exit record. HandleInput
 * records whether Home was pressed this frame. It then tests the first touch against each visible
 * choice's hot spot and sends the window to kFeedbackCA or kFeedbackWA, logging the answer.
 * LogLeave combines the answer result with the Home state to pick a reason code, then clears the
 * shell's Home flag.
 */
#include "src/common/activity/adventure/prediction/PredictionWindowState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/curriculum/LeaveData.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"

HV_DEFINE_RTTI(game::PredictionWindowState, "PredictionWindowState", hv::StateBase)

namespace game {

namespace {

const uint32_t kPwsHomeBit = 0x100;
constexpr uint32_t kPwsHotspot = hv::HashString("Hotspot0");
constexpr uint32_t kPwsCurrentSequence = 0xB88B88E1u;

// Returns false when there is no scene manager.
bool PwsHomeTouched()
{
    GameSceneManager* scenes = Current::Scenes();
    return scenes != nullptr && scenes->GetHomeButtonTouched();
}

} // namespace

PredictionWindowState::PredictionWindowState(hv::RTTIBase& owner, uint32_t id)
    : hv::StateBase(owner, id), m_bHomePressed(false), m_sequencer()
{
}

PredictionWindowState::~PredictionWindowState() = default;

bool PredictionWindowState::OnHintPressed()
{
    return false;
}

void PredictionWindowState::LogLeaveIfNecessary() {}

// May return null; every caller in these states checks before use.
PredictionWindow* PredictionWindowState::GetWindow() const
{
    return GetContext<PredictionWindow>();
}

bool PredictionWindowState::HandleInput()
{
    // Refreshed on every call, even when the tap checks below bail out, so LogLeave sees the
    // latest Home press.
    hv::Controller const* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    m_bHomePressed = (pad != nullptr && pad->GetTriggeredButtons(kPwsHomeBit) != 0) || PwsHomeTouched();

    PredictionWindow* window = GetWindow();
    hv::Screen const* screen = hv::ScreenManager::Get();
    // Only a press of the first touch is judged; a missing window or screen, or no touches at all,
    // leaves the input taken but unjudged.
    if (window == nullptr || screen == nullptr || screen->m_TouchStates.empty() ||
        screen->m_TouchStates.front().m_bPressed == 0)
        return true;
    PredictionData& question = window->m_question;
    if (!question.IsAskable())
        return true;
    hv::Vector2 const p = screen->m_TouchStates.front().m_vCurrent;
    for (uint32_t i = 0; i < PredictionWindow::kChoices; ++i) {
        hv::TileAnimation* picture = window->m_pChoices[i];
        if (picture == nullptr || !picture->m_bVisible)
            continue;
        // The bounds are inclusive, so a touch exactly on the rectangle's edge counts as a hit.
        hv::Rectangle const r = picture->GetRect(kPwsHotspot, -1, kPwsCurrentSequence);
        if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom)
            continue;
        question.m_bAnsweredCorrectly = false;
        // Dropping queued clips and clearing every highlight before judging keeps an earlier
        // answer's feedback from carrying over.
        m_sequencer.Empty();
        for (uint32_t k = 0; k < question.m_answers.size(); ++k)
            window->HighlightAnswer(k, false);
        // The picture's current sequence hash identifies the answer it shows; it is compared with
        // the hashed correct-answer string first, then with each wrong answer.
        uint32_t const shown = picture->GetCurrentSequenceHash();
        hvfw::Logger* logger = hvfw::Logger::sm_pInstance;
        uint32_t const id = static_cast<uint32_t>(question.m_loggingId);
        if (hv::HashString(question.m_pCorrectAnswer->c_str()) == shown) {
            question.m_bAnsweredCorrectly = true;
            window->HighlightAnswer(i, true);
            window->SetState(PredictionWindow::kFeedbackCA);
            if (logger != nullptr)
                logger->LogAnswer(id, "", "", true);
        } else {
            std::string wrong;
            for (std::string const* answer : question.m_wrongAnswers) {
                if (hv::HashString(answer->c_str()) == shown) {
                    wrong = *answer;
                    break;
                }
            }
            window->m_strWrongAnswer = wrong;
            // The hidden picture fails the visibility test above, so later taps on it are skipped.
            picture->SetVisible(false);
            window->SetState(PredictionWindow::kFeedbackWA);
            if (logger != nullptr)
                logger->LogAnswer(id, "", "", false);
        }
        // One tap judges one picture, even where hot spots overlap.
        break;
    }
    return true;
}

void PredictionWindowState::LogLeave()
{
    PredictionWindow* window = GetWindow();
    bool const home = PwsHomeTouched() || ms_bHomeHack != 0;
    hv::Screen const* screen = hv::ScreenManager::Get();
    bool const small = screen != nullptr && (screen->GetWidth() == 320 || screen->GetHeight() == 240);
    // The reason is 2 when the answer was correct. Otherwise it is 0 for a Home touch, the shell's
    // flag, or a Home press on a 320-wide or 240-high screen, and 1 in all other cases. For
    // example, a wrong answer with a pad Home press on a 480x320 screen is not small, so the
    // reason is 1.
    uint32_t reason = 1;
    if (window != nullptr && window->m_question.m_bAnsweredCorrectly)
        reason = 2;
    else if (home || (m_bHomePressed && small))
        reason = 0;
    hvfw::LeaveData data = {reason, 0};
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance)
        logger->LogLeave("Activity", data);
    // Cleared after use, so a later exit record does not take reason 0 from a stale flag.
    ms_bHomeHack = 0;
}

} // namespace game
