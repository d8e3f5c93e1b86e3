#ifndef HOST_RUNREPORT_H
#define HOST_RUNREPORT_H

#include <cstdint>

namespace host {

// What the frames loop did.
struct RunReport {
    uint32_t frames = 0;
    uint32_t updates = 0;
    uint32_t startMs = 0;
    bool suspended = false;
    // The run ended while the title was still inside Update, waiting for the player.
    bool hung = false;
    const char* reason = "frame limit";
    // Under --draw shots: screenshots asked of frames whose picture was not drawn.
    uint32_t undrawnShots = 0;
    uint32_t drawnFrames = 0;
};

} // namespace host

#endif
