#ifndef GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYSTATE_H
#define GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYSTATE_H

#include <cstdint>
#include <string>

#include "engine/agents/StateBase.h"
#include "src/common/activity/adventure/interactables/GrumvaldPattern.h"

namespace hv {
class TileAnimation;
}

namespace game {

class SneakPastEnemy;

// Base of the bear's four states: the bear and its behaviour record. Each state plays
// an animation named after the bear ("GrumvaldBush_Idle", ...).
class GrumvaldEnemyState : public hv::StateBase {
    HV_DECLARE_RTTI

public:
    GrumvaldEnemyState(SneakPastEnemy& enemy, uint32_t id);
    ~GrumvaldEnemyState() override;

    void OnEnter() override {}
    void OnExit() override {}
    void OnUpdate(uint32_t) override {}

    void setBehaviour(GrumvaldPattern const& behaviour) { m_Behaviour = behaviour; }
    GrumvaldPattern const& GetBehaviour() const { return m_Behaviour; }

protected:
    hv::TileAnimation* Body() const;
    // The bear's name followed by suffix.
    std::string SequenceName(char const* suffix) const;
    // Plays the bear's sequence name + suffix from frame 0.
    void PlayOwn(char const* suffix);
    bool BodyEnded() const;

    SneakPastEnemy* m_pEnemy;
    GrumvaldPattern m_Behaviour;
};

} // namespace game

#endif
