/*
 * Adds a shared click sound and four script shapes to the framework's cut-scene. PlayClick streams
 * one click clip in the cut-scene click category. Skip calls it, and so does HandleInput, after
 * the base handler, when controller 0 newly triggers a click button. Each Script helper first
 * empties the script, then appends an animation step, any sounds or wait, and a completion step.
 * Calling one helper therefore replaces whatever another built. Cancel only empties the script.
 */
#include "src/common/activity/cutscenes/GameNisScene.h"

#include "engine/core/HashString.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

char const kClick[] = "h_QUIL_DefaultClickSfx_6.ogg";
// The d-pad and Hint click; so does B, which also skips when skipping is allowed.
const uint32_t kClickButtons = hv::Controller::kUp | hv::Controller::kDown | hv::Controller::kRight |
                               hv::Controller::kLeft | hv::Controller::kFaceB | hv::Controller::kHint;

} // namespace

GameNisScene::GameNisScene(char const* animationFile) : hvfw::NisScene(animationFile, nullptr) {}

GameNisScene::~GameNisScene() {}

void GameNisScene::PlayClick()
{
    // With no sound manager the click is silently skipped.
    hv::SoundManager* sound = hv::SoundManager::sm_pInstance;
    if (sound == nullptr)
        return;
    // Played as a copy the category owns; this one goes at once.
    hv::StreamingSound click(kClick, true);
    sound->Play(&click, eCutSceneClickCategory, true);
}

void GameNisScene::Skip()
{
    PlayClick();
    hvfw::NisScene::Skip();
}

bool GameNisScene::HandleInput(hvfw::NisView& view)
{
    // The base handler runs first; its result is ignored, and this method always reports the input
    // handled.
    hvfw::NisScene::HandleInput(view);
    // With no input system or no controller 0, nothing clicks.
    hv::Controller* controller = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    if (controller != nullptr && controller->GetTriggeredButtons(kClickButtons) != 0)
        PlayClick();
    return true;
}

void GameNisScene::Cancel()
{
    EmptyScript();
}

void GameNisScene::ScriptLogo(int pauseMs)
{
    EmptyScript();
    SeqAnim(GetAnimation(), hv::HashString("Idle"), false);
    SeqWait(pauseMs);
    SeqComplete();
}

void GameNisScene::ScriptTitleCard(char const* clip)
{
    EmptyScript();
    SeqAnim(GetAnimation(), hv::HashString("Idle"), false);
    SeqStreamingSound(clip, false, eVoiceCategory);
    SeqComplete();
}

void GameNisScene::ScriptIntro(char const* const* clips, uint32_t count, int pauseMs)
{
    EmptyScript();
    SeqAnim(GetAnimation(), hv::HashString("Idle"), true);
    // The clips are queued in array order; count must not exceed the array's length.
    for (uint32_t i = 0; i < count; ++i)
        SeqStreamingSound(clips[i], false, eIntroCategory);
    SeqWait(pauseMs);
    SeqComplete();
}

void GameNisScene::ScriptOutro(char const* sequence)
{
    EmptyScript();
    SeqAnim(GetAnimation(), hv::HashString(sequence), true);
    SeqComplete();
}

} // namespace game
