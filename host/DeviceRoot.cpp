#include "host/DeviceRoot.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace host {

namespace {

volatile sig_atomic_t g_child = 0;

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

} // namespace

bool DeviceRoot::Make(const std::string& given)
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

void DeviceRoot::RemoveWhenTheRunEnds()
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

void DeviceRoot::Remove()
{
    if (!m_temporary)
        return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace host
