// The control side: configuration, observation and the clock.
#include "device/Device.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

#include "DeviceState.h"
#include "FrameDrawing.h"
#include "NQM/CPlayerProfile.h"
#include "device/DeviceAudio.h"
#include "device/DeviceHooks.h"

namespace device {

namespace {
const char* const kDefaultRoot = "/tmp/device-root";
const char* const kDefaultLocale = "en-us";

// The caller holds s.mutex, or, as in GetState, the state isn't shared yet. Each kept-records
// buffer is cleared and then given the default capacity again, undoing any SetKeptRecords.
void ResetLocked(DeviceState& s)
{
    s.root = kDefaultRoot;
    s.titleFolder.clear();
    s.packageId.clear();
    s.player = 1;
    s.cheats = false;
    s.locale = kDefaultLocale;
    s.model = Model::Tablet;
    s.clockMode = ClockMode::Real;
    s.manualMs = 0;
    s.packages.clear();
    s.debugLines.Clear();
    s.debugLines.SetCapacity(kDefaultKeptRecords);
    s.debugEcho = true;
    s.logRecords.Clear();
    s.logRecords.SetCapacity(kDefaultKeptRecords);
    s.exitRequested = false;
    s.logLost.clear();
    s.logRefusalsTold.clear();
    s.buttons.clear();
    s.currentButtons = 0;
    s.touches.clear();
    s.accel.clear();
    s.currentAccel = AccelReading{0, 0, 0, 0, 0};
    s.accelSequence = 0;
}

// CLOCK_MONOTONIC is unaffected by wall-clock changes. After 4294967296 ms (about 49.7 days) the
// cast wraps the value back to 0.
uint32_t RealMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Truncation to 32 bits is the device's wrap-around.
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}
} // namespace

DeviceState& GetState()
{
    // Leaked on purpose: device modules may run during static destruction.
    static DeviceState* s_pState = [] {
        // Built and reset on the first call; the static initialisation runs once even if threads
        // race to it.
        DeviceState* p = new DeviceState;
        ResetLocked(*p);
        return p;
    }();
    return *s_pState;
}

// Every control call reads or writes one field of the shared state under its lock.
template <class T>
T Get(T DeviceState::*field)
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Returns a copy taken while the lock is held.
    return s.*field;
}

template <class T, class V>
void Set(T DeviceState::*field, V const& value)
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // V only needs to be assignable to T, so a std::string field can take a const char*.
    s.*field = value;
}

uint32_t NowMsLocked(const DeviceState& s)
{
    // In real mode the lock isn't needed for the value, but callers hold it anyway so manual
    // readings stay consistent.
    return s.clockMode == ClockMode::Manual ? s.manualMs : RealMs();
}

// Moves manualMs even in real mode. The hooks run after the lock is released, so a hook can call
// back into the state. From 4294967000 with ms 500, the value wraps to 204 and the hooks get
// (4294967000, 204).
void AdvanceManualClock(uint32_t ms)
{
    uint32_t from, to;
    {
        DeviceState& s = GetState();
        std::lock_guard<std::mutex> lock(s.mutex);
        from = s.manualMs;
        to = from + ms; // unsigned: wraps like the device's clock
        s.manualMs = to;
    }
    RunClockHooks(from, to);
}

std::string PlayerFolder(int32_t player)
{
    // The id isn't checked: -1 gives "<root>/Players/-1".
    return Root() + "/Players/" + std::to_string(player);
}

// Creates each prefix that ends before a '/': "/a/b/c" tries "/a", then "/a/b", then "/a/b/c".
// Starting the search at pos + 1 skips a leading '/'. EEXIST is ignored, so a file with the same
// name only fails at the final stat, which must find a directory.
bool MakeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        size_t next = path.find('/', pos + 1);
        partial = path.substr(0, next);
        if (!partial.empty() && partial != "/")
            if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
                return false;
        pos = next;
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void EndRun()
{
    EndUsageLogRun();
}

void Reset()
{
    // Ends the run first so the usage logs report lost records from this run's state before
    // ResetLocked clears logLost. The other modules and the hooks are reset after the lock is
    // released.
    EndRun();
    {
        DeviceState& s = GetState();
        std::lock_guard<std::mutex> lock(s.mutex);
        ResetLocked(s);
    }
    SetKeepAsideFault(KeepAsideFault::None);
    ResetFrameDrawing();
    RunResetHooks();
}

// Trailing slashes are trimmed but "/" itself is kept, so "/data//" becomes "/data". The root is
// stored even if MakeFolders fails.
void SetRoot(const std::string& dir)
{
    // An empty root would put every device file at the top of the file system.
    std::string d = dir.empty() ? std::string(kDefaultRoot) : dir;
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    MakeFolders(d);
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.root = d;
}

std::string Root()
{
    return Get(&DeviceState::root);
}

void SetTitleFolder(const std::string& dir)
{
    // Unlike SetRoot, an empty folder is stored as is, meaning no title folder.
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.titleFolder = d;
}

