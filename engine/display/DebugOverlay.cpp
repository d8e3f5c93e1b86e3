/*
 * Keeps the single debug overlay. It queues points, lines, rectangles and world and screen strings
 * in one list per kind, each tagged with whether it persists and which camera, if any, places it.
 * Items are queued only while developer features are on. The overlay is also the physics
 * debug-draw sink, routing physics points and lines through the current camera. Cameras call
 * ForgetCamera from their destructors so no item keeps a destroyed camera. The static instance
 * exists only between Create and Destroy.
 */
#include "engine/display/DebugOverlay.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/core/Rectangle.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"

namespace hv {

HV_DEFINE_RTTI(hv::DebugOverlay, "DebugOverlay", hv::Window)

DebugOverlay* DebugOverlay::sm_pInstance = nullptr;

namespace {

// Expands format into at most length characters; an empty result reads "<null>".
std::string FormatText(uint32_t length, char const* format, va_list args)
{
    std::vector<char> buffer(length + 1);
    // vsnprintf cuts longer output to length characters; a null format expands as empty.
    int const written = vsnprintf(buffer.data(), buffer.size(), format != nullptr ? format : "", args);
    // A formatting error and an empty text both read "<null>".
    if (written <= 0 || buffer[0] == '\0')
        return "<null>";
    return std::string(buffer.data());
}

// A rectangle's outline starts one pixel in from its first corner, at depth 0.
Vector3 Inset(Vector3 const& first)
{
    return Vector3(first.x + Fixed(1), first.y + Fixed(1), Fixed(0));
}

} // namespace

DebugOverlay::DebugOverlay() = default;

template <class T>
void DebugOverlay::Queue(std::vector<T>& list, T const& item)
{
    // Checked on each call, so switching developer features affects only items added afterwards.
    if (AreDeveloperFeaturesOn())
        list.push_back(item);
}

DebugOverlay::~DebugOverlay()
{
    // Clears the sink only while it still points here.
    if (PhysicsDebugDraw::GetSink() == this)
        PhysicsDebugDraw::SetSink(nullptr);
}

void DebugOverlay::Create()
{
    Create(nullptr);
}

void DebugOverlay::Create(std::unique_ptr<DebugOverlayText> text)
{
    // The first call builds the instance and hooks up screen and sink. Later calls only attach
    // text when none is attached and one is given, so attached text is never replaced.
    if (sm_pInstance == nullptr) {
        sm_pInstance = new DebugOverlay();
        sm_pInstance->SetScreen(ScreenManager::Get());
        PhysicsDebugDraw::SetSink(sm_pInstance);
    } else if (sm_pInstance->m_pText != nullptr || text == nullptr) {
        return;
    }
    sm_pInstance->m_pText = std::move(text);
    sm_pInstance->Initialize();
}

void DebugOverlay::Initialize()
{
    if (m_pText == nullptr || m_pText->IsInitialized())
        return;
    uint32_t width = 0;
    if (GetScreen() != nullptr) {
        Rectangle pixels;
        GetScreen()->GetVirtualPixelMapping(pixels);
        // The text width is the virtual mapping's width in whole pixels, or 0 without a screen.
        width = static_cast<uint32_t>((pixels.right - pixels.left).Abs().ToInt());
    }
    m_pText->Initialize(width);
}

void DebugOverlay::Destroy()
{
    delete sm_pInstance;
    // Nulling after delete lets a later Create build a fresh instance.
    sm_pInstance = nullptr;
}

DebugItem DebugOverlay::MakeItem(bool persistent, CameraTransform2D* camera, CameraTransform3D* camera3D)
{
    DebugItem item;
    item.m_bDraw = 1;
    item.m_bPersistent = persistent ? 1 : 0;
    item.m_pCamera = camera;
    item.m_pCamera3D = camera3D;
    return item;
}

void DebugOverlay::AddPoint(bool persistent, Vector3 const& position, CameraTransform2D* camera,
                            Vector3 const& colour, uint32_t size)
{
    Queue(m_Points, DebugPoint{MakeItem(persistent, camera, nullptr), position, colour, size});
}

void DebugOverlay::AddPoint3D(bool persistent, Vector3 const& position, CameraTransform3D* camera,
                              Vector3 const& colour, uint32_t size)
{
    Queue(m_Points, DebugPoint{MakeItem(persistent, nullptr, camera), position, colour, size});
}

void DebugOverlay::AddLine(bool persistent, Vector3 const& start, Vector3 const& end, CameraTransform2D* camera,
                           Vector3 const& colour, uint32_t width)
{
    Queue(m_Lines, DebugLine{MakeItem(persistent, camera, nullptr), start, end, colour, width});
}

void DebugOverlay::AddLine3D(bool persistent, Vector3 const& start, Vector3 const& end, CameraTransform3D* camera,
                             Vector3 const& colour, uint32_t width)
{
    Queue(m_Lines, DebugLine{MakeItem(persistent, nullptr, camera), start, end, colour, width});
}

void DebugOverlay::AddRect(bool persistent, Vector3 const& first, Vector3 const& opposite, CameraTransform2D* camera,
                           Vector3 const& colour, uint32_t width)
{
    // The first corner is stored one pixel right and down at depth 0, e.g. (10, 20, 5) becomes
    // (11, 21, 0); the opposite corner is kept as given.
    Queue(m_Rects, DebugRect{MakeItem(persistent, camera, nullptr), Inset(first), opposite, colour, width});
}

void DebugOverlay::AddRect3D(bool persistent, Vector3 const& first, Vector3 const& opposite,
                             CameraTransform3D* camera, Vector3 const& colour, uint32_t width)
{
    Queue(m_Rects, DebugRect{MakeItem(persistent, nullptr, camera), Inset(first), opposite, colour, width});
}

void DebugOverlay::AddString(bool persistent, Vector3 const& position, CameraTransform2D* camera,
                             Vector3 const& colour, char const* format, ...)
{
    // Checked before formatting, so a disabled overlay pays nothing for the format.
    if (!AreDeveloperFeaturesOn())
        return;
    va_list args;
    va_start(args, format);
    std::string text = FormatText(kWorldTextLength, format, args);
    va_end(args);
    // World strings keep only x and y of the position.
    m_WorldStrings.push_back(DebugString{MakeItem(persistent, camera, nullptr), std::move(text),
                                         Vector3(position.x, position.y, Fixed(0)), colour});
}

void DebugOverlay::AddString(bool persistent, Vector3 const& colour, char const* format, ...)
{
    if (!AreDeveloperFeaturesOn())
        return;
    va_list args;
    va_start(args, format);
    std::string text = FormatText(kScreenTextLength, format, args);
    va_end(args);
    // Screen strings carry no camera and a zero position.
    m_ScreenStrings.push_back(DebugString{MakeItem(persistent, nullptr, nullptr), std::move(text), Vector3(), colour});
}

void DebugOverlay::ClearPersistentGraphics()
{
    // Only persistent items go; the others stay until their own removal after the next draw.
    ClearListElements(m_Lines, true);
    ClearListElements(m_Rects, true);
    ClearListElements(m_Points, true);
}

void DebugOverlay::ClearPersistentStrings()
{
    ClearListElements(m_WorldStrings, true);
    ClearListElements(m_ScreenStrings, true);
}

// Items need no per-update work.
void DebugOverlay::Update(uint32_t /*ms*/) {}

namespace {

template <class T, class C>
void DropItemsThrough(std::vector<T>& items, C const* camera, C* DebugItem::*slot)
{
    // The member pointer picks which camera slot is compared, so one helper serves both 2D and 3D
    // cameras.
    auto const through = [camera, slot](T const& item) { return item.*slot == camera; };
    items.erase(std::remove_if(items.begin(), items.end(), through), items.end());
}

} // namespace

template <class C>
void DebugOverlay::DropAllItemsThrough(C const* camera, C* DebugItem::*slot)
{
    // A null camera would match every item whose slot is empty, including all overlay-pixel items.
    if (camera == nullptr)
        return;
    DropItemsThrough(m_ScreenStrings, camera, slot);
    DropItemsThrough(m_WorldStrings, camera, slot);
    DropItemsThrough(m_Lines, camera, slot);
    DropItemsThrough(m_Rects, camera, slot);
    DropItemsThrough(m_Points, camera, slot);
}

void DebugOverlay::ForgetCamera(CameraTransform2D const* camera)
{
    DropAllItemsThrough(camera, &DebugItem::m_pCamera);
}

void DebugOverlay::ForgetCamera(CameraTransform3D const* camera)
{
    DropAllItemsThrough(camera, &DebugItem::m_pCamera3D);
}

void DebugOverlay::DrawDebugPoint(Vector3 const& position, Vector3 const& colour, uint32_t size)
{
    // Physics items last one draw and follow the current camera; with no camera they land in
    // overlay pixels.
    AddPoint(false, position, Camera::s_pCurrentCamera, colour, size);
}

void DebugOverlay::DrawDebugLine(Vector3 const& from, Vector3 const& to, Vector3 const& colour, uint32_t width)
{
    AddLine(false, from, to, Camera::s_pCurrentCamera, colour, width);
}

} // namespace hv
