#ifndef HV_DISPLAY_WINDOW_H
#define HV_DISPLAY_WINDOW_H

#include <cstdint>

#include "engine/core/NoCopy.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Vector2.h"

namespace hv {

class Screen;

// The base of everything that is drawn: scene views, menus, pop-ups, overlays,
// transitions. The window manager runs open windows once per frame.
class Window : public NoCopy, public RTTIBase
{
    HV_DECLARE_RTTI

public:
    enum eState
    {
        eClosed = 0,
        eOpening = 1, // counts as open; the engine never sets it
        eOpen = 2,
    };

    Window()
        : m_uState(eClosed)
        , m_fDepth(0)
        , m_pScreen(nullptr)
        , m_bVisible(1)
        , m_bCentreOrigin(0)
    {
    }
    virtual ~Window() {}

    virtual void Update(uint32_t /*ms*/) {}
    virtual void Draw() = 0;
    virtual void Open();
    virtual void Close();
    virtual uint32_t GetWindowState() { return m_uState; }
    virtual void SetSize(Vector2 const& size) { m_vSize = size; }
    virtual Vector2 GetSize() const { return m_vSize; }
    virtual void SetPosition(Vector2 const& position) { m_vPosition = position; }
    virtual Vector2 GetPosition() const { return m_vPosition; }
    virtual void SetDepth(Fixed depth) { m_fDepth = depth; }
    virtual Fixed GetDepth() const { return m_fDepth; }
    virtual void SetVisible(bool visible) { m_bVisible = visible ? 1 : 0; }
    virtual bool GetVisible() const { return m_bVisible != 0; }
    // A window without a size takes the whole size of the screen's virtual-pixel rectangle.
    virtual void SetScreen(Screen* pScreen);
    virtual Screen* GetScreen() const { return m_pScreen; }
    // True when the window takes the frame's input, so no window below it gets it.
    virtual bool HandleInput() { return false; }

    // When set, the window's own orthographic projection puts (0, 0) at its centre.
    bool GetCentreOrigin() const { return m_bCentreOrigin != 0; }
    void SetCentreOrigin(bool centre) { m_bCentreOrigin = centre ? 1 : 0; }

protected:
    uint32_t m_uState;
    Vector2 m_vPosition; // for the window's own drawing
    Vector2 m_vSize;
    Fixed m_fDepth;
    Screen* m_pScreen;
    uint8_t m_bVisible;
    uint8_t m_bCentreOrigin;
};

} // namespace hv

#endif
