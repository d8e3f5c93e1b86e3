#pragma once
// A player's profile: the school grade and the badges earned. Kept in the device root,
// in <root>/Players/<id>/Profile.txt (lines "grade=N" and "badge=N").
#include "NQM/NQMTypes.h"
#include <cstdint>

namespace NQM {

class CPlayerProfile {
public:
    explicit CPlayerProfile(tPlayerID player);
    ~CPlayerProfile();

    // The child's grade; 255 when the profile holds none (and for no player).
    uint8_t GetGrade() const;
    // Records an earned badge. False when there is no player or it cannot be stored.
    // A badge already recorded is kept once.
    bool AddBadge(uint32_t platformId);

private:
    tPlayerID m_iPlayer;
};

} // namespace NQM
