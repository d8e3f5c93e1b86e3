#ifndef GAME_SHELL_SCENEBUILDING_H
#define GAME_SHELL_SCENEBUILDING_H

#include <cstdint>
#include <functional>

#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

typedef std::function<NewScene(SceneArgs const&)> SceneBuilder;

// The building of a title scene by its catalogue row: the arguments its class is built
// with (the first visit of the class since start-up, the main menu's markers), the scene
// built, a window-only one wrapped in a one-window scene, and a cut-scene's skip rule.
class SceneBuilding {
public:
    SceneBuilding();

    // The catalogue's builder of the class; empty while the class is not built.
    static SceneBuilder CatalogueBuilder(uint32_t buildId);

    // Id's arguments; the class (build id) counts as visited from now on. newBadge is the
    // main menu's badge marker; its other markers are taken from the save here.
    SceneArgs Args(uint32_t id, bool newBadge);
    // The scene the builder makes of the arguments; nothing, with a diagnostic, when it
    // makes nothing.
    static NewScene Build(SceneBuilder const& build, SceneArgs const& args);

    // A refused id is reported once, however often the change script asks again.
    void Refuse(uint32_t id);
    void Accept() { m_uLastRefusedId = 0; }

    bool WasVisited(uint32_t id) const { return id < kVisitedCount && m_abVisited[id] != 0; }

private:
    static const uint32_t kVisitedCount = SceneIds::kLastGameScene + 1;

    uint8_t m_abVisited[kVisitedCount];
    uint32_t m_uLastRefusedId;
};

} // namespace game

#endif
