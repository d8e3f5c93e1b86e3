#ifndef GAME_SHELL_SCENEROUTING_H
#define GAME_SHELL_SCENEROUTING_H

#include <cstdint>

#include "framework/app/ExitReason.h"
#include "framework/app/SceneData.h"

namespace game {

class GameSaveData;
class GameSceneManager;

// Where each exit leads, and what the story records on the way: the scene's record in
// the current mode, overridden by rules for the scenes where the story decides (the
// menus' choices, the zones, the adventure's side trips, the activities played from the
// story). Not a pure query: the rules write the save, the game mode and the usage log's
// context.
class SceneRouting {
public:
    explicit SceneRouting(GameSceneManager& scenes);

    // The next scene's record for the reason, its rules applied for real.
    hvfw::SceneData NextScene(hvfw::ExitReason::eExitReason reason);
    // Where the reason would lead, worked out on a copy of the save: writes nothing.
    hvfw::SceneData PlanNextScene(hvfw::ExitReason::eExitReason reason);

    // The scene the adventure opens with exit reason 6; set just before it ends.
    void SetSideTripScene(uint32_t id) { m_uSideTripScene = id; }
    uint32_t GetSideTripScene() const { return m_uSideTripScene; }

private:
    // What a route does besides naming the next scene, beyond the save record it is
    // worked out on.
    struct RouteEffects;
    // A rule of the routing table; it may rewrite result and the save data.
    typedef void (SceneRouting::*RouteRule)(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason,
                                            GameSaveData& data, RouteEffects& effects);
    struct SceneRoute;
    static SceneRoute const s_aRoutes[];

    // The next scene for the reason, worked out on data (the save's record or a copy of
    // it); what it does elsewhere is left in effects.
    hvfw::SceneData Route(hvfw::ExitReason::eExitReason reason, GameSaveData& data, RouteEffects& effects);
    void ApplyEffects(RouteEffects const& effects);
    hvfw::SceneData ButtonRoute(SceneRoute const& route, hvfw::SceneData const& result);
    hvfw::SceneData Table(uint32_t id);
    void RouteMainMenu(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                       RouteEffects& effects);
    void RouteZonePicker(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                         RouteEffects& effects);
    void RouteAdventure(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                        RouteEffects& effects);
    void RouteActivity(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                       RouteEffects& effects);
    void RouteRideDeclined(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                           RouteEffects& effects);
    void RouteJournal(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                      RouteEffects& effects);
    // The zone's intro when the zone is newly unlocked, else the main menu.
    hvfw::SceneData UnlockZone(GameSaveData& data, int zone);

    GameSceneManager& m_scenes;
    uint32_t m_uSideTripScene;
};

} // namespace game

#endif
