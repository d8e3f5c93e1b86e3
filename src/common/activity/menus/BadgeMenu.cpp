/*
 * The badge menu shows five badge slots per page, laid on the background's numbered "Badge"
 * points, with a tally of earned badges and two page buttons that wrap around. The constructor
 * builds every animation and button once. ShowPage then re-places and re-holds them for m_uPage
 * each time the page changes. Taps on a button select and activate it, and taps on a visible badge
 * slot say that badge's clip. Earned state comes from the badge manager unless its award-all
 * setting is on.
 */
#include "src/common/activity/menus/BadgeMenu.h"

#include <cstdio>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "framework/curriculum/BadgeManager.h"
#include "src/common/activity/menus/MenuControls.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Once this badge is earned, the first page and the opening background use the "WithStar"
// sequence.
const uint32_t kAllBadgesBadge = 34;

} // namespace

// The slots are created empty here and filled by ShowPage, which runs at the end and sets their
// positions, frames and visibility.
BadgeMenu::BadgeMenu(char const*, char const*)
    : BackButtonScreen("M3_Background"), m_apBadges(), m_pTally(nullptr), m_pForward(nullptr),
      m_pBackward(nullptr), m_uPage(0), m_uLastPage(kLastPage)
{
    hv::TileAnimation* background = GetBackgroundAnimation();
    if (background != nullptr && ShowsStar())
        background->Hold(hv::HashString("WithStar"), 0, background->GetHFlip(), background->GetVFlip());

    hv::TileAnimData* badges = LoadAnimData("M3_Badge");
    for (hv::TileAnimation*& slot : m_apBadges) {
        slot = AddAnimation(badges, hv::Vector3());
        if (slot != nullptr)
            slot->SetAnchor(hv::HashString("Origin"));
    }
    // The tally is drawn at depth 20, in front of the page buttons, which are added at depth 10.
    hv::Vector3 tally = BackgroundPoint("BadgeTally");
    tally.z = hv::Fixed(20);
    m_pTally = AddAnimation(LoadAnimData("M3_BadgeTally"), tally);
    if (m_pTally != nullptr)
        m_pTally->SetAnchor(hv::HashString("Origin"));

    m_pForward = AddButtonAt("M3_PageTurn", "PageTurn", kForwardId, true, hv::Fixed(10));
    m_pBackward = AddButtonAt("M3_PageTurnUp", "PageTurnUp", kBackwardId, true, hv::Fixed(10));
    // Each page button's neighbour in every direction is the other one, so moving the selection
    // always toggles between them. This is only set up when both buttons exist.
    if (m_pForward != nullptr && m_pBackward != nullptr) {
        hvfw::Button* f = m_pForward;
        hvfw::Button* b = m_pBackward;
        AddButton(b, f, f, f, f, f, f);
        AddButton(f, b, b, b, b, b, b);
    }
    // The back button moves to the backward button on its first, fifth and sixth neighbours and to
    // the forward button on the rest. When a page button is missing, the back button stands in for
    // it.
    if (hvfw::Button* back = AddHandheldBackButton("M3_BackButton", hv::Fixed(10))) {
        hvfw::Button* f = m_pForward != nullptr ? m_pForward : back;
        hvfw::Button* b = m_pBackward != nullptr ? m_pBackward : back;
        AddButton(back, b, f, f, f, b, b);
    }
    ShowTally();
    ShowPage();
}

BadgeMenu::~BadgeMenu()
{
}

bool BadgeMenu::IsEarned(uint32_t badge)
{
    if (hvfw::BadgeManager::AwardAllBadges())
        return true;
    hvfw::BadgeManager const* manager = hvfw::BadgeManager::sm_pInstance;
    // A missing manager, a missing badge table or a badge number past the manager's count all read
    // as not earned.
    if (manager == nullptr || manager->GetBadges() == nullptr || badge >= manager->GetBadgeCount())
        return false;
    return manager->GetBadges()[badge].m_uEarned != 0;
}

