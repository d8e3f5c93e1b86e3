// apphost: the application manager. Loads a title's App.so, calls CreateApp and
// drives Enter / Update / Suspend / Resume / Exit the way the device does.
#include <dlfcn.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "NQM/CMetaInfo.h"
#include "device/Device.h"
#if __has_include("device/DeviceAudio.h")
#include "device/DeviceAudio.h"
#define APPHOST_HAS_AUDIO_OUT 1
#endif

#include "host/InputScript.h"
#include "host/ModuleFile.h"
#include "host/Options.h"
#include "host/PngWriter.h"

namespace {

// Debug lines, log and audio records the device keeps for the host.
const size_t kKeptRecords = 64;

volatile sig_atomic_t g_frame = 0;
volatile sig_atomic_t g_child = 0;

void OnFatalSignal(int sig)
{
    char msg[160];
    int n = snprintf(msg, sizeof msg, "apphost: module crashed with signal %d (%s) in frame %d\n", sig, strsignal(sig),
                     static_cast<int>(g_frame));
    if (n > 0)
        (void)!write(2, msg, static_cast<size_t>(n));
    signal(sig, SIG_DFL);
    raise(sig);
}

void InstallCrashHandlers()
{
    const int signals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
    for (int s : signals) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = OnFatalSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(s, &sa, nullptr);
    }
}

// The module being loaded, for a loader that dies on it.
char g_loading[512];

void OnSignalWhileLoading(int sig)
{
    char msg[700];
    int n = snprintf(msg, sizeof msg, "apphost: cannot load %s: the loader died with signal %d (%s)\n", g_loading, sig,
                     strsignal(sig));
    if (n > 0)
        (void)!write(2, msg, std::min(static_cast<size_t>(n), sizeof msg - 1));
    _exit(2);
}

// A module that passes the file check may still kill the loader (its own start-up
// code runs there too): that is reported as a load that failed.
void GuardTheLoader(bool on)
{
    const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
    for (int s : signals) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = on ? OnSignalWhileLoading : SIG_DFL;
        sigemptyset(&sa.sa_mask);
        sigaction(s, &sa, nullptr);
    }
}

void PassOnToTheRun(int sig)
{
    if (g_child > 0)
        kill(static_cast<pid_t>(g_child), sig);
}

// Ends this process the way a child process ended: with its exit status, or killed by
// the same signal (without a second core file).
[[noreturn]] void EndAs(int status)
{
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        signal(sig, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, sig);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        raise(sig);
    }
    std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

bool ReadText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The device root of the run: the folder given, or a temporary one that is removed
// however the run ends.
class DeviceRoot {
public:
    DeviceRoot() = default;
    DeviceRoot(const DeviceRoot&) = delete;
    DeviceRoot& operator=(const DeviceRoot&) = delete;
    ~DeviceRoot() { Remove(); }

    bool Make(const std::string& given)
    {
        if (!given.empty()) {
            m_path = given;
        } else {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/apphost-XXXXXX";
            if (mkdtemp(&pattern[0]) == nullptr) {
                std::fprintf(stderr, "apphost: cannot make a temporary device root: %s\n", std::strerror(errno));
                return false;
            }
            m_path = pattern;
            m_temporary = true;
        }
        std::error_code ec;
        std::filesystem::create_directories(m_path, ec);
        if (ec) {
            std::fprintf(stderr, "apphost: cannot make the device root %s: %s\n", m_path.c_str(), ec.message().c_str());
            return false;
        }
        return true;
    }

    // A crash kills this process before any destructor runs, so a temporary root is
    // watched from a parent process: the run goes on in a child, and the parent
    // removes the folder when the child ends, then ends the same way.
    void RemoveWhenTheRunEnds()
    {
        if (!m_temporary)
            return;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("apphost: fork");
            return; // the run still cleans up on its own ways out
        }
        if (child == 0)
            return;
        g_child = child;
        // The terminal's signals reach the run too; a signal for this process alone
        // is passed on to it.
        signal(SIGINT, SIG_IGN);
        signal(SIGQUIT, SIG_IGN);
        signal(SIGTERM, PassOnToTheRun);
        signal(SIGHUP, PassOnToTheRun);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        g_child = 0; // its id may be reused from now on
        Remove();
        EndAs(status);
    }

    const std::string& Path() const { return m_path; }
    bool IsTemporary() const { return m_temporary; }

