#pragma once
// The add-on packages installed for a player.
#include "NQM/NQMTypes.h"
#include <glibmm/ustring.h>
#include <vector>

namespace NQM {

class CMicroDownloads {
public:
    CMicroDownloads() {}
    ~CMicroDownloads() {}

    // Full paths of the player's package folders, in the order they were installed.
    // Empty for no player or a player without add-ons. May be called on a temporary.
    static std::vector<Glib::ustring> get(tPlayerID player);
};

} // namespace NQM
