#include "src/common/activity/menus/PlayAgain.h"

#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "src/common/activity/menus/MenuControls.h"

namespace game {

namespace {

char const kPromptSfx[] = "h_QUIL_PromptSfx_6";
const hv::Fixed kButtonDepth(10);

} // namespace

PlayAgain::PlayAgain(char const*, char const*)
    : MenuScreen("M5_Background"), m_sQuestion("KVNA0667"), m_pYes(nullptr), m_pNo(nullptr)
{
    m_pYes = AddButtonAt("YesButton", "YesButton", kYesId, true, kButtonDepth);
    m_pNo = AddButtonAt("NoButton", "NoButton", kNoId, true, kButtonDepth);
    // Every direction leads to the other answer.
    AddButton(m_pYes, m_pNo, m_pNo, m_pNo, m_pNo, m_pNo, m_pNo);
    AddButton(m_pNo, m_pYes, m_pYes, m_pYes, m_pYes, m_pYes, m_pYes);
}

PlayAgain::~PlayAgain() = default;

void PlayAgain::Open()
{
    MenuScreen::Open();
    QueueSound(kPromptSfx, eMenuCategory, true);
    QueueVoice(m_sQuestion.c_str());
}

bool PlayAgain::HandleInput()
{
    if (IsInputLocked())
        return true;
    uint32_t const keys = MenuControls::TriggeredKeys();
    if ((keys & hv::Controller::kFaceA) != 0) {
        Answer(m_pYes);
    } else if ((keys & hv::Controller::kFaceB) != 0) {
        Answer(m_pNo);
    } else if (!ClickOnly(keys, hv::Controller::kHint | hv::Controller::kLeftShoulder |
                                    hv::Controller::kRightShoulder | hv::Controller::kUp | hv::Controller::kDown |
                                    hv::Controller::kLeft | hv::Controller::kRight)) {
        hv::Vector2 press;
        if (MenuControls::NewPress(GetScreen(), press)) {
            hvfw::Button* pressed = FindButton(press);
            if (pressed != nullptr)
                Answer(pressed);
            else
                PlayNow(kClickSfx, eClickCategory);
        }
    }
    return true;
}

void PlayAgain::Answer(hvfw::Button* button)
{
    // A button whose art did not load cannot be selected; the answer still counts.
    Select(button);
    if (GetSelected() == button)
        Activate();
}

void PlayAgain::Activate()
{
    uint32_t const id = GetSelectedId();
    hvfw::Menu::Activate();
    // A selection that is neither answer is no choice: input stays open.
    if (id != kYesId && id != kNoId)
        return;
    // The question is cut short; no line is said.
    ExitWithChoice(nullptr, eMenuCategory, false, true,
                   id == kYesId ? hvfw::ExitReason::eSideTrip : hvfw::ExitReason::eMenuBack);
}

} // namespace game
