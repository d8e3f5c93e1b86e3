#pragma once
// The title-management system queries: current player, developer mode, locale.
// Callers make a temporary for each question.
#include "NQM/NQMTypes.h"
#include <glibmm/ustring.h>

namespace NQM {

class CSystem {
public:
    CSystem();
    ~CSystem();

    // The signed-in player, or -1 / 3 when none is.
    tPlayerID GetCurrentPlayerID() const;
    // True on a developer device.
    bool AreCheatsEnabled() const;
    // Lower-case language-region text: "en-us" by default, "en-gb" when selected.
    Glib::ustring GetLocale() const;
};

} // namespace NQM
