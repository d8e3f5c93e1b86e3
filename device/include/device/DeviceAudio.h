#pragma once
// Control side of the device's audio (host and tests; never the module).
//
// The mixer runs on a device thread at kAudioOutputRate frames per second, 16-bit
// stereo, and follows the device clock. Under the manual clock it advances only as
// the clock does (kAudioFramesPerMs frames per millisecond): each advance (AdvanceClock,
// TaskSleep) returns only once the audio thread has mixed up to the new time and
// delivered the end events that fell due, so start and end times are exact. A step of
// more than ten minutes (SetManualClock far away, or backwards) is a clock that was
// set, not time that passed, and plays nothing. Under the real clock the thread keeps
// up by itself; SyncAudio brings it up to now and waits for the due end events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace device {

const uint32_t kAudioOutputRate = 32000;
const uint32_t kAudioOutputChannels = 2;
const uint32_t kAudioFramesPerMs = kAudioOutputRate / 1000;

// Mix sink: a 16-bit stereo WAV file at path (replacing an open one, which is
// finished first); an empty path means no sink. False when the file cannot be made.
bool SetAudioOutputWav(const std::string& path);
// Finishes the WAV header and closes the file; the sink is then none.
void CloseAudioOutput();

// Keeps every mixed frame in memory (interleaved left, right) for tests.
void SetAudioCapture(bool on);
std::vector<int16_t> TakeAudioCapture();

// Brings the mix up to the device clock and delivers the end events that are due.
void SyncAudio();

// What happened to sounds, in order: the newest records (device::SetKeptRecords).
struct AudioRecord {
    enum class Kind { Start, Stop, End };
    Kind kind;
    uint32_t id;
    std::string source; // stream path, or "<memory>"
    uint32_t clockMs;   // device clock when it happened (mix time for an End)
};
std::vector<AudioRecord> AudioRecords();
void ClearAudioRecords();
// How many audio records are kept (device::SetKeptRecords sets it with the others).
void SetKeptAudioRecords(size_t newest);

// Sounds that exist now (playing or paused).
size_t ActiveAudioCount();
// Output frames mixed since the audio system started.
uint64_t AudioFramesMixed();
// Ids of the sounds that exist now, ascending.
std::vector<uint32_t> ActiveAudioIds();

// Stops every sound without events, forgets every listener and pending event, puts
// the master volume back to 100, resumes a paused system, clears records and capture,
// closes the sink and takes the clock as the new starting point. Ids keep counting.
void ResetAudio();

} // namespace device
