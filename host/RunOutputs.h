#ifndef HOST_RUNOUTPUTS_H
#define HOST_RUNOUTPUTS_H

#include <cstdint>

#include "host/DeviceRoot.h"
#include "host/Options.h"
#include "host/RunReport.h"
#include "host/Shooter.h"

namespace host {

// Sends the mix to the WAV file the options name, if any; false, with the reason
// printed, when it cannot be written.
bool OpenAudio(const Options& opt);
// Ends that file, so that its header gives the length.
void CloseAudio(const Options& opt);

// The process's heap in use (small blocks and mapped ones) and its resident set, so a
// long run can show whether anything grows.
void PrintHeap(uint32_t frame);

// What the run did, on the standard output.
void PrintSummary(const Options& opt, const RunReport& run, const Shooter& shooter, const DeviceRoot& root);
// Under --draw shots, false (with the reason on stderr) when a picture the run kept or
// the title read back was not drawn; always true under --draw all.
bool PicturesTrusted(const Options& opt, const RunReport& run);

} // namespace host

#endif
