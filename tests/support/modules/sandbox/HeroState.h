#ifndef TESTS_SUPPORT_MODULES_SANDBOX_HEROSTATE_H
#define TESTS_SUPPORT_MODULES_SANDBOX_HEROSTATE_H

#include <cstdint>

#include "framework/extras/PlatformerCharacterState.h"

namespace sandbox {

class SandboxHero;

// One of the hero's states (walk, jump, climb, hurt), told apart by its id: each is a
// few lines of movement, so they share one class.
class HeroState : public hvfw::PlatformerCharacterState {
public:
    HeroState(SandboxHero& hero, uint32_t id);

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(uint32_t dt) override;
    void OnStateMarker(uint32_t value) override;
    void OnSoundCallback(uint32_t value) override;

private:
    void UpdateWalk();
    void UpdateJump();
    void UpdateClimb();
    void UpdateHurt(uint32_t dt);

    SandboxHero& m_rHero;
    uint32_t m_uElapsed;
};

} // namespace sandbox

#endif
