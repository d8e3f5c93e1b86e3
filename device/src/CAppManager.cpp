// The application manager as the title sees it: leaving is only recorded, and the
// host calls Exit between frames.
#include "CAppManager.h"

#include "DeviceState.h"

CAppManager* CAppManager::Instance()
{
    static CAppManager s_instance;
    return &s_instance;
}

void CAppManager::PopApp()
{
    device::DeviceState& s = device::GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.exitRequested = true;
}
