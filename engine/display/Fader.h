#ifndef HV_DISPLAY_FADER_H
#define HV_DISPLAY_FADER_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/display/Window.h"

namespace hv {

// Covers the whole screen with one rectangle of a fixed colour at an opacity (the
// level) from 0 (nothing drawn) to 1.0, and fades it in or out over a number of
// milliseconds of the game host's frame clock.
class Fader : public Window
{
public:
    Fader();
    ~Fader() override;

    void SetLevel(Fixed level) { m_fLevel = level; }
    Fixed GetLevel() const { return m_fLevel; }
    bool IsFadeComplete() const { return m_fRate == Fixed(0); }

    // Towards 0 and towards 1.0; 0 ms jumps there at once.
    void FadeIn(uint16_t ms);
    void FadeOut(uint16_t ms);

    // Rebuilds the rectangle when the screen turned, then advances the fade. The
    // argument is not used: the fade follows the frame clock.
    void Update(uint32_t ms) override;
    // Draws at the current level under the projection its user applied; nothing at 0.
    void Draw() override;
    // The rectangle over screen 0's virtual pixels, from (0, 0).
    void SetupVertices();

    // Two triangles of (x, y, z), whole pixels.
    int16_t const* GetVertices() const { return m_aVertices; }
    Fixed GetRate() const { return m_fRate; }

private:
    void StartFade(uint16_t ms, Fixed target);
    static uint32_t Now();

    uint32_t m_uOrientation;
    int16_t m_aVertices[18];
    Fixed m_fRate;
    Fixed m_fLevel;
    Fixed m_fTargetLevel;
    Fixed m_fStartLevel;
    uint32_t m_uStartTime;
    Fixed m_fRed;
    Fixed m_fGreen;
    Fixed m_fBlue;
};

} // namespace hv

#endif
