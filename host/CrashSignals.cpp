/*
 * Installs a handler for SIGSEGV, SIGABRT, SIGFPE, SIGBUS and SIGILL that writes one line to
 * standard error naming the signal and the frame last passed to NoteFrame, then raises the signal
 * again so the process ends by it. The frame lives in a sig_atomic_t so the handler can read it at
 * any moment.
 */
#include "host/CrashSignals.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace host {

namespace {

volatile sig_atomic_t g_frame = 0;

void OnFatalSignal(int sig)
{
    char msg[160];
    int n = snprintf(msg, sizeof msg, "apphost: module crashed with signal %d (%s) in frame %d\n", sig, strsignal(sig),
                     static_cast<int>(g_frame));
    if (n > 0)
        (void)!write(2, msg, static_cast<size_t>(n));
    // SA_RESETHAND has already restored the default action; setting it again makes sure the raise
    // below ends the process instead of coming back here.
    signal(sig, SIG_DFL);
    raise(sig);
}

} // namespace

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

void NoteFrame(uint32_t frame)
{
    g_frame = static_cast<sig_atomic_t>(frame);
}

} // namespace host
