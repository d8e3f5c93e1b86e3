/*
 * The main menu holds five buttons in a left/right ring, torch and wisp decorations, and a rune
 * stone with a text counter of the runes found across every zone. Open clears the last tap, may
 * award the play-time achievement and redraws the counter. On the save's first activation, once
 * per power-on, it queues a guided tour that swallows all input until its last sequencer item
 * clears m_bFirstPlayLock. It then queues announcements for new extras, badges or journal entries.
 * Choosing a button locks input and leaves the menu with that button's voice line.
 */
#include "src/common/activity/menus/MainMenu.h"

#include <cstdio>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/text/FontManager.h"
#include "framework/ui/Button.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "src/common/activity/menus/ZonePicker.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/LabelStyle.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {


// Controller bits the main menu answers with a click only.
const uint32_t kPadBits = hv::Controller::kUp | hv::Controller::kDown | hv::Controller::kRight | hv::Controller::kLeft;
const uint32_t kA = hv::Controller::kFaceA;
const uint32_t kB = hv::Controller::kFaceB;
const uint32_t kShoulders = hv::Controller::kLeftShoulder | hv::Controller::kRightShoulder;
const uint32_t kHint = hv::Controller::kHint;

// Size of the rune counter's drawing surface and the most characters it is set up for.
const uint32_t kCounterWidth = 128;
const uint32_t kCounterHeight = 64;
const uint32_t kCounterCharacters = 12;
const uint32_t kFontSize = 10;
char const kFont[] = "VUDevev";

// Keys newly pressed this frame on the first controller. Without an input system or controller
// this is 0, so no key branch runs.
uint32_t Triggered()
{
    hv::Controller const* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    return pad != nullptr ? pad->m_uTriggered : 0;
}

} // namespace

// Static, so it outlives each menu instance: the tour plays at most once until the program
// restarts.
bool MainMenu::s_bFirstPlayThisPowerOn = true;

