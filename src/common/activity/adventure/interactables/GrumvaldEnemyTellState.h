#ifndef GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYTELLSTATE_H
#define GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYTELLSTATE_H

#include <cstdint>

#include "engine/core/HashString.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyState.h"

namespace game {

// The bear plays its next warning (tell) once, then idles again; once it has played
// as many tells as its record allows it alerts instead. Tells are numbered from 0
// ("GrumvaldBush_Tell0", ...) and start again at 0 past the last numbered one; art
// without numbered tells plays the plain "_Tell" every time.
class GrumvaldEnemyTellState : public GrumvaldEnemyState {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kId = hv::HashString("Tell");

    explicit GrumvaldEnemyTellState(SneakPastEnemy& enemy);
    ~GrumvaldEnemyTellState() override;

    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;
    void OnExit() override {}

    uint32_t GetTellsPlayed() const { return m_uTellsPlayed; }
    uint32_t GetTellNumber() const { return m_uTellNumber; }

private:
    uint32_t m_uTellsPlayed;
    uint32_t m_uTellNumber;
};

} // namespace game

#endif
