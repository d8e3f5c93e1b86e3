#ifndef HV_INPUT_CONTROLLER_H
#define HV_INPUT_CONTROLLER_H

#include <cstdint>

#include "engine/core/NoCopy.h"
#include "engine/input/ButtonMap.h"
#include "engine/input/ControllerState.h"

namespace hv {

// One player's logical pad: raw device bits through a button map, the D-pad turned
// with screen 0, and which buttons went down (triggered), stay down (held) and went up
// (released) in the latest update.
class Controller : public NoCopy {
public:
    enum : uint32_t {
        kUp = 0x001,
        kDown = 0x002,
        kRight = 0x004,
        kLeft = 0x008,
        kFaceA = 0x010, // confirm
        kFaceB = 0x020, // back
        kLeftShoulder = 0x040,
        kRightShoulder = 0x080,
        kHome = 0x100,
        kHint = 0x200,
        kPause = 0x400,
        kExtra = 0x800,
        kAllButtons = 0xFFFFFFFFu,
    };

    Controller();
    ~Controller() override;

    // All button words 0, every raw bit enabled.
    virtual void Clear();
    virtual void Update(ControllerState& state);
    // Takes the map and clears.
    virtual void SetButtonMap(ButtonMap map);
    // Loads current, previous, triggered and released from a snapshot (16 bits each,
    // current in the top bits); held follows from current and previous.
    virtual void SetButtonState(uint64_t snapshot);
    virtual uint32_t GetTriggeredButtons(uint32_t mask) const;
    virtual uint32_t GetHeldButtons(uint32_t mask) const;
    virtual uint32_t GetReleasedButtons(uint32_t mask) const;
    // Maps the raw bits (within the enable mask) and derives the words; rotate turns
    // the D-pad and shoulders with screen 0's orientation.
    virtual void UpdateButtons(uint32_t raw, bool rotate);

    uint64_t GetButtonState() const;

    // The engine bits the raw bits report through a map in an orientation (0 to 3).
    static uint32_t MapButtons(uint32_t raw, ButtonMap const& map, uint32_t orientation);

    uint32_t m_uTriggered;
    uint32_t m_uHeld;

protected:
    // One update of a set of words: previous takes current, current takes mapped, and
    // triggered, released and held follow from the two.
    static void Advance(uint32_t mapped, uint32_t& current, uint32_t& previous, uint32_t& triggered, uint32_t& released,
                        uint32_t& held);

    uint32_t m_uCurrent;
    uint32_t m_uPrevious;
    uint32_t m_uReleased;
    uint32_t m_uEnableMask;
    ButtonMap m_Map;
};

} // namespace hv

#endif