private:
    void Remove()
    {
        if (!m_temporary)
            return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

    std::string m_path;
    bool m_temporary = false;
};

class Shooter {
public:
    explicit Shooter(std::string dir) : m_dir(std::move(dir)) {}
    bool Enabled() const { return !m_dir.empty(); }
    int Count() const { return m_count; }
    const std::string& Folder() const { return m_dir; }
    void Take(const std::string& name)
    {
        if (!Enabled())
            return;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!device::ReadPixels(rgba, w, h)) {
            std::fprintf(stderr, "apphost: no display to read a screenshot from\n");
            return;
        }
        std::string path = m_dir + "/" + name + ".png";
        if (host::WritePng(path, rgba, w, h))
            ++m_count;
        else
            std::fprintf(stderr, "apphost: cannot write %s\n", path.c_str());
    }

private:
    std::string m_dir;
    int m_count = 0;
};

std::string FrameName(uint32_t frame)
{
    char name[32];
    snprintf(name, sizeof name, "frame-%06u", frame);
    return name;
}

// What the frames loop did.
struct RunReport {
    uint32_t frames = 0;
    uint32_t updates = 0;
    uint32_t startMs = 0;
    bool suspended = false;
    // The run ended while the title was still inside Update, waiting for the player.
    bool hung = false;
    const char* reason = "frame limit";
};

// The exit status of a run that ended while the title was still waiting inside Update.
const int kHungStatus = 3;

// False when the program ends here; status is then its exit status (0 after --help).
bool ReadCommandLine(int argc, char** argv, host::Options& opt, int& status)
{
    std::string error;
    if (!host::ParseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "apphost: %s\n%s", error.c_str(), host::Usage());
        status = 2;
        return false;
    }
    if (opt.help) {
        std::fputs(host::Usage(), stdout);
        status = 0;
        return false;
    }
    return true;
}

