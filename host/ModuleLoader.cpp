#include "host/ModuleLoader.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/ModuleFile.h"

namespace host {

namespace {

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

} // namespace

tCreateAppFunc LoadModule(const std::string& path)
{
    std::string why;
    if (!CheckModuleFile(path, why)) {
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

} // namespace host
