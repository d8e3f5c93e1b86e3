// The platform's folders, as hv::PathRegistry asks for them.
#include "engine/core/PathRegistry.h"

#include "CSystemData.h"
#include "NQM/CSystem.h"

namespace hv {

namespace {

std::string WithoutTrailingSlash(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

void PathRegistry::QueryPlatformFolders()
{
    tPlayerID player = NQM::CSystem().GetCurrentPlayerID();
    CSystemData* system = CSystemData::Instance();
    // The platform still names a folder when no one is signed in; saving there would mix
    // players, so no player means no data folder at all.
    if (NQM::IsValidPlayer(player))
        m_sPlayerDataPath =
            WithoutTrailingSlash(system->GetLocalDataPath(player, system->GetCurrentGamePackageID()).raw());
    m_sBasePath = system->GetBasePath().raw();
    m_sCartPath = system->GetCartPath().raw();
}

std::string PathRegistry::QueryAppPath()
{
    return WithoutTrailingSlash(CSystemData::Instance()->GetCurrentTitlePath().raw());
}

std::string PathRegistry::GetDownloadPath() const
{
    return CSystemData::Instance()->GetDownloadsPath().raw();
}

} // namespace hv
