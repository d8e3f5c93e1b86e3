// apphost: the application manager. Loads a title's App.so, calls CreateApp and
// drives Enter / Update / Suspend / Resume / Exit the way the device does.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "device/Device.h"
#if __has_include("device/DeviceAudio.h")
#include "device/DeviceAudio.h"
#define APPHOST_HAS_AUDIO_OUT 1
#endif

#include "host/InputScript.h"
#include "host/Options.h"
#include "host/PngWriter.h"

namespace {

volatile sig_atomic_t g_frame = 0;
volatile sig_atomic_t g_inModule = 0;

void OnFatalSignal(int sig)
{
    char msg[160];
    int n = snprintf(msg, sizeof msg, "apphost: module crashed with signal %d (%s) in frame %d\n", sig,
                     strsignal(sig), static_cast<int>(g_frame));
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

class Shooter {
public:
    explicit Shooter(std::string dir) : m_dir(std::move(dir)) {}
    bool Enabled() const { return !m_dir.empty(); }
    int Count() const { return m_count; }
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

} // namespace

int main(int argc, char** argv)
{
    host::Options opt;
    std::string error;
    if (!host::ParseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "apphost: %s\n%s", error.c_str(), host::Usage());
        return 2;
    }
    if (opt.help) {
        std::fputs(host::Usage(), stdout);
        return 0;
    }

    std::vector<host::InputEvent> events;
    if (!opt.input.empty()) {
        std::string text;
        if (!ReadText(opt.input, text)) {
            std::fprintf(stderr, "apphost: cannot read input script %s\n", opt.input.c_str());
            return 2;
        }
        if (!host::ParseInputScript(text, events, error)) {
            std::fprintf(stderr, "apphost: %s\n", error.c_str());
            return 2;
        }
    }

    std::string root = opt.data;
    bool tempRoot = false;
    if (root.empty()) {
        char tmpl[] = "/tmp/apphost-XXXXXX";
        if (!mkdtemp(tmpl)) {
            std::perror("apphost: mkdtemp");
            return 2;
        }
        root = tmpl;
        tempRoot = true;
    }
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (!opt.screenshots.empty())
        std::filesystem::create_directories(opt.screenshots, ec);

    device::Reset();
    device::SetRoot(root);
    device::SetTitleFolder(opt.title.empty() ? std::filesystem::path(opt.module).parent_path().string() : opt.title);
    device::SetModel(opt.model == "handheld" ? device::Model::Handheld : device::Model::Tablet);
    const bool manual = opt.clock == "manual";
    device::SetClockMode(manual ? device::ClockMode::Manual : device::ClockMode::Real);
    device::SetCheats(opt.cheats);
    device::SetPlayer(opt.player);
    device::SetGrade(opt.player, opt.grade);
    device::SetLocale(opt.locale);

    if (!opt.audioOut.empty()) {
#ifdef APPHOST_HAS_AUDIO_OUT
        if (!device::SetAudioOutputWav(opt.audioOut)) {
            std::fprintf(stderr, "apphost: cannot write audio to %s\n", opt.audioOut.c_str());
            return 2;
        }
#else
        std::fprintf(stderr, "apphost: this device has no audio output yet\n");
#endif
    }

    void* module = dlopen(opt.module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "apphost: cannot load %s: %s\n", opt.module.c_str(), dlerror());
        return 2;
    }
    tCreateAppFunc create = reinterpret_cast<tCreateAppFunc>(dlsym(module, APP_CREATE_FUNCTION_NAME));
    if (!create) {
        std::fprintf(stderr, "apphost: %s exports no CreateApp\n", opt.module.c_str());
        return 2;
    }

    InstallCrashHandlers();
    Shooter shooter(opt.screenshots);

    boost::shared_ptr<CAppInterface> app = create(nullptr);
    if (!app) {
        std::fprintf(stderr, "apphost: CreateApp returned nothing\n");
        return 1;
    }
    const uint32_t startMs = device::NowMs();
    app->Enter();

    uint32_t frame = 0;
    size_t nextEvent = 0;
    bool suspended = false;
    bool quit = false;
    const char* reason = "frame limit";
    uint32_t updates = 0;
    while (opt.frames < 0 || frame < static_cast<uint64_t>(opt.frames)) {
        g_frame = static_cast<sig_atomic_t>(frame);
        bool shotRequested = false;
        for (; nextEvent < events.size() && events[nextEvent].frame <= frame; ++nextEvent) {
            const host::InputEvent& e = events[nextEvent];
            switch (e.kind) {
            case host::InputEvent::Touch: device::PushTouch(e.a, e.b, true); break;
            case host::InputEvent::Release: device::PushTouch(e.a, e.b, false); break;
            case host::InputEvent::Button: device::PushButtons(static_cast<uint32_t>(e.a)); break;
            case host::InputEvent::Accel: device::SetAccelerometer(e.a, e.b, e.c); break;
            case host::InputEvent::Suspend:
                if (!suspended) { app->Suspend(); suspended = true; }
                break;
            case host::InputEvent::Resume:
                if (suspended) { app->Resume(); suspended = false; }
                break;
            case host::InputEvent::Screenshot: shotRequested = true; break;
            case host::InputEvent::Quit: quit = true; break;
            }
        }
        if (quit) {
            reason = "input script quit";
            break;
        }
        // A suspended title gets no frames; the device keeps its clock running.
        if (!suspended) {
            app->Update();
            ++updates;
        }
        ++frame;
        // The device's pace is one frame per 1/60 s vertical blank.
        const uint32_t due = startMs + static_cast<uint32_t>(static_cast<uint64_t>(frame) * 1000 / 60);
        const uint32_t now = device::NowMs();
        const int32_t ahead = static_cast<int32_t>(due - now);
        if (ahead > 0) {
            if (manual)
                device::AdvanceClock(static_cast<uint32_t>(ahead));
            else
                usleep(static_cast<useconds_t>(ahead) * 1000);
        }
        if (shotRequested || (opt.screenshotEvery && frame % opt.screenshotEvery == 0))
            shooter.Take(FrameName(frame));
        if (device::ExitRequested()) {
            reason = "title asked to leave";
            break;
        }
    }
    shooter.Take("last");
    if (suspended)
        app->Resume();
    app->Exit();
    app.reset();
#ifdef APPHOST_HAS_AUDIO_OUT
    if (!opt.audioOut.empty())
        device::CloseAudioOutput();
#endif

    std::printf("apphost summary\n");
    std::printf("  module:      %s\n", opt.module.c_str());
    std::printf("  model:       %s %ux%u\n", opt.model.c_str(), device::ScreenWidth(), device::ScreenHeight());
    std::printf("  frames:      %u (%u updates)\n", frame, updates);
    std::printf("  device time: %u ms\n", device::NowMs() - startMs);
    std::printf("  ended by:    %s\n", reason);
    std::printf("  debug lines: %zu\n", device::DebugLines().size());
    std::printf("  log records: %zu\n", device::LogRecords().size());
    if (shooter.Enabled())
        std::printf("  screenshots: %d in %s\n", shooter.Count(), opt.screenshots.c_str());
    if (!opt.audioOut.empty())
        std::printf("  audio:       %s\n", opt.audioOut.c_str());
    std::printf("  data:        %s\n", root.c_str());
    if (tempRoot)
        std::filesystem::remove_all(root, ec);
    return 0;
}
