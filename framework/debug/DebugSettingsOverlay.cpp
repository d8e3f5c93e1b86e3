/*
 * Builds a developer menu window over the global settings registry, listing categories at the top
 * level and, inside one, each setting with its value. Open takes a debug font, sizes a text
 * surface to the window's screen, works out how many rows fit and draws once. HandleInput turns
 * controller 0 and the first touch into one action per frame: moving the selection, opening a
 * category, stepping a value or going back. That action only sets a redraw flag, and Update does
 * the drawing on the next frame. Close gives the font back.
 */
#include "framework/debug/DebugSettingsOverlay.h"

#include <cstdio>
#include <iterator>

#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "engine/text/Font.h"
#include "engine/text/FontManager.h"

namespace hvfw {

HV_DEFINE_RTTI(hvfw::DebugSettingsOverlay, "DebugSettingsOverlay", hv::Window)

char const* const DebugSettingsOverlay::kRootCategory = "Root";

namespace {

// The registry can be null, so every caller here checks it before use.
hv::Settings* Registry() { return hv::Settings::s_pSettings; }

uint32_t CategoryCount()
{
    // With no registry the menu has no rows, and every list and open step turns into a no-op.
    return Registry() != nullptr ? Registry()->GetCategoryCount() : 0;
}

hv::TextProperties RowStyle(hv::Fixed red, hv::Fixed green, hv::Fixed blue)
{
    hv::TextProperties style;
    style.m_Color = hv::Vector3(red, green, blue);
    style.m_Alpha = hv::Fixed(1);
    style.m_bShadow = 0;
    style.m_HAlign = hv::TextProperties::eLeft;
    style.m_VAlign = hv::TextProperties::eTop;
    return style;
}

// The whole-pixel size of a screen's virtual-pixel rectangle.
hv::Vector2 WholeSize(hv::Screen const* pScreen)
{
    if (pScreen == nullptr)
        return hv::Vector2();
    hv::Rectangle const& r = pScreen->m_rVirtualPixels;
    // Abs allows for a rectangle stored right-to-left or bottom-to-top, and Floor drops the
    // fraction; left 0.5 and right 320.75 give a width of 320.
    return hv::Vector2((r.right - r.left).Abs().Floor(), (r.bottom - r.top).Abs().Floor());
}

} // namespace

DebugSettingsOverlay::DebugSettingsOverlay()
    : m_NormalStyle(RowStyle(hv::Fixed(0), hv::Fixed(1), hv::Fixed(0))),
      m_SelectedStyle(RowStyle(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1))),
      m_pFont(nullptr),
      m_uRowsPerPage(0),
      m_uFirstVisibleRow(0),
      m_uSelectedRow(0),
      m_sCategory(kRootCategory),
      m_uRowCount(0),
      m_uLastStepMs(0),
      m_uClockMs(0),
      m_bRedraw(false)
{
    // The backdrop is sized once, from the screen manager's screen at construction.
    hv::Vector2 const size = WholeSize(hv::ScreenManager::Get());
    int16_t const w = static_cast<int16_t>(size.x.ToInt());
    int16_t const h = static_cast<int16_t>(size.y.ToInt());
    int16_t const z = 999;
    // Two triangles, (0,0),(w,0),(0,h) and (0,h),(w,0),(w,h), together cover the whole w by h
    // rectangle, all at z 999.
    int16_t const corners[6][2] = {{0, 0}, {w, 0}, {0, h}, {0, h}, {w, 0}, {w, h}};
    for (int i = 0; i < 6; ++i) {
        m_aBackground[i * 3] = corners[i][0];
        m_aBackground[i * 3 + 1] = corners[i][1];
        m_aBackground[i * 3 + 2] = z;
    }
}

DebugSettingsOverlay::~DebugSettingsOverlay()
{
    // Members are destroyed in reverse order, so the text surface goes before the animation
    // engine; removing it here keeps the engine from holding a dead surface.
    m_AnimEngine.RemoveAnimation(&m_TextSurface);
    // Covers destruction without a prior Close, which would otherwise leave the font held.
    if (m_pFont != nullptr && hv::FontManager::sm_pInstance != nullptr)
        hv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
}

bool DebugSettingsOverlay::HasUsableFont() const
{
    // A zero line height is rejected because Open divides the free height by it.
    return m_pFont != nullptr && m_pFont->IsLoaded() && m_pFont->GetHeight() != 0;
}

