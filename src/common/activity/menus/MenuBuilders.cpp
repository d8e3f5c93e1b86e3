// The catalog's builders of the menu screens: window-only scenes, each its menu alone.
#include "src/common/activity/menus/ActivityPicker.h"
#include "src/common/activity/menus/BadgeMenu.h"
#include "src/common/activity/menus/MainMenu.h"
#include "src/common/activity/menus/MicroModMenu.h"
#include "src/common/activity/menus/MusicPlayer.h"
#include "src/common/activity/menus/PlayAgain.h"
#include "src/common/activity/menus/ZonePicker.h"
#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

namespace {

// The menus built with no data file and no background of their own.
template <class T>
NewScene BuildMenu()
{
    NewScene built;
    built.m_pMenu.reset(new T(nullptr, nullptr));
    return built;
}

} // namespace

NewScene BuildMainMenu(SceneArgs const& args)
{
    NewScene built;
    built.m_pMenu.reset(new MainMenu(args.m_bFirstVisit, args.m_bNewBadge, args.m_bNewExtras,
                                     args.m_bNewJournalContent, nullptr, nullptr));
    return built;
}

NewScene BuildActivityPicker(SceneArgs const&) { return BuildMenu<ActivityPicker>(); }
NewScene BuildBadgeMenu(SceneArgs const&) { return BuildMenu<BadgeMenu>(); }
NewScene BuildMicroModMenu(SceneArgs const&) { return BuildMenu<MicroModMenu>(); }
NewScene BuildPlayAgain(SceneArgs const&) { return BuildMenu<PlayAgain>(); }
NewScene BuildZonePicker(SceneArgs const&) { return BuildMenu<ZonePicker>(); }
NewScene BuildMusicPlayer(SceneArgs const&) { return BuildMenu<MusicPlayer>(); }

} // namespace game