std::string TitleFolder()
{
    return Get(&DeviceState::titleFolder);
}

void SetPackageId(const std::string& id)
{
    Set(&DeviceState::packageId, id);
}

std::string PackageId()
{
    return Get(&DeviceState::packageId);
}

void SetPlayer(int32_t id)
{
    Set(&DeviceState::player, id);
}

int32_t Player()
{
    return Get(&DeviceState::player);
}

void SetCheats(bool enabled)
{
    Set(&DeviceState::cheats, enabled);
}

void SetLocale(const std::string& locale)
{
    Set(&DeviceState::locale, locale);
}

void SetModel(Model model)
{
    Set(&DeviceState::model, model);
}

Model GetModel()
{
    return Get(&DeviceState::model);
}

// The tablet screen is 480x272; any other model is 320x240.
uint16_t ScreenWidth(Model model)
{
    return model == Model::Tablet ? 480 : 320;
}
uint16_t ScreenHeight(Model model)
{
    return model == Model::Tablet ? 272 : 240;
}
uint16_t ScreenWidth()
{
    return ScreenWidth(GetModel());
}
uint16_t ScreenHeight()
{
    return ScreenHeight(GetModel());
}

void SetClockMode(ClockMode mode)
{
    Set(&DeviceState::clockMode, mode);
}

ClockMode GetClockMode()
{
    return Get(&DeviceState::clockMode);
}

void AdvanceClock(uint32_t ms)
{
    AdvanceManualClock(ms);
}

uint32_t NowMs()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return NowMsLocked(s);
}

// In manual mode the result is kManualCalendarStart plus whole seconds of manualMs: 2500 ms adds
// 2. It jumps back when manualMs wraps.
int64_t CalendarSeconds()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.clockMode == ClockMode::Manual)
        return kManualCalendarStart + s.manualMs / 1000u;
    return static_cast<int64_t>(std::time(nullptr));
}

// The hooks get (old, new), and new may be lower than old.
void SetManualClock(uint32_t ms)
{
    uint32_t from;
    {
        DeviceState& s = GetState();
        std::lock_guard<std::mutex> lock(s.mutex);
        from = s.manualMs;
        s.manualMs = ms;
    }
    RunClockHooks(from, ms);
}

void AddPackage(int32_t player, const std::string& folder)
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Folders are appended without a duplicate check.
    s.packages[player].push_back(folder);
}

void ClearPackages()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.packages.clear();
}

std::vector<std::string> DebugLines()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.debugLines.Snapshot();
}

// One capacity applies to the debug lines, the log records and the audio records; the audio
// capacity is set after the state lock is released.
void SetKeptRecords(size_t newest)
{
    {
        DeviceState& s = GetState();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.debugLines.SetCapacity(newest);
        s.logRecords.SetCapacity(newest);
    }
    SetKeptAudioRecords(newest);
}

uint64_t DebugLineCount()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.debugLines.Total();
}

void ClearDebugLines()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.debugLines.Clear();
}

void SetDebugEcho(bool toStderr)
{
    Set(&DeviceState::debugEcho, toStderr);
}

std::vector<std::string> LogRecords()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.logRecords.Snapshot();
}

uint64_t LogRecordCount()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.logRecords.Total();
}

void ClearLogRecords()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.logRecords.Clear();
}

bool ExitRequested()
{
    return Get(&DeviceState::exitRequested);
}

void ClearExitRequest()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.exitRequested = false;
}

// Reads the current EGL draw surface into rgba as 4 bytes per pixel, top row first. It fails
// without a current display or surface, with a non-positive size, or on a GL error; then rgba,
// width and height are left unchanged.
bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return false;
    EGLint w = 0, h = 0;
    if (!eglQuerySurface(display, surface, EGL_WIDTH, &w) || !eglQuerySurface(display, surface, EGL_HEIGHT, &h) ||
        w <= 0 || h <= 0)
        return false;
    const size_t row = static_cast<size_t>(w) * 4u;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(h));
    // Drop errors left by earlier calls so the check below sees only this read.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // The context is the title's: leave its pack alignment as it was.
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // glFinish makes the title's queued drawing complete before the read.
    glFinish();
    // This call reaches the glReadPixels defined in FrameDrawing.cpp, which counts it if drawing
    // is off.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const bool readOk = glGetError() == GL_NO_ERROR;
    // The alignment is put back before the error is acted on, so a failed read also leaves it as
    // the title had it.
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    if (!readOk)
        return false;
    // GL rows start at the bottom; callers want the top row first.
    rgba.resize(bottomUp.size());
    // Row y of the output comes from row h-1-y of the read: with h = 3, output row 0 takes GL row
    // 2.
    for (EGLint y = 0; y < h; ++y)
        std::copy(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)),
                  bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - y)),
                  rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    width = w;
    height = h;
    return true;
}

} // namespace device
