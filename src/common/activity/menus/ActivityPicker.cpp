/*
 * Builds the activity menu: four activity buttons in a left-right ring plus Back, the star
 * animations, and an opening script that flashes the stars while two lines are spoken. Taps go
 * through HandleInput, which lets a star under the press speak its description before any button
 * is checked. An activity tap says its name, then the base screen acts on it. Spoken lines share
 * kSpeechItemId, so a new tap cuts the earlier speech off.
 */
#include "src/common/activity/menus/ActivityPicker.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "src/common/activity/menus/MenuControls.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shared/NarrationSeqItem.h"

namespace game {

namespace {

const hv::Fixed kButtonDepth(100);
const hv::Fixed kStarDepth(11);
// The activity scene of each button, A1 to A4: a scene never visited keeps its
// activity locked unless every game is unlocked.
const int kActivityScenes[] = {SceneIds::eActivity1, SceneIds::eActivity2, SceneIds::eActivity3,
                               SceneIds::eActivity4};

typedef hvfw::ClassFuncSeqItemWithParam<bool> FlashItem;

} // namespace

ActivityPicker::ActivityPicker(char const*, char const*)
    : BackButtonScreen("M2_Background"), m_pA1(nullptr), m_pA2(nullptr), m_pA3(nullptr), m_pA4(nullptr),
      m_apStars(), m_pStarData(nullptr)
{
    m_pA1 = AddButtonAt("M2_A1Button", "A1", kA1Id, false, kButtonDepth);
    m_pA2 = AddButtonAt("M2_A2Button", "A2", kA2Id, false, kButtonDepth);
    m_pA3 = AddButtonAt("M2_A3Button", "A3", kA3Id, false, kButtonDepth);
    m_pA4 = AddButtonAt("M2_A4Button", "A4", kA4Id, false, kButtonDepth);
    // Back is registered with itself as every neighbour.
    if (hvfw::Button* back = AddHandheldBackButton("M2_BackButton", kButtonDepth, kBackId))
        AddButton(back, back, back, back, back, back, back);
    // A ring in the order A1, A2, A3, A4; up and down stay put.
    hvfw::Button* const ring[] = {m_pA1, m_pA2, m_pA3, m_pA4};
    for (int i = 0; i < 4; ++i) {
        hvfw::Button* self = ring[i];
        // (i + 3) % 4 is i − 1 wrapped round: for A1 (i = 0) previous is A4 and next is A2; for A4
        // next wraps to A1.
        hvfw::Button* previous = ring[(i + 3) % 4];
        hvfw::Button* next = ring[(i + 1) % 4];
        AddButton(self, previous, next, self, self, previous, next);
    }
    InitializeStars();

    // A button is enabled if the setting unlocks all games or the save has a nonzero count for its
    // scene; with no save, only the setting can enable it.
    bool const allGames = MenuControls::IsSettingOn("Unlock All Games");
    GameSaveGame const* save = GameSaveGame::s_pSaveGame;
    for (int i = 0; i < 4; ++i) {
        if (allGames || (save != nullptr && save->GetData_SceneCount(kActivityScenes[i]) != 0))
            Enable(ring[i]);
    }

    typedef void (*Thunk)(void*, bool);
    Thunk const flash = &hvfw::ClassFuncWithParam<ActivityPicker, bool, &ActivityPicker::TurnOnStarFlashLoop>;
    // The script runs as flash on, both opening lines, flash off. The flash-off step has its own
    // id, so cutting the speech items does not remove it.
    GetSequencer().AppendItem(new FlashItem(flash, this, true, 0));
    QueueVoice(m_Dialogue.m_sOpening1.c_str(), kSpeechItemId);
    QueueVoice(m_Dialogue.m_sOpening2.c_str(), kSpeechItemId);
    GetSequencer().AppendItem(new FlashItem(flash, this, false, kFlashOffItemId));
}

ActivityPicker::~ActivityPicker()
{
    // Releases the soft-button lock LockInput may have taken, so it does not outlast the screen.
    LockSoftButtons(false);
}

void ActivityPicker::LockInput()
{
    BackButtonScreen::LockInput();
    LockSoftButtons(true);
}

void ActivityPicker::UnlockInput()
{
    BackButtonScreen::UnlockInput();
    LockSoftButtons(false);
}

void ActivityPicker::InitializeStars()
{
    m_pStarData = LoadAnimData("M2_Stars");
    // Without the star data no star is created and every m_apStars entry stays null, which the
    // star methods skip.
    if (m_pStarData == nullptr)
        return;
    for (int k = 0; k < ActivityStars::kStarCount; ++k) {
        // Each star sits at the background point named by GetPointName, with z replaced by the
        // star depth; a star that fails to load leaves its slot null.
        hv::Vector3 position = BackgroundPoint(ActivityStars::GetPointName(k).c_str());
        position.z = kStarDepth;
        hv::TileAnimation* star = AddAnimation(m_pStarData, position);
        if (star == nullptr)
            continue;
        star->SetAnchor(hv::HashString("Origin"));
        star->SetPosition(position);
        star->SetVisible(true);
        star->Hold(StarSequence(k, false), 0, star->GetHFlip(), star->GetVFlip());
        m_apStars[k] = star;
    }
}

uint32_t ActivityPicker::StarSequence(int star, bool flashing)
{
    // The colour is read from the save at each call, so a star earned meanwhile turns gold on the
    // next flash or hold.
    bool const gold = ActivityStars::IsUnlocked(star);
    if (flashing)
        return gold ? hv::HashString("Gold_Flash_Loop") : hv::HashString("Gray_Flash_Loop");
    return gold ? hv::HashString("Star_Gold") : hv::HashString("Star_Gray");
}

void ActivityPicker::TurnOnStarFlashLoop(bool on)
{
    for (int k = 0; k < ActivityStars::kStarCount; ++k) {
        hv::TileAnimation* star = m_apStars[k];
        if (star == nullptr)
            continue;
        if (on) {
            star->SetLoop(true);
            star->Play(StarSequence(k, true), 0);
        } else {
            star->Hold(StarSequence(k, false), 0, star->GetHFlip(), star->GetVFlip());
        }
    }
}

void ActivityPicker::SayStar(int star)
{
    std::vector<std::string> const clips =
        ActivityStars::IsUnlocked(star) ? GetEarnedDescription(star) : GetUnearnedDescription(star);
    // Speech is cut off before the gap check, so a description with a gap still silences what was
    // being said.
    GetSequencer().TerminateItemID(kSpeechItemId, true);
    // A description with a clip missing would say a goal without its number.
    if (NarrationSeqItem::HasGap(clips))
        return;
    for (std::string const& clip : clips)
        QueueVoice(clip.c_str(), kSpeechItemId);
}

hvfw::Button* ActivityPicker::GetButton(uint32_t id) const
{
    switch (id) {
    case kA1Id: return m_pA1;
    case kA2Id: return m_pA2;
    case kA3Id: return m_pA3;
    case kA4Id: return m_pA4;
    case kBackId: return GetBackButton();
    default: return nullptr;
    }
}

std::string ActivityPicker::ButtonLine(uint32_t id) const
{
    switch (id) {
    case kA2Id: return m_Dialogue.m_sArcheryName;
    case kA1Id: return m_Dialogue.m_sRidingName;
    case kA3Id: return m_Dialogue.m_sPathName;
    case kA4Id: return m_Dialogue.m_sDiagramsName;
    case kBackId: return m_Sfx.m_sBack;
    default: return std::string();
    }
}

bool ActivityPicker::HandleInput()
{
    if (IsInputLocked())
        return false;
    uint32_t const keys = MenuControls::TriggeredKeys();
    if (ClickOnly(keys, MenuControls::kClickOnlyKeys) || LeaveOnHomeOrB(keys))
        return true;
    if ((keys & hv::Controller::kHint) != 0) {
        PlayNow(kHintSfx, eClickCategory);
        return true;
    }

    hv::Vector2 press;
    if (!MenuControls::NewPress(GetScreen(), press))
        return MenuScreen::HandleInput();
    // The button and the animation are both looked up at the press. A press on no animation is
    // taken silently, and a star hit wins over any button found.
    hvfw::Button* button = FindButton(press);
    hv::Animation const* hit = GetAnimationEngine().FindAnimation(press, false);
    if (hit == nullptr)
        return true;
    // A star in front of a button takes the press.
    for (int k = 0; k < ActivityStars::kStarCount; ++k) {
        if (m_apStars[k] != nullptr && hit == m_apStars[k]) {
            SayStar(k);
            return true;
        }
    }
    if (button == nullptr)
        return true;
    std::string const line = ButtonLine(button->m_uId);
    GetSequencer().TerminateItemID(kSpeechItemId, true);
    // Back gets no select sound; its line is the back sound from ButtonLine. An unknown id gives
    // an empty line.
    if (button->m_uId != kBackId)
        QueueSound(m_Sfx.m_sMenuSelect.c_str(), eEffectCategory, true);
    QueueVoice(line.c_str());
    return MenuScreen::HandleInput();
}

void ActivityPicker::Activate()
{
    MenuScreen::Activate();
    // Behind the sounds the tap queued: the scene ends after the name is said.
    EndChoice(hvfw::ExitReason::eFinished);
}

void ActivityPicker::Invalid(hvfw::Button* button)
{
    MenuScreen::Invalid(button);
    // Drops everything queued, including the name and select sound HandleInput queued for this
    // tap.
    GetSequencer().Empty();
}

void ActivityPicker::Back()
{
    EndScene(hvfw::ExitReason::eBack);
}

} // namespace game
