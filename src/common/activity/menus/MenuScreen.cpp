/*
 * Implements the shared base of the menu screens. It loads animation data, buttons and decorations
 * placed on the background's named points and owns them until destruction. It plays or queues the
 * click, Home, Back and selection sounds, and builds the script steps that end a screen. A choice
 * is kept in m_bChoiceMade next to the framework's input lock: Resume sets the lock again after
 * the base Resume, and only UnlockInput clears the choice. ExitWithChoice chains QueueSound,
 * QueueVoice and EndChoice, so the exit step sits behind its sounds.
 */
#include "src/common/activity/menus/MenuScreen.h"

#include <cstring>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/input/Controller.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ui/Button.h"
#include "framework/app/SceneManager.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/shared/DoneSceneSeqItem.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"

namespace game {

namespace {

// Hashed name given as the sequence argument of every point lookup, so points come from the
// background's current sequence.
constexpr uint32_t kCurrentSequence = hv::HashString("CurrentSequence");

} // namespace


// Null also counts as silent, so callers may pass a missing clip without checking it.
bool MenuScreen::IsSilent(char const* clip)
{
    return clip == nullptr || clip[0] == '\0' || std::strcmp(clip, CommonSounds::kNone) == 0;
}

MenuScreen::MenuScreen(char const* background) : hvfw::Menu(nullptr, background), m_bChoiceMade(0) {}

MenuScreen::~MenuScreen()
{
    // The script may still hold steps that point at buttons and animations.
    GetSequencer().Empty();
    // Each animation leaves the engine before clear() deletes it, so the engine is never left
    // holding a freed pointer.
    for (std::unique_ptr<hv::TileAnimation>& animation : m_vAnimations)
        GetAnimationEngine().RemoveAnimation(animation.get());
    m_vAnimations.clear();
    // Buttons take their animations out of the engine; their data goes after them.
    m_vButtons.clear();
    // The data goes last, because the animations and buttons above were built from it.
    m_vData.clear();
}

void MenuScreen::Resume()
{
    // The flag is read before the base Resume runs. If a choice was made, both the flag and the
    // lock are set again afterwards.
    uint8_t const chosen = m_bChoiceMade;
    hvfw::Menu::Resume();
    if (chosen) {
        m_bChoiceMade = 1;
        LockInput();
    }
}

void MenuScreen::UnlockInput()
{
    m_bChoiceMade = 0;
    hvfw::Menu::UnlockInput();
}

void MenuScreen::LockSoftButtons(bool locked)
{
    GameSceneManager* scenes = Current::Scenes();
    if (scenes == nullptr)
        return;
    if (locked)
        scenes->LockSoftUI();
    else
        scenes->UnlockSoftUI();
}

hv::TileAnimation* MenuScreen::GetBackgroundAnimation() const
{
    return m_pBackground.get();
}

bool MenuScreen::HasBackgroundPoint(char const* name) const
{
    hv::TileAnimation const* background = m_pBackground.get();
    return background != nullptr && background->HasPoint(hv::HashString(name), -1, kCurrentSequence);
}

// Without a background the zero vector comes back. Z is zeroed so that callers choose their own
// depth, as AddButtonAt does.
hv::Vector3 MenuScreen::BackgroundPoint(char const* name) const
{
    hv::TileAnimation const* background = m_pBackground.get();
    if (background == nullptr)
        return hv::Vector3();
    hv::Vector3 point = background->GetPoint(hv::HashString(name), -1, kCurrentSequence);
    point.z = hv::Fixed();
    return point;
}

// On failure the unique_ptr frees the data. On success ownership moves into m_vData; because the
// vector holds pointers, the returned pointer stays valid when the vector grows.
hv::TileAnimData* MenuScreen::LoadAnimData(char const* file)
{
    std::unique_ptr<hv::TileAnimData> data(new hv::TileAnimData(file, false, false));
    if (!data->IsLoaded()) {
        hv::AutomationPrintf("MenuScreen: the animation %s cannot be loaded\n", file);
        return nullptr;
    }
    m_vData.push_back(std::move(data));
    return m_vData.back().get();
}

// Returns null and adds nothing when the file fails to load.
hvfw::Button* MenuScreen::AddButtonAt(char const* file, char const* point, uint32_t id, bool enabled, hv::Fixed depth)
{
    hv::TileAnimData* data = LoadAnimData(file);
    if (data == nullptr)
        return nullptr;
    hv::Vector3 position = BackgroundPoint(point);
    position.z = depth;
    m_vButtons.emplace_back(new hvfw::Button(data, GetAnimationEngine(), position));
    hvfw::Button* button = m_vButtons.back().get();
    if (enabled)
        button->Enable();
    else
        button->Disable();
    button->m_uId = id;
    return button;
}

hv::TileAnimation* MenuScreen::AddAnimation(hv::TileAnimData* data, hv::Vector3 const& position)
{
    if (data == nullptr)
        return nullptr;
    // m_vAnimations owns the animation and the engine only gets the raw pointer, which the
    // destructor removes.
    m_vAnimations.push_back(data->CreateCellAnimation());
    hv::TileAnimation* animation = m_vAnimations.back().get();
    animation->SetPosition(position);
    GetAnimationEngine().AddAnimation(animation);
    return animation;
}

void MenuScreen::PlayNow(char const* clip, uint32_t category)
{
    // Nothing plays without a sound manager or for a silent clip.
    hv::SoundManager* sound = hv::SoundManager::sm_pInstance;
    if (sound == nullptr || IsSilent(clip))
        return;
    // The category plays and keeps its own copy.
    hv::StreamingSound copy(clip, true);
    sound->Play(&copy, category, true);
}

bool MenuScreen::ClickOnly(uint32_t keys, uint32_t clickKeys)
{
    if ((keys & clickKeys) == 0)
        return false;
    PlayNow(kClickSfx, eClickCategory);
    return true;
}

void MenuScreen::QueueSound(char const* clip, uint32_t category, bool wait, uint32_t id)
{
    if (IsSilent(clip))
        return;
    // Every scripted sound gets kScriptPriority, and the id lets a screen pick the step out later.
    GetSequencer().AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip, category, id, !wait, kScriptPriority));
}