bool LoadInputScript(const std::string& path, std::vector<host::InputEvent>& events)
{
    if (path.empty())
        return true;
    std::string text, error;
    if (!ReadText(path, text)) {
        std::fprintf(stderr, "apphost: cannot read input script %s\n", path.c_str());
        return false;
    }
    if (!host::ParseInputScript(text, events, error)) {
        std::fprintf(stderr, "apphost: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool PrepareDevice(const host::Options& opt, const std::string& root)
{
    if (!opt.screenshots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opt.screenshots, ec);
    }
    device::Reset();
    device::SetRoot(root);
    device::SetTitleFolder(opt.title.empty() ? std::filesystem::path(opt.module).parent_path().string() : opt.title);
    device::SetModel(opt.model == "handheld" ? device::Model::Handheld : device::Model::Tablet);
    device::SetClockMode(opt.clock == "manual" ? device::ClockMode::Manual : device::ClockMode::Real);
    device::SetCheats(opt.cheats);
    device::SetPlayer(opt.player);
    device::SetGrade(opt.player, opt.grade);
    device::SetLocale(opt.locale);
    // The host reads only the last debug line and the counts: a long run keeps few.
    device::SetKeptRecords(kKeptRecords);
    for (std::string const& addon : opt.addons)
        device::AddPackage(opt.player, addon);
    if (!opt.wordList.empty()) {
        std::string text;
        device::WordList list;
        if (!ReadText(opt.wordList, text)) {
            std::fprintf(stderr, "apphost: cannot read the word list %s\n", opt.wordList.c_str());
            return false;
        }
        if (!device::ParseWordList(text, list) || !device::WriteWordList(opt.player, list)) {
            std::fprintf(stderr, "apphost: %s is not a word list the player %d can have\n", opt.wordList.c_str(),
                         static_cast<int>(opt.player));
            return false;
        }
    }

    if (!opt.audioOut.empty()) {
#ifdef APPHOST_HAS_AUDIO_OUT
        if (!device::SetAudioOutputWav(opt.audioOut)) {
            std::fprintf(stderr, "apphost: cannot write audio to %s\n", opt.audioOut.c_str());
            return false;
        }
#else
        std::fprintf(stderr, "apphost: this device has no audio output yet\n");
#endif
    }
    return true;
}

// A title folder that holds a meta.inf must hold a readable one: without its package
// id the title finds no save and can write none. (A folder without one, such as a
// test module's, runs as it is.)
bool CheckTitlePackage()
{
    if (!device::PackageId().empty())
        return true;
    const std::string folder = device::TitleFolder();
    if (folder.empty())
        return true;
    const std::string path = folder + "/meta.inf";
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 && errno == ENOENT)
        return true;
    if (NQM::CMetaInfo(Glib::ustring(folder)).IsValid())
        return true;
    std::fprintf(stderr, "apphost: cannot run the title: its package information %s is damaged\n", path.c_str());
    return false;
}

// The module stays loaded for the life of the process, as on the device.
tCreateAppFunc LoadModule(const std::string& path)
{
    std::string why;
    if (!host::CheckModuleFile(path, why)) {
        std::fprintf(stderr, "apphost: cannot load %s: %s\n", path.c_str(), why.c_str());
        return nullptr;
    }
    snprintf(g_loading, sizeof g_loading, "%s", path.c_str());
    GuardTheLoader(true);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    GuardTheLoader(false);
    if (!module) {
        std::fprintf(stderr, "apphost: cannot load %s: %s\n", path.c_str(), dlerror());
        return nullptr;
    }
    tCreateAppFunc create = reinterpret_cast<tCreateAppFunc>(dlsym(module, APP_CREATE_FUNCTION_NAME));
    if (!create)
        std::fprintf(stderr, "apphost: %s exports no CreateApp\n", path.c_str());
    return create;
}

// Runs the input script's events due at this frame; false when one ends the run.
// Inside Update the title cannot be suspended or resumed: those events are dropped.
bool ApplyEvents(CAppInterface& app, const std::vector<host::InputEvent>& events, size_t& next, uint32_t frame,
                 RunReport& run, bool& shot, bool insideUpdate)
{
    for (; next < events.size() && events[next].frame <= frame; ++next) {
        const host::InputEvent& e = events[next];
        if (insideUpdate && (e.kind == host::InputEvent::Suspend || e.kind == host::InputEvent::Resume)) {
            std::fprintf(stderr, "apphost: frame %u: the title is waiting inside Update; %s dropped\n", frame,
                         e.kind == host::InputEvent::Suspend ? "suspend" : "resume");
            continue;
        }
        switch (e.kind) {
        case host::InputEvent::Touch:
            device::PushTouch(e.a, e.b, true);
            break;
        case host::InputEvent::Release:
            device::PushTouch(e.a, e.b, false);
            break;
        case host::InputEvent::Button:
            device::PushButtons(e.mask);
            break;
        case host::InputEvent::Accel:
            device::SetAccelerometer(e.a, e.b, e.c);
            break;
        case host::InputEvent::Suspend:
            if (!run.suspended) {
                app.Suspend();
                run.suspended = true;
            }
            break;
        case host::InputEvent::Resume:
            if (run.suspended) {
                app.Resume();
                run.suspended = false;
            }
            break;
        case host::InputEvent::Screenshot:
            shot = true;
            break;
        case host::InputEvent::Quit:
            return false;
        }
    }
    return true;
}

// The process's heap in use (small blocks and mapped ones) and its resident set, so a
// long run can show whether anything grows.
void PrintHeap(uint32_t frame)
{
    const struct mallinfo2 m = mallinfo2();
    unsigned long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu %lu", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    std::printf("apphost heap: frame %u in-use %zu resident-kb %lu\n", frame, m.uordblks + m.hblkhd,
                resident * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) / 1024);
    std::fflush(stdout);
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

// Drives Enter and the frames. A title that waits for the player inside Update (a hang
// screen) reads the buttons frame after frame without returning: each read after the
// first of a frame starts the next frame from inside the call, so the input script,
// screenshots and the device's pace go on and can release it, and the frame limit still
// ends the run (through endHung, which does not return: Exit cannot be called there).
class FrameLoop {
public:
    typedef std::function<void(const RunReport&)> HungEnd;

    FrameLoop(CAppInterface& app, const host::Options& opt, const std::vector<host::InputEvent>& events,
              Shooter& shooter, HungEnd endHung)
        : m_app(app), m_opt(opt), m_events(events), m_shooter(shooter), m_endHung(std::move(endHung))
    {
    }
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    RunReport Run()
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
        m_shooter.Take("last");
        return m_run;
    }

