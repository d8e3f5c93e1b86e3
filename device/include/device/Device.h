#pragma once
// The control side of the simulated device: used by the host and by tests, never by
// the title module. All state is process-wide inside libdevice.so, so the host and a
// loaded module share one device.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace device {

enum class Model { Tablet, Handheld }; // 480 x 272 / 320 x 240
enum class ClockMode { Real, Manual };

// Back to defaults (root "/tmp/device-root", no title folder, package id "") and clears every
// record and queue (debug lines, log records, exit request,
// injected input, packages) and the configuration (player 1, cheats off, "en-us",
// tablet, real clock, manual clock at 0, debug echo on, no keep-aside fault). Files
// already written under the root stay, and no GL object is closed.
void Reset();
// Ends the device's run (the host's run of a title, a test): a usage log that refused
// records this run gets one more line, the number lost. Reset ends the run first.
void EndRun();

// Folders.
void SetRoot(const std::string& dir); // device root; made when missing; "": the default
std::string Root();
void SetTitleFolder(const std::string& dir); // the running title's folder
std::string TitleFolder();
void SetPackageId(const std::string& id); // the running title's package id ("": from its meta.inf)
std::string PackageId();

// Player.
void SetPlayer(int32_t id); // -1 or 3: no player
int32_t Player();
bool SetGrade(int32_t player, int grade); // 255: no grade; stored in the profile (false: not stored)
void SetCheats(bool enabled);
// Storage faults met when a damaged profile is kept aside before its rewrite (Reset: None):
// links refused (EPERM, as on storage without hard links), or those and a whole copy
// too (its writes answer ENOSPC).
enum class KeepAsideFault { None, NoLinks, NoLinksNorCopies };
void SetKeepAsideFault(KeepAsideFault fault);
void SetLocale(const std::string& locale); // "en-us" (default), "en-gb", ...

// Screen.
void SetModel(Model model);
Model GetModel();
uint16_t ScreenWidth();
uint16_t ScreenHeight();
// Both sizes of a model, whatever the current one is.
uint16_t ScreenWidth(Model model);
uint16_t ScreenHeight(Model model);

// Clock.
void SetClockMode(ClockMode mode);
ClockMode GetClockMode();
void AdvanceClock(uint32_t ms);   // manual clock only; wraps at 2^32
uint32_t NowMs();                 // the clock the kernel module reports
void SetManualClock(uint32_t ms); // e.g. just before the 32-bit wrap
// The calendar time (seconds since 1970, UTC) the kernel module reports: the host's
// under the real clock; under the manual clock a fixed start plus the manual clock's
// whole seconds, so seeds drawn from the calendar repeat run to run.
const int64_t kManualCalendarStart = 1767225600; // 2026-01-01 00:00:00 UTC
int64_t CalendarSeconds();

// Parent-made word lists, one per player in <root>/Players/<id>/WordList.txt (the format
// is in device/README.md); the module reads them through NQM::CCyo.
struct WordList {
    struct Word {
        std::string text;
        std::string audio;
        uint32_t status = 0; // 0 not yet mastered, 1 mastered
    };
    std::string id;
    uint32_t completion = 0; // correct answers that master a word
    std::vector<Word> words;
};
// False for no player, a text that holds a tab or a line break or is not UTF-8, or a
// file that cannot be written.
bool WriteWordList(int32_t player, const WordList& list);
// False when the player has no list that can be read (list emptied).
bool ReadWordList(int32_t player, WordList& list);
// The file's text to a list and back; false when it is not a list, or cannot be one.
bool ParseWordList(const std::string& text, WordList& list);
bool FormatWordList(const WordList& list, std::string& text);

// Add-on packages (each folder holds a meta.inf), listed per player in the order added.
void AddPackage(int32_t player, const std::string& folder);
void ClearPackages();

// Observation. The newest debug lines, usage-log records and audio records are kept
// (kDefaultKeptRecords of each unless SetKeptRecords says otherwise), so a run of any
// length holds the same memory; the counts include the ones no longer kept.
const size_t kDefaultKeptRecords = 4096;
// How many of each are kept from now on (0: none); the newest already kept stay. Reset
// goes back to kDefaultKeptRecords.
void SetKeptRecords(size_t newest);
std::vector<std::string> DebugLines(); // the DebugOut texts, as written, oldest first
uint64_t DebugLineCount();             // written since the last clear
void ClearDebugLines();
void SetDebugEcho(bool toStderr);
std::vector<std::string> LogRecords(); // usage-log JSON lines appended, oldest first
uint64_t LogRecordCount();             // appended since the last clear
void ClearLogRecords();
std::vector<uint32_t> Badges(int32_t player); // read back from the profile
bool ExitRequested();
void ClearExitRequest();

// Swaps that presented a frame of the current surface (each finishes the frame it
// shows, as the device's display does), since the process started.
uint64_t FramesPresented();

// Whether the frames to come are drawn (default: yes). A run that looks at only some of
// its frames turns drawing off for the others: the module's GL calls all run, but no
// pixel is filled (an empty scissor box on the calling thread's current context). Every
// frame starts with a whole-screen clear, so a drawn frame is the same either way.
void SetDrawing(bool draw);
bool Drawing();
// Calls that would see the difference, made while drawing was off: frame-buffer reads
// (glReadPixels, glCopyTexImage2D, glCopyTexSubImage2D) and scissor boxes of the
// module's own. Zero since the last Reset means every drawn frame is exact.
uint64_t UndrawnReads();

// The current GL surface's pixels (the calling thread's current context), RGBA,
// top row first. False when no surface is current.
bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

// Called at the start of every poll of the button module, on the polling thread and
// before the poll takes its change, so input pushed from the hook is seen by that poll.
// One hook at a time; an empty function removes it, and so does Reset. The host uses it
// to go on running frames while the title waits for a button inside one of its calls.
void SetButtonPollHook(std::function<void()> hook);

// Input injection, for the device's input modules.
// Buttons: the full set now held; the button module's polls take one change each.
void PushButtons(uint32_t mask);
// Stylus down (or moved) or up at device pixels; reaches the registered touch queues
// when one is read. While down, the stylus is reported again every 10 ms of device time.
void PushTouch(int x, int y, bool down);
// A reading; when a listener is registered it has been told (on the accelerometer's
// thread) by the time this returns, otherwise the reading is lost.
void SetAccelerometer(int x, int y, int z);

} // namespace device
