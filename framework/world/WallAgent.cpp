/*
 * Holds one lazily created WallAgent, which the world scene uses as owner of its barrier hulls;
 * the class is registered with the type system under RTTIBase.
 */
#include "framework/world/WallAgent.h"

HV_DEFINE_RTTI(hvfw::WallAgent, "WallAgent", hv::RTTIBase)

namespace hvfw {

WallAgent* WallAgent::s_wallInstance = nullptr;

WallAgent* WallAgent::Create()
{
    // Every Create returns the same instance until Destroy is called; after Destroy, the next
    // Create makes a new one.
    if (s_wallInstance == nullptr)
        s_wallInstance = new WallAgent();
    return s_wallInstance;
}

void WallAgent::Destroy()
{
    delete s_wallInstance;
    s_wallInstance = nullptr;
}

} // namespace hvfw
