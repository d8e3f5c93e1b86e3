/*
 * Keeps one shared instance. Create makes it the first time and then returns it, and Destroy
 * deletes it, so the next Create makes a fresh one.
 */
#include "framework/world/PassThroughAgent.h"

HV_DEFINE_RTTI(hvfw::PassThroughAgent, "PassThroughAgent", hv::RTTIBase)

namespace hvfw {

PassThroughAgent* PassThroughAgent::s_Instance = nullptr;

PassThroughAgent* PassThroughAgent::Create()
{
    if (s_Instance == nullptr)
        s_Instance = new PassThroughAgent();
    return s_Instance;
}

void PassThroughAgent::Destroy()
{
    delete s_Instance;
    s_Instance = nullptr;
}

} // namespace hvfw
