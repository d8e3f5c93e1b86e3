/*
 * Shows a hang message or assertion text. Create makes one instance and installs it as the hang
 * screen. BeginMessage takes a shared font, breaks the message into lines and lays them out on its
 * own text surface. EndMessage frees both, which the next BeginMessage and the destructor also do.
 * Buttons come from controller 0 and touches from the current screen's first touch point.
 */
#include "engine/text/TextHangScreen.h"

#include "engine/core/Vector3.h"
#include "engine/display/DebugOverlay.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "engine/text/Font.h"
#include "engine/text/FontManager.h"
#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"

namespace hv {

TextHangScreen* TextHangScreen::sm_pInstance = nullptr;

void TextHangScreen::Create()
{
    // Later calls keep the first instance and install nothing.
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new TextHangScreen();
    HangScreen::Install(sm_pInstance);
}

void TextHangScreen::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

TextHangScreen::TextHangScreen() : m_pFont(nullptr)
{
}

TextHangScreen::~TextHangScreen()
{
    EndMessage();
    // Only uninstalls itself, leaving in place any hang screen installed since then.
    if (HangScreen::Get() == this)
        HangScreen::Install(nullptr);
}

void TextHangScreen::UpdateInput()
{
    if (Input::s_pInput != nullptr)
        Input::s_pInput->Update(0);
}

uint32_t TextHangScreen::GetTriggeredButtons() const
{
    Controller const* pPad = Input::s_pInput != nullptr ? Input::s_pInput->GetController(0) : nullptr;
    // Zero when there is no input system or no controller 0.
    return pPad != nullptr ? pPad->m_uTriggered : 0;
}

bool TextHangScreen::IsTouchDown() const
{
    Screen const* pScreen = ScreenManager::Get();
    // Only the first touch point counts.
    return pScreen != nullptr && !pScreen->m_TouchStates.empty() && pScreen->m_TouchStates.front().m_bDown != 0;
}

void TextHangScreen::ShowAssertionLines(std::vector<std::string> const& lines)
{
    DebugOverlay* pOverlay = DebugOverlay::sm_pInstance;
    if (pOverlay != nullptr) {
        Vector3 const red(Fixed(1), Fixed(0), Fixed(0));
        for (std::string const& line : lines)
            pOverlay->AddString(false, red, "%s", line.c_str());
        pOverlay->Draw();
    }
    // Over the last frame: nothing is cleared first.
    SwapScreen();
}

bool TextHangScreen::BeginMessage(std::string const& message)
{
    FontManager* pFonts = FontManager::sm_pInstance;
    if (pFonts == nullptr) {
        AutomationPrintf("HangWithMessage: no font manager to show the message with\n");
        return false;
    }
    // Releasing first means that a font held by this screen alone is deleted and then loaded again
    // by the GetFont below.
    EndMessage();
    m_pFont = pFonts->GetFont(kFontName, kFontSize);
    // GetFont hands back a font even when its files are missing, so the test is IsLoaded; an empty
    // font lays out nothing.
    if (!m_pFont->IsLoaded())
        AutomationPrintf("HangWithMessage: no font %s_%u, the screen stays blank\n", kFontName, kFontSize);

    TextProperties props;
    props.m_Color = Vector3(Fixed(0), Fixed(1), Fixed(0));
    props.m_Alpha = Fixed(1);
    props.m_ShadowColor = Vector3(Fixed(0.5), Fixed(0.5), Fixed(0.5));
    props.m_ShadowAlpha = Fixed(0.75);
    props.m_ShadowOffsetX = 2;
    props.m_ShadowOffsetY = 2;
    props.m_bShadow = 0;
    props.m_HAlign = TextProperties::eLeft;
    props.m_VAlign = TextProperties::eTop;

    m_pSurface = std::make_unique<TextSurface>();
    m_pSurface->Initialise(kScreenWidth, kScreenHeight, kMaxCharacters);
    Font const* pFont = m_pFont;
    std::vector<std::string> const lines = BreakMessageLines(
        message, Fixed(kMessageLineWidth), [pFont](std::string const& s) { return pFont->MeasureText(s, nullptr).x; });
    for (size_t k = 0; k < lines.size(); ++k) {
        // The line's top is kept as a 16-bit pixel count.
        uint16_t const top = static_cast<uint16_t>(k * pFont->GetHeight());
        m_pSurface->DrawText(lines[k], m_pFont, Fixed(0), Fixed(static_cast<int32_t>(top)), props);
    }
    SetMessageProjection();
    return true;
}

void TextHangScreen::EndMessage()
{
    // The surface goes before the font is released, since its laid-out blocks point at the font.
    m_pSurface.reset();
    if (m_pFont != nullptr && FontManager::sm_pInstance != nullptr)
        FontManager::sm_pInstance->ReleaseFont(m_pFont);
    // Cleared so that a second call releases nothing.
    m_pFont = nullptr;
}

} // namespace hv
