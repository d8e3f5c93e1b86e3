#ifndef HV_DISPLAY_DEBUGITEM_H
#define HV_DISPLAY_DEBUGITEM_H

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hv {

class CameraTransform2D;
class CameraTransform3D;

// The head of every item the debug overlay queues. An item with neither camera is
// placed in the overlay's own pixels; it never has both.
struct DebugItem
{
    uint8_t m_bDraw = 1;       // 0: skipped when drawing
    uint8_t m_bPersistent = 0; // 0: removed after the next draw
    CameraTransform2D* m_pCamera = nullptr;
    CameraTransform3D* m_pCamera3D = nullptr;
};

// Removes the items whose persistent flag is the given one, keeping the others' order.
template <class T>
void ClearListElements(std::vector<T>& items, bool persistent)
{
    uint8_t const flag = persistent ? 1 : 0;
    auto const matches = [flag](T const& item) { return item.m_bPersistent == flag; };
    items.erase(std::remove_if(items.begin(), items.end(), matches), items.end());
}

} // namespace hv

#endif
