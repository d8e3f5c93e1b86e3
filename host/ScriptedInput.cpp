/*
 * Plays a parsed input script into the run. Load reads and parses the file once; Apply is then
 * called frame by frame and consumes, through m_next, every event due up to that frame; QuitsAt
 * looks ahead at the same unconsumed events without moving m_next.
 */
#include "host/ScriptedInput.h"

#include <cstdio>

#include "AppInterface.h"
#include "device/Device.h"
#include "host/TextFile.h"

namespace host {

bool ScriptedInput::Load(const std::string& path)
{
    if (path.empty())
        return true;
    std::string text, error;
    if (!ReadText(path, text)) {
        std::fprintf(stderr, "apphost: cannot read input script %s\n", path.c_str());
        return false;
    }
    if (!ParseInputScript(text, m_events, error)) {
        std::fprintf(stderr, "apphost: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool ScriptedInput::QuitsAt(uint32_t frame) const
{
    // The scan stops at the first event of a later frame, so it relies on m_events being in frame
    // order.
    for (size_t i = m_next; i < m_events.size() && m_events[i].frame <= frame; ++i)
        if (m_events[i].kind == InputEvent::Quit)
            return true;
    return false;
}

bool ScriptedInput::Apply(CAppInterface& app, uint32_t frame, bool insideUpdate, bool& suspended, bool& shot)
{
    // Events of earlier frames that have not yet run are run now too, since the test is the
    // event's frame <= the given frame.
    for (; m_next < m_events.size() && m_events[m_next].frame <= frame; ++m_next) {
        const InputEvent& e = m_events[m_next];
        if (insideUpdate && (e.kind == InputEvent::Suspend || e.kind == InputEvent::Resume)) {
            std::fprintf(stderr, "apphost: frame %u: the title is waiting inside Update; %s dropped\n", frame,
                         e.kind == InputEvent::Suspend ? "suspend" : "resume");
            continue;
        }
        switch (e.kind) {
        case InputEvent::Touch:
            device::PushTouch(e.a, e.b, true);
            break;
        case InputEvent::Release:
            device::PushTouch(e.a, e.b, false);
            break;
        case InputEvent::Button:
            device::PushButtons(e.mask);
            break;
        case InputEvent::Accel:
            device::SetAccelerometer(e.a, e.b, e.c);
            break;
        case InputEvent::Suspend:
            // A second suspend in a row is ignored, so the title never gets Suspend twice without
            // a Resume between.
            if (!suspended) {
                app.Suspend();
                suspended = true;
            }
            break;
        case InputEvent::Resume:
            if (suspended) {
                app.Resume();
                suspended = false;
            }
            break;
        case InputEvent::Screenshot:
            shot = true;
            break;
        case InputEvent::Quit:
            // Returning before the loop's increment leaves m_next on the quit event, so a later
            // Apply or QuitsAt sees it again.
            return false;
        }
    }
    return true;
}

} // namespace host
