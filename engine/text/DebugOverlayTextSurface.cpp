/*
 * Draws the debug overlay's lines: Initialize takes a shared font and sets up one text surface,
 * and each DrawString clears the surface, lays the line out at its origin and draws it at the
 * given position; the destructor hands the font back.
 */
#include "engine/text/DebugOverlayTextSurface.h"

#include "engine/platform/Debug_pf.h"
#include "engine/text/Font.h"
#include "engine/text/FontManager.h"

namespace hv {

DebugOverlayTextSurface::DebugOverlayTextSurface()
    : m_pFont(nullptr)
{
    m_Style.m_Color = Vector3(Fixed(1), Fixed(1), Fixed(1));
    m_Style.m_Alpha = Fixed(1);
    m_Style.m_ShadowColor = Vector3();
    m_Style.m_ShadowAlpha = Fixed(0.75);
    m_Style.m_HAlign = TextProperties::eLeft;
    m_Style.m_VAlign = TextProperties::eTop;
    m_Style.m_ShadowOffsetX = 1;
    m_Style.m_ShadowOffsetY = 1;
    m_Style.m_uUnused = 0;
    m_Style.m_bShadow = 0;
}

DebugOverlayTextSurface::~DebugOverlayTextSurface()
{
    // The font manager goes after the overlay; should it be gone already, so are its fonts.
    if (m_pFont != nullptr && FontManager::sm_pInstance != nullptr)
        FontManager::sm_pInstance->ReleaseFont(m_pFont);
}

bool DebugOverlayTextSurface::Initialize(uint32_t widthPixels)
{
    // A second call keeps the first surface, even when it is asked for another width.
    if (m_pFont != nullptr)
        return true;
    if (FontManager::sm_pInstance == nullptr) {
        AutomationPrintf("DebugOverlay: no font manager, so no text\n");
        return false;
    }
    // The manager returns a font even when its files are missing, so IsInitialized becomes true
    // and an empty font simply draws nothing.
    m_pFont = FontManager::sm_pInstance->GetFont(kFontName, kFontSize);
    m_Surface.m_Position = Vector3();
    m_Surface.SetClearAlpha(Fixed(0));
    m_Surface.SetClearColor(Vector3());
    m_Surface.Initialise(widthPixels, kSurfaceHeight, kCapacity);
    return true;
}

uint32_t DebugOverlayTextSurface::GetLineHeight() const
{
    return m_pFont != nullptr ? m_pFont->GetHeight() : 0u;
}

int32_t DebugOverlayTextSurface::MeasureWidth(std::string const& text) const
{
    // Width only, cut to whole pixels; zero before Initialize.
    return m_pFont != nullptr ? m_pFont->MeasureText(text, nullptr).x.ToInt() : 0;
}

void DebugOverlayTextSurface::DrawString(std::string const& text, Vector3 const& colour, Vector3 const& position)
{
    if (m_pFont == nullptr)
        return;
    m_Style.m_Color = colour;
    // Clearing first means each call shows just this line, not earlier ones.
    m_Surface.Clear();
    m_Surface.DrawText(text, m_pFont, Fixed(0), Fixed(0), m_Style);
    m_Surface.m_Position = position;
    m_Surface.Draw();
}

} // namespace hv
