#ifndef GAME_MENUS_MAINMENU_H
#define GAME_MENUS_MAINMENU_H

#include <cstdint>
#include <string>

#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"
#include "src/common/activity/menus/M1Dialogue.h"
#include "src/common/activity/menus/MenuScreen.h"
#include "src/common/activity/shell/MenuButtons.h"

namespace hv {
class Font;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The title's hub (scene 28): the activities, the adventure, the extras, the badges
// and the journal. It shows the rune stones found in the whole adventure, gives a
// guided tour on the first visit of a new save (once per power-on), announces new
// extras, badges and journal content, speaks a hint line and names the chosen button.
class MainMenu : public MenuScreen, public MainMenuButtons {
public:
    // Item ids of the tour's steps, by the part of the screen they show.
    enum TourItem {
        eTourAdventure = 1,
        eTourRuneStone = 2,
        eTourActivity = 3,
        eTourExtras = 4,
        eTourBadges = 5,
        eTourJournal = 6,
    };
    static constexpr uint32_t kMaxRunes = 100;
    // Play time (seconds) past which the play-time achievement is due.
    static constexpr uint32_t kPlayTimeAchievementSeconds = 1799;

    // firstVisit only seeds the first-play lock, which Open sets again; the two
    // strings are not used.
    MainMenu(bool firstVisit, bool newBadge, bool newMods, bool newJournal, char const*, char const*);
    ~MainMenu() override;

    void Open() override;
    bool HandleInput() override;
    void Activate() override;
    // Home in the main menu is the title's (its quit prompt); B only speaks the hint.
    void Back() override {}

    void SetFirstPlayLock(bool locked) { m_bFirstPlayLock = locked ? 1 : 0; }
    bool IsFirstPlayLocked() const { return m_bFirstPlayLock != 0; }

    // The rune stones found in every zone, as the counter shows them (at most 100).
    static uint32_t CountRuneStones();
    // What the counter shows now.
    std::string const& GetRuneCounterText() const { return m_sRuneText; }

    hvfw::Button* GetButton(ButtonId id) const;
    hv::TileAnimation* GetRuneStone() const { return m_pRuneStone; }
    hv::TileAnimation* GetTorch(int i) const { return i >= 0 && i < 2 ? m_apTorches[i] : nullptr; }
    hv::TileAnimation* GetWisp(int i) const { return i >= 0 && i < 2 ? m_apWisps[i] : nullptr; }
    hv::TextSurface const& GetRuneCounter() const { return m_RuneCounter; }

    // The tour plays at most once per power-on; tests start a new power-on here.
    static void SetFirstPlayThisPowerOn(bool first) { s_bFirstPlayThisPowerOn = first; }
    static bool IsFirstPlayThisPowerOn() { return s_bFirstPlayThisPowerOn; }

private:
    void CreateDecorations(char const* file, char const* const (&points)[2], char const* anchorPoint,
                           char const* const (&sequences)[2], hv::TileAnimation* (&out)[2]);
    void ShowRuneCount();
    void QueueTour();
    void QueueAnnouncements();
    void QueueHint(bool back);

    static bool s_bFirstPlayThisPowerOn;

    M1Dialogue m_Dialogue;
    std::string m_sBadgeSound;
    hvfw::Button* m_pActivity;
    hvfw::Button* m_pAdventure;
    hvfw::Button* m_pExtras;
    hvfw::Button* m_pBadges;
    hvfw::Button* m_pJournal;
    hv::TileAnimation* m_apWisps[2];
    hv::TileAnimation* m_apTorches[2];
    hv::TileAnimation* m_pRuneStone;
    uint8_t m_bFirstPlayLock;
    uint8_t m_bNewBadge;
    uint8_t m_bNewExtras;
    uint8_t m_bNewJournal;
    hv::Font* m_pFont;
    hv::TextProperties m_TextProperties;
    hv::TextSurface m_RuneCounter;
    std::string m_sRuneText;
};

} // namespace game

#endif
