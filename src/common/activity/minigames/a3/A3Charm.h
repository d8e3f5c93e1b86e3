#ifndef GAME_A3_A3CHARM_H
#define GAME_A3_A3CHARM_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace hv {
class TileAnimation;
struct ContextPool;
} // namespace hv

namespace game {

class A3Scene;

struct CharmState {
    enum CharmStateEnum : uint32_t {
        eFadingIn = 0,
        eShown = 1,
        eFadingOut = 2,
        eHidden = 3,
        eOff = 4,
        eTutorial = 5,
        eVanishing = 6,
    };
};

// A bonus charm beside the path: after its start delay it waits hidden, fades in,
// stays, fades out and waits again, with random waits; a touch while it can be seen
// collects it.
class A3Charm {
public:
    A3Charm(A3Scene* scene, hv::ContextPool& pool, uint32_t startDelay);
    virtual ~A3Charm();

    void Update(uint32_t dt);
    void SetState(CharmState::CharmStateEnum state);
    // Also from the first moment of its fade-in, when it is barely seen.
    bool HitTest(hv::Vector2 point) const;
    void CollectCharm() { SetState(CharmState::eVanishing); }
    // Off, or on with a new look (a charm that was off starts its cycle again).
    void SetOn(bool on);
    void SetAsTutorialCharm() { SetState(CharmState::eTutorial); }

    A3Scene* m_pScene;
    hv::ContextPool* m_pContextPool;
    hv::TileAnimation* m_pAnimation;
    CharmState::CharmStateEnum m_eState;
    uint32_t m_uTimeInState;
    uint32_t m_uStateLength;
    uint32_t m_uStartDelay;
    uint32_t m_uStartTime;
    hv::Fixed m_rAlpha;
    uint32_t m_uFadeInTime;
    uint32_t m_uFadeOutTime;
    uint32_t m_uShownMin;
    uint32_t m_uShownRange;
    uint32_t m_uHiddenMin;
    uint32_t m_uHiddenRange;
};

} // namespace game

#endif
