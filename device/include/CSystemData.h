#pragma once
// The device's folders and the shared-audio lookup.
//
// Layout under the device root (device::SetRoot):
//   <root>                         base folder
//   <root>/Cart                    cartridge folder
//   <root>/Downloads               downloads folder
//   <root>/Players/<id>/<package>  a player's data for one title (made on first ask)
//   <root>/SharedAudio/            sounds every title may use
// The current title's folder is set by the control side (device::SetTitleFolder).
#include "NQM/NQMTypes.h"
#include <glibmm/ustring.h>

class CSystemData {
public:
    static CSystemData* Instance();

    Glib::ustring GetBasePath() const;
    Glib::ustring GetCartPath() const;
    Glib::ustring GetDownloadsPath() const;
    // The folder for this player's data of this package; created when the player is
    // signed in and the package id is a plain name. For no player (or an id holding a
    // path separator) the path names a folder that is never created.
    Glib::ustring GetLocalDataPath(tPlayerID player, Glib::ustring packageId) const;
    // The running title's folder, ending with "/" ("./" while none is set).
    Glib::ustring GetCurrentTitlePath() const;
    // The id set by the control side (device::SetPackageId); when none is set, the
    // PackageId of the title folder's meta.inf, or "" when that is missing or not valid.
    Glib::ustring GetCurrentGamePackageID() const;
    // Full path of a shared device sound, or "" when there is none of that name.
    // Names that would leave the shared folder ("..", a leading '/') find nothing.
    Glib::ustring FindAudio(Glib::ustring name) const;

private:
    CSystemData() {}
};
