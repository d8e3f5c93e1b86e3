// The add-on packages installed for a player.
#include "NQM/CMicroDownloads.h"

#include "DeviceState.h"

namespace NQM {

// Returns a copy of the folders AddPackage registered for the player, in the order they were
// added, made under the state lock. An invalid player, or one with no packages, gives an empty
// list.
std::vector<Glib::ustring> CMicroDownloads::get(tPlayerID player)
{
    std::vector<Glib::ustring> folders;
    if (!IsValidPlayer(player))
        return folders;
    device::DeviceState& s = device::GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.packages.find(player);
    if (it != s.packages.end())
        for (const std::string& f : it->second)
            folders.emplace_back(f);
    return folders;
}

} // namespace NQM