void DebugSettingsOverlay::Open()
{
    // A repeated Open without Close keeps the font already held instead of taking a second one.
    if (m_pFont == nullptr && hv::FontManager::sm_pInstance != nullptr)
        m_pFont = hv::FontManager::sm_pInstance->GetFont("Debug", kFontSize);
    hv::Vector2 const screenSize = WholeSize(GetScreen());
    m_TextSurface.m_Position = hv::Vector3();
    m_TextSurface.SetClearColor(hv::Vector3());
    m_TextSurface.SetClearAlpha(hv::Fixed(255));
    m_TextSurface.Initialise(static_cast<uint32_t>(screenSize.x.ToInt()),
                             static_cast<uint32_t>(screenSize.y.ToInt()), kTextCapacity);
    if (HasUsableFont()) {
        m_uRowCount = CategoryCount();
        // The rows fill the window's height minus the reserved strip; a window 240 tall with a
        // 12-pixel font gives 220 / 12 = 18 rows.
        uint16_t const room = static_cast<uint16_t>(GetSize().y.ToInt() - static_cast<int32_t>(kReservedHeight));
        m_uRowsPerPage = static_cast<uint16_t>(room / m_pFont->GetHeight());
    } else {
        // Without lines to lay rows out in, the menu stays empty; B still leaves it.
        hv::AutomationPrintf("DebugSettingsOverlay: font \"Debug\" size %u is missing or has no line height; "
                             "nothing listed\n",
                             static_cast<unsigned>(kFontSize));
        m_uRowCount = 0;
        m_uRowsPerPage = 0;
    }
    // Repeated Opens must not register the surface with the engine twice.
    if (!m_AnimEngine.HasAnimation(&m_TextSurface))
        m_AnimEngine.AddAnimation(&m_TextSurface);
    RenderSettings();
    hv::Window::Open();
}

void DebugSettingsOverlay::Close()
{
    if (m_pFont != nullptr && hv::FontManager::sm_pInstance != nullptr)
        hv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
    m_pFont = nullptr;
    hv::Window::Close();
}

void DebugSettingsOverlay::Update(uint32_t ms)
{
    // This clock only advances here, and IsRepeating times key repeat against it.
    m_uClockMs += ms;
    m_AnimEngine.Update(ms);
    // HandleControls only sets the flag, so several changes within one frame cost a single redraw.
    if (m_bRedraw) {
        RenderSettings();
        m_bRedraw = false;
    }
}

void DebugSettingsOverlay::RenderSettings()
{
    if (m_uRowCount == 0 || !HasUsableFont() || Registry() == nullptr)
        return;
    m_TextSurface.Clear();
    uint16_t const lineHeight = m_pFont->GetHeight();
    uint16_t y = 0;
    // Comparing the string with the pointer compares the text, so any category named "Root" counts
    // as the top level.
    if (m_sCategory == kRootCategory) {
        // Categories always list from the first, whatever the scroll position.
        uint32_t row = 0;
        // The order of the map here matches the std::advance in OpenCategory, so the nth row drawn
        // is the category that opens when row n is selected.
        for (hv::Settings::CategoryMap::value_type const& category : Registry()->GetCategories()) {
            RenderCategory(category.first, kRowX, static_cast<int16_t>(y),
                           row == m_uSelectedRow ? m_SelectedStyle : m_NormalStyle);
            y = static_cast<uint16_t>(y + lineHeight);
            ++row;
        }
        return;
    }
    // Setting rows are drawn from the scroll position, not from the first row.
    for (uint32_t row = m_uFirstVisibleRow; row < m_uRowCount; ++row) {
        RenderSetting(row, kRowX, static_cast<int16_t>(y), row == m_uSelectedRow ? m_SelectedStyle : m_NormalStyle);
        y = static_cast<uint16_t>(y + lineHeight);
    }
}

void DebugSettingsOverlay::RenderSetting(unsigned long index, int16_t x, int16_t y, hv::TextProperties const& style)
{
    hv::Setting const* setting = Registry() != nullptr ? Registry()->GetSetting(m_sCategory, index) : nullptr;
    if (setting == nullptr)
        return;
    char value[kValueChars];
    setting->PrintValue(value, sizeof(value));
    char row[kRowChars];
    // snprintf cuts the row at 61 characters, and a setting with a null name prints an empty name.
    std::snprintf(row, sizeof(row), "%s   [ %s ]", setting->m_pName != nullptr ? setting->m_pName : "", value);
    m_TextSurface.DrawText(row, m_pFont, hv::Fixed(x), hv::Fixed(y), style);
}

void DebugSettingsOverlay::RenderCategory(std::string const& name, int16_t x, int16_t y,
                                          hv::TextProperties const& style)
{
    m_TextSurface.DrawText(name + " -->", m_pFont, hv::Fixed(x), hv::Fixed(y), style);
}

DebugSettingsOverlay::Controls DebugSettingsOverlay::ReadControls()
{
    Controls controls;
    hv::Controller const* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    if (pad != nullptr) {
        controls.m_uTriggered = pad->m_uTriggered;
        controls.m_uHeld = pad->m_uHeld;
    }
    hv::Screen const* screen = hv::ScreenManager::Get();
    if (screen != nullptr && !screen->m_TouchStates.empty()) {
        // Only the first touch is read.
        controls.m_bTouchPressed = screen->m_TouchStates.front().m_bPressed != 0;
        controls.m_vTouch = screen->m_TouchStates.front().m_vCurrent;
    }
    return controls;
}

bool DebugSettingsOverlay::InTopLeftCorner(hv::Screen const* pScreen, hv::Vector2 const& p)
{
    if (pScreen == nullptr)
        return false;
    hv::Fixed const corner(kCornerPixels);
    // With the left edge and top at 0, a touch at (40, 50) lies inside the 60-pixel corner.
    return p.x <= pScreen->GetVirtualPixelLeft() + corner && p.y <= pScreen->GetVirtualPixelTop() + corner;
}

