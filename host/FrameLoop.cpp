#include "host/FrameLoop.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "AppInterface.h"
#include "device/Device.h"
#include "host/CrashSignals.h"
#include "host/RunOutputs.h"

namespace host {

namespace {

std::string FrameName(uint32_t frame)
{
    char name[32];
    snprintf(name, sizeof name, "frame-%06u", frame);
    return name;
}

// Sleeps (real clock) or steps the clock (manual) until the frame's vertical blank.
void WaitForFrame(uint32_t startMs, uint32_t framesDone, bool manual)
{
    const uint32_t due = startMs + static_cast<uint32_t>(static_cast<uint64_t>(framesDone) * 1000 / 60);
    const int32_t ahead = static_cast<int32_t>(due - device::NowMs());
    if (ahead <= 0)
        return;
    if (manual)
        device::AdvanceClock(static_cast<uint32_t>(ahead));
    else
        usleep(static_cast<useconds_t>(ahead) * 1000);
}

} // namespace

FrameLoop::FrameLoop(CAppInterface& app, const Options& opt, ScriptedInput& script, Shooter& shooter, HungEnd endHung)
    : m_app(app), m_opt(opt), m_script(script), m_shooter(shooter), m_endHung(std::move(endHung))
{
}

RunReport FrameLoop::Run()
{
    m_run.startMs = device::NowMs();
    device::SetButtonPollHook([this] { OnButtonPoll(); });
    m_app.Enter();
    while (!LimitReached()) {
        if (!StartFrame(false)) {
            m_run.reason = "input script quit";
            break;
        }
        // A suspended title gets no frames; the device keeps its clock running.
        if (!m_run.suspended) {
            m_bInUpdate = true;
            m_app.Update();
            m_bInUpdate = false;
            ++m_run.updates;
        }
        FinishFrame();
        if (device::ExitRequested()) {
            m_run.reason = "title asked to leave";
            break;
        }
    }
    device::SetButtonPollHook(nullptr);
    TakeShot("last");
    return m_run;
}

bool FrameLoop::StartFrame(bool insideUpdate)
{
    NoteFrame(m_frame);
    m_bShot = false;
    m_polls = 0;
    if (!m_script.Apply(m_app, m_frame, insideUpdate, m_run.suspended, m_bShot))
        return false;
    if (m_opt.draw == "shots")
        device::SetDrawing(FrameIsLookedAt());
    return true;
}

bool FrameLoop::FrameIsLookedAt() const
{
    if (m_bShot || (m_opt.screenshotEvery != 0 && m_frame % m_opt.screenshotEvery == 0))
        return true;
    // The last frame, when the run's end is known ahead: the frame limit or a quit.
    return (m_opt.frames >= 0 && m_frame + 1 >= static_cast<uint64_t>(m_opt.frames)) || m_script.QuitsAt(m_frame + 1);
}

void FrameLoop::TakeShot(const std::string& name)
{
    if (!m_shooter.Enabled())
        return;
    if (!m_bPictureDrawn) {
        std::fprintf(stderr, "apphost: %s.png not written: its picture was not drawn (--draw shots)\n", name.c_str());
        // The last picture is taken whenever the run ends, asked for or not: only the
        // screenshots a run asked for make it fail.
        if (name != "last")
            ++m_run.undrawnShots;
        return;
    }
    m_shooter.Take(name);
}

void FrameLoop::FinishFrame()
{
    // A suspended title draws nothing: the screen keeps its last picture.
    if (!m_run.suspended || m_bInUpdate) {
        m_bPictureDrawn = device::Drawing();
        if (m_bPictureDrawn)
            ++m_run.drawnFrames;
    }
    // The picture of frame N is the screen after frame N's Update.
    if (m_bShot || (m_opt.screenshotEvery != 0 && m_frame % m_opt.screenshotEvery == 0))
        TakeShot(FrameName(m_frame));
    if (m_opt.heapEvery != 0 && m_frame % m_opt.heapEvery == 0)
        PrintHeap(m_frame);
    m_run.frames = ++m_frame;
    // The device's pace is one frame per 1/60 s vertical blank.
    WaitForFrame(m_run.startMs, m_run.frames, m_opt.clock == "manual");
}

void FrameLoop::OnButtonPoll()
{
    if (!m_bInUpdate || ++m_polls < 2)
        return;
    FinishFrame();
    if (LimitReached())
        EndHung("frame limit, with the title waiting inside Update");
    if (!StartFrame(true))
        EndHung("input script quit, with the title waiting inside Update");
    m_polls = 1; // this read is the new frame's first
}

void FrameLoop::EndHung(const char* reason)
{
    m_run.hung = true;
    m_run.reason = reason;
    TakeShot("last");
    m_endHung(m_run);
}

} // namespace host
