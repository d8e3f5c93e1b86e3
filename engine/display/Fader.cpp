/*
 * Fades a full-screen rectangle by moving a fixed-point level from a start value towards 0 or 1.0
 * along a rate per millisecond, measured on the game host's clock. SetupVertices sizes two
 * triangles to screen 0's virtual pixels and is run again by Update whenever the screen's
 * orientation changes. StartFade records the start time and level, and Update recomputes the level
 * from the elapsed time rather than accumulating steps.
 */
#include "engine/display/Fader.h"

#include "engine/core/GameHost.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"

namespace hv {

Fader::Fader()
    : m_uOrientation(0)
    , m_aVertices()
    , m_fRate(0)
    , m_fLevel(0)
    , m_fTargetLevel(0)
    , m_fStartLevel(0)
    , m_uStartTime(0)
    , m_fRed(0)
    , m_fGreen(0)
    , m_fBlue(0)
{
    SetupVertices();
}

Fader::~Fader() {}

uint32_t Fader::Now()
{
    // Without a game host the clock reads 0, so no time passes and a fade started then stays at
    // its start level.
    return GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->currentTime : 0;
}

void Fader::SetupVertices()
{
    Screen const* pScreen = ScreenManager::Get();
    int16_t w = 0;
    int16_t h = 0;
    m_uOrientation = 0;
    if (pScreen != nullptr) {
        Rectangle const& r = pScreen->m_rVirtualPixels;
        w = static_cast<int16_t>((r.right - r.left).Abs().ToInt());
        h = static_cast<int16_t>((r.bottom - r.top).Abs().ToInt());
        m_uOrientation = pScreen->GetOrientation();
        // For orientations 1 and 2 the width and height are swapped before the triangles are
        // built.
        if (m_uOrientation == 1 || m_uOrientation == 2) {
            int16_t const t = w;
            w = h;
            h = t;
        }
    }
    // Two triangles covering (0, 0) to (w, h), each vertex with z 0.
    int16_t const corners[6][2] = {{0, 0}, {w, 0}, {0, h}, {0, h}, {w, 0}, {w, h}};
    for (int i = 0; i < 6; ++i) {
        m_aVertices[i * 3] = corners[i][0];
        m_aVertices[i * 3 + 1] = corners[i][1];
        m_aVertices[i * 3 + 2] = 0;
    }
}

void Fader::FadeIn(uint16_t ms)
{
    StartFade(ms, Fixed(0));
}

void Fader::FadeOut(uint16_t ms)
{
    StartFade(ms, Fixed(1));
}

void Fader::StartFade(uint16_t ms, Fixed target)
{
    // A zero rate marks a finished fade, so 0 ms sets the level and leaves nothing for Update to
    // do.
    if (ms == 0) {
        m_fRate = Fixed(0);
        m_fLevel = target;
        return;
    }
    m_fStartLevel = m_fLevel;
    m_fTargetLevel = target;
    m_uStartTime = Now();
    // Change per millisecond: 0 to 1.0 over 500 ms gives about 131 raw 16.16 units per ms.
    m_fRate = (target - m_fLevel) / Fixed(ms);
}

void Fader::Update(uint32_t /*ms*/)
{
    Screen const* pScreen = ScreenManager::Get();
    if (pScreen != nullptr && pScreen->GetOrientation() != m_uOrientation) {
        SetupVertices();
    }
    if (m_fRate == Fixed(0)) {
        return;
    }
    // The elapsed time times the rate, in 64 bits: the same level as the 16.16 product
    // for any fade shorter than 32,768 ms, and a late first update (a long frame, a
    // suspend) still ends the fade instead of wrapping the product.
    uint32_t const elapsed = Now() - m_uStartTime;
    int64_t const level = int64_t(m_fStartLevel.GetRaw()) + int64_t(elapsed) * m_fRate.GetRaw();
    int64_t const target = m_fTargetLevel.GetRaw();
    bool const rising = m_fRate > Fixed(0);
    // The comparison follows the fade's direction, and reaching or passing the target snaps the
    // level exactly to it and ends the fade.
    if (rising ? level >= target : level <= target) {
        m_fRate = Fixed(0);
        m_fLevel = m_fTargetLevel;
    } else {
        m_fLevel = Fixed::FromRaw(static_cast<int32_t>(level));
    }
}

} // namespace hv
