#pragma once
// The button module: the handheld's buttons as one bit mask.
//
// Bits: 0x1 up, 0x2 down, 0x4 right, 0x8 left, 0x10 first face button, 0x20 second
// face button, 0x40 left shoulder, 0x80 right shoulder, 0x100 Home, 0x200 Hint,
// 0x400 Pause, 0x800 the twelfth button.
//
// There is one set of buttons, whichever CButtonNexo object asks. Each poll
// (GetButtonState2) takes at most one change of the held set, oldest first, so a
// press and a release that both happen between two polls are seen one poll apart
// instead of not at all. With no change pending a poll reports the held set again.
#include <cstdint>

namespace Tarvex {
namespace Vesk {

typedef uint32_t tButtonState;

const tButtonState kButtonUp = 0x001;
const tButtonState kButtonDown = 0x002;
const tButtonState kButtonRight = 0x004;
const tButtonState kButtonLeft = 0x008;
const tButtonState kButtonA = 0x010;
const tButtonState kButtonB = 0x020;
const tButtonState kButtonLeftShoulder = 0x040;
const tButtonState kButtonRightShoulder = 0x080;
const tButtonState kButtonHome = 0x100;
const tButtonState kButtonHint = 0x200;
const tButtonState kButtonPause = 0x400;
const tButtonState kButtonExtra = 0x800;

struct tButtonData2 {
    tButtonState buttonState;      // buttons held down
    tButtonState buttonTransition; // buttons that went down or up since the previous poll
    uint32_t time;                 // device clock (ms) of the poll
};

class CButtonNexo {
public:
    CButtonNexo();
    ~CButtonNexo();

    tButtonData2 GetButtonState2() const;

private:
    CButtonNexo(const CButtonNexo&) = delete;
    CButtonNexo& operator=(const CButtonNexo&) = delete;
};

} // namespace Vesk
} // namespace Tarvex
