/*
 * Wraps the device kernel module for the game host. One module object is made in the constructor
 * and freed with the host, and it serves the clock and sleep calls. GetCalendarSeconds builds its
 * own module object instead.
 */
#include "engine/platform/GameHost_pf.h"

#include "Vesk/CKernelNexo.h"

namespace hv {

GameHost_pf::GameHost_pf()
    : m_pKernel(std::make_unique<Tarvex::Vesk::CKernelNexo>())
{
}

GameHost_pf::~GameHost_pf() = default;

uint32_t GameHost_pf::GetKernelMilliseconds() const
{
    return m_pKernel->GetElapsedTimeAsMSecs();
}

uint32_t GameHost_pf::GetCalendarSeconds()
{
    Tarvex::Vesk::CKernelNexo kernel;
    return static_cast<uint32_t>(kernel.GetCalendarTimeAsSecs());
}

void GameHost_pf::SleepMilliseconds(uint32_t ms) const
{
    m_pKernel->TaskSleep(ms);
}

} // namespace hv
