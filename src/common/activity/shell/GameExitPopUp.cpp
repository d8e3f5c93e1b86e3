/*
 * Builds and runs the exit prompt: a menu of two buttons and a text whose frame names the
 * destination. ExitPrompt picks the text and voice clip for a target. HandleInput turns keys and
 * touches into a selection, and Activate, or a direct key answer, calls Answer. Answer locks input
 * and appends steps to the window's script: a sound, then ending or resuming the scene, then
 * closing this window through the window manager. The outcome therefore happens as the script
 * runs, not inside the input call. Open unlocks input again for the next question.
 */
#include "src/common/activity/shell/GameExitPopUp.h"

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ui/Button.h"
#include "framework/app/SceneManager.h"
#include "framework/app/Title.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/GameSoundManager.h"
#include "src/common/activity/shell/PredictionHomeFlag.h"
#include "src/common/activity/shell/CancellableScene.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// Priorities given to the confirm and cancel sounds when they are queued as streaming sound steps.
constexpr uint32_t kSelectPriority = 100;
constexpr uint32_t kBackPriority = 100;

// Keys that only click: Home, the shoulders and the d-pad.
constexpr uint32_t kClickKeys = hv::Controller::kHome | hv::Controller::kLeftShoulder |
                                hv::Controller::kRightShoulder | hv::Controller::kUp | hv::Controller::kDown |
                                hv::Controller::kRight | hv::Controller::kLeft;

// A script step that calls a function with a window pointer; it closes this prompt once the steps
// before it have finished.
typedef hvfw::ClassFuncSeqItemWithParam<hv::Window*> CloseStep;

// Closes through the window manager when there is one, so its lists drop the window; otherwise
// only the window itself is closed.
void CloseInWindowManager(void* /*unused*/, hv::Window* window)
{
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->CloseWindow(window);
    else
        window->Close();
}

// "Yes": the scene ends as if backed out of.
void EndSceneBack()
{
    if (hvfw::SceneManager::sm_pInstance != nullptr)
        hvfw::SceneManager::sm_pInstance->DoneScene(hvfw::ExitReason::eBack);
}

// Used by the "no" answer; without a scene manager there is nothing to resume.
void ResumeCurrentScene()
{
    if (hvfw::SceneManager::sm_pInstance != nullptr)
        hvfw::SceneManager::sm_pInstance->ResumeScene();
}

} // namespace

// The background art supplies the points where the text and the buttons sit, and each one is
// placed at depth 10.
GameExitPopUp::GameExitPopUp() : hvfw::Menu(nullptr, "ExitPopUp"), m_uTarget(0)
{
    m_pYes = NewButton("YesButton", eYes, m_pYesData);
    m_pNo = NewButton("NoButton", eNo, m_pNoData);

    hv::Vector3 at = GetBackground()->GetPoint(hv::HashString("Text"), -1, hv::TileAnimation::CurrentSequence);
    at.z = hv::Fixed(10);
    m_pTextData.reset(new hv::TileAnimData("ExitPopUpText", false, false));
    m_pText.reset(new hv::TileAnimation(m_pTextData.get()));
    m_pText->SetPosition(at);
    m_pText->SetAnchor(anim::kOrigin);
    m_Engine.AddAnimation(m_pText.get());

    hvfw::Button* yes = m_pYes.get();
    hvfw::Button* no = m_pNo.get();
    // Up and down stay; left, right and the shoulders go to the other button.
    AddButton(yes, yes, yes, no, no, no, no);
    AddButton(no, no, no, yes, yes, yes, yes);
}

// The art data goes into the caller's member so it lives as long as the button that reads it.
std::unique_ptr<hvfw::Button> GameExitPopUp::NewButton(char const* name, uint32_t id,
                                                       std::unique_ptr<hv::TileAnimData>& data)
{
    hv::Vector3 at = GetBackground()->GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence);
    at.z = hv::Fixed(10);
    data.reset(new hv::TileAnimData(name, false, false));
    std::unique_ptr<hvfw::Button> button(new hvfw::Button(data.get(), m_Engine, at));
    button->Enable();
    button->m_uId = id;
    return button;
}

GameExitPopUp::~GameExitPopUp()
{
    // Steps may point at this window: they go before the buttons.
    m_Script.Empty();
    // The text is taken out of the engine before it is freed. The selection and the item list are
    // cleared before the buttons they point at are deleted.
    m_Engine.RemoveAnimation(m_pText.get());
    m_pText.reset();
    m_pTextData.reset();
    m_pSelected = nullptr;
    m_Items.clear();
    m_pYes.reset();
    m_pYesData.reset();
    m_pNo.reset();
    m_pNoData.reset();
}

void GameExitPopUp::Open()
{
    // Input is unlocked first because Answer left it locked. The window is opened again only when
    // it is not already opening or open, so a second Home press does not restart it.
    UnlockInput();
    m_pYes->SetState("Active");
    m_pNo->SetState("Active");
    if (m_uState != eOpening && m_uState != eOpen)
        hv::Window::Open();
}

