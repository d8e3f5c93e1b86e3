#ifndef HV_DISPLAY_DEBUGOVERLAY_H
#define HV_DISPLAY_DEBUGOVERLAY_H

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/display/DebugLine.h"
#include "engine/display/DebugOverlayText.h"
#include "engine/display/DebugPoint.h"
#include "engine/display/DebugRect.h"
#include "engine/display/DebugString.h"
#include "engine/display/Window.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace hv {

class CameraTransform2D;
class CameraTransform3D;

// Diagnostic points, lines, rectangles and text drawn over the finished frame.
// Anything may queue items during a frame: one-frame items vanish after the next
// Draw, persistent ones stay until cleared. Items are placed in the overlay's
// pixels (y down), or in world space through a 2D or a 3D camera.
//
// While the device's developer features are off nothing is queued, so the queues
// cannot grow in a title that never draws the overlay. The title calls Update and
// Draw itself (after the windows, before the swap); the overlay is never opened in
// the window manager. While it exists the physics debug drawing comes here.
class DebugOverlay : public Window, public PhysicsDebugDraw::Sink
{
    HV_DECLARE_RTTI

public:
    // Longest texts, in characters; longer ones are cut.
    static constexpr uint32_t kWorldTextLength = 127;
    static constexpr uint32_t kScreenTextLength = 511;

    static DebugOverlay* sm_pInstance;
    // The overlay on screen 0, with no text; nothing when it exists already.
    static void Create();
    // The overlay on screen 0 drawing its text through text (the title passes the
    // text layer's DebugOverlayTextSurface, after the font manager exists). An
    // overlay that exists without text takes it; one with text keeps its own.
    static void Create(std::unique_ptr<DebugOverlayText> text);
    static void Destroy();

    // Sets the text up for lines as wide as the screen; once.
    void Initialize();

    ~DebugOverlay() override;

    void AddPoint(bool persistent, Vector3 const& position, CameraTransform2D* camera, Vector3 const& colour,
                  uint32_t size);
    void AddPoint3D(bool persistent, Vector3 const& position, CameraTransform3D* camera, Vector3 const& colour,
                    uint32_t size);
    void AddLine(bool persistent, Vector3 const& start, Vector3 const& end, CameraTransform2D* camera,
                 Vector3 const& colour, uint32_t width);
    void AddLine3D(bool persistent, Vector3 const& start, Vector3 const& end, CameraTransform3D* camera,
                   Vector3 const& colour, uint32_t width);
    // An outline from one pixel right of and below the first corner to the opposite corner.
    void AddRect(bool persistent, Vector3 const& first, Vector3 const& opposite, CameraTransform2D* camera,
                 Vector3 const& colour, uint32_t width);
    void AddRect3D(bool persistent, Vector3 const& first, Vector3 const& opposite, CameraTransform3D* camera,
                   Vector3 const& colour, uint32_t width);
    // World text at a position seen through the camera; empty text shows "<null>".
    void AddString(bool persistent, Vector3 const& position, CameraTransform2D* camera, Vector3 const& colour,
                   char const* format, ...) __attribute__((format(printf, 6, 7)));
    // Screen text, in the next row from the top.
    void AddString(bool persistent, Vector3 const& colour, char const* format, ...)
        __attribute__((format(printf, 4, 5)));

    // The persistent lines, rectangles and points.
    void ClearPersistentGraphics();
    // The persistent world and screen strings.
    void ClearPersistentStrings();

    void Update(uint32_t ms) override;
    // Draws every queued item, then removes the one-frame ones.
    void Draw() override;

    std::vector<DebugPoint> const& GetPoints() const { return m_Points; }
    std::vector<DebugLine> const& GetLines() const { return m_Lines; }
    std::vector<DebugRect> const& GetRects() const { return m_Rects; }
    std::vector<DebugString> const& GetScreenStrings() const { return m_ScreenStrings; }
    std::vector<DebugString> const& GetWorldStrings() const { return m_WorldStrings; }

    DebugOverlayText* GetText() const { return m_pText.get(); }

    // Drops every item drawn through the camera, which is going away.
    void ForgetCamera(CameraTransform2D const* camera);
    void ForgetCamera(CameraTransform3D const* camera);

    // PhysicsDebugDraw::Sink: one-frame items in world space, seen through the current
    // 2D camera (the overlay's pixels while there is none).
    void DrawDebugPoint(Vector3 const& position, Vector3 const& colour, uint32_t size) override;
    void DrawDebugLine(Vector3 const& from, Vector3 const& to, Vector3 const& colour, uint32_t width) override;

private:
    DebugOverlay();

    // The device's developer mode: without it nothing is queued.
    static bool AreDeveloperFeaturesOn();
    static DebugItem MakeItem(bool persistent, CameraTransform2D* camera, CameraTransform3D* camera3D);
    template <class T>
    void Queue(std::vector<T>& list, T const& item);
    template <class C>
    void DropAllItemsThrough(C const* camera, C* DebugItem::*slot);

    void SetupCamera(DebugItem const& item) const;
    void TeardownCamera(DebugItem const& item) const;
    void DrawPoint(DebugPoint const& point);
    void DrawLine(DebugLine const& line);
    void DrawRect(DebugRect const& rect);
    // A screen string on its box at (x, y), the box h pixels high.
    void DrawTextElement(int16_t x, int16_t y, int16_t h, DebugString& string);
    void DrawWorldString(DebugString& string);

    std::unique_ptr<DebugOverlayText> m_pText;
    std::vector<DebugString> m_ScreenStrings;
    std::vector<DebugString> m_WorldStrings;
    std::vector<DebugLine> m_Lines;
    std::vector<DebugRect> m_Rects;
    std::vector<DebugPoint> m_Points;
};

} // namespace hv

#endif
