#ifndef GAME_MENUS_MICROMODMENU_H
#define GAME_MENUS_MICROMODMENU_H

#include <cstdint>
#include <vector>

#include "src/common/activity/menus/BackButtonScreen.h"
#include "src/common/activity/menus/M4Dialogue.h"
#include "src/common/activity/menus/ModData.h"

namespace game {

// Set by every build of the extras menu and never cleared: the first-entry clip plays
// at most once per run of the program.
extern bool enteredMicromodsMenuDuringThisSession;

// The extras menu: seven extras, each unlocked by its add-on package (or the developer
// setting), shown as an icon with a check marker and, for the two that can be switched
// off, a cross marker. Extras act through save fields other parts read when they are
// built, or by leaving for the music player (reason 6) or the special diagram (reason 2).
class MicroModMenu : public BackButtonScreen {
public:
    // Item id of the marker steps that a new clip or lesson leaves in the script.
    static const uint32_t kMarkerItemId = 1;
    static const uint32_t kBlinkMs = 250;
    static const int kBlinks = 4;

    // Both arguments are ignored.
    MicroModMenu(char const*, char const*);
    ~MicroModMenu() override;

    bool HandleInput() override;
    void Activate() override;
    // Nothing while input is locked; else the back sound and exit reason 0.
    void Back() override;

    void ActivateMod(ModData& mod);
    void DeactivateMod(ModData& mod);
    void SayMod(ModData& mod);
    void ActivateMusicPlayer();
    void ActivateFennickDiagram();

    static bool IsJournalWispSkinEnabled();
    static bool IsMainMenuWispSkinEnabled();
    // The row's check marker shows the lock.
    static bool IsLocked(ModData const& mod);

    std::vector<ModData>& GetMods() { return m_vMods; }
    M4Dialogue const& GetClips() const { return m_Clips; }

private:
    // Unlocked by its package or by the developer setting.
    static bool IsUnlocked(ModData const& mod);
    void BuildRow(ModData& mod, bool unlocked);
    // Both markers held on the looks of the on or off state, at once.
    static void ShowState(ModData& mod, bool on);
    void QueueHold(hv::TileAnimation* animation, char const* sequence, uint32_t id);
    void QueueBlinks(hv::TileAnimation* marker, char const* lit, char const* unlit);
    // A choice (input stays locked through a pause) that leaves after the row's clip.
    void ChooseExit(ModData& mod);

    M4Dialogue m_Clips;
    std::vector<ModData> m_vMods;
};

} // namespace game

#endif