// Input is locked from construction when firstVisit is set. Open later sets the lock again from
// the save and this flag.
MainMenu::MainMenu(bool firstVisit, bool newBadge, bool newMods, bool newJournal, char const*, char const*)
    : MenuScreen("M1_Background"), m_sBadgeSound("SFX_BadgeVictory"), m_pActivity(nullptr), m_pAdventure(nullptr),
      m_pExtras(nullptr), m_pBadges(nullptr), m_pJournal(nullptr), m_apWisps{nullptr, nullptr},
      m_apTorches{nullptr, nullptr}, m_pRuneStone(nullptr), m_bFirstPlayLock(firstVisit ? 1 : 0),
      m_bNewBadge(newBadge ? 1 : 0), m_bNewExtras(newMods ? 1 : 0), m_bNewJournal(newJournal ? 1 : 0),
      m_pFont(nullptr)
{
    // The save chooses the background's look (an extra re-skins it).
    if (hv::TileAnimation* background = GetBackgroundAnimation()) {
        // A skin value the background has no sequence for falls back to idle, as does having no
        // save at all.
        uint32_t skin = anim::kIdle;
        if (GameSaveGame* save = Current::SaveGame())
            skin = static_cast<uint32_t>(save->GetData().Get(GameSaveData::kMenuSkin));
        if (!background->HasSequence(skin))
            skin = anim::kIdle;
        background->Play(skin, 0);
        background->SetLoop(true);
    }

    // Torches hang from an anchor named after their own point, because anchorPoint is null; wisps
    // hang from "Origin".
    static char const* const kTorchPoints[2] = {"Torch01", "Torch02"};
    static char const* const kTorchSequences[2] = {"Idle", "Idle"};
    CreateDecorations("M1_Torches", kTorchPoints, nullptr, kTorchSequences, m_apTorches);
    static char const* const kWispPoints[2] = {"Wisp1", "Wisp2"};
    static char const* const kWispSequences[2] = {"Wisp1_idle", "Wisp2_idle"};
    CreateDecorations("M1_Wisps", kWispPoints, "Origin", kWispSequences, m_apWisps);

    m_pActivity = AddButtonAt("M1_ActivityButton", "Activity", eActivityButton, true);
    m_pAdventure = AddButtonAt("M1_AdventureModeButton", "Adventure", eAdventureButton, true);
    m_pExtras = AddButtonAt("M1_MicroModButton", "MicroMod", eExtrasButton, true);
    m_pBadges = AddButtonAt("M1_BadgeButton", "Badge", eBadgesButton, true);
    m_pJournal = AddButtonAt("M1_JournalButton", "Journal", eJournalButton, true);
    // A ring: 0 goes to the predecessor, 1 to the successor; the rest stay put. A
    // button whose art is missing is left out, and its neighbours stay put instead.
    hvfw::Button* const ring[5] = {m_pAdventure, m_pActivity, m_pExtras, m_pBadges, m_pJournal};
    for (int i = 0; i < 5; ++i) {
        hvfw::Button* b = ring[i];
        if (b == nullptr)
            continue;
        hvfw::Button* previous = ring[(i + 4) % 5] != nullptr ? ring[(i + 4) % 5] : b;
        hvfw::Button* next = ring[(i + 1) % 5] != nullptr ? ring[(i + 1) % 5] : b;
        AddButton(b, previous, next, b, b, b, b);
    }

    // The rune stone is anchored at its origin and then placed, so it sits at "RuneStoneImage" by
    // its origin.
    if (hv::TileAnimData* data = LoadAnimData("M1_RuneStone")) {
        m_pRuneStone = AddAnimation(data, BackgroundPoint("RuneStoneImage"));
        m_pRuneStone->Hold(anim::kIdle, 0, m_pRuneStone->GetHFlip(), m_pRuneStone->GetVFlip());
        m_pRuneStone->SetAnchor(anim::kOrigin);
        m_pRuneStone->SetPosition(BackgroundPoint("RuneStoneImage"));
    }

    // The font is released in the destructor only if it was obtained here.
    if (hv::FontManager* fonts = hv::FontManager::sm_pInstance)
        m_pFont = fonts->GetFont(kFont, kFontSize);
    hv::Fixed const one(1);
    m_TextProperties = LabelStyle(hv::Vector3(one, one, one));
    // The counter clears to fully transparent black, so only the digits show over the background.
    m_RuneCounter.Initialise(kCounterWidth, kCounterHeight, kCounterCharacters);
    m_RuneCounter.SetClearAlpha(hv::Fixed());
    m_RuneCounter.SetClearColor(hv::Vector3());
    // The counter is a member added to the engine by address, so the destructor must remove it
    // before the member goes away.
    GetAnimationEngine().AddAnimation(&m_RuneCounter);
    m_RuneCounter.m_Position = BackgroundPoint("Runes");
}

MainMenu::~MainMenu()
{
    // Queued items that may still point at this menu are dropped first.
    GetSequencer().Empty();
    GetAnimationEngine().RemoveAnimation(&m_RuneCounter);
    if (m_pFont != nullptr && hv::FontManager::sm_pInstance != nullptr)
        hv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
}

// Loads the animation file at most once, and only when at least one point exists. If that load
// fails, no decoration from this file is created.
void MainMenu::CreateDecorations(char const* file, char const* const (&points)[2], char const* anchorPoint,
                                 char const* const (&sequences)[2], hv::TileAnimation* (&out)[2])
{
    hv::TileAnimData* data = nullptr;
    for (int i = 0; i < 2; ++i) {
        // Backgrounds without the place leave the decoration out.
        if (!HasBackgroundPoint(points[i]))
            continue;
        if (data == nullptr && (data = LoadAnimData(file)) == nullptr)
            return;
        hv::Vector3 const at = BackgroundPoint(points[i]);
        hv::TileAnimation* animation = AddAnimation(data, at);
        // Torches hang by their own point of the same name; wisps by their origin.
        animation->SetAnchor(hv::HashString(anchorPoint != nullptr ? anchorPoint : points[i]));
        animation->SetPosition(at);
        animation->SetLoop(true);
        animation->Play(hv::HashString(sequences[i]), 0);
        out[i] = animation;
    }
}

// An id outside the five buttons gives null.
hvfw::Button* MainMenu::GetButton(ButtonId id) const
{
    switch (id) {
    case eActivityButton:
        return m_pActivity;
    case eAdventureButton:
        return m_pAdventure;
    case eExtrasButton:
        return m_pExtras;
    case eBadgesButton:
        return m_pBadges;
    case eJournalButton:
        return m_pJournal;
    }
    return nullptr;
}