bool BadgeMenu::ShowsStar()
{
    return IsEarned(kAllBadgesBadge);
}

uint32_t BadgeMenu::BadgeInSlot(uint8_t page, uint8_t slot)
{
    // Page 0 shows badges from 0, and later pages start two further on. For example, page 1 begins
    // at badge 2 and page 7 at 32, so page 7 slots 0 to 4 give 32 to 36 and only 32 to 34 are
    // shown.
    if (page == 0)
        return slot;
    return (static_cast<uint32_t>(page) - 1) * kSlots + 2 + slot;
}

void BadgeMenu::ShowTally()
{
    if (m_pTally == nullptr)
        return;
    // With award-all on, the tally shows the full count without asking the manager.
    uint32_t count = M3Dialogue::kBadgeCount;
    if (!hvfw::BadgeManager::AwardAllBadges()) {
        hvfw::BadgeManager const* manager = hvfw::BadgeManager::sm_pInstance;
        count = manager != nullptr ? manager->GetEarnedCount() : 0;
        // The tally has a frame per count up to all badges.
        if (count > M3Dialogue::kBadgeCount)
            count = M3Dialogue::kBadgeCount;
    }
    // The tally's frame number is the count itself, held on the "Tally" sequence.
    m_pTally->Hold(hv::HashString("Tally"), static_cast<int32_t>(count), false, false);
}

template <class TShown>
void BadgeMenu::PlaceOnPoint(TShown* shown, char const* point)
{
    if (shown == nullptr)
        return;
    // The item is hidden first, so a background with no point for it leaves it hidden instead of
    // at its old place.
    shown->SetVisible(false);
    if (!HasBackgroundPoint(point))
        return;
    hv::Vector3 const at = BackgroundPoint(point);
    shown->SetPosition(at.x, at.y);
    shown->SetVisible(true);
}

void BadgeMenu::ShowPage()
{
    // Every page holds the "PageN" sequence of its number, except page 0 once the star is shown,
    // which holds "WithStar".
    if (hv::TileAnimation* background = GetBackgroundAnimation()) {
        char sequence[16];
        std::snprintf(sequence, sizeof(sequence), "Page%u", static_cast<unsigned>(m_uPage));
        uint32_t const hash = m_uPage == 0 && ShowsStar() ? hv::HashString("WithStar") : hv::HashString(sequence);
        background->Hold(hash, 0, background->GetHFlip(), background->GetVFlip());
    }
    PlaceOnPoint(m_pForward, "PageTurn");
    PlaceOnPoint(m_pBackward, "PageTurnUp");
    PlaceOnPoint(m_pTally, "BadgeTally");
    // All slots are hidden before the loop, so slots past the page's last point or last badge stay
    // hidden.
    for (hv::TileAnimation* slot : m_apBadges)
        if (slot != nullptr)
            slot->SetVisible(false);
    for (uint8_t k = 0; k < kSlots; ++k) {
        uint32_t const badge = BadgeInSlot(m_uPage, k);
        // A badge past the table, such as 35 on page 7, skips its slot without ending the page.
        if (badge >= M3Dialogue::kBadgeCount)
            continue;
        char point[8];
        std::snprintf(point, sizeof(point), "Badge%u", static_cast<unsigned>(k + 1));
        // The art decides how many badges a page holds: the first missing point ends it.
        if (!HasBackgroundPoint(point))
            break;
        hv::TileAnimation* slot = m_apBadges[k];
        if (slot == nullptr)
            continue;
        hv::Vector3 const at = BackgroundPoint(point);
        slot->SetPosition(at.x, at.y);
        // The badge number picks the frame inside either the "Achieved" or the "Unachieved"
        // sequence.
        slot->Hold(hv::HashString(IsEarned(badge) ? "Achieved" : "Unachieved"), static_cast<int32_t>(badge), false,
                   false);
        slot->SetVisible(true);
    }
}

