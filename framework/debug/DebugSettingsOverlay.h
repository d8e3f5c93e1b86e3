#ifndef HVFW_DEBUG_DEBUGSETTINGSOVERLAY_H
#define HVFW_DEBUG_DEBUGSETTINGSOVERLAY_H

#include <cstdint>
#include <string>

#include "engine/animation/AnimationEngine.h"
#include "engine/core/Vector2.h"
#include "engine/display/Window.h"
#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"

namespace hv {
class Font;
class Screen;
} // namespace hv

namespace hvfw {

// The developer menu over the settings registry: a list of categories, and inside one
// the list of its settings with their values, which the d-pad steps within each range.
// It draws a black full-window backdrop and its rows of text.
class DebugSettingsOverlay : public hv::Window {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kRepeatMs = 120;     // a held d-pad steps again after this
    static constexpr int32_t kCornerPixels = 60;   // size of the touch corners
    static constexpr int16_t kRowX = 10;
    static constexpr uint32_t kFontSize = 9;
    static constexpr uint32_t kTextCapacity = 3000;
    static constexpr uint32_t kReservedHeight = 20; // kept free below the rows
    static constexpr unsigned long kRowChars = 62;
    static constexpr unsigned long kValueChars = 20;
    static char const* const kRootCategory;         // "Root": the top level

    // What the menu reads of the input in one frame: controller 0 and the first touch.
    struct Controls {
        uint32_t m_uTriggered = 0;
        uint32_t m_uHeld = 0;
        bool m_bTouchPressed = false;
        hv::Vector2 m_vTouch; // virtual pixels
    };
    static Controls ReadControls();
    // The touch corners, measured from the corner of the screen's mapped virtual-pixel
    // rectangle so that a screen shown in a frame behaves as one that is not.
    static bool InTopLeftCorner(hv::Screen const* pScreen, hv::Vector2 const& p);
    static bool InTopRightCorner(hv::Screen const* pScreen, hv::Vector2 const& p);

    DebugSettingsOverlay();
    ~DebugSettingsOverlay() override;

    void Update(uint32_t ms) override;
    void Draw() override;
    void Open() override;
    void Close() override;
    // True when a control was acted on.
    bool HandleInput() override;
    virtual void Initialize() {}

    // Acts on one frame's controls; HandleInput reads them from the input service.
    bool HandleControls(Controls const& controls);

    void RenderSettings();
    void RenderSetting(unsigned long index, int16_t x, int16_t y, hv::TextProperties const& style);
    void RenderCategory(std::string const& name, int16_t x, int16_t y, hv::TextProperties const& style);

    std::string const& GetCategory() const { return m_sCategory; }
    uint32_t GetSelectedRow() const { return m_uSelectedRow; }
    uint32_t GetFirstVisibleRow() const { return m_uFirstVisibleRow; }
    uint32_t GetRowCount() const { return m_uRowCount; }
    uint16_t GetRowsPerPage() const { return m_uRowsPerPage; }
    hv::TextSurface const& GetTextSurface() const { return m_TextSurface; }
    int16_t const* GetBackground() const { return m_aBackground; }

private:
    bool IsRepeating(uint32_t triggered, uint32_t held, uint32_t bit) const;
    void OpenCategory();
    void ChangeValue(bool up);
    void ShowRoot();
    void ScrollToSelection();
    // Settings are listed only with a font that has lines to lay them out in.
    bool HasUsableFont() const;

    hv::AnimationEngine m_AnimEngine;
    hv::TextProperties m_NormalStyle;
    hv::TextProperties m_SelectedStyle;
    hv::TextSurface m_TextSurface;
    hv::Font* m_pFont; // held from the font manager while open
    uint16_t m_uRowsPerPage;
    uint32_t m_uFirstVisibleRow;
    uint32_t m_uSelectedRow;
    std::string m_sCategory;
    uint32_t m_uRowCount;
    uint32_t m_uLastStepMs;
    uint32_t m_uClockMs;
    bool m_bRedraw;
    int16_t m_aBackground[18]; // two triangles of (x, y, z)
};

} // namespace hvfw

#endif