void GameExitPopUp::ExitPrompt(uint32_t target)
{
    // Kept for Answer, which tells leaving the title apart from changing scene.
    m_uTarget = target;
    struct Question {
        uint32_t m_uTarget;
        char const* m_pText;
        std::string const* m_pClip; // null: none
    };
    Question const questions[] = {
        {kQuitTarget, "Exit", &m_Dialogue.m_sQuit},
        {GameSceneManager::eAdventure, "Adventure", &m_Dialogue.m_sAdventure},
        {GameSceneManager::eMainMenu, "Main", &m_Dialogue.m_sMainMenu},
        {GameSceneManager::eActivityPicker, "Activity", &m_Dialogue.m_sActivityPicker},
        {GameSceneManager::eMicroModMenu, "Micromods", nullptr},
    };
    // kNone means no clip, and it stays that way unless a matching row has one; for example, the
    // micromods target shows its text but says nothing.
    std::string clip = CommonSounds::kNone;
    for (Question const& q : questions) {
        if (q.m_uTarget != target)
            continue;
        // Holds frame 0 of the sequence named for the target, keeping the text's current flips.
        m_pText->Hold(hv::HashString(q.m_pText), 0, m_pText->GetHFlip(), m_pText->GetVFlip());
        if (q.m_pClip != nullptr)
            clip = *q.m_pClip;
    }
    // Any other target keeps the text it had and says nothing.
    if (clip != CommonSounds::kNone)
        GameSoundManager::PlayCopy(clip.c_str(), eVoiceCategory);
}

bool GameExitPopUp::HandleInput()
{
    // While locked (after an answer), every input is consumed here, so the menu never sees it.
    if (IsInputLocked())
        return true;
    hv::Controller const* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    // Only keys pressed this frame count; with no pad there are no keys, and handling falls
    // through to touches.
    uint32_t const keys = pad != nullptr ? pad->m_uTriggered : 0;
    // These keys are consumed with a click, so the menu's own handling never receives them.
    if ((keys & kClickKeys) != 0) {
        GameSoundManager::PlayCopy(CommonSounds::kClick, eButtonCategory);
        return true;
    }
    if ((keys & (hv::Controller::kFaceA | hv::Controller::kFaceB)) != 0) {
        // A wins when A and B are pressed together.
        hvfw::Button* answer = (keys & hv::Controller::kFaceA) != 0 ? m_pYes.get() : m_pNo.get();
        Select(answer);
        // A button whose art is missing cannot be selected; the key still answers, so
        // the child is never left under a prompt that takes no answer.
        if (GetSelected() == answer)
            Activate();
        else
            Answer(answer->m_uId);
        // The menu's own handling still runs after the answer.
        return hvfw::Menu::HandleInput();
    }
    if ((keys & hv::Controller::kHint) != 0) {
        GameSoundManager::PlayCopy(CommonSounds::kClick, eButtonCategory);
        return true;
    }
    hv::Screen* screen = GetScreen();
    // Only the first touch, and only while it is pressed, is tested. A touch on neither button
    // clicks and then falls through to the menu.
    if (screen != nullptr && !screen->m_TouchStates.empty() && screen->m_TouchStates.front().m_bPressed != 0) {
        if (hvfw::Button* button = FindButton(screen->m_TouchStates.front().m_vPress)) {
            Select(button);
            Activate();
            return true;
        }
        GameSoundManager::PlayCopy(CommonSounds::kClick, eButtonCategory);
    }
    return hvfw::Menu::HandleInput();
}

void GameExitPopUp::QueueClose()
{
    // Appended last, so the window closes only after the sound and scene steps queued before it.
    m_Script.AppendItem(new CloseStep(&CloseInWindowManager, nullptr, this));
}

void GameExitPopUp::Activate()
{
    // The menu's activation runs first, then the selected button's id becomes the answer.
    hvfw::Menu::Activate();
    Answer(GetSelectedId());
}

void GameExitPopUp::Answer(uint32_t id)
{
    // Locked before any step is queued, so nothing more is accepted until Open unlocks it.
    LockInput();
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    // The spoken question is cut off as soon as an answer is given.
    if (sounds != nullptr)
        sounds->Stop(eVoiceCategory);

    switch (id) {
    case eYes: {
        m_Script.AppendItem(new hvfw::PlayStreamingSoundSeqItem(CommonSounds::kSelect, eButtonCategory, 0, false, kSelectPriority));
        // The background music stops, and so does every scene sound category from
        // kFirstSceneCategory to kLastSceneCategory inclusive.
        if (sounds != nullptr) {
            sounds->StopBackgroundMusic();
            for (uint32_t c = kFirstSceneCategory; c <= kLastSceneCategory; ++c)
                sounds->Stop(c);
        }
        if (m_uTarget == kQuitTarget) {
            // The device ends the title; the prompt stays open and locked meanwhile.
            m_Script.AppendItem(new hvfw::FunctionSeqItem(&hvfw::Title::PopApp, 0));
            return;
        }
        hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance;
        // The current scene's id decides whether the scene must be cancelled before it ends.
        uint32_t const id = scenes != nullptr ? scenes->GetSceneId() : 0;
        if (SceneCatalog::IsActivityCutScene(id)) {
            // Its own ending must not report completion once the child has left.
            if (CancellableScene* cut = dynamic_cast<CancellableScene*>(scenes->GetScene()))
                cut->Cancel();
        }
        // The scene is ended before the prompt closes, because the steps run in the order they
        // were appended.
        m_Script.AppendItem(new hvfw::FunctionSeqItem(&EndSceneBack, 0));
        QueueClose();
        return;
    }
    case eNo:
        // The prediction home flag is cleared only on "no"; "yes" leaves it as it is.
        PredictionHomeFlag::ms_bHomeHack = 0;
        m_Script.AppendItem(new hvfw::PlayStreamingSoundSeqItem(CommonSounds::kBack, eButtonCategory, 0, false, kBackPriority));
        m_Script.AppendItem(new hvfw::FunctionSeqItem(&ResumeCurrentScene, 0));
        QueueClose();
        return;
    // Ids other than eYes and eNo queue nothing, but input stays locked.
    default:
        return;
    }
}

} // namespace game
