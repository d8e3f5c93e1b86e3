#ifndef HV_DISPLAY_DEBUGOVERLAYTEXT_H
#define HV_DISPLAY_DEBUGOVERLAYTEXT_H

#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"

namespace hv {

// What the debug overlay needs of text, which lives in a higher layer: a font for
// single lines and a surface to lay one line out on and draw it. The text layer
// supplies the implementation when the title creates the overlay.
class DebugOverlayText
{
public:
    virtual ~DebugOverlayText() = default;

    // Takes the font and sets the surface up for lines this many pixels wide. Runs
    // once: nothing happens when the font is already held. False without a font.
    virtual bool Initialize(uint32_t widthPixels) = 0;
    virtual bool IsInitialized() const = 0;
    // The font's line height in whole pixels.
    virtual uint32_t GetLineHeight() const = 0;
    // The text's width in whole pixels.
    virtual int32_t MeasureWidth(std::string const& text) const = 0;
    // Lays the text out alone in the colour and draws it under the current matrices
    // with its first glyph's top-left corner at the position.
    virtual void DrawString(std::string const& text, Vector3 const& colour, Vector3 const& position) = 0;

protected:
    DebugOverlayText() = default;
    DebugOverlayText(DebugOverlayText const&) = delete;
    DebugOverlayText& operator=(DebugOverlayText const&) = delete;
};

} // namespace hv

#endif
