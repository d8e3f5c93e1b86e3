#ifndef HV_TEXT_DEBUGOVERLAYTEXTSURFACE_H
#define HV_TEXT_DEBUGOVERLAYTEXTSURFACE_H

#include <cstdint>
#include <string>

#include "engine/display/DebugOverlayText.h"
#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"

namespace hv {

class Font;

// The debug overlay's text: the small "Debug" font from the font manager and one text
// surface on which each line is laid out alone and drawn at once. White text with no
// shadow; only the colour changes from line to line. The title hands one to
// DebugOverlay::Create.
class DebugOverlayTextSurface : public DebugOverlayText
{
public:
    static constexpr char const* kFontName = "Debug";
    static constexpr uint32_t kFontSize = 7;
    static constexpr uint32_t kSurfaceHeight = 24;
    // Characters that are not spaces; a longer line is not laid out.
    static constexpr uint32_t kCapacity = 500;

    DebugOverlayTextSurface();
    // Gives the font back to the font manager.
    ~DebugOverlayTextSurface() override;

    // False, with a diagnostic, while there is no font manager to ask.
    bool Initialize(uint32_t widthPixels) override;
    bool IsInitialized() const override { return m_pFont != nullptr; }
    uint32_t GetLineHeight() const override;
    int32_t MeasureWidth(std::string const& text) const override;
    void DrawString(std::string const& text, Vector3 const& colour, Vector3 const& position) override;

    Font* GetFont() const { return m_pFont; }
    TextSurface const& GetSurface() const { return m_Surface; }
    TextProperties const& GetStyle() const { return m_Style; }

private:
    TextProperties m_Style;
    TextSurface m_Surface;
    Font* m_pFont;
};

} // namespace hv

#endif
