#pragma once
// The device's application manager, as the title sees it.
class CAppManager {
public:
    static CAppManager* Instance();

    // The title asks to return to the launcher. Only recorded here
    // (device::ExitRequested); the manager calls Exit later, never from inside this call.
    void PopApp();

private:
    CAppManager() {}
};
