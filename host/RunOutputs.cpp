/*
 * Produces what a run leaves behind besides the title's own effects: the optional WAV file of the
 * mix, heap figures during the run, a summary at its end, and the verdict on whether --draw shots
 * left a picture undrawn that something looked at. Each function reads only the options, the run's
 * report and the device.
 */
#include "host/RunOutputs.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "device/Device.h"
#include "device/DeviceAudio.h"

namespace host {

bool OpenAudio(const Options& opt)
{
    if (!opt.audioOut.empty() && !device::SetAudioOutputWav(opt.audioOut)) {
        std::fprintf(stderr, "apphost: cannot write audio to %s\n", opt.audioOut.c_str());
        return false;
    }
    return true;
}

void CloseAudio(const Options& opt)
{
    if (!opt.audioOut.empty())
        device::CloseAudioOutput();
}

void PrintHeap(uint32_t frame)
{
    // uordblks counts the bytes in use in the heap arena and hblkhd those in blocks mapped on
    // their own, so their sum is what the program holds.
    const struct mallinfo2 m = mallinfo2();
    unsigned long pages = 0, resident = 0;
    // The second number in /proc/self/statm is the resident set in pages; e.g. 5000 pages of 4096
    // bytes print as 20000 kb. It reads 0 when the file cannot be read or parsed.
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu %lu", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    std::printf("apphost heap: frame %u in-use %zu resident-kb %lu\n", frame, m.uordblks + m.hblkhd,
                resident * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) / 1024);
    // Flushed so each line shows at once, even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

void PrintSummary(const Options& opt, const RunReport& run, const Shooter& shooter, const DeviceRoot& root)
{
    std::printf("apphost summary\n");
    std::printf("  module:      %s\n", opt.module.c_str());
    std::printf("  model:       %s %ux%u\n", opt.model.c_str(), device::ScreenWidth(), device::ScreenHeight());
    std::printf("  frames:      %u (%u updates)\n", run.frames, run.updates);
    std::printf("  device time: %u ms\n", device::NowMs() - run.startMs);
    std::printf("  ended by:    %s\n", run.reason);
    if (run.hung) {
        // What the title said last: a hang screen's message goes to the debug output.
        const std::vector<std::string> lines = device::DebugLines();
        std::string last = lines.empty() ? std::string("(none)") : lines.back();
        // Trailing newlines are dropped so the line ends where the summary's own newline does.
        while (!last.empty() && last.back() == '\n')
            last.pop_back();
        std::printf("  last debug:  %s\n", last.c_str());
    }
    std::printf("  debug lines: %llu\n", static_cast<unsigned long long>(device::DebugLineCount()));
    std::printf("  log records: %llu\n", static_cast<unsigned long long>(device::LogRecordCount()));
    if (shooter.Enabled())
        std::printf("  screenshots: %d in %s\n", shooter.Count(), shooter.Folder().c_str());
    if (opt.draw == "shots")
        std::printf("  drawn:       %u of %u frames (--draw shots)\n", run.drawnFrames, run.frames);
    if (!opt.audioOut.empty())
        std::printf("  audio:       %s\n", opt.audioOut.c_str());
    if (root.IsTemporary())
        std::printf("  data:        a temporary folder, removed at the end\n");
    else
        std::printf("  data:        %s\n", root.Path().c_str());
}

bool PicturesTrusted(const Options& opt, const RunReport& run)
{
    if (opt.draw != "shots")
        return true;
    const uint64_t reads = device::UndrawnReads();
    if (reads != 0)
        std::fprintf(stderr,
                     "apphost: the title read the frame buffer back (or set a scissor box) %llu times while frames "
                     "went undrawn: run with --draw all\n",
                     static_cast<unsigned long long>(reads));
    if (run.undrawnShots != 0)
        std::fprintf(stderr, "apphost: %u screenshots showed undrawn pictures: run with --draw all\n", run.undrawnShots);
    // Both causes are reported before the verdict, so a run with both shows both messages.
    return reads == 0 && run.undrawnShots == 0;
}

} // namespace host