void BadgeMenu::SayBadge(uint8_t slot)
{
    uint32_t const badge = BadgeInSlot(m_uPage, slot);
    // A second tap cuts the clip still playing.
    GetSequencer().Empty();
    // An earned badge gets the common clip, and an unearned one gets its own.
    QueueSound(m_Clips.BadgeClip(badge, IsEarned(badge)).c_str(), eClickCategory, true);
}

void BadgeMenu::Open()
{
    MenuScreen::Open();
    // The flag is set before the voice is queued, so the introduction plays once per save, even if
    // the menu is left before it finishes.
    GetSequencer().Empty();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save != nullptr && !save->GetData().IsSet(GameSaveData::kBadgeMenuIntroPlayed)) {
        save->GetData().Set(GameSaveData::kBadgeMenuIntroPlayed, 1);
        QueueVoice(m_Clips.Intro().c_str());
    }
}

bool BadgeMenu::HandleInput()
{
    // While input is locked, every key and tap is taken and nothing happens.
    if (IsInputLocked())
        return true;
    uint32_t const keys = MenuControls::TriggeredKeys();
    if (LeaveOnHomeOrB(keys))
        return true;
    hv::Screen* screen = GetScreen();
    // Only the first touch point is read.
    hv::Screen::MultiTouchState const* touch =
        screen != nullptr && !screen->m_TouchStates.empty() ? &screen->m_TouchStates.front() : nullptr;
    if (touch != nullptr && touch->m_bPressed != 0) {
        if (hvfw::Button* button = FindButton(touch->m_vPress)) {
            Select(button);
            Activate();
            return true;
        }
        // A tap that misses every button is always taken. It says a clip only when it lands on a
        // visible badge slot, and a miss or a hidden slot does nothing.
        hv::Animation* hit = GetAnimationEngine().FindAnimation(touch->m_vPress, false);
        if (hit == nullptr || !hit->m_bVisible)
            return true;
        for (uint8_t k = 0; k < kSlots; ++k)
            if (hit == m_apBadges[k])
                SayBadge(k);
        return true;
    }
    // When the touch is released, the forward button's state is set to "Active" before the base
    // menu handles the input.
    if (touch != nullptr && touch->m_bReleased != 0) {
        if (m_pForward != nullptr)
            m_pForward->SetState("Active");
        return MenuScreen::HandleInput();
    }
    if (ClickOnly(keys, MenuControls::kClickOnlyKeys))
        return true;
    // The hint key plays only its sound here and never reaches the base menu.
    if ((keys & hv::Controller::kHint) != 0) {
        PlayNow(kHintSfx, eClickCategory);
        return true;
    }
    return MenuScreen::HandleInput();
}

void BadgeMenu::Activate()
{
    MenuScreen::Activate();
    hvfw::Button* selected = GetSelected();
    if (selected == nullptr)
        return;
    if (selected == m_pForward) {
        // Forward wraps from the last page to 0. For example, at page 7 it goes to page 0.
        m_uPage = m_uPage >= m_uLastPage ? 0 : static_cast<uint8_t>(m_uPage + 1);
        PlayNow(kMenuSelectSfx, eClickCategory);
        ShowPage();
    } else if (selected == m_pBackward) {
        // Backward wraps from page 0 to m_uLastPage, which starts at 7.
        m_uPage = m_uPage == 0 ? m_uLastPage : static_cast<uint8_t>(m_uPage - 1);
        PlayNow(kMenuSelectSfx, eClickCategory);
        ShowPage();
    } else if (selected == GetBackButton()) {
        // The back sound is queued on the sequencer, while the page turns play at once.
        QueueSound(kBackSfx, eVoiceCategory, true);
        Back();
    }
}

void BadgeMenu::Back()
{
    EndScene(hvfw::ExitReason::eBack);
}

void BadgeMenu::Resume()
{
    // The selection is cleared so that returning to the menu starts with no button highlighted.
    Deselect();
    MenuScreen::Resume();
}

} // namespace game
