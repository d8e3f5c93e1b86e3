// A player's profile, kept in the device root.
#include "NQM/CPlayerProfile.h"

#include <algorithm>

#include "ProfileStore.h"

namespace NQM {

CPlayerProfile::CPlayerProfile(tPlayerID player) : m_iPlayer(player)
{
}
CPlayerProfile::~CPlayerProfile()
{
}

uint8_t CPlayerProfile::GetGrade() const
{
    // An invalid player gets 255 without the store being read.
    if (!IsValidPlayer(m_iPlayer))
        return 255;
    std::lock_guard<std::mutex> lock(device::ProfileStore::Mutex());
    return static_cast<uint8_t>(device::ProfileStore::Read(m_iPlayer).grade);
}

// The read, the duplicate check and the write all happen under the store's mutex, so two
// concurrent calls can't overwrite each other's badge. An id that is already present returns true
// without writing.
bool CPlayerProfile::AddBadge(uint32_t platformId)
{
    if (!IsValidPlayer(m_iPlayer))
        return false;
    std::lock_guard<std::mutex> lock(device::ProfileStore::Mutex());
    device::ProfileStore::Profile p = device::ProfileStore::Read(m_iPlayer);
    if (std::find(p.badges.begin(), p.badges.end(), platformId) != p.badges.end())
        return true;
    p.badges.push_back(platformId);
    return device::ProfileStore::Write(m_iPlayer, p);
}

} // namespace NQM
