#include "src/common/activity/shell/PlaceholderTitle.h"

#include "engine/core/FixedPoint.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"

namespace game {

PlaceholderTitle::PlaceholderTitle()
    : m_bEntered(false), m_frameCount(0), m_bSuspended(false)
{
}

PlaceholderTitle::~PlaceholderTitle() { Leave(); }

void PlaceholderTitle::Enter()
{
    if (m_bEntered)
        return;
    m_bEntered = true;
    hv::ScreenManager::Create();
    hv::WindowManager::Create();
    hv::AutomationPrintf("Placeholder title entered\n");
}

void PlaceholderTitle::Update()
{
    if (!m_bSuspended)
        ++m_frameCount;
}

void PlaceholderTitle::Draw()
{
    hv::ScreenManager* pScreens = hv::ScreenManager::GetPtr();
    hv::WindowManager* pWindows = hv::WindowManager::sm_pInstance;
    if (!m_bEntered || pScreens == nullptr || pWindows == nullptr)
        return;
    pScreens->SetActiveScreen(0);
    // A slow colour cycle so screenshots show that frames advance.
    int32_t shade = static_cast<int32_t>((m_frameCount % 64) * 0x400);
    pWindows->m_fClearColour[0] = hv::Fixed::FromRaw(0x2000);
    pWindows->m_fClearColour[1] = hv::Fixed::FromRaw(0x4000 + shade);
    pWindows->m_fClearColour[2] = hv::Fixed::FromRaw(0x8000);
    pWindows->m_fClearColour[3] = hv::Fixed(1);
    pWindows->Clear();
    pScreens->SwapBuffers(0);
}

void PlaceholderTitle::Leave()
{
    if (!m_bEntered)
        return;
    m_bEntered = false;
    hv::WindowManager::Destroy();
    hv::ScreenManager::Destroy();
}

} // namespace game
