#pragma once
// The device's process-wide state, shared by every module of libdevice.so.
#include "device/Device.h"
#include "device/DeviceInput.h"
#include "KeptRecords.h"
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace device {

const size_t kKeptDebugLines = kDefaultKeptRecords;
const size_t kKeptLogRecords = kDefaultKeptRecords;

struct DeviceState {
    std::mutex mutex;

    std::string root;
    std::string titleFolder;
    std::string packageId;

    int32_t player = 1;
    bool cheats = false;
    std::string locale;

    Model model = Model::Tablet;
    ClockMode clockMode = ClockMode::Real;
    uint32_t manualMs = 0;

    std::map<int32_t, std::vector<std::string>> packages;

    // The newest lines and records only: a long run's memory stays flat.
    KeptRecords<std::string> debugLines{kKeptDebugLines};
    bool debugEcho = true;
    KeptRecords<std::string> logRecords{kKeptLogRecords};
    bool exitRequested = false;
    // This run's refused usage logs: records lost by log path, and the refusals already
    // told ("<path>: <why>"); each refusal is told once a run, the count as it ends.
    std::map<std::string, uint64_t> logLost;
    std::set<std::string> logRefusalsTold;

    std::deque<uint32_t> buttons;
    uint32_t currentButtons = 0;
    std::deque<TouchEvent> touches;
    std::deque<AccelReading> accel;
    AccelReading currentAccel{0, 0, 0, 0, 0};
    uint32_t accelSequence = 0;
};

// The one state object (never destroyed, so modules may use it during exit).
DeviceState& GetState();

// Clock reading under the state's lock being held by the caller.
uint32_t NowMsLocked(const DeviceState& s);

// Advances the manual clock by ms and runs the clock hooks.
void AdvanceManualClock(uint32_t ms);

// Tells each usage log that lost records this run how many, and forgets them.
void EndUsageLogRun();

// Paths under the root.
std::string PlayerFolder(int32_t player);  // <root>/Players/<id>
bool MakeFolders(const std::string& path); // mkdir -p; true when it exists after

} // namespace device
