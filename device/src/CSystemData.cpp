// The device's folders.
#include "CSystemData.h"

#include <sys/stat.h>

#include "DeviceState.h"
#include "NQM/CMetaInfo.h"

namespace {
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}
} // namespace

CSystemData* CSystemData::Instance()
{
    static CSystemData s_instance;
    return &s_instance;
}

Glib::ustring CSystemData::GetBasePath() const
{
    return Glib::ustring(device::Root());
}

Glib::ustring CSystemData::GetCartPath() const
{
    return Glib::ustring(device::Root() + "/Cart");
}

Glib::ustring CSystemData::GetDownloadsPath() const
{
    return Glib::ustring(device::Root() + "/Downloads");
}

Glib::ustring CSystemData::GetLocalDataPath(tPlayerID player, Glib::ustring packageId) const
{
    const std::string& pkg = packageId.raw();
    if (!NQM::IsValidPlayer(player))
        return Glib::ustring(device::Root() + "/Players/NoPlayer/" + (IsPlainName(pkg) ? pkg : "NoPackage"));
    if (!IsPlainName(pkg))
        return Glib::ustring(device::PlayerFolder(player) + "/NoPackage");
    std::string path = device::PlayerFolder(player) + "/" + pkg;
    device::MakeFolders(path);
    return Glib::ustring(path);
}

Glib::ustring CSystemData::GetCurrentTitlePath() const
{
    std::string folder = device::TitleFolder();
    if (folder.empty())
        return Glib::ustring("./"); // no title set: the working folder, not the file system's root
    if (folder.back() != '/')
        folder += '/';
    return Glib::ustring(folder);
}

Glib::ustring CSystemData::GetCurrentGamePackageID() const
{
    std::string id = device::PackageId();
    if (!id.empty())
        return Glib::ustring(id);
    // Like the launcher, take the id from the title's own package metadata, so a title
    // started with only its folder still gets a data folder to save into.
    const std::string folder = device::TitleFolder();
    if (folder.empty())
        return Glib::ustring();
    NQM::CMetaInfo info{Glib::ustring(folder)};
    return info.IsValid() ? info.GetPackageId() : Glib::ustring();
}

Glib::ustring CSystemData::FindAudio(Glib::ustring name) const
{
    const std::string& n = name.raw();
    if (n.empty() || n[0] == '/' || n.find('\0') != std::string::npos)
        return Glib::ustring();
    // No ".." component: the lookup stays inside the shared folder.
    size_t start = 0;
    while (start <= n.size()) {
        size_t end = n.find('/', start);
        if (end == std::string::npos)
            end = n.size();
        if (n.compare(start, end - start, "..") == 0 && end - start == 2)
            return Glib::ustring();
        start = end + 1;
    }
    std::string path = device::Root() + "/SharedAudio/" + n;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Glib::ustring();
    return Glib::ustring(path);
}
