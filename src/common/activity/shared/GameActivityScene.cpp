/*
 * The shared base of the title's activity scenes. The constructor builds three hidden hint
 * pictures from the scene's cache, centres them on the shown screen and adds them to the world
 * engine. The destructor empties the scene's script before taking the pictures out and freeing
 * them. Update runs the base scene and then the script, which ShowTrainingOverlay fills. Wrong
 * inputs pause the scene, and Pause closes the manager-held reminder before pausing again.
 */
#include "src/common/activity/shared/GameActivityScene.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "src/common/activity/shared/ActivityInvalidInputWindow.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

constexpr uint32_t kTip = hv::HashString("Tip");
constexpr uint32_t kTabletWidth = 480;

// The tablet's pictures are drawn for its larger screen.
char const* ForScreen(char const* tablet, char const* handheld)
{
    hv::Screen const* screen = hv::ScreenManager::Get();
    // Only the width is checked: 480 picks the tablet picture, and any other width or no screen
    // picks the handheld one.
    return screen != nullptr && screen->GetWidth() == kTabletWidth ? tablet : handheld;
}

hv::Vector2 ToVector2(hv::Vector3 const& v)
{
    return hv::Vector2(v.x, v.y);
}

} // namespace

GameActivityScene::GameActivityScene(bool firstVisit) : hvfw::ActivityScene(firstVisit)
{
    m_pDPadAnimation = NewHintAnimation("DPad", hv::Fixed(1), anim::kIdle);
    m_pStylusAnimation = NewHintAnimation(ForScreen("Stylus_Mox", "Stylus"), hv::Fixed(1), anim::kShow);
    m_pTrainingOverlay = NewHintAnimation(ForScreen("TrainingOverlay_Mox", "TrainingOverlay"), hv::Fixed(0), anim::kIdle);
}

GameActivityScene::~GameActivityScene()
{
    // Steps may point at the pictures: they go first.
    m_Sequencer.Empty();
    DeleteHintAnimation(m_pDPadAnimation);
    DeleteHintAnimation(m_pStylusAnimation);
    DeleteHintAnimation(m_pTrainingOverlay);
}

std::unique_ptr<hv::TileAnimation> GameActivityScene::NewHintAnimation(char const* name, hv::Fixed depth,
                                                                       uint32_t sequence)
{
    std::unique_ptr<hv::TileAnimation> animation(new hv::TileAnimation(GetAnimDataMap().GetAnimData(name)));
    animation->SetVisible(false);
    animation->SetDepth(depth);
    animation->SetAnchor(anim::kOrigin);
    // The middle of what the screen shows: the same layout point on both screens.
    hv::Rectangle shown(hv::Fixed(0), hv::Fixed(0), hv::Fixed(480), hv::Fixed(272));
    // Without a screen the rectangle stays 0, 0, 480, 272, centred on 240, 136.
    if (hv::Screen const* screen = hv::ScreenManager::Get())
        screen->GetVirtualPixelMapping(shown);
    hv::Vector2 const centre = shown.GetCenter();
    animation->SetPosition(
        hv::Vector3(hv::Screen::ToWholePixel(centre.x), hv::Screen::ToWholePixel(centre.y), animation->m_Position.z));
    animation->Hold(sequence, 0, animation->GetHFlip(), animation->GetVFlip());
    // The world engine gets a raw pointer while the scene keeps ownership, so the picture must
    // leave the engine before it is freed, as DeleteHintAnimation does.
    GetWorldEngine().AddAnimation(animation.get());
    return animation;
}

void GameActivityScene::DeleteHintAnimation(std::unique_ptr<hv::TileAnimation>& animation)
{
    GetWorldEngine().RemoveAnimation(animation.get());
    animation.reset();
}

void GameActivityScene::Update(uint32_t dt)
{
    hvfw::ActivityScene::Update(dt);
    m_Sequencer.Update(dt);
}

