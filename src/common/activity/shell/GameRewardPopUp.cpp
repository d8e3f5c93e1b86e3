/*
 * Shows badge and level-up notices as a frame animation with a text on it. ShowBadge and
 * ShowLevelUp only append steps to the window's script, so notices queue one after another. Update
 * advances the script and the animations, moves the texts to the frame's text point, and clears
 * the showing flag once the frame's animation ends.
 */
#include "src/common/activity/shell/GameRewardPopUp.h"

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/HoldAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/shell/AnimNames.h"

namespace game {

namespace {

constexpr uint32_t kBadge = hv::HashString("Badge");
constexpr uint32_t kBadgeTextPoint = hv::HashString("BadgeText");
constexpr uint32_t kAchieved = hv::HashString("Achieved");

char const kBadgeSound[] = "h_QUIL_BadgeSfx_6";
char const kLevelUpSound[] = "h_QUIL_Level_Up_6";
char const kEveryBadgeClip[] = "KVNA0106";
constexpr uint32_t kNoticePriority = 50;
constexpr uint32_t kClipPriority = 0;

// The tablet shows the handheld's layout moved by this much.
constexpr int32_t kTabletOffsetX = 160;
constexpr int32_t kTabletOffsetY = 32;

// A script step that calls SetVisible with a bool on an animation.
typedef hvfw::ClassFuncSeqItemWithParam<bool> VisibleStep;

} // namespace

GameRewardPopUp::GameRewardPopUp() : m_bShowing(0)
{
    m_pPopUpData.reset(new hv::TileAnimData("RewardPopUp", false, false));
    m_pPopUp.reset(new hv::TileAnimation(m_pPopUpData.get()));
    m_pPopUp->SetPosition(hv::Vector3(hv::Fixed(0), hv::Fixed(0), hv::Fixed(0)));
    m_pPopUp->SetDepth(hv::Fixed(1));
    m_Engine.AddAnimation(m_pPopUp.get());
    // Held on the first frame of the badge sequence until a notice plays it.
    m_pPopUp->Hold(kBadge, 0, false, false);

    m_pBadgeTextData.reset(new hv::TileAnimData("RewardPopUpText", false, false));
    // The texts are built after the frame because NewText places them at a point on the frame.
    m_pBadgeText = NewText(m_pBadgeTextData.get());
    m_pLevelUpTextData.reset(new hv::TileAnimData("LevelUpText", false, false));
    m_pLevelUpText = NewText(m_pLevelUpTextData.get());

    m_Script.Empty();
    hv::Screen* screen = hv::ScreenManager::Get();
    SetScreen(screen);
    // A screen matching either dimension moves the whole window by the tablet offset; every other
    // screen keeps the default position.
    if (screen != nullptr && (screen->GetWidth() == 480 || screen->GetHeight() == 272))
        m_vPosition = hv::Vector2(hv::Fixed(kTabletOffsetX), hv::Fixed(kTabletOffsetY));
}

std::unique_ptr<hv::TileAnimation> GameRewardPopUp::NewText(hv::TileAnimData* data)
{
    // Each text sits at depth 0, while the frame is at depth 1, and is held on the achieved
    // sequence.
    std::unique_ptr<hv::TileAnimation> text(new hv::TileAnimation(data));
    hv::Vector3 const at = m_pPopUp->GetPoint(kBadgeTextPoint, -1, hv::TileAnimation::CurrentSequence);
    text->SetPosition(hv::Vector3(at.x, at.y, hv::Fixed(0)));
    text->SetDepth(hv::Fixed(0));
    text->Hold(kAchieved, 0, false, false);
    text->SetAnchor(anim::kOrigin);
    m_Engine.AddAnimation(text.get());
    // Hidden until the first step of a notice shows it.
    text->SetVisible(false);
    return text;
}

GameRewardPopUp::~GameRewardPopUp()
{
    // Steps point at the animations: they go first.
    m_Script.Empty();
    // Each animation is removed from the engine before deletion, so the engine keeps no freed
    // animation.
    for (hv::TileAnimation* anim : {m_pPopUp.get(), m_pBadgeText.get(), m_pLevelUpText.get()})
        m_Engine.RemoveAnimation(anim);
    m_pPopUp.reset();
    m_pPopUpData.reset();
    m_pBadgeText.reset();
    m_pBadgeTextData.reset();
    m_pLevelUpText.reset();
    m_pLevelUpTextData.reset();
}

void GameRewardPopUp::QueueShowVisible(hv::TileAnimation* text, bool visible)
{
    // Binds Animation::SetVisible as the step's function; the text is passed as its base class.
    VisibleStep::Function const show = &hvfw::ClassFuncWithParam<hv::Animation, bool, &hv::Animation::SetVisible>;
    m_Script.AppendItem(new VisibleStep(show, static_cast<hv::Animation*>(text), visible));
}

void GameRewardPopUp::ShowBadge(uint8_t badge)
{
    // The steps run in order: the text appears, the badge sound plays, the text holds frame
    // "badge" of its sequence, the frame plays, and then the text is hidden again.
    QueueShowVisible(m_pBadgeText.get(), true);
    m_Script.AppendItem(new hvfw::PlayStreamingSoundSeqItem(kBadgeSound, kSoundCategory, 0, true, kNoticePriority));
    // A number past the art's frames goes to the animation as it is.
    m_Script.AppendItem(new hvfw::HoldAnimSequenceSeqItem(m_pBadgeText.get(), kAchieved, badge));
    m_Script.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pPopUp.get(), kBadge, 0, false));
    // For the every-badge badge, its clip plays after the frame and before the text hides.
    if (badge == kEveryBadge)
        m_Script.AppendItem(
            new hvfw::PlayStreamingSoundSeqItem(kEveryBadgeClip, kSoundCategory, 0, true, kClipPriority));
    QueueShowVisible(m_pBadgeText.get(), false);
    // Set as soon as the steps are queued; Update clears it once the frame's animation has ended.
    m_bShowing = 1;
}

void GameRewardPopUp::ShowLevelUp()
{
    // The same order as a badge notice, but the text keeps the frame it was given at construction,
    // and there is no extra clip.
    QueueShowVisible(m_pLevelUpText.get(), true);
    m_Script.AppendItem(new hvfw::PlayStreamingSoundSeqItem(kLevelUpSound, kSoundCategory, 0, true, kNoticePriority));
    m_Script.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pPopUp.get(), kBadge, 0, false));
    QueueShowVisible(m_pLevelUpText.get(), false);
    m_bShowing = 1;
}

bool GameRewardPopUp::IsNotificationShowing() const
{
    // The flag must be set and the frame's animation must still be running.
    return m_bShowing != 0 && !m_pPopUp->IsAnimEnded();
}

void GameRewardPopUp::MoveTextsToPoint()
{
    hv::Vector3 const at = m_pPopUp->GetPoint(kBadgeTextPoint, -1, hv::TileAnimation::CurrentSequence);
    for (hv::TileAnimation* text : {m_pBadgeText.get(), m_pLevelUpText.get()})
        text->SetPosition(hv::Vector3(at.x, at.y, hv::Fixed(0)));
}

void GameRewardPopUp::Update(uint32_t dt)
{
    m_Script.Update(dt);
    m_Engine.Update(dt);
    // The texts follow the frame as it animates.
    MoveTextsToPoint();
    // Checked after the engine update, so an animation that ended during this update clears the
    // flag at once.
    if (m_bShowing && m_pPopUp->IsAnimEnded())
        m_bShowing = 0;
}

} // namespace game
