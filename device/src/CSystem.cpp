// The title-management system queries, answered from the device's configuration.
#include "NQM/CSystem.h"

#include "DeviceState.h"

namespace NQM {

CSystem::CSystem()
{
}
CSystem::~CSystem()
{
}

// Player() takes the state lock itself.
tPlayerID CSystem::GetCurrentPlayerID() const
{
    return device::Player();
}

// Each query reads under the state lock, so it sees the latest Set call.
bool CSystem::AreCheatsEnabled() const
{
    device::DeviceState& s = device::GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.cheats;
}

Glib::ustring CSystem::GetLocale() const
{
    device::DeviceState& s = device::GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The locale is copied while the lock is held.
    return Glib::ustring(s.locale);
}

} // namespace NQM
