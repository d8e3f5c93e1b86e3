#ifndef HV_INPUT_BUTTONMAP_H
#define HV_INPUT_BUTTONMAP_H

#include <cstdint>

namespace hv {

// The engine bits each physical button reports while it is down (0: nothing).
// Entries: first face button, second face button, Hint, Home, right, left, up, down,
// right shoulder, left shoulder, Pause, the twelfth button.
struct ButtonMap {
    enum {
        kFaceA,
        kFaceB,
        kHint,
        kHome,
        kRight,
        kLeft,
        kUp,
        kDown,
        kRightShoulder,
        kLeftShoulder,
        kPause,
        kExtra,
        kCount
    };
    uint16_t m_uEntries[kCount];
};

// Every button reports itself.
inline constexpr ButtonMap ButtonMapNormal = {
    {0x010, 0x020, 0x200, 0x100, 0x004, 0x008, 0x001, 0x002, 0x080, 0x040, 0x400, 0x800}};
// No button reports anything.
inline constexpr ButtonMap ButtonMapNull = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
// The pad held sideways: the D-pad turns a quarter (right reads up) and Hint reads Pause.
inline constexpr ButtonMap ButtonMapSideways = {
    {0x010, 0x020, 0x400, 0x100, 0x001, 0x002, 0x008, 0x004, 0x080, 0x040, 0x400, 0x800}};

} // namespace hv

#endif
