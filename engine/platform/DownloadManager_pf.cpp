// The platform's add-on packages, as hv::DownloadManager asks for them.
#include "engine/core/DownloadManager.h"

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
        if (!PathExists(meta.raw()))
            continue;
        NQM::CMetaInfo info(folder);
        AddPackage(folder.raw(), info.GetPackageId().raw(), info.GetShortName().raw());
    }
}

bool DownloadManager::PathExists(std::string const& path)
{
    return BaseUtils::Instance()->FileExists(path);
}

} // namespace hv