void MenuScreen::QueuePrompt(hvfw::Button* button, uint32_t id)
{
    if (button == nullptr)
        return;
    // Binds Menu::Prompt with the button as a script step. The cast selects the Menu base so that
    // it matches the member pointer's class.
    typedef hvfw::ClassFuncSeqItemWithParam<hvfw::Button*> PromptItem;
    GetSequencer().AppendItem(
        new PromptItem(&hvfw::ClassFuncWithParam<hvfw::Menu, hvfw::Button*, &hvfw::Menu::Prompt>,
                                 static_cast<hvfw::Menu*>(this), button, id));
}

void MenuScreen::QueueExit(hvfw::ExitReason::eExitReason reason)
{
    // The exit step carries kExitItemId rather than 0, so it stays distinct from the id-0 steps
    // the screens queue and terminate.
    GetSequencer().AppendItem(new DoneSceneSeqItem(reason, kExitItemId));
}

void MenuScreen::EndScene(hvfw::ExitReason::eExitReason reason)
{
    if (hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance)
        scenes->DoneScene(reason);
}

bool MenuScreen::LeaveOnHomeOrB(uint32_t keys)
{
    // Home wins when both are triggered: only its sound plays, then Back, which subclasses
    // override.
    if ((keys & hv::Controller::kHome) != 0)
        PlayNow(kHomeSfx, eButtonCategory);
    else if ((keys & hv::Controller::kFaceB) != 0)
        PlayNow(kBackSfx, eButtonCategory);
    else
        return false;
    Back();
    return true;
}

void MenuScreen::LockForChoice()
{
    m_bChoiceMade = 1;
    LockInput();
}

void MenuScreen::EndChoice(hvfw::ExitReason::eExitReason reason)
{
    // Input is locked before the exit step is queued, so no input lands between the choice and its
    // exit.
    LockForChoice();
    QueueExit(reason);
}

// Example: ExitWithChoice(voice, category, false) empties the script, then queues the selection
// sound without waiting, then the voice waited for, then the eFinished exit step, in that order.
void MenuScreen::ExitWithChoice(char const* voice, uint32_t selectCategory, bool waitForSelect, bool emptyScript,
                                hvfw::ExitReason::eExitReason reason)
{
    if (emptyScript)
        GetSequencer().Empty();
    QueueSound(kMenuSelectSfx, selectCategory, waitForSelect);
    QueueVoice(voice);
    EndChoice(reason);
}

} // namespace game
