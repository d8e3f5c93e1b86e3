// The platform's add-on packages, as hv::DownloadManager asks for them.
#include "engine/core/DownloadManager.h"
#include "engine/platform/Debug_pf.h"

#include "BaseUtils.h"
#include "NQM/CMetaInfo.h"
#include "NQM/CMicroDownloads.h"
#include "NQM/CSystem.h"

namespace hv {

void DownloadManager::FindDownloads()
{
    tPlayerID player = NQM::CSystem().GetCurrentPlayerID();
    std::vector<Glib::ustring> folders = NQM::CMicroDownloads().get(player);
    StartRecords(folders.size());
    for (Glib::ustring const& folder : folders) {
        Glib::ustring meta = folder;
        meta += "/meta.inf";
        // A package the device lists but cannot describe unlocks nothing; say which.
        if (!PathExists(meta.raw())) {
            AutomationPrintf("DownloadManager: %s has no meta.inf; package skipped", folder.c_str());
            continue;
        }
        NQM::CMetaInfo info(folder);
        if (!info.IsValid()) {
            AutomationPrintf("DownloadManager: the meta.inf of %s is refused; package skipped", folder.c_str());
            continue;
        }
        AddPackage(folder.raw(), info.GetPackageId().raw(), info.GetShortName().raw());
    }
}

bool DownloadManager::PathExists(std::string const& path)
{
    return BaseUtils::Instance()->FileExists(path);
}

} // namespace hv
