// apphost: the application manager. Loads a title's App.so, calls CreateApp and
// drives Enter / Update / Suspend / Resume / Exit the way the device does.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "device/Device.h"
#include "host/CrashSignals.h"
#include "host/DeviceRoot.h"
#include "host/DeviceSetup.h"
#include "host/FrameLoop.h"
#include "host/ModuleLoader.h"
#include "host/Options.h"
#include "host/RunOutputs.h"
#include "host/ScriptedInput.h"
#include "host/Shooter.h"

namespace {

// The exit status of a run that ended while the title was still waiting inside Update.
const int kHungStatus = 3;
// The exit status of a run whose pictures cannot be trusted: frames went undrawn that
// a screenshot or the title itself looked at (--draw shots).
const int kUndrawnStatus = 4;

void Finish(boost::shared_ptr<CAppInterface>& app, const host::Options& opt, const host::RunReport& run)
{
    if (run.suspended)
        app->Resume();
    app->Exit();
    app.reset();
    host::CloseAudio(opt);
    device::EndRun();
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
    if (!host::ReadCommandLine(argc, argv, opt, status))
        return status;
    host::ScriptedInput script;
    if (!script.Load(opt.input))
        return 2;

    host::DeviceRoot root;
    if (!root.Make(opt.data))
        return 2;
    root.RemoveWhenTheRunEnds();
    if (!host::PrepareDevice(opt, root.Path()))
        return 2;
    if (!host::CheckTitlePackage())
        return 2;
    tCreateAppFunc create = host::LoadModule(opt.module);
    if (!create)
        return 2;

    host::InstallCrashHandlers();
    boost::shared_ptr<CAppInterface> app = create(nullptr);
    if (!app) {
        std::fprintf(stderr, "apphost: CreateApp returned nothing\n");
        return 1;
    }
    host::Shooter shooter(opt.screenshots);
    // The title never came back from Update: no Exit, only what can be said about the run.
    host::FrameLoop loop(*app, opt, script, shooter, [&](const host::RunReport& hung) {
        host::CloseAudio(opt);
        device::EndRun();
        host::PrintSummary(opt, hung, shooter, root);
        std::fflush(nullptr);
        std::_Exit(kHungStatus);
    });
    const host::RunReport run = loop.Run();
    Finish(app, opt, run);
    host::PrintSummary(opt, run, shooter, root);
    return host::PicturesTrusted(opt, run) ? 0 : kUndrawnStatus;
}
