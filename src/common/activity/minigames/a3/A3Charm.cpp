/*
 * Drives a bonus charm's fade cycle from per-frame updates. Update first waits out the start
 * delay, then moves through hidden, fading in, shown and fading out, stepping alpha by dt over the
 * fade length. SetState resets the state timer, draws each random wait and sets visibility, alpha
 * or the vanish sequence for the new state. eOff stops all updating, eTutorial only fades in and
 * stays, and eVanishing plays once and then turns the charm off.
 */
#include "src/common/activity/minigames/a3/A3Charm.h"

#include <cstdint>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector3.h"
#include "src/common/activity/minigames/a3/A3AnimUtil.h"

namespace game {

namespace {

constexpr uint32_t kCharmOrigin = hv::HashString("Origin");
constexpr uint32_t kCharmFirstLook = hv::HashString("Charm0");
constexpr uint32_t kCharmVanish = hv::HashString("Charm_Vanish");
const hv::Fixed kCharmOne(1);

// dt over a fade's length as a 16.16 fraction.
hv::Fixed CharmFadeStep(uint32_t dt, uint32_t fadeMs)
{
    // A zero fade length gives a full step, so the fade ends on the next update instead of
    // dividing by zero.
    if (fadeMs == 0)
        return kCharmOne;
    // Example: dt 16 over a 1000 ms fade gives (16 << 16) / 1000 = 1048 raw, about 0.016. A raw
    // value past INT32_MAX is clamped.
    int64_t const raw = (static_cast<int64_t>(dt) << 16) / fadeMs;
    return hv::Fixed::FromRaw(raw > INT32_MAX ? INT32_MAX : static_cast<int32_t>(raw));
}

} // namespace

A3Charm::A3Charm(A3Scene* scene, hv::ContextPool& pool, uint32_t startDelay)
    : m_pScene(scene), m_pContextPool(&pool), m_pAnimation(nullptr), m_eState(CharmState::eHidden),
      m_uTimeInState(0), m_uStateLength(0), m_uStartDelay(startDelay), m_uStartTime(0), m_rAlpha(0),
      m_uFadeInTime(1000), m_uFadeOutTime(1000), m_uShownMin(2000), m_uShownRange(4000), m_uHiddenMin(2000),
      m_uHiddenRange(2000)
{
    m_pAnimation = NewA3WorldAnimation(pool, "A3_Charm");
    m_pAnimation->SetAnchor(kCharmOrigin);
    m_pAnimation->SetPosition(hv::Vector3(hv::Fixed(240), hv::Fixed(136), hv::Fixed(105)));
    m_pAnimation->SetVisible(true);
    m_pAnimation->SetLoop(true);
    m_pAnimation->Play(kCharmFirstLook, 0);
    // Starts with a random hidden wait and zero alpha, so the charm is unseen until its first
    // fade-in.
    SetState(CharmState::eHidden);
    m_pAnimation->SetAlpha(hv::Fixed(0));
}

A3Charm::~A3Charm()
{
    DeleteA3WorldAnimation(*m_pContextPool, m_pAnimation);
}

void A3Charm::SetState(CharmState::CharmStateEnum state)
{
    m_uTimeInState = 0;
    m_uStateLength = 0;
    // Every state but eOff makes the animation visible again.
    m_pAnimation->SetVisible(true);
    switch (state) {
    case CharmState::eShown:
        m_uStateLength = m_uShownMin + hv::GameHost::GetRandomU32(m_uShownRange);
        break;
    case CharmState::eHidden:
        m_rAlpha = hv::Fixed(0);
        m_pAnimation->SetAlpha(m_rAlpha);
        m_uStateLength = m_uHiddenMin + hv::GameHost::GetRandomU32(m_uHiddenRange);
        break;
    case CharmState::eOff:
        m_pAnimation->SetVisible(false);
        break;
    case CharmState::eTutorial:
        m_rAlpha = hv::Fixed(0);
        m_pAnimation->SetAlpha(m_rAlpha);
        break;
    case CharmState::eVanishing:
        m_pAnimation->SetLoop(false);
        m_pAnimation->Play(kCharmVanish, 0);
        break;
    default:
        break;
    }
    m_eState = state;
}

void A3Charm::Update(uint32_t dt)
{
    if (m_eState == CharmState::eOff)
        return;
    m_uTimeInState += dt;
    // The state timer keeps running through the start delay, so a hidden wait that ends during the
    // delay moves on at the first update after it.
    if (m_uStartTime < m_uStartDelay) {
        m_uStartTime += dt;
        return;
    }
    switch (m_eState) {
    case CharmState::eFadingIn: {
        hv::Fixed const step = CharmFadeStep(dt, m_uFadeInTime);
        // The step is compared with what is left before adding, so alpha never passes one. For
        // example, alpha 0.99 with step 0.016 is clamped to one and the state switches to shown.
        if (step >= kCharmOne - m_rAlpha) {
            m_rAlpha = kCharmOne;
            SetState(CharmState::eShown);
        } else {
            m_rAlpha += step;
        }
        m_pAnimation->SetAlpha(m_rAlpha);
        break;
    }
    case CharmState::eShown:
        if (m_uTimeInState >= m_uStateLength)
            SetState(CharmState::eFadingOut);
        break;
    case CharmState::eFadingOut: {
        hv::Fixed const step = CharmFadeStep(dt, m_uFadeOutTime);
        if (step >= m_rAlpha) {
            m_rAlpha = hv::Fixed(0);
            SetState(CharmState::eHidden);
        } else {
            m_rAlpha -= step;
        }
        m_pAnimation->SetAlpha(m_rAlpha);
        break;
    }
    case CharmState::eHidden:
        if (m_uTimeInState >= m_uStateLength)
            SetState(CharmState::eFadingIn);
        break;
    case CharmState::eTutorial:
        if (m_rAlpha < kCharmOne) {
            hv::Fixed const step = CharmFadeStep(dt, m_uFadeInTime);
            m_rAlpha = step >= kCharmOne - m_rAlpha ? kCharmOne : m_rAlpha + step;
            m_pAnimation->SetAlpha(m_rAlpha);
        }
        break;
    case CharmState::eVanishing:
        // Looping is turned back on, so a later Play from SetOn repeats again.
        if (m_pAnimation->IsAnimEnded()) {
            m_pAnimation->SetLoop(true);
            SetState(CharmState::eOff);
        }
        break;
    default:
        break;
    }
}

bool A3Charm::HitTest(hv::Vector2 point) const
{
    // A charm fading in, shown, fading out or in the tutorial can be touched. Hidden, off and
    // vanishing charms cannot.
    switch (m_eState) {
    case CharmState::eHidden:
    case CharmState::eOff:
    case CharmState::eVanishing:
        return false;
    default:
        return m_pAnimation->HitTest(point);
    }
}

void A3Charm::SetOn(bool on)
{
    if (!on) {
        SetState(CharmState::eOff);
        return;
    }
    // A new random look is picked only once the start delay has passed.
    if (m_uStartTime >= m_uStartDelay)
        m_pAnimation->Play(hv::HashString(A3Numbered("Charm", hv::GameHost::GetRandomU32(3))), 0);
    if (m_eState == CharmState::eOff)
        SetState(CharmState::eHidden);
}

} // namespace game
