#ifndef HOST_CRASHSIGNALS_H
#define HOST_CRASHSIGNALS_H

#include <cstdint>

namespace host {

// From here on a fatal signal in the module prints a "module crashed" line naming the
// frame, then ends the process with that signal.
void InstallCrashHandlers();
// The frame a crash report names.
void NoteFrame(uint32_t frame);

} // namespace host

#endif