private:
    bool LimitReached() const { return m_opt.frames >= 0 && m_frame >= static_cast<uint32_t>(m_opt.frames); }

    // False when the input script ends the run here.
    bool StartFrame(bool insideUpdate)
    {
        g_frame = static_cast<sig_atomic_t>(m_frame);
        m_bShot = false;
        m_polls = 0;
        return ApplyEvents(m_app, m_events, m_next, m_frame, m_run, m_bShot, insideUpdate);
    }

    void FinishFrame()
    {
        // The picture of frame N is the screen after frame N's Update.
        if (m_bShot || (m_opt.screenshotEvery != 0 && m_frame % m_opt.screenshotEvery == 0))
            m_shooter.Take(FrameName(m_frame));
        if (m_opt.heapEvery != 0 && m_frame % m_opt.heapEvery == 0)
            PrintHeap(m_frame);
        m_run.frames = ++m_frame;
        // The device's pace is one frame per 1/60 s vertical blank.
        WaitForFrame(m_run.startMs, m_run.frames, m_opt.clock == "manual");
    }

    void OnButtonPoll()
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

    void EndHung(const char* reason)
    {
        m_run.hung = true;
        m_run.reason = reason;
        m_endHung(m_run);
    }

    CAppInterface& m_app;
    const host::Options& m_opt;
    const std::vector<host::InputEvent>& m_events;
    Shooter& m_shooter;
    HungEnd m_endHung;
    RunReport m_run;
    uint32_t m_frame = 0;
    size_t m_next = 0;
    int m_polls = 0;
    bool m_bShot = false;
    bool m_bInUpdate = false;
};

void CloseAudio(const host::Options& opt)
{
#ifdef APPHOST_HAS_AUDIO_OUT
    if (!opt.audioOut.empty())
        device::CloseAudioOutput();
#else
    (void)opt;
#endif
}

void Finish(boost::shared_ptr<CAppInterface>& app, const host::Options& opt, const RunReport& run)
{
    if (run.suspended)
        app->Resume();
    app->Exit();
    app.reset();
    CloseAudio(opt);
}

void PrintSummary(const host::Options& opt, const RunReport& run, const Shooter& shooter, const DeviceRoot& root)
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
        while (!last.empty() && last.back() == '\n')
            last.pop_back();
        std::printf("  last debug:  %s\n", last.c_str());
    }
    std::printf("  debug lines: %llu\n", static_cast<unsigned long long>(device::DebugLineCount()));
    std::printf("  log records: %llu\n", static_cast<unsigned long long>(device::LogRecordCount()));
    if (shooter.Enabled())
        std::printf("  screenshots: %d in %s\n", shooter.Count(), shooter.Folder().c_str());
    if (!opt.audioOut.empty())
        std::printf("  audio:       %s\n", opt.audioOut.c_str());
    if (root.IsTemporary())
        std::printf("  data:        a temporary folder, removed at the end\n");
    else
        std::printf("  data:        %s\n", root.Path().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    // The software renderer allocates and frees large blocks on every draw: handing them
    // back to the system each time and faulting them in again took a third of a run.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    host::Options opt;
    int status = 0;
    if (!ReadCommandLine(argc, argv, opt, status))
        return status;
    std::vector<host::InputEvent> events;
    if (!LoadInputScript(opt.input, events))
        return 2;

    DeviceRoot root;
    if (!root.Make(opt.data))
        return 2;
    root.RemoveWhenTheRunEnds();
    if (!PrepareDevice(opt, root.Path()))
        return 2;
    if (!CheckTitlePackage())
        return 2;
    tCreateAppFunc create = LoadModule(opt.module);
    if (!create)
        return 2;

    InstallCrashHandlers();
    boost::shared_ptr<CAppInterface> app = create(nullptr);
    if (!app) {
        std::fprintf(stderr, "apphost: CreateApp returned nothing\n");
        return 1;
    }
    Shooter shooter(opt.screenshots);
    // The title never came back from Update: no Exit, only what can be said about the run.
    FrameLoop loop(*app, opt, events, shooter, [&](const RunReport& hung) {
        shooter.Take("last");
        CloseAudio(opt);
        PrintSummary(opt, hung, shooter, root);
        std::fflush(nullptr);
        std::_Exit(kHungStatus);
    });
    const RunReport run = loop.Run();
    Finish(app, opt, run);
    PrintSummary(opt, run, shooter, root);
    return 0;
}
