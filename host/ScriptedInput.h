#ifndef HOST_SCRIPTEDINPUT_H
#define HOST_SCRIPTEDINPUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/InputScript.h"

class CAppInterface;

namespace host {

// The run's input script, played frame by frame into the device and the title.
class ScriptedInput {
public:
    // Reads the script at path (none when path is empty); false, with the reason
    // printed, when it cannot be read or is not a script.
    bool Load(const std::string& path);

    // Runs the events due at this frame; false when one ends the run. shot is set by a
    // screenshot event; suspended is the title's state, which suspend and resume change.
    // Inside Update the title cannot be suspended or resumed: those events are dropped.
    bool Apply(CAppInterface& app, uint32_t frame, bool insideUpdate, bool& suspended, bool& shot);
    // Whether a quit event is due at this frame (among the events not yet run).
    bool QuitsAt(uint32_t frame) const;

private:
    std::vector<InputEvent> m_events;
    size_t m_next = 0;
};

} // namespace host

#endif