void GameActivityScene::Pause()
{
    // The base pause always runs first; the rest happens only when the scene manager reports the
    // reminder open.
    hvfw::ActivityScene::Pause();
    GameSceneManager* scenes = Current::Scenes();
    if (scenes == nullptr || !scenes->IsInvalidInputWindowOpen())
        return;
    // Closing the reminder resumes the current scene and the sounds; a pause asked for
    // while it ran (a suspend, say) must still hold, so it is made again.
    CloseActivityInvalidInputWindow();
    // When this is the current scene the pause is asked of the scene manager; otherwise the base
    // pause runs again.
    if (scenes->GetScene() == this)
        scenes->PauseScene();
    else
        hvfw::ActivityScene::Pause();
}

bool GameActivityScene::HandleInput(hvfw::ActivityView& view)
{
    GameSceneManager* scenes = Current::Scenes();
    if (scenes == nullptr || !scenes->GetHintButtonTouched())
        return hvfw::ActivityScene::HandleInput(view);
    // The flag is consumed first: a hook that changes the scene must not see it again.
    scenes->TriggerHintButton();
    PressedHint();
    return true;
}

void GameActivityScene::PlayClick()
{
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound click(CommonSounds::kClick, true);
        sounds->Play(&click, kClickCategory, true);
    }
}

void GameActivityScene::PressedA()
{
    PlayClick();
}

void GameActivityScene::PressedB()
{
    PlayClick();
}

void GameActivityScene::PressedLeftShoulder()
{
    PlayClick();
}

void GameActivityScene::PressedRightShoulder()
{
    PlayClick();
}

void GameActivityScene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/)
{
    PlayClick();
}

void GameActivityScene::PressedHint()
{
    PlayClick();
}

void GameActivityScene::StylusIsInvalid()
{
    // A wrong input while the reminder runs changes nothing: pausing would close it
    // and the request would start another.
    GameSceneManager* scenes = Current::Scenes();
    if (scenes != nullptr && scenes->IsInvalidInputWindowOpen())
        return;
    // Pause is virtual, so a subclass's pause runs here, before the manager starts the reminder.
    Pause();
    if (scenes != nullptr)
        scenes->PlayStylusInputReminderIfNecessary();
}

void GameActivityScene::DPadIsInvalid()
{
    // Unlike the stylus case, no reminder is started here.
    Pause();
}

void GameActivityScene::ShowTrainingOverlay(bool show)
{
    m_pTrainingOverlay->SetVisible(show);
    if (!show)
        return;
    // Emptying first drops any steps still queued, so the overlay plays Flash and then settles on
    // Idle from the start.
    m_Sequencer.Empty();
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pTrainingOverlay.get(), anim::kFlash, 0, false));
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pTrainingOverlay.get(), anim::kIdle, 0, false));
}

void GameActivityScene::ShowStylusAnimation(bool show)
{
    m_pStylusAnimation->SetVisible(show);
}

hv::Vector2 GameActivityScene::GetStylusAnimationTipPosition() const
{
    return ToVector2(m_pStylusAnimation->GetPoint(kTip, -1, hv::TileAnimation::CurrentSequence));
}

void GameActivityScene::SetStylusAnimationTipPosition(hv::Vector2 point)
{
    hv::TileAnimation& stylus = *m_pStylusAnimation;
    hv::Vector2 const tip = GetStylusAnimationTipPosition();
    hv::Vector2 const origin = ToVector2(stylus.GetPoint(anim::kOrigin, -1, hv::TileAnimation::CurrentSequence));
    // The anchor is the origin point, so the picture moves by the tip's offset from it. Example: a
    // tip at 130, 90 and an origin at 100, 100 give an offset of 30, -10, so a target of 200, 50
    // sets the position to 170, 60 and the tip lands on 200, 50.
    hv::Vector2 const to = point - (tip - origin);
    stylus.SetPosition(hv::Vector3(to.x, to.y, stylus.m_Position.z));
}

void GameActivityScene::StylusTapScreen()
{
    // The tip is read again for the up, but nothing moves in between, so both events carry the
    // same point.
    StylusDown(GetStylusAnimationTipPosition());
    StylusUp(GetStylusAnimationTipPosition());
}

void GameActivityScene::CloseActivityInvalidInputWindow()
{
    GameSceneManager* scenes = Current::Scenes();
    // Without a window manager nothing is closed.
    if (scenes != nullptr && scenes->IsInvalidInputWindowOpen() && hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->CloseWindow(scenes->GetInvalidInputWindow());
}

} // namespace game
