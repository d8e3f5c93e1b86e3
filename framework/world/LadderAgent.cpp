/*
 * Keeps one shared instance. Create makes it the first time and then returns it, and Destroy
 * deletes it, so the next Create makes a fresh one.
 */
#include "framework/world/LadderAgent.h"

HV_DEFINE_RTTI(hvfw::LadderAgent, "LadderAgent", hv::RTTIBase)

namespace hvfw {

LadderAgent* LadderAgent::s_ladderInstance = nullptr;

LadderAgent* LadderAgent::Create()
{
    if (s_ladderInstance == nullptr)
        s_ladderInstance = new LadderAgent();
    return s_ladderInstance;
}

void LadderAgent::Destroy()
{
    delete s_ladderInstance;
    s_ladderInstance = nullptr;
}

} // namespace hvfw
