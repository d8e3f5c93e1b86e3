#ifndef HOST_FRAMELOOP_H
#define HOST_FRAMELOOP_H

#include <cstdint>
#include <functional>

#include "host/Options.h"
#include "host/RunReport.h"
#include "host/ScriptedInput.h"
#include "host/Shooter.h"

class CAppInterface;

namespace host {

// Drives Enter and the frames. A title that waits for the player inside Update (a hang
// screen) reads the buttons frame after frame without returning: each read after the
// first of a frame starts the next frame from inside the call, so the input script,
// screenshots and the device's pace go on and can release it, and the frame limit still
// ends the run (through endHung, which does not return: Exit cannot be called there).
class FrameLoop {
public:
    typedef std::function<void(const RunReport&)> HungEnd;

    FrameLoop(CAppInterface& app, const Options& opt, ScriptedInput& script, Shooter& shooter, HungEnd endHung);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    RunReport Run();

private:
    bool LimitReached() const { return m_opt.frames >= 0 && m_frame >= static_cast<uint32_t>(m_opt.frames); }
    // False when the input script ends the run here.
    bool StartFrame(bool insideUpdate);
    void FinishFrame();
    void OnButtonPoll();
    void EndHung(const char* reason);
    // Under --draw shots, whether this frame's picture will be looked at: a screenshot,
    // or the last frame, whose picture is last.png.
    bool FrameIsLookedAt() const;
    void TakeShot(const std::string& name);

    CAppInterface& m_app;
    const Options& m_opt;
    ScriptedInput& m_script;
    Shooter& m_shooter;
    HungEnd m_endHung;
    RunReport m_run;
    uint32_t m_frame = 0;
    int m_polls = 0;
    bool m_bShot = false;
    bool m_bInUpdate = false;
    // The screen holds a drawn picture: the last frame the title drew was drawn.
    bool m_bPictureDrawn = true;
};

} // namespace host

#endif