bool DebugSettingsOverlay::InTopRightCorner(hv::Screen const* pScreen, hv::Vector2 const& p)
{
    if (pScreen == nullptr)
        return false;
    hv::Fixed const corner(kCornerPixels);
    hv::Fixed const width = WholeSize(pScreen).x;
    // With the left edge at 0 and a width of 320, the corner starts at x = 260.
    return p.x >= pScreen->GetVirtualPixelLeft() + width - corner && p.y <= pScreen->GetVirtualPixelTop() + corner;
}

bool DebugSettingsOverlay::IsRepeating(uint32_t triggered, uint32_t held, uint32_t bit) const
{
    if ((triggered & bit) != 0)
        return true;
    // A held direction steps again only when more than 120 ms have passed since the last step:
    // after a step at 1000 it repeats at 1121 but not at 1120.
    return (held & bit) != 0 && m_uClockMs - m_uLastStepMs > kRepeatMs;
}

bool DebugSettingsOverlay::HandleInput() { return HandleControls(ReadControls()); }

bool DebugSettingsOverlay::HandleControls(Controls const& c)
{
    bool const atRoot = m_sCategory == kRootCategory;
    hv::Screen const* screen = hv::ScreenManager::Get();
    // The branches are checked in a fixed order (up, down, right, left, B, A), so at most one acts
    // per frame.
    bool acted = true;
    if (IsRepeating(c.m_uTriggered, c.m_uHeld, hv::Controller::kUp)) {
        // Each step resets the single repeat timer, which all four directions share.
        m_uLastStepMs = m_uClockMs;
        if (m_uSelectedRow > 0)
            --m_uSelectedRow;
    } else if (IsRepeating(c.m_uTriggered, c.m_uHeld, hv::Controller::kDown)) {
        m_uLastStepMs = m_uClockMs;
        // The selection stops at the last row, and an empty list never moves.
        if (m_uSelectedRow + 1 < m_uRowCount)
            ++m_uSelectedRow;
    } else if (IsRepeating(c.m_uTriggered, c.m_uHeld, hv::Controller::kRight)) {
        m_uLastStepMs = m_uClockMs;
        if (atRoot)
            OpenCategory();
        else
            ChangeValue(true);
    } else if (IsRepeating(c.m_uTriggered, c.m_uHeld, hv::Controller::kLeft)) {
        m_uLastStepMs = m_uClockMs;
        if (!atRoot)
            ChangeValue(false);
    } else if ((c.m_uTriggered & hv::Controller::kFaceB) != 0 ||
               (c.m_bTouchPressed && InTopLeftCorner(screen, c.m_vTouch))) {
        if (atRoot)
            acted = false;
        else
            ShowRoot();
    } else if ((c.m_uTriggered & hv::Controller::kFaceA) != 0 ||
               (c.m_bTouchPressed && InTopRightCorner(screen, c.m_vTouch))) {
        if (atRoot)
            OpenCategory();
        else
            acted = false;
    } else {
        acted = false;
    }
    if (acted)
        m_bRedraw = true;
    // This also runs when a redraw is still pending from an earlier frame.
    if (m_bRedraw)
        ScrollToSelection();
    return acted;
}

void DebugSettingsOverlay::ScrollToSelection()
{
    if (m_uSelectedRow < m_uFirstVisibleRow)
        m_uFirstVisibleRow = m_uSelectedRow;
    else if (m_uRowsPerPage != 0 && m_uSelectedRow >= m_uFirstVisibleRow + m_uRowsPerPage)
        m_uFirstVisibleRow = m_uSelectedRow + 1 - m_uRowsPerPage;
}

void DebugSettingsOverlay::ShowRoot()
{
    m_sCategory = kRootCategory;
    m_uSelectedRow = 0;
    // The scroll position is kept here, but the next ScrollToSelection sets it back to 0, since
    // the selection is now 0.
    m_uRowCount = HasUsableFont() ? CategoryCount() : 0;
}

void DebugSettingsOverlay::OpenCategory()
{
    // An empty menu (no font, no registry) has nothing to open.
    if (m_uSelectedRow >= m_uRowCount || Registry() == nullptr)
        return;
    hv::Settings::CategoryMap const& categories = Registry()->GetCategories();
    // This guards against the registry now holding fewer categories than when m_uRowCount was
    // counted.
    if (m_uSelectedRow >= categories.size())
        return;
    hv::Settings::CategoryMap::const_iterator it = categories.begin();
    std::advance(it, m_uSelectedRow);
    m_sCategory = it->first;
    m_uSelectedRow = 0;
    // The row count now comes from this category's own list of settings.
    m_uRowCount = static_cast<uint32_t>(it->second.size());
}

void DebugSettingsOverlay::ChangeValue(bool up)
{
    if (m_uSelectedRow >= m_uRowCount || Registry() == nullptr)
        return;
    hv::Setting* setting = Registry()->GetSetting(m_sCategory, m_uSelectedRow);
    if (setting != nullptr)
        setting->Step(up);
}

} // namespace hvfw