// Sums each zone's rune count from the save and caps the total at kMaxRunes. With no save the
// count is 0.
uint32_t MainMenu::CountRuneStones()
{
    GameSaveGame* save = Current::SaveGame();
    if (save == nullptr)
        return 0;
    uint32_t count = 0;
    for (int zone = 0; zone < GameSaveData::kZones; ++zone)
        count += ZonePicker::RuneCount(save->GetData(), zone);
    return count < kMaxRunes ? count : kMaxRunes;
}

void MainMenu::ShowRuneCount()
{
    char text[20];
    // The text buffer holds any capped count as a decimal number.
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(CountRuneStones()));
    m_sRuneText = text;
    // The surface is cleared before drawing, so a shorter number leaves no old digits behind.
    // Without a font, the counter stays blank.
    m_RuneCounter.Clear();
    if (m_pFont != nullptr)
        m_RuneCounter.DrawText(m_sRuneText, m_pFont, hv::Fixed(), hv::Fixed(), m_TextProperties);
}

void MainMenu::Open()
{
    hvfw::Menu::Open();
    // The tap that led here is not read again.
    if (hv::Screen* screen = GetScreen())
        screen->ResetTouchState();
    GetSequencer().Empty();

    if (GameSaveGame* save = Current::SaveGame()) {
        // Play time is the saved total plus the host's current milliseconds in whole seconds. The
        // achievement is awarded only when this is strictly above the threshold.
        uint64_t const seconds = static_cast<uint64_t>(save->GetData_PlayTime()) +
                                 (hv::GameHost::s_pGameHost != nullptr
                                      ? hv::GameHost::s_pGameHost->GetCurrentMilliseconds() / 1000u
                                      : 0u);
        if (seconds > kPlayTimeAchievementSeconds)
            GameBadge::AwardAchievement(GameBadge::eAchievementPlayTime);
    }

    ShowRuneCount();

    GameSaveGame* save = Current::SaveGame();
    // All three conditions are needed: a save, its first activation and the first time this
    // power-on. Clearing the static flag stops the next visit from repeating the tour.
    if (save != nullptr && save->GetData_FirstActivation() && s_bFirstPlayThisPowerOn) {
        m_bFirstPlayLock = 1;
        s_bFirstPlayThisPowerOn = false;
        QueueTour();
    } else {
        m_bFirstPlayLock = 0;
    }
    // Announcements are queued after the tour, so on a first visit they play once it ends.
    QueueAnnouncements();
}

// Each stop highlights its target, speaks its tour line, then highlights the target again, or sets
// the rune stone to highlight and back to idle. A stop whose button is missing, or whose rune
// stone is missing, keeps only its voice line.
void MainMenu::QueueTour()
{
    struct Stop {
        uint32_t m_uItem;
        hvfw::Button* m_pButton; // null: the rune stone
        int m_iLine;
    };
    Stop const stops[] = {
        {eTourAdventure, m_pAdventure, M1Dialogue::eTourAdventure},
        {eTourRuneStone, nullptr, M1Dialogue::eTourRuneStone},
        {eTourActivity, m_pActivity, M1Dialogue::eTourActivity},
        {eTourExtras, m_pExtras, M1Dialogue::eTourExtras},
        {eTourBadges, m_pBadges, M1Dialogue::eTourBadges},
        {eTourJournal, m_pJournal, M1Dialogue::eTourJournal},
    };
    for (Stop const& stop : stops) {
        if (stop.m_pButton != nullptr)
            QueuePrompt(stop.m_pButton, stop.m_uItem);
        else if (m_pRuneStone != nullptr)
            GetSequencer().AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pRuneStone, anim::kHighlight, 0, true, stop.m_uItem));
        QueueVoice(m_Dialogue[stop.m_iLine].c_str(), stop.m_uItem);
        if (stop.m_pButton != nullptr)
            QueuePrompt(stop.m_pButton, stop.m_uItem);
        else if (m_pRuneStone != nullptr)
            GetSequencer().AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pRuneStone, anim::kIdle, 0, true, stop.m_uItem));
    }
    // The last item clears m_bFirstPlayLock, and only then does HandleInput accept input again.
    GetSequencer().AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<MainMenu, bool, &MainMenu::SetFirstPlayLock>, this, false, 0));
}

