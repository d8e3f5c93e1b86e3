#ifndef GAME_MENUS_BADGEMENU_H
#define GAME_MENUS_BADGEMENU_H

#include <cstdint>

#include "src/common/activity/menus/BackButtonScreen.h"
#include "src/common/activity/menus/M3Dialogue.h"

namespace hv {
class TileAnimation;
}

namespace game {

// The badge menu: the 35 badges on eight pages of up to five, earned or not, with the
// tally of earned badges. A tap on a badge says its clip; two page buttons turn the
// pages and wrap at both ends. Leaving is DoneScene(0): B, Home, or the handheld's
// back button.
class BadgeMenu : public BackButtonScreen {
public:
    static const uint32_t kSlots = 5;
    static const uint8_t kLastPage = 7;
    static const uint32_t kForwardId = 2;
    static const uint32_t kBackwardId = 3;

    // Both arguments are ignored.
    BadgeMenu(char const*, char const*);
    ~BadgeMenu() override;

    void Open() override;
    bool HandleInput() override;
    void Activate() override;
    void Back() override;
    void Resume() override;

    void ShowTally();
    void ShowPage();
    // Queues the clip of the badge in the slot of the current page.
    void SayBadge(uint8_t slot);

    // The badge shown in slot k of page p; above 34 shows none.
    static uint32_t BadgeInSlot(uint8_t page, uint8_t slot);
    // Earned, or every badge while the developer setting awards them all.
    static bool IsEarned(uint32_t badge);

    uint8_t GetPage() const { return m_uPage; }
    hvfw::Button* GetForwardButton() const { return m_pForward; }
    hvfw::Button* GetBackwardButton() const { return m_pBackward; }
    hv::TileAnimation* GetSlot(uint8_t slot) const { return slot < kSlots ? m_apBadges[slot] : nullptr; }
    hv::TileAnimation* GetTally() const { return m_pTally; }

private:
    // Shows the animation or button at the background's point, or hides it without one.
    template <class TShown>
    void PlaceOnPoint(TShown* shown, char const* point);
    // "WithStar" once the all-badges badge is in.
    static bool ShowsStar();

    M3Dialogue m_Clips;
    // Owned by the screen's animation list.
    hv::TileAnimation* m_apBadges[kSlots];
    hv::TileAnimation* m_pTally;
    hvfw::Button* m_pForward;
    hvfw::Button* m_pBackward;
    uint8_t m_uPage;
    uint8_t m_uLastPage;
};

} // namespace game

#endif
