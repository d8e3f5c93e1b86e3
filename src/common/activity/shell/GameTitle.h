#ifndef GAME_SHELL_GAMETITLE_H
#define GAME_SHELL_GAMETITLE_H

#include <cstdint>

#include "framework/app/Title.h"
#include "framework/curriculum/BadgeManager.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

// The game's title object: the framework title plus the game's services (sound manager,
// scene manager, save, usage log), its developer settings, the Home button and a script
// of its own. Leave writes the save whatever state the scene change is in.
class GameTitle : public hvfw::Title {
public:
    // What Home does in a scene (the catalogue's column).
    typedef game::HomeAction HomeAction;

    // A developer setting of the game, in registration order.
    struct SettingRow {
        char const* m_pName;
        char const* m_pGroup;
        uint32_t m_uType; // hv::Setting::Type: kBool, kU32 or kReal
        int32_t m_iDefault; // raw 16.16 for kReal, else the value
        int32_t m_iMin;
        int32_t m_iMax;
        int32_t m_iStep;
    };
    static constexpr uint32_t kGlobalFlagRows = 3;
    static constexpr uint32_t kSettingRows = 40;
    static SettingRow const s_aSettings[kSettingRows];

    // The badge table handed to the badge manager; earned flags come from the save.
    static hvfw::BadgeManager::Badge s_Badges[GameBadge::kBadgeCount];

    GameTitle();
    ~GameTitle() override;

    void Enter() override;
    void HandleInput() override;
    uint32_t Update() override;
    void Draw() override;
    void Leave() override;
    void RegisterSettings() override;

    // The current scene paused and resumed with the device; the application object
    // calls them only while the exit prompt is closed.
    void Suspend();
    void Resume();
    // While it is open the prompt keeps the scene paused itself.
    bool IsExitPromptOpen();

    static HomeAction HomeActionFor(uint32_t sceneId);

    hvfw::Sequencer& GetScript() { return m_Script; }
    bool HasQuitFromMainMenu() const { return m_bQuitFromMainMenu != 0; }

protected:
    // The on-screen Home button, touched in this frame (the scene manager keeps it).
    virtual bool HomeSoftButtonTouched();
    virtual void TriggerHomeButton();
    // Opens the exit prompt over the current scene; false when it cannot open.
    virtual bool OpenExitPrompt();
    // Whether the wrong-input reminder is open (Home then does nothing).
    virtual bool IsReminderOpen();
    // Whether the current menu takes no input (the extras menu ignores Home then).
    virtual bool IsMenuInputLocked();

private:
    void HandleHome();

    hvfw::Sequencer m_Script;
    uint8_t m_bQuitFromMainMenu;
};

} // namespace game

#endif