// Each announcement is bracketed by two prompts on its button. A new badge plays the victory sound
// rather than a voice line.
void MainMenu::QueueAnnouncements()
{
    if (m_bNewExtras) {
        QueuePrompt(m_pExtras);
        QueueVoice(m_Dialogue[M1Dialogue::eNewExtras].c_str());
        QueuePrompt(m_pExtras);
    }
    if (m_bNewBadge) {
        QueuePrompt(m_pBadges);
        QueueSound(m_sBadgeSound.c_str(), eEffectCategory, true);
        QueuePrompt(m_pBadges);
    }
    if (m_bNewJournal) {
        QueuePrompt(m_pJournal);
        QueueVoice(m_Dialogue[M1Dialogue::eNewJournal].c_str());
        QueuePrompt(m_pJournal);
    }
}

// The queue is emptied first, so repeated presses do not stack hints. B plays the click sound, and
// the hint key plays the hint sound.
void MainMenu::QueueHint(bool back)
{
    GetSequencer().Empty();
    QueueSound(back ? kClickSfx : kHintSfx, eMenuCategory, false);
    hvfw::Button const* selected = GetSelected();
    int line = M1Dialogue::eHint;
    // The extras and badges buttons have their own hint lines, and every other selection, or none,
    // gets the general one.
    if (selected != nullptr && selected == m_pExtras)
        line = M1Dialogue::eHintExtras;
    else if (selected != nullptr && selected == m_pBadges)
        line = M1Dialogue::eHintBadges;
    QueueSound(m_Dialogue[line].c_str(), eVoiceCategory, false);
}

bool MainMenu::HandleInput()
{
    // The tour takes every key and tap.
    if (m_bFirstPlayLock)
        return true;
    if (IsPaused() || IsInputLocked())
        return false;

    uint32_t const keys = Triggered();
    // B and hint are checked first, so a frame with both B and a pad key gives the hint rather
    // than the click.
    if ((keys & (kB | kHint)) != 0) {
        QueueHint((keys & kB) != 0);
        return hvfw::Menu::HandleInput();
    }
    // Pad, A and shoulder keys only click; they never move the selection or activate a button.
    if ((keys & (kPadBits | kA | kShoulders)) != 0) {
        PlayNow(kClickSfx, eMenuCategory);
        return true;
    }

    hv::Screen* screen = GetScreen();
    bool const pressed =
        screen != nullptr && !screen->m_TouchStates.empty() && screen->m_TouchStates.front().m_bPressed != 0;
    // With no new press, the base menu handles whatever else is pending.
    if (!pressed)
        return hvfw::Menu::HandleInput();
    hvfw::Button* button = FindButton(hv::Vector2(screen->m_TouchStates.front().m_vPress));
    if (button == nullptr) {
        PlayNow(kClickSfx, eMenuCategory);
        return true;
    }
    // A disabled button is passed to Invalid instead of being selected. Activation follows only if
    // the tapped button ends up as the selection.
    if (button->IsEnabled())
        Select(button);
    else
        Invalid(button);
    if (button == GetSelected()) {
        Trigger();
        Activate();
    }
    return true;
}

void MainMenu::Activate()
{
    hvfw::Menu::Activate();
    // Input stays locked while the choice's line plays and the menu exits. The only case that
    // unlocks is no selection (-1).
    LockInput();
    int line = M1Dialogue::eNone;
    switch (static_cast<int32_t>(GetSelectedId())) {
    case -1:
        UnlockInput();
        return;
    case eActivityButton:
        line = M1Dialogue::eActivityChosen;
        break;
    case eAdventureButton:
        line = M1Dialogue::eAdventureChosen;
        break;
    case eExtrasButton:
        line = M1Dialogue::eExtrasChosen;
        break;
    case eBadgesButton:
        line = M1Dialogue::eBadgesChosen;
        break;
    case eJournalButton:
        line = M1Dialogue::eJournalChosen;
        break;
    // Any other id keeps the eNone line.
    default:
        break;
    }
    ExitWithChoice(m_Dialogue[line].c_str(), eMenuCategory, false);
}

} // namespace game
