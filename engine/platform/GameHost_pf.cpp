#include "engine/platform/GameHost_pf.h"

namespace hv {

GameHost_pf::GameHost_pf()
{
}

GameHost_pf::~GameHost_pf()
{
}

uint32_t GameHost_pf::GetKernelMilliseconds() const
{
    return kernel.GetElapsedTimeAsMSecs();
}

void GameHost_pf::SleepMilliseconds(uint32_t ms) const
{
    kernel.TaskSleep(ms);
}

} // namespace hv
