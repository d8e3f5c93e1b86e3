/*
 * Turns a raw device bit mask into engine button bits and keeps the words derived from successive
 * updates. UpdateButtons masks the raw bits with the enable mask and maps them through the button
 * map, turning the D-pad and shoulders to screen 0's orientation when asked. Advance then moves
 * current into previous and derives triggered, held and released. SetButtonMap clears after taking
 * a map, so words left from the old map are zeroed.
 */
#include "engine/input/Controller.h"

#include "engine/display/ScreenManager.h"

namespace hv {

namespace {

// Map entries of the raw right, left, up, down, right shoulder and left shoulder
// buttons in each orientation: the pad keeps its directions on a turned screen.
constexpr uint8_t kTurnedEntries[4][6] = {
    {ButtonMap::kRight, ButtonMap::kLeft, ButtonMap::kUp, ButtonMap::kDown, ButtonMap::kRightShoulder,
     ButtonMap::kLeftShoulder},
    {ButtonMap::kUp, ButtonMap::kDown, ButtonMap::kLeft, ButtonMap::kRight, ButtonMap::kRightShoulder,
     ButtonMap::kLeftShoulder},
    {ButtonMap::kDown, ButtonMap::kUp, ButtonMap::kRight, ButtonMap::kLeft, ButtonMap::kRightShoulder,
     ButtonMap::kLeftShoulder},
    {ButtonMap::kLeft, ButtonMap::kRight, ButtonMap::kDown, ButtonMap::kUp, ButtonMap::kLeftShoulder,
     ButtonMap::kRightShoulder},
};

// Column i of each kTurnedEntries row is the map entry read for raw bit i here. In orientation 3
// the shoulders swap as well.
constexpr uint32_t kTurnedBits[6] = {Controller::kRight, Controller::kLeft,          Controller::kUp,
                                     Controller::kDown,  Controller::kRightShoulder, Controller::kLeftShoulder};

uint32_t ScreenOrientation()
{
    Screen const* pScreen = ScreenManager::Get();
    // With no screen the pad is unturned.
    return pScreen != nullptr ? pScreen->GetOrientation() : 0;
}

} // namespace

Controller::Controller()
{
    Clear();
    SetButtonMap(ButtonMapNormal);
}

Controller::~Controller() = default;

void Controller::Clear()
{
    m_uCurrent = 0;
    m_uPrevious = 0;
    m_uTriggered = 0;
    m_uReleased = 0;
    m_uHeld = 0;
    m_uEnableMask = 0xFFFFFFFFu;
}

void Controller::Update(ControllerState& state)
{
    // Only the buttons word is read here; the extra word is not, and the D-pad turns with the
    // screen.
    UpdateButtons(state.m_uButtons, true);
}

void Controller::SetButtonMap(ButtonMap map)
{
    m_Map = map;
    Clear();
}

void Controller::SetButtonState(uint64_t snapshot)
{
    m_uCurrent = static_cast<uint32_t>((snapshot >> 48) & 0xFFFFu);
    m_uPrevious = static_cast<uint32_t>((snapshot >> 32) & 0xFFFFu);
    m_uTriggered = static_cast<uint32_t>((snapshot >> 16) & 0xFFFFu);
    m_uReleased = static_cast<uint32_t>(snapshot & 0xFFFFu);
    m_uHeld = m_uCurrent & m_uPrevious;
}

uint64_t Controller::GetButtonState() const
{
    // Each word goes in whole: a bit above 16 spills into the next word's place.
    return (static_cast<uint64_t>(m_uCurrent) << 48) | (static_cast<uint64_t>(m_uPrevious) << 32) |
           (static_cast<uint64_t>(m_uTriggered) << 16) | static_cast<uint64_t>(m_uReleased);
}

uint32_t Controller::GetTriggeredButtons(uint32_t mask) const
{
    return mask & m_uTriggered;
}

uint32_t Controller::GetHeldButtons(uint32_t mask) const
{
    return mask & m_uHeld;
}

uint32_t Controller::GetReleasedButtons(uint32_t mask) const
{
    return mask & m_uReleased;
}

uint32_t Controller::MapButtons(uint32_t raw, ButtonMap const& map, uint32_t orientation)
{
    struct Unturned {
        uint32_t bit;
        int entry;
    };
    static constexpr Unturned kUnturned[] = {{kFaceA, ButtonMap::kFaceA}, {kFaceB, ButtonMap::kFaceB},
                                             {kHint, ButtonMap::kHint},   {kHome, ButtonMap::kHome},
                                             {kPause, ButtonMap::kPause}, {kExtra, ButtonMap::kExtra}};
    uint32_t out = 0;
    for (Unturned const& f : kUnturned) {
        if ((raw & f.bit) != 0) {
            out |= map.m_uEntries[f.entry];
        }
    }
    // An orientation above 3 reads as 0. Example: in orientation 1 a raw right (0x004) reads entry
    // kUp, which ButtonMapNormal sets to 0x001, so the game sees up.
    uint8_t const* turned = kTurnedEntries[orientation <= 3 ? orientation : 0];
    for (int i = 0; i < 6; ++i) {
        if ((raw & kTurnedBits[i]) != 0) {
            out |= map.m_uEntries[turned[i]];
        }
    }
    return out;
}

void Controller::Advance(uint32_t mapped, uint32_t& current, uint32_t& previous, uint32_t& triggered,
                         uint32_t& released, uint32_t& held)
{
    // Example: previous 0x011 and mapped 0x012 give held 0x010, triggered 0x002 and released
    // 0x001.
    previous = current;
    current = mapped;
    held = previous & current;
    triggered = current & ~previous;
    released = previous & ~current;
}

void Controller::UpdateButtons(uint32_t raw, bool rotate)
{
    // Masking comes before mapping, so a disabled raw bit reaches no engine bit, whatever the map.
    uint32_t const mapped = MapButtons(raw & m_uEnableMask, m_Map, rotate ? ScreenOrientation() : 0);
    Advance(mapped, m_uCurrent, m_uPrevious, m_uTriggered, m_uReleased, m_uHeld);
}

} // namespace hv
